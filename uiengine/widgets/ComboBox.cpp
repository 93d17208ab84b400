/*
 * Shows one value in a box and opens a list box it owns to choose another. The list box holds the
 * items and the selected index, while `value` is the text that is measured and painted. Mouse and
 * keys lead to ShowList, which either asks the engine for a separate page or places the list as a
 * popup of the current page. The list's choice comes back through OnEvent, which takes the focus
 * back, closes the popups and then raises the combo box's own command.
 */
#include "uiengine/widgets/ComboBox.h"

#include <algorithm>

#include "platform/engine/DibIG.h"
#include "platform/engine/FicheroKDX.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/elements/Page.h"
#include "uiengine/fonts/FontManager.h"
#include "uiengine/widgets/TextBox.h"
#include "uiengine/widgets/WidgetSupport.h"

namespace {

constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeySpace = 32;
constexpr int kKeyEnd = 35;
constexpr int kKeyHome = 36;

// The list box's command: a tap on its selected row, or Enter/Space on it.
const char kListChosen[] = "selectedIndexChanged";
// Rows a dropped-down list keeps at least when it is pushed up to the screen's bottom.
constexpr int kMinimumRows = 4;

}  // namespace

TPDAUIEngineElementComboBox::TPDAUIEngineElementComboBox()
    : mode(ComboBoxModeDefault),
      listBox(new TPDAUIEngineElementListBox()),
      arrowImage(nullptr),
      arrowPressedImage(nullptr),
      hideImageInSelectedItem(true) {
  tag = "combobox";
  pack = AlignCenter;
  align = AlignAuto;
  isFocusable = true;
  border[StateNormal].style = BorderSolid;
  // The border stays one pixel at any layout scale, while the padding below grows with it: 2
  // becomes 3 at scale 1.5.
  border[StateNormal].width = 1;
  border[StateNormal].color = TColorIG(255);
  int pad = static_cast<int>(2.0f * CurrentLayoutScale());
  padding.left = padding.top = padding.right = padding.bottom = pad;
  padding.inner = 0;
  // The open list shows no highlight of its own for having the focus.
  listBox->background[StateFocus] = listBox->background[StateNormal];
  listBox->border[StateFocus] = listBox->border[StateNormal];
  // OnEvent recognises the list's choice by this same name; with another one the popup would stay
  // open after a choice.
  listBox->onCommand = kListChosen;
}

TPDAUIEngineElementComboBox::~TPDAUIEngineElementComboBox() {
  // ShowPopup only lends the list to the page, so it is freed here and nowhere else.
  delete listBox;
}

// ---- loading and copies ----

void TPDAUIEngineElementComboBox::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                       TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                       TFicheroKDX* stream) {
  TPDAUIEngineElement::Load(owner, ownerPage, container, node, stream);
  TPDAUIEngineElementListBox& list = *listBox;
  // Runs after the base Load, which supplies the engine and page passed on here. With neither node
  // nor stream the list reads nothing itself; its settings are filled in below from the combo
  // box's own data.
  list.Load(engine, page, this, nullptr, nullptr);
  if (stream != nullptr) {
    *stream >> value >> list.selectedIndex >> list.showImage >> beforeShowListCommand >>
        list.minimumItemWidth;
    // The whole font is copied before the size is read, since copying it afterwards would
    // overwrite the list's own size.
    list.font = font;
    int32_t wordMode = mode;
    *stream >> list.font.size >> wordMode >> hideImageInSelectedItem;
    mode = wordMode;
  } else if (node != nullptr) {
    value = node->GetAttribute("value", value.c_str());
    // Taken as written, without a check against the items, so code that uses the index has to test
    // its range, as PaintEntryImage does.
    list.selectedIndex = node->GetAttributeInt("selectedindex", list.selectedIndex, 1.0f);
    list.showImage = node->GetAttributeBool("showImage", list.showImage);
    hideImageInSelectedItem = node->GetAttributeBool("hideImageInSelectedItem", hideImageInSelectedItem);
    beforeShowListCommand = node->GetAttribute("beforeShowListCommand", beforeShowListCommand.c_str());
    list.minimumItemWidth = node->GetAttributeInt("minimumItemWidth", list.minimumItemWidth, 1.0f);
    // Absent, the combo box's (already scaled) size is scaled once more.
    list.font = font;
    list.font.size = node->GetAttributeInt("fontListBoxSize", list.font.size, CurrentLayoutScale());
    // A missing or unknown word leaves the mode as it was.
    DString word = node->GetAttribute("mode", "");
    if (word.Strcmp("Default") == 0)
      mode = ComboBoxModeDefault;
    else if (word.Strcmp("Window") == 0)
      mode = ComboBoxModeWindow;
  }
  // Comes after both branches because only then is the list's font size settled.
  list.font.CreateStockFont(nullptr);
  // The list's id is derived from the combo box's: "city" gives "city__listbox".
  list.id = id;
  list.id << "__listbox";
  list.border[StateNormal] = border[StateNormal];
  list.border[StateFocus] = border[StateFocus];
  list.background[StateNormal] = background[StateNormal];
  // The arrows come from the skin and not from the page's markup. Without a skin they stay null,
  // and Paint then reserves no room for them.
  if (const TPDAUIEngineSkinSettings* skin = TPDAUIEngineSkinSettings::Current) {
    arrowImage = widgets::PageImage(page, skin->commonComboBoxDown);
    arrowPressedImage = widgets::PageImage(page, skin->commonComboBoxDownPressed);
  }
}

