// Painting of the page stack and the page transitions.
#include "uiengine/Engine.h"
#include "uiengine/Pending.h"

void TPDAUIEngine::Paint() {
  UIENGINE_PENDING();
}

void TPDAUIEngine::RunOpenTransition(TPDAUIEngineElementPage*) { UIENGINE_PENDING(); }

void TPDAUIEngine::RunCloseTransition(TPDAUIEngineElementPage*) { UIENGINE_PENDING(); }
