// A tab box: a row of tab buttons and a box of tab pages, its two children. Tapping a
// button presses it, releases the others and shows the page at the same list position.
// The selection lives in the buttons' pressed flags and the pages' visible flags.
#pragma once

#include "uiengine/elements/Box.h"
#include "uiengine/widgets/Button.h"

class TPDAUIEngineElementTabBoxButtons;
class TPDAUIEngineElementTabBoxPages;

class TPDAUIEngineElementTabBox : public TPDAUIEngineElementBox {
 public:
  TPDAUIEngineElementTabBox();
  ~TPDAUIEngineElementTabBox() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void SaveCompiled(TFicheroKDX& stream) override;

  // The index counts visible buttons; buttons and pages pair by their list positions.
  void SetSelectedIndex(int index);
  int GetSelectedIndex();

  TPDAUIEngineElementTabBoxButtons* buttons;  // the first child, when the shape is right
  TPDAUIEngineElementTabBoxPages* pages;      // the second child, when the shape is right
};

// The row of tab buttons.
class TPDAUIEngineElementTabBoxButtons : public TPDAUIEngineElementBox {
 public:
  TPDAUIEngineElementTabBoxButtons();
  ~TPDAUIEngineElementTabBoxButtons() override;
};

// One tab button: it stays down once tapped, and tells its tab box.
class TPDAUIEngineElementTabBoxButton : public TPDAUIEngineElementButton {
 public:
  TPDAUIEngineElementTabBoxButton();
  ~TPDAUIEngineElementTabBoxButton() override;

  void OnMouseDown(int x, int y, int button, int a, int b) override;
};

// The box of tab pages.
class TPDAUIEngineElementTabBoxPages : public TPDAUIEngineElementBox {
 public:
  TPDAUIEngineElementTabBoxPages();
  ~TPDAUIEngineElementTabBoxPages() override;
};

// One page of content.
class TPDAUIEngineElementTabBoxPage : public TPDAUIEngineElementBox {
 public:
  TPDAUIEngineElementTabBoxPage();
  ~TPDAUIEngineElementTabBoxPage() override;
};
