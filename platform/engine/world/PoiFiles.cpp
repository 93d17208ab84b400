/*
 * Turns POI text and the map's own points into sorted, grouped place lists and answers name
 * searches over them. ReadPoiFile passes each line through ReadLine into categories and places,
 * while PoiFileOfWorld copies the map's points; both end in Finish, which sorts the places and
 * fills groups and tree. Search and Complete pick a file by the query's pais and compare names in
 * capitals. Search relies on the order Finish leaves, so places changed later need Finish again.
 * Results leave through PlaceOf, which writes the file's name back into pais.
 */
#include "platform/engine/world/PoiFiles.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

#include "platform/engine/world/Addresses.h"
#include "platform/engine/world/World.h"

namespace world {

namespace {

constexpr const char* kMagic = "LUMTRA-POIS 1";
constexpr size_t kMaxLine = 4096;

std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(line);
  while (std::getline(in, part, separator)) parts.push_back(part);
  // getline gives no field after a closing separator, so the empty one is added here: "a|b|"
  // yields "a", "b" and "". Without it a place with an empty remark would have six fields and be
  // refused.
  if (!line.empty() && line.back() == separator) parts.emplace_back();
  return parts;
}

bool ParseNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  // The whole text must be the number: "12x" stops short of the end, and "inf" and "nan" parse but
  // are not finite.
  return errno == 0 && end == text.c_str() + text.size() && std::isfinite(value);
}

bool ParseInt(const std::string& text, int& value, int low, int high) {
  double number;
  // The range is checked on the double, before the cast, because casting a value that does not fit
  // an int is undefined.
  if (!ParseNumber(text, number) || number != std::floor(number) || number < low || number > high)
    return false;
  value = static_cast<int>(number);
  return true;
}

// "category <layer> <icon> <name>"
bool ReadCategory(const std::string& rest, PoiFile& file) {
  std::istringstream in(rest);
  std::string layer, icon, name;
  if (!(in >> layer >> icon)) return false;
  // The name is the rest of the line, so it may contain blanks; layer and icon may not.
  std::getline(in >> std::ws, name);
  PoiCategoryDef category;
  if (!ParseInt(layer, category.layer, 0, 1000000) || name.empty()) return false;
  category.icon = icon;
  category.name = name;
  file.categories.push_back(std::move(category));
  return true;
}

// "place <category>|<lat>|<lon>|<name>|<city>|<what>|<remark>"
bool ReadPlace(const std::string& rest, PoiFile& file) {
  std::vector<std::string> f = Split(rest, '|');
  if (f.size() != 7) return false;
  PoiPlace place;
  double lat, lon;
  // The index must name a category already read: after two category lines -1, 0 and 1 pass, and
  // with none only -1 does. LayerOf and PlaceOf index categories without a further check.
  if (!ParseInt(f[0], place.category, -1, static_cast<int>(file.categories.size()) - 1)) return false;
  if (!ParseNumber(f[1], lat) || !ParseNumber(f[2], lon) || std::fabs(lat) > 90 || std::fabs(lon) > 180)
    return false;
  if (f[3].empty()) return false;
  place.at = TPuntoCoord(lat, lon);
  place.name = f[3];
  place.city = f[4];
  place.what = f[5];
  place.remark = f[6];
  file.places.push_back(std::move(place));
  return true;
}

bool ReadLine(const std::string& line, PoiFile& file) {
  if (line.empty() || line[0] == '#') return true;
  size_t blank = line.find(' ');
  std::string word = line.substr(0, blank);
  // The npos case needs its own branch: npos + 1 wraps to 0, and substr would return the whole
  // line as the rest.
  std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
  if (word == "file") {
    file.name = rest;
    return !rest.empty();
  }
  // Categories are closed by the first place, so the indexes of all places are checked against the
  // same list.
  if (word == "category") return file.places.empty() && ReadCategory(rest, file);
  if (word == "place") return ReadPlace(rest, file);
  return false;
}

