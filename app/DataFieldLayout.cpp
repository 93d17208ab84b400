/*
 * Turns the layout text into entries and back, and removes a field straight from the text. Parsing
 * cuts at ";" and then at the first ":", keeping the id lists as text, so an unedited layout is
 * written back as it was read. Numbers are made from the ids only on request. The functions for
 * the layout in force all go through LayoutInForce, so reading and storing use the same setting as
 * long as the chooser does not change in between.
 */
#include "app/DataFieldLayout.h"

#include <cstdlib>
#include <string>

#include "platform/engine/Configuracion.h"

namespace {

// Gives one word more than there are separators, so an empty text gives one empty word. Callers
// that want none for an empty text test for it first.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> words;
  size_t at = 0;
  for (;;) {
    const size_t end = text.find(separator, at);
    words.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) return words;
    at = end + 1;
  }
}

std::string Join(const std::vector<std::string>& words, const char* separator) {
  std::string text;
  for (size_t i = 0; i < words.size(); i++) {
    if (i > 0) text += separator;
    text += words[i];
  }
  return text;
}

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
    // A word before ":" is a header and is never removed, even when its text equals the id.
    // Comparing the whole word keeps 5 from matching in 15.
    const bool removable = (after == ',' || after == ';') && text.compare(at, end - at, id) == 0;
    if (!removable) {
      out.append(text, at, end - at);
      if (after != 0) out += after;
    } else {
      // The last character written tells what the removed id leaves behind. Removing 5 from
      // "A_1:86,5;B_2:5;" turns the comma after 86 into ";", and B_2, whose list begins right
      // after ":", gets 86: "A_1:86;B_2:86;". An id followed by "," goes together with its comma
      // and needs no repair.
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
  // The added ";" closes the last entry, so that its last id also has a delimiter after it and can
  // be removed. It is taken off again below.
  std::string text = WithoutField(std::string(layout.c_str()) + ";", std::to_string(field));
  text.pop_back();
  DString result(text.c_str());
  const std::string noFields = ";" + std::to_string(kNoFieldsField) + ";";
  // The pass above fills only the lists it empties itself. This fills an entry that was already
  // empty between two separators.
  result.Sustituye(";;", noFields.c_str(), false);
  return result;
}

std::string TDataFieldEntry::Name() const {
  return header.substr(0, header.find('_'));
}

// Read as the engine's atoi does: leading blanks and a sign, then digits; anything else 0.
int TDataFieldEntry::Template() const {
  const size_t mark = header.find('_');
  if (mark == std::string::npos) return 1;
  // "Map_3" gives 3, while "Map_" gives 0 because no digits follow the mark.
  return std::atoi(header.c_str() + mark + 1);
}

std::vector<std::string> TDataFieldEntry::IdTexts() const {
  // Without this test Split would give one empty word, which Ids() would read as field 0.
  if (ids.empty()) return {};
  return Split(ids, ',');
}

std::vector<int> TDataFieldEntry::Ids() const {
  std::vector<int> numbers;
  for (const std::string& word : IdTexts()) numbers.push_back(std::atoi(word.c_str()));
  return numbers;
}

std::string TDataFieldEntry::Text() const {
  return hasColon ? HeaderedText() : ids;
}

std::string TDataFieldEntry::HeaderedText() const {
  return header + ":" + ids;
}

TDataFieldLayout::TDataFieldLayout(const DString& text) {
  const std::string whole = text.c_str();
  // Split would otherwise make one empty entry from an empty text.
  if (whole.empty()) return;
  for (const std::string& part : Split(whole, ';')) {
    TDataFieldEntry entry;
    const size_t colon = part.find(':');
    entry.hasColon = colon != std::string::npos;
    entry.header = entry.hasColon ? part.substr(0, colon) : std::string();
    entry.ids = entry.hasColon ? part.substr(colon + 1) : part;
    entries.push_back(entry);
  }
}

DString TDataFieldLayout::Text() const {
  std::vector<std::string> parts;
  for (const TDataFieldEntry& entry : entries) parts.push_back(entry.Text());
  return DString(Join(parts, ";").c_str());
}

int TemplateSlotCount(int templateNumber) {
  static const int kSlots[] = {5, 8, 7, 5, 4};
  // The range test also guards the array index, so any number read from a header may be passed.
  return templateNumber >= 0 && templateNumber <= 4 ? kSlots[templateNumber] : 8;
}

DString TemplateBoxId(int templateNumber) {
  DString id("boxPageTemplate");
  id << (templateNumber >= 0 && templateNumber <= 4 ? templateNumber : 0);
  return id;
}

TstringConfigRtng& LayoutInForce(TConfiguracion& config) {
  return config.useSecondDataFieldLayout ? config.dataFieldLayout2 : config.dataFieldLayout;
}

TDataFieldLayout ReadLayoutInForce(TConfiguracion& config) {
  return TDataFieldLayout(LayoutInForce(config).GetValor());
}

void StoreLayoutInForce(TConfiguracion& config, const TDataFieldLayout& layout) {
  // Replaces the whole text of the setting, so a changed layout must hold every entry and not just
  // the edited one.
  LayoutInForce(config) = layout.Text().c_str();
}

std::vector<int> StripFieldIds(const DString& layout) {
  const TDataFieldLayout read(layout);
  if (read.entries.empty()) return {};
  return read.entries[0].Ids();
}
