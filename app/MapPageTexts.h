// The map page's readings of two engine settings that user files carry: the data-field
// layout's first entry (the strip's fields) and the slide template ("strip|buttons").
#pragma once

#include <vector>

#include "base/DString.h"

// The field ids of the layout's first entry: the text after the first ":" that follows
// its first character, or the whole entry, split at ",". Words that are no number read as
// 0, as the engine's own reading does.
std::vector<int> StripFieldIds(const DString& layout);

// The slides the template names for sliders of `counts` children, each cut to the last
// child; -1 where the template names none (the slider keeps its slide).
void ReadSlideTemplate(const DString& text, const int counts[2], int slides[2]);
