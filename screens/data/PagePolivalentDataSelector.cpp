/*
 * Edits the data-field layout on working copies: loading splits it into parallel lists of ids,
 * headers and added-here marks that share one index with the combo's items. User events change the
 * id text of the selected entry or the lists themselves, then rebuild the rows from that text, so
 * the rows never hold data of their own. Adding a page runs through three events, a name, then a
 * template, then the append, with the name kept in a member between them. Confirming merges the
 * working copies with the stored entries that were not listed here and writes the result back.
 */
#include "screens/data/PagePolivalentDataSelector.h"

#include <algorithm>

#include "app/DataFieldLayout.h"
#include "app/InputBoxAnswer.h"
#include "app/LumtraApp.h"
#include "platform/engine/ElementoGPS.h"
#include "screens/data/PagePolivalentDataSelectorTemplate.h"
#include "screens/data/RowMoveKeys.h"
#include "screens/dialogs/CancelAdvice.h"
#include "screens/dialogs/MessageBox.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/Button.h"
#include "uiengine/widgets/CheckBox.h"
#include "uiengine/widgets/ComboBox.h"
#include "uiengine/widgets/ListBox.h"

namespace {

constexpr int kCommonFields = 1;
// Asked for while the show/hide button is pressed; otherwise the common set is listed.
constexpr int kAllFields = 3;
// Entries 0 (the map's strip) and 1 (the first page) stay.
constexpr int kFirstRemovable = 2;

// AddRow puts the field number into the user value of the check box and both arrows, so a row's
// command leads back to its field. A command without a sender gives 0, which the field methods
// refuse.
int Sender(const TPDAUIEngineCommand& command) {
  return command.sender != nullptr ? static_cast<int>(command.sender->userValue) : 0;
}

// Goes through a temporary entry so that the working text is split by the same rule as the stored
// layout.
std::vector<std::string> SplitIds(const std::string& text) {
  TDataFieldEntry entry;
  entry.ids = text;
  return entry.IdTexts();
}

// The inverse of SplitIds: "5" and "12" become "5,12", and an empty list becomes an empty text.
std::string JoinIds(const std::vector<std::string>& words) {
  std::string text;
  for (size_t i = 0; i < words.size(); i++) text += (i > 0 ? "," : "") + words[i];
  return text;
}

int TemplateOf(const std::string& header) {
  TDataFieldEntry entry;
  entry.header = header;
  return entry.Template();
}

// The large slots of a template, marked in the rows: its sixth of template 2, its third
// of 3 and its third and fourth of 4.
bool IsImportantSlot(int templateNumber, int position) {
  // Positions count from 0, so position 5 is the sixth slot.
  return (templateNumber == 2 && position == 5) || (templateNumber == 3 && position == 2) ||
         (templateNumber == 4 && (position == 2 || position == 3));
}

DString PanelImage(int templateNumber) {
  DString name("pagePolivalentDataTemplate");
  name << templateNumber;
  return name;
}

}  // namespace

TPagePolivalentDataSelector::TPagePolivalentDataSelector(TLumtraApp* owner, int entry)
    : TLumtraScreen(owner, "TPagePolivalentDataSelector"), firstEntry(entry) {}

TPagePolivalentDataSelector::~TPagePolivalentDataSelector() = default;

// The elements must be found before the layout is read, because reading fills the combo. The row
// template is hidden here and serves as the source of the clones.
void TPagePolivalentDataSelector::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                                       TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  FindElements();
  boxElementTemplate->visible = false;
  boxType->visible = true;
  ReadLayout();
  const int count = cbbPanels->listBox->items.count;
  // Without entries there is nothing to select, and no rows are built.
  if (count == 0) return;
  // A requested entry outside the list falls back to the first one.
  cbbPanels->listBox->selectedIndex = firstEntry >= 0 && firstEntry < count ? firstEntry : 0;
  ShowEntry();
}

