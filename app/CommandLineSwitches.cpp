/*
 * Reads the program's arguments in two forms: the argv array, from which one option and its folder
 * are lifted out, and a single text that is searched for switches, by whole word or by plain
 * substring.
 */
#include "app/CommandLineSwitches.h"

#include <cstring>
#include <string>

#include "platform/win32/Utf.h"

bool TakeRootOption(int argc, char** argv, std::string& root, std::vector<char*>& rest) {
  if (argc > 0) rest.push_back(argv[0]);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--root") != 0) {
      rest.push_back(argv[i]);
      continue;
    }
    // The arguments before this point are already in `rest`, and an earlier "--root" has already
    // set `root`. When the option is repeated, the last folder wins.
    if (i + 1 >= argc) return false;
    root = argv[++i];
  }
  return true;
}

DString CommandLineText(const char16_t* commandLine) {
  return commandLine == nullptr ? DString() : DString(platform::ToUtf8(commandLine).c_str());
}

bool HasSwitch(const DString& commandLine, const char* name) {
  const std::string line = commandLine.c_str();
  const std::string plain = name, slashed = std::string("/") + name;
  size_t start = 0;
  while (start < line.size()) {
    size_t end = line.find_first_of(" \t", start);
    if (end == std::string::npos) end = line.size();
    std::string word = line.substr(start, end - start);
    // Whole words are compared, so "PB" does not match "/PBX". Two blanks in a row give an empty
    // word.
    if (word == plain || word == slashed) return true;
    start = end + 1;
  }
  return false;
}

bool ContainsText(const DString& commandLine, const char* text) {
  return commandLine.Length() > 0 && commandLine.strstr(text) >= 0;
}
