/*
 * Builds the name of a per-language file, checking the code before it goes in.
 */
#include "app/LanguageFiles.h"

#include <cstring>

namespace {

constexpr size_t kLongestCode = 8;

bool PlainShortName(const char* code) {
  const size_t length = std::strlen(code);
  if (length == 0 || length > kLongestCode) return false;
  for (size_t i = 0; i < length; i++) {
    const char c = code[i];
    // A dash or underscore may not come first: "pt-BR" passes, "-BR" does not. A dot or slash
    // fails anywhere.
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       ((c == '-' || c == '_') && i > 0);
    if (!plain) return false;
  }
  return true;
}

}  // namespace

DString LanguageFileName(const char* prefix, const DString& code) {
  DString name(prefix);
  name << (PlainShortName(code.c_str()) ? code.c_str() : "en") << ".txt";
  return name;
}
