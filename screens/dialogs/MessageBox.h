// The message box: a caption, an icon, a message, up to three buttons (yes or OK, no,
// cancel) and an optional countdown that closes it. Besides its close command it can
// answer the engine library (EndMessageBox), call the engine's callback record, deliver a
// command string to the page below and run a command through the command handler.
#pragma once

#include "app/Screen.h"
#include "base/DString.h"
#include "platform/engine/MessageBoxRecord.h"

class TPDAUIEngineElement;

enum TMessageBoxKind {
  MessageBoxInformation = 0,
  MessageBoxWarning = 1,
  MessageBoxError = 2,
  MessageBoxQuestionYesNo = 3,
  MessageBoxQuestionYesNoCancel = 4,
  MessageBoxQuitQuestion = 5,
  MessageBoxNoButtons = 6,
};

// Answers, as the Windows message box numbers them.
enum TMessageBoxAnswer {
  MessageBoxAnswerYes = 6,
  MessageBoxAnswerNo = 7,
  MessageBoxAnswerCancel = 2,
};

// A message holding this text is shown in the long-text layout: one button, no image,
// the text after its last ':' set apart.
extern const char kMessageBoxLongTextMarker[];

// Shows a warning box with that caption and text, that answers nobody.
void ShowWarningBox(TLumtraApp& application, const DString& caption, const DString& text);

class TPageMessageBox : public TLumtraScreen {
 public:
  TPageMessageBox(TLumtraApp* application, int countdownSeconds);
  ~TPageMessageBox() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void OnTimer() override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  // Reports the answer to the engine when asked to, then closes with the result.
  virtual void CloseWithAnswer(uint8_t closeResult);

  int32_t kind;  // TMessageBoxKind
  DString caption;
  DString text;
  // Cancel until a button, the countdown or the save-files page answers, so that a box
  // closed by anything else (a quit) answers cancel.
  int32_t answer;
  int32_t countdownSeconds;
  bool reportToEngine;   // the engine asked for the box and does not wait: EndMessageBox at close
  int32_t yesCommandId;  // -1: none
  DString yesCommand;
  DString yesParameter;
  DString cancelCommand;
  DString cancelParameter;
  TMessageBoxCallbackRecord callbackRecord;

  TPDAUIEngineElement* imgIcon;
  TPDAUIEngineElement* lblTitle;
  TPDAUIEngineElement* boxBody;
  TPDAUIEngineElement* boxMessage;
  TPDAUIEngineElement* boxImage;
  TPDAUIEngineElement* lblText;
  TPDAUIEngineElement* lblSubText;
  TPDAUIEngineElement* lblSeconds;
  TPDAUIEngineElement* btnYes;
  TPDAUIEngineElement* btnNo;
  TPDAUIEngineElement* btnCancel;

 private:
  void FindElements();
  void ShowKind();
  void ShowLongText();
  void ShowCaption();
  void OnYes();
  void OnCancel();
  void ShowSaveFiles();
  // Passes a command string to the page below, then to the command callback.
  void Deliver(const DString& command, const DString& parameter);
  void CallCallbackRecord();
};
