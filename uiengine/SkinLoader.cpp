// Finding, checking and applying a skin's skin.xml.
#include "uiengine/Engine.h"
#include "uiengine/Pending.h"

bool TPDAUIEngine::LoadSkin(DString&, const DString&, const DString&, const DString&, DString&) {
  UIENGINE_PENDING();
}
