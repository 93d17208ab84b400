// The POI files of the demo world and their name search. The map's own points of interest
// make the file "/routingmap"; other files are read from our own text form:
//
//   LUMTRA-POIS 1
//   # a comment
//   file <name shown and searched by>
//   category <layer> <icon image> <name>      (0 or more; layer 0: a plain category)
//   place <category>|<lat>|<lon>|<name>|<city>|<what>|<remark>
//
// A place's category is the index of a category line (-1: none); what and remark are the
// place's "{R135}" and "{H245}" texts and may be empty. A file without category lines has
// no category tree.
//
// A name search is a prefix match in capitals within a file and, when the query names a
// layer, within that layer. Places of one name are one result standing for the group
// (its size); asked again with its coordinate marked unset, the group gives its places.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GeoCode.h"
#include "platform/engine/PuntoCoord.h"

namespace world {

class World;

constexpr const char* kRoutingMapPois = "/routingmap";
constexpr const char* kPlaceNameDatabase = "Noms de lieux IGN.vmap";

struct PoiCategoryDef {
  std::string name;
  std::string icon;
  int layer = 0;
};

struct PoiPlace {
  std::string name;
  std::string upper;
  std::string city;
  std::string what;    // "{R135}"
  std::string remark;  // "{H245}"
  TPuntoCoord at;
  int category = -1;
};

class PoiFile {
 public:
  std::string name;
  std::vector<PoiCategoryDef> categories;
  std::vector<PoiPlace> places;  // sorted by upper, then name, after Finish
  // The category tree the engine lists (a root holding the categories), null without
  // categories; built by Finish.
  std::unique_ptr<TElementoGPS> tree;

  // Sorts the places, groups them by name and builds the category tree.
  void Finish();
  int LayerOf(const PoiPlace& place) const;
  // A place as the engine gives it, its distance from `from` (none when from is null).
  TGeoCode PlaceOf(const PoiPlace& place, const TPuntoCoord* from) const;

  struct Group {
    size_t first = 0;
    size_t count = 0;
  };
  std::vector<Group> groups;  // places of one upper-case name, in place order
};

// Reads the text form above; false with a reason for anything else.
bool ReadPoiFile(const std::string& bytes, PoiFile& file, std::string& error);
// The map's points of interest as the file "/routingmap", a category per kind.
std::unique_ptr<PoiFile> PoiFileOfWorld(const World& w);

class PoiLibrary {
 public:
  std::vector<std::unique_ptr<PoiFile>> files;

  const PoiFile* Find(const std::string& name) const;
  // Kind 0 of the engine's place search (see above): the number of results, at most max
  // of them in found, and the characters that may follow the typed name over all matches.
  int Search(const TGeoCode& query, const TPuntoCoord* from, int max, std::vector<TGeoCode>& found,
             std::string& next) const;
  // Kinds 1 and 9: the place of the query's file and name nearest to the query's
  // coordinate (kind 9: the reference's), or the first of that name. False when the file
  // has no place of that name.
  bool Complete(const TGeoCode& query, const TPuntoCoord* from, TGeoCode& place) const;

 private:
  // Every place of the name, one result each.
  int Expand(const PoiFile& file, std::vector<PoiFile::Group>::const_iterator begin,
             std::vector<PoiFile::Group>::const_iterator end, const std::string& name, int layer,
             const TPuntoCoord* from, int max, std::vector<TGeoCode>& found) const;
};

// Proximity search (PoiNear.cpp). The category index an element of the file's tree
// stands for: -1 for the root or null (the whole file), -2 for an element not of it.
int CategoryOfElement(const PoiFile& file, const TElementoGPS* element);
// The places of the category (-1: all) as the engine gives them, nearest `at` first, their
// distance filled.
void PlacesNear(const PoiFile& file, int category, const TPuntoCoord& at, std::vector<TGeoCode>& found);

}  // namespace world
