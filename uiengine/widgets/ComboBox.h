// One line of text (value) with an optional image and a drop-down arrow; the entries live
// in a list box the combo box owns. In mode Default the list drops down as a pop-up of the
// page; in mode Window the application's full-screen chooser page lists them. Choosing
// raises onCommand; the screen then refreshes value with SetSelectedIndex.
#pragma once

#include <cstdint>

#include "base/DString.h"
#include "uiengine/elements/Element.h"
#include "uiengine/widgets/ListBox.h"

class TDibIG;

// Values of the "mode" attribute.
enum TPDAUIEngineComboBoxMode {
  ComboBoxModeDefault = 0,  // "Default": the list drops down under the combo box
  ComboBoxModeWindow = 1,   // "Window": the application's chooser page
};

class TPDAUIEngineElementComboBox : public TPDAUIEngineElement {
 public:
  TPDAUIEngineElementComboBox();
  ~TPDAUIEngineElementComboBox() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  int GetPreferredHeight(int availableWidth) override;
  int GetPreferredWidth(int availableHeight) override;
  void SetBounds(int left, int top, int width, int height) override;
  void Paint(IDC& dc, int x, int y) override;
  TPDAUIEngineElement* FindByNumericId(int id) override;
  void OnMouseDown(int x, int y, int button, int a, int b) override;
  void OnMouseWheel(int x, int y, int delta) override;
  bool OnMouseUp(int x, int y, int button, bool* handled) override;
  void OnKeyDown(int key, bool* handled, bool* suppress) override;
  void OnKeyUp(int key, bool* handled, int heldMs) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;
  void DetachFromPage() override;
  void CopyFrom(TPDAUIEngineElement* other) override;
  void SaveCompiled(TFicheroKDX& stream) override;

  // For subclasses that draw their entries themselves through the list box's
  // customItemPainter; the combo box never calls it.
  virtual void DrawListItem(IDC* dc, int left, int top, int right, int bottom,
                            TPDAUIEngineElementListBox::ListBoxItem* item, bool selected, bool showLabel);

  void ShowList();
  int GetSelectedIndex();
  // Sets the selection and shows its label (empty for -1); raises nothing.
  void SetSelectedIndex(int index);

  DString value;
  int32_t mode;                         // TPDAUIEngineComboBoxMode
  TPDAUIEngineElementListBox* listBox;  // owned
  DString beforeShowListCommand;
  TDibIG* arrowImage;  // the two are borrowed from the page's image cache
  TDibIG* arrowPressedImage;
  bool hideImageInSelectedItem;

 private:
  bool ListIsOpen();
  bool PageHasPopup();
  void PlaceDropDown();
  int TextAlign();
  void PaintEntryImage(IDC& dc, TRectIG& text, int alignment);
  void PaintArrow(IDC& dc, const TRectIG& outer, int alignment);
};
