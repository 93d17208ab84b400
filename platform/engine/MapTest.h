// The map's test interface (beside EngineTest.h; never used by the program): the viewer's
// pending context-menu request, which the engine otherwise sets on a secondary press on
// the map. The map's own state is the viewer's Mapa() and its picture's names come from
// Vista().Renderer().LabelBoxes().
#pragma once

#include "platform/engine/EngineInterface.h"

namespace engine_test {

void SetContextMenuPending(TOrvaneEngineInterface& engine, bool pending);

}  // namespace engine_test
