// The application's side of the engine library's start: the check that the library is
// the one the program was built against, and the callbacks through which the library
// reaches the program.
#pragma once

#include "base/DString.h"

class TLumtraApp;
class TOrvaneEngineInterface;

// The library's structure sizes, switches and version against the program's; on a match
// the library's first stage. False, with the reason in `error`, when either fails.
bool CheckEngineLibrary(TOrvaneEngineInterface& engine, DString& error);
// The slow-process callbacks, registered before the engine is initialised.
void RegisterSlowProcessCallbacks(TLumtraApp& application);
// The twenty-four engine callbacks, in the library's registration order.
void RegisterEngineCallbacks(TLumtraApp& application);
// Copies the language setting into the skin settings, with its reading direction.
void ApplyLanguage(TLumtraApp& application);
