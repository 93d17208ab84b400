// Removing one field from the data-field layout text: entries separated by ";", each an
// optional header ("Name_template") and ":" followed by field ids separated by ",".
#pragma once

#include "base/DString.h"

// Field id a page keeps when it has no field left.
constexpr int kNoFieldsField = 86;

// The layout without the field wherever it stands as a whole id of a list (a header is
// never touched, nor are digits of other ids). A list that loses its last id keeps 86, as
// does every page the text already left empty; the first entry (the map's strip) may
// stay empty when it has no header.
DString RemoveFieldFromLayout(const DString& layout, int field);
