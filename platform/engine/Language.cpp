/*
 * Language files are parsed line by line into a separate Reader, and the live texts change only
 * once the whole file has passed. LoadText then replaces everything, while LoadOverText merges
 * entry by entry; both finish by drawing a new serial. Lookups use hash maps, one for
 * letter-and-number keys packed into 32 bits and one per numbered table. Only the serial counter
 * is atomic: the texts have no lock, so a load must not overlap with lookups on another thread.
 */
#include "platform/engine/Language.h"

#include <atomic>
#include <cstring>

#include "platform/engine/TextFileLines.h"
#include "platform/win32/Utf.h"

namespace {

// The on-screen keyboard's views when the language gives none.
const char kDefaultKeyboard[] =
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ|@QWERTYUIOP ASDFGHJKL ZXCVBNM|@AZERTYUIOP QSDFGHJKLM WXCVBN|"
    "#7894561230-+|!0123456789-.,;=?\xC2\xBF!\"()\\/%$#@_+";
constexpr size_t kMaxKeyDigits = 7;  // numbers below 2^24, the room a key id gives them

// In the order of the Table enum: SetSection uses the position found here as the table's index.
const char* const kTableNames[TLanguageTexts::kTableCount] = {"gps",    "movingmap", "menu", "commands",
                                                              "fields", "fields2",   "units"};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A decimal number without leading zeros, as keys and table entries are written.
bool AllDigits(const std::string& text, size_t from, size_t maxDigits) {
  // `from` must not exceed the text's length, or this subtraction wraps around. Refusing leading
  // zeros gives each number one spelling, so "R7" and "R07" cannot both stand for the same key.
  size_t digits = text.size() - from;
  if (digits == 0 || digits > maxDigits || (digits > 1 && text[from] == '0')) return false;
  for (size_t i = from; i < text.size(); i++)
    if (!IsDigit(text[i])) return false;
  return true;
}

// Works in one pass and skips the character it consumed, so an escaped backslash followed by "n"
// stays a backslash and an "n". Unknown escapes and a lone backslash at the end are kept as
// written.
std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); i++) {
    char next = i + 1 < text.size() ? text[i + 1] : 0;
    if (text[i] == '\\' && (next == 'n' || next == 't' || next == '\\')) {
      out += next == 'n' ? '\n' : next == 't' ? '\t' : '\\';
      i++;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool IsBlank(const std::string& line) {
  return line.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

// The texts being read, kept apart until the whole file is good.
struct TLanguageTexts::Reader {
  TLanguageTexts texts;
  int section = -1;  // -2 language, -1 none, -3 keys, else a table
  bool hasCode = false;
  bool hasKeyboard = false;

  bool SetSection(const std::string& name) {
    if (name == "language") return (section = -2), true;
    if (name == "keys") return (section = -3), true;
    for (int t = 0; t < kTableCount; t++)
      if (name == kTableNames[t]) return (section = t), true;
    return false;
  }

  bool Entry(const std::string& key, const std::string& value, std::string& message) {
    if (section == -1) return (message = "a text outside a section"), false;
    if (section == -2) return Language(key, value, message);
    bool fresh;
    if (section == -3) {
      if (key.empty() || key[0] < 'A' || key[0] > 'Z' || !AllDigits(key, 1, kMaxKeyDigits))
        return (message = "\"" + key + "\" is no language key"), false;
      // "R150" is stored under 17 << 24 | 150 = 285212822. The digit check above keeps stoul from
      // throwing, and emplace reports a repeated key by returning false in `second`.
      fresh = texts.keys_.emplace(KeyId(key[0], uint32_t(std::stoul(key.substr(1)))), value).second;
    } else {
      // Nine digits at most, 999999999, fit an int32_t.
      if (!AllDigits(key, 0, 9)) return (message = "\"" + key + "\" is no number"), false;
      fresh = texts.tables_[section].emplace(int32_t(std::stol(key)), value).second;
    }
    if (!fresh) message = "\"" + key + "\" given twice";
    return fresh;
  }

  // A rightToLeft value other than 0 or 1 falls through to the unknown-entry error; "name" is
  // accepted but not stored.
  bool Language(const std::string& key, const std::string& value, std::string& message) {
    if (key == "code") {
      texts.code_ = value;
      hasCode = !value.empty();
    } else if (key == "rightToLeft" && (value == "0" || value == "1")) {
      texts.rightToLeft_ = value == "1";
    } else if (key == "keyboard") {
      texts.keyboard_ = platform::ToUtf16(value);
      hasKeyboard = true;
    } else if (key != "name") {
      message = "unknown language entry \"" + key + "\"";
      return false;
    }
    return true;
  }

  bool Line(const std::string& line, std::string& message) {
    // The blank test comes first because line[0] and line.back() below need a line that is not
    // empty.
    if (IsBlank(line) || line[0] == '#') return true;
    if (line[0] == '[') {
      // A lone "[" fails the test for the closing bracket, so the length passed to substr cannot
      // go below zero.
      if (line.back() == ']' && SetSection(line.substr(1, line.size() - 2))) return true;
      message = "unknown section " + line;
      return false;
    }
    // Splits at the first "=", so a text may contain more of them. The key is not trimmed: "R1 =x"
    // is refused.
    size_t equals = line.find('=');
    if (equals == std::string::npos) return (message = "no \"=\""), false;
    return Entry(line.substr(0, equals), Unescape(line.substr(equals + 1)), message);
  }
};

uint64_t TLanguageTexts::NextSerial() {
  // Counts across all instances; the first load gets 1, which leaves 0 for texts never loaded.
  static std::atomic<uint64_t> loads{0};
  return ++loads;
}

TLanguageTexts& TLanguageTexts::Current() {
  static TLanguageTexts texts;
  return texts;
}

TLanguageTexts::TLanguageTexts() : keyboard_(platform::ToUtf16(kDefaultKeyboard)) {}

bool TLanguageTexts::Load(const char* path, DString& error) {
  return text_file::LoadFile(
      path, error, [this](const std::string& text, std::string& message) { return LoadText(text, message); });
}

bool TLanguageTexts::LoadText(const std::string& text, std::string& error) {
  Reader reader;
  if (!Parse(text, reader, error)) return false;
  *this = std::move(reader.texts);
  // Must follow the move, which brings in the Reader's own serial of 0.
  serial_ = NextSerial();
  return true;
}

bool TLanguageTexts::LoadOver(const char* path, DString& error) {
  return text_file::LoadFile(path, error, [this](const std::string& text, std::string& message) {
    return LoadOverText(text, message);
  });
}

bool TLanguageTexts::LoadOverText(const std::string& text, std::string& error) {
  Reader reader;
  if (!Parse(text, reader, error)) return false;
  MergeFrom(reader);
  serial_ = NextSerial();
  return true;
}

bool TLanguageTexts::Parse(const std::string& text, Reader& reader, std::string& error) {
  std::vector<std::string> lines = text_file::Lines(text);
  for (size_t i = 0; i < lines.size(); i++) {
    std::string message;
    if (!reader.Line(lines[i], message)) {
      error = text_file::LineError(i + 1, message);
      return false;
    }
  }
  // A missing code shows only once every line is read, so the error names the last line.
  if (!reader.hasCode) {
    error = text_file::LineError(lines.size(), "no language code");
    return false;
  }
  return true;
}

// Direction is taken even when the file leaves it out, which resets it to left-to-right. The
// keyboard needs its flag because a Reader starts with the default views, which would otherwise
// replace the ones in force.
void TLanguageTexts::MergeFrom(const Reader& reader) {
  const TLanguageTexts& other = reader.texts;
  for (const auto& [key, value] : other.keys_) keys_[key] = value;
  for (int t = 0; t < kTableCount; t++)
    for (const auto& [n, value] : other.tables_[t]) tables_[t][n] = value;
  code_ = other.code_;
  rightToLeft_ = other.rightToLeft_;
  if (reader.hasKeyboard) keyboard_ = other.keyboard_;
}

void TLanguageTexts::Clear() {
  *this = TLanguageTexts();
}

// With R150 as "Loading...", "{R150} 50%" becomes "Loading... 50%". After a brace that starts no
// known key, scanning resumes at the very next character, so "{{R150}" still has its inner key
// replaced.
void TLanguageTexts::Substitute(DString& text) const {
  const char* s = text.c_str();
  if (std::strchr(s, '{') == nullptr) return;
  std::string out;
  bool replaced = false;
  for (const char* p = s; *p != 0;) {
    const char* open = std::strchr(p, '{');
    if (open == nullptr) {
      out += p;
      break;
    }
    out.append(p, size_t(open - p));
    size_t length = 0;
    const std::string* value = KeyAt(open, length);
    if (value != nullptr) {
      out += *value;
      replaced = true;
      p = open + length;
    } else {
      out += '{';
      p = open + 1;
    }
  }
  if (replaced) text = out.c_str();
}

// The text of the key "{Xn}" that begins at `open`, and its length; null when none.
const std::string* TLanguageTexts::KeyAt(const char* open, size_t& length) const {
  // Each test stops at the terminating zero, so a text cut off after "{" or "{R1" is not read past
  // its end. The length counts both braces and the letter: "{R150}" gives 3 + 3 = 6.
  char letter = open[1];
  if (letter < 'A' || letter > 'Z') return nullptr;
  uint32_t number = 0;
  size_t digits = 0;
  while (digits < kMaxKeyDigits && IsDigit(open[2 + digits]))
    number = number * 10 + uint32_t(open[2 + digits++] - '0');
  if (digits == 0 || open[2 + digits] != '}' || (digits > 1 && open[2] == '0')) return nullptr;
  length = digits + 3;
  return KeyText(letter, number);
}

const std::string* TLanguageTexts::KeyText(char letter, uint32_t number) const {
  // A larger number would spill into the letter's bits: A with 1 << 24 would equal B with 0. The
  // pointer returned leads into the map, so it must not be kept across a load or Clear.
  if (letter < 'A' || letter > 'Z' || number >= (1u << 24)) return nullptr;
  auto found = keys_.find(KeyId(letter, number));
  return found == keys_.end() ? nullptr : &found->second;
}

DString TLanguageTexts::Entry(Table table, int32_t n) const {
  if (table < 0 || table >= kTableCount) return DString();
  auto found = tables_[table].find(n);
  return found == tables_[table].end() ? DString() : DString(found->second.c_str());
}
