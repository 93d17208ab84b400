/*
 * Converts settings between typed values and "name=value" lines. Parse splits the text, checks the
 * names and unescapes the values, while Line escapes them, so a value holding line ends still
 * takes up a single line. The typed readers work on the unescaped text and write their result only
 * after the whole text has been accepted. Number conversions use charconv, which ignores the C
 * locale.
 */
#include "platform/engine/SettingsText.h"

#include <charconv>
#include <cmath>

namespace settings_text {
namespace {

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A setting name, optionally followed by one slot digit in brackets.
bool IsKey(const std::string& key) {
  size_t end = key.size();
  // "speed[3]" is checked as "speed". "speed[12]" keeps its brackets and fails the character test,
  // and "[3]" leaves no name at all.
  if (end >= 3 && key[end - 1] == ']' && key[end - 3] == '[' && key[end - 2] >= '0' && key[end - 2] <= '9')
    end -= 3;
  if (end == 0) return false;
  for (size_t i = 0; i < end; i++)
    if (!IsNameChar(key[i])) return false;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::map<std::string, std::string> Parse(const std::string& text) {
  std::map<std::string, std::string> values;
  size_t start = 0;
  // A line counts only once its line feed is found, so a last line cut off in the middle of
  // writing is dropped rather than read as a shorter value.
  for (size_t end = text.find('\n'); end != std::string::npos;
       start = end + 1, end = text.find('\n', start)) {
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // The first '=' ends the name; later ones belong to the value.
    size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string key = line.substr(0, equals);
    if (IsKey(key)) values[key] = Unescape(line.substr(equals + 1));
  }
  return values;
}

std::string Line(const std::string& name, const std::string& value) {
  return name + "=" + Escape(value) + "\n";
}

std::string Key(const char* name, int slot, int slots) {
  return slots == 1 ? std::string(name) : std::string(name) + "[" + std::to_string(slot) + "]";
}

std::string Escape(const std::string& value) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (unsigned char c : value) {
    // '%' is escaped as well, or a literal "%41" would come back as "A". Bytes from 0x80 up pass
    // unchanged, which keeps UTF-8 text readable.
    if (c < 0x20 || c == 0x7F || c == '%') {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += char(c);
    }
  }
  return out;
}

std::string Unescape(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); i++) {
    // Both digits must lie inside the text, so "%4" at the end and "%zz" stay as they are instead
    // of failing.
    int high = value[i] == '%' && i + 2 < value.size() ? HexDigit(value[i + 1]) : -1;
    int low = high >= 0 ? HexDigit(value[i + 2]) : -1;
    if (low >= 0) {
      out += char(high << 4 | low);
      i += 2;
    } else {
      out += value[i];
    }
  }
  return out;
}

bool ReadBool(const std::string& text, bool& value) {
  if (text != "0" && text != "1") return false;
  value = text == "1";
  return true;
}

bool ReadInt(const std::string& text, int32_t& value) {
  int32_t read = 0;
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, read);
  // The end check refuses "12x" and the error code refuses 3000000000, which does not fit 32 bits.
  if (text.empty() || result.ec != std::errc() || result.ptr != end) return false;
  value = read;
  return true;
}

bool ReadFloat(const std::string& text, float& value) {
  float read = 0;
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, read, std::chars_format::fixed);
  // Fixed format stops at the 'e' of "1e5", which the end check then refuses; "inf" and "nan" do
  // parse, so they need the finite test.
  if (text.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(read)) return false;
  value = read;
  return true;
}

std::string WriteFloat(float value) {
  // Without a precision, to_chars writes the shortest digits that read back as the same float.
  // Even the largest float has 39 digits in fixed form, so 64 bytes are enough.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

}  // namespace settings_text
