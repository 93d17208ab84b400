// Which entries of a places list a typed filter keeps, worked out again at every typed
// character over lists of up to a hundred thousand places.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/DString.h"

class TListaGeoCodes;

// Keeps what PlaceMatchesFilter keeps, entry by entry, while visiting the entries as little
// as it can: the places lie apart in memory, so a pass over all of them waits on memory at
// every step. For one state of the list (its generation) the searched texts are folded
// once into one block, which the search reads instead of the places; and a filter that
// holds the last one searches only the entries that one kept.
class PlaceFilter {
 public:
  // The indices, ascending, of the entries the upper-cased filter keeps.
  const std::vector<int>& Match(const TListaGeoCodes& list, const DString& upperFilter);

 private:
  void Fold(const TListaGeoCodes& list);
  void SearchAll(const TListaGeoCodes& list, const std::string& sought, std::vector<int>& kept) const;
  void SearchAmong(const TListaGeoCodes& list, const std::string& sought, const std::vector<int>& candidates,
                   std::vector<int>& kept) const;

  const TListaGeoCodes* list_ = nullptr;
  uint64_t generation_ = 0;
  // Per entry its name, city and point name, a-z upper-cased, each closed by a 0 byte;
  // an entry with a text beyond plain ASCII has none here and is searched in place. Zero
  // bytes follow the last text, which the search may read past the end.
  std::string folded_;
  std::vector<uint32_t> starts_;  // where each entry's texts begin in folded_, and the end
  std::vector<int> beyondAscii_;  // the entries searched in place, ascending
  std::string lastFilter_;        // the filter kept_ answers; only a plain ASCII one
  bool haveLast_ = false;
  std::vector<int> kept_;
  std::vector<int> spare_;
};
