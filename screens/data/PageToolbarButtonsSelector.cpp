/*
 * Edits the tool bar's commands as rows with a tick box and up and down buttons. Load copies the
 * ids of the list in force into selection; ticking, unticking and moving change only that copy,
 * and BuildRows then makes all the rows anew from it. The list itself is rewritten by Store when
 * "ok" arrives. Rows and their controls carry the command id in userValue, which is how OnEvent
 * learns which command is meant. The modified flag is handed to HandleCancelAdvice with the events
 * that are not dealt with here.
 */
#include "screens/data/PageToolbarButtonsSelector.h"

#include <algorithm>

#include "app/LumtraApp.h"
#include "app/ToolBarList.h"
#include "platform/engine/Comandas.h"
#include "platform/engine/ComandasOrvane.h"
#include "screens/data/RowMoveKeys.h"
#include "screens/dialogs/CancelAdvice.h"
#include "screens/dialogs/MessageBox.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/CheckBox.h"

namespace {

const char kCommandPicture[] = "commonCommand";
const char kCommandIconStrip[] = "toolbar_orva_lm";
constexpr int kCommandIconCell = 16;

// An event without a sender gives 0 instead of reading through a null pointer.
int Sender(const TPDAUIEngineCommand& command) {
  return command.sender != nullptr ? static_cast<int>(command.sender->userValue) : 0;
}

}  // namespace

// The order here is the order in which the unticked commands are listed below the ticked ones. The
// vector is built once and shared, so callers that want to change it must take a copy, as
// BuildRows does.
const std::vector<int>& TPageToolbarButtonsSelector::OfferedCommands() {
  static const std::vector<int> offered = {cmdShowDataFields, cmd3DView,
                                           cmdRouteOverview,  cmdTracks,
                                           cmdOpenFile,       cmdMapLayers,
                                           cmdConnectGps,     cmdKeepPicture,
                                           cmdVoiceNote,      cmdMeasureDistance,
                                           cmdZoomToRoute,    cmdFullScreenSoft,
                                           cmdMute,           cmdPreviousRoutePoint,
                                           cmdNextRoutePoint, cmdCentreOnCar,
                                           cmdScreenshot,     cmdGpsState,
                                           cmdGpsLog,         cmdSpeedAlert,
                                           cmdNavigateTo};
  return offered;
}

TPageToolbarButtonsSelector::TPageToolbarButtonsSelector(TLumtraApp* owner)
    : TLumtraScreen(owner, "TPageToolbarButtonsSelector") {}

TPageToolbarButtonsSelector::~TPageToolbarButtonsSelector() = default;

void TPageToolbarButtonsSelector::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                                       TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  boxElements = dynamic_cast<TPDAUIEngineElementBox*>(FindElementById("boxElements", true));
  boxElementTemplate = dynamic_cast<TPDAUIEngineElementBox*>(FindElementById("boxElementTemplate", true));
  btnOk = FindElementById("btnOk", true);
  // The template only serves for cloning and stays hidden; AddRow makes each clone visible.
  boxElementTemplate->visible = false;
  TVectorComandas& list = ToolBarListInForce(application->engine);
  selection.clear();
  for (int i = 0; i < list.Count(); i++) selection.push_back(list[i].id);
  // No command has the focus yet, and a negative id leaves it alone.
  BuildRows(-1);
}

void TPageToolbarButtonsSelector::OnKeyDown(int key, bool* handled, bool* suppress) {
  // The row-moving keys get the first chance; the base screen sees a key only if it was not used
  // for that.
  if (SendRowMoveKey(*this, key)) {
    if (handled != nullptr) *handled = true;
    return;
  }
  TLumtraScreen::OnKeyDown(key, handled, suppress);
}

bool TPageToolbarButtonsSelector::OnEvent(TPDAUIEngineCommand& command) {
  const int id = Sender(command);
  if (Is(command, "load")) {
  } else if (Is(command, "fieldChecked")) {
    modified = true;
    // A newly ticked command goes to the end, so its row jumps to the last place among the ticked
    // ones.
    selection.push_back(id);
    BuildRows(id);
  } else if (Is(command, "fieldUnchecked")) {
    modified = true;
    // Takes out every occurrence of the id, should the stored list have held it twice.
    selection.erase(std::remove(selection.begin(), selection.end(), id), selection.end());
    BuildRows(id);
  } else if (Is(command, "moveUp") || Is(command, "moveDown")) {
    Move(id, Is(command, "moveUp"));
  } else if (Is(command, "reset")) {
    // The engine resets its own lists at once; the rows keep what the user chose, so an
    // "ok" afterwards stores that choice again over the reset.
    application->ExecuteCommand(cmdResetMenus, nullptr, -1);
  } else if (Is(command, "ok")) {
    // Stored before the notice goes out, so whoever reacts to it finds the new list.
    Store();
    application->NotifyDataModified();
    Close(1);
  } else if (!HandleCancelAdvice(*this, command, modified)) {
    command.handled = false;
  }
  return true;
}

