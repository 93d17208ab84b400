// The facade's address search over the demo world's address data, and the one home.
#include <string>
#include <vector>

#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/world/PlacesFile.h"

namespace {

// Bits that GetAdvGeocodingCaps combines; all three together give 7.
constexpr int32_t kHouseNumbers = 1;
constexpr int32_t kCountries = 2;
constexpr int32_t kIntersections = 4;

world::AddressBook& Book(TOrvaneEngineInterface& engine) {
  return engine.Mundo().motor.world().Addresses();
}

// From the car's position, when there is one.
int32_t SearchPois(TOrvaneEngineInterface& engine, const TGeoCode& query, int32_t kind, int32_t max,
                   std::vector<TGeoCode>& places, std::string& next) {
  const world::PoiLibrary& pois = engine.Mundo().motor.world().Pois();
  TGeoCode position;
  const bool located = engine.GetGeocode(position, kGeoPosicionActual) && position.TieneCoord();
  // Stays null without a known position, and the search then runs without a starting point.
  const TPuntoCoord* from = located ? &position.coord : nullptr;
  int32_t total = 0;
  TGeoCode place;
  if (kind == 0) {
    total = pois.Search(query, from, max, places, next);
  } else if ((kind == 1 || kind == 9) && max > 0 && pois.Complete(query, from, place)) {
    places.push_back(place);
    total = 1;
  }
  // Recorded whether or not anything was found; the last argument carries the outcome.
  engine_record::Add(engine_test::CallKind::Call, "Geocode_a_Coords",
                     std::to_string(kind) + " " + std::to_string(max) + " " + query.nombrePunto.c_str(),
                     total > 0);
  return total;
}

}  // namespace

int32_t TOrvaneEngineInterface::GetAdvGeocodingCaps() {
  const world::WorldEngine& motor = Mundo().motor;
  const world::AddressBook& book = Book(*this);
  int32_t caps = kHouseNumbers;
  // Needs both a filled country list and the engine's countryChoice switch.
  if (!book.countries.empty() && motor.countryChoice) caps |= kCountries;
  if (!book.streets.empty()) caps |= kIntersections;
  return caps;
}

const char16_t* TOrvaneEngineInterface::GetCountryMapKeyboard() {
  const world::AddressBook& book = Book(*this);
  // Falls back to the general keyboard when no default country is set, the index is past the list,
  // or the country has no keyboard of its own.
  if (book.defaultCountry < 0 || size_t(book.defaultCountry) >= book.countries.size() ||
      book.countries[book.defaultCountry].keyboard.empty())
    return GetCountryKeyboard();
  // Points into the address book's own string, so it is valid only while that country entry is
  // unchanged.
  return book.countries[book.defaultCountry].keyboard.c_str();
}

void TOrvaneEngineInterface::GetCountryList(Vector<DString>& names, int32_t& current) {
  const world::AddressBook& book = Book(*this);
  // A hidden list leaves both names and current as the caller passed them.
  if (Mundo().motor.countryListHidden) return;
  for (const world::Country& country : book.countries) {
    DString name(country.name.c_str());
    names.Inserta(&name);
  }
  // Without a default country, current keeps the caller's value, so it should be initialised
  // before the call.
  if (book.defaultCountry >= 0) current = book.defaultCountry;
}

bool TOrvaneEngineInterface::SetDefaultCountry(const DString& name) {
  world::AddressBook& book = Book(*this);
  int country = book.FindCountry(name.c_str());
  engine_record::Add(engine_test::CallKind::Call, "SetDefaultCountry", name.c_str(), country >= 0);
  // An unknown name leaves the previous default in place.
  if (country < 0) return false;
  book.defaultCountry = country;
  return true;
}

int32_t TOrvaneEngineInterface::Geocode_a_Coords(const TGeoCode& query, VectorP<TGeoCode>& found,
                                                 int32_t kind, int32_t max, DString& next) {
  std::vector<TGeoCode> places;
  std::string characters;
  const world::PoiLibrary& pois = Mundo().motor.world().Pois();
  int32_t total;
  // The query's country field also selects the source: if it names an entry of the
  // points-of-interest library, that library is searched, otherwise the address book.
  if (pois.Find(query.pais.c_str()) != nullptr)
    total = SearchPois(*this, query, kind, max, places, characters);
  else
    total = Book(*this).Search(query, kind, max, places, characters);
  // Each result is a new heap copy appended to found, independent of the local vector.
  for (const TGeoCode& place : places) found.Inserta(new TGeoCode(place));
  // Overwritten on every call, so characters from an earlier search never linger.
  next = characters.c_str();
  return total;
}

void TOrvaneEngineInterface::ClearGeocodeCache() {
  engine_record::Add(engine_test::CallKind::Call, "ClearGeocodeCache", "", true);
  Book(*this).ClearCache();
}

void TOrvaneEngineInterface::SetHomePosition(const TGeoCode& place, bool save) {
  // Must come before GuardaCasa, which reads the home back from the engine to write the setting.
  Mundo().motor.SetHome(place);
  Mundo().GuardaCasa();
  // The setting in memory changes either way; save decides only whether the settings are written
  // out. Without it the call is recorded as not written.
  bool written = save && SaveSettings(true);
  engine_record::Add(engine_test::CallKind::Call, "SetHomePosition",
                     std::string(place.calle.c_str()) + " " + std::to_string(place.numero), written);
}

// Brings engine and setting into line, with the stored home taking precedence. If the text is
// empty, unreadable or holds no place, the engine's current home, if any, is written to the
// setting instead.
void TMundoDemo::AplicaCasa() {
  const DString& stored = engine_.config.homePosition.GetValor();
  TListaGeoCodes read;
  std::string error;
  // The count is checked before read[0] is used, as a text can parse and still contain no places.
  if (stored.Length() > 0 && world::ReadPlaces(stored.c_str(), read, error) && read.count > 0) {
    motor.world().favourites.Anyade_Home(new TGeoCode(*read[0]));  // as stored, name too
    return;
  }
  if (motor.Home() != nullptr) GuardaCasa();
}

void TMundoDemo::GuardaCasa() {
  TListaGeoCodes home;
  // Without a home the list stays empty, and writing it replaces whatever place was stored.
  if (motor.Home() != nullptr) home.Anyade(*motor.Home());
  engine_.config.homePosition = world::WritePlaces(home).c_str();
}
