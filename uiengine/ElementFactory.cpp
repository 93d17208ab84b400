#include "uiengine/Engine.h"
#include "uiengine/Pending.h"

TPDAUIEngineElement* TPDAUIEngine::CreateElement(const DString&) {
  UIENGINE_PENDING();
}
