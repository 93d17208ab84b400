/*
 * Turns taps, keys and timer ticks on a menu entry into commands, submenus and focus moves, and
 * draws the entry. A press sets the pressed look; the release opens the submenu, or closes the
 * page's pop-ups and raises the command, and Enter and Space take that same path through
 * OnMouseUp. When commands repeat, the timer raises them during the press and repeatFired tells
 * the release about it. Paint picks one look from the state and hands it to the drawing helpers.
 * Load and SaveCompiled depend on one shared field order.
 */
#include "uiengine/widgets/MenuItem.h"

#include <algorithm>
#include <vector>

#include "platform/engine/DibIG.h"
#include "platform/engine/FicheroKDX.h"
#include "platform/engine/IDC.h"
#include "uiengine/Engine.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/elements/Page.h"
#include "uiengine/elements/Separator.h"
#include "uiengine/fonts/FontManager.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/ToolBar.h"
#include "uiengine/widgets/WidgetSupport.h"

namespace {

constexpr int kKeyTab = 9;
constexpr int kKeyEscape = 27;
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;
// The overflow button's caption: drawn as an arrow, measured one character wide.
const char kOverflowLabel[] = "AAA";
// Submenus keep this far from the page's top and bottom.
constexpr int kSubmenuTopLimit = 30;
// Used twice in PlaceSubmenu: to decide whether a tool bar's submenu still fits below its button,
// and for the final cut of the bottom edge.
constexpr int kSubmenuBottomLimit = 22;
// A release this far down a tool bar button opens its submenu upwards.
constexpr int kOpenUpwardsBelow = 49;

// Key handlers may be called without a flag to set, so null is accepted here.
void MarkHandled(bool* handled) {
  if (handled != nullptr) *handled = true;
}

// A filled triangle, drawn line by line in the colour.
void FillTriangle(IDC& dc, TColorIG color, TPointIG a, TPointIG b, TPointIG c) {
  // For each row the edges that reach it are intersected with it, and the span between the
  // outermost hits is drawn. With corners (0,-4), (0,4) and (4,0), row -2 meets the upright edge
  // at x 0 and the upper slanted edge at 4 + 8 / -4 = 2, so it is filled from 0 to 2.
  dc.SetPen(color, 1, 0);
  int top = std::min({a.y, b.y, c.y});
  int bottom = std::max({a.y, b.y, c.y});
  const TPointIG corners[3] = {a, b, c};
  for (int y = top; y <= bottom; y++) {
    // Starts as an inverted range, so the first hit replaces both ends and a row without a hit
    // stays out of the drawing below.
    int from = 1 << 30, to = -(1 << 30);
    for (int i = 0; i < 3; i++) {
      TPointIG p = corners[i], q = corners[(i + 1) % 3];
      if ((y < p.y && y < q.y) || (y > p.y && y > q.y)) continue;
      // A level edge lies wholly in this row and gives both its ends. Handling it here also keeps
      // the division below from dividing by zero.
      if (p.y == q.y) {
        from = std::min({from, p.x, q.x});
        to = std::max({to, p.x, q.x});
        continue;
      }
      int x = p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y);
      from = std::min(from, x);
      to = std::max(to, x);
    }
    // The end is passed one past the last x, which gives a row with a single hit, such as the tip,
    // a length of one.
    if (from <= to) dc.Line(from, y, to + 1, y);
  }
}

// Decides whether a submenu has something to choose: separators and disabled entries do not count.
bool IsMenuEntry(TPDAUIEngineElement* element) {
  return element->enabled && dynamic_cast<TPDAUIEngineElementSeparator*>(element) == nullptr;
}

}  // namespace

// Which decoration and text colour the item shows; a border of -1 draws none.
struct TPDAUIEngineElementMenuItem::Look {
  // All three are state indexes: into the item's background and border arrays and, for color, into
  // foreground. They are separate because a state may mix them, as a pressed tool bar button does.
  int background;
  int border;
  int color;
};

