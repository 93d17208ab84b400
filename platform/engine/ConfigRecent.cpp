/*
 * Keeps a short list of texts in memory and mirrors it as one joined string among the
 * configuration's stored texts. Reading splits that string; adding or clearing stores the new one
 * at once, which marks the configuration modified. AddRecent builds on the list as it stands in
 * memory, so ReadRecents must have run before it or the stored entries are replaced.
 */
#include "platform/engine/ConfigRecent.h"

#include <algorithm>
#include <cstring>

#include "base/LibError.h"
#include "platform/engine/Configuracion.h"

TConfigRecent::TConfigRecent(TConfiguracion* owner, const char* key, char separator)
    : owner_(owner), key_(key != nullptr ? key : TConfiguracion::RecentFilesKey()), separator_(separator) {}

void TConfigRecent::ReadRecents() {
  const std::string* text = owner_ != nullptr ? owner_->StoredText(key_) : nullptr;
  SetText(text != nullptr ? *text : std::string());
}

DString TConfigRecent::GetRecent(int index) const {
  return index >= 0 && index < Count() ? DString(files_[size_t(index)].c_str()) : DString();
}

DString TConfigRecent::GetRecent(TConfigRecent& list, int index) {
  list.ReadRecents();
  if (index < 0 || index >= list.Count()) Error_Vectores_QZ_x(7, "", list.Count(), index, kMaximum, 0);
  return list.GetRecent(index);
}

// The comparison is exact, so two paths differing only in case stay separate entries.
void TConfigRecent::AddRecent(const char* path) {
  if (path == nullptr || *path == 0 || std::strchr(path, separator_) != nullptr) return;
  std::string file = path;
  files_.erase(std::remove(files_.begin(), files_.end(), file), files_.end());
  files_.insert(files_.begin(), file);
  if (files_.size() > size_t(kMaximum)) files_.resize(kMaximum);
  if (owner_ != nullptr) owner_->SetStoredText(key_, Text());
}

void TConfigRecent::Clear() {
  files_.clear();
  if (owner_ != nullptr) owner_->SetStoredText(key_, std::string());
}

std::string TConfigRecent::Text() const {
  std::string text;
  for (const std::string& file : files_) {
    if (!text.empty()) text += separator_;
    text += file;
  }
  return text;
}

// An entry holding a zero byte names no file and reads as no text: it is passed over.
void TConfigRecent::SetText(const std::string& text) {
  files_.clear();
  size_t start = 0;
  // With "|" as separator, "a||b" gives a and b, the empty piece being skipped. When no separator
  // is left, end is the text's size and start moves past it, which ends the loop.
  while (start <= text.size() && files_.size() < size_t(kMaximum)) {
    size_t end = std::min(text.find(separator_, start), text.size());
    std::string entry = text.substr(start, end - start);
    if (!entry.empty() && entry.find('\0') == std::string::npos) files_.push_back(entry);
    start = end + 1;
  }
}
