// The engine's language texts, read from a text file of ours ("engine\lang_en.txt" beside
// the program, English). One set is in force for the whole library.
//
// File format (UTF-8): sections "[name]" followed by "key=text" lines; blank lines and
// lines starting with "#" are skipped; in texts "\n" is a line break, "\t" a tab and "\\"
// a backslash. Sections:
//   [language]   code (short code, "en"; required), name, rightToLeft (0 or 1), keyboard
//                (the on-screen keyboard's views in the keyboard's layouts form)
//   [keys]       language keys: an upper-case letter and a number ("R150=Loading...")
//   [gps] [movingmap] [menu]   numbered text tables
//   [commands]   command names by identifier (may hold keys and "&" marks)
//   [fields] [fields2]   field names by identifier, long and short variant
//   [units]      unit names by unit number
// A line outside a section, without "=", with a key or number that cannot be read, or a
// key given twice makes the whole file refused, with its line named.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "base/DString.h"

class TLanguageTexts {
 public:
  enum Table { kGps, kMovingmap, kMenu, kCommands, kFields, kFields2, kUnits, kTableCount };

  TLanguageTexts();

  // The set in force.
  static TLanguageTexts& Current();

  // Replaces the texts from a file; on failure the texts in force stay and `error` names
  // the file and the line.
  bool Load(const char* path, DString& error);
  bool LoadText(const std::string& text, std::string& error);
  // Reads another language's file over the texts in force: its entries replace those of
  // the same key or number, its code and direction (and keyboard, when it gives one)
  // replace the language's; everything it lacks stays. On failure nothing changes.
  bool LoadOver(const char* path, DString& error);
  bool LoadOverText(const std::string& text, std::string& error);
  void Clear();

  // Replaces every "{Xn}" key (X an upper-case letter, n up to seven decimal digits without
  // leading zeros) that has a text; other text, unknown keys included, stays as written.
  // A replacement is not searched for keys again.
  void Substitute(DString& text) const;
  // The text of a key, or null.
  const std::string* KeyText(char letter, uint32_t number) const;
  // Entry n of a table; empty when there is none.
  DString Entry(Table table, int32_t n) const;

  // Which load gave these texts: a new number at every load, kept by copies; 0 for texts
  // never loaded.
  uint64_t Serial() const { return serial_; }

  const std::string& Code() const { return code_; }
  bool RightToLeft() const { return rightToLeft_; }
  // The keyboard views as UTF-16, valid until the next load.
  const char16_t* Keyboard() const { return keyboard_.c_str(); }

 private:
  struct Reader;

  static bool Parse(const std::string& text, Reader& reader, std::string& error);
  static uint64_t NextSerial();
  void MergeFrom(const Reader& reader);

  static uint32_t KeyId(char letter, uint32_t number) { return uint32_t(letter - 'A') << 24 | number; }
  const std::string* KeyAt(const char* open, size_t& length) const;

  std::unordered_map<uint32_t, std::string> keys_;
  std::unordered_map<int32_t, std::string> tables_[kTableCount];
  std::string code_ = "en";
  bool rightToLeft_ = false;
  std::u16string keyboard_;
  uint64_t serial_ = 0;
};
