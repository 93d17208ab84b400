/*
 * Gives UI elements their shared behaviour: loading, geometry, input, commands, visual state and
 * compiled storage. Load ties an element to its engine, page and parent, fills it from a compiled
 * record or from XML attributes, then looks up its image and applies theme colours. Input that an
 * element does not use climbs to its parent, and commands climb the same way from RaiseCommand
 * through OnEvent. The pressed, hover and enabled flags and the page's focus pointer together
 * decide which state's decorations apply. Page and engine are plain pointers, so DetachFromPage
 * has to undo the links held on both sides.
 */
#include "uiengine/elements/Element.h"

#include <atomic>
#include <cstring>

#include "platform/engine/FicheroKDX.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/Box.h"
#include "uiengine/elements/CompiledStream.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/elements/Page.h"
#include "uiengine/widgets/VScrollBar.h"

namespace {
// Goes up in the constructor and down in the destructor; being atomic, it can be read by LiveCount
// from another thread.
std::atomic<int> liveElements{0};

// Words of "align" and "pack", compared exactly, in value order.
const char* const kAlignWords[] = {"Start", "Center", "End", "Stretch", "Auto", "AutoInvert"};

// The position of the matching word is the enum value, so "End" stores 2. If the attribute is
// absent or its word unknown, the field keeps its value.
void ReadAlignWord(TPDAUIEngineXml* node, const char* name, int32_t& field) {
  const char* word = node->FindAttribute(name);
  if (word == nullptr) return;
  for (int i = 0; i < static_cast<int>(sizeof(kAlignWords) / sizeof(kAlignWords[0])); i++)
    if (std::strcmp(word, kAlignWords[i]) == 0) field = i;
}

// For flags that SaveCompiled writes with the bool operator. The visible and enabled flags are
// written as bytes and read with ReadByte, so the two ways of reading should not be swapped.
bool ReadFlag(TFicheroKDX& stream) {
  bool value = false;
  stream >> value;
  return value;
}
}  // namespace

// Sets the values that hold when the skin says nothing: visible, enabled and clickable, but not
// focusable. The largest size is 5000 skin units, which is 7500 pixels at scale 1.5.
TPDAUIEngineElement::TPDAUIEngineElement()
    : engine(nullptr),
      page(nullptr),
      parent(nullptr),
      numericId(0),
      left(0),
      top(0),
      width(0),
      height(0),
      minimumHeight(0),
      minimumWidth(0),
      maximumHeight(static_cast<int>(5000.0f * CurrentLayoutScale())),
      maximumWidth(static_cast<int>(5000.0f * CurrentLayoutScale())),
      pack(AlignStart),
      align(AlignStart),
      visible(true),
      enabled(true),
      flex(0),
      colspan(1),
      rowspan(1),
      image(nullptr),
      isFocusable(false),
      isClickable(true),
      focusToRestore(0),
      pressed(false),
      hover(false),
      timerInterval(0),
      timerStartTick(0),
      timerLastFire(0),
      timerRunning(false),
      allowMouseDownAfterPopupClose(true),
      avoidPaddingRescale(false),
      userValue(0) {
  for (int i = 0; i < kVisualStateCount; i++) foreground[i] = TColoresIG::F_Black;
  // Gray lasts only while the skin names no normal foreground; LoadDecorations copies a named one
  // over the other states, this one included.
  foreground[StateDisabled] = TColoresIG::F_Gray;
  ++liveElements;
}

TPDAUIEngineElement::~TPDAUIEngineElement() {
  // The engine was handed this pointer when the timer started, so the timer has to stop before the
  // object goes.
  if (timerRunning && engine != nullptr) engine->StopTimer(this, 0);
  engine = nullptr;
  page = nullptr;
  --liveElements;
}

int TPDAUIEngineElement::LiveCount() {
  return liveElements.load();
}

void TPDAUIEngineElement::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                               TPDAUIEngineElement* container, TPDAUIEngineXml* node, TFicheroKDX* stream) {
  engine = owner;
  page = ownerPage;
  parent = container;
  // With the counter at 0 the element gets 1001, and the next one 1002. An element loaded without
  // an engine keeps its number.
  if (engine != nullptr) numericId = 1001 + engine->elementCounter++;
  // A stream takes precedence when both sources are given. With neither, the fields keep their
  // constructor values and only the stock font is made.
  if (stream != nullptr)
    ReadCompiledRecord(*stream);
  else if (node != nullptr)
    LoadAttributes(node);
  else
    font.CreateStockFont(nullptr);
  float scale = CurrentLayoutScale();
  // The sides were multiplied by the scale while loading, and this division takes that back: 10 at
  // scale 1.5 was stored as 15 and becomes 10 again. The inner gap and the margins stay scaled.
  if (scale > 1.0f && avoidPaddingRescale) {
    padding.left = static_cast<int>(padding.left / scale);
    padding.top = static_cast<int>(padding.top / scale);
    padding.right = static_cast<int>(padding.right / scale);
    padding.bottom = static_cast<int>(padding.bottom / scale);
  }
  if (imageName.Length() > 0)
    image = page != nullptr ? page->resources.GetImage(imageName, false, false) : nullptr;
  // While a skin is being compiled the colours stay as the skin wrote them, so the saved record
  // holds those and not the ones of the current theme.
  if (engine != nullptr && !engine->skinCompilingMode) ApplyThemeColors();
}

