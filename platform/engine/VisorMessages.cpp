// The viewer's window messages and the data fields' context menu.
#include <string>

#include "platform/engine/Comandas.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/TickCount.h"
#include "platform/engine/ViewerCommands.h"
#include "platform/engine/Visor.h"

namespace {

// Dereferences the viewer's engine, so it must not be null here.
world::WorldEngine& WorldOf(TVisor_OrvanePocket& viewer) {
  return viewer.engine->Mundo().motor;
}

}  // namespace

// Accepts each fix once and only going forward. With 5 handled last, 6 gives a difference of 1 and
// is taken, while 5 gives 0 and 4 gives -1, both refused. Numbers may be skipped: after 8 has been
// taken, a late 7 is refused.
bool TVisor_OrvanePocket::HandleRealTimeMessage(WPARAM wParam, LPARAM) {
  // Sequence numbers may wrap; a fix counts as newer within half the range.
  if (static_cast<intptr_t>(wParam - lastFixHandled_) <= 0) return false;
  lastFixHandled_ = wParam;
  return true;
}

bool TVisor_OrvanePocket::Ejec_Orvane_API(WPARAM wParam, LPARAM lParam) {
  const auto id = static_cast<int32_t>(wParam);
  // Converting back to WPARAM catches a value that does not fit in 32 bits, which would otherwise
  // be cut down to some other command's identifier.
  if (static_cast<WPARAM>(id) != wParam || FindViewerCommand(id) == nullptr) {
    engine_record::Add(engine_test::CallKind::Call, "Ejec_Orvane_API",
                       std::to_string(wParam) + " " + std::to_string(lParam), false);
    return false;
  }
  // ExecuteCommand makes the record for this path, so none is added here.
  return ExecuteCommand(id, nullptr, 0, nullptr, static_cast<int32_t>(lParam));
}

void TVisor_OrvanePocket::CancelMovingMap() {
  engine_record::Add(engine_test::CallKind::Call, "CancelMovingMap", "");
  world::WorldEngine& world = WorldOf(*this);
  world::MapState& map = world.map();
  // A repeated cancel, or one before the drive has started, is recorded but changes nothing.
  if (map.drivePaused || !world.drive().Started()) return;
  // One tick serves both the reading and the placing, so the car is put exactly where it was at
  // that moment.
  const uint32_t tick = GetTickCountAdv();
  world.drive().PlaceAt(world.drive().At(tick).dist, true, tick);
  map.drivePaused = true;
}

void TVisor_OrvanePocket::ResumeMovingMap() {
  world::WorldEngine& world = WorldOf(*this);
  world::MapState& map = world.map();
  // Only a drive stopped by CancelMovingMap is resumed; drivePaused pairs the two calls, so a
  // stray resume leaves a running drive alone.
  if (!map.drivePaused) return;
  const uint32_t tick = GetTickCountAdv();
  world.drive().PlaceAt(world.drive().At(tick).dist, false, tick);
  map.drivePaused = false;
}

void TOrvaneEngineInterface::GetContextMenuPolivData(TVectorComandas& commands, int32_t field) {
  engine_record::Add(engine_test::CallKind::Call, "GetContextMenuPolivData", std::to_string(field));
  // The general list comes first, then the field's own: for field 47 that is "field47".
  commands.LeeContexto("field");
  // A field with commands of its own has them in the context list named after it.
  commands.LeeContexto(("field" + std::to_string(field)).c_str());
}
