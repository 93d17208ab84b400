// The favourites as list rows, shared by the favourites page and its manager: which
// entries a typed filter keeps, and each row's label, description and symbol.
#pragma once

#include "base/DString.h"
#include "platform/engine/GeoCode.h"

class TPDAUIEngine;
class TPDAUIEngineElementListBox;
class TPDAUIEngineResourceCache;

// Whether the upper-cased filter is in the entry's name, city or point name (case and
// accents ignored); an empty filter keeps every entry.
bool PlaceMatchesFilter(const TGeoCode& entry, const DString& upperFilter);
// "City, street, number" (the number when above 0), else the point name.
DString PlaceRowDescription(const TGeoCode& entry);
TDibIG* PlaceSymbol(const TGeoCode& entry, TPDAUIEngineResourceCache& resources);
// Fills the list with a row (value: the entry's index) for each entry the filter keeps, in
// place of the rows it had; home is labelled with the translated "{R109}". The filter is
// upper-cased here.
void FillPlaceRows(TPDAUIEngine& engine, TPDAUIEngineResourceCache& resources, const TListaGeoCodes& list,
                   const DString& filter, TPDAUIEngineElementListBox& rows);