void TPageToolbarButtonsSelector::Move(int id, bool up) {
  modified = true;
  const auto found = std::find(selection.begin(), selection.end(), id);
  if (found != selection.end()) {
    const auto at = found - selection.begin();
    // Swaps with the neighbour: in 5, 8, 9 moving 8 up gives 8, 5, 9. Moving 5 up would aim at -1,
    // which the range test refuses, so the order stays.
    const auto to = up ? at - 1 : at + 1;
    if (to >= 0 && to < static_cast<std::ptrdiff_t>(selection.size()))
      std::swap(selection[static_cast<size_t>(at)], selection[static_cast<size_t>(to)]);
  }
  BuildRows(id);
}

void TPageToolbarButtonsSelector::BuildRows(int focusId) {
  boxElements->RemoveAllChildren();
  // A working copy: each selected id found in it is struck off, and what remains becomes the
  // unticked rows.
  std::vector<int> left = OfferedCommands();
  const int n = static_cast<int>(selection.size());
  for (int i = 0; i < n; i++) {
    const int id = selection[static_cast<size_t>(i)];
    // The first row gets no up button and the last no down button; with three rows the middle one
    // has both, and a single row has neither.
    TPDAUIEngineElementBox* row = AddRow(id, true, i > 0, i < n - 1);
    const auto offered = std::find(left.begin(), left.end(), id);
    if (offered != left.end())
      left.erase(offered);
    else if (row != nullptr)
      row->visible = false;  // not ours to offer: kept in its place and stored again
  }
  for (int id : left) AddRow(id, false, false, false);
  // The new rows need their positions before EnsureVisible below can scroll to one of them.
  Relayout();
  for (int i = 0; i < boxElements->children.count; i++) {
    TPDAUIEngineElement* row = boxElements->children.slots[i];
    if (focusId < 0 || row->userValue != focusId) continue;
    auto* box = dynamic_cast<TPDAUIEngineElementBox*>(row);
    // The rebuild threw away the control that was used, so the focus is put on the tick box of the
    // new row for the same command.
    if (box != nullptr) SetFocus(box->FindElementById("chkElement", false), false);
    row->EnsureVisible();
  }
  Invalidate();
}

// Clones the template, fills in the command's picture, name and id, and adds the row at the end,
// so the order of the calls is the order on screen. Returns null when the clone is not a box, and
// then nothing is added.
TPDAUIEngineElementBox* TPageToolbarButtonsSelector::AddRow(int id, bool ticked, bool up, bool down) {
  auto* row = dynamic_cast<TPDAUIEngineElementBox*>(boxElementTemplate->Clone());
  if (row == nullptr) return nullptr;
  row->visible = true;
  row->userValue = id;
  auto* check = dynamic_cast<TPDAUIEngineElementCheckBox*>(row->FindElementById("chkElement", true));
  TPDAUIEngineElement* moveUp = row->FindElementById("btnMoveUp", true);
  TPDAUIEngineElement* moveDown = row->FindElementById("btnMoveDown", true);
  if (TPDAUIEngineElement* picture = row->FindElementById("imgElement", false))
    picture->image = CommandPicture(id);
  check->label = NomComanda(id);
  check->checked = ticked;
  // Names what the next click will ask for, not the present state: a ticked row sends
  // "fieldUnchecked".
  check->onCommand = ticked ? "fieldUnchecked" : "fieldChecked";
  check->userValue = id;
  moveUp->userValue = id;
  moveDown->userValue = id;
  moveUp->visible = up;
  moveDown->visible = down;
  boxElements->AddChild(row, nullptr, nullptr);
  return row;
}

// The picture the tool bar shows for the command: its own, else its cell of the strip.
TDibIG* TPageToolbarButtonsSelector::CommandPicture(int id) {
  // The id is joined to the name, so command 57 looks for "commonCommand57".
  DString name(kCommandPicture);
  name << id;
  if (TDibIG* picture = resources.GetImage(name, false, false)) return picture;
  const int cell = IDiconComanda(id, false, false);
  // The command has no cell in the strip, so the row is left without a picture.
  if (cell == -1) return nullptr;
  return resources.GetImageCell(kCommandIconStrip, cell, kCommandIconCell, kCommandIconCell, false);
}

// The list is chosen again: the mode may have changed while the screen was open.
void TPageToolbarButtonsSelector::Store() {
  TVectorComandas& list = ToolBarListInForce(application->engine);
  list.Vacia();
  // Written in the order of selection, including the ids whose rows are hidden, so commands that
  // are not offered here survive the saving.
  for (int id : selection) list.Anyade_Comanda(id, 0, nullptr, nullptr, -1);
  list.GuardaXML();
}