// The first UTF-8 character of text at `at`, whole.
std::string CharacterAt(const std::string& text, size_t at) {
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so a two-byte letter such as "É" is
  // returned whole and not cut in half.
  size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return text.substr(at, end - at);
}

// The map's kinds of point, grouped as the file's categories.
struct WorldCategory {
  const char* name;
  const char* icon;
  int layer;
  std::vector<const char*> kinds;
};

const std::vector<WorldCategory>& WorldCategories() {
  // The order matters, since WorldCategoryOf takes the first match and kinds are prefixes:
  // "amenity=cafe" gives 0, while "amenity=bank" falls through to "amenity=" and gives 3. With
  // Services first, the cafes would land there. A "shop=" value not listed gives -1.
  static const std::vector<WorldCategory> categories = {
      {"Food and drink", "commonPoiFood", 1, {"amenity=cafe", "amenity=restaurant", "shop=bakery"}},
      {"Shops", "commonPoiShop", 2, {"shop=supermarket", "shop=bicycle", "shop=books"}},
      {"Tourism", "commonPoiTourism", 3, {"tourism="}},
      {"Services", "commonPoiService", 4, {"amenity="}},
  };
  return categories;
}

int WorldCategoryOf(const std::string& kind) {
  const auto& categories = WorldCategories();
  for (size_t i = 0; i < categories.size(); ++i)
    for (const char* k : categories[i].kinds)
      if (kind.compare(0, std::char_traits<char>::length(k), k) == 0) return static_cast<int>(i);
  return -1;
}

}  // namespace

void PoiFile::Finish() {
  // The capitals must be filled before the sort, which orders by them.
  for (PoiPlace& p : places) p.upper = AddressBook::Upper(p.name);
  std::stable_sort(places.begin(), places.end(), [](const PoiPlace& a, const PoiPlace& b) {
    return a.upper != b.upper ? a.upper < b.upper : a.name < b.name;
  });
  groups.clear();
  for (size_t i = 0; i < places.size(); ++i) {
    // A new group starts where the capitals differ from the last group's first place, which works
    // only because equal names are now neighbours. A, A, B gives {0, 2} and {2, 1}.
    if (groups.empty() || places[groups.back().first].upper != places[i].upper) groups.push_back({i, 0});
    groups.back().count++;
  }
  tree.reset();
  if (categories.empty()) return;
  tree = std::make_unique<TElementoGPS>(teLista, name.c_str());
  // One child per category, in the same order: CategoryOfElement returns a child's position as the
  // category index.
  for (const PoiCategoryDef& c : categories)
    tree->AddChild(c.layer > 0 ? new TCapaPolilineas(c.name.c_str(), c.layer)
                               : new TElementoGPS(teLista, c.name.c_str()));
}

int PoiFile::LayerOf(const PoiPlace& place) const {
  // 0 stands both for no category and for a plain one. Search reads layer 0 as no filter, so such
  // places turn up only in searches without a layer.
  return place.category >= 0 ? categories[place.category].layer : 0;
}

TGeoCode PoiFile::PlaceOf(const PoiPlace& p, const TPuntoCoord* from) const {
  TGeoCode place;
  place.kind = kGeoPOI;
  place.SetCoord(p.at);
  place.nombrePunto = p.name.c_str();
  place.name = p.name.c_str();
  place.ciudad = p.city.c_str();
  place.pais = name.c_str();
  place.capa = LayerOf(p);
  place.descripcion = p.what.c_str();
  place.informacion = p.remark.c_str();
  if (p.category >= 0) place.icono.imagen = categories[p.category].icon.c_str();
  // -1 marks a distance that was not measured, as 0 would mean the place is at the reference.
  place.distancia = from != nullptr ? from->Distancia(p.at) : -1.0;
  place.detalle = 1;
  return place;
}

