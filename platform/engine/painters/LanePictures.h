// The pictures of the lane text's characters (the lane alphabet is documented with the
// world, world/World.h): a lane arrow 32 x 32 pixels for each arrow letter, a marked
// variant for a lane to take (the capital letter: the arrow in white on a blue tile), and
// pieces 4 pixels wide for the separators '1'-'9', '(' and ')'. The lane control scales
// them by the skin's scale; the letters of one lane are drawn over each other, so arrows
// have clear backgrounds and share the stem at the bottom centre. Pictures are 32 bits
// with alpha, top-down, made once and kept for the life of the process.
#pragma once

#include "platform/engine/DibIG.h"

constexpr int kLanePictureSize = 32;
constexpr int kLaneSeparatorWidth = 4;

// Null for a character without a picture.
TDibIG* LanePicture(int character);
