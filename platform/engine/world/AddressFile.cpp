/*
 * Reads the address text block by block, looks up each city's place in the map data and fills the
 * book only when all of it has worked. Reader stores a block when the next one opens, so the last
 * needs the closing Finish. Resolve runs after the whole text is read, which lets a city name a
 * country listed further down. A Refusal thrown on the way ends in ReadAddresses, which turns it
 * into the error text and leaves the book as newly constructed.
 */
#include "platform/engine/world/AddressFile.h"

#include <cstdlib>
#include <sstream>

#include "base/CodePage.h"
#include "platform/engine/world/PlacesFile.h"

namespace world {

namespace {

struct Refusal {
  int line;
  std::string what;
};

struct CityBlock {
  City city;
  std::string country;
  int line = 0;
};

std::string Trim(const std::string& s) {
  // '\r' is trimmed too, so lines ending in CR LF read the same.
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

std::u16string Keyboard(const std::string& text, int line) {
  for (size_t at = 0; at < text.size();) {
    uint32_t code = 0;
    at += size_t(Utf8DecodeChar(text.c_str() + at, int(text.size() - at), &code));
    if (code == 0xFFFD) throw Refusal{line, "the keyboard is not UTF-8 text"};
  }
  // UTF-8 text never has more UTF-16 units than bytes, so this buffer is long enough.
  std::u16string wide(text.size() + 1, u'\0');
  int n = Utf8ToWide(text.c_str(), int(text.size()), &wide[0], int(wide.size()));
  wide.resize(size_t(n > 0 ? n : 0));
  return wide;
}

int Number(const std::string& v, int line) {
  char* end = nullptr;
  long n = std::strtol(v.c_str(), &end, 10);
  // *end refuses trailing characters such as "12a"; a number too large for strtol comes back as
  // its maximum and fails the upper limit. Zero is allowed.
  if (v.empty() || *end || n < 0 || n > 999999999) throw Refusal{line, "\"" + v + "\" is not a city number"};
  return int(n);
}

class Reader {
 public:
  void Line(const std::string& raw, int line) {
    std::string text = Trim(raw);
    // The first line is tested before blank lines and comments are skipped, so nothing may stand
    // above it.
    if (line == 1) {
      if (text != "LUMTRA-ADDRESSES 1") throw Refusal{line, "not an address file (LUMTRA-ADDRESSES 1)"};
      return;
    }
    if (text.empty() || text[0] == '#') return;
    if (text == "[country]" || text == "[city]") {
      // Has to come before block_ and the two records are overwritten.
      Finish();
      block_ = text;
      blockLine_ = line;
      country_ = Country();
      city_ = CityBlock();
      city_.line = line;
      return;
    }
    size_t eq = text.find('=');
    if (eq == std::string::npos) throw Refusal{line, "expected \"key = value\", [country] or [city]"};
    if (block_.empty()) throw Refusal{line, "a key before the first block"};
    std::string value, why;
    if (!UnescapeValue(Trim(text.substr(eq + 1)), value, why)) throw Refusal{line, why};
    Set(Trim(text.substr(0, eq)), value, line);
  }

  void Finish() {
    if (block_ == "[country]") {
      if (country_.name.empty()) throw Refusal{blockLine_, "a country without name"};
      // Names must be unique because cities find their country by name. Cities are not compared,
      // so one name may open several blocks, say for its parts.
      for (const Country& c : countries)
        if (c.name == country_.name) throw Refusal{blockLine_, "country \"" + c.name + "\" is named twice"};
      countries.push_back(country_);
    } else if (block_ == "[city]") {
      if (city_.city.name.empty()) throw Refusal{blockLine_, "a city without name"};
      cities.push_back(city_);
    }
    block_.clear();
  }

  std::vector<Country> countries;
  std::vector<CityBlock> cities;

 private:
  // A key of the other block type is unknown here, and a repeated key overwrites the earlier
  // value.
  void Set(const std::string& key, const std::string& v, int line) {
    bool country = block_ == "[country]";
    if (country && key == "name")
      country_.name = v;
    else if (country && key == "keyboard")
      country_.keyboard = Keyboard(v, line);
    else if (!country && key == "name")
      city_.city.name = v;
    else if (!country && key == "part")
      city_.city.part = v;
    else if (!country && key == "country")
      city_.country = v;
    else if (!country && key == "number")
      city_.city.number = Number(v, line);
    else if (!country && key == "region")
      city_.city.region = v;
    else
      throw Refusal{line, "unknown key \"" + key + "\""};
  }

  std::string block_;
  int blockLine_ = 0;
  Country country_;
  CityBlock city_;
};

bool IsTown(const std::string& place) {
  return place == "city" || place == "town" || place == "village" || place == "hamlet";
}

bool IsPart(const std::string& place) {
  return place == "suburb" || place == "quarter" || place == "neighbourhood";
}

const OsmNode* PlaceNode(const OsmData& osm, const std::string& name, bool part) {
  for (const OsmNode& n : osm.nodes) {
    const std::string& place = TagValue(n.tags, "place");
    // The first matching node in the data wins; a node without a position is passed over even if
    // its name fits.
    if ((part ? IsPart(place) : IsTown(place)) && TagValue(n.tags, "name") == name && n.located) return &n;
  }
  return nullptr;
}

City Resolve(const CityBlock& block, const std::vector<Country>& countries, const OsmData& osm) {
  City city = block.city;
  // The index stays valid in the book, as the countries are moved there in the same order.
  for (size_t i = 0; i < countries.size(); ++i)
    if (countries[i].name == block.country) city.country = int(i);
  if (city.country < 0) throw Refusal{block.line, "city \"" + city.name + "\" of an unknown country"};
  const OsmNode* town = PlaceNode(osm, city.name, false);
  if (town == nullptr) throw Refusal{block.line, "no place node for city \"" + city.name + "\""};
  // The town must be found even when a part supplies the position, since its postcode stands in
  // for a missing one.
  const OsmNode* at = town;
  if (!city.part.empty()) {
    at = PlaceNode(osm, city.part, true);
    if (at == nullptr) throw Refusal{block.line, "no place node for part \"" + city.part + "\""};
  }
  city.centre = TPuntoCoord(at->lat, at->lon);
  city.postcode = TagValue(at->tags, "postal_code");
  if (city.postcode.empty()) city.postcode = TagValue(town->tags, "postal_code");
  city.upper = AddressBook::Upper(city.name);
  return city;
}

}  // namespace

bool ReadAddresses(const std::string& bytes, const OsmData& osm, AddressBook& book, std::string& error) {
  book = AddressBook();
  try {
    if (bytes.find('\0') != std::string::npos) throw Refusal{1, "not a text file"};
    Reader reader;
    std::istringstream in(bytes);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) reader.Line(raw, ++line);
    if (line == 0) throw Refusal{1, "empty file"};
    reader.Finish();
    std::vector<City> cities;
    for (const CityBlock& block : reader.cities) cities.push_back(Resolve(block, reader.countries, osm));
    // Moved only after Resolve has read the list for the last city.
    book.countries = std::move(reader.countries);
    book.cities = std::move(cities);
    book.defaultCountry = book.countries.empty() ? -1 : 0;
  } catch (const Refusal& r) {
    error = "line " + std::to_string(r.line) + ": " + r.what;
    return false;
  }
  return true;
}

}  // namespace world
