// A combo box for one property of an engine element that the element paints itself: the
// current value in the box and each option in the drop-down list. The properties page
// fills the options, one per row; the input combo page borrows the row painting.
#pragma once

#include <cstdint>

#include "base/Vector.h"
#include "platform/engine/GraphicTypes.h"
#include "uiengine/widgets/ComboBox.h"

class TElementoGPS;
class TLumtraApp;
class TValCampo;

class TGadgetElementoGPSAutoPintable : public TPDAUIEngineElementComboBox {
 public:
  TGadgetElementoGPSAutoPintable(TLumtraApp* application, TElementoGPS* element, int fieldId);
  ~TGadgetElementoGPSAutoPintable() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void Paint(IDC& dc, int x, int y) override;
  void DrawListItem(IDC* dc, int left, int top, int right, int bottom,
                    TPDAUIEngineElementListBox::ListBoxItem* item, bool selected, bool showLabel) override;
  // Paints option `row` into the rectangle; the selected flag plays no part.
  void PaintItem(IDC& dc, int left, int top, int right, int bottom, int row, bool selected, bool showLabel);

  TLumtraApp* application;  // not owned
  TElementoGPS* element;    // not owned
  int32_t fieldId;
  VectorP<TValCampo> options;  // owned; row i shows options[i]

 private:
  static void PaintRow(void* context, IDC* dc, int left, int top, int right, int bottom,
                       TPDAUIEngineElementListBox::ListBoxItem* item, bool selected, bool showLabel);
  bool ShowsNone();
};
