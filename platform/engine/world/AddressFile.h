// Builds the address data (Addresses.h) from the world's files.
//
// The address file ("addresses.txt" in the world folder) holds what OpenStreetMap has no
// tag for. UTF-8 text with the blanks and value escapes of the places format
// (PlacesFile.h):
//
//   LUMTRA-ADDRESSES 1
//   [country]
//   name = Marendia
//   keyboard = @ABCDEFGHIJKLMNOPQRSTUVWXYZ|#7894561230-+
//   [city]
//   name = Harwick
//   part = Quayside        (optional)
//   country = Marendia
//   number = 102
//   region = Harwick Shire (the "{H244}" text, optional)
//
// Countries keep their order; the first is the engine's default. A city's name is that
// of an OpenStreetMap node with place=city|town|village|hamlet, which gives its centre
// and, with its postal_code tag, the "{R185}" text; a part names a node with
// place=suburb|quarter|neighbourhood, whose position and postcode come first. Refused
// with its line: a key outside a block or unknown, a number that is not one, a block
// without name, a country named twice, a keyboard that is not UTF-8, a city of an unknown
// country or whose place node is missing.
//
// The streets come from the world's roads: each named road belongs to the nearest city
// record, one street per name and city; a street's house-number range spans its
// interpolation lines, and its intersections are the roads that share a node with it.
#pragma once

#include <string>

#include "platform/engine/world/Addresses.h"
#include "platform/engine/world/OsmData.h"

namespace world {

class World;

// Countries and cities into book (replacing what it held); the places are looked up in
// osm. On failure `error` reads "line N: what" and book is left empty.
bool ReadAddresses(const std::string& bytes, const OsmData& osm, AddressBook& book, std::string& error);
// The streets and their intersections from a world's roads and house numbers, added to
// the book's.
void BuildStreets(const World& w, AddressBook& book);

}  // namespace world