void TPagePolivalentDataSelector::FindElements() {
  cbbPanels = dynamic_cast<TPDAUIEngineElementComboBox*>(FindElementById("cbbPanels", true));
  boxType = FindElementById("boxType", true);
  boxElements = dynamic_cast<TPDAUIEngineElementBox*>(FindElementById("boxElements", true));
  boxElementTemplate = dynamic_cast<TPDAUIEngineElementBox*>(FindElementById("boxElementTemplate", true));
  btnOk = FindElementById("btnOk", true);
  btnShowHideAll = dynamic_cast<TPDAUIEngineElementButton*>(FindElementById("btnShowHideAll", true));
  btnAddPage = FindElementById("btnAddPage", true);
  btnRemovePage = FindElementById("btnRemovePage", true);
}

// Fills the three lists and the combo in step; later code relies on one index meaning the same
// entry in all of them.
void TPagePolivalentDataSelector::ReadLayout() {
  const TDataFieldLayout layout = ReadLayoutInForce(application->engine.config);
  ids.clear();
  headers.clear();
  addedHere.clear();
  cbbPanels->listBox->items.Vacia(true);
  // Entries from kListedLayoutEntries on are not shown; Store reads them again and carries them
  // over.
  for (size_t i = 0; i < layout.entries.size() && i < kListedLayoutEntries; i++) {
    AddPanelItem(layout.entries[i].header);
    ids.push_back(layout.entries[i].ids);
    headers.push_back(layout.entries[i].header);
    addedHere.push_back(false);
  }
}

void TPagePolivalentDataSelector::AddPanelItem(const std::string& header) {
  TDataFieldEntry entry;
  entry.header = header;
  DString name(entry.Name().c_str());
  // A name starting with a brace is a text key and gets translated; another name is shown as it
  // stands. The length is tested first so that an empty name is not indexed.
  if (name.Length() > 0 && name[0] == '{') engine->TranslateTextInPlace(name, 0);
  TPDAUIEngineElementListBox::ListBoxItem item;
  item.label = name;
  item.image = resources.GetImage(PanelImage(entry.Template()), false, false);
  cbbPanels->listBox->items.Inserta(&item, -1);
}

// Checks against the id list, so a result other than -1 can index ids, headers and addedHere.
int TPagePolivalentDataSelector::Selected() const {
  const int s = cbbPanels->listBox->selectedIndex;
  return s >= 0 && s < static_cast<int>(ids.size()) ? s : -1;
}

int TPagePolivalentDataSelector::SelectedTemplate() const {
  const int s = Selected();
  return s < 0 ? 1 : TemplateOf(headers[static_cast<size_t>(s)]);
}

// The row-moving keys are tried first; a key taken there never reaches the base screen.
void TPagePolivalentDataSelector::OnKeyDown(int key, bool* handled, bool* suppress) {
  if (SendRowMoveKey(*this, key)) {
    if (handled != nullptr) *handled = true;
    return;
  }
  TLumtraScreen::OnKeyDown(key, handled, suppress);
}

bool TPagePolivalentDataSelector::OnEvent(TPDAUIEngineCommand& command) {
  if (Is(command, "load")) {
  } else if (Is(command, "panelChanged") || Is(command, "showHideall")) {
    ShowEntry();
  } else if (Is(command, "fieldChecked")) {
    AddField(Sender(command));
  } else if (Is(command, "fieldUnchecked")) {
    RemoveField(Sender(command));
  } else if (Is(command, "moveUp") || Is(command, "moveDown")) {
    MoveField(Sender(command), Is(command, "moveUp"));
  } else if (Is(command, "addPage")) {
    AskPageName();
  } else if (Is(command, "addPageEnd")) {
    PageNamed(command);
  } else if (Is(command, "addPageSelectTemplateEnd")) {
    AppendPage(command);
  } else if (Is(command, "removePage")) {
    RemovePage();
  } else if (Is(command, "removePageEnd")) {
    // The answer to the question RemovePage asked; a result other than 1 leaves the page alone.
    if (command.result == 1) {
      modified = true;
      const int s = Selected();
      if (s >= 0) {
        // The same index goes from all three lists and from the combo, or the entries after it
        // would be paired with the wrong headers.
        ids.erase(ids.begin() + s);
        headers.erase(headers.begin() + s);
        addedHere.erase(addedHere.begin() + s);
        cbbPanels->listBox->items.Elimina(s);
        const int last = static_cast<int>(ids.size()) - 1;
        // The page that moved up takes the selection. Of five entries, removing index 2 keeps 2
        // selected, while removing index 4 selects 3.
        cbbPanels->listBox->selectedIndex = std::min(s, last);
        ShowEntry();
      }
    }
  } else if (Is(command, "ok")) {
    Store();
  } else if (!HandleCancelAdvice(*this, command, modified)) {
    command.handled = false;
  }
  return true;
}

