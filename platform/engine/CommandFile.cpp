#include "platform/engine/CommandFile.h"

TCommandFile& TCommandFile::Current() {
  static TCommandFile file;
  return file;
}
bool TCommandFile::Load(const char*, DString&) {
  return true;
}
bool TCommandFile::LoadText(const std::string&, std::string&) {
  return true;
}
void TCommandFile::Clear() {}
const TCommandDefinition* TCommandFile::Find(int32_t) const {
  return nullptr;
}
const std::vector<TCommandListEntry>& TCommandFile::List(int n) const {
  static const std::vector<TCommandListEntry> none;
  return n >= 0 && n < kLists ? lists_[n] : none;
}
