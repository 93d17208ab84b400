#include "screens/search/PlaceFilter.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Zero bytes after the folded block's last text, so that a search may read a stretch of
// 16 bytes (and one more) from any place before the end.
constexpr size_t kBlockSlack = 32;

// Whether `sought` is at `at`, its first `checked` bytes known to be.
bool HoldsRest(const char* at, const std::string& sought, size_t checked) {
  for (size_t k = checked; k < sought.size(); ++k)
    if (at[k] != sought[k]) return false;
  return true;
}

// Finds a sought text (not empty) in stretches of the folded block, which must go on for
// kBlockSlack bytes past each stretch's end. Sixteen places are tried at once for the
// first two letters, then the rest is compared: a place's texts are some twenty bytes,
// where a byte-by-byte search for the first letter mostly mispredicts its way through.
// The letters are spread once per search, not once per place.
class Finder {
 public:
  explicit Finder(const std::string& sought) : sought_(sought) {
#if defined(__SSE2__)
    first_ = _mm_set1_epi8(sought[0]);
    second_ = _mm_set1_epi8(sought.size() > 1 ? sought[1] : 0);
#endif
  }

  // The first place in [from, end) that holds the sought text, else null.
  const char* In(const char* from, const char* end) const {
    const size_t length = sought_.size();
    if (size_t(end - from) < length) return nullptr;
    const size_t starts = size_t(end - from) - length + 1;
#if defined(__SSE2__)
    for (size_t at = 0; at < starts; at += 16) {
      const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at));
      __m128i both = _mm_cmpeq_epi8(here, first_);
      if (length > 1) {
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at + 1));
        both = _mm_and_si128(both, _mm_cmpeq_epi8(next, second_));
      }
      unsigned candidates = unsigned(_mm_movemask_epi8(both));
      if (starts - at < 16) candidates &= (1u << (starts - at)) - 1;
      for (; candidates != 0; candidates &= candidates - 1) {
        const char* place = from + at + size_t(__builtin_ctz(candidates));
        if (HoldsRest(place, sought_, std::min<size_t>(length, 2))) return place;
      }
    }
#else
    for (size_t at = 0; at < starts; ++at)
      if (from[at] == sought_[0] && HoldsRest(from + at, sought_, 1)) return from + at;
#endif
    return nullptr;
  }

 private:
  const std::string& sought_;
#if defined(__SSE2__)
  __m128i first_;
  __m128i second_;
#endif
};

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
  folded_.append(kBlockSlack, '\0');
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
  const size_t end = starts_.back();
  const Finder finder(sought);
  int entry = 0;
  for (size_t at = 0; at < end;) {
    const char* found = finder.In(block + at, block + end);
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
  const Finder finder(sought);
  const char* block = folded_.data();
  for (int entry : candidates) {
    const uint32_t from = starts_[size_t(entry)], to = starts_[size_t(entry) + 1];
    // Plain texts always leave their three closing bytes: an empty range is an entry beyond ASCII.
    const bool keeps =
        from == to ? PlaceMatchesFilter(*list[entry], upper) : finder.In(block + from, block + to) != nullptr;
    if (keeps) kept.push_back(entry);
  }
}
