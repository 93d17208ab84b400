// The periodic tick of the map page's refresh: the engine's screen and alarms, the switch
// between day and night colours, and the battery watch that turns the battery level and
// external power into commands. Times are the UI engine's clock, in unsigned milliseconds
// that may wrap.
#include <cmath>
#include <limits>

#include "app/LumtraApp.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/EnumCampo.h"
#include "uiengine/EngineWinCE.h"

namespace {

constexpr uint32_t kDayNightCheckMs = 2000;
constexpr uint32_t kFastDayNightCheckMs = 500;
constexpr uint32_t kBatteryCheckMs = 2000;
constexpr uint32_t kLowBatterySpacingMs = 120000;
constexpr int kFastDayNightState = 3;

// The field's number; 0 when the engine cannot read it.
double FieldNumber(TOrvaneEngineInterface& engine, int field) {
  TValCampo value;
  engine.Retorna_Val_Campo_Global(static_cast<TEnumCampo>(field), value, false, false);
  return value.number;
}

bool ReadFieldNumber(TOrvaneEngineInterface& engine, int field, double& number) {
  TValCampo value;
  if (!engine.Retorna_Val_Campo_Global(static_cast<TEnumCampo>(field), value, false, false)) return false;
  number = value.number;
  return true;
}

// The integer part, toward zero; values beyond an int are held at its ends.
int IntegerPart(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

void RunCommand(TLumtraApp& app, int id) {
  app.ExecuteCommand(id, nullptr, -1);
}

void CheckDayNight(TLumtraApp& app) {
  const uint32_t now = app.uiEngine->GetTickCount();
  if (now - app.lastDayNightCheck <= (app.fastTick ? kFastDayNightCheckMs : kDayNightCheckMs)) return;
  app.lastDayNightCheck = now;
  const int state = IntegerPart(FieldNumber(app.engine, kCampoDiaNoche) + 0.1);
  if (state == 0) return;
  app.fastTick = state == kFastDayNightState;
  const bool night = state != 1;
  if (night == app.engine.config.nightColours || app.engine.viewer == nullptr) return;
  DString colours;
  colours << (state - 1);
  app.engine.viewer->ExecuteCommandText(cmdChangeNightDay, 0, colours.c_str(), -1);
  app.LoadSkinTheme();
}

}  // namespace

void TLumtraApp::OnPeriodicTick() {
  const bool updated = engine.Actu_Pantalla();
  if (engine.config.autoDayNight && updated && !uiEngine->displayOff) CheckDayNight(*this);
  engine.Comprobar_Alarmas();
  CheckBattery();
  engine.OnTimerBeat();
}

// The first low-battery warning of a run comes at once; later ones keep their spacing,
// also across re-arming.
void TLumtraApp::CheckBattery() {
  const uint32_t now = uiEngine->GetTickCount();
  if (now - lastBatteryCheck < kBatteryCheckMs) return;
  lastBatteryCheck = now;
  if (engine.config.noBatteryMode) return;
  // An unread level is no level: it must not pass for an empty battery.
  double level = 0.0;
  if (!ReadFieldNumber(engine, kCampoBateria, level)) return;
  const bool wasExternal = onExternalPower;
  onExternalPower = level < 0;
  if (level < 0 || level >= 95) {
    lowBatteryWarned = false;
  } else if (IntegerPart(level) == 0) {
    if (!criticalBatteryIssued) {
      criticalBatteryIssued = true;
      lowBatteryWarned = true;
      RunCommand(*this, cmdBatteryCritical);
    }
  } else if (level <= 10) {
    if (!lowBatteryWarned) {
      lowBatteryWarned = true;
      if (!lowBatteryWarningShown || now - lastLowBatteryWarning > kLowBatterySpacingMs) {
        lowBatteryWarningShown = true;
        lastLowBatteryWarning = now;
        RunCommand(*this, cmdBatteryLow);
      }
    }
  } else {
    lowBatteryWarned = false;
  }
  if (engine.config.powerLossQuestion && wasExternal && !onExternalPower) RunCommand(*this, cmdPowerLost);
  if (notifyPowerBack && !wasExternal && onExternalPower) RunCommand(*this, cmdPowerBack);
}
