/*
 * Formats printf-style UTF-8 text as UTF-16 lines and sends them to a log file, to the debug
 * output, or to both. Line and Debug share one formatter, while Line and Split reach the file
 * through Append. Append turns the text back into UTF-8 of limited length and does nothing when no
 * file is open; the debug output still gets the whole line.
 */
#include "devicelibs/PR47UpdateAPI/UpdateLog.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/win32/Files.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/Utf.h"

namespace pr47 {

namespace {

std::u16string FormatWideV(const char* format, va_list args) {
  // Measuring uses up a va_list, so the first pass runs on a copy and `args` stays fresh for the
  // second.
  va_list copy;
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length < 0) return std::u16string();
  // The extra byte is for the terminator vsnprintf writes; the string is built without it.
  std::vector<char> text(static_cast<size_t>(length) + 1);
  std::vsnprintf(text.data(), text.size(), format, args);
  return platform::ToUtf16(std::string(text.data(), static_cast<size_t>(length)));
}

}  // namespace

std::u16string FormatWide(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::u16string text = FormatWideV(format, args);
  va_end(args);
  return text;
}

std::string LogLineBytes(const std::u16string& line) {
  std::string bytes = platform::ToUtf8(line);
  if (bytes.size() <= kMaxLogLine) return bytes;
  // The line is longer than the limit here, so looking at its last two bytes is in range.
  const size_t endLength = bytes.compare(bytes.size() - 2, 2, "\r\n") == 0 ? 2 : 0;
  // A 300-byte line ending in CR LF keeps 257 bytes plus those two, 259 in all. If the cut falls
  // inside a character, the loop steps back to its first byte and drops it whole: one starting at
  // byte 256 leaves 256 bytes of text.
  size_t keep = kMaxLogLine - endLength;
  while (keep > 0 && (static_cast<unsigned char>(bytes[keep]) & 0xC0) == 0x80) --keep;
  return bytes.substr(0, keep) + bytes.substr(bytes.size() - endLength);
}

bool UpdateLog::Create(const std::u16string& path) {
  // The file is opened without sharing, so creating the same path again would fail while the old
  // handle is open.
  Close();
  file_ = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
  return IsOpen();
}

void UpdateLog::Close() {
  if (IsOpen()) CloseHandle(file_);
  file_ = INVALID_HANDLE_VALUE;
}

void UpdateLog::Append(const std::u16string& line) {
  if (!IsOpen()) return;
  const std::string bytes = LogLineBytes(line);
  DWORD written = 0;
  WriteFile(file_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

void UpdateLog::Line(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::u16string line = FormatWideV(format, args);
  va_end(args);
  Append(line);
  OutputDebugStringW(line.c_str());
}

void UpdateLog::Debug(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::u16string line = FormatWideV(format, args);
  va_end(args);
  OutputDebugStringW(line.c_str());
}

void UpdateLog::Split(const std::u16string& logText, const std::u16string& debugText) {
  Append(logText);
  OutputDebugStringW(debugText.c_str());
}

}  // namespace pr47