// Most getters are given the field's present value as their default, so an attribute the skin
// leaves out changes nothing; shortcut and class fall back to empty text instead. Pixel sizes pass
// the layout scale, while flex, the spans and the timer interval pass 1.0 because they are not
// lengths on screen.
void TPDAUIEngineElement::LoadAttributes(TPDAUIEngineXml* node) {
  float scale = CurrentLayoutScale();
  id = node->GetAttribute("id", id.c_str());
  left = node->GetAttributeInt("left", left, scale);
  top = node->GetAttributeInt("top", top, scale);
  width = node->GetAttributeInt("width", width, scale);
  height = node->GetAttributeInt("height", height, scale);
  LoadBoxModel(node, scale);
  LoadDecorations(node);
  DString shortcutText = node->GetAttribute("shortcut", "");
  SetShortcutText(shortcutText);
  visible = node->GetAttributeBool("visible", visible);
  enabled = node->GetAttributeBool("enabled", enabled);
  isFocusable = node->GetAttributeBool("isFocusable", isFocusable);
  isClickable = node->GetAttributeBool("isClickable", isClickable);
  minimumHeight = node->GetAttributeInt("minimumHeight", minimumHeight, scale);
  minimumWidth = node->GetAttributeInt("minimumWidth", minimumWidth, scale);
  maximumHeight = node->GetAttributeInt("maximumHeight", maximumHeight, scale);
  maximumWidth = node->GetAttributeInt("maximumWidth", maximumWidth, scale);
  flex = node->GetAttributeInt("flex", flex, 1.0f);
  colspan = node->GetAttributeInt("colspan", colspan, 1.0f);
  rowspan = node->GetAttributeInt("rowspan", rowspan, 1.0f);
  ReadAlignWord(node, "align", align);
  ReadAlignWord(node, "pack", pack);
  label = node->GetAttribute("label", label.c_str());
  onCommand = node->GetAttribute("onCommand", onCommand.c_str());
  onCommandSound = node->GetAttribute("onCommandSound", onCommandSound.c_str());
  onContextMenuCommand = node->GetAttribute("onContextMenuCommand", onContextMenuCommand.c_str());
  timerInterval = node->GetAttributeInt("timerInterval", timerInterval, 1.0f);
  LoadFont(node, scale);
  imageName = node->GetAttribute("image", imageName.c_str());
  // Has to come after LoadFont, since the stock font is made from the name, size and weight read
  // there.
  font.CreateStockFont(nullptr);
  class_ = node->GetAttribute("class", "");
  allowMouseDownAfterPopupClose =
      node->GetAttributeBool("allowMouseDownAfterPopupClose", allowMouseDownAfterPopupClose);
  avoidPaddingRescale = node->GetAttributeBool("avoidPaddingRescale", avoidPaddingRescale);
}

void TPDAUIEngineElement::LoadBoxModel(TPDAUIEngineXml* node, float scale) {
  // The shorthand is read first so that a single side can override it: padding="4" with
  // paddingLeft="10" gives 10 on the left and 4 elsewhere, the inner gap included.
  if (node->FindAttribute("padding") != nullptr) {
    int all = node->GetAttributeInt("padding", 0, scale);
    padding.top = padding.left = padding.right = padding.bottom = padding.inner = all;
  }
  padding.top = node->GetAttributeInt("paddingTop", padding.top, scale);
  padding.left = node->GetAttributeInt("paddingLeft", padding.left, scale);
  padding.right = node->GetAttributeInt("paddingRight", padding.right, scale);
  padding.bottom = node->GetAttributeInt("paddingBottom", padding.bottom, scale);
  padding.inner = node->GetAttributeInt("paddingInner", padding.inner, scale);
  if (node->FindAttribute("margin") != nullptr) {
    int all = node->GetAttributeInt("margin", 0, scale);
    margin.top = margin.left = margin.right = margin.bottom = all;
  }
  margin.top = node->GetAttributeInt("marginTop", margin.top, scale);
  margin.left = node->GetAttributeInt("marginLeft", margin.left, scale);
  margin.right = node->GetAttributeInt("marginRight", margin.right, scale);
  margin.bottom = node->GetAttributeInt("marginBottom", margin.bottom, scale);
}

