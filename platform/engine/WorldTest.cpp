#include "platform/engine/WorldTest.h"

#include "platform/engine/TickCount.h"

namespace engine_test {

void SetDriveStartTime(TOrvaneEngineInterface& engine, int64_t localSeconds) {
  engine.Mundo().motor.SetStartTime(localSeconds);
}

world::DriveState DriveNow(TOrvaneEngineInterface& engine) {
  return engine.Mundo().motor.drive().At(GetTickCountAdv());
}

void PlaceDrive(TOrvaneEngineInterface& engine, double dist, bool parked) {
  engine.Mundo().motor.drive().PlaceAt(dist, parked, GetTickCountAdv());
}

void SetBattery(TOrvaneEngineInterface& engine, double percent) {
  engine.Mundo().motor.drive().SetBattery(percent, GetTickCountAdv());
}

void SetExternalPower(TOrvaneEngineInterface& engine, bool on) {
  engine.Mundo().motor.drive().SetExternalPower(on);
}

void SetRoutableMap(TOrvaneEngineInterface& engine, bool on) {
  engine.Mundo().motor.routableMap = on;
  if (engine.viewer) engine.Mundo().Vincula(*engine.viewer);
}

void SetFleetControl(TOrvaneEngineInterface& engine, bool on) {
  engine.Mundo().motor.fleetControl = on;
}

TArchivo* AddOpenFile(TOrvaneEngineInterface& engine, const char* devicePath) {
  if (engine.archivos.lista == nullptr) return nullptr;
  return static_cast<TArchivo*>(engine.archivos.lista->AddChild(new TArchivo(devicePath)));
}

world::WorldEngine& WorldOf(TOrvaneEngineInterface& engine) {
  return engine.Mundo().motor;
}

}  // namespace engine_test
