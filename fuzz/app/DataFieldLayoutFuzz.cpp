// The data-field layout text (a setting the user's files carry) over arbitrary texts and
// field ids: read and written back it is the same text, and removing a field leaves no id
// it should remove while every other id and header keeps its place.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/DataFieldLayout.h"

namespace {

bool IsDelimiter(char c) {
  return c == ',' || c == ';' || c == ':';
}

// The words between delimiters, each with the delimiter after it (0 at the end).
std::vector<std::pair<std::string, char>> Words(const std::string& text) {
  std::vector<std::pair<std::string, char>> words;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = at;
    while (end < text.size() && !IsDelimiter(text[end])) end++;
    words.emplace_back(text.substr(at, end - at), end < text.size() ? text[end] : 0);
    at = end + 1;
  }
  return words;
}

std::vector<std::string> Others(const std::string& text, const std::string& id) {
  std::vector<std::string> kept;
  for (const auto& word : Words(text))
    if (!word.first.empty() && word.first != id && word.first != "86") kept.push_back(word.first);
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int32_t field = 0;
  if (size >= sizeof(field)) {
    std::memcpy(&field, data, sizeof(field));
    data += sizeof(field);
    size -= sizeof(field);
  }
  std::string layout(reinterpret_cast<const char*>(data), size);
  layout.erase(std::remove(layout.begin(), layout.end(), '\0'), layout.end());
  const std::string id = std::to_string(field);

  const TDataFieldLayout read{DString(layout.c_str())};
  if (std::string(read.Text().c_str()) != layout) std::abort();
  for (const TDataFieldEntry& entry : read.entries)
    if (entry.Ids().size() != entry.IdTexts().size()) std::abort();

  const std::string result = RemoveFieldFromLayout(DString(layout.c_str()), field).c_str();
  if (field != 86) {
    for (const auto& word : Words(result + ";"))
      if (word.first == id && (word.second == ',' || word.second == ';')) std::abort();
  }
  if (Others(result, id) != Others(layout, id)) std::abort();
  return 0;
}