// Every state starts from a copy (of Normal; Hover of Focus) before its own text is read,
// so a state the skin leaves out looks like the one it was copied from.
void TPDAUIEngineElement::LoadDecorations(TPDAUIEngineXml* node) {
  border[StateNormal].Parse(node->GetAttribute("border", ""));
  const struct {
    const char* name;
    int state;
  } borderStates[] = {
      {"borderDisabled", StateDisabled}, {"borderPressed", StatePressed}, {"borderFocus", StateFocus}};
  for (const auto& s : borderStates) {
    border[s.state] = border[StateNormal];
    border[s.state].Parse(node->GetAttribute(s.name, ""));
  }
  // Has to follow the loop, which is where the Focus border gets its final value.
  border[StateHover] = border[StateFocus];
  border[StateHover].Parse(node->GetAttribute("borderHover", ""));

  DString normalColor = node->GetAttribute("foreground", "");
  if (normalColor.Length() > 0) {
    foreground[StateNormal].DecodeFromString(normalColor.c_str());
    for (int i = 1; i < kVisualStateCount; i++) foreground[i] = foreground[StateNormal];
  }
  foreground[StateDisabled].DecodeFromString(node->GetAttribute("foregroundDisabled", "").c_str());
  foreground[StatePressed].DecodeFromString(node->GetAttribute("foregroundPressed", "").c_str());
  foreground[StateFocus].DecodeFromString(node->GetAttribute("foregroundFocus", "").c_str());
  foreground[StateHover].DecodeFromString(node->GetAttribute("foregroundHover", "").c_str());

  // Without a page there is no cache; Parse then records kinds and names but looks up no image.
  TPDAUIEngineResourceCache* cache = page != nullptr ? &page->resources : nullptr;
  background[StateNormal].Parse(node->GetAttribute("background", ""), cache);
  const struct {
    const char* name;
    int state;
  } backgroundStates[] = {{"backgroundPressed", StatePressed},
                          {"backgroundDisabled", StateDisabled},
                          {"backgroundFocus", StateFocus}};
  for (const auto& s : backgroundStates) {
    background[s.state] = background[StateNormal];
    background[s.state].Parse(node->GetAttribute(s.name, ""), cache);
  }
  background[StateHover] = background[StateFocus];
  background[StateHover].Parse(node->GetAttribute("backgroundHover", ""), cache);
}

void TPDAUIEngineElement::LoadFont(TPDAUIEngineXml* node, float scale) {
  font.bold = node->GetAttributeBool("fontBold", font.bold);
  font.italic = node->GetAttributeBool("fontItalic", font.italic);
  font.underline = node->GetAttributeBool("fontUnderline", font.underline);
  font.upperCase = node->GetAttributeBool("fontUpperCase", font.upperCase);
  font.lowerCase = node->GetAttributeBool("fontLowerCase", font.lowerCase);
  font.simplifyCharacters = node->GetAttributeBool("fontSimplifyCharacters", font.simplifyCharacters);
  font.bordered = node->GetAttributeBool("fontBordered", font.bordered);
  font.shadowed = node->GetAttributeBool("fontShadowed", font.shadowed);
  font.richText = node->GetAttributeBool("fontRichText", font.richText);
  font.paddingEllipsis =
      static_cast<int16_t>(node->GetAttributeInt("fontPaddingEllipsis", font.paddingEllipsis, 1.0f));
  font.name = node->GetAttribute("fontName", font.name.c_str());
  font.size = node->GetAttributeInt("fontSize", font.size, scale);
  if (const TPDAUIEngineSkinSettings* skin = TPDAUIEngineSkinSettings::Current) {
    // The increments are added after scaling and are not scaled themselves. A size of 12 at scale
    // 1.5 is 18; an increment of 2 makes it 20, and a right-to-left increment of 1 makes it 21.
    font.size += skin->fontSizeIncrement;
    if (skin->rtl) font.size += skin->fontSizeIncrementRTL;
  }
  font.orientation = static_cast<int16_t>(node->GetAttributeInt("fontOrientation", font.orientation, 1.0f));
}

void TPDAUIEngineElement::SetShortcutText(const DString& text) {
  // Parsing an empty text only stores it.
  if (text.Length() > 0)
    shortcut.SetText(text);
  else
    shortcut.text = text;
}

