#include "screens/search/PlaceRows.h"

#include <algorithm>
#include <cstdint>

#include "uiengine/Engine.h"
#include "uiengine/ResourceCache.h"
#include "uiengine/widgets/ListBox.h"

namespace {

char FoldAscii(char c) {
  return c >= 'a' && c <= 'z' ? char(c - 0x20) : c;
}

// Whether a plain ASCII `text` holds the plain ASCII `sought`, a-z folded, as the string
// search finds it in such texts; -1 when the text is not plain ASCII. One pass over the
// text finds both, where the string search measures it again and again.
int AsciiContains(const char* text, const char* sought, int soughtLength) {
  int length = 0;
  for (; text[length] != 0; ++length)
    if (uint8_t(text[length]) >= 0x80) return -1;
  for (int i = 0; i + soughtLength <= length; ++i) {
    int k = 0;
    while (k < soughtLength && FoldAscii(text[i + k]) == FoldAscii(sought[k])) ++k;
    if (k == soughtLength) return 1;
  }
  return 0;
}

bool IsPlainAscii(const char* text) {
  for (; *text != 0; ++text)
    if (uint8_t(*text) >= 0x80) return false;
  return true;
}

bool Contains(const DString& text, const DString& upperFilter, bool asciiFilter) {
  if (asciiFilter && text.c_str()[0] != 0) {
    int found = AsciiContains(text.c_str(), upperFilter.c_str(), upperFilter.Length());
    if (found >= 0) return found == 1;
  }
  return text.Length() > 0 && text.strstrpos(upperFilter.c_str(), 0, false, true, true) >= 0;
}

}  // namespace

bool PlaceMatchesFilter(const TGeoCode& entry, const DString& upperFilter) {
  if (upperFilter.Length() == 0) return true;
  const bool ascii = IsPlainAscii(upperFilter.c_str());
  return Contains(entry.name, upperFilter, ascii) || Contains(entry.ciudad, upperFilter, ascii) ||
         Contains(entry.nombrePunto, upperFilter, ascii);
}

namespace {

// The description built in `text`, whose room is used again.
void DescribePlace(const TGeoCode& entry, DString& text) {
  if (entry.ciudad.Length() == 0) {
    text = entry.nombrePunto;
    return;
  }
  text = entry.ciudad;
  text << ", " << entry.calle;
  if (entry.numero > 0) text << ", " << static_cast<int>(entry.numero);
}

// The row at `at`: one of the list's own, or a new one appended after them.
TPDAUIEngineElementListBox::ListBoxItem& RowAt(TPDAUIEngineElementListBox& rows, int at) {
  if (at == rows.items.count) {
    TPDAUIEngineElementListBox::ListBoxItem blank;
    rows.items.Inserta(&blank);
  }
  return rows.items[at];
}

}  // namespace

DString PlaceRowDescription(const TGeoCode& entry) {
  DString text;
  DescribePlace(entry, text);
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
  const DString homeLabel = engine.TranslateText("{R109}");
  // The list's rows are filled again where they stand, their texts keeping their room, and
  // the rest appended with room for all at once: a typed character refills thousands of
  // rows, and the list's own small grow step would copy the row array over and over.
  static const TPDAUIEngineElementListBox::ListBoxItem kBlank;
  const int step = rows.items.growStep;
  rows.items.growStep = std::max(step, list.count);
  int used = 0;
  for (int i = 0; i < list.count; ++i) {
    const TGeoCode& entry = *list[i];
    if (!PlaceMatchesFilter(entry, upper)) continue;
    TPDAUIEngineElementListBox::ListBoxItem& row = RowAt(rows, used++);
    row = kBlank;
    row.label = entry.kind == kGeoCasa ? homeLabel : entry.name;
    row.image = PlaceSymbol(entry, resources);
    row.value = i;
    DescribePlace(entry, row.description);
    row.showDescription = row.description.Length() > 0;
  }
  rows.items.growStep = step;
  while (rows.items.count > used) rows.items.Elimina(rows.items.count - 1);
}
