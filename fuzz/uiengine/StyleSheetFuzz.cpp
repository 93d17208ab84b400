// The style-sheet reader on arbitrary text, applied to a page tree: the bytes before the
// first zero are the sheet, the rest the page (a fixed page when there is none).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "uiengine/SkinSettings.h"
#include "uiengine/StyleSheet.h"
#include "uiengine/Xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  size_t split = std::find(bytes, bytes + size, '\0') - bytes;
  std::string sheetText(bytes, split);
  std::string page = split < size
                         ? std::string(bytes + split + 1, size - split - 1)
                         : "<page id=\"p\"><box class=\"bar\"><label id=\"ok\" fontSize=\"9\"/></box></page>";

  TPDAUIEngineSkinSettings settings;
  settings.landscape = size % 2 == 1;
  TPDAUIEngineSkinSettings::Current = &settings;
  TPDAUIEngineStyleSheet sheet;
  sheet.Parse(sheetText.c_str());
  TPDAUIEngineXml root;
  root.Parse(page.data());
  sheet.Apply(&root);
  TPDAUIEngineSkinSettings::Current = nullptr;
  return 0;
}
