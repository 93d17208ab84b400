// A box of menu items shown on demand: as a pop-up of its page placed at a point and kept
// on the screen, or through the application as a full-screen context-menu page. Closing
// the pop-up raises its hide command. Menus are written in pages or built in code.
#pragma once

#include <cstdint>

#include "base/DString.h"
#include "uiengine/elements/Box.h"

// Values of the "mode" attribute.
enum TPDAUIEngineMenuMode {
  MenuModePopup = 0,   // "Default"
  MenuModeWindow = 1,  // "Window"
};

class TPDAUIEngineElementMenu : public TPDAUIEngineElementBox {
 public:
  TPDAUIEngineElementMenu();
  ~TPDAUIEngineElementMenu() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void OnKeyDown(int key, bool* handled, bool* suppress) override;
  void OnKeyUp(int key, bool* handled, int heldMs) override;
  void CopyFrom(TPDAUIEngineElement* other) override;
  void SaveCompiled(TFicheroKDX& stream) override;

  // Opens the menu at (x, y) by its mode; the text becomes the hide command.
  void Show(int x, int y, const DString& hideCommand);

  DString onHideCommand;
  bool showImages;  // copied into the items by the application's menu builders
  bool showChecks;  // the same for the items' check marks (showcheck); set in code
  int32_t mode;     // TPDAUIEngineMenuMode

 private:
  void ShowAsPopup(int x, int y);
};
