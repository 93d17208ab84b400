/*
 * Arranges a bar of entries and moves those that do not fit into an overflow menu, which hangs as
 * a child under moreButton. SetBounds drives the work: it brings the moved entries back, runs the
 * box layout, and repeats that with one entry fewer until the rest fits or nothing more may move.
 * Entries pass between two child lists, the bar's and the overflow's, and their parent and label
 * settings have to change with them. Moving entries counts on moreButton being child 0, so that
 * index 1 is the first real entry.
 */
#include "uiengine/widgets/ToolBar.h"

#include "platform/engine/FicheroKDX.h"
#include "uiengine/Engine.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/elements/Page.h"
#include "uiengine/elements/Separator.h"
#include "uiengine/widgets/MenuItem.h"
#include "uiengine/widgets/WidgetSupport.h"

namespace {

const char kMoreImage[] = "commonToolBarButtonMore";

// Takes the child out of the box without destroying it; the caller gives it a new place.
void TakeChild(TPDAUIEngineElementBox& box, int index) {
  // The owns flag is off just for this removal, so that Elimina leaves the entry alive, and then
  // returns to its former value. Until the caller inserts the entry again, no list holds it.
  bool owns = box.children.owns;
  box.children.owns = false;
  box.children.Elimina(index);
  box.children.owns = owns;
}

}  // namespace

TPDAUIEngineElementToolBar::TPDAUIEngineElementToolBar()
    : paddingSubMenu(0), marginTopSubMenu(0), marginLeftSubMenu(0), moreButton(nullptr) {
  tag = "toolbar";
  layout = LayoutHorizontal;
  border[StateNormal].width = 0;
  border[StateNormal].style = BorderNone;
}

TPDAUIEngineElementToolBar::~TPDAUIEngineElementToolBar() = default;

void TPDAUIEngineElementToolBar::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                      TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                      TFicheroKDX* stream) {
  TPDAUIEngineElementMenu::Load(owner, ownerPage, container, node, stream);
  if (stream != nullptr) {
    // The fields come in the order in which SaveCompiled writes them, after the base class's part;
    // a change to one method needs the same change in the other.
    backgroundSubMenu.ReadCompiled(*stream);
    *stream >> paddingSubMenu >> marginTopSubMenu >> marginLeftSubMenu;
    backgroundSubMenu.image = widgets::PageImage(page, backgroundSubMenu.imageName);
  } else if (node != nullptr) {
    // Only measures read from page text are scaled here; those from a stream are taken as stored.
    // A missing attribute keeps the current number.
    float scale = CurrentLayoutScale();
    backgroundSubMenu.Parse(node->GetAttribute("backgroundSubMenu", ""),
                            page != nullptr ? &page->resources : nullptr);
    paddingSubMenu = node->GetAttributeInt("paddingSubMenu", paddingSubMenu, scale);
    marginTopSubMenu = node->GetAttributeInt("marginTopSubMenu", marginTopSubMenu, scale);
    marginLeftSubMenu = node->GetAttributeInt("marginLeftSubMenu", marginLeftSubMenu, scale);
  }
}

int TPDAUIEngineElementToolBar::GetPreferredWidth(int availableHeight) {
  // Goes straight to the box's measure and passes over the menu's; HitTest does the same.
  return TPDAUIEngineElementBox::GetPreferredWidth(availableHeight);
}

TPDAUIEngineElement* TPDAUIEngineElementToolBar::HitTest(int x, int y) {
  return TPDAUIEngineElementBox::HitTest(x, y);
}

TPDAUIEngineElementMenu* TPDAUIEngineElementToolBar::GetOverflowMenu() {
  return moreButton != nullptr ? moreButton->GetSubmenu() : nullptr;
}