TPDAUIEngineElementMenuItem::TPDAUIEngineElementMenuItem()
    : inToolBar(false),
      checked(1),
      showcheck(true),
      showImage(true),
      showLabel(true),
      imagePressed(nullptr),
      imageDisabled(nullptr),
      checkImage(nullptr),
      raiseMultipleCommandsWhenPressed(false),
      repeatFired(false),
      commandItem(nullptr),
      userValue1(0),
      userValue2(0),
      userValue3(0),
      imageScale(0.0f) {
  tag = "menuitem";
  background[StateNormal].kind = BackgroundColor;
  background[StateNormal].color = TColoresIG::F_White;
  border[StateNormal].style = BorderNone;
  border[StatePressed].width = 0;
  border[StatePressed].style = BorderNone;
  pack = AlignCenter;
  align = AlignAuto;
  // The cast drops the fraction, so a layout scale of 1.5 still gives a padding of 1 and a scale
  // of 2 gives 2.
  int scaled = static_cast<int>(CurrentLayoutScale());
  padding.left = padding.top = padding.right = padding.bottom = scaled;
  // The pace of the repeated command while the item is held; the timer is started only for items
  // with raiseMultipleCommandsWhenPressed.
  timerInterval = 50;
  isFocusable = true;
  foreground[StateDisabled] = TColoresIG::F_LtGray;
  // The skin settings may not exist yet when an item is built; the item then keeps the sound it
  // has from its base.
  if (TPDAUIEngineSkinSettings::Current != nullptr)
    onCommandSound = TPDAUIEngineSkinSettings::Current->soundClick;
}

TPDAUIEngineElementMenuItem::~TPDAUIEngineElementMenuItem() = default;

void TPDAUIEngineElementMenuItem::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                       TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                       TFicheroKDX* stream) {
  // The base goes first because SaveCompiled writes the base's data first; the reads below
  // continue where it stops in the stream.
  TPDAUIEngineElementBox::Load(owner, ownerPage, container, node, stream);
  if (stream != nullptr) {
    *stream >> inToolBar >> checked >> showcheck >> showImage >> showLabel >> imagePressedName >>
        imageDisabledName >> raiseMultipleCommandsWhenPressed >> imageScale;
  } else if (node != nullptr) {
    // Each attribute falls back to the member's current value, so the constructor's defaults hold
    // for whatever the node leaves out. An item without "checked" therefore stays checked.
    checked = node->GetAttributeBool("checked", checked != 0) ? 1 : 0;
    showcheck = node->GetAttributeBool("showcheck", showcheck);
    showImage = node->GetAttributeBool("showImage", showImage);
    showLabel = node->GetAttributeBool("showLabel", showLabel);
    imagePressedName = node->GetAttribute("imagePressed", "");
    imageDisabledName = node->GetAttribute("imageDisabled", "");
    raiseMultipleCommandsWhenPressed =
        node->GetAttributeBool("raiseMultipleCommandsWhenPressed", raiseMultipleCommandsWhenPressed);
    imageScale = node->GetAttributeFloat("imageScale", imageScale);
  }
  // Both sources deliver image names only; the bitmaps are looked up once the names are known. An
  // item built in code, with neither source, keeps the image pointers it already has.
  if (stream != nullptr || node != nullptr) {
    imagePressed = widgets::PageImage(page, imagePressedName);
    imageDisabled = widgets::PageImage(page, imageDisabledName);
  }
  // Above a layout scale of 1.5 the item's own image scale is dropped, and ItemImageScale then
  // answers with the layout scale.
  if (CurrentLayoutScale() > 1.5f) imageScale = 0.0f;
  if (TPDAUIEngineSkinSettings::Current != nullptr)
    checkImage = widgets::PageImage(page, TPDAUIEngineSkinSettings::Current->commonCheck);
  // The actual parent decides, overriding the value just read from a stream.
  inToolBar = dynamic_cast<TPDAUIEngineElementToolBar*>(parent) != nullptr;
}

