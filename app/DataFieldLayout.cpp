#include "app/DataFieldLayout.h"

#include <string>

namespace {

bool IsDelimiter(char c) {
  return c == ',' || c == ';' || c == ':';
}

// Whole ids are taken out one after the other, each against what is left before it, so
// that duplicates next to each other go too.
std::string WithoutField(const std::string& text, const std::string& id) {
  const std::string noFields = std::to_string(kNoFieldsField);
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = at;
    while (end < text.size() && !IsDelimiter(text[end])) end++;
    const char after = end < text.size() ? text[end] : 0;
    const bool removable = (after == ',' || after == ';') && text.compare(at, end - at, id) == 0;
    if (!removable) {
      out.append(text, at, end - at);
      if (after != 0) out += after;
    } else {
      const char before = out.empty() ? 0 : out.back();
      if (before == ',' && after == ';') {
        out.back() = ';';
      } else if (after == ';') {
        // The list is left empty: a page (not the map's strip without header) keeps 86.
        if (before == ':' || before == ';') out += noFields;
        out += ';';
      }
    }
    at = end + 1;
  }
  return out;
}

}  // namespace

DString RemoveFieldFromLayout(const DString& layout, int field) {
  std::string text = WithoutField(std::string(layout.c_str()) + ";", std::to_string(field));
  text.pop_back();
  DString result(text.c_str());
  result.Sustituye(";;", ";86;", false);
  return result;
}
