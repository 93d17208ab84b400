#include "screens/search/PlaceRows.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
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

// The places lie apart in memory and each of their texts in a block of its own, so a pass
// over thousands of them waits on memory at every step: it asks for a place's fields
// kFieldsAhead steps before it reads them, and for their texts kTextsAhead steps before.
constexpr int kFieldsAhead = 16;
constexpr int kTextsAhead = 8;

void PrefetchFields(const TGeoCode* entry) {
  if (entry == nullptr) return;
  __builtin_prefetch(&entry->name);
  __builtin_prefetch(&entry->kind);
  __builtin_prefetch(&entry->ciudad);
  __builtin_prefetch(&entry->nombrePunto);
}

void PrefetchTexts(const TGeoCode* entry) {
  if (entry == nullptr) return;
  __builtin_prefetch(entry->name.c_str());
  __builtin_prefetch(entry->ciudad.c_str());
  __builtin_prefetch(entry->nombrePunto.c_str());
}

void PrefetchAhead(const TListaGeoCodes& list, int i) {
  if (i + kFieldsAhead < list.count) PrefetchFields(list.slots[i + kFieldsAhead]);
  if (i + kTextsAhead < list.count) PrefetchTexts(list.slots[i + kTextsAhead]);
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

// The row at `at`: one of the list's own, or a new one appended after them.
TPDAUIEngineElementListBox::ListBoxItem& RowAt(TPDAUIEngineElementListBox& rows, int at) {
  if (at == rows.items.count) {
    TPDAUIEngineElementListBox::ListBoxItem blank;
    rows.items.Inserta(&blank);
  }
  return rows.items[at];
}

// The symbols of a fill, looked up once per kind of place: the symbol follows the kind.
class SymbolsByKind {
 public:
  explicit SymbolsByKind(TPDAUIEngineResourceCache& resources) : resources_(resources) {}
  TDibIG* For(const TGeoCode& entry) {
    for (const Known& known : known_)
      if (known.kind == entry.kind) return known.image;
    known_.push_back({entry.kind, PlaceSymbol(entry, resources_)});
    return known_.back().image;
  }

 private:
  struct Known {
    decltype(TGeoCode::kind) kind;
    TDibIG* image;
  };
  TPDAUIEngineResourceCache& resources_;
  std::vector<Known> known_;
};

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

void FillPlaceRows(TPDAUIEngine& engine, TPDAUIEngineResourceCache& resources, const TListaGeoCodes& list,
                   const DString& filter, TPDAUIEngineElementListBox& rows) {
  DString upper(filter.c_str());
  upper.A_Mayusculas(true);
  const Sought sought(upper);
  const DString homeLabel = engine.TranslateText("{R109}");
  // The list's rows are filled again where they stand, their texts keeping their room, and
  // the rest appended with room for all at once: a typed character refills thousands of
  // rows, and the list's own small grow step would copy the row array over and over.
  static const TPDAUIEngineElementListBox::ListBoxItem kBlank;
  SymbolsByKind symbols(resources);
  std::string tail;
  const int step = rows.items.growStep;
  rows.items.growStep = std::max(step, list.count);
  int used = 0;
  for (int i = 0; i < list.count; ++i) {
    PrefetchAhead(list, i);
    const TGeoCode& entry = *list[i];
    if (!Matches(entry, sought)) continue;
    TPDAUIEngineElementListBox::ListBoxItem& row = RowAt(rows, used++);
    row = kBlank;
    row.label = entry.kind == kGeoCasa ? homeLabel : entry.name;
    row.image = symbols.For(entry);
    row.value = i;
    DescribePlace(entry, row.description, tail);
    row.showDescription = row.description.Length() > 0;
  }
  rows.items.growStep = step;
  while (rows.items.count > used) rows.items.Elimina(rows.items.count - 1);
}