// A scale of 0.05 gives the layout scale; 0.5 is used as it stands, provided IsUsableScale accepts
// it.
float TPDAUIEngineElementMenuItem::ItemImageScale() {
  return static_cast<double>(imageScale) > 0.1 && IsUsableScale(imageScale) ? imageScale
                                                                            : CurrentLayoutScale();
}

// The very large width keeps the caption from being limited by the room the item has.
int TPDAUIEngineElementMenuItem::TextWidth() {
  return widgets::MeasureText(*this, label, 10000, 0).cx;
}

// Only the first child is looked at, so a menu placed after another child does not act as the
// submenu.
TPDAUIEngineElementMenu* TPDAUIEngineElementMenuItem::GetSubmenu() {
  return children.count > 0 ? dynamic_cast<TPDAUIEngineElementMenu*>(children.slots[0]) : nullptr;
}

bool TPDAUIEngineElementMenuItem::IsSubmenuOpen() {
  TPDAUIEngineElementMenu* submenu = GetSubmenu();
  return submenu != nullptr && submenu->IsShownAsPopup();
}

// Label and image count even when they are not shown.
int TPDAUIEngineElementMenuItem::GetPreferredHeight(int) {
  // The taller of caption and image decides, before the frame is added. A caption of 16 and an
  // image of 24 at scale 1, with paddings of 1 and a border of 1, give 24 + 1 + 2 + 1 = 28, which
  // is then held within the limits.
  int h = widgets::MeasureText(*this, label, 10000, 0).cy;
  if (image != nullptr) h = std::max(h, static_cast<int>(widgets::ImageHeight(*image) * ItemImageScale()));
  h += padding.top + 2 * border[StateNormal].width + padding.bottom;
  return widgets::Clamp(h, minimumHeight, maximumHeight);
}

// Three cases: without a visible caption the image alone counts, the overflow button is measured
// by one letter, and otherwise caption, image and arrow add up. A caption of 40, an image of 16
// with an inner padding of 4, a submenu and a frame of 4 give 40 + 20 + 8 + 4 = 72 at scale 1, and
// 80 outside a tool bar.
int TPDAUIEngineElementMenuItem::GetPreferredWidth(int) {
  float scale = CurrentLayoutScale();
  int frame = padding.left + 2 * border[StateNormal].width + padding.right;
  int w;
  if (label.Length() == 0 || !showLabel) {
    w = (image != nullptr ? static_cast<int>(image->Width() * ItemImageScale()) : 0) + frame;
  } else if (label.Strcmp(kOverflowLabel) == 0) {
    w = static_cast<int>(widgets::MeasureText(*this, "A", 0, 0).cx + frame + 4.0f * scale);
  } else {
    float text = static_cast<float>(TextWidth());
    if (showImage && image != nullptr) text += image->Width() * ItemImageScale() + padding.inner;
    if (children.count > 0) text += 8.0f * scale;  // room for the submenu arrow
    w = static_cast<int>(text) + frame;
    if (!inToolBar) w += 8;
  }
  return widgets::Clamp(w, minimumWidth, maximumWidth);
}

// Goes straight to the plain element's test, past the box class, so that the item stays a single
// target whatever children it holds.
TPDAUIEngineElement* TPDAUIEngineElementMenuItem::HitTest(int x, int y) {
  return TPDAUIEngineElement::HitTest(x, y);
}

// The empty overrides keep the base handlers from running; pointer movement over the item changes
// nothing here, not even during a press.
void TPDAUIEngineElementMenuItem::OnMouseEnter(int, int, int) {}
void TPDAUIEngineElementMenuItem::OnMouseMove(int, int, int, bool*, int, int) {}
void TPDAUIEngineElementMenuItem::OnMouseLeave(int, int, int) {}

