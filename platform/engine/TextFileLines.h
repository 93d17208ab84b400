// Line-by-line reading of our own text data files (language texts, command lists): lines
// split at line feeds, a trailing carriage return dropped, and the error message that
// names the file and the line.
#pragma once

#include <string>
#include <vector>

#include "base/DString.h"

namespace text_file {

std::vector<std::string> Lines(const std::string& text);
// The whole file; false when it cannot be read.
bool Read(const char* path, std::string& text);
// "line: message", the form readers give their errors in.
std::string LineError(size_t line, const std::string& message);
// The file's name without its folder.
std::string BaseName(const char* path);
// Reads a file with a reader of texts; on failure `error` names the file and, from the
// reader, the line.
template <class Reader>
bool LoadFile(const char* path, DString& error, Reader read) {
  std::string text, message;
  if (!Read(path, text)) {
    error = ("Cannot read " + BaseName(path)).c_str();
    return false;
  }
  if (read(text, message)) return true;
  error = (BaseName(path) + ":" + message).c_str();
  return false;
}

}  // namespace text_file
