// The pictures that fields 314, 319 and 372 carry. The next manoeuvre (314) is a junction
// view 64 pixels square, 32 bits with alpha, top-down: the roads that meet in grey, widths
// by road class, and the way through in a blue arrow. The manoeuvre after it (372) is a
// smaller view, 40 pixels, 16 bits without alpha, bottom-up, on a dark tile whose
// rounded corners are the skin's key colour (magenta). The speed camera ahead (319) is a
// warning sign 52 pixels wide, 16 bits with an alpha plane, top-down.
//
// Pictures are made on first use and kept for the life of the process, one per junction
// shape (JunctionShape.h), so the field values' pointers stay valid however long a
// screen holds them.
#pragma once

#include "platform/engine/DibIG.h"
#include "platform/engine/painters/JunctionShape.h"

constexpr int kNextManoeuvreSize = 64;
constexpr int kLaterManoeuvreSize = 40;
constexpr int kSpeedCameraSize = 52;

// The picture of a manoeuvre of a route; `later` for the manoeuvre after the next one.
TDibIG* ManoeuvrePicture(const world::World& w, const world::Route& route, const world::Manoeuvre& m,
                         bool later);
// The picture of a junction shape.
TDibIG* JunctionPicture(const JunctionShape& shape, bool later);
TDibIG* SpeedCameraPicture();
