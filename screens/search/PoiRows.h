// Texts the POI screens build from the places an engine search gives: the result count,
// a result's description, and the title/value rows of the detail page.
#pragma once

#include <vector>

#include "base/DString.h"
#include "platform/engine/GeoCode.h"

class TUnidades;
class TDibIG;
class TPDAUIEngineResourceCache;

// The distance in the user's units ("350 m", "1.2 km").
DString PoiDistanceText(const TUnidades& units, double metres);
// A result row's description: its distance when it has one, its "{H245}" text, and with
// withGroup "(" + the group size + ")" for a group.
DString PoiResultDescription(const TUnidades& units, const TGeoCode& place, bool withGroup);
// The place's picture: the engine's bitmap, else the skin image it names; null for none.
TDibIG* PoiIcon(TGeoCode& place, TPDAUIEngineResourceCache& resources);
// Characters, not bytes, of UTF-8 text.
int Utf8Characters(const DString& text);

struct TPoiDetailRow {
  const char* key;  // the title's language key, ": " follows
  DString value;
  bool twoLines;  // longer than 25 characters
};

// The rows of the detail page, each only with a value: what the place is, its name, the
// address found at its position (null: none), its remark and its distance (none at 0 or
// below).
std::vector<TPoiDetailRow> PoiDetailRows(const TGeoCode& place, const TGeoCode* address,
                                         const DString& distanceText);
// The street row of an address: the house number first in France, after the street
// elsewhere; empty for no street or "...".
DString PoiStreetText(const TGeoCode& address);
