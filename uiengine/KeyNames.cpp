#include "uiengine/KeyNames.h"

#include "uiengine/Pending.h"

int TPDAUIEngineKeyCodeFromName(const char*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineShortcut::SetText(const DString&) {
  UIENGINE_PENDING();
}

void TPDAUIEngineShortcut::Read(TFicheroKDX&) {
  UIENGINE_PENDING();
}
