// External power and the battery: the notices that wake the device and sound, and the
// shutdown that their boxes lead to.
#include "app/CommandCall.h"
#include "app/CommandString.h"
#include "app/DirectCommandRows.h"
#include "platform/engine/ComandasOrvane.h"
#include "uiengine/EngineWinCE.h"

namespace {

const DString kShutdownCommandText = MakeCommandString(cmdShutdownIfAllowed, nullptr);
const char* const kShutdownCommand = kShutdownCommandText.c_str();
const char kNoticeSound[] = "soundMessageBox.wav";
constexpr int kEngineTitle = 1;
constexpr int kPowerLostText = 260;
constexpr int kShutdownText = 268;
constexpr int kBatteryEmptyText = 270;
constexpr int kOnBatteryText = 357;
constexpr int kPowerLostSeconds = 1800;
constexpr int kShutdownSeconds = 10;

// Wakes the device and sounds; the box is the caller's.
void Alert(const TCommandCall& c) {
  c.app.engine.WakeUpClick();
  c.app.uiEngine->PlaySound(kNoticeSound, true, 0);
}

// Whatever closes the box, the device then shuts down if the engine allows it.
void ShutdownBox(const TCommandCall& c, int text) {
  Alert(c);
  TOrvaneEngineInterface& engine = c.app.engine;
  c.app.ShowMessageBox(engine.Get_Idioma_GPS(text).c_str(), engine.Get_Idioma_GPS(kEngineTitle).c_str(),
                       MessageBoxDoNotWait, kShutdownSeconds, nullptr, kShutdownCommand, nullptr, nullptr,
                       nullptr, nullptr);
}

}  // namespace

namespace direct_commands {

// Only cancelling the question (or letting it expire) shuts the device down.
int32_t PowerLost(const TCommandCall& c) {
  TOrvaneEngineInterface& engine = c.app.engine;
  if (!engine.config.powerLossQuestion || engine.config.noBatteryMode) return 0;
  Alert(c);
  c.app.ShowMessageBox(engine.Get_Idioma_GPS(kPowerLostText).c_str(),
                       engine.Get_Idioma_GPS(kEngineTitle).c_str(), MessageBoxDoNotWait, kPowerLostSeconds,
                       nullptr, nullptr, nullptr, nullptr, kShutdownCommand, nullptr);
  return 0;
}

int32_t ShutdownNotice(const TCommandCall& c) {
  ShutdownBox(c, kShutdownText);
  return 0;
}

int32_t BatteryCritical(const TCommandCall& c) {
  if (!c.app.engine.config.noBatteryMode) ShutdownBox(c, kBatteryEmptyText);
  return 0;
}

int32_t ShutdownIfAllowed(const TCommandCall& c) {
  TVisor_OrvanePocket* viewer = c.app.engine.viewer;
  // The login page names the command that asks to end.
  if (viewer == nullptr || viewer->PrepareExit(1, cmdLoginPassword)) c.app.uiEngine->Quit();
  return 0;
}

int32_t ChargerUnplugged(const TCommandCall& c) {
  Alert(c);
  c.app.ShowMessageBox(c.app.engine.Get_Idioma_Menu(kOnBatteryText).c_str(), "AC unplugged",
                       MessageBoxDoNotWait, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  return 0;
}

}  // namespace direct_commands