// Rebuilds the rows from the id text of the selected entry: the ticked fields in layout order,
// then the remaining available ones. Methods that change the text call this last.
void TPagePolivalentDataSelector::ShowEntry() {
  const int s = Selected();
  if (s < 0) return;
  cbbPanels->SetSelectedIndex(s);
  const std::vector<std::string> ticks = SplitIds(ids[static_cast<size_t>(s)]);
  const int templateNumber = SelectedTemplate();
  // Must be read before the rows are removed, since it climbs from the focused control to its row.
  const int remembered = FocusedField();
  boxElements->RemoveAllChildren();
  const int n = static_cast<int>(ticks.size());
  std::vector<int> ticked;
  for (int i = 0; i < n; i++) {
    // A word that is no number reads as 0.
    const int field = std::atoi(ticks[static_cast<size_t>(i)].c_str());
    ticked.push_back(field);
    AddRow(field, true, i, n, templateNumber);
  }
  // AddField compares this count with the template's slots, so it has to match the text just
  // shown.
  fieldCount = n;
  TCampos fields;
  // The button limits just the unticked rows. A ticked field outside the common set still has its
  // row from the loop above.
  fields.Set_Campos_Disponibles_MovingMap(btnShowHideAll->pressed ? kAllFields : kCommonFields);
  for (int i = 0; i < fields.count; i++)
    if (std::find(ticked.begin(), ticked.end(), fields[i]) == ticked.end()) AddRow(fields[i], false, 0, 0, 0);
  Relayout();
  if (boxElements->children.count > 0)
    if (auto* first = dynamic_cast<TPDAUIEngineElementBox*>(boxElements->children.slots[0]))
      if (first->children.count > 0) SetFocus(first->children.slots[0], false);
  // The first row has the focus by now. It goes back to the earlier field if that row still exists
  // and is ticked, so a moved field keeps the focus, while a field just unticked leaves it on the
  // first row.
  if (remembered != 0) {
    DString rowId("boxElement");
    rowId << remembered;
    auto* row = dynamic_cast<TPDAUIEngineElementBox*>(boxElements->FindElementById(rowId, false));
    auto* check = row != nullptr
                      ? dynamic_cast<TPDAUIEngineElementCheckBox*>(row->FindElementById("chkElement", false))
                      : nullptr;
    if (check != nullptr && check->checked) SetFocus(check, false);
  }
  btnAddPage->enabled = true;
  btnRemovePage->enabled = s >= kFirstRemovable;
  Invalidate();
}

// Position, count and template matter for ticked rows alone; the unticked ones pass zeros.
void TPagePolivalentDataSelector::AddRow(int field, bool ticked, int position, int count,
                                         int templateNumber) {
  auto* row = dynamic_cast<TPDAUIEngineElementBox*>(boxElementTemplate->Clone());
  if (row == nullptr) return;
  // The clone comes from the hidden template.
  row->visible = true;
  // The id ends in the field number, as in "boxElement12"; ShowEntry and MoveField find the row by
  // it.
  row->id = "boxElement";
  row->id << field;
  auto* check = dynamic_cast<TPDAUIEngineElementCheckBox*>(row->FindElementById("chkElement", true));
  TPDAUIEngineElement* up = row->FindElementById("btnMoveUp", true);
  TPDAUIEngineElement* down = row->FindElementById("btnMoveDown", true);
  TPDAUIEngineElement* important = row->FindElementById("imgImportant", true);
  application->engine.Nombre_Campo(static_cast<TEnumCampo>(field), check->label, 0);
  check->checked = ticked;
  // Names what the next click will do, so a ticked box sends the untick command. The rebuild after
  // that click sets the opposite one.
  check->onCommand = ticked ? "fieldUnchecked" : "fieldChecked";
  check->userValue = field;
  up->userValue = field;
  down->userValue = field;
  // Keeps the keyboard focus on the check box, where the focus restoring expects it.
  up->isFocusable = false;
  down->isFocusable = false;
  up->visible = ticked;
  down->visible = ticked;
  // Of three ticked rows, the first can go down only, the second both ways and the last up only.
  up->enabled = ticked && position > 0;
  down->enabled = ticked && position < count - 1;
  important->visible = ticked && IsImportantSlot(templateNumber, position);
  boxElements->AddChild(row, nullptr, nullptr);
}

