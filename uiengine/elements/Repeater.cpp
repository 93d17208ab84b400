/*
 * Shows a scrolling list of boxes in which the selected one follows the focus. Items are
 * focusable, and each Paint turns the focused child into the selected index before drawing, so the
 * index catches up with the focus at the next paint. The index is saved and read after the box's
 * own data.
 */
#include "uiengine/elements/Repeater.h"

#include "platform/engine/FicheroKDX.h"

namespace {

// A white box without a border in its Normal and Focus looks.
void MakePlainWhite(TPDAUIEngineElementBox& box) {
  box.border[StateNormal].style = BorderNone;
  box.border[StateFocus].style = BorderNone;
  box.background[StateNormal].kind = BackgroundColor;
  box.background[StateNormal].color = TColoresIG::F_White;
}

}  // namespace

TPDAUIEngineElementRepeater::TPDAUIEngineElementRepeater() : selectedIndex(-1) {
  tag = "repeater";
  MakePlainWhite(*this);
  layout = LayoutVerticalScroll;
  flex = 1;
}

TPDAUIEngineElementRepeater::~TPDAUIEngineElementRepeater() = default;

void TPDAUIEngineElementRepeater::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                       TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                       TFicheroKDX* stream) {
  TPDAUIEngineElementBox::Load(owner, ownerPage, container, node, stream);
  // Read in the place where SaveCompiled writes it; a load from XML leaves the index alone.
  if (stream != nullptr) *stream >> selectedIndex;
}

void TPDAUIEngineElementRepeater::SetBounds(int x, int y, int w, int h) {
  TPDAUIEngineElementBox::SetBounds(x, y, w, h);
}

void TPDAUIEngineElementRepeater::Paint(IDC& dc, int x, int y) {
  // If no child has the focus the index stays, so the selection survives the focus moving
  // elsewhere. The marks are set before the box paints, because the items are drawn from them.
  for (int i = 0; i < children.count; i++)
    if (children.slots[i]->IsFocused()) selectedIndex = i;
  for (int i = 0; i < children.count; i++)
    if (auto* item = dynamic_cast<TPDAUIEngineElementBox*>(children.slots[i]))
      item->paintAsFocused = i == selectedIndex;
  TPDAUIEngineElementBox::Paint(dc, x, y);
}

// An item that passes the press up has taken the focus already, which selects it.
void TPDAUIEngineElementRepeater::OnMouseDown(int, int, int, int, int) {}

// Checked on reading, since children may have been removed after the index was set.
int TPDAUIEngineElementRepeater::GetSelectedIndex() {
  return selectedIndex >= 0 && selectedIndex < children.count ? selectedIndex : -1;
}

void TPDAUIEngineElementRepeater::SetSelectedIndex(int index) {
  // With 4 children, 9 becomes 3 and -5 becomes -1; in an empty list both 0 and 2 end up as -1.
  if (index < 0 || index >= children.count) index = index <= 0 ? -1 : children.count - 1;
  selectedIndex = index;
}

void TPDAUIEngineElementRepeater::CopyFrom(TPDAUIEngineElement* other) {
  TPDAUIEngineElementBox::CopyFrom(other);
  // Another kind of element has no selection to give, so this one keeps its own.
  if (auto* repeater = dynamic_cast<TPDAUIEngineElementRepeater*>(other))
    selectedIndex = repeater->selectedIndex;
}

void TPDAUIEngineElementRepeater::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElementBox::SaveCompiled(stream);
  stream << selectedIndex;
}

TPDAUIEngineElementRepeaterItem::TPDAUIEngineElementRepeaterItem() {
  tag = "repeateritem";
  MakePlainWhite(*this);
  isFocusable = true;
}

TPDAUIEngineElementRepeaterItem::~TPDAUIEngineElementRepeaterItem() = default;

void TPDAUIEngineElementRepeaterItem::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                           TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                           TFicheroKDX* stream) {
  TPDAUIEngineElementBox::Load(owner, ownerPage, container, node, stream);
}
