// The map page's readings of the data-field layout and the slide template (settings that
// user files carry) over arbitrary texts: ids only from the first entry, never more than
// its words, and slides always within the sliders.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/DataFieldLayout.h"
#include "app/MapPageTexts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
  const DString value(text.c_str());

  const std::string first = text.substr(0, text.find(';'));
  const size_t words = static_cast<size_t>(std::count(first.begin(), first.end(), ',')) + 1;
  if (StripFieldIds(value).size() > words) std::abort();

  for (int a : {0, 1, 3}) {
    for (int b : {0, 2}) {
      const int counts[] = {a, b};
      int slides[2];
      ReadSlideTemplate(value, counts, slides);
      for (int i = 0; i < 2; i++)
        if (slides[i] < -1 || slides[i] >= std::max(counts[i], 1) || (counts[i] == 0 && slides[i] != -1))
          std::abort();
    }
  }
  return 0;
}
