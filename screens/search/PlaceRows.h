// The favourites as list rows, shared by the favourites page and its manager: which
// entries a typed filter keeps, and each row's label, description and symbol.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/DString.h"
#include "platform/engine/GeoCode.h"
#include "screens/search/PlaceFilter.h"
#include "uiengine/widgets/ListBox.h"

class TPDAUIEngine;
class TPDAUIEngineResourceCache;

// Whether the upper-cased filter is in the entry's name, city or point name (case and
// accents ignored); an empty filter keeps every entry.
bool PlaceMatchesFilter(const TGeoCode& entry, const DString& upperFilter);
// "City, street, number" (the number when above 0), else the point name.
DString PlaceRowDescription(const TGeoCode& entry);
TDibIG* PlaceSymbol(const TGeoCode& entry, TPDAUIEngineResourceCache& resources);
// Fills a list's rows from a places list again and again, as a filter is typed: a row for
// each entry the filter keeps (value: the entry's index), in place of the rows the list
// had; home is labelled with the translated "{R109}". The filter is upper-cased here. The
// rows built for one state of the places list (its generation) are kept, those the filter
// leaves out aside, and handed to the list again while that state lasts.
class PlaceRowFiller {
 public:
  PlaceRowFiller();
  ~PlaceRowFiller();
  PlaceRowFiller(const PlaceRowFiller&) = delete;
  PlaceRowFiller& operator=(const PlaceRowFiller&) = delete;

  void Fill(TPDAUIEngine& engine, TPDAUIEngineResourceCache& resources, const TListaGeoCodes& list,
            const DString& filter, TPDAUIEngineElementListBox& rows);

 private:
  using Row = TPDAUIEngineElementListBox::ListBoxItem;
  bool HoldsHandedRows(const TPDAUIEngineElementListBox& rows) const;
  void TakeBackRows(TPDAUIEngineElementListBox& rows, bool ours);
  bool RowsStillGood(const TListaGeoCodes& list, const DString& homeLabel,
                     TPDAUIEngineResourceCache& resources) const;
  void StartAgain(const TListaGeoCodes& list, const DString& homeLabel, TPDAUIEngineResourceCache& resources);
  void BuildMissingRows(const TListaGeoCodes& list, const std::vector<int>& kept);
  TDibIG* SymbolOfKind(int32_t kind);

  PlaceFilter filter_;
  const TListaGeoCodes* list_ = nullptr;
  uint64_t generation_ = 0;
  DString homeLabel_;
  TPDAUIEngineResourceCache* resources_ = nullptr;
  std::vector<std::pair<int32_t, TDibIG*>> symbols_;  // the symbol each kind's rows show
  std::vector<std::unique_ptr<Row>> aside_;           // per entry, its row while the list does not hold it
  const TPDAUIEngineElementListBox* holder_ = nullptr;
  std::vector<Row*> handed_;  // the rows the list holds, as they were handed to it
  std::vector<int> handedEntries_;
};
