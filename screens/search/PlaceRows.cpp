#include "screens/search/PlaceRows.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "uiengine/Engine.h"
#include "uiengine/ResourceCache.h"
#include "uiengine/widgets/ListBox.h"

namespace {

char FoldAscii(char c) {
  return c >= 'a' && c <= 'z' ? char(c - 0x20) : c;
}

// Whether a plain ASCII `text` holds the plain ASCII `sought` (not empty), a-z
// folded, as the string search finds it in such texts; -1 when the text is not plain
// ASCII. One pass over the text looks for the sought text's first letter and checks the
// bytes, where the string search measures the text again and again.
int AsciiContains(const char* text, const char* sought, int soughtLength) {
  const char first = FoldAscii(sought[0]);
  const char firstLower = first >= 'A' && first <= 'Z' ? char(first + 0x20) : first;
  bool found = false;
  for (const char* at = text; *at != 0; ++at) {
    const char c = *at;
    if (uint8_t(c) >= 0x80) return -1;
    if (found || (c != first && c != firstLower)) continue;
    int k = 1;
    while (k < soughtLength && FoldAscii(at[k]) == FoldAscii(sought[k])) ++k;
    found = k == soughtLength;
  }
  return found ? 1 : 0;
}

bool IsPlainAscii(const char* text) {
  for (; *text != 0; ++text)
    if (uint8_t(*text) >= 0x80) return false;
  return true;
}

// The filter as the matching reads it: upper case, its length, whether it is plain ASCII.
struct Sought {
  explicit Sought(const DString& upper)
      : text(upper), length(upper.Length()), ascii(IsPlainAscii(upper.c_str())) {}
  const DString& text;
  int length;
  bool ascii;
};

bool Contains(const DString& text, const Sought& sought) {
  const char* bytes = text.c_str();
  if (sought.ascii && bytes[0] != 0) {
    int found = AsciiContains(bytes, sought.text.c_str(), sought.length);
    if (found >= 0) return found == 1;
  }
  return bytes[0] != 0 && text.strstrpos(sought.text.c_str(), 0, false, true, true) >= 0;
}

bool Matches(const TGeoCode& entry, const Sought& sought) {
  return sought.length == 0 || Contains(entry.name, sought) || Contains(entry.ciudad, sought) ||
         Contains(entry.nombrePunto, sought);
}

}  // namespace

bool PlaceMatchesFilter(const TGeoCode& entry, const DString& upperFilter) {
  return Matches(entry, Sought(upperFilter));
}

namespace {

// The description built in `text`, whose room is used again. The pieces after the city
// gather in `tail` (whose room is kept too) and join it in one append: the city's code page
// is the description's, the rest are bytes.
void DescribePlace(const TGeoCode& entry, DString& text, std::string& tail) {
  if (entry.ciudad.Length() == 0) {
    text = entry.nombrePunto;
    return;
  }
  tail.assign(", ");
  tail.append(entry.calle.c_str());
  if (entry.numero > 0) {
    char digits[16];
    tail.append(", ");
    tail.append(digits, std::to_chars(digits, digits + sizeof digits, static_cast<int>(entry.numero)).ptr);
  }
  text = entry.ciudad;
  text << tail.c_str();
}

}  // namespace

DString PlaceRowDescription(const TGeoCode& entry) {
  DString text;
  std::string tail;
  DescribePlace(entry, text, tail);
  return text;
}

TDibIG* PlaceSymbol(const TGeoCode& entry, TPDAUIEngineResourceCache& resources) {
  DString image;
  if (TDibIG* bitmap = entry.CalculaSimbolo(image)) return bitmap;
  return image.Length() > 0 ? resources.GetImage(image, false, false) : nullptr;
}

PlaceRowFiller::PlaceRowFiller() = default;
PlaceRowFiller::~PlaceRowFiller() = default;

