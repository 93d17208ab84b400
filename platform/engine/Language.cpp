#include "platform/engine/Language.h"

TLanguageTexts& TLanguageTexts::Current() {
  static TLanguageTexts texts;
  return texts;
}
bool TLanguageTexts::Load(const char*, DString&) {
  return true;
}
bool TLanguageTexts::LoadText(const std::string&, std::string&) {
  return true;
}
void TLanguageTexts::Clear() {}
void TLanguageTexts::Substitute(DString&) const {}
const std::string* TLanguageTexts::KeyText(char, uint32_t) const {
  return nullptr;
}
DString TLanguageTexts::Entry(Table, int32_t) const {
  return DString();
}
