/*
 * Gives places their text forms and keeps lists of them in order. MarkEdited gives a list a new
 * generation number, and SortBy compares it with the number at the last sort to skip needless
 * work. When the numbers differ, a snapshot of the sorted entries decides whether a real sort is
 * needed. A change to order, name or home state must therefore reach MarkEdited, or the next sort
 * may be skipped.
 */
#include "platform/engine/GeoCode.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/CodePage.h"

TGeoCode* TListaGeoCodes::Anyade(const TGeoCode& place) {
  auto* copy = new TGeoCode(place);
  Inserta(copy);
  return copy;
}

const TGeoCode* TListaGeoCodes::Casa() const {
  for (int i = 0; i < count; ++i)
    if (slots[i] && slots[i]->kind == kGeoCasa) return slots[i];
  return nullptr;
}

TGeoCode* TListaGeoCodes::Casa() {
  // The caller can write through the returned pointer, so the list counts as edited even if
  // nothing changes. Use the const overload for a mere look.
  MarkEdited();
  return const_cast<TGeoCode*>(static_cast<const TListaGeoCodes*>(this)->Casa());
}

void TListaGeoCodes::MarkEdited() {
  // One counter for all lists: a list made where another was never takes up its state.
  static std::atomic<uint64_t> lastGeneration{0};
  generation_ = ++lastGeneration;
}

// Takes ownership of the entry and keeps the list's first home in its place. Callers must go on
// with the returned pointer, as the entry passed in may have been deleted.
TGeoCode* TListaGeoCodes::Anyade_Home(TGeoCode* entry) {
  entry->kind = kGeoCasa;
  TGeoCode* old = Casa();
  // The entry is itself the home in the list; going on would delete an object that a slot still
  // points to.
  if (old == entry) return entry;
  if (old == nullptr) {
    Inserta(entry, 0);
    return entry;
  }
  *old = *entry;
  delete entry;
  return old;
}

// The first filled source wins: point name, street, city, name, then coordinates. Street "Mayor",
// number 5 and city "Reus" give "Mayor 5, Reus". A negative number means none, while 0 is printed;
// with no source filled the text is empty.
DString TGeoCode::A_StrCurt() const {
  if (nombrePunto.Length() > 0) return nombrePunto;
  DString text;
  if (calle.Length() > 0) {
    text << calle;
    if (numero >= 0) text << " " << static_cast<int>(numero);
    if (ciudad.Length() > 0) text << ", " << ciudad;
    return text;
  }
  if (ciudad.Length() > 0) return ciudad;
  if (name.Length() > 0) return name;
  // The string's own formatter has no floating-point conversions.
  if (conCoord) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.5f, %.5f", coord.lat, coord.lon);
    text = buffer;
  }
  return text;
}

namespace {

// The separator goes in only between two filled parts, so skipped parts leave no leading or
// doubled separators.
void AddPart(DString& text, const DString& part, const char* separator) {
  if (part.Length() == 0) return;
  if (text.Length() > 0) text << separator;
  text << part;
}

}  // namespace

DString TGeoCode::A_StrTot(bool lines) const {
  const char* separator = lines ? "\n" : ", ";
  DString text;
  AddPart(text, nombrePunto, separator);
  DString street = calle;
  if (street.Length() > 0 && numero >= 0) street << " " << static_cast<int>(numero);
  // A crossing of "*" counts as none. Street "Mayor", number 5 and crossing "Sol" give "Mayor 5 /
  // Sol".
  if (street.Length() > 0 && cruce.Length() > 0 && cruce.Strcmp("*") != 0) street << " / " << cruce;
  AddPart(text, street, separator);
  AddPart(text, barrio, separator);
  DString city = ciudad;
  if (codPostal.Length() > 0) {
    // Code "43201" and city "Reus" form one part, "43201 Reus"; a code without a city stands
    // alone.
    DString withCode = codPostal;
    if (city.Length() > 0) withCode << " " << city;
    city = withCode;
  }
  AddPart(text, city, separator);
  AddPart(text, provincia, separator);
  AddPart(text, area, separator);
  if (conCoord) {
    char at[64];
    std::snprintf(at, sizeof at, "%.5f %.5f", coord.lat, coord.lon);
    AddPart(text, DString(at), separator);
  }
  return text;
}

// Kind and name are not compared, so a favourite can equal a plain address. Coordinates must match
// exactly, and count only when both places have them.
bool TGeoCode::operator==(const TGeoCode& other) const {
  if (conCoord != other.conCoord) return false;
  if (conCoord && (coord.lat != other.coord.lat || coord.lon != other.coord.lon)) return false;
  return numero == other.numero && calle.Strcmp(other.calle.c_str()) == 0 &&
         ciudad.Strcmp(other.ciudad.c_str()) == 0 && nombrePunto.Strcmp(other.nombrePunto.c_str()) == 0;
}

// The symbol is given by name through imagen; the returned picture is null for every kind.
TDibIG* TGeoCode::CalculaSimbolo(DString& imagen) const {
  switch (kind) {
    case kGeoCasa:
      imagen = "placeSymbolHome";
      break;
    case kGeoDireccion:
    case kGeoUltimoDestino:
      imagen = "placeSymbolAddress";
      break;
    case kGeoPOI:
      imagen = "placeSymbolPoi";
      break;
    case kGeoBaliza:
      imagen = "placeSymbolWaypoint";
      break;
    case kGeoFavorito:
      imagen = "placeSymbolFavourite";
      break;
    default:
      imagen = "placeSymbolPoint";
      break;
  }
  return nullptr;
}

