/*
 * Asks for a user name and password and hands the password back as command text. The constructor
 * splits the parameter string, Load finds the elements and, for the stored service, fills in what
 * was remembered. Typed keys arrive as commands, go to the focused box and raise "refreshButtons",
 * which brings the buttons in line with the text. "ok" copies the boxes to the fields, stores them
 * if the service calls for it, sends and closes; "cancel" closes without sending. If an element is
 * missing, the page is marked refused and takes none of these paths.
 */
#include "screens/dialogs/PageLoginPasswordInputBox.h"

#include "app/KeyTyping.h"
#include "app/LumtraApp.h"
#include "uiengine/Command.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/widgets/CheckBox.h"
#include "uiengine/widgets/KeyboardBox.h"
#include "uiengine/widgets/TextBox.h"

namespace {

constexpr int kKeyBackspace = 8;
const char kStoredService[] = "Dropbox";
const char kPasswordLostText[] = "{K4310}";

}  // namespace

// Each value runs from its key to its own end mark. Service and command end at a space, the others
// at marks that let them hold spaces: "/command=12 /msg=Type it!@" gives command 12 and the
// message "Type it".
TLoginParameters::TLoginParameters(const DString& text)
    : service(text.GetParam("/service=", " ")),
      commandId(text.GetParam("/command=", " ").atoi()),
      uiCommand(text.GetParam("/UICommand=", "#@#")),
      file(text.GetParam("/fitx=", "!@")),
      message(text.GetParam("/msg=", "!@")) {}

TPageLoginPasswordInputBox::TPageLoginPasswordInputBox(TLumtraApp* owner, const DString& parameters)
    : TLumtraScreen(owner, "TPageLoginPasswordInputBox"), commandId(0) {
  TLoginParameters values(parameters);
  service = values.service;
  commandId = values.commandId;
  uiCommand = values.uiCommand;
  file = values.file;
  message = values.message;
  application->engine.Sustituye_Id_Idioma(message);
}

TPageLoginPasswordInputBox::~TPageLoginPasswordInputBox() = default;

// Decides both reading in LoadStored and writing in Store; for another service neither runs.
bool TPageLoginPasswordInputBox::IsStoredService() const {
  return service.Strcmp(kStoredService) == 0;
}

bool TPageLoginPasswordInputBox::FindElements() {
  lblService = FindElementById("lblService", true);
  lblMessage = FindElementById("lblMessage", true);
  txtLogin = FindElementOfKind<TPDAUIEngineElementTextBox>("txtLogin");
  txtPassword = FindElementOfKind<TPDAUIEngineElementTextBox>("txtPassword");
  chkRemember = FindElementOfKind<TPDAUIEngineElementCheckBox>("chkRemember");
  kbbKeyboardBox = FindElementOfKind<TPDAUIEngineElementKeyboardBox>("kbbKeyboardBox");
  btnOk = FindElementById("btnOk", true);
  btnCancel = FindElementById("btnCancel", true);
  // The rest of the page uses these pointers without testing them, so an element added later has
  // to join one of the two checks here.
  for (TPDAUIEngineElement* element : {lblService, lblMessage, btnOk, btnCancel})
    if (element == nullptr) return false;
  return txtLogin != nullptr && txtPassword != nullptr && chkRemember != nullptr && kbbKeyboardBox != nullptr;
}

void TPageLoginPasswordInputBox::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                                      TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  // The page is only marked here; OnRefusedEvent closes it when the "load" or "cancel" command
  // arrives.
  refused_ = !FindElements();
  if (refused_) return;
  // Whatever the skin says, no password is ever painted in the clear.
  txtPassword->showAsteriscs = true;
  // Has to come before the message is built, because LoadStored sets passwordLost_.
  if (IsStoredService()) LoadStored();
  lblService->label = service;
  lblMessage->label = message;
  if (passwordLost_) {
    // The blank only separates two texts; an empty message is replaced by the notice alone.
    if (lblMessage->label.Length() > 0) lblMessage->label << " ";
    lblMessage->label << engine->TranslateText(kPasswordLostText);
  }
  lblMessage->visible = lblMessage->label.Length() > 0;
  kbbKeyboardBox->visible = !engine->HasHardwareKeyboard();
  kbbKeyboardBox->ShowLettersView();
  Relayout();
  SetFocus(txtLogin, true);
  // Raised last, since RefreshButtons reads the focus and the texts set above.
  RaiseCommand("refreshButtons", 0, 0, false);
}

void TPageLoginPasswordInputBox::LoadStored() {
  TConfiguracion& config = application->engine.config;
  txtLogin->value = config.serviceLogin.GetValor();
  if (!config.serviceRemember.loaded) config.serviceRemember.ReadVal2();
  chkRemember->checked = config.serviceRemember.GetValor();
  // The stored password reaches the box only when the remember tick is set.
  if (chkRemember->checked) txtPassword->value = config.servicePassword;
  passwordLost_ = config.servicePassword.Lost();
  if (passwordLost_)
    application->engine.Log(DString("The remembered password was dropped: its key is lost or unreadable"),
                            true);
  // The carets go behind the loaded text, so typing adds to it: "anna" puts the caret at 4.
  txtLogin->caret = txtLogin->value.Length();
  txtPassword->caret = txtPassword->value.Length();
}