// SaveCompiled puts a '*' and the tag before the id, and this method begins at the id, so the
// stream has to stand past both already. The fields carry no names, so one read too many or too
// few shifts everything after it.
void TPDAUIEngineElement::ReadCompiledRecord(TFicheroKDX& stream) {
  stream >> id;
  int32_t* geometry[] = {&left,          &top,          &width,         &height,
                         &minimumHeight, &minimumWidth, &maximumHeight, &maximumWidth};
  // The array has to list the fields in SaveCompiled's order, in which the minimum and maximum
  // heights come before the widths.
  for (int32_t* field : geometry) *field = compiled::ReadScaled(stream);
  for (TPDAUIEngineBorder& b : border) b.ReadCompiled(stream);
  padding.ReadCompiled(stream);
  margin.ReadCompiled(stream);
  for (TColorIG& color : foreground) {
    unsigned long value = 0;
    stream >> value;
    color = TColorIG(static_cast<uint32_t>(value));
  }
  for (TPDAUIEngineBackground& b : background) b.ReadCompiled(stream);
  pack = compiled::ReadByte(stream);
  align = compiled::ReadByte(stream);
  font.ReadCompiled(stream);
  font.size = static_cast<int>(font.size * CurrentLayoutScale());
  SetShortcutText(compiled::ReadText(stream));
  visible = compiled::ReadByte(stream) != 0;
  enabled = compiled::ReadByte(stream) != 0;
  flex = compiled::ReadByte(stream);
  colspan = compiled::ReadByte(stream);
  rowspan = compiled::ReadByte(stream);
  stream >> imageName >> label >> onCommand >> onCommandSound >> onContextMenuCommand;
  unsigned int interval = 0;
  stream >> interval;
  timerInterval = static_cast<int32_t>(interval);
  isFocusable = ReadFlag(stream);
  isClickable = ReadFlag(stream);
  stream >> class_;
  allowMouseDownAfterPopupClose = ReadFlag(stream);
  avoidPaddingRescale = ReadFlag(stream);
  // The backgrounds have only their image names at this point, and the pointers come from the
  // page's cache. The element's own image is looked up later, in Load.
  if (page == nullptr) return;
  for (TPDAUIEngineBackground& b : background)
    if (b.imageName.Length() > 0) b.image = page->resources.GetImage(b.imageName, false, false);
}

// Replaces colours in place, so it is meant to run once per load: a second run would hand the
// theme colours it had already replaced. Borders take part with their first colour only, and
// backgrounds only when they are plain colours.
void TPDAUIEngineElement::ApplyThemeColors() {
  if (TPDAUIEngineSkinSettings::Current == nullptr) return;
  TPDAUIEngineTheme& theme = TPDAUIEngineSkinSettings::Current->firstTheme;
  DString pageName = page != nullptr ? page->name : DString();
  const int order[] = {StateNormal, StateHover, StateFocus, StateDisabled, StatePressed};
  for (int state : order) theme.ReplaceColor(pageName, foreground[state]);
  for (int state : order) theme.ReplaceColor(pageName, border[state].color);
  for (int state : order)
    if (background[state].kind == BackgroundColor) theme.ReplaceColor(pageName, background[state].color);
}

// Counts no content, just the padding and the Normal border on both sides: paddings of 4 and 4
// with a border of 1 give 10. The maximum is applied last, so it wins over a larger minimum. The
// argument is not used.
int TPDAUIEngineElement::GetPreferredHeight(int) {
  int h = padding.top + 2 * border[StateNormal].width + padding.bottom;
  if (h < minimumHeight) h = minimumHeight;
  return h < maximumHeight ? h : maximumHeight;
}

int TPDAUIEngineElement::GetPreferredWidth(int) {
  int w = padding.left + 2 * border[StateNormal].width + padding.right;
  if (w < minimumWidth) w = minimumWidth;
  return w < maximumWidth ? w : maximumWidth;
}

void TPDAUIEngineElement::SetBounds(int x, int y, int w, int h) {
  left = x;
  top = y;
  // One negative side empties both: 50 by -1 becomes 0 by 0, an area that HitTest cannot match.
  if (w < 0 || h < 0) w = h = 0;
  width = w;
  height = h;
}

void TPDAUIEngineElement::Paint(IDC&, int, int) {}

// Takes coordinates in the parent's space. The far edges are exclusive, so left 10 with width 5
// covers 10 to 14 and a neighbour at 15 shares no pixel with it. Neither visible nor enabled is
// looked at here.
TPDAUIEngineElement* TPDAUIEngineElement::HitTest(int x, int y) {
  bool inside = left <= x && x < left + width && top <= y && y < top + height;
  return inside && isClickable ? this : nullptr;
}

TPDAUIEngineElement* TPDAUIEngineElement::FindByNumericId(int wanted) {
  return numericId == wanted ? this : nullptr;
}

