// The login page's parameter string, written by the engine, on arbitrary text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "screens/dialogs/PageLoginPasswordInputBox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
  TLoginParameters parameters{DString(text.c_str())};
  (void)parameters;
  return 0;
}
