// The tool-bar buttons selector: the commands of the tool bar in force, ticked and in
// order, then the other commands it offers; "ok" stores the list for this and the next run.
#pragma once

#include <vector>

#include "app/Screen.h"

class TDibIG;
class TPDAUIEngineElementBox;

class TPageToolbarButtonsSelector : public TLumtraScreen {
 public:
  explicit TPageToolbarButtonsSelector(TLumtraApp* application);
  ~TPageToolbarButtonsSelector() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void OnKeyDown(int key, bool* handled, bool* suppress) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  // The commands offered, in the order of their rows.
  static const std::vector<int>& OfferedCommands();

  TPDAUIEngineElementBox* boxElements = nullptr;
  TPDAUIEngineElementBox* boxElementTemplate = nullptr;
  TPDAUIEngineElement* btnOk = nullptr;
  // The ids of the list being edited, in tool-bar order; ids not offered stay, unshown.
  std::vector<int> selection;
  bool modified = false;

 private:
  void BuildRows(int focusId);
  TPDAUIEngineElementBox* AddRow(int id, bool ticked, bool up, bool down);
  TDibIG* CommandPicture(int id);
  void Move(int id, bool up);
  void Store();
};
