// The favourites and the itinerary as the search screens edit them.
#include <string>

#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/EngineWorld.h"
#include "platform/engine/TickCount.h"
#include "platform/engine/Visor.h"

// Hands the calls on favourites and itinerary to the world's motor, passes its reason for a
// failure back where the caller takes one, and records the outcome; saving the favourites also
// stores the home.
bool TOrvaneEngineInterface::SaveMyDestinations(int32_t type, DString& error) {
  std::string why;
  const bool saved = Mundo().motor.SaveDestinations(type, why);
  if (saved && type == etfFavoritos) Mundo().GuardaCasa();
  error = saved ? "" : why.c_str();
  engine_record::Add(engine_test::CallKind::Call, "SaveMyDestinations", std::to_string(type), saved);
  return saved;
}

void TOrvaneEngineInterface::PrepareItinerary() {
  std::string ignored;
  // The reason for a failure is dropped, as this call has no way to return it; RefreshItinerary
  // gives it.
  Mundo().motor.RefreshItinerary(GetTickCountAdv(), false, ignored);
  engine_record::Add(engine_test::CallKind::Call, "PrepareItinerary", "", true);
}

bool TOrvaneEngineInterface::RefreshItinerary(int32_t type, DString& error, bool leaving) {
  std::string why;
  bool done = false;
  if (type != etfItinerario)
    why = "Only the itinerary has legs";
  else
    done = Mundo().motor.RefreshItinerary(GetTickCountAdv(), leaving, why);
  error = done ? "" : why.c_str();
  engine_record::Add(engine_test::CallKind::Call, "RefreshItinerary", leaving ? "1" : "0", done);
  return done;
}

bool TOrvaneEngineInterface::Moving_Map_Goto_Itinerary() {
  const bool started = Mundo().motor.FollowItinerary(GetTickCountAdv());
  // Centring is switched on only once the drive has started; a refusal leaves the map as it was.
  if (started) Mundo().motor.map().autoCenter = true;
  engine_record::Add(engine_test::CallKind::Call, "Moving_Map_Goto_Itinerary", "", started);
  return started;
}

TElementoGPS* TDatos_Orvane::CreaElementoGPS(int32_t type, TElementoGPS* parent) {
  if (type != teBaliza) return nullptr;
  auto* waypoint = new TBaliza("Waypoint", TPuntoCoord());
  // Without a parent the waypoint is in no list and the caller holds the only pointer to it.
  if (parent != nullptr) parent->AddChild(waypoint);
  return waypoint;
}
