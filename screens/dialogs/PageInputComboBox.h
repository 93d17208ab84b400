// The rows of a combo box in window mode as a list over the whole screen. A tapped row,
// OK or Enter sets the combo box's selection and closes the page; the close command is
// the combo box's own, so the page below hears of the choice as from the combo box.
#pragma once

#include "app/Screen.h"
#include "base/DString.h"
#include "uiengine/widgets/ListBox.h"

class IDC;
class TPDAUIEngineElementComboBox;

class TPageInputComboBox : public TLumtraScreen {
 public:
  // An empty title keeps the skin's.
  TPageInputComboBox(TLumtraApp* application, const DString& title, TPDAUIEngineElementComboBox* comboBox);
  ~TPageInputComboBox() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  // The combo box while it is still on its page; null once the page below rebuilt its
  // elements or closed.
  TPDAUIEngineElementComboBox* ComboBox();

  DString title;

  TPDAUIEngineElement* lblTitle;
  TPDAUIEngineElementListBox* lstItems;
  TPDAUIEngineElement* btnOk;
  TPDAUIEngineElement* btnCancel;

 private:
  void CopyRows(TPDAUIEngineElementComboBox& combo);
  void Choose();
  static void PaintRow(void* context, IDC* dc, int left, int top, int right, int bottom,
                       TPDAUIEngineElementListBox::ListBoxItem* item, bool selected, bool showLabel);

  // The combo box lies on the page below, whose rows a refresh may rebuild while this page
  // is open: it is known by its page and numeric id, never kept as a pointer.
  TPDAUIEngineElementPage* comboPage_;
  int32_t comboId_;
};