TPDAUIEngineElement* TPDAUIEngineElement::FindByClass(const DString& className) {
  return class_.Strcmp(className.c_str()) == 0 ? this : nullptr;
}

// Only a box keeps an ordered list of children, so any other parent gives null, as does being the
// last child.
TPDAUIEngineElement* TPDAUIEngineElement::GetNextSibling() {
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(parent);
  if (box == nullptr) return nullptr;
  int index = box->IndexOfChild(this);
  // The test for a negative index matters: when the box does not know the element, -1 + 1 would
  // otherwise return its first child.
  return index >= 0 && index + 1 < box->children.count ? box->children[index + 1] : nullptr;
}

TPDAUIEngineElement* TPDAUIEngineElement::GetPreviousSibling() {
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(parent);
  if (box == nullptr) return nullptr;
  int index = box->IndexOfChild(this);
  // An index above 0 rules out both the first child and an element the box does not know.
  return index > 0 ? box->children[index - 1] : nullptr;
}

void TPDAUIEngineElement::CollectDescendants(VectorP<TPDAUIEngineElement>&, bool) {}

// Goes from the element outward to the root and includes the element itself.
void TPDAUIEngineElement::CollectAncestors(VectorP<TPDAUIEngineElement>& list) {
  list.Inserta(this);
  if (parent != nullptr) parent->CollectAncestors(list);
}

// Adds up the positions of the parents until it reaches the root or a pop-up. An element at 5 in a
// box at 20 inside a pop-up at 100 has its left edge at 125.
TRectIG TPDAUIEngineElement::GetScreenRect() {
  // Pop-ups are placed in screen coordinates.
  if (parent == nullptr || IsShownAsPopup()) return TRectIG(left, top, left + width, top + height);
  TRectIG outer = parent->GetScreenRect();
  return TRectIG(outer.left + left, outer.top + top, outer.left + left + width, outer.top + top + height);
}

// Climbs through its own name rather than through GetScreenRect, so the scrolled and unscrolled
// sums stay separate all the way up.
TRectIG TPDAUIEngineElement::GetScreenRectScrolled() {
  if (parent == nullptr || IsShownAsPopup()) return TRectIG(left, top, left + width, top + height);
  TRectIG outer = parent->GetScreenRectScrolled();
  return TRectIG(outer.left + left, outer.top + top, outer.left + left + width, outer.top + top + height);
}

// Focus, pop-ups and capture are looked up through this method, so the elements of an embedded
// page use those of the page around it.
TPDAUIEngineElementPage* TPDAUIEngineElement::GetPage() {
  // A page shown inside another page's box answers for the outer page (one level).
  if (page != nullptr && page->parent != nullptr && page->parent->page != nullptr) return page->parent->page;
  return page;
}

// An element that cannot be highlighted lets its parent try, so entering a plain label can light
// up the focusable element that holds it.
void TPDAUIEngineElement::OnMouseEnter(int x, int y, int button) {
  if (enabled && isFocusable) {
    hover = true;
    Invalidate();
  } else if (parent != nullptr) {
    parent->OnMouseEnter(x, y, button);
  }
}

void TPDAUIEngineElement::OnMouseDown(int x, int y, int button, int a, int b) {
  TPDAUIEngineElementPage* owner = GetPage();
  // Focus moves before the command test, so a focusable element without a command still takes the
  // focus while the press itself climbs to the parent.
  if (isFocusable && owner != nullptr && owner->focus != this) owner->SetFocus(this, false);
  // The press stops at the first element that has a command, and only for button 0. The command
  // itself is raised on release, in OnMouseUp.
  if (onCommand.Length() > 0 && button == 0) {
    pressed = true;
    Invalidate();
  } else if (parent != nullptr) {
    // Adding left and top turns the element's own coordinates into its parent's: x = 3 in an
    // element at 20 is 23 there.
    parent->OnMouseDown(x + left, y + top, button, a, b);
  }
}

void TPDAUIEngineElement::OnMouseMove(int x, int y, int button, bool* handled, int a, int b) {
  if (parent != nullptr) parent->OnMouseMove(x + left, y + top, button, handled, a, b);
}

void TPDAUIEngineElement::OnMouseWheel(int x, int y, int delta) {
  if (parent != nullptr) parent->OnMouseWheel(x + left, y + top, delta);
}

bool TPDAUIEngineElement::OnMouseUp(int x, int y, int button, bool* handled) {
  // A press can end on a path that raises nothing (a pop-up opened meanwhile); the element
  // must not stay drawn pressed.
  if (pressed) {
    pressed = false;
    Invalidate();
  }
  TPDAUIEngineElementPage* owner = GetPage();
  // With a pop-up open the release is not taken as a click but passed to the parent.
  if (onCommand.Length() > 0 && button == 0 && owner != nullptr && owner->popups.count == 0) {
    // Sliding off the element before letting go cancels the click: the release outside gives false
    // and does not climb further. The coordinates are the element's own, so the test starts at 0.
    bool inside = 0 <= x && x < width && 0 <= y && y < height;
    if (inside && enabled) return RaiseCommand(onCommand, x + left, y + top, true);
    return false;
  }
  if (parent == nullptr) return false;
  return parent->OnMouseUp(x + left, y + top, button, handled);
}

