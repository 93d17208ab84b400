// The update's step log: every line goes to "SirfFlashUpdateLog.txt" and to the debug
// output, some to the debug output alone, and a few read differently in the two.
#pragma once

#include <cstddef>
#include <string>

#include "platform/win32/Win32Types.h"

namespace pr47 {

// A log line holds at most this many 8-bit characters, its line end included.
constexpr size_t kMaxLogLine = 259;

// The 8-bit form of a log line: a line too long for the log is cut at the limit, on a
// character boundary, and keeps its line end.
std::string LogLineBytes(const std::u16string& line);

class UpdateLog {
 public:
  ~UpdateLog() { Close(); }

  // Creates the log anew (an older one is replaced); false with the system's error.
  bool Create(const std::u16string& path);
  bool IsOpen() const { return file_ != INVALID_HANDLE_VALUE; }
  void Close();

  // printf-style lines; "%s" takes UTF-8 text.
  void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Debug(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // One step told in two wordings: `logText` to the log, `debugText` to the debug output.
  void Split(const std::u16string& logText, const std::u16string& debugText);

 private:
  void Append(const std::u16string& line);

  HANDLE file_ = INVALID_HANDLE_VALUE;
};

// printf into UTF-16 text, "%s" taking UTF-8.
std::u16string FormatWide(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace pr47