// A page whose skin lacks what it needs closes at once, sending nothing.
bool TPageLoginPasswordInputBox::OnRefusedEvent(TPDAUIEngineCommand& command) {
  if (command.name.Strcmp("load") != 0 && command.name.Strcmp("cancel") != 0)
    return TLumtraScreen::OnEvent(command);
  closeCommand.name = "";
  if (!closed) Close(1);
  return true;
}

TPDAUIEngineElementTextBox* TPageLoginPasswordInputBox::FocusedBox() {
  if (focus == txtLogin) return txtLogin;
  if (focus == txtPassword) return txtPassword;
  // Focus may be on a button or nowhere; Edit then swallows the key without changing text.
  return nullptr;
}

bool TPageLoginPasswordInputBox::OnEvent(TPDAUIEngineCommand& command) {
  const DString& name = command.name;
  // Tested first because the handlers below use elements that a refused page may lack.
  if (refused_) return OnRefusedEvent(command);
  if (name.Strcmp("load") == 0) return true;
  if (Edit(name)) {
    RaiseCommand("refreshButtons", 0, 0, false);
  } else if (name.Strcmp("refreshButtons") == 0) {
    RefreshButtons();
  } else if (name.Strcmp("ok") == 0) {
    Ok();
  } else if (name.Strcmp("cancel") == 0) {
    closeCommand.name = "";
    if (!closed) Close(1);
  } else {
    return TLumtraScreen::OnEvent(command);
  }
  return true;
}

// Returns whether the command was an editing one, not whether text changed, so a key at the edge
// of the text still counts as handled.
bool TPageLoginPasswordInputBox::Edit(const DString& name) {
  const bool isKey = IsTypedKey(name);
  if (!isKey && name.Strcmp("back") != 0 && name.Strcmp("left") != 0 && name.Strcmp("right") != 0)
    return false;
  TPDAUIEngineElementTextBox* box = FocusedBox();
  if (box == nullptr) return true;
  if (isKey) {
    TypeUnit(*box, TypedKeyCode(name));
  } else if (name.Strcmp("back") == 0) {
    PressKey(*box, kKeyBackspace);
  } else if (name.Strcmp("left") == 0) {
    // An arrow is passed on only if the caret can move: in "abc" left needs a caret above 0 and
    // right one below 3.
    if (box->caret > 0) KeyDown(*box, 37);
  } else if (box->caret < box->value.Length()) {
    KeyDown(*box, 39);
  }
  box->Invalidate();
  return true;
}

void TPageLoginPasswordInputBox::RefreshButtons() {
  if (TPDAUIEngineElementTextBox* box = FocusedBox()) {
    // A keyboard may come without these keys, hence the null tests. When neither box has the
    // focus, the keys keep their last state.
    if (kbbKeyboardBox->backKey != nullptr) kbbKeyboardBox->backKey->enabled = box->caret > 0;
    if (kbbKeyboardBox->leftKey != nullptr) kbbKeyboardBox->leftKey->enabled = box->caret > 0;
    if (kbbKeyboardBox->rightKey != nullptr)
      kbbKeyboardBox->rightKey->enabled = box->caret < box->value.Length();
  }
  // Both texts are needed before the button is enabled.
  btnOk->enabled = txtLogin->value.Length() > 0 && txtPassword->value.Length() > 0;
  Invalidate();
}

void TPageLoginPasswordInputBox::Ok() {
  // Keeps a second "ok" from sending the password again after the page has closed.
  if (closed) return;
  // Copied first, because Store and Send read the fields and not the boxes.
  login = txtLogin->value;
  password = txtPassword->value;
  closeCommand.name = "";
  if (IsStoredService()) Store();
  Send();
  Close(1);
}

void TPageLoginPasswordInputBox::Store() {
  TConfiguracion& config = application->engine.config;
  config.serviceLogin = login;
  config.serviceRemember = chkRemember->checked;
  // Without the tick an empty password overwrites the one kept earlier, while the user name is
  // still stored.
  config.servicePassword = chkRemember->checked ? password : DString();
}

// The credentials go to the engine's command, else to every page as the UI command.
void TPageLoginPasswordInputBox::Send() {
  // The user name is not part of the text. Password "abc", file "a.txt" and command 12 give
  // "OrvaEngCommand:12,/pwd=abc /fitx=a.txt!@".
  DString credentials("/pwd=");
  credentials << password << " /fitx=" << file << "!@";
  if (commandId > 0) {
    DString text("OrvaEngCommand:");
    text << commandId << "," << credentials;
    engine->PostCommand(TPDAUIEngineCommand(nullptr, text));
    return;
  }
  // With neither kind of command nothing is sent, and Ok still closes the page.
  if (uiCommand.Length() == 0) return;
  DString name(uiCommand);
  // Joined without a separator, so the UI command must bring any it needs.
  name << credentials;
  VectorP<TPDAUIEngineElementPage>& stack = engine->pages;
  for (int i = 0; i < stack.count; i++) {
    // A new command for each page, so one page's changes to it don't reach the next. The loop
    // reads the count again each time, as a handler may change the stack.
    TPDAUIEngineCommand command(nullptr, name);
    stack[i]->OnEvent(command);
  }
}