bool ReadPoiFile(const std::string& bytes, PoiFile& file, std::string& error) {
  // Nothing of an earlier read survives. On failure the file may hold the lines read so far,
  // without Finish having run.
  file = PoiFile();
  std::istringstream in(bytes);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Lines ending in CR LF are accepted; the CR goes first so that it neither spoils the match
    // with kMagic nor counts towards the length.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kMaxLine) {
      error = "line " + std::to_string(number) + ": too long";
      return false;
    }
    if (number == 1) {
      if (line != kMagic) {
        error = "not a POI file";
        return false;
      }
      continue;
    }
    if (!ReadLine(line, file)) {
      error = "line " + std::to_string(number) + ": not understood";
      return false;
    }
  }
  if (number == 0 || file.name.empty()) {
    error = number == 0 ? "empty" : "no file name";
    return false;
  }
  file.Finish();
  return true;
}

std::unique_ptr<PoiFile> PoiFileOfWorld(const World& w) {
  auto file = std::make_unique<PoiFile>();
  file->name = kRoutingMapPois;
  for (const WorldCategory& c : WorldCategories()) file->categories.push_back({c.name, c.icon, c.layer});
  // Added after the others so that the indexes WorldCategoryOf returns still match the list.
  file->categories.push_back({"All points of interest", "commonPoiService", 0});
  for (const Poi& poi : w.pois) {
    PoiPlace place;
    place.name = poi.element->name.c_str();
    place.city = poi.city.empty() ? w.townName : poi.city;
    place.what = poi.element->categoria.c_str();
    place.at = poi.element->coord;
    // what already holds the point's kind, such as "shop=books", so it must be set before this.
    place.category = WorldCategoryOf(place.what);
    // The house number comes before the street, as in "12 Mill Road"; without a street the remark
    // stays empty.
    if (!poi.street.empty())
      place.remark = poi.housenumber.empty() ? poi.street : poi.housenumber + " " + poi.street;
    file->places.push_back(std::move(place));
  }
  file->Finish();
  return file;
}