// The press sounds; the command follows at the release without sound.
void TPDAUIEngineElementMenuItem::OnMouseDown(int, int, int, int, int) {
  if (!enabled) return;
  if (!raiseMultipleCommandsWhenPressed) {
    pressed = true;
    if (engine != nullptr) engine->PlaySound(onCommandSound, true, 1);
    Invalidate();
    return;
  }
  // Cleared for every new press, because OnMouseUp uses it to tell a short tap from a hold.
  repeatFired = false;
  // A further press while the timer runs must not start it again.
  if (timerRunning) return;
  pressed = true;
  StartTimer();
  Invalidate();
}

// Each tick raises the command without sound and records that it did, which stops OnMouseUp from
// raising it once more at the end of the hold.
void TPDAUIEngineElementMenuItem::OnTimer() {
  if (!enabled || !raiseMultipleCommandsWhenPressed) return;
  repeatFired = true;
  RaiseCommand(onCommand, 0, 0, false);
}

bool TPDAUIEngineElementMenuItem::OnMouseUp(int x, int y, int, bool*) {
  if (!enabled) return false;
  pressed = false;
  // This branch comes before the bounds test, so the timer stops even when the finger has slid off
  // the item.
  if (raiseMultipleCommandsWhenPressed) {
    StopTimer();
    // A press shorter than one repeat raises once, with sound.
    bool result = !repeatFired ? RaiseCommand(onCommand, 0, 0, true) : false;
    repeatFired = false;
    Invalidate();
    return result;
  }
  // Coordinates are relative to the item, with both edges counted as inside. A release elsewhere
  // cancels the tap: the look is redrawn and no command follows.
  if (x < 0 || x > width || y < 0 || y > height) {
    Invalidate();
    return false;
  }
  TPDAUIEngineElementMenu* submenu = GetSubmenu();
  // A second tap on a tool bar button whose submenu is open closes the submenu (the press
  // did that) and raises the button's command instead of opening it again.
  bool pressClosedPopups = engine != nullptr && engine->popupClosedByTap;
  // Outside a tool bar an item with a submenu opens it and does not raise its own command from
  // here; a tool bar button can do either.
  if (submenu != nullptr && (!inToolBar || !pressClosedPopups)) {
    OpenSubmenu(submenu, y);
    return false;
  }
  // The pop-ups are closed before the command runs, so anything the command opens is not closed
  // along with the menu.
  if (TPDAUIEngineElementPage* owner = GetPage()) owner->CloseAllPopups();
  bool result = RaiseCommand(onCommand, 0, 0, false);
  Invalidate();
  return result;
}

// Order matters: the place and the chain are worked out first, then all pop-ups are closed, and
// the chain is shown anew. This drops a neighbouring submenu left open while the menus leading to
// this one remain.
void TPDAUIEngineElementMenuItem::OpenSubmenu(TPDAUIEngineElementMenu* submenu, int releaseY) {
  TPDAUIEngineElementPage* owner = GetPage();
  if (owner == nullptr) return;
  TRectIG placed = PlaceSubmenu(submenu, releaseY);
  submenu->SetBounds(placed.left, placed.top, placed.Width(), placed.Height());
  // The menus to keep open: the submenu and every menu above it up to the tool bar.
  std::vector<TPDAUIEngineElementMenu*> chain;
  // The walk starts at the submenu, so the chain runs from the inside out. For a tool bar button
  // with menu M1 whose item opens M2 it holds M2, M1 and ends at the button.
  for (TPDAUIEngineElement* e = submenu; e != nullptr; e = e->parent) {
    if (auto* menu = dynamic_cast<TPDAUIEngineElementMenu*>(e)) chain.push_back(menu);
    auto* item = dynamic_cast<TPDAUIEngineElementMenuItem*>(e);
    if (item != nullptr && item->inToolBar) break;
  }
  // Must be set before ShowPopup: a menu with nothing to choose keeps the focus itself, otherwise
  // it steps back for its entries.
  submenu->isFocusable = !SubmenuTakesFocusItself();
  owner->CloseAllPopups();
  // Shown in reverse, outermost first, so the newly opened submenu comes last.
  for (auto menu = chain.rbegin(); menu != chain.rend(); ++menu) owner->ShowPopup(*menu);
  Invalidate();
}

