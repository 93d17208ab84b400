/*
 * Fills a skin page of sample widgets with fixed rows and lets the page's buttons type into its
 * text box. Once the page file is loaded, the widgets are looked up by id and filled one after
 * another; one that is missing or of another type is skipped. The content box and text box found
 * then are kept for the later events. Commands are tried as typing first, then as the menu button,
 * and the rest go to the base page. Wheel and paging keys are steered to the content box's scroll
 * bar.
 */
#include "app/GalleryPage.h"

#include <cstdlib>
#include <string>

#include "uiengine/Engine.h"
#include "uiengine/elements/Repeater.h"
#include "uiengine/elements/TabBox.h"
#include "uiengine/widgets/ComboBox.h"
#include "uiengine/widgets/ListBox.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/TextBox.h"
#include "uiengine/widgets/VScrollBar.h"

namespace {

const char* const kRows[] = {"Harbour",       "Old town",    "Lighthouse",
                             "Market square", "Ridge trail", "Camp site"};
const char* const kRepeaterRows[] = {"Waypoint 1", "Waypoint 2", "Waypoint 3"};
const char* const kComboRows[] = {"Kilometres", "Miles", "Nautical miles"};

constexpr int kBackspace = 8;
constexpr int kLeft = 37;
constexpr int kRight = 39;
constexpr int kSpace = 32;
constexpr int kPageUp = 33;
constexpr int kPageDown = 34;
constexpr int kEnd = 35;
constexpr int kHome = 36;

}  // namespace

TPageGallery::TPageGallery(TPDAUIEngine* engine) : TSkinPage(engine, kFileName) {}

TPDAUIEngineElement* TPageGallery::Find(const char* id) {
  return FindElementById(id, true);
}

// Runs before the first use of content and textBox. Either may end up null, so the event methods
// test them again.
void TPageGallery::OnPageFileLoaded() {
  content = dynamic_cast<TPDAUIEngineElementBox*>(Find("boxGallery"));
  textBox = dynamic_cast<TPDAUIEngineElementTextBox*>(Find("txtGallery"));
  // The on-screen keyboard types on after the sample text.
  if (textBox != nullptr) textBox->caret = textBox->value.Length();
  FillListBox();
  FillRepeater();
  FillComboBox();
  FillTabPages();
}

void TPageGallery::FillListBox() {
  auto* list = dynamic_cast<TPDAUIEngineElementListBox*>(Find("lstGallery"));
  if (list == nullptr) return;
  list->items.Vacia(true);
  int value = 0;
  for (const char* label : kRows) {
    TPDAUIEngineElementListBox::ListBoxItem item(label, nullptr, value++);
    item.description = "Sample row";
    // The item's constructor call has already raised value, so these tests count rows from 1: the
    // second row gets the arrow, the third the ticked check box, and the fifth is disabled. The
    // stored values still run from 0 to 5.
    item.showMoreArrow = value == 2;
    item.checked = value == 3;
    item.showCheckBox = value == 3;
    item.enabled = value != 5;
    list->items.Inserta(&item);
  }
  list->selectedIndex = 0;
}

// The skin's one item is the template: it is copied for every row, then removed.
void TPageGallery::FillRepeater() {
  auto* repeater = dynamic_cast<TPDAUIEngineElementRepeater*>(Find("rptGallery"));
  TPDAUIEngineElement* item = Find("rpiGallery");
  if (repeater == nullptr || item == nullptr) return;
  for (const char* label : kRepeaterRows) {
    TPDAUIEngineElement* row = item->Clone();
    // The copies give up the template's id, so that a search for it cannot meet one of them.
    row->id = "";
    repeater->AddChild(row, nullptr, nullptr);
    if (auto* box = dynamic_cast<TPDAUIEngineElementBox*>(row))
      if (box->children.count > 0) box->children.slots[0]->label = label;
  }
  // The template goes only after the last copy is made from it. The selection follows, so that
  // index 0 is counted without the template.
  repeater->RemoveChild(item);
  repeater->SetSelectedIndex(0);
}

// A combo box's drop-down list is made in code, where the style sheet does not reach: the
// gallery dresses it like its own list box.
void TPageGallery::FillComboBox() {
  auto* combo = dynamic_cast<TPDAUIEngineElementComboBox*>(Find("cmbGallery"));
  auto* model = dynamic_cast<TPDAUIEngineElementListBox*>(Find("lstGallery"));
  if (combo == nullptr) return;
  // Without the model list the drop-down still gets its rows, just not the look.
  if (model != nullptr) DressList(*combo->listBox, *model);
  combo->listBox->items.Vacia(true);
  int value = 0;
  for (const char* label : kComboRows) {
    TPDAUIEngineElementListBox::ListBoxItem item(label, nullptr, value++);
    combo->listBox->items.Inserta(&item);
  }
  combo->SetSelectedIndex(0);
}

