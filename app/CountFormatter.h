// Counts put into language texts such as "{E224}" ("%d elements"). The text comes from the
// language file, so it is never used as a printf format: the count takes the place of the
// first integer conversion ("%d", "%i" or "%u"), "%%" becomes "%", and everything else,
// other conversions and a lone "%" included, is copied as it stands.
#pragma once

#include "base/DString.h"

DString FormatCount(const char* text, int count);
