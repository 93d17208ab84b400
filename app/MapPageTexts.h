// The map page's reading of the slide template ("strip|buttons"), a setting that user
// files carry.
#pragma once

#include <vector>

#include "base/DString.h"

// The slides the template names for sliders of `counts` children, each cut to the last
// child; -1 where the template names none (the slider keeps its slide).
void ReadSlideTemplate(const DString& text, const int counts[2], int slides[2]);