void TPDAUIEngineElementComboBox::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElement::SaveCompiled(stream);
  TPDAUIEngineElementListBox& list = *listBox;
  // The list box does not save itself: these few of its fields are written here, in the order Load
  // reads them. Its items are not among them.
  stream << value.c_str() << list.selectedIndex << list.showImage << beforeShowListCommand.c_str()
         << list.minimumItemWidth << list.font.size << mode << hideImageInSelectedItem;
}

// The value, the command before the list and the arrow images stay.
void TPDAUIEngineElementComboBox::CopyFrom(TPDAUIEngineElement* other) {
  TPDAUIEngineElement::CopyFrom(other);
  auto* source = dynamic_cast<TPDAUIEngineElementComboBox*>(other);
  if (source == nullptr) return;
  // Copies the contents into this object's own list box. Sharing the pointer would make both
  // destructors delete the same list.
  listBox->CopyFrom(source->listBox);
  hideImageInSelectedItem = source->hideImageInSelectedItem;
  mode = source->mode;
}

void TPDAUIEngineElementComboBox::DetachFromPage() {
  // The list belongs to this object by pointer, so the detaching is passed on to it explicitly.
  listBox->DetachFromPage();
  TPDAUIEngineElement::DetachFromPage();
}

TPDAUIEngineElement* TPDAUIEngineElementComboBox::FindByNumericId(int wanted) {
  // The combo box's own number is tested first and wins if the list carries the same one.
  if (numericId == wanted) return this;
  return listBox->FindByNumericId(wanted);
}

void TPDAUIEngineElementComboBox::DrawListItem(IDC*, int, int, int, int,
                                               TPDAUIEngineElementListBox::ListBoxItem*, bool, bool) {}

// ---- selection ----

int TPDAUIEngineElementComboBox::GetSelectedIndex() {
  return listBox->selectedIndex;
}

// With 3 items it accepts -1 to 2 and ignores anything else without a sign. -1 empties the value.
// It neither repaints nor raises a command; that is left to the caller, as OnKeyDown does with
// Invalidate.
void TPDAUIEngineElementComboBox::SetSelectedIndex(int index) {
  if (index >= listBox->items.count || index < -1) return;
  listBox->selectedIndex = index;
  value = index == -1 ? DString() : listBox->items[index].label;
}

// ---- geometry ----

int TPDAUIEngineElementComboBox::GetPreferredHeight(int) {
  return widgets::OneLinePreferredHeight(*this);
}

// The width follows the current value, not the longest item, so it can change with the selection.
int TPDAUIEngineElementComboBox::GetPreferredWidth(int) {
  return widgets::OneLinePreferredWidth(*this, value);
}