void TPDAUIEngineElement::OnMouseLeave(int x, int y, int button) {
  // Testing hover as well lets an element that was disabled under the mouse drop its highlight.
  if ((enabled && isFocusable) || hover) {
    hover = false;
    Invalidate();
  } else if (parent != nullptr) {
    parent->OnMouseLeave(x, y, button);
  }
}

void TPDAUIEngineElement::OnDoubleClick(int x, int y, double elapsedMs) {
  if (parent != nullptr) parent->OnDoubleClick(x + left, y + top, elapsedMs);
}

bool TPDAUIEngineElement::ContextMenusEnabled() {
  // Without an engine menus count as enabled; only an engine with the switch off blocks them.
  return engine == nullptr || engine->contextMenusEnabled;
}

// An element without a menu command passes the press up, so a container's menu also serves the
// elements inside it.
bool TPDAUIEngineElement::OnLongPress(int x, int y, bool* handled) {
  if (onContextMenuCommand.Length() > 0 && ContextMenusEnabled()) {
    TRectIG screen = GetScreenRect();
    if (handled != nullptr) *handled = true;
    // The command gets screen coordinates, unlike a click, whose position is given in the parent's
    // space.
    return RaiseCommand(onContextMenuCommand, x + screen.left, y + screen.top, true);
  }
  if (parent == nullptr) return false;
  return parent->OnLongPress(x + left, y + top, handled);
}

// Key events climb without any change, as they carry no position. The flags are left as the caller
// set them unless an ancestor writes to them.
void TPDAUIEngineElement::OnKeyDown(int key, bool* handled, bool* suppress) {
  if (parent != nullptr) parent->OnKeyDown(key, handled, suppress);
}

void TPDAUIEngineElement::OnKeyChar(int character, bool* handled, bool* suppress, int extra) {
  if (parent != nullptr) parent->OnKeyChar(character, handled, suppress, extra);
}

void TPDAUIEngineElement::OnKeyUp(int key, bool* handled, int heldMs) {
  if (parent != nullptr) parent->OnKeyUp(key, handled, heldMs);
}

// Raises the command at position 0, 0 and without its sound. The element stays pressed until
// Release is called.
bool TPDAUIEngineElement::Press() {
  pressed = true;
  return RaiseCommand(onCommand, 0, 0, false);
}

void TPDAUIEngineElement::Release() {
  pressed = false;
}

// Focus takes part in the choice of visual state, so both gaining and losing it call for a
// repaint.
void TPDAUIEngineElement::OnGotFocus(TPDAUIEngineElement*) {
  Invalidate();
}

void TPDAUIEngineElement::OnLostFocus(TPDAUIEngineElement*) {
  Invalidate();
}

void TPDAUIEngineElement::OnDropFiles(Vector<DString>& files, int x, int y) {
  if (parent != nullptr) parent->OnDropFiles(files, x, y);
}

void TPDAUIEngineElement::OnTimer() {}

// Passes the command upward unchanged. A command without a name, or one that has reached the root,
// ends here as not handled.
bool TPDAUIEngineElement::OnEvent(TPDAUIEngineCommand& command) {
  if (parent == nullptr || command.name.Length() == 0) return false;
  return parent->OnEvent(command);
}

// The page and engine pointers are cleared last, because finding the page, testing for a pop-up
// and stopping the timer still need them.
void TPDAUIEngineElement::DetachFromPage() {
  TPDAUIEngineElementPage* owner = GetPage();
  // IsShownAsPopup is false without a page, so owner is not null inside this branch.
  if (IsShownAsPopup()) owner->popups.Vacia(false);
  if (timerRunning && engine != nullptr) engine->StopTimer(this, 0);
  if (owner != nullptr) {
    // The page keeps plain pointers to elements. One that still named this element would point at
    // freed memory once it is deleted.
    TPDAUIEngineElement** references[] = {&owner->focus, &owner->captureElement, &owner->keyDownElement,
                                          &owner->paintElement, &owner->auxElement};
    for (TPDAUIEngineElement** reference : references)
      if (*reference == this) *reference = nullptr;
  }
  page = nullptr;
  engine = nullptr;
}

