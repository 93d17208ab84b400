#include "platform/engine/ConfigRecent.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/Configuracion.h"

void TConfigRecent::ReadRecents() {
  const std::string* text =
      owner_ != nullptr ? owner_->StoredText(TConfiguracion::RecentFilesKey()) : nullptr;
  SetText(text != nullptr ? *text : std::string());
}

DString TConfigRecent::GetRecent(int index) const {
  return index >= 0 && index < Count() ? DString(files_[size_t(index)].c_str()) : DString();
}

void TConfigRecent::AddRecent(const char* path) {
  if (path == nullptr || *path == 0 || std::strchr(path, '|') != nullptr) return;  // "|" separates entries
  std::string file = path;
  files_.erase(std::remove(files_.begin(), files_.end(), file), files_.end());
  files_.insert(files_.begin(), file);
  if (files_.size() > size_t(kMaximum)) files_.resize(kMaximum);
  if (owner_ != nullptr) owner_->SetStoredText(TConfiguracion::RecentFilesKey(), Text());
}

void TConfigRecent::Clear() {
  files_.clear();
  if (owner_ != nullptr) owner_->SetStoredText(TConfiguracion::RecentFilesKey(), std::string());
}

std::string TConfigRecent::Text() const {
  std::string text;
  for (const std::string& file : files_) text += (text.empty() ? "" : "|") + file;
  return text;
}

void TConfigRecent::SetText(const std::string& text) {
  files_.clear();
  size_t start = 0;
  while (start <= text.size() && files_.size() < size_t(kMaximum)) {
    size_t end = std::min(text.find('|', start), text.size());
    if (end > start) files_.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}
