// The full-screen text entry: a title, an optional prompt with its icon, one text box, the
// on-screen keyboard and, when the setting allows, copy and paste. It answers the engine's
// text requests (every "ok" and every completed cancel), the screen that opened it
// (through its reply) and a skin text box that wanted its keyboard (written back on "ok").
#pragma once

#include <cstdint>

#include "app/InputBoxAnswer.h"
#include "app/Screen.h"
#include "base/DString.h"

class TPDAUIEngineElementKeyboardBox;
class TPDAUIEngineElementTextBox;

enum TInputBoxKind { TextInput = 0, NumberInput = 1, DigitsInput = 2 };

class TPageInputBox : public TLumtraScreen, public TInputBoxAnswer {
 public:
  TPageInputBox(TLumtraApp* application, const DString& title, const DString& prompt,
                const DString& startValue, TPDAUIEngineElementTextBox* targetTextBox, int kind,
                bool selectAll, bool closeAll);
  ~TPageInputBox() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;
  DString GetInputBoxText() override { return resultText; }

  // The target text box while it is still on its page; null once that page rebuilt its
  // elements or closed.
  TPDAUIEngineElementTextBox* TargetTextBox();

  DString title, prompt, startValue;
  int kind;
  bool selectAll;
  bool edited;
  bool closeAll;
  DString resultText;

  TPDAUIEngineElement* imgIcon = nullptr;
  TPDAUIEngineElement* lblTitle = nullptr;
  TPDAUIEngineElement* lblMessage = nullptr;
  TPDAUIEngineElementKeyboardBox* kbbKeyboardBox = nullptr;
  TPDAUIEngineElementTextBox* txtValue = nullptr;
  TPDAUIEngineElement* btnOk = nullptr;
  TPDAUIEngineElement* btnCopy = nullptr;
  TPDAUIEngineElement* btnPaste = nullptr;
  TPDAUIEngineElement* btnCancel = nullptr;

 private:
  // False when an element is missing or of another kind: the page refuses to run.
  bool FindElements();
  bool OnRefusedEvent(TPDAUIEngineCommand& command);
  void TakeFromTarget(TPDAUIEngineElementTextBox& target);
  bool Edit(const DString& name);
  void SendToKeyboard(const char* name);
  void RefreshKeys();
  void Ok();
  void Cancel();
  void EndCancelled();

  // The target lies on the page below, whose elements a refresh may rebuild while this
  // page is open: it is known by its page and numeric id, never kept as a pointer.
  TPDAUIEngineElementPage* targetPage_;
  int32_t targetId_;
  bool refused_ = false;
};
