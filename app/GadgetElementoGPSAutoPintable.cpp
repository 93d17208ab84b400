#include "app/GadgetElementoGPSAutoPintable.h"

#include "app/LumtraApp.h"
#include "platform/engine/ElementoGPS.h"
#include "platform/engine/ValCampo.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/ListBox.h"
#include "uiengine/widgets/WidgetSupport.h"

namespace {

// The engine's magnitude whose value -1.0 means "no value".
constexpr int kOptionalMagnitude = 14;
// The element paints on this colour as on a transparent one.
const TColorIG kKeyColour(0xFF00FF);

}  // namespace

TGadgetElementoGPSAutoPintable::TGadgetElementoGPSAutoPintable(TLumtraApp* owner, TElementoGPS* shown,
                                                               int field)
    : application(owner), element(shown), fieldId(field), options(10, 10, true) {}

TGadgetElementoGPSAutoPintable::~TGadgetElementoGPSAutoPintable() = default;

void TGadgetElementoGPSAutoPintable::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                                          TPDAUIEngineElement* parentElement, TPDAUIEngineXml* node,
                                          TFicheroKDX* stream) {
  TPDAUIEngineElementComboBox::Load(owner, pageArgument, parentElement, node, stream);
  listBox->customPaint = true;
  listBox->customItemPainterContext = this;
  listBox->customItemPainter = &TGadgetElementoGPSAutoPintable::PaintRow;
}

void TGadgetElementoGPSAutoPintable::PaintRow(void* context, IDC* dc, int left, int top, int right,
                                              int bottom, TPDAUIEngineElementListBox::ListBoxItem* item,
                                              bool selected, bool showLabel) {
  static_cast<TGadgetElementoGPSAutoPintable*>(context)->DrawListItem(dc, left, top, right, bottom, item,
                                                                      selected, showLabel);
}

bool TGadgetElementoGPSAutoPintable::ShowsNone() {
  if (element == nullptr ||
      application->engine.Magnitud_Campo(static_cast<TEnumCampo>(fieldId)) != kOptionalMagnitude)
    return false;
  TValCampo value;
  element->Retorna_Val_Campo_Global1(fieldId, value, false, false);
  return value.number == -1.0;
}

void TGadgetElementoGPSAutoPintable::Paint(IDC& dc, int x, int y) {
  TRectIG inner = widgets::InnerRect(*this, widgets::OuterRect(*this, x, y));
  DString kept = value;
  value = "";
  TPDAUIEngineElementComboBox::Paint(dc, x, y);
  value = kept;
  inner.right -= inner.Height();
  if (ShowsNone()) {
    // The engine's "none" is the element's label for one paint; the combo box draws its
    // shown value, which keeps its own text.
    label = engine->TranslateText("{E54}");
    value = label;
    TPDAUIEngineElementComboBox::Paint(dc, x, y);
    value = kept;
    label = "";
  } else if (element != nullptr) {
    element->PintaPropiedad(dc, inner, kKeyColour, foreground[StateNormal], fieldId, nullptr, true);
  }
}

void TGadgetElementoGPSAutoPintable::DrawListItem(IDC* dc, int left, int top, int right, int bottom,
                                                  TPDAUIEngineElementListBox::ListBoxItem* item,
                                                  bool selected, bool showLabel) {
  if (dc == nullptr || item == nullptr) return;
  // The list keeps each row apart: the row is found by its address, not by arithmetic.
  for (int row = 0; row < listBox->items.count; ++row) {
    if (&listBox->items[row] == item) {
      PaintItem(*dc, left, top, right, bottom, row, selected, showLabel);
      return;
    }
  }
}

void TGadgetElementoGPSAutoPintable::PaintItem(IDC& dc, int left, int top, int right, int bottom, int row,
                                               bool, bool showLabel) {
  // One option per row; a row without one (the page adds them together) paints nothing.
  if (element == nullptr || row < 0 || row >= options.count) return;
  TRectIG rect(left, top, right, bottom);
  if (application->engine.Magnitud_Campo(static_cast<TEnumCampo>(fieldId)) == kOptionalMagnitude)
    rect.Inflate(-40, -5, -40, -5);
  else
    rect.Inflate(-1, -1, -1, -1);
  element->PintaPropiedad(dc, rect, kKeyColour, foreground[StateNormal], fieldId, options[row], showLabel);
}
