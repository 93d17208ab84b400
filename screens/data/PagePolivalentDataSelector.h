// The data-field page editor: one entry of the data-field layout at a time (the map's
// strip or a page), its fields ticked and ordered in rows, pages added (a name, then a
// template) and removed. Nothing is stored before "ok"; leaving with changes asks first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/Screen.h"
#include "base/DString.h"

class TPDAUIEngineElementBox;
class TPDAUIEngineElementButton;
class TPDAUIEngineElementComboBox;

class TPagePolivalentDataSelector : public TLumtraScreen {
 public:
  TPagePolivalentDataSelector(TLumtraApp* application, int firstEntry);
  ~TPagePolivalentDataSelector() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void OnKeyDown(int key, bool* handled, bool* suppress) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  TPDAUIEngineElementComboBox* cbbPanels = nullptr;
  TPDAUIEngineElement* boxType = nullptr;
  TPDAUIEngineElementBox* boxElements = nullptr;
  TPDAUIEngineElementBox* boxElementTemplate = nullptr;
  TPDAUIEngineElement* btnOk = nullptr;
  TPDAUIEngineElementButton* btnShowHideAll = nullptr;
  TPDAUIEngineElement* btnAddPage = nullptr;
  TPDAUIEngineElement* btnRemovePage = nullptr;
  int32_t firstEntry;
  int32_t fieldCount = 0;
  bool modified = false;
  // Per listed entry, parallel to the combo's items: its id list and its header as stored.
  std::vector<std::string> ids;
  std::vector<std::string> headers;
  std::vector<bool> addedHere;  // pages added on this screen, stored after all others
  DString newPageName;

 private:
  void FindElements();
  void ReadLayout();
  void AddPanelItem(const std::string& header);
  int Selected() const;
  int SelectedTemplate() const;
  void ShowEntry();
  void AddRow(int field, bool ticked, int position, int count, int templateNumber);
  int FocusedField();
  void AddField(int field);
  void RemoveField(int field);
  void MoveField(int field, bool up);
  void AskPageName();
  void PageNamed(TPDAUIEngineCommand& command);
  void AppendPage(TPDAUIEngineCommand& command);
  void RemovePage();
  void Store();
};