// Passes on padding and border again, as they may have changed since Load and PlaceDropDown
// computes the list's height from the list's copies.
void TPDAUIEngineElementComboBox::SetBounds(int newLeft, int newTop, int newWidth, int newHeight) {
  listBox->padding = padding;
  listBox->border[StateNormal] = border[StateNormal];
  TPDAUIEngineElement::SetBounds(newLeft, newTop, newWidth, newHeight);
}

// ---- the list ----

bool TPDAUIEngineElementComboBox::ListIsOpen() {
  return listBox->IsShownAsPopup();
}

// Counts every popup of the page, whoever opened it.
bool TPDAUIEngineElementComboBox::PageHasPopup() {
  TPDAUIEngineElementPage* owner = GetPage();
  return owner != nullptr && owner->popups.count > 0;
}

void TPDAUIEngineElementComboBox::ShowList() {
  // The command runs before the list is measured, so a handler can still fill it, and a false
  // result keeps it closed. The test for an open list stops the command from being raised again
  // while the list is showing.
  if (beforeShowListCommand.Length() > 0) {
    if (ListIsOpen()) return;
    if (!RaiseCommand(beforeShowListCommand, 0, 0, false)) return;
  }
  if (mode == ComboBoxModeWindow) {
    if (engine != nullptr) engine->ShowComboBoxPage(this, 0);
    return;
  }
  if (mode != ComboBoxModeDefault) return;
  // The list needs its final bounds before it can scroll to the selected row, and it becomes a
  // popup before it gets the focus.
  PlaceDropDown();
  listBox->ScrollToItem(listBox->selectedIndex);
  if (TPDAUIEngineElementPage* owner = GetPage()) {
    owner->ShowPopup(listBox);
    owner->SetFocus(listBox, false);
  }
}

// Right under the combo box; a list too tall for the room below loses whole rows, and
// with too few rows left it is shown with up to four rows ending at the screen's bottom.
void TPDAUIEngineElementComboBox::PlaceDropDown() {
  TPDAUIEngineElementListBox& list = *listBox;
  TRectIG r = GetScreenRectScrolled();
  int w = r.right - r.left;
  int listTop = r.bottom + 1;
  // The height of 100 is provisional: it gives the list its width before the preferred height is
  // asked, and the next SetBounds replaces it.
  list.SetBounds(r.left, listTop, w, 100);
  int h = list.GetPreferredHeight(w);
  list.SetBounds(r.left, listTop, w, h);
  int screenHeight =
      TPDAUIEngineSkinSettings::Current != nullptr ? TPDAUIEngineSkinSettings::Current->height : 0;
  // One row with its gap is the step by which the list shrinks. A step of zero or less leaves
  // early, since the loop below would never end with it.
  int item = list.itemHeight + list.padding.inner;
  if (r.bottom + h <= screenHeight || item <= 0) return;
  while (r.bottom + h > screenHeight) h -= item;
  // Say the screen is 800 high, the box ends at 700 and ten rows of 40 with border 1 and paddings
  // 2 make h = 406. The loop takes off eight rows, leaving 86. Four rows need 160, so h becomes
  // 160 + 2 + 4 = 166 and the list starts at 800 - 166 + 1 = 635, covering the combo box. A list
  // of fewer than four items only asks for the rows it has.
  int fewest = std::min(list.items.count, kMinimumRows) * item;
  if (h < fewest) {
    h = fewest + 2 * list.border[StateNormal].width + list.padding.bottom + list.padding.top;
    listTop = screenHeight - h + 1;
  }
  list.SetBounds(r.left, listTop, w, h);
}

bool TPDAUIEngineElementComboBox::OnEvent(TPDAUIEngineCommand& command) {
  // Other commands change nothing here and are answered with true.
  if (command.name.Strcmp(kListChosen) != 0) return true;
  if (TPDAUIEngineElementPage* owner = GetPage()) {
    // Focus goes back and the popups close before the command is raised, so a handler finds the
    // list gone and may open something of its own.
    owner->SetFocus(this, false);
    owner->CloseAllPopups();
  }
  return RaiseCommand(onCommand, 0, 0, false);
}

