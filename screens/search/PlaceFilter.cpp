#include "screens/search/PlaceFilter.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/GeoCode.h"
#include "screens/search/PlaceRows.h"

namespace {

char FoldAscii(char c) {
  return c >= 'a' && c <= 'z' ? char(c - 0x20) : c;
}

bool IsPlainAscii(const char* text) {
  for (; *text != 0; ++text)
    if (uint8_t(*text) >= 0x80) return false;
  return true;
}

void AppendFolded(const DString& text, std::string& folded) {
  for (const char* at = text.c_str(); *at != 0; ++at) folded.push_back(FoldAscii(*at));
  folded.push_back('\0');
}

// The first place in [from, end) that holds `sought` (not empty), else null. The first
// letter is looked for byte by byte over a short stretch, where most finds are and a
// library call costs more than the search, and by memchr beyond it; the library's memmem
// prepares a table at every call, more than a place's few texts cost.
const char* Find(const char* from, const char* end, const std::string& sought) {
  constexpr size_t kShortStretch = 32;
  const size_t length = sought.size();
  const char first = sought[0];
  size_t starts = size_t(end - from) >= length ? size_t(end - from) - length + 1 : 0;
  while (starts > 0) {
    size_t step = 0;
    const size_t stretch = std::min(starts, kShortStretch);
    while (step < stretch && from[step] != first) ++step;
    if (step == stretch) {
      if (stretch == starts) return nullptr;
      const char* found = static_cast<const char*>(std::memchr(from + step, first, starts - step));
      if (found == nullptr) return nullptr;
      step = size_t(found - from);
    }
    from += step;
    starts -= step;
    size_t k = 1;
    while (k < length && from[k] == sought[k]) ++k;
    if (k == length) return from;
    ++from;
    --starts;
  }
  return nullptr;
}

}  // namespace

const std::vector<int>& PlaceFilter::Match(const TListaGeoCodes& list, const DString& upperFilter) {
  if (&list != list_ || list.Generation() != generation_) Fold(list);
  std::string sought(upperFilter.c_str());
  const bool ascii = IsPlainAscii(sought.c_str());
  for (char& c : sought) c = FoldAscii(c);
  spare_.clear();
  if (sought.empty()) {
    for (int i = 0; i < list.count; ++i) spare_.push_back(i);
  } else if (!ascii) {
    // Letters beyond ASCII are read in each text's own code page: the entries themselves.
    for (int i = 0; i < list.count; ++i)
      if (PlaceMatchesFilter(*list[i], upperFilter)) spare_.push_back(i);
  } else if (haveLast_ && sought.find(lastFilter_) != std::string::npos) {
    // A text holding this filter holds the last one too.
    SearchAmong(list, sought, kept_, spare_);
  } else {
    SearchAll(list, sought, spare_);
  }
  kept_.swap(spare_);
  haveLast_ = ascii && !sought.empty();
  lastFilter_ = haveLast_ ? sought : std::string();
  return kept_;
}

void PlaceFilter::Fold(const TListaGeoCodes& list) {
  list_ = &list;
  generation_ = list.Generation();
  haveLast_ = false;
  folded_.clear();
  starts_.clear();
  beyondAscii_.clear();
  starts_.reserve(size_t(list.count) + 1);
  for (int i = 0; i < list.count; ++i) {
    starts_.push_back(uint32_t(folded_.size()));
    const TGeoCode& entry = *list[i];
    if (!IsPlainAscii(entry.name.c_str()) || !IsPlainAscii(entry.ciudad.c_str()) ||
        !IsPlainAscii(entry.nombrePunto.c_str())) {
      beyondAscii_.push_back(i);
      continue;
    }
    AppendFolded(entry.name, folded_);
    AppendFolded(entry.ciudad, folded_);
    AppendFolded(entry.nombrePunto, folded_);
  }
  starts_.push_back(uint32_t(folded_.size()));
}

// One search through the whole block; each find names its entry, and the search goes on
// at the next entry's texts. The entries beyond ASCII join in their order.
void PlaceFilter::SearchAll(const TListaGeoCodes& list, const std::string& sought,
                            std::vector<int>& kept) const {
  const DString upper(sought.c_str());
  size_t beyond = 0;
  auto keepBeyondAsciiBefore = [&](int end) {
    for (; beyond < beyondAscii_.size() && beyondAscii_[beyond] < end; ++beyond)
      if (PlaceMatchesFilter(*list[beyondAscii_[beyond]], upper)) kept.push_back(beyondAscii_[beyond]);
  };
  const char* block = folded_.data();
  const size_t end = folded_.size();
  int entry = 0;
  for (size_t at = 0; at < end;) {
    const char* found = Find(block + at, block + end, sought);
    if (found == nullptr) break;
    const size_t offset = size_t(found - block);
    while (starts_[size_t(entry) + 1] <= offset) ++entry;
    keepBeyondAsciiBefore(entry);
    kept.push_back(entry);
    at = starts_[size_t(entry) + 1];
  }
  keepBeyondAsciiBefore(list.count);
}

void PlaceFilter::SearchAmong(const TListaGeoCodes& list, const std::string& sought,
                              const std::vector<int>& candidates, std::vector<int>& kept) const {
  const DString upper(sought.c_str());
  for (int entry : candidates)
    if (Keeps(list, entry, sought, upper)) kept.push_back(entry);
}

bool PlaceFilter::Keeps(const TListaGeoCodes& list, int entry, const std::string& sought,
                        const DString& upper) const {
  const uint32_t from = starts_[size_t(entry)], to = starts_[size_t(entry) + 1];
  // Plain texts always leave their three closing bytes: an empty range is an entry beyond ASCII.
  if (from == to) return PlaceMatchesFilter(*list[entry], upper);
  return Find(folded_.data() + from, folded_.data() + to, sought) != nullptr;
}