// Copies what the skin describes, not what belongs to one living element: the numeric id, parent,
// pressed and hover flags and the running state of the timer stay the target's own. A field added
// to the class has to be added here too, or clones will lack it.
void TPDAUIEngineElement::CopyFrom(TPDAUIEngineElement* other) {
  id = other->id;
  engine = other->engine;
  page = other->page;
  left = other->left;
  top = other->top;
  width = other->width;
  height = other->height;
  minimumHeight = other->minimumHeight;
  minimumWidth = other->minimumWidth;
  maximumHeight = other->maximumHeight;
  maximumWidth = other->maximumWidth;
  flex = other->flex;
  colspan = other->colspan;
  rowspan = other->rowspan;
  pack = other->pack;
  align = other->align;
  visible = other->visible;
  enabled = other->enabled;
  label = other->label;
  onCommand = other->onCommand;
  onCommandSound = other->onCommandSound;
  onContextMenuCommand = other->onContextMenuCommand;
  timerInterval = other->timerInterval;
  // The pointer is shared, not the pixels, so both elements depend on the cache that supplied the
  // image.
  image = other->image;
  imageName = other->imageName;
  isFocusable = other->isFocusable;
  isClickable = other->isClickable;
  font = other->font;
  padding = other->padding;
  margin = other->margin;
  for (int i = 0; i < kVisualStateCount; i++) {
    foreground[i] = other->foreground[i];
    background[i] = other->background[i];
    border[i] = other->border[i];
  }
  shortcut = other->shortcut;
  class_ = other->class_;
  allowMouseDownAfterPopupClose = other->allowMouseDownAfterPopupClose;
  avoidPaddingRescale = other->avoidPaddingRescale;
  focusToRestore = 0;
}

bool TPDAUIEngineElement::RaiseCommand(const DString& name, int x, int y, bool withSound) {
  // Commands are delivered to the parent, so an element without one raises nothing, plays no sound
  // and reports true.
  if (parent == nullptr) return true;
  TPDAUIEngineCommand command(this, name, x, y);
  if (timerRunning && engine != nullptr) {
    uint32_t now = engine->GetTickCount();
    // Unsigned subtraction stays right when the tick counter wraps: 5 minus 4294967291 gives 10.
    // The last-fire time moves to now, so the next command measures from this one.
    command.elapsedMs = static_cast<int32_t>(now - timerLastFire);
    timerLastFire = now;
  }
  if (withSound && onCommandSound.Length() > 0 && engine != nullptr)
    engine->PlaySound(onCommandSound, true, 1);
  parent->OnEvent(command);
  // The answer is what a handler stored in the command, not what OnEvent returned. Only the local
  // command is read after the event, because a handler may have removed this element.
  return command.result != 0;
}

// The order of writing is the format itself, so a new field has to go in at the same place here
// and in ReadCompiledRecord.
void TPDAUIEngineElement::SaveCompiled(TFicheroKDX& stream) {
  stream << '*' << tag.c_str() << id.c_str();
  const int32_t geometry[] = {left,          top,          width,         height,
                              minimumHeight, minimumWidth, maximumHeight, maximumWidth};
  // WriteScaled is the counterpart of the ReadScaled used on loading; a plain write here would
  // break the pair.
  for (int32_t value : geometry) compiled::WriteScaled(stream, value);
  for (const TPDAUIEngineBorder& b : border) b.WriteCompiled(stream);
  padding.WriteCompiled(stream);
  margin.WriteCompiled(stream);
  for (TColorIG color : foreground) stream << static_cast<unsigned long>(color.Value());
  for (const TPDAUIEngineBackground& b : background) b.WriteCompiled(stream);
  stream << static_cast<unsigned char>(pack) << static_cast<unsigned char>(align);
  font.WriteCompiled(stream);
  stream << shortcut.text.c_str();
  stream << static_cast<unsigned char>(visible ? 1 : 0) << static_cast<unsigned char>(enabled ? 1 : 0);
  // One byte each, so flex and the spans have to lie between 0 and 255.
  stream << static_cast<unsigned char>(flex) << static_cast<unsigned char>(colspan)
         << static_cast<unsigned char>(rowspan);
  stream << compiled::ImageName(imageName).c_str();
  stream << label.c_str() << onCommand.c_str() << onCommandSound.c_str() << onContextMenuCommand.c_str();
  stream << static_cast<unsigned int>(timerInterval);
  stream << isFocusable << isClickable << class_.c_str();
  stream << allowMouseDownAfterPopupClose << avoidPaddingRescale;
}

int TPDAUIEngineElement::PrepareFont() {
  if (engine == nullptr) return 0;
  return engine->PrepareFont(font, this);
}

// Setting an element's own bounds again changes nothing here; it matters for a class whose
// SetBounds also arranges children.
void TPDAUIEngineElement::Relayout() {
  SetBounds(left, top, width, height);
}