void TPDAUIEngineElementToolBar::SetBounds(int x, int y, int w, int h) {
  // Compiled pages keep the entries as the page file gives them.
  if (engine != nullptr && engine->skinCompilingMode) return;
  // The more button goes with the children when the tree is taken down.
  if (moreButton != nullptr && IndexOfChild(moreButton) < 0) moreButton = nullptr;
  if (TPDAUIEngineElementPage* owner = GetPage()) owner->Outermost()->popups.Vacia(false);
  if (moreButton == nullptr && children.count > 0) CreateMoreButton();
  TPDAUIEngineElementMenu* overflow = GetOverflowMenu();
  if (moreButton != nullptr) {
    // The first pass runs with the button hidden, so it takes no room when all entries fit.
    moreButton->visible = false;
    if (overflow != nullptr) BringEntriesBack(overflow);
  }
  bool overflowing = false;
  // Each turn either ends the loop or takes one entry out of the bar, so it must end. With five
  // entries of which three fit beside the button, the first two passes each move one entry and the
  // third pass finds no overflow.
  while (true) {
    TPDAUIEngineElementBox::SetBounds(x, y, w, h);
    overflowing = HasOverflow();
    if (!overflowing || moreButton == nullptr) break;
    moreButton->visible = true;
    // The bar keeps the more button and at least one entry.
    if (children.count <= 2 || overflow == nullptr || !MoveFirstEntryToOverflow(overflow)) break;
  }
  // The last pass may have shown the more button after placing the others.
  if (overflowing) TPDAUIEngineElementBox::SetBounds(x, y, w, h);
  // Runs last, when both lists hold their final entries.
  MarkEntries(overflow);
}

// Needs at least one child, because the look is taken from the first one; SetBounds checks the
// count before calling.
void TPDAUIEngineElementToolBar::CreateMoreButton() {
  auto* more = new TPDAUIEngineElementMenuItem();
  more->label = TPDAUIEngineElementMenuItem::kOverflowLabel;
  more->onCommand = TPDAUIEngineElementMenuItem::kOverflowLabel;
  more->checked = 0;
  more->showcheck = false;
  // Equal limits fix the width at the bar's maximum height.
  more->minimumWidth = more->maximumWidth = maximumHeight;
  more->image = widgets::PageImage(page, kMoreImage);
  more->imageScale = 1.0f;
  // Has to be read before the insertion below, after which slot 0 is the button itself.
  TPDAUIEngineElement* first = children.slots[0];
  for (int state : {StateNormal, StatePressed}) {
    more->background[state] = first->background[state];
    more->border[state] = first->border[state];
  }
  moreButton = more;
  InsertChild(more, 0, nullptr, nullptr);
  more->AddChild(CreateOverflowMenu(), nullptr, nullptr);
}

TPDAUIEngineElementMenu* TPDAUIEngineElementToolBar::CreateOverflowMenu() {
  auto* overflow = new TPDAUIEngineElementMenu();
  overflow->visible = false;
  for (int i = 0; i < kVisualStateCount; i++) overflow->foreground[i] = foreground[i];
  overflow->border[StateNormal] = border[StateNormal];
  // The constructor gives the bar BorderNone, so a copied border needs its style set here.
  overflow->border[StateNormal].style = BorderSolid;
  for (int state : {StatePressed, StateFocus, StateHover}) overflow->border[state] = border[state];
  // Only the normal state takes the submenu's own background; the other states listed below copy
  // the bar's.
  overflow->background[StateNormal] = backgroundSubMenu;
  for (int state : {StatePressed, StateDisabled, StateFocus, StateHover})
    overflow->background[state] = background[state];
  overflow->padding.Grow(paddingSubMenu);
  overflow->margin.top = marginTopSubMenu;
  overflow->margin.left = marginLeftSubMenu;
  overflow->layout = LayoutVerticalScroll;
  return overflow;
}

// The overflow holds its entries in reverse order, so inserting each first one right
// after the more button restores the bar's order.
void TPDAUIEngineElementToolBar::BringEntriesBack(TPDAUIEngineElementMenu* overflow) {
  // If A and then B left a bar of A B C D, the overflow holds B A. B goes in at index 1, giving B
  // C D after the button, then A at index 1 gives A B C D.
  while (overflow->children.count > 0) {
    TPDAUIEngineElement* entry = overflow->children.slots[0];
    TakeChild(*overflow, 0);
    children.Inserta(entry, 1);
    entry->parent = this;
    // Takes away the right padding that MoveFirstEntryToOverflow gave the entry.
    entry->padding.right = 0;
    if (auto* item = dynamic_cast<TPDAUIEngineElementMenuItem*>(entry)) {
      item->showLabel = false;
      item->inToolBar = true;
    }
  }
}

