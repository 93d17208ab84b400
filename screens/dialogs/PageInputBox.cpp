/*
 * Lets the user edit one text on its own page with an on-screen keyboard, then reports it to the
 * engine and, if there is one, writes it into a target text box. Load copies the start value and
 * the target's input rules into txtValue. Key events pass through Edit, after which a
 * "refreshkeys" sent through the keyboard comes back and ends in RefreshKeys. Ok, EndCancelled and
 * OnRefusedEvent each give the engine its answer before closing, and the closed flag keeps that to
 * one answer per page.
 */
#include "screens/dialogs/PageInputBox.h"

#include "app/KeyTyping.h"
#include "app/LumtraApp.h"
#include "screens/dialogs/MessageBox.h"
#include "uiengine/Command.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/widgets/KeyboardBox.h"
#include "uiengine/widgets/Label.h"
#include "uiengine/widgets/TextBox.h"

namespace {

constexpr int kKeyBackspace = 8;
constexpr int kKeyLeft = 37;
constexpr int kKeyRight = 39;

}  // namespace

// The target is remembered by its page and numeric id instead of by pointer, because it may
// disappear while this page is open; a null target gives a null page.
TPageInputBox::TPageInputBox(TLumtraApp* owner, const DString& titleText, const DString& promptText,
                             const DString& value, TPDAUIEngineElementTextBox* target, int inputKind,
                             bool selectWhole, bool closeAllPages)
    : TLumtraScreen(owner, "TPageInputBox"),
      title(titleText),
      prompt(promptText),
      startValue(value),
      kind(inputKind),
      selectAll(selectWhole),
      edited(false),
      closeAll(closeAllPages),
      targetPage_(target != nullptr ? target->page : nullptr),
      targetId_(target != nullptr ? target->numericId : 0) {}

TPageInputBox::~TPageInputBox() = default;

TPDAUIEngineElementTextBox* TPageInputBox::TargetTextBox() {
  // The stack test comes before targetPage_ is dereferenced, as the page may have been closed
  // meanwhile. Callers must expect null and should look the target up afresh for each use.
  if (targetPage_ == nullptr || engine == nullptr || !engine->IsOnStack(targetPage_)) return nullptr;
  return dynamic_cast<TPDAUIEngineElementTextBox*>(targetPage_->FindByNumericId(targetId_));
}

bool TPageInputBox::FindElements() {
  imgIcon = FindElementById("imgIcon", true);
  lblTitle = FindElementById("lblTitle", true);
  lblMessage = FindElementById("lblMessage", true);
  kbbKeyboardBox = FindElementOfKind<TPDAUIEngineElementKeyboardBox>("kbbKeyboardBox");
  txtValue = FindElementOfKind<TPDAUIEngineElementTextBox>("txtValue");
  btnOk = FindElementById("btnOk", true);
  btnCopy = FindElementById("btnCopy", true);
  btnPaste = FindElementById("btnPaste", true);
  btnCancel = FindElementById("btnCancel", true);
  for (TPDAUIEngineElement* element : {imgIcon, lblTitle, lblMessage, btnOk, btnCopy, btnPaste, btnCancel})
    if (element == nullptr) return false;
  return kbbKeyboardBox != nullptr && txtValue != nullptr;
}

void TPageInputBox::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
                         TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  // If a needed element is missing, nothing more is set up, and OnEvent sends every event to
  // OnRefusedEvent.
  refused_ = !FindElements();
  if (refused_) return;
  lblTitle->label = title.Length() > 0 ? title : engine->TranslateText("{E1}");
  lblMessage->label = prompt;
  txtValue->value = startValue;
  txtValue->caret = txtValue->value.Length();
  txtValue->showVirtualKeyboardOnlyOnClick = false;
  // This follows the default title and value because the target's label, when one is found,
  // replaces the title.
  if (TPDAUIEngineElementTextBox* target = TargetTextBox()) TakeFromTarget(*target);
  TboolConfig& copyPaste = application->engine.config.showCopyPasteButtons;
  // The setting is read on first need, before GetValor is asked for it.
  if (!copyPaste.loaded) copyPaste.ReadVal2();
  btnCopy->visible = btnPaste->visible = copyPaste.GetValor();
  imgIcon->visible = lblMessage->visible = prompt.Length() > 0;
  kbbKeyboardBox->visible = !engine->HasHardwareKeyboard();
  if (kind == NumberInput)
    kbbKeyboardBox->ShowSymbolsView();
  else if (kind == DigitsInput)
    kbbKeyboardBox->ShowDigitsView();
  else
    kbbKeyboardBox->ShowLettersView();
  // Selecting comes after the value has been set, so that the whole start text is covered.
  if (selectAll) txtValue->SelectAll();
  Relayout();
}