void PlaceRowFiller::Fill(TPDAUIEngine& engine, TPDAUIEngineResourceCache& resources,
                          const TListaGeoCodes& list, const DString& filter,
                          TPDAUIEngineElementListBox& rows) {
  DString upper(filter.c_str());
  upper.A_Mayusculas(true);
  const std::vector<int>& kept = filter_.Match(list, upper);
  const DString homeLabel = engine.TranslateText("{R109}");
  const bool holdsOurs = HoldsHandedRows(rows);
  const bool stillGood = RowsStillGood(list, homeLabel, resources);
  // A typed character that keeps the same entries leaves the rows as they are.
  if (holdsOurs && stillGood && kept == handedEntries_) return;
  TakeBackRows(rows, holdsOurs);
  if (!stillGood) StartAgain(list, homeLabel, resources);
  // Room for all the rows at once: the list's own small grow step would copy the row
  // array over and over.
  const int step = rows.items.growStep;
  rows.items.growStep = std::max(step, int(kept.size()));
  rows.items.Crece(int(kept.size()));
  rows.items.growStep = step;
  BuildMissingRows(list, kept);
  handedEntries_ = kept;
  for (size_t at = 0; at < kept.size(); ++at) {
    std::unique_ptr<Row>& row = aside_[size_t(kept[at])];
    handed_.push_back(row.get());
    rows.items.slots[at] = row.release();
  }
  // The rows are made visible and nothing hides them.
  rows.VouchAllRowsVisible();
  holder_ = &rows;
}

// Whether the list holds just the rows handed to it last time.
bool PlaceRowFiller::HoldsHandedRows(const TPDAUIEngineElementListBox& rows) const {
  const auto& items = rows.items;
  if (holder_ != &rows || items.count != int(handed_.size())) return false;
  for (int at = 0; at < items.count; ++at)
    if (items.slots[at] != handed_[size_t(at)]) return false;
  return true;
}

// The rows handed out last time go aside again, unless the list holds others now, which
// are its own and are dropped.
void PlaceRowFiller::TakeBackRows(TPDAUIEngineElementListBox& rows, bool ours) {
  auto& items = rows.items;
  if (ours) {
    for (int at = 0; at < items.count; ++at) {
      aside_[size_t(handedEntries_[size_t(at)])].reset(items.slots[at]);
      items.slots[at] = nullptr;
    }
    items.count = 0;
  }
  while (items.count > 0) items.Elimina(items.count - 1);
  handed_.clear();
  handedEntries_.clear();
}

bool PlaceRowFiller::RowsStillGood(const TListaGeoCodes& list, const DString& homeLabel,
                                   TPDAUIEngineResourceCache& resources) const {
  if (&list != list_ || list.Generation() != generation_ || &resources != resources_ ||
      std::strcmp(homeLabel.c_str(), homeLabel_.c_str()) != 0 ||
      homeLabel.GetCodepage() != homeLabel_.GetCodepage())
    return false;
  for (const auto& [kind, image] : symbols_) {
    TGeoCode probe;
    probe.kind = kind;
    if (PlaceSymbol(probe, resources) != image) return false;
  }
  return true;
}

void PlaceRowFiller::StartAgain(const TListaGeoCodes& list, const DString& homeLabel,
                                TPDAUIEngineResourceCache& resources) {
  list_ = &list;
  generation_ = list.Generation();
  homeLabel_ = homeLabel;
  resources_ = &resources;
  symbols_.clear();
  aside_.clear();
  aside_.resize(size_t(list.count));
}

// The rows are made first and their texts after, so that the rows lie together in memory:
// the list's layout reads a flag of every row.
void PlaceRowFiller::BuildMissingRows(const TListaGeoCodes& list, const std::vector<int>& kept) {
  std::vector<int> missing;
  for (int index : kept) {
    std::unique_ptr<Row>& row = aside_[size_t(index)];
    if (row != nullptr) continue;
    row = std::make_unique<Row>();
    missing.push_back(index);
  }
  std::string tail;
  for (int index : missing) {
    Row& row = *aside_[size_t(index)];
    const TGeoCode& entry = *list[index];
    row.label = entry.kind == kGeoCasa ? homeLabel_ : entry.name;
    row.image = SymbolOfKind(entry.kind);
    row.value = index;
    DescribePlace(entry, row.description, tail);
    row.showDescription = row.description.Length() > 0;
  }
}

// The symbol follows the kind: one look-up per kind while the rows last.
TDibIG* PlaceRowFiller::SymbolOfKind(int32_t kind) {
  for (const auto& [known, image] : symbols_)
    if (known == kind) return image;
  TGeoCode probe;
  probe.kind = kind;
  symbols_.emplace_back(kind, PlaceSymbol(probe, *resources_));
  return symbols_.back().second;
}