// ---- input ----

void TPDAUIEngineElementComboBox::OnMouseDown(int, int, int button, int, int) {
  if (!enabled || button != 0) return;
  pressed = true;
  if (TPDAUIEngineElementPage* owner = GetPage()) owner->SetFocus(this, false);
  Invalidate();
  // The drop-down opens on the press. Window mode waits for OnMouseUp, so sliding off the box
  // before letting go cancels it.
  if (mode == ComboBoxModeDefault) ShowList();
}

// Both edges of the box count as inside.
bool TPDAUIEngineElementComboBox::OnMouseUp(int x, int y, int button, bool*) {
  if (!enabled || button != 0) return false;
  pressed = false;
  if (0 <= x && x <= width && 0 <= y && y <= height) {
    Invalidate();
    if (mode == ComboBoxModeWindow) ShowList();
  }
  return false;
}

void TPDAUIEngineElementComboBox::OnMouseWheel(int x, int y, int delta) {
  // While a popup is up the wheel scrolls the list, though the pointer may be over the combo box.
  if (PageHasPopup() && mode == ComboBoxModeDefault)
    listBox->OnMouseWheel(x, y, delta);
  else
    TPDAUIEngineElement::OnMouseWheel(x, y, delta);
}

// Home and End choose silently: no command is raised.
void TPDAUIEngineElementComboBox::OnKeyDown(int key, bool* handled, bool* suppress) {
  bool taken = true;
  bool suppresses = false;
  if (!enabled) {
    // These keys only set the pressed look; OnKeyUp does the opening or closing. Escape is taken
    // just while the list is open and otherwise goes on to the base class.
    taken = false;
  } else if (key == kKeyEnter || key == kKeySpace || (key == kKeyEscape && ListIsOpen())) {
    pressed = true;
  } else if (key == kKeyEnd) {
    // On an empty list this passes -1, which clears the value. Home reads the first item directly,
    // hence its test for a non-empty list.
    SetSelectedIndex(listBox->items.count - 1);
    suppresses = true;
  } else if (key == kKeyHome && listBox->items.count > 0) {
    listBox->selectedIndex = 0;
    value = listBox->items[0].label;
    suppresses = true;
  } else {
    taken = false;
  }
  if (!taken) {
    // A key that someone has already handled is not offered to the base class again.
    if (handled == nullptr || !*handled) TPDAUIEngineElement::OnKeyDown(key, handled, suppress);
    return;
  }
  if (handled != nullptr) *handled = true;
  if (suppress != nullptr) *suppress = suppresses;
  Invalidate();
}

void TPDAUIEngineElementComboBox::OnKeyUp(int key, bool* handled, int heldMs) {
  if (enabled && (key == kKeyEnter || key == kKeySpace)) {
    pressed = false;
    if (handled != nullptr) *handled = true;
    Invalidate();
    ShowList();
    return;
  }
  if (enabled && key == kKeyEscape && ListIsOpen()) {
    pressed = false;
    if (handled != nullptr) *handled = true;
    Invalidate();
    if (mode == ComboBoxModeDefault) {
      if (TPDAUIEngineElementPage* owner = GetPage()) {
        // Escape closes without raising a command, and the focus returns from the list to the
        // combo box.
        owner->CloseAllPopups();
        owner->SetFocus(this, false);
      }
    }
    return;
  }
  if (handled == nullptr || !*handled) TPDAUIEngineElement::OnKeyUp(key, handled, heldMs);
}

// ---- painting ----

// Auto is left, or right for a right-to-left skin.
int TPDAUIEngineElementComboBox::TextAlign() {
  if (align == AlignAuto) return widgets::SkinRightToLeft() ? AlignEnd : AlignStart;
  if (align == AlignEnd || align == AlignCenter) return align;
  return AlignStart;
}