// Each tab page's label is copied for a few more rows, so that the rows keep its look.
void TPageGallery::FillTabPages() {
  const char* const labels[] = {"lblTabOne", "lblTabTwo"};
  // Runs on across both pages: the first gets "Harbour" and "Old town", the second "Lighthouse"
  // and "Market square". If the first label is missing, the second page starts at "Harbour". The
  // remainder below keeps the index within the rows.
  int row = 0;
  for (const char* id : labels) {
    TPDAUIEngineElement* label = Find(id);
    auto* page = label != nullptr ? dynamic_cast<TPDAUIEngineElementBox*>(label->parent) : nullptr;
    if (page == nullptr) continue;
    for (int i = 0; i < 2; i++) {
      TPDAUIEngineElement* copy = label->Clone();
      copy->id = "";
      page->AddChild(copy, nullptr, nullptr);
      copy->label = kRows[row++ % (sizeof(kRows) / sizeof(kRows[0]))];
    }
  }
}

void TPageGallery::DressList(TPDAUIEngineElementListBox& list, const TPDAUIEngineElementListBox& model) {
  // Every state gets the model's normal background, so the list looks the same in all of them. The
  // item colours and borders are copied state by state.
  for (int state = 0; state < kVisualStateCount; state++)
    list.background[state] = model.background[StateNormal];
  for (int state = 0; state < kListItemStateCount; state++) {
    list.itemForeground[state] = model.itemForeground[state];
    list.itemBackground[state] = model.itemBackground[state];
    list.itemBorder[state] = model.itemBorder[state];
  }
  list.itemPadding = model.itemPadding;
  list.minimumItemHeight = model.minimumItemHeight;
  list.itemHeight = model.itemHeight;
}

bool TPageGallery::OnEvent(TPDAUIEngineCommand& command) {
  // Typing names are used up here, so a page command must not share one of them.
  if (Type(command.name)) return true;
  // The gallery's button opens the sample menu under itself.
  if (command.name.Strcmp("gallery") == 0 && command.sender != nullptr) {
    auto* menu = dynamic_cast<TPDAUIEngineElementMenu*>(Find("mnuGallery"));
    if (menu != nullptr) {
      TRectIG under = command.sender->GetScreenRectScrolled();
      // The menu's left edge and top are set to the button's left and bottom edges. Its own hide
      // command is handed back to it, so showing it here does not change what is raised on
      // closing.
      menu->Show(under.left, under.bottom, menu->onHideCommand);
    }
    return true;
  }
  return TSkinPage::OnEvent(command);
}

// Turns a command name into input for the text box and tells whether it did. Editing keys are sent
// as a press and a release, characters as a single OnKeyChar. The two flags only satisfy the calls
// and are not looked at.
bool TPageGallery::Type(const DString& name) {
  if (textBox == nullptr) return false;
  bool handled = false, suppress = false;
  auto press = [&](int key) {
    textBox->OnKeyDown(key, &handled, &suppress);
    textBox->OnKeyUp(key, &handled, 0);
  };
  const char* text = name.c_str();
  if (name.Strcmp("back") == 0) {
    press(kBackspace);
  } else if (name.Strcmp("left") == 0) {
    press(kLeft);
  } else if (name.Strcmp("right") == 0) {
    press(kRight);
  } else if (name.Strcmp("space") == 0) {
    textBox->OnKeyChar(kSpace, &handled, &suppress, 0);
  } else if (name.Length() > 3 && std::string(text, 3) == "key") {
    textBox->OnKeyChar(std::atoi(text + 3), &handled, &suppress, 0);
  } else {
    return false;
  }
  return true;
}

void TPageGallery::OnMouseWheel(int x, int y, int delta) {
  // The wheel scrolls the content box wherever on the page it is turned, as long as that box has a
  // scroll bar.
  if (content != nullptr && content->scrollBar != nullptr)
    content->OnMouseWheel(x, y, delta);
  else
    TSkinPage::OnMouseWheel(x, y, delta);
}

// PgUp and PgDn move by the visible height, Home and End to the ends.
void TPageGallery::OnKeyDown(int key, bool* handled, bool* suppress) {
  // Without a visible scroll bar, or for any other key, the base page handles the press. When the
  // bar does move, handled is written without a test, so it must not be null.
  TPDAUIEngineElementVScrollBar* bar = content != nullptr ? content->scrollBar : nullptr;
  if (bar == nullptr || !bar->visible ||
      (key != kPageUp && key != kPageDown && key != kHome && key != kEnd)) {
    TSkinPage::OnKeyDown(key, handled, suppress);
    return;
  }
  int position = bar->position;
  // The new position is not limited here: from 30 with a page of 200, PgUp passes -170 to
  // SetScrollPosition.
  if (key == kPageUp) position -= bar->pageSize;
  if (key == kPageDown) position += bar->pageSize;
  if (key == kHome) position = 0;
  // The last position that still fills the view: content of 900 with a page of 300 gives 600.
  if (key == kEnd) position = bar->contentSize - bar->pageSize;
  bar->SetScrollPosition(position);
  content->Invalidate();
  *handled = true;
}
