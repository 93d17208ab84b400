/*
 * Offers modified elements for saving and then carries on with what the mode asks for. The list is
 * built on the "load" command rather than in Load: OfferElements fills elements and makes a check
 * box for each, index by index. "yes" saves the ticked ones and "no" skips that, and both end in
 * FollowUp; "cancel" closes the page without it.
 */
#include "screens/dialogs/PageInputSaveFiles.h"

#include "app/LumtraApp.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/ElementoGPS.h"
#include "platform/engine/Visor.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Box.h"
#include "uiengine/widgets/CheckBox.h"

namespace {}  // namespace

TPageInputSaveFiles::TPageInputSaveFiles(TLumtraApp* owner, int saveMode, const DString& titleText,
                                         const DString& messageText)
    : TLumtraScreen(owner, "TPageInputSaveFiles"),
      mode(saveMode),
      title(titleText),
      message(messageText),
      elements(4, 8, false),
      imgIcon(nullptr),
      lblTitle(nullptr),
      lblMessage(nullptr),
      boxOptions(nullptr),
      chkTemplate(nullptr),
      btnYes(nullptr),
      btnNo(nullptr),
      btnCancel(nullptr) {}

TPageInputSaveFiles::~TPageInputSaveFiles() = default;

void TPageInputSaveFiles::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                               TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  imgIcon = FindElementById("imgIcon", true);
  lblTitle = FindElementById("lblTitle", true);
  lblMessage = FindElementById("lblMessage", true);
  boxOptions = FindElementById("boxOptions", true);
  chkTemplate = FindElementById("chkTemplate", true);
  btnYes = FindElementById("btnYes", true);
  btnNo = FindElementById("btnNo", true);
  btnCancel = FindElementById("btnCancel", true);
  if (title.Length() > 0) lblTitle->label = title;
  if (message.Length() > 0) lblMessage->label = message;
  chkTemplate->visible = false;
  // In the other modes the user can only answer yes or no with the buttons.
  btnCancel->visible = mode == SaveFilesAndQuit;
}

bool TPageInputSaveFiles::OnEvent(TPDAUIEngineCommand& command) {
  const DString& name = command.name;
  if (name.Strcmp("load") == 0) {
    OfferElements();
    // Nothing to save: the answer is "no", so that the follow-up runs at once.
    if (elements.count == 0) RaiseCommand("no", 0, 0, false);
    return true;
  }
  // Nothing to do on a tick: OnYes reads the boxes' state when it is needed.
  if (name.Strcmp("optionChecked") == 0) return true;
  if (name.Strcmp("yes") == 0) {
    OnYes();
    return true;
  }
  if (name.Strcmp("no") == 0) {
    OnNo();
    return true;
  }
  if (name.Strcmp("cancel") == 0) {
    Close(0);
    return true;
  }
  return TLumtraScreen::OnEvent(command);
}

void TPageInputSaveFiles::OfferElements() {
  TVisor_OrvanePocket* viewer = application->engine.viewer;
  // Without a viewer elements stays empty, and the "load" branch then answers "no" by itself.
  if (viewer == nullptr) return;
  // Runs before the list is collected, so the list shows what is left to save after it. It also
  // runs before the user has answered, whatever the answer will be.
  viewer->datos.Guarda_Elementos_autoguardar();
  viewer->datos.GetElemParaGuardar(elements);
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(boxOptions);
  for (int i = 0; i < elements.count && box != nullptr; ++i) {
    auto* check = dynamic_cast<TPDAUIEngineElementCheckBox*>(chkTemplate->Clone());
    // Stopping here leaves fewer boxes than elements; the elements without a box are not saved by
    // OnYes.
    if (check == nullptr) break;
    check->id = "";
    check->label = elements[i]->GetName();
    check->onCommand = "optionChecked";
    check->visible = true;
    box->AddChild(check, nullptr, nullptr);
    check->checked = true;
    check->PrepareFont();
    boxes_.push_back(check);
    if (i == 0 && focusToFirstVisibleElementOnLoad) SetFocus(check, true);
  }
  Relayout();
  Invalidate();
}

// Each box answers for the element it was made for, wherever the skin put the template.
void TPageInputSaveFiles::OnYes() {
  // One more than the count, so the size asked for is not 0 when there are no elements.
  VectorP<TElementoGPS> ticked(elements.count + 1, 8, false);
  // Both bounds are checked because boxes_ can be the shorter one. With elements A, B and C and
  // the second box cleared, A and C are passed on for saving.
  for (size_t i = 0; i < boxes_.size() && static_cast<int>(i) < elements.count; ++i)
    if (boxes_[i]->checked) ticked.Inserta(elements[static_cast<int>(i)]);
  if (application->engine.viewer != nullptr)
    application->engine.viewer->datos.Guarda_Elementos(ticked, false);
  // Comes after the save, because the follow-up may close the very files being saved or end the
  // program.
  FollowUp();
}

void TPageInputSaveFiles::OnNo() {
  FollowUp();
}

bool TPageInputSaveFiles::FollowUp() {
  switch (mode) {
    case SaveFilesOnly:
      break;
    case SaveFilesAndClose:
      application->ExecuteCommand(cmdCloseMyFiles, nullptr, -1);
      break;
    case SaveFilesAndQuit:
      application->ExecuteCommand(cmdShutdownIfAllowed, nullptr, -1);
      break;
    default:
      // A mode outside the enum skips Close as well, so the page stays open after yes or no.
      return false;
  }
  Close(1);
  return true;
}
