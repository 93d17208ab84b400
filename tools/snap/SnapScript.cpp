/*
 * Turns script text into a flat list of SnapStep records that a player can run in order.
 * ParseSnapScript cuts comments, splits a line into commands and hands each to ParseLine, which
 * chooses a parser by the command's first word. The parsers check words and counts as they fill
 * one step, so a player can index `numbers` without testing its size. A step joins the list only
 * when its whole command is well formed, and the first bad command ends the parse with a reason.
 * Key names go through SnapKeyCode, where 0 stands for an unknown key.
 */
#include "tools/snap/SnapScript.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "platform/win32/UserTypes.h"

namespace {

struct KeyName {
  const char* name;
  unsigned code;
};

// SnapKeyCode takes the first match, and several names may share a code, as "Esc" and "Escape" do.
// SnapKeyNames prints the names in this order.
const KeyName kKeyNames[] = {
    {"Up", VK_UP},         {"Down", VK_DOWN},     {"Left", VK_LEFT},      {"Right", VK_RIGHT},
    {"Return", VK_RETURN}, {"Enter", VK_RETURN},  {"Escape", VK_ESCAPE},  {"Esc", VK_ESCAPE},
    {"Tab", VK_TAB},       {"Space", VK_SPACE},   {"Backspace", VK_BACK}, {"Delete", VK_DELETE},
    {"Home", VK_HOME},     {"End", VK_END},       {"PgUp", VK_PRIOR},     {"PageUp", VK_PRIOR},
    {"PgDn", VK_NEXT},     {"PageDown", VK_NEXT}, {"Shift", VK_SHIFT},    {"Ctrl", VK_CONTROL},
    {"Alt", VK_MENU},
};

// Compares without regard to case. The casts matter because tolower is undefined for negative char
// values.
bool SameName(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  // Both must end together, or a prefix would match: "Page" against "PageUp" stops at i = 4 with
  // 'U' still to come.
  return i == a.size() && b[i] == 0;
}

// Accepts a word only if all of it is a number; on failure `value` keeps what it had.
bool ReadInt(const std::string& word, int& value) {
  if (word.empty()) return false;
  char* end = nullptr;
  long parsed = std::strtol(word.c_str(), &end, 10);
  // "12px" leaves `end` at 'p' and is refused. The range also refuses the limits strtol returns on
  // overflow, and it keeps the products in SnapSession::Drag within an int.
  if (*end != 0 || parsed < -100000 || parsed > 100000) return false;
  value = static_cast<int>(parsed);
  return true;
}

// The command words and how many numbers each takes (min, max).
struct CommandShape {
  const char* word;
  SnapStep::Kind kind;
  size_t minNumbers;
  size_t maxNumbers;
};

// Commands that take nothing but numbers. "tap" and "hold" stand here for their X Y forms;
// ParseLine sends their element forms to ParseTarget before it looks here.
const CommandShape kShapes[] = {
    {"tap", SnapStep::Tap, 2, 2},           {"down", SnapStep::Down, 2, 2},
    {"move", SnapStep::Move, 2, 2},         {"up", SnapStep::Up, 2, 2},
    {"drag", SnapStep::Drag, 4, 5},         {"wheel", SnapStep::Wheel, 3, 3},
    {"wait", SnapStep::Wait, 1, 1},         {"hold", SnapStep::Hold, 3, 3},
    {"restart", SnapStep::Restart, 0, 0},   {"expect-end", SnapStep::ExpectEnd, 0, 0},
    {"elements", SnapStep::Elements, 0, 0},
};

// The rest of a line without its blanks at either end; a text in double quotes keeps
// what stands between the first and the last quote.
std::string RestText(std::istringstream& words) {
  std::string rest;
  std::getline(words, rest);
  size_t first = rest.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  size_t last = rest.find_last_not_of(" \t");
  rest = rest.substr(first, last - first + 1);
  // The size test keeps a single quote mark from counting as both the opening and the closing one.
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') return rest.substr(1, rest.size() - 2);
  return rest;
}

// Reads an id, an optional value and an optional text: "command 12 5 hi there" gives numbers {12,
// 5} and the text "hi there". A text needs a value before it, since the second word must be a
// number.
bool ParseCommand(std::istringstream& words, SnapStep& step, std::string& error) {
  step.kind = SnapStep::Command;
  std::string word;
  for (int i = 0; i < 2 && words >> word; i++) {
    int value = 0;
    if (!ReadInt(word, value)) {
      error = "'" + word + "' is not a number";
      return false;
    }
    step.numbers.push_back(value);
  }
  if (step.numbers.empty()) {
    error = "command needs a command id";
    return false;
  }
  if (step.numbers.size() == 1) step.numbers.push_back(-1);
  // tellg gives -1 once the stream has run out, which means no text follows. Otherwise the probe
  // tells trailing blanks from a text, so that "" counts as a text that is present but empty.
  std::streampos at = words.tellg();
  std::string probe;
  step.hasText = at != std::streampos(-1) && (words >> probe);
  if (step.hasText) {
    // The probe has eaten the first word and may have hit the end, so the state is cleared and the
    // position put back before the whole text is read.
    words.clear();
    words.seekg(at);
    step.text = RestText(words);
  }
  return true;
}

// "tap ID", "tap \"LABEL\"", "hold ID MS", "hold \"LABEL\" MS": the element, then the
// hold's time.
bool ParseTarget(const std::string& command, const std::string& rest, SnapStep& step, std::string& error) {
  step.kind = command == "tap" ? SnapStep::Tap : SnapStep::Hold;
  std::string after;
  // ParseLine calls this only when `rest` holds a word, so `start` is a valid index.
  size_t start = rest.find_first_not_of(" \t");
  if (rest[start] == '"') {
    size_t close = rest.find('"', start + 1);
    if (close == std::string::npos) {
      error = command + ": the label has no closing quote";
      return false;
    }
    // For hold "Main menu" 800 the text becomes Main menu and `after` holds the 800, which the
    // loop below reads as the time.
    step.text = rest.substr(start + 1, close - start - 1);
    step.target = SnapStep::AtLabel;
    after = rest.substr(close + 1);
  } else {
    std::istringstream words(rest);
    words >> step.text;
    step.target = SnapStep::AtId;
    std::getline(words, after);
  }
  std::istringstream words(after);
  std::string word;
  while (words >> word) {
    int value = 0;
    if (!ReadInt(word, value)) {
      error = "'" + word + "' is not a number";
      return false;
    }
    step.numbers.push_back(value);
  }
  const size_t wanted = step.kind == SnapStep::Tap ? 0 : 1;
  // An empty label is refused here too, since it would name no element.
  if (step.text.empty() || step.numbers.size() != wanted) {
    error = command + (wanted == 0 ? " takes X Y or one element" : " takes X Y MS or an element and MS");
    return false;
  }
  if (wanted == 1 && step.numbers[0] < 0) {
    error = "a time cannot be negative";
    return false;
  }
  return true;
}

// RestText has already taken off the outer quotes, so a class name may be written with or without
// them.
bool ParseExpect(const std::string& command, std::istringstream& words, SnapStep& step, std::string& error) {
  step.kind = command == "expect-page" ? SnapStep::ExpectPage : SnapStep::ExpectText;
  step.text = RestText(words);
  if (step.kind == SnapStep::ExpectPage && step.text.find_first_of(" \t") != std::string::npos) {
    error = "expect-page takes one class name";
    return false;
  }
  if (step.text.empty()) {
    error = command + (step.kind == SnapStep::ExpectPage ? " needs a class name" : " needs a text");
    return false;
  }
  return true;
}

// Flattens all chords of the line into step.keys: "Shift+Tab Down" becomes Shift, Tab, 0, Down.
// The 0 can separate them because a part whose code is 0 is refused.
bool ParseKeys(std::istringstream& words, SnapStep& step, std::string& error) {
  std::string chord;
  bool any = false;
  while (words >> chord) {
    std::vector<unsigned> codes;
    size_t start = 0;
    // The <= lets a chord that ends in '+' go round once more: "Shift+" yields an empty part at
    // index 6, which is reported as an unknown key.
    while (start <= chord.size()) {
      size_t plus = chord.find('+', start);
      std::string part = chord.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
      unsigned code = SnapKeyCode(part);
      if (code == 0) {
        error = "unknown key '" + part + "'";
        return false;
      }
      codes.push_back(code);
      if (plus == std::string::npos) break;
      start = plus + 1;
    }
    // Chords are kept one after the other, separated by 0.
    if (any) step.keys.push_back(0);
    step.keys.insert(step.keys.end(), codes.begin(), codes.end());
    any = true;
  }
  if (!any) error = "key needs a key name";
  return any;
}

// Appends at most one step. A blank command succeeds without adding any, which the caller must
// allow for.
bool ParseLine(const std::string& line, std::vector<SnapStep>& steps, std::string& error) {
  std::istringstream words(line);
  std::string command;
  if (!(words >> command)) return true;
  SnapStep step;
  step.source = line.substr(line.find_first_not_of(" \t"));
  step.source.erase(step.source.find_last_not_of(" \t\r") + 1);
  std::string rest;
  std::getline(words, rest);
  // Reading a lone word such as "restart" leaves the stream at its end and failed. Without the
  // clear, later reads would fail even with new contents.
  words.clear();
  words.str(rest);
  std::string first;
  int number = 0;
  // A first word that is not a number means an element. An id that reads as a number is therefore
  // taken for X; such an element has to be named by its label.
  if ((command == "tap" || command == "hold") && std::istringstream(rest) >> first &&
      !ReadInt(first, number)) {
    if (!ParseTarget(command, rest, step, error)) return false;
  } else if (command == "command") {
    if (!ParseCommand(words, step, error)) return false;
  } else if (command == "expect-page" || command == "expect-text") {
    if (!ParseExpect(command, words, step, error)) return false;
  } else if (command == "key") {
    step.kind = SnapStep::Key;
    if (!ParseKeys(words, step, error)) return false;
  } else if (command == "type" || command == "shot") {
    step.kind = command == "type" ? SnapStep::Type : SnapStep::Shot;
    std::string rest;
    std::getline(words, rest);
    // Drops just the one blank after the command word, so "type  a" types a blank and then an a.
    step.text = rest.empty() ? rest : rest.substr(1);
    if (step.text.empty()) {
      error = command + " needs " + (command == "type" ? "a text" : "a file name");
      return false;
    }
  } else {
    const CommandShape* shape = nullptr;
    for (const CommandShape& s : kShapes)
      if (command == s.word) shape = &s;
    if (shape == nullptr) {
      error = "unknown command '" + command + "'";
      return false;
    }
    step.kind = shape->kind;
    std::string word;
    while (words >> word) {
      int value = 0;
      if (!ReadInt(word, value)) {
        error = "'" + word + "' is not a number";
        return false;
      }
      step.numbers.push_back(value);
    }
    // "drag 1 2 3" fails here with "drag takes 4-5 numbers". The indexing below depends on this
    // count.
    if (step.numbers.size() < shape->minNumbers || step.numbers.size() > shape->maxNumbers) {
      error = command + " takes " + std::to_string(shape->minNumbers) +
              (shape->minNumbers == shape->maxNumbers ? "" : "-" + std::to_string(shape->maxNumbers)) +
              " numbers";
      return false;
    }
    if ((step.kind == SnapStep::Wait && step.numbers[0] < 0) ||
        (step.kind == SnapStep::Drag && step.numbers.size() == 5 && step.numbers[4] < 0) ||
        (step.kind == SnapStep::Hold && step.numbers[2] < 0)) {
      error = "a time cannot be negative";
      return false;
    }
  }
  steps.push_back(std::move(step));
  return true;
}

// The commands of a line, split at the semicolons that stand outside double quotes.
std::vector<std::string> SplitOutsideQuotes(const std::string& line) {
  std::vector<std::string> parts(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == ';' && !quoted) {
      parts.emplace_back();
      continue;
    }
    parts.back() += c;
  }
  return parts;
}

}  // namespace

