#include "platform/engine/ConfigRecent.h"

void TConfigRecent::ReadRecents() {}
DString TConfigRecent::GetRecent(int index) const {
  return index >= 0 && index < Count() ? DString(files_[size_t(index)].c_str()) : DString();
}
void TConfigRecent::AddRecent(const char*) {}
void TConfigRecent::Clear() {
  files_.clear();
}
std::string TConfigRecent::Text() const {
  return std::string();
}
void TConfigRecent::SetText(const std::string&) {}