void TPDAUIEngineElementComboBox::Paint(IDC& dc, int x, int y) {
  TRectIG outer = widgets::OuterRect(*this, x, y);
  TRectIG text = widgets::InnerRect(*this, outer);
  // An open list counts as pressed, because the focus has moved to the list and the box would
  // otherwise fall back to its normal look.
  bool open = ListIsOpen();
  int state = !enabled          ? StateDisabled
              : pressed || open ? StatePressed
              : IsFocused()     ? StateFocus
              : hover           ? StateHover
                                : StateNormal;
  widgets::PaintDecoration(dc, *this, state, outer, true);
  int alignment = TextAlign();
  // Makes the side paddings change places for right-aligned text: with left 2 and right 10 the
  // rectangle moves 8 to the right, leaving 10 on the left and 2 on the right.
  if (alignment == AlignEnd) text.Offset(padding.right - padding.left, 0);
  // Has to come before the text is drawn, since it narrows `text` by the image's share.
  if (listBox->showImage && !hideImageInSelectedItem) PaintEntryImage(dc, text, alignment);
  if (arrowImage != nullptr) {
    // Measured on the normal arrow even while the pressed one is shown, so the text does not jump
    // on a press. A 16 wide arrow at scale 2 takes 32.
    int room = static_cast<int>(arrowImage->Width() * CurrentLayoutScale());
    if (alignment == AlignEnd)
      text.left += room + padding.left;
    else
      text.right -= room + padding.right;
  }
  int flags = (alignment == AlignCenter ? TextCenter
               : alignment == AlignEnd  ? TextRight
                                        : 0) |
              TextVCenter | TextSingleLine | TextWordEllipsis;
  widgets::DrawText(dc, *this, foreground[state], value, text, flags, -1);
  // A disabled box shows no arrow, but its room stays reserved and the text keeps its place.
  if (enabled) PaintArrow(dc, outer, alignment);
}

void TPDAUIEngineElementComboBox::PaintEntryImage(IDC& dc, TRectIG& text, int alignment) {
  TPDAUIEngineElementListBox& list = *listBox;
  TDibIG* shown = image;
  int selected = list.selectedIndex;
  // The selected item's image goes before the combo box's own, which serves when nothing valid is
  // selected or the item has none.
  if (selected >= 0 && selected < list.items.count && list.items[selected].image != nullptr)
    shown = list.items[selected].image;
  if (shown == nullptr) return;
  float scale = CurrentLayoutScale();
  int w = static_cast<int>(shown->Width() * scale);
  int h = static_cast<int>(widgets::ImageHeight(*shown) * scale);
  // The margin that centres the image vertically is also used at the side: a text area 40 high and
  // an image of 24 leave 8 above, below and beside it.
  int d = static_cast<int>((text.Height() - widgets::ImageHeight(*shown) * scale) * 0.5f);
  TRectIG drawn = alignment == AlignEnd
                      ? TRectIG(text.right - d - w, text.top + d, text.right - d, text.top + d + h)
                      : TRectIG(text.left + d, text.top + d, text.left + d + w, text.top + d + h);
  if (alignment == AlignEnd)
    text.right = drawn.left - padding.inner;
  else
    text.left = drawn.right + padding.inner;
  // An image taller than the text area has a negative margin. It is shrunk by the overhang on all
  // four sides: 30 high in an area of 20 starts 5 too high and ends up 20 high.
  if (drawn.top < text.top) {
    int over = text.top - drawn.top;
    drawn.Inflate(-over, -over);
  }
  widgets::DrawImage(dc, *shown, drawn);
}

void TPDAUIEngineElementComboBox::PaintArrow(IDC& dc, const TRectIG& outer, int alignment) {
  TDibIG* arrow = ListIsOpen() || pressed ? arrowPressedImage : arrowImage;
  if (arrow == nullptr) return;
  int w = arrow->Width();
  int h = widgets::ImageHeight(*arrow);
  // The arrow sits opposite the text's starting side: flush with the left edge for right-aligned
  // text, otherwise four scaled units in from the right edge.
  int arrowLeft =
      alignment == AlignEnd ? outer.left : static_cast<int>(outer.right - w - 4.0f * CurrentLayoutScale());
  int arrowTop = outer.top + outer.Height() / 2 - h / 2;
  widgets::DrawImage(dc, *arrow, TRectIG(arrowLeft, arrowTop, arrowLeft + w, arrowTop + h));
}
