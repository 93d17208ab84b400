/*
 * Lets the user assign commands to the editable key definitions held by the engine's keys manager.
 * BuildRows makes one row per editable definition, FillCombo fills a row's list only when it is
 * about to open, and Store and Save run on "ok". Rows and definitions are linked by order alone,
 * so BuildRows and Store must filter the definitions in the same way. Until "ok" the choices live
 * only in the combo boxes; modified records that there is something to lose on cancel.
 */
#include "screens/dialogs/PageKeysSelector.h"

#include <cstdlib>

#include "app/LumtraApp.h"
#include "platform/engine/Comandas.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/StringNomFitx.h"
#include "screens/dialogs/CancelAdvice.h"
#include "screens/dialogs/MessageBox.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/KeysManager.h"
#include "uiengine/elements/Box.h"
#include "uiengine/widgets/ComboBox.h"
#include "uiengine/widgets/Label.h"

namespace {

// Digits read after the engine prefix.
constexpr int kNumberLength = 20;

// Gathers combo boxes depth first, in child order, which makes their order that of the rows. A
// combo box that is hidden or disabled is left out, and the search does not descend into combo
// boxes. Only the combo box's own flags are tested, not those of the boxes around it.
void CollectCombos(TPDAUIEngineElement* element, std::vector<TPDAUIEngineElementComboBox*>& combos) {
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(element);
  if (box == nullptr) return;
  for (int i = 0; i < box->children.count; i++) {
    TPDAUIEngineElement* child = box->children[i];
    auto* combo = dynamic_cast<TPDAUIEngineElementComboBox*>(child);
    if (combo != nullptr) {
      if (combo->visible && combo->enabled) combos.push_back(combo);
      continue;
    }
    CollectCombos(child, combos);
  }
}

}  // namespace

const char TPageKeysSelector::kKeyFile[] = "LmKeys.cxml";
const char TPageKeysSelector::kEnginePrefix[] = "OrvaEngCommand:";

// The position in this list is what the combo boxes select and what Store turns back into a
// command, so FillCombo and Store must work on the same order. The leading -1 makes row 0 the
// choice that clears a key. The list is built once, on the first call.
const std::vector<int>& TPageKeysSelector::OfferedCommands() {
  static const std::vector<int> commands = {-1,
                                            cmdShowDataFields,
                                            cmd3DView,
                                            cmdRouteOverview,
                                            cmdTracks,
                                            cmdOpenFile,
                                            cmdMapLayers,
                                            cmdSaveAndClose,
                                            cmdConnectGps,
                                            cmdKeepPicture,
                                            cmdVoiceNote,
                                            cmdMeasureDistance,
                                            cmdZoomToRoute,
                                            cmdFullScreenSoft,
                                            cmdMute,
                                            cmdPreviousRoutePoint,
                                            cmdNextRoutePoint,
                                            cmdCentreOnCar,
                                            cmdScreenshot,
                                            cmdGpsState,
                                            cmdGpsLog,
                                            cmdUserAction1,
                                            cmdUserAction2,
                                            cmdToggleScreenLock,
                                            cmdToggleDisplayOff,
                                            cmdAutomaticCentring,
                                            cmdQuit,
                                            cmdShowMenu};
  return commands;
}

TPageKeysSelector::TPageKeysSelector(TLumtraApp* owner) : TLumtraScreen(owner, "TPageKeysSelector") {}

TPageKeysSelector::~TPageKeysSelector() = default;

void TPageKeysSelector::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                             TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  rptRepeater = dynamic_cast<TPDAUIEngineElementBox*>(FindElementById("rptRepeater", true));
  rpiRepeaterItem = dynamic_cast<TPDAUIEngineElementBox*>(FindElementById("rpiRepeaterItem", true));
  btnOk = FindElementById("btnOk", true);
  offered = OfferedCommands();
  // With one of these missing from the skin no rows are built, and the page shows no keys to edit.
  if (rptRepeater == nullptr || rpiRepeaterItem == nullptr || btnOk == nullptr) return;
  rpiRepeaterItem->visible = false;
  BuildRows();
  // OK is enabled by the first change of a combo box.
  btnOk->enabled = false;
}

void TPageKeysSelector::BuildRows() {
  rptRepeater->RemoveAllChildren();
  Vector<TPDAUIEngineKeysManager::TKeyDefinition>& definitions = engine->keysManager.definitions;
  for (int i = 0; i < definitions.count; i++) {
    const TPDAUIEngineKeysManager::TKeyDefinition& definition = definitions[i];
    // Store skips the same definitions, which keeps row n paired with the nth editable definition.
    if (!definition.editable) continue;
    auto* row = dynamic_cast<TPDAUIEngineElementBox*>(rpiRepeaterItem->Clone());
    // A row that cannot be made leaves fewer combo boxes than editable definitions, and Store then
    // changes nothing.
    if (row == nullptr) continue;
    row->id = "";
    TPDAUIEngineElement* title = row->FindElementById("lblElementTitle", false);
    auto* combo =
        dynamic_cast<TPDAUIEngineElementComboBox*>(row->FindElementById("cbbElementCommand", false));
    if (title != nullptr) title->label = RowTitle(definition.title);
    if (combo != nullptr) {
      // Only the text is set here. The list has no selection from this page until FillCombo runs,
      // so an untouched row can be told from a changed one.
      combo->value = CommandText(definition.command);
      combo->beforeShowListCommand = "fillAvailableCommands";
      combo->onCommand = "comboBoxValueChanged";
      // The combo box needs its id before the label below can refer to it.
      combo->EnsureId();
      if (auto* label = dynamic_cast<TPDAUIEngineElementLabel*>(title)) label->forId = combo->id;
    }
    row->visible = true;
    rptRepeater->AddChild(row, nullptr, nullptr);
  }
  Relayout();
  Invalidate();
}