// Reads the outcome of the box layout that has just run: a visible child with a negative left
// counts as not placed. Hidden children do not count, so a hidden more button never reports an
// overflow.
bool TPDAUIEngineElementToolBar::HasOverflow() {
  for (int i = 0; i < children.count; i++)
    if (children.slots[i]->visible && children.slots[i]->left < 0) return true;
  return false;
}

bool TPDAUIEngineElementToolBar::MoveFirstEntryToOverflow(TPDAUIEngineElementMenu* overflow) {
  TPDAUIEngineElement* entry = children.slots[1];
  auto* item = dynamic_cast<TPDAUIEngineElementMenuItem*>(entry);
  // Only menu items and separators may move. Any other element at the front ends the loop in
  // SetBounds, even if the entries still do not fit.
  if (item == nullptr && dynamic_cast<TPDAUIEngineElementSeparator*>(entry) == nullptr) return false;
  TakeChild(*this, 1);
  overflow->children.Inserta(entry, 0);
  entry->parent = overflow;
  entry->align = AlignAuto;
  entry->padding.right = static_cast<int>(10.0f * CurrentLayoutScale());
  // Lifts a narrow limit set for the icon, so that the caption has room.
  entry->maximumWidth = 9999;
  if (item != nullptr) item->showLabel = true;
  return true;
}

// Sets the flags on entries that never moved as well as on those that did; separators fail the
// cast and are skipped.
void TPDAUIEngineElementToolBar::MarkEntries(TPDAUIEngineElementMenu* overflow) {
  for (int i = 0; i < children.count; i++) {
    if (auto* item = dynamic_cast<TPDAUIEngineElementMenuItem*>(children.slots[i])) {
      item->showLabel = false;
      item->inToolBar = true;
    }
  }
  if (overflow == nullptr) return;
  for (int i = 0; i < overflow->children.count; i++) {
    if (auto* item = dynamic_cast<TPDAUIEngineElementMenuItem*>(overflow->children.slots[i])) {
      item->showLabel = true;
      item->inToolBar = false;
    }
  }
}

// Buttons packed to the right: the bar's background starts where the buttons start.
void TPDAUIEngineElementToolBar::Paint(IDC& dc, int x, int y) {
  if (layout != LayoutHorizontal || pack != AlignEnd) {
    TPDAUIEngineElementBox::Paint(dc, x, y);
    return;
  }
  int first = 99999;
  for (int i = 0; i < children.count; i++)
    if (children.slots[i]->visible && children.slots[i]->left < first) first = children.slots[i]->left;
  int saved = background[StateNormal].offsetX;
  // With visible children at 180 and 210 and a left padding of 4, the background is offset by 176.
  // The saved offset returns after painting, so the change lasts for this one call.
  background[StateNormal].offsetX = first - padding.left;
  TPDAUIEngineElementBox::Paint(dc, x, y);
  background[StateNormal].offsetX = saved;
}

void TPDAUIEngineElementToolBar::RemoveAllItems() {
  RemoveAllChildren();
  // The button went with the children, so the pointer must not outlive them. The next SetBounds
  // that finds entries makes a new button.
  moreButton = nullptr;
}

void TPDAUIEngineElementToolBar::CopyFrom(TPDAUIEngineElement* other) {
  TPDAUIEngineElementMenu::CopyFrom(other);
  auto* bar = dynamic_cast<TPDAUIEngineElementToolBar*>(other);
  if (bar == nullptr) return;
  // The other bar's moreButton is not taken over, since that button is owned by the other bar's
  // children.
  backgroundSubMenu = bar->backgroundSubMenu;
  paddingSubMenu = bar->paddingSubMenu;
  marginTopSubMenu = bar->marginTopSubMenu;
  marginLeftSubMenu = bar->marginLeftSubMenu;
}

void TPDAUIEngineElementToolBar::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElementMenu::SaveCompiled(stream);
  backgroundSubMenu.WriteCompiled(stream);
  stream << paddingSubMenu << marginTopSubMenu << marginLeftSubMenu;
}