namespace {

// Works on a copy, so the name shown to the user keeps its accents and case.
std::string SortKey(const DString& name) {
  DString key(name.c_str());
  key.SimplificaAcentosEnyesEtc();
  key.A_Mayusculas(false);
  return key.c_str();
}

}  // namespace

bool TListaGeoCodes::StillAsSorted() const {
  if (sorted_.size() != size_t(count) || sortedCodePageTables_ != CodePageList().count) return false;
  for (int i = 0; i < count; ++i) {
    // The entries and their names lie apart in memory: ask for them a few steps ahead.
    if (i + 16 < count && slots[i + 16] != nullptr) {
      __builtin_prefetch(&slots[i + 16]->name);
      __builtin_prefetch(&slots[i + 16]->kind);
    }
    // Finding the text's address reads the entry itself, which was asked for eight steps earlier.
    if (i + 8 < count && slots[i + 8] != nullptr) __builtin_prefetch(slots[i + 8]->name.c_str());
    const SortedEntry& was = sorted_[size_t(i)];
    const TGeoCode* entry = slots[i];
    // Only what decides the order is compared. The code page counts because the same bytes can
    // stand for other letters in another page.
    if (entry != was.entry || (entry->kind == kGeoCasa) != was.home ||
        entry->name.GetCodepage() != was.codePage || std::strcmp(entry->name.c_str(), was.name.c_str()) != 0)
      return false;
  }
  return true;
}

// Keeps each name's text beside the entry pointer, so that a rename in place shows up in
// StillAsSorted.
void TListaGeoCodes::RememberSorted() {
  sorted_.clear();
  sorted_.reserve(size_t(count));
  for (int i = 0; i < count; ++i)
    sorted_.push_back(
        {slots[i], slots[i]->kind == kGeoCasa, slots[i]->name.GetCodepage(), slots[i]->name.c_str()});
  sortedCodePageTables_ = CodePageList().count;
}

void TListaGeoCodes::SortBy(int32_t criterion) {
  if (criterion != 0 || count < 2) return;
  // A list not edited since its last sort is sorted still, unless the code pages that
  // its keys are read in have grown.
  const bool sameTables = sortedCodePageTables_ == CodePageList().count;
  if (sameTables && generation_ == sortedGeneration_) return;
  // The generation can move without a real change, for instance through the non-const Casa; noting
  // the new number makes the next call return early.
  if (StillAsSorted()) {
    sortedGeneration_ = generation_;
    return;
  }
  // Keys are built once per entry, not again in each comparison.
  std::vector<std::pair<std::string, TGeoCode*>> keyed;
  keyed.reserve(size_t(count));
  for (int i = 0; i < count; ++i) keyed.emplace_back(SortKey(slots[i]->name), slots[i]);
  auto before = [](const auto& a, const auto& b) {
    const bool homeA = a.second->kind == kGeoCasa, homeB = b.second->kind == kGeoCasa;
    // Homes come before all other entries, whatever their names.
    if (homeA != homeB) return homeA;
    return a.first < b.first;
  };
  // The pages sort before every fill: a list sorted already is left as it is.
  if (!std::is_sorted(keyed.begin(), keyed.end(), before)) {
    // Stable, so entries with equal keys keep their relative order from one sort to the next.
    std::stable_sort(keyed.begin(), keyed.end(), before);
    for (int i = 0; i < count; ++i) slots[i] = keyed[size_t(i)].second;
    MarkEdited();
  }
  RememberSorted();
  // Read after MarkEdited above, so that the sort's own edit does not count as a later change.
  sortedGeneration_ = generation_;
}

bool TListaGeoCodes::Quita(int32_t index) {
  if (index < 0 || index >= count) return false;
  Elimina(index);  // the list owns its entries
  return true;
}

// A swapped order lasts until the next SortBy(0), which sees the new generation and sorts again.
bool TListaGeoCodes::Intercambia(int32_t a, int32_t b) {
  if (a < 0 || b < 0 || a >= count || b >= count) return false;
  MarkEdited();
  std::swap(slots[a], slots[b]);
  return true;
}

// The entry keeps its position until the next sort, even if the new name belongs elsewhere.
bool TListaGeoCodes::CambiaNombre(int32_t index, const DString& newName) {
  if (index < 0 || index >= count) return false;
  MarkEdited();
  slots[index]->name = newName;
  return true;
}

bool TListaGeoCodes::FormateaDistancia(int32_t index, DString& text) const {
  text = "";
  // A negative distance means there is none: the text stays empty and the answer is false.
  if (index < 0 || index >= count || slots[index]->distancia < 0) return false;
  const double metres = slots[index]->distancia;
  char buffer[32];
  // 850 gives "850 m" and 1540 gives "1.5 km".
  if (metres < 1000.0)
    std::snprintf(buffer, sizeof buffer, "%d m", int(metres + 0.5));
  else
    std::snprintf(buffer, sizeof buffer, "%.1f km", metres / 1000.0);
  text = buffer;
  return true;
}

bool TListaGeoCodes::FormateaTiempo(int32_t index, DString& text) const {
  text = "";
  if (index < 0 || index >= count || slots[index]->segundosTramo < 0) return false;
  // Rounds to the nearest minute before splitting, so the minutes cannot show 60: 3570 s become 60
  // minutes and print as "1:00".
  const int minutes = (slots[index]->segundosTramo + 30) / 60;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%d:%02d", minutes / 60, minutes % 60);
  text = buffer;
  return true;
}
