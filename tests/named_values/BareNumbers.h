// Finds engine numbers written bare in source text: an integer literal as a chosen argument
// of a named call, as a chosen entry of a screen's argument list, or on the right of a
// chosen assignment or constant definition. Comments and the insides of string literals
// are never read as code.
#pragma once

#include <string>
#include <vector>

namespace bare_numbers {

// A call whose argument (0 = first) must not be a bare number.
struct CallRule {
  const char* callee;
  int argument;
  const char* what;
};

// A screen created by class name with a braced argument list ("TPageX", {title, 2}) whose
// entry must not be a bare number.
struct ScreenRule {
  const char* className;
  int argument;
  const char* what;
};

// A regular expression over the code (comments and string contents blanked) that must not
// match.
struct PatternRule {
  const char* pattern;
  const char* what;
};

struct Finding {
  int line;
  std::string what;
  std::string code;  // the offending argument or match
};

// Code with comments and the contents of string and character literals replaced by
// blanks, of the same length and with the same line breaks.
std::string BlankCommentsAndStrings(const std::string& text);

// Whether an argument is an integer literal, perhaps signed, parenthesised or cast.
bool IsBareNumber(std::string argument);

std::vector<Finding> FindBareCallArguments(const std::string& text, const std::vector<CallRule>& rules);
std::vector<Finding> FindBareScreenArguments(const std::string& text, const std::vector<ScreenRule>& rules);
std::vector<Finding> FindPatterns(const std::string& text, const std::vector<PatternRule>& rules);

}  // namespace bare_numbers
