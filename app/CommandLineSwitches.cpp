#include "app/CommandLineSwitches.h"

#include <string>

#include "platform/win32/Utf.h"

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
    if (word == plain || word == slashed) return true;
    start = end + 1;
  }
  return false;
}

bool ContainsText(const DString& commandLine, const char* text) {
  return commandLine.Length() > 0 && commandLine.strstr(text) >= 0;
}
