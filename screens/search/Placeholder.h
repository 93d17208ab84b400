// The engine's placeholder in a place's city, street or name: a row standing for places it
// cannot name, which cannot be chosen.
#pragma once

#include "base/DString.h"

// Whether the text is the placeholder "...".
bool IsPlaceholder(const DString& text);