// The field of the row holding the focus; 0 when the focus is elsewhere.
int TPagePolivalentDataSelector::FocusedField() {
  // Climbs to the direct child of boxElements, which is the row. The row's first child must be one
  // of the controls that AddRow gave the field number.
  for (TPDAUIEngineElement* at = focus; at != nullptr; at = at->parent) {
    if (at->parent != boxElements) continue;
    auto* row = dynamic_cast<TPDAUIEngineElementBox*>(at);
    return row != nullptr && row->children.count > 0 ? static_cast<int>(row->children.slots[0]->userValue)
                                                     : 0;
  }
  return 0;
}

// A refused tick still counts as a change, as the list was touched.
void TPagePolivalentDataSelector::AddField(int field) {
  modified = true;
  const int s = Selected();
  if (field > 0 && s >= 0) {
    const int slots = TemplateSlotCount(SelectedTemplate());
    std::string& list = ids[static_cast<size_t>(s)];
    if (fieldCount < slots) {
      list += (list.empty() ? "" : ",") + std::to_string(field);
    } else {
      std::string text = engine->TranslateText("{R160}").c_str();
      // The message text carries a 3 where the slot count belongs. One digit is put in, so this
      // fits counts up to 9.
      std::replace(text.begin(), text.end(), '3', static_cast<char>('0' + slots % 10));
      application->ShowMessageBox(text.c_str(), "", MessageBoxDoNotWait, 0, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr);
    }
  }
  // Needed after a refusal as well: the rebuild shows the refused box unticked again.
  ShowEntry();
}

// Drops the words equal to the field number, duplicates included. Removing the last field leaves
// an empty text, which Store turns into kNoFieldsField.
void TPagePolivalentDataSelector::RemoveField(int field) {
  modified = true;
  const int s = Selected();
  if (field <= 0 || s < 0) return;
  std::vector<std::string> kept;
  const std::string id = std::to_string(field);
  for (const std::string& word : SplitIds(ids[static_cast<size_t>(s)]))
    if (word != id) kept.push_back(word);
  ids[static_cast<size_t>(s)] = JoinIds(kept);
  ShowEntry();
}

// Swaps a ticked field with its neighbour. On an unticked row, which has no place in the order,
// the same command moves the focus out of the rows instead.
void TPagePolivalentDataSelector::MoveField(int field, bool up) {
  modified = true;
  const int s = Selected();
  if (field <= 0 || s < 0) return;
  DString rowId("boxElement");
  rowId << field;
  auto* row = dynamic_cast<TPDAUIEngineElementBox*>(boxElements->FindElementById(rowId, false));
  if (row != nullptr) {
    auto* check = dynamic_cast<TPDAUIEngineElementCheckBox*>(row->FindElementById("chkElement", false));
    if (check != nullptr && !check->checked) {
      // Up leads to the combo above the rows, down to the OK button.
      SetFocus(up ? static_cast<TPDAUIEngineElement*>(cbbPanels) : btnOk, false);
      Invalidate();
      return;
    }
    // ShowEntry restores the focus to the row that holds it, so the moved row must have it before
    // the rebuild.
    if (check != nullptr) SetFocus(check, false);
  }
  std::vector<std::string> words = SplitIds(ids[static_cast<size_t>(s)]);
  const std::string id = std::to_string(field);
  int at = -1;
  // The search runs to the end, so of duplicates the last one moves.
  for (int i = 0; i < static_cast<int>(words.size()); i++)
    if (words[static_cast<size_t>(i)] == id) at = i;
  // In "5,12,7", moving 12 up takes it from 1 to 0 and gives "12,5,7". A move past either end, or
  // of a field not in the list, changes nothing.
  const int to = up ? at - 1 : at + 1;
  if (at < 0 || to < 0 || to >= static_cast<int>(words.size())) return;
  std::swap(words[static_cast<size_t>(at)], words[static_cast<size_t>(to)]);
  ids[static_cast<size_t>(s)] = JoinIds(words);
  ShowEntry();
}

