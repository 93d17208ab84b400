// The languages the engine offers, in its order: each with the name the language chooser
// lists, its short code and the file of its texts. English comes first; every other
// language's texts are read over it, so that a key a language lacks keeps its English
// text. The program's flag strip "languageFlags" has one cell per entry, in this order.
#pragma once

#include <string>
#include <vector>

struct TLanguageEntry {
  std::string name;
  std::string code;
  // A bare name is looked for among the engine's installed data files; a name with a
  // folder is taken as it stands.
  std::string file;
};

namespace language_table {

// The table in force (the shipped one unless a test replaced it).
std::vector<TLanguageEntry> Entries();
void Replace(std::vector<TLanguageEntry> entries);
void Restore();

// The path of an entry's text file, and whether that file is there.
std::string TextFile(const TLanguageEntry& entry);
bool Installed(const TLanguageEntry& entry);

}  // namespace language_table
