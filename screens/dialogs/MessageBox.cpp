/*
 * Shows a message in one of two layouts, chosen by whether the text holds the marker, and turns a
 * button or the end of the countdown into an answer. The handlers set answer first, then pass it
 * or a command string on, and finish in CloseWithAnswer. Load reads kind, caption and text, so a
 * caller must fill them in before showing the box. The quit question takes a detour: its yes opens
 * the save-files page, and the box closes when that page reports back.
 */
#include "screens/dialogs/MessageBox.h"

#include "app/LumtraApp.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Box.h"

const char kMessageBoxLongTextMarker[] = "www.orvane.example";

namespace {

// The table below is indexed by TMessageBoxKind, so its rows must keep the order of the enum.
struct KindLook {
  const char* icon;
  bool yes;
  bool no;
  bool cancel;
};

// Information's OK button depends on the countdown and is decided apart.
const KindLook kKindLooks[] = {
    {"commonInformation", true, false, false},  {"commonWarning", true, false, false},
    {"commonError", true, false, false},        {"commonQuestion", true, true, false},
    {"commonQuestion", true, true, true},       {"commonQuestion", true, true, false},
    {"commonInformation", false, false, false},
};

// A box that soon closes by itself has no OK button: a countdown of 5 hides it, while 6, or 0 for
// no countdown, shows it.
bool InformationShowsOk(int countdownSeconds) {
  return countdownSeconds == 0 || countdownSeconds > 5;
}

}  // namespace

void ShowWarningBox(TLumtraApp& application, const DString& caption, const DString& text) {
  TLumtraScreen* screen = application.CreateScreen("TPageMessageBox", {0});
  auto* box = dynamic_cast<TPageMessageBox*>(screen);
  // The cast fails for null as well as for another class of screen; deleting null does nothing, so
  // both cases can end here.
  if (box == nullptr) {
    delete screen;
    return;
  }
  box->kind = MessageBoxWarning;
  box->caption = caption;
  box->text = text;
  box->engine->ShowPage(box, nullptr);
}

TPageMessageBox::TPageMessageBox(TLumtraApp* owner, int seconds)
    : TLumtraScreen(owner, "TPageMessageBox"),
      kind(MessageBoxInformation),
      answer(MessageBoxAnswerCancel),
      countdownSeconds(seconds),
      reportToEngine(false),
      yesCommandId(-1),
      imgIcon(nullptr),
      lblTitle(nullptr),
      boxBody(nullptr),
      boxMessage(nullptr),
      boxImage(nullptr),
      lblText(nullptr),
      lblSubText(nullptr),
      lblSeconds(nullptr),
      btnYes(nullptr),
      btnNo(nullptr),
      btnCancel(nullptr) {}

TPageMessageBox::~TPageMessageBox() = default;

void TPageMessageBox::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                           TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  FindElements();
  engine->HideSplash();
  lblText->label = text;
  // The result is a position, not a pointer, so 0 means the marker opens the text and counts as
  // found.
  if (text.strstr(kMessageBoxLongTextMarker) >= 0) {
    ShowLongText();
    return;
  }
  ShowKind();
}

void TPageMessageBox::FindElements() {
  imgIcon = FindElementById("imgIcon", true);
  lblTitle = FindElementById("lblTitle", true);
  boxBody = FindElementById("boxBody", true);
  boxMessage = FindElementById("boxMessage", true);
  boxImage = FindElementById("boxImage", true);
  lblText = FindElementById("lblText", true);
  lblSubText = FindElementById("lblSubText", true);
  lblSeconds = FindElementById("lblSeconds", true);
  btnYes = FindElementById("btnYes", true);
  btnNo = FindElementById("btnNo", true);
  btnCancel = FindElementById("btnCancel", true);
}

void TPageMessageBox::ShowCaption() {
  lblTitle->label = caption.Length() > 0 ? caption : engine->TranslateText("{E1}");
}

void TPageMessageBox::ShowKind() {
  // A kind outside the enum would index beyond the table, so the box then keeps the look the skin
  // gave it.
  if (kind < MessageBoxInformation || kind > MessageBoxNoButtons) return;
  const KindLook& look = kKindLooks[kind];
  imgIcon->image = resources.GetImage(look.icon, false, false);
  ShowCaption();
  btnYes->visible = kind == MessageBoxInformation ? InformationShowsOk(countdownSeconds) : look.yes;
  btnNo->visible = look.no;
  btnCancel->visible = look.cancel;
  lblSubText->visible = false;
  lblSeconds->visible = countdownSeconds > 0;
}

void TPageMessageBox::ShowLongText() {
  const float scale = engine->skin.scale;
  const int m = static_cast<int>(scale * 5.0f);
  boxImage->visible = false;
  imgIcon->image = resources.GetImage("commonInformation", false, false);
  ShowCaption();
  btnYes->visible = true;
  btnNo->visible = false;
  btnCancel->visible = false;

  // The box fills the screen but for a margin m on each side. At scale 2, m is 10, so a skin 480
  // wide gives a width of 460 and a maximumWidth of 440.
  width = engine->skin.width - 2 * m;
  height = engine->skin.height - 2 * m;
  left = m;
  top = m;
  maximumWidth = width - 2 * m;
  maximumHeight = height - 2 * m;

  auto* message = static_cast<TPDAUIEngineElementBox*>(boxMessage);
  message->layout = LayoutVerticalScroll;
  // The limit grows with the scale: at scale 2 the skin must be taller than 480, and the minimum
  // height is then 440 - 20 = 420.
  if (engine->skin.height > 240.0f * scale) message->minimumHeight = static_cast<int>(220.0f * scale - 2 * m);

  // The colon stays with the first half: "Details: page" puts "Details:" in lblText and the rest
  // in lblSubText. Without a colon the whole text stays in lblText, where Load put it.
  int colon = text.strchr_inv(':');
  if (colon >= 0) {
    lblText->label = text.SubString(0, colon + 1);
    lblSubText->label = text.SubString(colon + 1);
    lblSubText->label.Saca_Espacios_AntesDespues();
    lblSubText->visible = true;
  } else {
    lblSubText->label = "";
    lblSubText->visible = false;
  }
  lblSeconds->visible = countdownSeconds > 0;

  lblText->flex = 0;
  lblText->font.size = static_cast<int>((engine->skin.fontSizeIncrement + 14) * scale);
  lblText->font.bold = false;
  lblText->font.CreateStockFont(nullptr);

  const int inner = static_cast<int>(scale * 5.0f);
  boxBody->padding.left = boxBody->padding.top = boxBody->padding.right = boxBody->padding.bottom = inner;
}