// The title comes from the last label of the target's page that names the target.
void TPageInputBox::TakeFromTarget(TPDAUIEngineElementTextBox& target) {
  txtValue->onlyAllowAppend = target.onlyAllowAppend;
  txtValue->onlyAcceptKeyCharNumbers = target.onlyAcceptKeyCharNumbers;
  // A password stays masked here too.
  txtValue->showAsteriscs = target.showAsteriscs;
  VectorP<TPDAUIEngineElement> all(0, 32, false);
  targetPage_->CollectDescendants(all, false);
  for (int i = 0; i < all.count; i++) {
    auto* label = dynamic_cast<TPDAUIEngineElementLabel*>(all[i]);
    // A target without an id is skipped, since labels with an empty forId would otherwise all
    // match. There is no break after a match, which is why the last label wins.
    if (label == nullptr || target.id.Length() == 0 || label->forId.Strcmp(target.id.c_str()) != 0) continue;
    DString text = label->label;
    for (int k = 0; k < text.Length(); k++)
      if (text[k] == ':') text[k] = ' ';
    lblTitle->label = text;
  }
}

bool TPageInputBox::OnEvent(TPDAUIEngineCommand& command) {
  const DString& name = command.name;
  // This test comes first because the branches below use elements that a refused page may lack.
  if (refused_) return OnRefusedEvent(command);
  if (name.Strcmp("load") == 0) {
    SetFocus(txtValue, true);
    // The request goes through the keyboard and returns here as a "refreshkeys" event, which runs
    // RefreshKeys.
    SendToKeyboard("refreshkeys");
  } else if (Edit(name)) {
    SendToKeyboard("refreshkeys");
  } else if (name.Strcmp("btnBackPressed") == 0) {
    // The keyboard passes "back" up to this page, where Edit deletes the character.
    SendToKeyboard("back");
    edited = true;
  } else if (name.Strcmp("btnBackUnpressed") == 0) {
    SendToKeyboard("unkey");
  } else if (name.Strcmp("refreshkeys") == 0) {
    RefreshKeys();
  } else if (name.Strcmp("copy") == 0) {
    engine->CopyToClipboard(txtValue->GetSelectedText());
  } else if (name.Strcmp("paste") == 0) {
    txtValue->InsertText(engine->GetClipboardText());
    SendToKeyboard("refreshkeys");
  } else if (name.Strcmp("ok") == 0) {
    Ok();
  } else if (name.Strcmp("cancel") == 0) {
    Cancel();
  } else if (name.Strcmp("showCancelAdvice") == 0) {
    application->ShowMessageBox(engine->TranslateText("{E318}").c_str(), "",
                                MessageBoxDoNotWait | MessageBoxButtonsYesNo, 0, nullptr,
                                "showCancelAdviceEnd", nullptr, nullptr, nullptr, nullptr);
  } else if (name.Strcmp("showCancelAdviceEnd") == 0) {
    auto* box = dynamic_cast<TPageMessageBox*>(command.sender);
    // Any answer but Yes leaves the page open with its text as it was.
    if (box != nullptr && box->answer == MessageBoxAnswerYes) EndCancelled();
  } else if (name.Strcmp("orvaEngine_datosModificados") == 0) {
    kbbKeyboardBox->RefreshKeys();
  } else {
    return TLumtraScreen::OnEvent(command);
  }
  return true;
}

