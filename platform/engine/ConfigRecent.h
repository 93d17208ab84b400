// A list of recent entries, newest first, kept in the configuration's settings file under
// its own name: the recently opened files (separated by "|" in the file) and the recently
// chosen cities of the address search (one per line).
#pragma once

#include <string>
#include <vector>

#include "base/DString.h"

class TConfiguracion;

class TConfigRecent {
 public:
  static constexpr int kMaximum = 10;

  // The recent files by default.
  explicit TConfigRecent(TConfiguracion* owner, const char* key = nullptr, char separator = '|');

  // Takes the list from the configuration's stored texts (the settings file).
  void ReadRecents();
  // Entry i (0 = newest); empty when there is none.
  DString GetRecent(int index) const;
  // Entry i after reading the list again; an index outside the list raises the library
  // error, as the library's vectors do.
  static DString GetRecent(TConfigRecent& list, int index);
  int Count() const { return int(files_.size()); }
  // Puts an entry first (moving it when it is listed already) and drops the oldest beyond
  // the maximum; the configuration is marked modified. An entry holding the separator is
  // refused.
  void AddRecent(const char* path);
  void Nuevo_Archivo(const char* entry) { AddRecent(entry); }
  void Clear();

  // The settings file's text of the list: the entries joined by the separator.
  std::string Text() const;
  void SetText(const std::string& text);
  const char* Key() const { return key_; }

 private:
  TConfiguracion* owner_;
  const char* key_;
  char separator_;
  std::vector<std::string> files_;
};
