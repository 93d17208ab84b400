// A horizontal menu of icon buttons and separators. Buttons that do not fit leave the bar
// from the front for an overflow submenu that hangs under an extra "more" button at the
// bar's first place, where they show their captions; every arrangement starts again
// from all entries in the bar, so the split follows the current width.
#pragma once

#include <cstdint>

#include "uiengine/elements/Decorations.h"
#include "uiengine/widgets/Menu.h"

class TPDAUIEngineElementMenuItem;

class TPDAUIEngineElementToolBar : public TPDAUIEngineElementMenu {
 public:
  TPDAUIEngineElementToolBar();
  ~TPDAUIEngineElementToolBar() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  int GetPreferredWidth(int availableHeight) override;
  void SetBounds(int left, int top, int width, int height) override;
  void Paint(IDC& dc, int x, int y) override;
  TPDAUIEngineElement* HitTest(int x, int y) override;
  void CopyFrom(TPDAUIEngineElement* other) override;
  void SaveCompiled(TFicheroKDX& stream) override;

  // Slot the tool bar adds after the box's: removes every entry and the more button.
  virtual void RemoveAllItems();

  // The overflow submenu, or null before the more button exists.
  TPDAUIEngineElementMenu* GetOverflowMenu();

  TPDAUIEngineBackground backgroundSubMenu;
  int32_t paddingSubMenu;
  int32_t marginTopSubMenu;
  int32_t marginLeftSubMenu;
  TPDAUIEngineElementMenuItem* moreButton;  // child 0 once made; owned as a child

 private:
  void CreateMoreButton();
  TPDAUIEngineElementMenu* CreateOverflowMenu();
  void BringEntriesBack(TPDAUIEngineElementMenu* overflow);
  bool HasOverflow();
  bool MoveFirstEntryToOverflow(TPDAUIEngineElementMenu* overflow);
  void MarkEntries(TPDAUIEngineElementMenu* overflow);
};