// Scrolls every scrolling box between the element and the root so that the element (and
// each box in turn) comes into view; a box that must scroll down stops the walk.
void TPDAUIEngineElement::EnsureVisible() {
  TPDAUIEngineElement* child = this;
  for (TPDAUIEngineElement* container = parent; container != nullptr;
       child = container, container = container->parent) {
    auto* box = dynamic_cast<TPDAUIEngineElementBox*>(container);
    // Containers that do not scroll are passed over, but the loop step still runs, so child
    // remains the direct child of the next container.
    if (box == nullptr || box->layout != LayoutVerticalScroll || box->scrollBar == nullptr) continue;
    TPDAUIEngineElementVScrollBar* bar = box->scrollBar;
    // The scroll bar lies inside the box it scrolls; coming from the bar itself, the box should
    // not move.
    if (bar == child) continue;
    // The child starts above the view, so its top goes to the upper edge less the box's padding:
    // top 40 with padding 5 gives position 35. A hidden bar is put back to 0.
    if (child->top <= bar->position) {
      bar->position = child->top - box->padding.top;
      if (!bar->visible) bar->position = 0;
    } else if (bar->pageSize != 0 &&
               child->top + child->height > bar->position + bar->pageSize + box->padding.top) {
      // Lines up the child's lower edge with the end of the view. Top 300, height 20, page size
      // 100 and padding 5 give 320 - 100 - 5 = 215. A page size of 0 never gets here.
      bar->position = child->top + child->height - bar->pageSize - box->padding.top;
      if (!bar->visible) bar->position = 0;
      box->Invalidate();
      return;
    }
  }
}

void TPDAUIEngineElement::Translate() {
  if (GetPage() != nullptr && engine != nullptr) label = engine->TranslateText(label);
}

// Builds a name such as "uniqueId1001" from the numeric id, so elements numbered by the same
// engine get different names. An id that is already set is kept.
void TPDAUIEngineElement::EnsureId() {
  if (id.Length() == 0) id << "uniqueId" << numericId;
}

bool TPDAUIEngineElement::IsEffectivelyVisible() {
  if (!visible) return false;
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(parent);
  // In a card layout only the child at layoutCardIndex shows; its siblings are off screen although
  // their own visible flag may be true.
  if (box != nullptr && (box->layout == LayoutCardVertical || box->layout == LayoutCardHorizontal))
    return box->IndexOfChild(this) == box->layoutCardIndex;
  return parent == nullptr || parent->IsEffectivelyVisible();
}

bool TPDAUIEngineElement::HasContent() {
  return true;
}

int TPDAUIEngineElement::GetMemorySize() {
  return static_cast<int>(sizeof(TPDAUIEngineElement));
}

void TPDAUIEngineElement::StartTimer() {
  if (engine != nullptr) engine->StartTimer(this, 0);
}

void TPDAUIEngineElement::StopTimer() {
  if (engine != nullptr) engine->StopTimer(this, 0);
}

// Does nothing without an engine, so state may change before Load and after DetachFromPage.
void TPDAUIEngineElement::Invalidate() {
  if (engine != nullptr) engine->InvalidateElement(this);
}

bool TPDAUIEngineElement::IsFocused() {
  TPDAUIEngineElementPage* owner = GetPage();
  return owner != nullptr && owner->focus == this;
}

// The order is the priority. A disabled element that is also pressed or focused is drawn disabled,
// and focus outranks hover, so moving the mouse over a focused element does not change its look.
int TPDAUIEngineElement::CurrentVisualState(bool showAsFocused) {
  if (!enabled) return StateDisabled;
  if (pressed) return StatePressed;
  if (IsFocused() || showAsFocused) return StateFocus;
  if (hover) return StateHover;
  return StateNormal;
}

// Matches the element itself only; something inside a pop-up gets false. GetScreenRect depends on
// this to stop its sum at the pop-up and not before.
bool TPDAUIEngineElement::IsShownAsPopup() {
  TPDAUIEngineElementPage* owner = GetPage();
  if (owner == nullptr) return false;
  for (int i = 0; i < owner->popups.count; i++)
    if (owner->popups.slots[i] == this) return true;
  return false;
}

// The tag makes the engine create an object of the matching kind, and CopyFrom then fills it.
// CopyFrom sets no parent, so placing the copy is left to the caller. The result is null without
// an engine or when the engine creates nothing for the tag.
TPDAUIEngineElement* TPDAUIEngineElement::Clone() {
  if (engine == nullptr) return nullptr;
  TPDAUIEngineElement* copy = engine->CreateElement(tag);
  if (copy != nullptr) copy->CopyFrom(this);
  return copy;
}
