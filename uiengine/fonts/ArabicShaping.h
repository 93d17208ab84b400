// Arabic letters of a right-to-left text take their presentation forms before layout.
#pragma once

#include <string>

// Replaces each Arabic letter by its final, initial, medial or isolated form (marks pass
// joins through), joins a lam with a following alef (plain, with madda or with hamza) into
// one ligature, and keeps the text's length by padding the end with blanks.
void ShapeArabicText(std::u16string& text);
