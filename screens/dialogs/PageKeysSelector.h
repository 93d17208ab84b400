// Which command each editable hardware-key definition runs: a row per definition with a
// combo box of the offered commands. "ok" writes the choices into the key definitions and
// saves the whole key file beside the program.
#pragma once

#include <cstdint>
#include <vector>

#include "app/Screen.h"

class TPDAUIEngineElementComboBox;

class TPageKeysSelector : public TLumtraScreen {
 public:
  // The key file the page always writes, in the program's folder.
  static const char kKeyFile[];
  static const char kEnginePrefix[];

  explicit TPageKeysSelector(TLumtraApp* application);
  ~TPageKeysSelector() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  // The commands offered, -1 for none.
  static const std::vector<int>& OfferedCommands();

  TPDAUIEngineElementBox* rptRepeater = nullptr;
  TPDAUIEngineElementBox* rpiRepeaterItem = nullptr;
  TPDAUIEngineElement* btnOk = nullptr;
  std::vector<int> offered;
  bool modified = false;

 private:
  void BuildRows();
  DString RowTitle(const DString& title);
  DString CommandText(const DString& command);
  void FillCombo(TPDAUIEngineElementComboBox* combo);
  void Store();
  void Save();
};
