/*
 * Posts a named command and recognises it by the same constant, so sender and receiver cannot
 * drift apart.
 */
#include "app/QuitRequest.h"

#include "uiengine/Command.h"
#include "uiengine/Engine.h"

namespace {
const char kQuitRequest[] = "lumtraQuitRequest";
}

void PostQuitRequest(TPDAUIEngine& uiEngine) {
  uiEngine.PostCommand(TPDAUIEngineCommand(nullptr, kQuitRequest));
}

bool IsQuitRequest(const DString& commandName) {
  return commandName.Strcmp(kQuitRequest) == 0;
}
