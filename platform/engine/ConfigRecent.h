// The recently opened files, newest first, kept in the configuration's settings file.
#pragma once

#include <string>
#include <vector>

#include "base/DString.h"

class TConfiguracion;

class TConfigRecent {
 public:
  static constexpr int kMaximum = 10;

  explicit TConfigRecent(TConfiguracion* owner) : owner_(owner) {}

  // Takes the list from the configuration's stored texts (the settings file).
  void ReadRecents();
  // Entry i (0 = newest); empty when there is none.
  DString GetRecent(int index) const;
  int Count() const { return int(files_.size()); }
  // Puts a file first (moving it when it is listed already) and drops the oldest beyond
  // the maximum; the configuration is marked modified.
  void AddRecent(const char* path);
  void Clear();

  // The settings file's text of the list: the files separated by "|".
  std::string Text() const;
  void SetText(const std::string& text);

 private:
  TConfiguracion* owner_;
  std::vector<std::string> files_;
};
