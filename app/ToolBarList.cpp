/*
 * Picks one of the engine's command lists from two settings, testing the road mode before the
 * routing mode, and returns a reference, so edits reach the engine's own list.
 */
#include "app/ToolBarList.h"

#include "platform/engine/EngineInterface.h"

namespace {

constexpr int kOnRoadToolBar = 3;
constexpr int kOffRoadToolBar = 4;
constexpr int kRoutingToolBar = 5;
constexpr int kThirdRoutingMode = 3;

}  // namespace

TVectorComandas& ToolBarListInForce(TOrvaneEngineInterface& engine) {
  TConfiguracion& config = engine.config;
  int list = kOffRoadToolBar;
  if (config.onRoadMode != 0)
    list = kOnRoadToolBar;
  else if (config.routingMode.GetValor() == kThirdRoutingMode)
    list = kRoutingToolBar;
  return engine.commandLists[list];
}
