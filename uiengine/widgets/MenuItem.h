// One entry of a menu: a box that draws itself as a caption with an optional image and
// check mark, raises its command when tapped (once, or again and again while held) and
// opens a submenu when its first child is a menu. Inside a tool bar the same class is an
// icon button, and the tool bar's overflow ("more") button.
#pragma once

#include <cstdint>
#include <memory>

#include "base/DString.h"
#include "uiengine/elements/Box.h"

class TDibIG;
class TItemComanda;
class TPDAUIEngineElementMenu;

class TPDAUIEngineElementMenuItem : public TPDAUIEngineElementBox {
 public:
  // The label and command of a tool bar's overflow button: an item with this label draws
  // an arrow and measures one character wide.
  static constexpr char kOverflowLabel[] = "AAA";

  TPDAUIEngineElementMenuItem();
  ~TPDAUIEngineElementMenuItem() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  int GetPreferredHeight(int availableWidth) override;
  int GetPreferredWidth(int availableHeight) override;
  void Paint(IDC& dc, int x, int y) override;
  // The item is hit as a whole; its submenu is shown apart, as a pop-up.
  TPDAUIEngineElement* HitTest(int x, int y) override;
  void OnMouseEnter(int x, int y, int button) override;
  void OnMouseDown(int x, int y, int button, int a, int b) override;
  void OnMouseMove(int x, int y, int button, bool* handled, int a, int b) override;
  bool OnMouseUp(int x, int y, int button, bool* handled) override;
  void OnMouseLeave(int x, int y, int button) override;
  void OnKeyDown(int key, bool* handled, bool* suppress) override;
  void OnKeyUp(int key, bool* handled, int heldMs) override;
  void OnTimer() override;
  void CopyFrom(TPDAUIEngineElement* other) override;
  void SaveCompiled(TFicheroKDX& stream) override;

  // The first child when it is a menu; null otherwise.
  TPDAUIEngineElementMenu* GetSubmenu();
  bool IsSubmenuOpen();

  bool inToolBar;
  int32_t checked;  // 0 or 1
  bool showcheck;
  bool showImage;
  bool showLabel;
  DString imagePressedName;
  TDibIG* imagePressed;  // borrowed from the page's resource cache
  DString imageDisabledName;
  TDibIG* imageDisabled;
  TDibIG* checkImage;
  bool raiseMultipleCommandsWhenPressed;
  bool repeatFired;  // the current press has repeated its command
  // The application's menu builders keep the command they built the item from and their
  // own values here; the item never reads them.
  TItemComanda* commandItem;  // not owned
  int32_t userValue1;
  int32_t userValue2;
  intptr_t userValue3;  // may hold a pointer
  float imageScale;     // 0 (or up to 0.1): the layout scale

 private:
  struct Look;
  Look ChooseLook();
  float ItemImageScale();
  int TextWidth();
  void PaintCaption(IDC& dc, const Look& look, TRectIG text);
  void PaintOverflowArrow(IDC& dc, const Look& look, const TRectIG& text, int x, int y);
  void PaintSubmenuArrow(IDC& dc, const Look& look, const TRectIG& outer, const TRectIG& text);
  void PaintCheckMark(IDC& dc, const TRectIG& outer, const TRectIG& text);
  void PaintImage(IDC& dc, const TRectIG& outer);
  void PaintFaded(IDC& dc, const TRectIG& destination);
  void OpenSubmenu(TPDAUIEngineElementMenu* submenu, int releaseY);
  TRectIG PlaceSubmenu(TPDAUIEngineElementMenu* submenu, int releaseY);
  bool SubmenuTakesFocusItself();
  void FocusSibling(int step);

  // The disabled look fades a 16-bit copy of the image; the cached image itself is shared
  // by every element that shows it and must stay as it is.
  std::unique_ptr<TDibIG> fadedImage;
  const TDibIG* fadedSource = nullptr;
};
