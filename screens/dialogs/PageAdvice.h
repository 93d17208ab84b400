// The notice shown at start-up: a text in the user's language, a box that stops it from
// coming back, and OK or Cancel. The root page reads the answer from the reply's sender
// and ends the program on "cancel".
#pragma once

#include "app/Screen.h"
#include "base/DString.h"

class TPDAUIEngineElement;
class TPDAUIEngineElementCheckBox;

class TPageAdvice : public TLumtraScreen {
 public:
  explicit TPageAdvice(TLumtraApp* application);
  ~TPageAdvice() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;
  DString GetAdviceAnswer() const { return answer; }

  DString answer;  // "ok" or "cancel" once answered

  TPDAUIEngineElement* lblTitle;
  TPDAUIEngineElement* lblAdvice;
  TPDAUIEngineElementCheckBox* chkCheckBox;
  TPDAUIEngineElement* btnOk;
  TPDAUIEngineElement* btnCancel;

 private:
  DString ReadAdvice(const DString& languageCode);
};
