// The field chooser: puts one data field into one slot of the data-field layout text,
// given as entry x 256 + slot (from 1), or 0 to replace the first place of the current
// field wherever it stands. Closes with 1 when the layout changed.
#pragma once

#include <cstdint>

#include "app/Screen.h"

class TPDAUIEngineElementButton;
class TPDAUIEngineElementListBox;

class TPagePolivalentDataSelectorField : public TLumtraScreen {
 public:
  TPagePolivalentDataSelectorField(TLumtraApp* application, int slotReference, int currentField);
  ~TPagePolivalentDataSelectorField() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  int32_t slotReference;
  int32_t currentField;
  TPDAUIEngineElementListBox* lstItems = nullptr;
  TPDAUIEngineElementButton* btnShowHideAll = nullptr;

 private:
  void FillList();
  // The layout with the choice written in; false when nothing was replaced.
  bool WriteChoice(int chosen);
};