// A submenu with entries to choose hands the focus to its first entry.
bool TPDAUIEngineElementMenuItem::SubmenuTakesFocusItself() {
  // More than one child settles the answer without looking inside, so the loop below meets at most
  // one.
  if (children.count > 1) return true;
  for (int i = 0; i < children.count; i++) {
    auto* menu = dynamic_cast<TPDAUIEngineElementMenu*>(children.slots[i]);
    if (menu == nullptr) continue;
    for (int j = 0; j < menu->children.count; j++)
      if (IsMenuEntry(menu->children.slots[j])) return true;
  }
  return false;
}

// Beside the item (below or above it in a tool bar), then moved and cut to the page.
TRectIG TPDAUIEngineElementMenuItem::PlaceSubmenu(TPDAUIEngineElementMenu* submenu, int releaseY) {
  // The caller has already checked that there is a page.
  TRectIG p = GetPage()->GetScreenRect();
  TRectIG r = GetScreenRect();
  // The plain vertical layout is set for measuring, to get the full height of the entries; the
  // scrolling one replaces it once both sizes are known.
  submenu->layout = LayoutVertical;
  int h = submenu->GetPreferredHeight(1024);
  // The right edge is a placeholder, since the width can be asked for only when the height is
  // known.
  TRectIG s(r.left - 2, r.top + submenu->margin.top + 2, 0, r.top + h + 2);
  int w = submenu->GetPreferredWidth(s.Height());
  s.right = s.left + w;
  submenu->layout = LayoutVerticalScroll;  // a long submenu scrolls
  if (!inToolBar) {
    // The submenu overlaps its item by 2 pixels. With the item ending at 200 and a width of 120 it
    // runs from 198 to 316.
    s.left = r.right - 2;
    s.right = s.left + w - 2;
  } else if (releaseY > kOpenUpwardsBelow || r.bottom + s.Height() > p.bottom - kSubmenuBottomLimit) {
    // Also upwards when it would not fit below: a bar along the page's bottom.
    s.Offset(0, r.top + 1 - s.bottom);
  } else {
    // Lines the left edge up with the button again, undoing the 2 subtracted above, and moves the
    // top down to the button's lower edge.
    s.Offset(2, height - 3);
  }
  // Moved rather than cut, ending one pixel inside: with the page's bottom at 600, a submenu
  // ending at 610 moves up by 11 to 599. The right edge is treated the same way.
  if (s.bottom > p.bottom) s.Offset(0, -(s.bottom - p.bottom + 1));
  if (s.right > p.right) s.Offset(-(s.right - p.right + 1), 0);
  // Only the left edge is set, so a submenu pushed past the left side becomes narrower.
  if (s.left < 0) s.left = 0;
  if (s.top < kSubmenuTopLimit) {
    // Cut rather than moved: the bottom loses what the top gains.
    int oldTop = s.top;
    s.top = kSubmenuTopLimit;
    s.bottom -= oldTop;
  }
  s.right = std::min(s.right, p.right);
  // The last word on the height: with the page's bottom at 600 the submenu ends at 578 at the
  // latest, and the scrolling layout makes up for the lost room.
  s.bottom = std::min({s.bottom, p.bottom, p.bottom - kSubmenuBottomLimit});
  return s;
}

