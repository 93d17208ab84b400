// The skin's language keys ("{R150}") turned into English texts until the application
// reaches them through the engine facade: the engine's own English file is read and the UI
// engine's translation callback substitutes from it.
#pragma once

#include <string>

class TPDAUIEngine;

// Reads the texts file (host path) and installs the callback; false, and no callback, when
// the file cannot be read.
bool InstallLanguageTexts(TPDAUIEngine& engine, const std::string& textsFile);
