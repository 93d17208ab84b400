/*
 * Writes the speed field into the value label and paints it, in alarm colours when the speed is
 * too high. The value label is altered only for the length of one paint, while the units label
 * keeps its look until a later paint changes it. The units are therefore updated last, when the
 * value label has its skin's look back and can serve as the model for the calm state.
 */
#include "app/UserControlVelocity.h"

#include "app/LumtraApp.h"
#include "platform/engine/EnumCampo.h"

namespace {
// A darker red than the device's 0x1402FD: the over-limit speed and unit stand on white
// plates, where that red reads at 4:1 and this one at 5.5:1.
constexpr uint32_t kAlertRed = 0x0000D5;
}  // namespace

TUserControlVelocity::TUserControlVelocity(TLumtraApp* owner)
    : TUserControlVelocity(owner, "usercontrolVelocity") {}

TUserControlVelocity::TUserControlVelocity(TLumtraApp* owner, const char* type)
    : TLumtraUserControl(owner, type) {}

TUserControlVelocity::~TUserControlVelocity() = default;

void TUserControlVelocity::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                                TPDAUIEngineElement* parentElement, TPDAUIEngineXml* node,
                                TFicheroKDX* stream) {
  TLumtraUserControl::Load(owner, pageArgument, parentElement, node, stream);
  valueLabel = Child("lblValue");
}

void TUserControlVelocity::Paint(IDC& dc, int x, int y) {
  TValCampo speed;
  ReadField(kCampoVelocidad, speed);
  if (valueLabel != nullptr) valueLabel->label = speed.text;
  // The field's own alarm is enough; the road limit is read only without it.
  bool alarm = speed.alarm || Speeding(speed);
  if (alarm && valueLabel != nullptr)
    PaintAlarmed(dc, x, y);
  else
    TPDAUIEngineElementBox::Paint(dc, x, y);
  ShowUnits(speed, alarm);
}

bool TUserControlVelocity::Speeding(const TValCampo& speed) {
  TValCampo limit;
  ReadField(kCampoLimiteVia, limit);
  // A limit of 0 or less never raises the alarm, and driving exactly at the limit does not either:
  // with limit 50, speed 50 is calm and 51 is not.
  return limit.number > 0 && speed.number > limit.number;
}

void TUserControlVelocity::PaintAlarmed(IDC& dc, int x, int y) {
  // The skin's look is saved here and put back after the paint. Left red, it would be saved as the
  // normal look next time and copied to the units once the alarm ends. The caller has checked that
  // the label exists.
  TColorIG colour = valueLabel->foreground[StateNormal];
  bool bordered = valueLabel->font.bordered;
  valueLabel->foreground[StateNormal] = TColorIG(kAlertRed);
  valueLabel->font.bordered = true;
  TPDAUIEngineElementBox::Paint(dc, x, y);
  valueLabel->foreground[StateNormal] = colour;
  valueLabel->font.bordered = bordered;
}

// The units label lies outside the control; it shows the change when it is next painted.
void TUserControlVelocity::ShowUnits(const TValCampo& speed, bool alarm) {
  TPDAUIEngineElement* units = FindUnitsLabel(this);
  if (units == nullptr) return;
  if (alarm) {
    units->foreground[StateNormal] = TColorIG(kAlertRed);
    units->font.bordered = true;
  } else if (valueLabel != nullptr) {
    // Undoes the red of an earlier alarm, since nothing else here resets the units label.
    units->foreground[StateNormal] = valueLabel->foreground[StateNormal];
    units->font.bordered = valueLabel->font.bordered;
  }
  ShowUnitsText(units, application->engine.unidades.Nombre_Unidad(speed.unit, false));
}
