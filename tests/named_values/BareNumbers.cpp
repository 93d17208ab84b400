/*
 * Scans C++ source text for plain integer literals at places named by rules: an argument of a
 * call, an entry in a braced list after a quoted class name, or a regex match. The finders first
 * make a blanked copy of the text with the same length and line breaks, so an offset found in one
 * is valid in the other. Bracket splitting then isolates the argument, IsBareNumber judges it, and
 * AddFinding turns its offset into a line number. Findings come out grouped by rule, then by
 * position, so they are not sorted by line.
 */
#include "named_values/BareNumbers.h"

#include <cctype>
#include <regex>

namespace bare_numbers {

namespace {

// The text keeps its surrounding whitespace, and the offset counts from the start of the whole
// scanned source, not from the bracket.
struct Argument {
  std::string text;
  size_t offset;
};

int LineOf(const std::string& text, size_t offset) {
  int line = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const size_t last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

bool IsWordCharacter(char c) {
  // isalnum is undefined for negative values, which a plain char can hold for non-ASCII bytes,
  // hence the cast.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool Opens(char c) {
  return c == '(' || c == '[' || c == '{';
}
bool Closes(char c) {
  return c == ')' || c == ']' || c == '}';
}

// The comma-separated entries between the bracket at open and its partner, in blanked code.
std::vector<Argument> SplitBracketed(const std::string& code, size_t open) {
  std::vector<Argument> arguments;
  int depth = 0;
  size_t start = open + 1;
  for (size_t i = open; i < code.size(); ++i) {
    const char c = code[i];
    if (Opens(c)) {
      ++depth;
    } else if (Closes(c)) {
      if (--depth == 0) {
        // An empty pair of brackets yields no entries, but once a comma has been seen a blank last
        // entry is kept: "(a, )" gives two.
        if (!Trim(code.substr(start, i - start)).empty() || !arguments.empty())
          arguments.push_back({code.substr(start, i - start), start});
        return arguments;
      }
    } else if (c == ',' && depth == 1) {
      arguments.push_back({code.substr(start, i - start), start});
      start = i + 1;
    }
  }
  return {};  // unbalanced: not a call we can read
}

// Position of c at the top level of s (outside brackets), skipping "::" for ':'.
size_t FindTopLevel(const std::string& s, char wanted, size_t from = 0) {
  int depth = 0;
  for (size_t i = from; i < s.size(); ++i) {
    const char c = s[i];
    if (Opens(c)) ++depth;
    if (Closes(c)) --depth;
    if (depth != 0 || c != wanted) continue;
    // Looking at both neighbours rejects either half of "::", so in "a::b : c" the result is 5,
    // the lone colon.
    if (wanted == ':' && ((i + 1 < s.size() && s[i + 1] == ':') || (i > 0 && s[i - 1] == ':'))) continue;
    return i;
  }
  return std::string::npos;
}

void AddFinding(std::vector<Finding>& findings, const std::string& text, size_t offset, const char* what,
                const std::string& code) {
  // Skips leading whitespace so that an argument written on the line after its comma is reported
  // on its own line, not on the comma's.
  const size_t lead = code.find_first_not_of(" \t\r\n");
  findings.push_back({LineOf(text, offset + (lead == std::string::npos ? 0 : lead)), what, Trim(code)});
}

}  // namespace

std::string BlankCommentsAndStrings(const std::string& text) {
  std::string code = text;
  size_t i = 0;
  auto blank = [&](size_t from, size_t to) {
    // The size check matters when a literal ends in a backslash at the end of the text: skipping
    // two characters puts the end one past the last.
    for (size_t k = from; k < to && k < code.size(); ++k)
      if (code[k] != '\n') code[k] = ' ';
  };
  while (i < text.size()) {
    if (text.compare(i, 2, "//") == 0) {
      const size_t end = text.find('\n', i);
      blank(i, end == std::string::npos ? text.size() : end);
      i = end == std::string::npos ? text.size() : end;
    } else if (text.compare(i, 2, "/*") == 0) {
      const size_t end = text.find("*/", i + 2);
      const size_t stop = end == std::string::npos ? text.size() : end + 2;
      blank(i, stop);
      i = stop;
    } else if (text[i] == 'R' && i + 1 < text.size() && text[i + 1] == '"') {
      const size_t paren = text.find('(', i + 2);
      if (paren == std::string::npos) break;
      // A raw string ends only at its own delimiter: R"x(...)x" closes at )x", so a quote or a
      // bare parenthesis inside does not end it.
      const std::string closing = ")" + text.substr(i + 2, paren - i - 2) + "\"";
      const size_t end = text.find(closing, paren);
      const size_t stop = end == std::string::npos ? text.size() : end + closing.size();
      blank(i + 2, stop - 1);
      i = stop;
    } else if (text[i] == '"' || text[i] == '\'') {
      const char quote = text[i];
      size_t k = i + 1;
      while (k < text.size() && text[k] != quote && text[k] != '\n') k += text[k] == '\\' ? 2 : 1;
      // Blanks just the inside and leaves the quotes, so a string argument still shows up as a
      // non-empty entry.
      blank(i + 1, k);
      i = k + 1;
    } else {
      ++i;
    }
  }
  return code;
}

// Accepts decimal or hex integers with an optional sign and u or l suffixes, also when wrapped in
// parentheses, in a listed cast or in a branch of a conditional; 1.5 and named constants are
// rejected.
bool IsBareNumber(std::string argument) {
  static const std::regex number(R"(^[-+]?\s*(0[xX][0-9a-fA-F]+|[0-9]+)[uUlL]*$)");
  static const std::regex cast(R"(^(static_cast\s*<[^>]*>|int|int32_t|long|TEnumCampo)\s*(\(.*\))$)");
  argument = Trim(argument);
  const size_t question = FindTopLevel(argument, '?');
  if (question != std::string::npos) {
    const size_t colon = FindTopLevel(argument, ':', question + 1);
    if (colon == std::string::npos) return false;
    // One bare branch is enough: "ready ? 3 : kDefault" counts because of the 3. The condition
    // itself is not judged.
    return IsBareNumber(argument.substr(question + 1, colon - question - 1)) ||
           IsBareNumber(argument.substr(colon + 1));
  }
  std::smatch match;
  // The second group includes the parentheses, so static_cast<int>(5) recurses with "(5)", then
  // with "5", which matches.
  if (std::regex_match(argument, match, cast)) return IsBareNumber(match[2].str());
  if (argument.size() >= 2 && argument.front() == '(' && argument.back() == ')')
    return IsBareNumber(argument.substr(1, argument.size() - 2));
  return std::regex_match(argument, number);
}

std::vector<Finding> FindBareCallArguments(const std::string& text, const std::vector<CallRule>& rules) {
  const std::string code = BlankCommentsAndStrings(text);
  std::vector<Finding> findings;
  for (const CallRule& rule : rules) {
    const std::string callee = rule.callee;
    for (size_t at = code.find(callee); at != std::string::npos; at = code.find(callee, at + 1)) {
      // Rejects a callee that is the tail of a longer name; a longer name that merely starts with
      // it fails the '(' test below.
      if (at > 0 && IsWordCharacter(code[at - 1])) continue;
      const size_t open = code.find_first_not_of(" \t\r\n", at + callee.size());
      if (open == std::string::npos || code[open] != '(') continue;
      const std::vector<Argument> arguments = SplitBracketed(code, open);
      // Arguments count from 0, and a rule's index must not be negative. Calls with too few
      // arguments, or with unbalanced brackets and so an empty list, are passed over.
      if (rule.argument >= int(arguments.size())) continue;
      const Argument& argument = arguments[size_t(rule.argument)];
      if (IsBareNumber(argument.text)) AddFinding(findings, text, argument.offset, rule.what, argument.text);
    }
  }
  return findings;
}

std::vector<Finding> FindBareScreenArguments(const std::string& text, const std::vector<ScreenRule>& rules) {
  const std::string code = BlankCommentsAndStrings(text);
  std::vector<Finding> findings;
  for (const ScreenRule& rule : rules) {
    const std::string quoted = std::string("\"") + rule.className + "\"";
    // The class name has to be sought in the original text because its letters are blanked in the
    // copy; the comma and brace after it are then read from the copy at the same offset.
    for (size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + 1)) {
      size_t i = code.find_first_not_of(" \t\r\n", at + quoted.size());
      if (i == std::string::npos || code[i] != ',') continue;
      i = code.find_first_not_of(" \t\r\n", i + 1);
      if (i == std::string::npos || code[i] != '{') continue;
      const std::vector<Argument> arguments = SplitBracketed(code, i);
      if (rule.argument >= int(arguments.size())) continue;
      const Argument& argument = arguments[size_t(rule.argument)];
      if (IsBareNumber(argument.text)) AddFinding(findings, text, argument.offset, rule.what, argument.text);
    }
  }
  return findings;
}

std::vector<Finding> FindPatterns(const std::string& text, const std::vector<PatternRule>& rules) {
  const std::string code = BlankCommentsAndStrings(text);
  std::vector<Finding> findings;
  for (const PatternRule& rule : rules) {
    // The iterator below keeps a pointer to this regex, so it must be a named object that outlives
    // the loop. A malformed rule pattern throws std::regex_error here.
    const std::regex pattern(rule.pattern);
    for (auto it = std::sregex_iterator(code.begin(), code.end(), pattern); it != std::sregex_iterator();
         ++it)
      AddFinding(findings, text, size_t(it->position()), rule.what, it->str());
  }
  return findings;
}

}  // namespace bare_numbers
