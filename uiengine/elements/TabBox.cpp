/*
 * Ties a row of buttons to a box of pages so that one page shows at a time. Load finds the two
 * parts among the children and applies the stored selection; a tap on a button reaches the same
 * SetSelectedIndex through the parent chain. No selected index is stored: it is worked out from
 * the pressed flags whenever asked for. Outside this class an index counts visible buttons, while
 * pages are matched by plain list position, and SetSelectedIndex converts between the two.
 */
#include "uiengine/elements/TabBox.h"

#include "platform/engine/FicheroKDX.h"
#include "uiengine/Xml.h"

TPDAUIEngineElementTabBox::TPDAUIEngineElementTabBox() : buttons(nullptr), pages(nullptr) {
  tag = "tabbox";
  flex = 1;
}

TPDAUIEngineElementTabBox::~TPDAUIEngineElementTabBox() = default;

void TPDAUIEngineElementTabBox::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                     TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                     TFicheroKDX* stream) {
  TPDAUIEngineElementBox::Load(owner, ownerPage, container, node, stream);
  buttons = nullptr;
  pages = nullptr;
  // With any other number of children, or children of other types, the pointers stay null: without
  // buttons, setting a selection does nothing and reading it gives -1.
  if (children.count == 2) {
    buttons = dynamic_cast<TPDAUIEngineElementTabBoxButtons*>(children.slots[0]);
    pages = dynamic_cast<TPDAUIEngineElementTabBoxPages*>(children.slots[1]);
  }
  int selected = 0;
  if (stream != nullptr)
    *stream >> selected;
  else if (node != nullptr)
    selected = node->GetAttributeInt("selectedIndex", 0, 1.0f);
  // Must follow the base load and the lookup above, since it writes to the loaded buttons and
  // pages.
  SetSelectedIndex(selected);
}

void TPDAUIEngineElementTabBox::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElementBox::SaveCompiled(stream);
  stream << GetSelectedIndex();
}

void TPDAUIEngineElementTabBox::SetSelectedIndex(int index) {
  if (buttons == nullptr) return;
  int visibleSeen = 0, selected = -1;
  for (int i = 0; i < buttons->children.count; i++) {
    TPDAUIEngineElement* button = buttons->children.slots[i];
    // Hidden buttons are not counted and keep their flag. With the second of three buttons hidden,
    // index 1 means the third: selected becomes 2 and the third page shows. An index matching no
    // visible button releases them all and hides every page.
    if (!button->visible) continue;
    button->pressed = visibleSeen == index;
    if (button->pressed) selected = i;
    visibleSeen++;
  }
  if (pages == nullptr) return;
  for (int i = 0; i < pages->children.count; i++) pages->children.slots[i]->visible = i == selected;
  // The device left the card index alone, but the card layouts place only the card child:
  // it must be the page shown, or the page shown keeps a stale rectangle.
  pages->layoutCardIndex = selected;
}

int TPDAUIEngineElementTabBox::GetSelectedIndex() {
  if (buttons == nullptr) return -1;
  int visibleSeen = 0;
  for (int i = 0; i < buttons->children.count; i++) {
    TPDAUIEngineElement* button = buttons->children.slots[i];
    if (!button->visible) continue;
    if (button->pressed) return visibleSeen;
    visibleSeen++;
  }
  return -1;
}

TPDAUIEngineElementTabBoxButtons::TPDAUIEngineElementTabBoxButtons() {
  tag = "tabboxbuttons";
  layout = LayoutHorizontal;
}

TPDAUIEngineElementTabBoxButtons::~TPDAUIEngineElementTabBoxButtons() = default;

TPDAUIEngineElementTabBoxButton::TPDAUIEngineElementTabBoxButton() {
  tag = "tabboxbutton";
  autoPress = true;
  isFocusable = false;
}

TPDAUIEngineElementTabBoxButton::~TPDAUIEngineElementTabBoxButton() = default;

// The button toggles itself first; the tab box then sets every button again, so the
// tapped tab ends pressed even when it was selected already.
void TPDAUIEngineElementTabBoxButton::OnMouseDown(int x, int y, int button, int a, int b) {
  TPDAUIEngineElementButton::OnMouseDown(x, y, button, a, b);
  // A disabled button, or a mouse button other than 0, leaves the selection alone.
  if (!enabled || button != 0) return;
  auto* row = dynamic_cast<TPDAUIEngineElementTabBoxButtons*>(parent);
  auto* tabBox = row != nullptr ? dynamic_cast<TPDAUIEngineElementTabBox*>(row->parent) : nullptr;
  if (tabBox == nullptr) return;
  tabBox->SetSelectedIndex(row->IndexOfVisibleChild(this));
  // The newly shown page needs its place before it is painted, so the layout comes before the
  // repaint.
  tabBox->Relayout();
  tabBox->Invalidate();
}

TPDAUIEngineElementTabBoxPages::TPDAUIEngineElementTabBoxPages() {
  tag = "tabboxpages";
  layout = LayoutCardHorizontal;
  flex = 1;
}

TPDAUIEngineElementTabBoxPages::~TPDAUIEngineElementTabBoxPages() = default;

TPDAUIEngineElementTabBoxPage::TPDAUIEngineElementTabBoxPage() {
  tag = "tabboxpage";
}

TPDAUIEngineElementTabBoxPage::~TPDAUIEngineElementTabBoxPage() = default;
