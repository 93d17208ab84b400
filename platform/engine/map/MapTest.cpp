/*
 * Sets the map's pending context menu flag, if there is a viewer.
 */
#include "platform/engine/MapTest.h"

namespace engine_test {

void SetContextMenuPending(TOrvaneEngineInterface& engine, bool pending) {
  if (engine.viewer) engine.viewer->Mapa().contextMenuPending = pending;
}

}  // namespace engine_test
