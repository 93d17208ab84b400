// The recently chosen cities of the address search, one text each in the engine's setting
// recentAddresses: "area\city\cityNumber\region\cityPart\postcode" ("{H244}" is the
// region, "{R185}" the postcode), or the city alone when the area is empty. Fields are
// positional and not escaped, so a "\" inside a name shifts the fields that follow it
// when the entry is read back; stored entries keep that form.
#pragma once

#include "base/DString.h"
#include "platform/engine/GeoCode.h"

DString RecentAddressEntry(const TGeoCode& place);
// A place with the fields the entry holds; an entry of one field is a city.
TGeoCode RecentAddressPlace(const DString& entry);
// A city row of the result list: "city (region)", or "part (city, region)" for a part.
DString RecentAddressLabel(const TGeoCode& city);