const PoiFile* PoiLibrary::Find(const std::string& name) const {
  for (const auto& file : files)
    if (file->name == name) return file.get();
  return nullptr;
}

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// The groups of a name are kept sorted, so the matches of a prefix are one run of them:
// without a layer its length is the count and the next characters are found by skipping
// over the run of each, which keeps a key cheap over a large file.
int PoiLibrary::Search(const TGeoCode& query, const TPuntoCoord* from, int max, std::vector<TGeoCode>& found,
                       std::string& next) const {
  next.clear();
  const PoiFile* file = Find(query.pais.c_str());
  if (file == nullptr) return 0;
  const std::string prefix = AddressBook::Upper(query.nombrePunto.c_str());
  const int layer = query.capa;
  const auto& groups = file->groups;
  auto upperOf = [&](const PoiFile::Group& g) -> const std::string& { return file->places[g.first].upper; };
  // Binary search for both ends of the run. With CAFE, CAMPING, HOTEL and the prefix CA, begin is
  // group 0 and end is group 2; an empty prefix spans all groups.
  auto begin = std::partition_point(groups.begin(), groups.end(),
                                    [&](const PoiFile::Group& g) { return upperOf(g) < prefix; });
  auto end = std::partition_point(begin, groups.end(),
                                  [&](const PoiFile::Group& g) { return StartsWith(upperOf(g), prefix); });
  // An unset coordinate asks for the single places of a name instead of its groups.
  if (query.coord.SinDefinir() && !prefix.empty())
    return Expand(*file, begin, end, prefix, layer, from, max, found);
  std::set<std::string> following;
  int total = 0;
  for (auto group = begin; group != end;) {
    const PoiPlace* nearest = nullptr;
    int members = 0;
    for (size_t i = group->first; i < group->first + group->count; ++i) {
      const PoiPlace& p = file->places[i];
      if (layer != 0 && file->LayerOf(p) != layer) continue;
      ++members;
      // max bounds the whole size of found, entries already in it included. Once it is full, one
      // member is enough to prove that the group counts.
      if (static_cast<int>(found.size()) >= max) {
        if (layer == 0) break;  // counted; the rest is not needed
        continue;
      }
      // Without a reference point the first place in sorted order stands for the group.
      if (nearest == nullptr || (from != nullptr && from->Distancia(p.at) < from->Distancia(nearest->at)))
        nearest = &p;
    }
    if (members > 0) {
      if (nearest != nullptr && static_cast<int>(found.size()) < max) {
        found.push_back(file->PlaceOf(*nearest, from));
        // The size counts only the members within the layer asked for.
        found.back().grupo = members;
      }
      ++total;
    }
    const std::string& upper = upperOf(*group);
    // Go on by a single group while places are still to be shown, when a layer means each group's
    // members must be looked at, or when the name equals the prefix and has no next character.
    if (members == 0 || upper.size() == prefix.size() || static_cast<int>(found.size()) < max || layer != 0) {
      if (members > 0 && upper.size() > prefix.size()) following.insert(CharacterAt(upper, prefix.size()));
      ++group;
      continue;
    }
    // Past the places shown: skip the run of this next character, counting it whole.
    const std::string run = prefix + CharacterAt(upper, prefix.size());
    following.insert(run.substr(prefix.size()));
    // With max 1, prefix CA and groups CAFE, CAFE DU LAC, CAMPING and no layer, CAFE is shown, the
    // run CAF is skipped as a whole, then CAM: the total is 3 and next is "FM".
    auto after = std::partition_point(group + 1, end,
                                      [&](const PoiFile::Group& g) { return StartsWith(upperOf(g), run); });
    // Less one, because the group at the start of the run is already in total.
    total += static_cast<int>(after - group) - 1;
    group = after;
  }
  for (const std::string& c : following) next += c;
  return total;
}

int PoiLibrary::Expand(const PoiFile& file, std::vector<PoiFile::Group>::const_iterator begin,
                       std::vector<PoiFile::Group>::const_iterator end, const std::string& name, int layer,
                       const TPuntoCoord* from, int max, std::vector<TGeoCode>& found) const {
  int total = 0;
  // The exact name sorts before longer names sharing the prefix, so its group, if there is one, is
  // at begin and the loop ends after it.
  for (auto group = begin; group != end && file.places[group->first].upper == name; ++group) {
    for (size_t i = group->first; i < group->first + group->count; ++i) {
      const PoiPlace& p = file.places[i];
      if (layer != 0 && file.LayerOf(p) != layer) continue;
      if (static_cast<int>(found.size()) < max) found.push_back(file.PlaceOf(p, from));
      // Counted past max too, so the caller learns the full number.
      ++total;
    }
  }
  return total;
}

bool PoiLibrary::Complete(const TGeoCode& query, const TPuntoCoord* from, TGeoCode& place) const {
  const PoiFile* file = Find(query.pais.c_str());
  if (file == nullptr) return false;
  const std::string upper = AddressBook::Upper(query.nombrePunto.c_str());
  const bool near = query.TieneCoord() && !query.coord.SinDefinir();
  const PoiPlace* best = nullptr;
  for (const PoiPlace& p : file->places) {
    // The whole name must match, not a prefix, and the query's layer is not looked at.
    if (p.upper != upper) continue;
    // Without a usable coordinate the first match stays, which is the first in sorted order.
    if (best == nullptr || (near && query.coord.Distancia(p.at) < query.coord.Distancia(best->at))) best = &p;
  }
  if (best == nullptr) return false;
  place = file->PlaceOf(*best, from);
  if (query.detalle < 1) {  // the coordinate alone
    place.descripcion = "";
    place.informacion = "";
    place.detalle = 0;
  }
  return true;
}

}  // namespace world