void TPDAUIEngineElementMenuItem::OnKeyDown(int key, bool* handled, bool* suppress) {
  if (widgets::IsEnterOrSpace(key)) {
    bool released = false;
    // Position 0, 0 counts as inside the item, so the key acts as a complete tap. It also lies
    // near the top of a tool bar button, which leaves the submenu opening downwards when there is
    // room.
    OnMouseUp(0, 0, 0, &released);
    MarkHandled(handled);
  } else if (key == kKeyEscape) {
    // Claimed here but carried out in OnKeyUp, which closes the menu.
    if (parent != nullptr && parent->IsShownAsPopup()) MarkHandled(handled);
  } else if (key == kKeyUp || key == kKeyDown) {
    FocusSibling(key == kKeyUp ? -1 : 1);  // no wrap at either end
    MarkHandled(handled);
  } else if ((key == kKeyTab && !inToolBar) || key == kKeyLeft || key == kKeyRight) {
    MarkHandled(handled);  // a tool bar's button lets Tab go on through its bar
  }
  // Without a flag the base is called even for keys the item has acted on.
  if (handled == nullptr || !*handled) TPDAUIEngineElementBox::OnKeyDown(key, handled, suppress);
}

// Hidden, disabled and unfocusable siblings are stepped over: with entry 1 disabled, Down on entry
// 0 lands on entry 2. When no candidate is left in that direction the focus stays where it is.
void TPDAUIEngineElementMenuItem::FocusSibling(int step) {
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(parent);
  TPDAUIEngineElementPage* owner = GetPage();
  if (box == nullptr || owner == nullptr) return;
  for (int i = box->IndexOfChild(this) + step; i >= 0 && i < box->children.count; i += step) {
    TPDAUIEngineElement* sibling = box->children.slots[i];
    if (sibling->isFocusable && sibling->visible && sibling->enabled) {
      owner->SetFocus(sibling, false);
      return;
    }
  }
}

void TPDAUIEngineElementMenuItem::OnKeyUp(int key, bool* handled, int heldMs) {
  // The tap was already made at key down; the release is claimed so that it does not reach the
  // base.
  if (widgets::IsEnterOrSpace(key)) {
    MarkHandled(handled);
  } else if (key == kKeyEscape && parent != nullptr && parent->IsShownAsPopup()) {
    // Closes the menu holding this item, not the whole chain as a chosen command does.
    GetPage()->ClosePopup(parent);
    MarkHandled(handled);
  } else {
    TPDAUIEngineElementBox::OnKeyUp(key, handled, heldMs);
  }
}

// The tests run in order of precedence, and the first match wins. In a menu, a checked entry looks
// pressed even while it has the focus; in a tool bar the focus has no look of its own.
TPDAUIEngineElementMenuItem::Look TPDAUIEngineElementMenuItem::ChooseLook() {
  if (!enabled) return {StateDisabled, -1, StateDisabled};
  bool open = IsSubmenuOpen();
  if (inToolBar) {
    if (open) return {StatePressed, StatePressed, StatePressed};
    // A button being pressed keeps the normal text colour, unlike an open or checked one.
    if (pressed) return {StatePressed, StatePressed, StateNormal};
    if (checked) return {StatePressed, StatePressed, StatePressed};
    if (hover) return {StateHover, StateHover, StateHover};
    return {StateNormal, -1, StateNormal};
  }
  if (pressed || open || checked) return {StatePressed, StatePressed, StatePressed};
  if (IsFocused()) return {StateFocus, StateFocus, StateFocus};
  if (hover) return {StateHover, StateHover, StateHover};
  return {StateNormal, -1, StateNormal};
}

// Later steps draw over earlier ones: decoration, caption, arrows, check mark, image. The overflow
// button shows its image in place of the arrow when it has one.
void TPDAUIEngineElementMenuItem::Paint(IDC& dc, int x, int y) {
  TRectIG outer = widgets::OuterRect(*this, x, y);
  TRectIG text = widgets::InnerRect(*this, outer);
  Look look = ChooseLook();
  background[look.background].Paint(dc, outer);
  if (look.border >= 0) border[look.border].Paint(dc, outer);
  bool overflowButton = label.Strcmp(kOverflowLabel) == 0;
  if (!overflowButton && showLabel) PaintCaption(dc, look, text);
  if (overflowButton && image == nullptr) PaintOverflowArrow(dc, look, text, x, y);
  if (!inToolBar && children.count > 0) PaintSubmenuArrow(dc, look, outer, text);
  if (showcheck && checked && checkImage != nullptr) PaintCheckMark(dc, outer, text);
  if (showImage && image != nullptr) PaintImage(dc, outer);
}