std::string DescribeStep(const SnapStep& step) {
  return "line " + std::to_string(step.line) + " (" + step.source + ")";
}

// These are the kinds that SnapSession::Run refuses in its default case; keep the two in step when
// adding a kind.
bool NeedsProgram(const SnapStep& step) {
  switch (step.kind) {
    case SnapStep::Command:
    case SnapStep::ExpectPage:
    case SnapStep::Restart:
    case SnapStep::ExpectEnd:
    case SnapStep::Elements:
      return true;
    default:
      return false;
  }
}

// Tries names, then single characters, F keys and plain codes. The order decides: "5" is the digit
// key, code 53, while "05" is code 5.
unsigned SnapKeyCode(const std::string& name) {
  if (name.empty()) return 0;
  for (const KeyName& k : kKeyNames)
    if (SameName(name, k.name)) return k.code;
  // Virtual-key codes of letters and digits equal their upper-case ASCII values.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return static_cast<unsigned>(std::toupper(static_cast<unsigned char>(name[0])));
  if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
    int n = 0;
    if (ReadInt(name.substr(1), n) && n >= 1 && n <= 24) return VK_F1 + static_cast<unsigned>(n - 1);
  }
  int code = 0;
  if (ReadInt(name, code) && code > 0 && code < 256) return static_cast<unsigned>(code);
  return 0;
}

std::string SnapKeyNames() {
  std::string names;
  for (const KeyName& k : kKeyNames) names += std::string(names.empty() ? "" : " ") + k.name;
  return names + " F1-F24, a letter or digit, or a virtual-key code";
}

// Appends to `steps`; after a failure the steps parsed before the bad command are still in it.
bool ParseSnapScript(const std::string& script, std::vector<SnapStep>& steps, std::string& error) {
  std::istringstream lines(script);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // The cut comes before any look at quotes, so a '#' ends a quoted or typed text as well.
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    // "type" keeps its ';' and its blanks; other lines may hold several commands.
    std::vector<std::string> commands;
    std::string first;
    std::istringstream(line) >> first;
    if (first == "type" || first == "shot") {
      commands.push_back(line);
    } else {
      commands = SplitOutsideQuotes(line);
    }
    for (const std::string& command : commands) {
      std::string why;
      size_t before = steps.size();
      if (!ParseLine(command, steps, why)) {
        error = "line " + std::to_string(number) + ": " + why;
        return false;
      }
      // A blank command adds nothing; without the size test it would renumber the step before it.
      if (steps.size() > before) steps.back().line = number;
    }
  }
  return true;
}
