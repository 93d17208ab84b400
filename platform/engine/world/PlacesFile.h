// The places format: the user's places that OpenStreetMap has no tag for (home and
// favourites, the itinerary, the history), one file per list, UTF-8 text:
//
//   LUMTRA-PLACES 1
//   # a comment; blank lines are ignored
//   [place]
//   kind = 5
//   name = HOME
//   coord = 45.0312500 6.0581200
//   street = Mill Road
//   house = 12
//
// The first line names the format and its version. Each place opens with "[place]" and
// holds "key = value" lines; a value runs to the end of the line, blanks around it
// trimmed, with "\\", "\n" and "\t" standing for a backslash, a line break and a tab.
// Keys (all optional but kind): kind (place kind, TGeoCode), name, coord (latitude and
// longitude in degrees), area, city, citypart, citynumber, region, postcode, street,
// streetref, cross, house, range (two numbers), point (point name), country. The
// favourites' home entry is
// the place of kind 5. A key outside a place, an unknown key, a number that is not one,
// a coordinate off the earth or a place without kind is refused with its line.
#pragma once

#include <string>

#include "platform/engine/GeoCode.h"

namespace world {

bool ReadPlaces(const std::string& bytes, TListaGeoCodes& list, std::string& error);
// The places in this format; ReadPlaces gives them back (empty texts and unset numbers
// are left out).
std::string WritePlaces(const TListaGeoCodes& list);
// A value's escapes undone, as the world's other text files share them; false with the
// reason for a lone backslash or an unknown escape.
bool UnescapeValue(const std::string& value, std::string& out, std::string& why);

}  // namespace world