void TPDAUIEngineElementMenuItem::PaintCaption(IDC& dc, const Look& look, TRectIG text) {
  int alignment = widgets::ResolveAuto(align);
  int flags = alignment == AlignCenter ? TextCenter : alignment == AlignEnd ? TextRight : 0;
  // The image takes its room from the side the text starts at; a centred caption keeps the full
  // width. At scale 1 an image of 16 and an inner padding of 4 move the text by 20.
  if (showImage && image != nullptr) {
    int room = static_cast<int>(image->Width() * ItemImageScale()) + padding.inner;
    // Zero means aligned to the start, so this test has to come before the vertical flags are
    // added.
    if (flags == 0) text.left += room;
    if (flags == TextRight) text.right -= room;
  }
  if (pack == AlignCenter) flags |= TextVCenter;
  if (pack == AlignEnd) flags |= TextBottom;
  flags |= TextSingleLine | TextWordEllipsis;
  widgets::DrawText(dc, *this, foreground[look.color], label, text, flags, -1);
}

// Points left for a bar drawn on the right half, else up from the lower part of the
// screen and down from the top.
void TPDAUIEngineElementMenuItem::PaintOverflowArrow(IDC& dc, const Look& look, const TRectIG& text, int x,
                                                     int y) {
  // At scale 1 the arrow's box spans 1 to 9 across and 2 to 6 down from the text's corner, with
  // its middle at 5, 4. The limits on x and y below are not scaled.
  float s = CurrentLayoutScale();
  int left = text.left + static_cast<int>(s), right = text.left + static_cast<int>(9 * s);
  int top = text.top + static_cast<int>(2 * s), bottom = text.top + static_cast<int>(6 * s);
  int middleX = (left + right) / 2, middleY = (top + bottom) / 2;
  TColorIG color = foreground[look.color];
  if (x > 200)
    FillTriangle(dc, color, {right, top - 2}, {right, bottom + 2}, {left, middleY});
  else if (y >= 50)
    FillTriangle(dc, color, {left, bottom}, {right, bottom}, {middleX, top});
  else
    FillTriangle(dc, color, {left, top}, {right, top}, {middleX, bottom});
}

void TPDAUIEngineElementMenuItem::PaintSubmenuArrow(IDC& dc, const Look& look, const TRectIG& outer,
                                                    const TRectIG& text) {
  // The base stands 8 scaled pixels before the right edge, the same room GetPreferredWidth adds
  // for items with children, and the tip reaches 4 to the right of it.
  float s = CurrentLayoutScale();
  int left = outer.right - static_cast<int>(8 * s);
  int half = static_cast<int>(4 * s);
  int middle = (text.top + text.bottom) / 2;
  FillTriangle(dc, foreground[look.color], {left, middle - half}, {left, middle + half},
               {left + static_cast<int>(4 * s), middle});
}

void TPDAUIEngineElementMenuItem::PaintCheckMark(IDC& dc, const TRectIG& outer, const TRectIG& text) {
  // A square as wide as the item is high, at the place an image would take. It is used when images
  // are shown but the item has none; with images turned off the mark goes to the right end of the
  // text area instead. An item with a visible image gets no separate mark.
  TRectIG square(outer.left, outer.top, outer.left + outer.Height(), outer.bottom);
  if (widgets::ResolveAuto(align) == AlignEnd && label.Length() > 0)
    square.Offset(TextWidth() + static_cast<int>(4 * CurrentLayoutScale()), 0);
  if (!showImage) {
    TRectIG atEnd(text.right - checkImage->Width(), outer.top, text.right, outer.bottom);
    widgets::DrawImage(dc, *checkImage, atEnd);
  } else if (image == nullptr) {
    widgets::DrawImage(dc, *checkImage, square);
  }
}