// Adds a colon and puts the translated word in place of "short" or "long": "Key short" becomes
// "Key ", the text of {H443} and ":". "short" is tested first, so in a title with both words
// "long" stays as it is.
DString TPageKeysSelector::RowTitle(const DString& title) {
  DString text = title;
  text << ":";
  if (text.strstr("short") >= 0)
    text.Sustituye("short", engine->TranslateText("{H443}").c_str(), false);
  else if (text.strstr("long") >= 0)
    text.Sustituye("long", engine->TranslateText("{H444}").c_str(), false);
  return text;
}

DString TPageKeysSelector::CommandText(const DString& command) {
  if (command.Length() == 0) return engine->TranslateText("{H367}");
  // Only a prefix at position 0 counts. A command with other text in front, or without the prefix,
  // is shown unchanged.
  if (command.strstr(kEnginePrefix) != 0) return command;
  // sizeof counts the closing zero, hence the -1: the 15 characters of the prefix are skipped.
  // "OrvaEngCommand:2613" leaves "2613", which becomes the number 2613 and then the name of that
  // command.
  const std::string digits =
      std::string(command.c_str() + sizeof(kEnginePrefix) - 1).substr(0, kNumberLength);
  return NomComanda(std::atoi(digits.c_str()));
}

void TPageKeysSelector::FillCombo(TPDAUIEngineElementComboBox* combo) {
  TPDAUIEngineElementListBox& list = *combo->listBox;
  // The list is filled again at each opening, so the old rows have to go first or they would
  // appear twice.
  list.items.Vacia(true);
  int selected = -1;
  for (int i = 0; i < static_cast<int>(offered.size()); i++) {
    const int id = offered[static_cast<size_t>(i)];
    const DString text = id == -1 ? engine->TranslateText("{H367}") : NomComanda(id);
    TPDAUIEngineElementListBox::ListBoxItem item(text, nullptr, i);
    item.data = i;
    list.items.Inserta(&item, -1);
    // The current command is found by its displayed text, not by its number; if two commands share
    // a text, the first one is selected.
    if (text.Strcmp(combo->value.c_str()) == 0 && selected == -1) selected = i;
  }
  // A key whose command is not among those offered keeps its text and gets no selection here.
  if (selected != -1) combo->SetSelectedIndex(selected);
}

bool TPageKeysSelector::OnEvent(TPDAUIEngineCommand& command) {
  // The empty branch takes "load" so that it does not reach HandleCancelAdvice.
  if (Is(command, "load")) {
  } else if (Is(command, "fillAvailableCommands")) {
    if (auto* combo = dynamic_cast<TPDAUIEngineElementComboBox*>(command.sender)) FillCombo(combo);
    command.result = 1;
  } else if (Is(command, "comboBoxValueChanged")) {
    auto* combo = dynamic_cast<TPDAUIEngineElementComboBox*>(command.sender);
    // Without a selected row nothing has been chosen, so OK and modified stay as they are.
    if (combo != nullptr && combo->GetSelectedIndex() != -1) {
      btnOk->enabled = true;
      modified = true;
      Invalidate();
    }
  } else if (Is(command, "ok")) {
    // Store has to come first, as Save writes the definitions that Store changes. The page closes
    // even if the file could not be written; the choices are then in the keys manager's memory.
    Store();
    Save();
    application->NotifyDataModified();
    Close(1);
  } else if (!HandleCancelAdvice(*this, command, modified)) {
    // Reached when HandleCancelAdvice did not take the command. The flag reports this, since the
    // return value is true in every case.
    command.handled = false;
  }
  return true;
}

// Rows hidden or disabled by the skin would pair combos with the wrong keys: nothing
// changes then.
void TPageKeysSelector::Store() {
  std::vector<TPDAUIEngineElementComboBox*> combos;
  CollectCombos(rptRepeater, combos);
  Vector<TPDAUIEngineKeysManager::TKeyDefinition>& definitions = engine->keysManager.definitions;
  std::vector<TPDAUIEngineKeysManager::TKeyDefinition*> editable;
  for (int i = 0; i < definitions.count; i++)
    if (definitions[i].editable) editable.push_back(&definitions[i]);
  // Pairing by position works only with equal counts. With five editable keys and one hidden combo
  // box, the third of the four left could belong to the fourth key, so nothing is stored.
  if (combos.empty() || combos.size() != editable.size()) return;
  for (size_t i = 0; i < combos.size(); i++) {
    const int k = combos[i]->GetSelectedIndex();
    // A row without a selection, index -1, keeps the command its key already had.
    if (k < 0 || k >= static_cast<int>(offered.size())) continue;
    const int id = offered[static_cast<size_t>(k)];
    DString text;
    // For -1 the text stays empty, which CommandText shows as {H367}; otherwise the prefix and
    // number form the text that CommandText can read back.
    if (id != -1) text << kEnginePrefix << id;
    editable[i]->command = text;
  }
}

// A refused write leaves the old file whole; the user is told which file kept its keys.
void TPageKeysSelector::Save() {
  TStringNomFitx path(kKeyFile);
  path.Set_Path_Exe();
  if (engine->keysManager.Save(path)) return;
  DString text = engine->TranslateText("{E347}");
  text << " " << path.c_str();
  ShowWarningBox(*application, DString(), text);
}
