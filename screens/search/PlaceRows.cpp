#include "screens/search/PlaceRows.h"

#include "uiengine/Engine.h"
#include "uiengine/ResourceCache.h"
#include "uiengine/widgets/ListBox.h"

namespace {

bool Contains(const DString& text, const DString& upperFilter) {
  return text.Length() > 0 && text.strstrpos(upperFilter.c_str(), 0, false, true, true) >= 0;
}

}  // namespace

bool PlaceMatchesFilter(const TGeoCode& entry, const DString& upperFilter) {
  if (upperFilter.Length() == 0) return true;
  return Contains(entry.name, upperFilter) || Contains(entry.ciudad, upperFilter) ||
         Contains(entry.nombrePunto, upperFilter);
}

DString PlaceRowDescription(const TGeoCode& entry) {
  if (entry.ciudad.Length() == 0) return entry.nombrePunto;
  DString text = entry.ciudad;
  text << ", " << entry.calle;
  if (entry.numero > 0) text << ", " << static_cast<int>(entry.numero);
  return text;
}

TDibIG* PlaceSymbol(const TGeoCode& entry, TPDAUIEngineResourceCache& resources) {
  DString image;
  if (TDibIG* bitmap = entry.CalculaSimbolo(image)) return bitmap;
  return image.Length() > 0 ? resources.GetImage(image, false, false) : nullptr;
}

void FillPlaceRows(TPDAUIEngine& engine, TPDAUIEngineResourceCache& resources, const TListaGeoCodes& list,
                   const DString& filter, TPDAUIEngineElementListBox& rows) {
  rows.items.Vacia(true);
  DString upper(filter.c_str());
  upper.A_Mayusculas(true);
  const DString homeLabel = engine.TranslateText("{R109}");
  for (int i = 0; i < list.count; ++i) {
    const TGeoCode& entry = *list[i];
    if (!PlaceMatchesFilter(entry, upper)) continue;
    TPDAUIEngineElementListBox::ListBoxItem row(entry.kind == kGeoCasa ? homeLabel : entry.name,
                                                PlaceSymbol(entry, resources), i);
    row.description = PlaceRowDescription(entry);
    row.showDescription = row.description.Length() > 0;
    rows.items.Inserta(&row);
  }
}