void TPDAUIEngineElementMenuItem::PaintImage(IDC& dc, const TRectIG& outer) {
  float s = ItemImageScale();
  int w = static_cast<int>(image->Width() * s);
  int h = static_cast<int>(widgets::ImageHeight(*image) * s);
  int b = border[StateNormal].width;
  TRectIG place(outer.left + b, outer.top + b, outer.left + b + w, outer.top + b + h);
  if (showLabel) {
    // Subtracting place.top turns the offset into an absolute position. An item at 100 with a
    // height of 30 puts an image of 16 at 100 + 15 - 8 = 107.
    place.Offset(0, outer.top + outer.Height() / 2 - h / 2 - place.top);
  } else {
    // A square item: centred across, and down by half its width.
    place.Offset(outer.left + outer.Width() / 2 - w / 2 - place.left,
                 outer.top + outer.Width() / 2 - h / 2 - 1 - place.top);
  }
  if (widgets::ResolveAuto(align) == AlignEnd && showLabel && label.Length() > 0)
    place.Offset(TextWidth() + static_cast<int>(4 * CurrentLayoutScale()), 0);
  // A disabled item uses its own disabled image if the page supplied one, else a faded copy of the
  // normal image.
  if (!enabled) {
    if (imageDisabled != nullptr)
      widgets::DrawImage(dc, *imageDisabled, place);
    else
      PaintFaded(dc, place);
    return;
  }
  // The pressed image stands for an open tool bar submenu, a checked item and a press alike;
  // without one the normal image is kept.
  bool down = (inToolBar && IsSubmenuOpen()) || checked || pressed;
  widgets::DrawImage(dc, down && imagePressed != nullptr ? *imagePressed : *image, place);
}

void TPDAUIEngineElementMenuItem::PaintFaded(IDC& dc, const TRectIG& destination) {
  // The faded copy is kept between paints and made anew when the item points to another bitmap.
  if (fadedSource != image || fadedImage == nullptr) {
    fadedImage = std::make_unique<TDibIG>(*image);
    if (fadedImage->BitsPerPixel() != 16) fadedImage->ConvertDIB_16xAlpha(false);
    fadedSource = image;
  }
  // A bitmap's height may be negative, depending on its row order, so the absolute value is needed
  // for the source area.
  TRectIG source(0, 0, fadedImage->Width(), fadedImage->AbsHeight());
  TMatriz3RodAdv matrix(destination, source, 0.0);
  TAdvStetchDIBitsData data;
  data.alpha = 128;
  data.matrix = &matrix;
  dc.StretchDIBits_Adv(destination, source, fadedImage.get(), data);
}

// A source that is not a menu item passes on just its box part. The pressed image is copied as a
// pointer, so both items share the bitmap.
void TPDAUIEngineElementMenuItem::CopyFrom(TPDAUIEngineElement* other) {
  TPDAUIEngineElementBox::CopyFrom(other);
  auto* item = dynamic_cast<TPDAUIEngineElementMenuItem*>(other);
  if (item == nullptr) return;
  inToolBar = item->inToolBar;
  pressed = item->pressed;
  hover = item->hover;
  checked = item->checked;
  showcheck = item->showcheck;
  showImage = item->showImage;
  imagePressed = item->imagePressed;
  raiseMultipleCommandsWhenPressed = item->raiseMultipleCommandsWhenPressed;
  imageScale = item->imageScale;
}

// Must write in the order Load reads; a field added here needs its counterpart there. Images go
// out by name, because pointers mean nothing to the next run.
void TPDAUIEngineElementMenuItem::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElementBox::SaveCompiled(stream);
  stream << inToolBar << checked << showcheck << showImage << showLabel << imagePressedName.c_str()
         << imageDisabledName.c_str() << raiseMultipleCommandsWhenPressed << imageScale;
}
