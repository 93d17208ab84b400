// The facade's history of places gone to and the route simulator.
#include <string>

#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/EngineWorld.h"
#include "platform/engine/TickCount.h"

// Hands out the world's own list, not a copy, so changes made through the pointer change the
// history itself.
TListaGeoCodes* TOrvaneEngineInterface::GetListaBalizasHistorics() {
  return &Mundo().motor.world().history;
}

bool TOrvaneEngineInterface::GetLastSimulateGeocodes(TGeoCode& from, TGeoCode& to) {
  return Mundo().motor.LastSimulation(from, to);
}

// Without a loaded world and a routable map the motor is never asked to simulate. Refused attempts
// are recorded too, with a false result, but only a started simulation announces a repaint.
bool TOrvaneEngineInterface::Simulate(const TGeoCode& from, const TGeoCode& to) {
  world::WorldEngine& motor = Mundo().motor;
  bool started = motor.Loaded() && motor.routableMap && motor.Simulate(from, to, GetTickCountAdv());
  engine_record::Add(engine_test::CallKind::Call, "Simulate",
                     (std::to_string(from.kind) + " " + std::to_string(to.kind)).c_str(), started);
  if (started) Mundo().AvisaRepintado(false);
  return started;
}