// The keyboard's editing keys; caret moves leave `edited` alone.
bool TPageInputBox::Edit(const DString& name) {
  TPDAUIEngineElementTextBox& box = *txtValue;
  if (name.Strcmp("space") == 0) {
    TypeUnit(box, ' ');
  } else if (name.Strcmp("back") == 0) {
    PressKey(box, kKeyBackspace);
  } else if (name.Strcmp("left") == 0) {
    PressKey(box, kKeyLeft);
    // Returning here skips the line below that marks the text as edited, so moving the caret alone
    // never causes the cancel question.
    return true;
  } else if (name.Strcmp("right") == 0) {
    PressKey(box, kKeyRight);
    return true;
  } else if (IsTypedKey(name)) {
    TypeUnit(box, TypedKeyCode(name));
  } else {
    return false;
  }
  edited = true;
  return true;
}

// The keyboard hands these back up to the page, running its own part on the way.
void TPageInputBox::SendToKeyboard(const char* name) {
  TPDAUIEngineCommand command(kbbKeyboardBox, name);
  kbbKeyboardBox->OnEvent(command);
}

void TPageInputBox::RefreshKeys() {
  const int caret = txtValue->caret;
  const DString& text = txtValue->value;
  TPDAUIEngineElementKeyboardBox& keyboard = *kbbKeyboardBox;
  // Every key is enabled first and then switched off by caret position, so no state is left from
  // the last call. With an empty text the caret is at both ends, and all three end up disabled.
  for (TPDAUIEngineElement* key : {static_cast<TPDAUIEngineElement*>(keyboard.backKey),
                                   static_cast<TPDAUIEngineElement*>(keyboard.leftKey),
                                   static_cast<TPDAUIEngineElement*>(keyboard.rightKey)})
    if (key != nullptr) key->enabled = true;
  if (caret == 0) {
    if (keyboard.backKey != nullptr) keyboard.backKey->enabled = false;
    if (keyboard.leftKey != nullptr) keyboard.leftKey->enabled = false;
  }
  if (caret == text.Length() && keyboard.rightKey != nullptr) keyboard.rightKey->enabled = false;
  // A masked value cannot be copied, which would reveal it in the clipboard.
  btnCopy->enabled = !txtValue->showAsteriscs && txtValue->GetSelectedText().Length() > 0;
  btnPaste->enabled = true;
  if (kind == NumberInput) {
    // The allowed set follows the caret and the text. With "12" and the caret at 2 it is the
    // digits plus "." and ","; with "1.5" just the digits. A minus is offered at position 0 while
    // the text has none.
    DString allowed("1234567890");
    if (caret == 0 && text.strchr('-') < 0) allowed << "-";
    if (caret > 0 && text.strchr('.') < 0 && text.strchr(',') < 0) allowed << ".,";
    keyboard.SetAllowedChars(allowed);
  }
  Invalidate();
}

void TPageInputBox::Ok() {
  if (closed) return;
  // The text is kept in resultText before the engine is told, and the same copy then goes to the
  // target.
  resultText = txtValue->value;
  application->engine.EndInputText(true, resultText);
  if (TPDAUIEngineElementTextBox* target = TargetTextBox()) {
    target->value = resultText;
    target->caret = target->value.Length();
    // The old selection refers to the replaced text, so it is dropped and the caret goes to the
    // end.
    target->selectionAnchor = -1;
    target->Invalidate();
    // The target's command is raised last, after its value and caret are final, and the pointer is
    // not used again afterwards.
    if (target->onCommand.Length() > 0) target->RaiseCommand(target->onCommand, 0, 0, true);
  }
  if (closeAll)
    engine->CloseAllPagesToRoot();
  else
    Close(1);
}

void TPageInputBox::Cancel() {
  if (closed) return;
  // The question is asked only if there is something to lose: text typed and then fully erased
  // closes at once.
  if (edited && txtValue->value.Length() > 0) {
    RaiseCommand("showCancelAdvice", 0, 0, false);
    return;
  }
  EndCancelled();
}

// A page whose skin lacks what it needs answers as cancelled at once and closes.
bool TPageInputBox::OnRefusedEvent(TPDAUIEngineCommand& command) {
  if (command.name.Strcmp("load") != 0 && command.name.Strcmp("cancel") != 0)
    return TLumtraScreen::OnEvent(command);
  if (!closed) {
    // The start value is given back because txtValue may be the very element that is missing.
    application->engine.EndInputText(false, startValue);
    Close(0);
  }
  return true;
}

void TPageInputBox::EndCancelled() {
  if (closed) return;
  application->engine.EndInputText(false, txtValue->value);
  Close(0);
}
