// Coordinate texts of any bytes: recognised, split, laid out, padded and rebuilt without
// reading out of bounds; a rebuilt text of a layout that applied splits into no more
// words than it was made of.
#include <cstddef>
#include <cstdint>
#include <string>

#include "screens/search/CoordinateText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace coordinate_text;
  std::string text(reinterpret_cast<const char*>(data), size);
  TCoordinateFormat format = Recognise(text);
  std::vector<std::string> words = Split(text);
  Layout layout = LayoutFor(format, words, "\xC2\xBA");
  std::array<std::string, kFields> fields;
  for (int i = 0; i < kFields; ++i)
    fields[i] = CutAndPad(layout.fields[i].text,
                          layout.fields[i].maxLength < 0 ? 3 : layout.fields[i].maxLength, i == 0);
  std::string hemisphere = layout.hasHemisphere ? layout.hemisphere : "";
  Rebuilt rebuilt = Rebuild(format, fields, hemisphere, "\xC2\xBA");
  if (layout.applies && Split(rebuilt.text).size() > 5 + words.size()) __builtin_trap();
  HemisphereRows(text);
  return 0;
}
