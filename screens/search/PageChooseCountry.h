// The country chooser: the countries the engine has address data for, the current one
// checked; the chosen country's name goes back to the opener, which hands it to the
// engine.
#pragma once

#include <cstdint>

#include "app/Screen.h"
#include "base/DString.h"

class TPDAUIEngineElement;
class TPDAUIEngineElementListBox;

class TPageChooseCountry : public TLumtraScreen {
 public:
  explicit TPageChooseCountry(TLumtraApp* application);
  ~TPageChooseCountry() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  TPDAUIEngineElementListBox* lstItems;
  TPDAUIEngineElement* btnOk;
  TPDAUIEngineElement* btnCancel;
  int32_t initialIndex;   // the engine's country when the page was loaded; -1: none
  DString chosenCountry;  // read by the opener on the reply

 private:
  void OnSelectionChanged();
};