// First step of adding a page; the answer comes back as "addPageEnd".
void TPagePolivalentDataSelector::AskPageName() {
  TPDAUIEngineCommand reply(nullptr, "addPageEnd");
  application->ShowInputBox(DString(), engine->TranslateText("{R227}:"), DString(), 0, &reply, true);
}

// Second step: keeps the name and opens the template chooser. A cancelled or foreign reply ends
// the sequence without a page.
void TPagePolivalentDataSelector::PageNamed(TPDAUIEngineCommand& command) {
  auto* box = dynamic_cast<TInputBoxAnswer*>(command.sender);
  if (command.result != 1 || box == nullptr) return;
  newPageName = box->GetInputBoxText();
  TLumtraScreen* chooser = application->CreateScreen("TPagePolivalentDataSelectorTemplate", {0});
  if (chooser == nullptr) return;
  chooser->closeCommand.name = "addPageSelectTemplateEnd";
  engine->ShowPage(chooser, nullptr);
}

// The template is read from the closed chooser, the reply's sender.
void TPagePolivalentDataSelector::AppendPage(TPDAUIEngineCommand& command) {
  auto* chooser = dynamic_cast<TPagePolivalentDataSelectorTemplate*>(command.sender);
  if (command.result != 1 || chooser == nullptr) return;
  modified = true;
  const int templateNumber = chooser->templateNumber;
  std::string name = newPageName.c_str();
  // Blanks around the name are cut, and a name of blanks alone adds no page.
  const size_t first = name.find_first_not_of(" \t");
  if (first == std::string::npos) return;
  name = name.substr(first, name.find_last_not_of(" \t") - first + 1);
  // An underscore joins name and template number in the header and a comma separates ids, so such
  // characters may not come from the user. "Wind:A_B" with template 3 gives the header "Wind A
  // B_3".
  for (char& c : name)
    if (c == ':' || c == ';' || c == ',' || c == '=' || c == '_') c = ' ';
  const std::string header = name + "_" + std::to_string(templateNumber);
  headers.push_back(header);
  // A page without fields is written with this id rather than as an empty list, as Store does too.
  ids.push_back(std::to_string(kNoFieldsField));
  addedHere.push_back(true);
  AddPanelItem(header);
  // Selects the new page, which is last in the lists and in the combo.
  cbbPanels->listBox->selectedIndex = static_cast<int>(ids.size()) - 1;
  ShowEntry();
}

// Only asks; the removal happens when "removePageEnd" arrives.
void TPagePolivalentDataSelector::RemovePage() {
  auto* box = dynamic_cast<TPageMessageBox*>(application->CreateScreen("TPageMessageBox", {0}));
  if (box == nullptr) return;
  box->kind = MessageBoxQuestionYesNo;
  box->text = engine->TranslateText("{H247}");
  box->closeCommand.name = "removePageEnd";
  engine->ShowPage(box, nullptr);
}

// Entries past the listed ones keep their place after the edited ones, before any page
// added here.
void TPagePolivalentDataSelector::Store() {
  TConfiguracion& config = application->engine.config;
  // Read again because the working copies lack the entries past the listed ones.
  const TDataFieldLayout stored = ReadLayoutInForce(config);
  TDataFieldLayout layout;
  // Appends one working entry to the new layout, so the order of the calls below is the stored
  // order.
  auto add = [&](size_t i) {
    TDataFieldEntry entry;
    entry.header = headers[i];
    entry.ids = ids[i].empty() ? std::to_string(kNoFieldsField) : ids[i];
    entry.hasColon = true;
    layout.entries.push_back(entry);
  };
  // With listed entries A and B, an unlisted T and a page N added here, the result is A, B, T, N.
  for (size_t i = 0; i < ids.size(); i++)
    if (!addedHere[i]) add(i);
  // The index counts in the stored layout, so pages removed on this screen do not shift where the
  // unlisted entries start.
  for (size_t i = kListedLayoutEntries; i < stored.entries.size(); i++)
    layout.entries.push_back(stored.entries[i]);
  for (size_t i = 0; i < ids.size(); i++)
    if (addedHere[i]) add(i);
  StoreLayoutInForce(config, layout);
  application->NotifyDataModified();
  Close(1);
}
