/*
 * Helpers for reading text files by line: Read loads a device file whole, Lines cuts its text up,
 * and LineError puts a line number before a message.
 */
#include "platform/engine/TextFileLines.h"

#include <sys/stat.h>

#include "platform/engine/WholeFile.h"
#include "platform/win32/DevicePath.h"

namespace text_file {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // "a\n\nb\n" gives "a", "" and "b": an empty line is kept, but the final newline opens no
  // further one.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

bool Read(const char* path, std::string& text) {
  std::string host;
  struct stat info;
  // Folders are refused here, before the read.
  if (!platform::StatHostPath(std::string(path != nullptr ? path : ""), host, info) || !S_ISREG(info.st_mode))
    return false;
  return whole_file::Read(host, text);
}

std::string LineError(size_t line, const std::string& message) {
  return std::to_string(line) + ": " + message;
}

std::string BaseName(const char* path) {
  std::string name = path != nullptr ? path : "";
  size_t slash = name.find_last_of("\\/");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace text_file
