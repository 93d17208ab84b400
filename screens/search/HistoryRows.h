// The two lines a place of the history shows.
#pragma once

#include "base/DString.h"
#include "platform/engine/GeoCode.h"

struct THistoryRow {
  DString line1;
  DString line2;
};

// homeTitle titles the home entry (kind 5); noNumber replaces a second line that reads
// just "0" for a city alone.
THistoryRow HistoryRowOf(const TGeoCode& place, const DString& homeTitle, const DString& noNumber);
