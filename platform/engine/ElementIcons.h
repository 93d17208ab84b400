// The pictures the engine draws for its elements' icons: a track or route with a colour of
// its own shows a line in that colour.
#pragma once

#include <cstdint>

class TDibIG;

// A 32 x 32 bitmap with a wavy line in the colour word (0x00BBGGRR), kept for the
// process's life (one per colour).
TDibIG* IconoDeLinea(int32_t color);
