// The data-field pages: a slider of pages, each laid out by one of five templates and
// filled with live engine fields, as the data-field layout text describes them. A long
// press on a field opens its menu (choose another field, edit the pages, the field's own
// commands); the page shown last is where the screen opens again.
#pragma once

#include <cstdint>

#include "app/Screen.h"
#include "app/ScreenOperations.h"
#include "platform/engine/Comandas.h"

struct TDataFieldEntry;
class TPDAUIEngineElementBox;
class TPDAUIEngineElementMenu;
class TPDAUIEngineElementSliderBox;

class TPagePolivalentData : public TLumtraScreen, public TDataFieldViews {
 public:
  static constexpr int kTemplates = 5;

  explicit TPagePolivalentData(TLumtraApp* application);
  ~TPagePolivalentData() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnLongPress(int x, int y, bool* handled) override;
  void OnTimer() override;
  bool OnEvent(TPDAUIEngineCommand& command) override;
  // Steps to the next page; wrapping round to the first closes the screen.
  void ChangeView() override;

  TPDAUIEngineElement* lblTitle = nullptr;
  TPDAUIEngineElementSliderBox* boxSlider = nullptr;
  TPDAUIEngineElementBox* boxPageTemplate[kTemplates] = {};
  TPDAUIEngineElementBox* boxFieldTemplate = nullptr;
  TPDAUIEngineElement* btnPrevious = nullptr;
  TPDAUIEngineElement* btnNext = nullptr;
  TPDAUIEngineElement* btnCancel = nullptr;
  TPDAUIEngineElement* btnMap = nullptr;
  TPDAUIEngineElementMenu* ctmContextMenu = nullptr;
  TVectorComandas contextCommands;
  int pressedSlot = 0;  // the slot whose menu is open, 1-based; 0: none known

 private:
  void FindElements();
  bool OverRootPage();
  void BuildPages();
  void AddPage(const TDataFieldEntry& entry);
  TPDAUIEngineElementBox* NewField(int id);
  void Step(bool forward);
  void RefreshButtons();
  void ShowContextMenu(TPDAUIEngineCommand& command);
  void RunMenuItem(TPDAUIEngineCommand& command);
  bool CollectShownCard(VectorP<TPDAUIEngineElement>& descendants);
  int SlotReference(int id);
  int SlotOf(const TPDAUIEngineElement* pressed);
  void ZoomGraphs(bool in);
};
