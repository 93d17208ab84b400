// Language-key substitution over arbitrary text: text without a known key is left byte for
// byte as it was.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/engine/Language.h"

namespace {

const TLanguageTexts& Texts() {
  static TLanguageTexts texts = [] {
    TLanguageTexts loaded;
    std::string error;
    if (!loaded.LoadText("[language]\ncode=en\n[keys]\nR150=Loading...\nE1={R150}\nA0=\nZ9999999=max\n",
                         error))
      __builtin_trap();
    return loaded;
  }();
  return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.substr(0, text.find('\0'));  // a DString ends at its first zero
  DString subject(text.c_str());
  Texts().Substitute(subject);
  bool hasKnownKey = text.find("{R150}") != std::string::npos || text.find("{E1}") != std::string::npos ||
                     text.find("{A0}") != std::string::npos || text.find("{Z9999999}") != std::string::npos;
  if (!hasKnownKey && text != subject.c_str()) __builtin_trap();
  return 0;
}
