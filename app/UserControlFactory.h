// Makes the map screens' user controls by their element tag ("usercontrol/" + type), for
// the UI engine's user-control callback.
#pragma once

#include "base/DString.h"

class TLumtraApp;
class TPDAUIEngineElement;

// A new, unloaded control owned by the caller; null for a tag outside the table (tags are
// compared whole and case-sensitively) or for a control not built yet.
TPDAUIEngineElement* CreateUserControl(TLumtraApp* application, const DString& tag);
