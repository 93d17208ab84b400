#include "app/DataItemValue.h"

#include "app/LumtraApp.h"
#include "platform/engine/ValCampo.h"
#include "uiengine/elements/Box.h"
#include "uiengine/widgets/AutoFitLabel.h"

namespace {

TPDAUIEngineElement* FindIn(TPDAUIEngineElement* element, const char* wanted) {
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(element);
  return box != nullptr ? box->FindElementById(wanted, false) : nullptr;
}

}  // namespace

void ShowDataItemValue(TLumtraApp* application, TPDAUIEngineElement* host,
                       TPDAUIEngineElementAutoFitLabel* valueLabel, const TValCampo& value, TColorIG colour) {
  valueLabel->label = value.text;
  valueLabel->foreground[StateNormal] = colour;
  DString unit = application->engine.unidades.Nombre_Unidad(value.unit, false);
  TPDAUIEngineElement* units = FindIn(host, "lblPolivalentDataItemUnits");
  if (units == nullptr) units = FindIn(host, "lblUnits");
  if (units == nullptr && host != nullptr && host->parent != nullptr) {
    host = host->parent;
    units = FindIn(host, "lblUnits");
  }
  if (units == nullptr) {
    if (unit.Length() > 0) valueLabel->label << " " << unit;
    return;
  }
  if (units->label.Strcmp(unit.c_str()) == 0) return;
  units->label = unit;
  host->Relayout();
}
