/*
 * Implements a menu as a box that opens either as a popup on its own page or through the engine as
 * a menu page. The mode, set by the constructor and replaced by markup or a compiled stream,
 * decides which way Show takes. The popup way measures the menu, moves it onto the screen and
 * hands it to the page. While open, the key handlers hold back keys that the box would otherwise
 * get.
 */
#include "uiengine/widgets/Menu.h"

#include <cstring>

#include "platform/engine/FicheroKDX.h"
#include "uiengine/Engine.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/elements/Page.h"

namespace {

constexpr int kKeyTab = 9;
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeySpace = 32;
// Left and Down are the ends of a range test in OnKeyDown, which also takes in the codes between
// them, 38 and 39.
constexpr int kKeyLeft = 37;
constexpr int kKeyDown = 40;

void MarkHandled(bool* handled) {
  if (handled != nullptr) *handled = true;
}

// Places one side of the menu so that it stays on the screen.
int KeepOnScreen(int position, int extent, int screen) {
  // The far edge is corrected first, then the near one, so a menu larger than the screen starts at
  // 0. With a screen of 360, position 300 and extent 100 give 260; extent 400 gives -40, then 0.
  if (position + extent > screen) position = screen - extent;
  return position < 0 ? 0 : position;
}

}  // namespace

TPDAUIEngineElementMenu::TPDAUIEngineElementMenu() : showImages(true), showChecks(true), mode(MenuModePopup) {
  tag = "menu";
  layout = LayoutVertical;
  padding = TPDAUIEnginePadding();
  // Must follow the padding reset above, which would wipe it. The cast drops the fraction: a scale
  // of 1.25 gives 2.
  padding.bottom = static_cast<int>(2.0f * CurrentLayoutScale());
  margin = TPDAUIEngineMargins();
  border[StateNormal].style = BorderSolid;
  background[StateNormal].kind = BackgroundColor;
  background[StateNormal].color = TColoresIG::F_White;
  border[StatePressed].style = BorderNone;
}

TPDAUIEngineElementMenu::~TPDAUIEngineElementMenu() = default;

void TPDAUIEngineElementMenu::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                   TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                   TFicheroKDX* stream) {
  TPDAUIEngineElementBox::Load(owner, ownerPage, container, node, stream);
  // A stream takes precedence over the node. The fields must be read in the order SaveCompiled
  // writes them, after the box's own data.
  if (stream != nullptr) {
    *stream >> onHideCommand >> showImages >> mode;
    return;
  }
  if (node == nullptr) return;
  onHideCommand = node->GetAttribute("onHideCommand", onHideCommand.c_str());
  showImages = node->GetAttributeBool("showImages", showImages);
  // The match is case-sensitive, and an unknown word leaves the mode as it was.
  if (const char* word = node->FindAttribute("mode")) {
    if (std::strcmp(word, "Default") == 0) mode = MenuModePopup;
    if (std::strcmp(word, "Window") == 0) mode = MenuModeWindow;
  }
}

// The arrows and Tab stay inside the menu; its items move the focus themselves.
// A menu keeps the focus keys to itself, except Tab on one that stands in its page (a tool
// bar): there Tab must lead on to the page's other elements, or the focus could never
// leave the bar by keys.
void TPDAUIEngineElementMenu::OnKeyDown(int key, bool* handled, bool* suppress) {
  bool tabOnward = key == kKeyTab && !IsShownAsPopup();
  if (!tabOnward && (key == kKeyTab || (key >= kKeyLeft && key <= kKeyDown))) {
    MarkHandled(handled);
    return;
  }
  TPDAUIEngineElementBox::OnKeyDown(key, handled, suppress);
}

void TPDAUIEngineElementMenu::OnKeyUp(int key, bool* handled, int heldMs) {
  if (key == kKeyEnter || key == kKeySpace) {
    MarkHandled(handled);
    return;
  }
  if (key == kKeyEscape && IsShownAsPopup()) {
    GetPage()->ClosePopup(this);
    MarkHandled(handled);
    return;
  }
  TPDAUIEngineElementBox::OnKeyUp(key, handled, heldMs);
}

void TPDAUIEngineElementMenu::CopyFrom(TPDAUIEngineElement* other) {
  TPDAUIEngineElementBox::CopyFrom(other);
  if (auto* menu = dynamic_cast<TPDAUIEngineElementMenu*>(other)) onHideCommand = menu->onHideCommand;
}

void TPDAUIEngineElementMenu::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElementBox::SaveCompiled(stream);
  stream << onHideCommand.c_str() << showImages << mode;
}

// The given command replaces the loaded one. A mode other than these two shows nothing.
void TPDAUIEngineElementMenu::Show(int x, int y, const DString& hideCommand) {
  if (mode == MenuModePopup) {
    ShowAsPopup(x, y);
    onHideCommand = hideCommand;
    Invalidate();
  } else if (mode == MenuModeWindow) {
    onHideCommand = hideCommand;
    if (engine != nullptr) engine->ShowMenuPage(this, x, y);
  }
}

void TPDAUIEngineElementMenu::ShowAsPopup(int x, int y) {
  const TPDAUIEngineSkinSettings* skin = TPDAUIEngineSkinSettings::Current;
  int screenWidth = skin != nullptr ? skin->width : 0;
  int screenHeight = skin != nullptr ? skin->height : 0;
  int w = GetPreferredWidth(screenHeight);
  int h = GetPreferredHeight(w);
  TPDAUIEngineElementPage* owner = GetPage();
  int pageWidth = owner != nullptr ? owner->width : w;
  int pageHeight = owner != nullptr ? owner->height : h;
  // Positions use the full preferred size; only the stored size is capped to the page. Without a
  // page, the bounds are set but nothing opens.
  SetBounds(KeepOnScreen(x, w, screenWidth), KeepOnScreen(y, h, screenHeight), w < pageWidth ? w : pageWidth,
            h < pageHeight ? h : pageHeight);
  if (owner != nullptr) owner->ShowPopup(this);
}
