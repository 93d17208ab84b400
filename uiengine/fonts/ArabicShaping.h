// Arabic letters of a right-to-left text take their presentation forms before layout.
#pragma once

#include <string>

// Replaces each Arabic letter by its final, initial, medial or isolated form, joins an
// initial lam with a following alef into one ligature, and keeps the text's length by
// padding the end with blanks.
void ShapeArabicText(std::u16string& text);
