// The template chooser of a new data-field page: templates 1 to 4, each with its picture.
// The opener reads `templateNumber` when the screen closes with 1.
#pragma once

#include <cstdint>

#include "app/Screen.h"

class TPDAUIEngineElementListBox;

class TPagePolivalentDataSelectorTemplate : public TLumtraScreen {
 public:
  // preselected: the template to select first; 0 selects none.
  TPagePolivalentDataSelectorTemplate(TLumtraApp* application, int preselected);
  ~TPagePolivalentDataSelectorTemplate() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  int32_t templateNumber;
  TPDAUIEngineElementListBox* lstItems = nullptr;
  TPDAUIEngineElement* btnOk = nullptr;
};
