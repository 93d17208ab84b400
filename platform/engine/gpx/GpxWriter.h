// Writing GPX 1.1 files in the form GpxReader.h reads: what ReadGpx gives back from a
// written document is the document itself, as long as its names hold no blanks at either
// end and are no longer than the reader keeps.
//
// Names are XML-escaped; the characters XML text cannot hold (controls other than tab,
// line feed and carriage return, and bytes that are no UTF-8) become '?'. Tab, line feed
// and carriage return go as character references so that the parser keeps them.
// Coordinates and elevations are written in the shortest form that reads back unchanged;
// times in whole seconds, UTC.
#pragma once

#include <string>

#include "platform/engine/gpx/GpxReader.h"

namespace gpx {

std::string WriteGpx(const Document& doc);

// "2026-12-17T15:02:53Z" for seconds since 1970 (UTC), and back; false for text that is
// no such time (fractions of a second and an offset are read; the offset is applied).
std::string TimeText(int64_t seconds);
bool ParseTime(const std::string& text, int64_t& seconds);

}  // namespace gpx
