// The engine's languages, each with its flag, the current one chosen; OK switches the
// program to the chosen language.
#pragma once

#include <cstdint>

#include "app/Screen.h"

class TPDAUIEngineElement;
class TPDAUIEngineElementListBox;

class TPageChooseLanguage : public TLumtraScreen {
 public:
  explicit TPageChooseLanguage(TLumtraApp* application);
  ~TPageChooseLanguage() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  TPDAUIEngineElementListBox* lstItems;
  TPDAUIEngineElement* btnOk;
  TPDAUIEngineElement* btnCancel;
  int32_t currentLanguage;  // -1 until the current language's row is met

 private:
  void FillLanguages();
  void MarkSelection();
};