bool TPageMessageBox::OnEvent(TPDAUIEngineCommand& command) {
  const DString& name = command.name;
  // A second tap before the engine removes the page must not answer twice.
  const bool answered = closed;
  if (name.Strcmp("load") == 0) {
    Relayout();
    // The timer runs only for a countdown; at 1000 ms a tick, countdownSeconds drops by one each
    // second.
    if (countdownSeconds != 0) {
      timerInterval = 1000;
      StartTimer();
    }
    command.handled = false;
  } else if (name.Strcmp("yes") == 0) {
    if (!answered) OnYes();
  } else if (name.Strcmp("no") == 0) {
    if (!answered) {
      answer = MessageBoxAnswerNo;
      CallCallbackRecord();
      CloseWithAnswer(0);
    }
  } else if (name.Strcmp("cancel") == 0) {
    if (!answered) OnCancel();
  } else if (name.Strcmp("showPageInputSaveFiles") == 0) {
    ShowSaveFiles();
  } else if (name.Strcmp("showPageInputSaveFilesEnd") == 0) {
    // The quit question ends here once the save-files page has closed. Its result is not looked
    // at, and answer still holds the yes that OnYes set.
    if (!answered) {
      CallCallbackRecord();
      CloseWithAnswer(1);
    }
  } else {
    command.handled = false;
  }
  return true;
}

void TPageMessageBox::OnYes() {
  answer = MessageBoxAnswerYes;
  // Sent while the box is still on the stack, because Deliver looks for its target one place below
  // the top.
  if (yesCommand.Length() > 0) Deliver(yesCommand, yesParameter);
  // The order of the cases decides: a warning closes with 0 even if it has a command id, and a
  // command id goes before the quit question's save-files step.
  if (kind == MessageBoxWarning) {
    CallCallbackRecord();
    CloseWithAnswer(0);
  } else if (yesCommandId != -1) {
    application->ExecuteCommand(yesCommandId, nullptr, -1);
    CallCallbackRecord();
    CloseWithAnswer(1);
  } else if (kind == MessageBoxQuitQuestion) {
    // The box stays open meanwhile, with no callback made yet; both wait for
    // showPageInputSaveFilesEnd.
    RaiseCommand("showPageInputSaveFiles", 0, 0, false);
  } else {
    CallCallbackRecord();
    CloseWithAnswer(1);
  }
}

void TPageMessageBox::OnCancel() {
  answer = MessageBoxAnswerCancel;
  if (cancelCommand.Length() > 0) Deliver(cancelCommand, cancelParameter);
  CallCallbackRecord();
  CloseWithAnswer(0);
}

void TPageMessageBox::ShowSaveFiles() {
  TLumtraScreen* saveFiles = application->CreateScreen("TPageInputSaveFiles", {2, DString(), DString()});
  // No end event will come without that page, so the box stays open.
  if (saveFiles == nullptr) return;
  saveFiles->closeCommand.name = "showPageInputSaveFilesEnd";
  engine->ShowPage(saveFiles, nullptr);
}

void TPageMessageBox::OnTimer() {
  // Starting from 3, two ticks show 2 and 1, and the third closes the box as a cancel.
  if (--countdownSeconds > 0) {
    lblSeconds->label =
        application->engine.FormateaTiempo(countdownSeconds, false, countdownSeconds > 60, true);
    Invalidate();
    return;
  }
  StopTimer();
  answer = MessageBoxAnswerCancel;
  if (cancelCommand.Length() > 0) Deliver(cancelCommand, cancelParameter);
  CloseWithAnswer(0);
}

void TPageMessageBox::CloseWithAnswer(uint8_t closeResult) {
  // The quit question does not report through EndMessageBox, even with reportToEngine set. For
  // other kinds the report comes before the close.
  if (reportToEngine && kind != MessageBoxQuitQuestion) application->engine.EndMessageBox(answer);
  Close(closeResult);
}

void TPageMessageBox::Deliver(const DString& command, const DString& parameter) {
  VectorP<TPDAUIEngineElementPage>& stack = engine->pages;
  if (stack.count < 2) return;
  TPDAUIEngineCommand record(nullptr, command);
  stack[stack.count - 2]->OnEvent(record);
  // The page below has the first say. The callback runs only if that page left the command
  // unhandled, and it alone receives the parameter.
  if (record.handled || engine->CallbackExecuteCommand == nullptr) return;
  DString argument = parameter;
  bool handled = false;
  engine->CallbackExecuteCommand(engine->callbackUserData, command, argument, 0, &handled);
}

void TPageMessageBox::CallCallbackRecord() {
  if (callbackRecord.function != nullptr) callbackRecord.Answer(answer);
}
