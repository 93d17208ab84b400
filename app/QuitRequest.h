// The request to quit that reaches the UI thread from outside the program (SIGINT and
// SIGTERM): posted to the UI engine's queue, it ends the program as the engine's quit
// callback does.
#pragma once

#include "base/DString.h"

class TPDAUIEngine;

// Safe on any thread.
void PostQuitRequest(TPDAUIEngine& uiEngine);
bool IsQuitRequest(const DString& commandName);
