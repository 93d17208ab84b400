// The theme reader on an arbitrary themes element: selection, inheritance and merging,
// filter lists (any numbers) run over a small bitmap, colour and stock-colour lookups.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/engine/DibIG.h"
#include "uiengine/Theme.h"
#include "uiengine/Xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  TPDAUIEngineXml themes;
  themes.Parse(text.data());
  TPDAUIEngineXml copy;
  copy.MergeFrom(&themes);
  TPDAUIEngineTheme::MergeThemes(&themes, &copy);

  TPDAUIEngineTheme theme;
  DString name(size > 0 && data[0] % 2 ? "night" : "day");
  theme.Load(&themes, name, "gray");
  for (const char* image : {"btnOk", "mapLandscape", "", "commonCheck"}) {
    TDibIG bitmap;
    bitmap.Crea(3, 2, size % 3 == 0 ? 32 : 16, 0, nullptr, size % 5 != 0);
    theme.ApplyImageRules(image, &bitmap);
  }
  TColorIG colour = TColorIG::FromRGB(255, 0, 0);
  theme.ReplaceColor("pagemain", colour);
  theme.GetStockColor("chart.fill", colour);
  return 0;
}
