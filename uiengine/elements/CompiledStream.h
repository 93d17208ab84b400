// Shared pieces of the compiled page records: pixel values are stored divided by the
// layout scale in force while writing and multiplied by the one in force while reading
// (both truncated), and image names are stored with the compiled bitmap extension.
#pragma once

#include <cstdint>

#include "base/DString.h"

class TFicheroKDX;

namespace compiled {

// A pixel value as an int32, divided by the layout scale.
void WriteScaled(TFicheroKDX& stream, int value);
// An int32 pixel value, multiplied by the layout scale.
int ReadScaled(TFicheroKDX& stream);
// The name with ".bmp" replaced by ".cbmp", as compiled skins pair with compiled bitmaps.
DString ImageName(const DString& name);
// One unsigned byte; 0 when the stream has run out.
uint8_t ReadByte(TFicheroKDX& stream);
// A text value; empty when the stream has run out.
DString ReadText(TFicheroKDX& stream);
// Leaves the stream at its end with its error flag set, so that every reader still
// working through it stops.
void Abandon(TFicheroKDX& stream);

}  // namespace compiled
