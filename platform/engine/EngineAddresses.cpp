// The facade's address search over the demo world's address data, and the one home.
#include <string>
#include <vector>

#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/world/PlacesFile.h"

namespace {

constexpr int32_t kHouseNumbers = 1;
constexpr int32_t kCountries = 2;
constexpr int32_t kIntersections = 4;

world::AddressBook& Book(TOrvaneEngineInterface& engine) {
  return engine.Mundo().motor.world().addresses;
}

}  // namespace

int32_t TOrvaneEngineInterface::GetAdvGeocodingCaps() {
  const world::WorldEngine& motor = Mundo().motor;
  const world::AddressBook& book = Book(*this);
  int32_t caps = kHouseNumbers;
  if (!book.countries.empty() && motor.countryChoice) caps |= kCountries;
  if (!book.streets.empty()) caps |= kIntersections;
  return caps;
}

const char16_t* TOrvaneEngineInterface::GetCountryMapKeyboard() {
  const world::AddressBook& book = Book(*this);
  if (book.defaultCountry < 0 || book.countries[book.defaultCountry].keyboard.empty())
    return GetCountryKeyboard();
  return book.countries[book.defaultCountry].keyboard.c_str();
}

void TOrvaneEngineInterface::GetCountryList(Vector<DString>& names, int32_t& current) {
  const world::AddressBook& book = Book(*this);
  if (Mundo().motor.countryListHidden) return;
  for (const world::Country& country : book.countries) {
    DString name(country.name.c_str());
    names.Inserta(&name);
  }
  if (book.defaultCountry >= 0) current = book.defaultCountry;
}

bool TOrvaneEngineInterface::SetDefaultCountry(const DString& name) {
  world::AddressBook& book = Book(*this);
  int country = book.FindCountry(name.c_str());
  engine_record::Add(engine_test::CallKind::Call, "SetDefaultCountry", name.c_str(), country >= 0);
  if (country < 0) return false;
  book.defaultCountry = country;
  return true;
}

int32_t TOrvaneEngineInterface::Geocode_a_Coords(const TGeoCode& query, VectorP<TGeoCode>& found,
                                                 int32_t first, int32_t max, DString& next) {
  std::vector<TGeoCode> places;
  std::string characters;
  int32_t total = Book(*this).Search(query, first, max, places, characters);
  for (const TGeoCode& place : places) found.Inserta(new TGeoCode(place));
  next = characters.c_str();
  return total;
}

void TOrvaneEngineInterface::ClearGeocodeCache() {
  engine_record::Add(engine_test::CallKind::Call, "ClearGeocodeCache", "", true);
  Book(*this).ClearCache();
}

void TOrvaneEngineInterface::SetHomePosition(const TGeoCode& place, bool save) {
  Mundo().motor.SetHome(place);
  Mundo().GuardaCasa();
  bool written = save && config.Flush();
  engine_record::Add(engine_test::CallKind::Call, "SetHomePosition",
                     std::string(place.calle.c_str()) + " " + std::to_string(place.numero), written);
}

void TMundoDemo::AplicaCasa() {
  const DString& stored = engine_.config.homePosition.GetValor();
  TListaGeoCodes read;
  std::string error;
  if (stored.Length() > 0 && world::ReadPlaces(stored.c_str(), read, error) && read.count > 0) {
    motor.world().favourites.Anyade_Home(new TGeoCode(*read[0]));  // as stored, name too
    return;
  }
  if (motor.Home() != nullptr) GuardaCasa();
}

void TMundoDemo::GuardaCasa() {
  TListaGeoCodes home;
  if (motor.Home() != nullptr) home.Anyade(*motor.Home());
  engine_.config.homePosition = world::WritePlaces(home).c_str();
}
