// Reading the program's command line. Switches are whole words ("PB" or "/PB", case as
// written), so a file argument that merely holds the letters is no switch; the skin
// compiler's and the inch layout's switches are found anywhere in the line.
#pragma once

#include <string>
#include <vector>

#include "base/DString.h"

// Takes the program's one option of its own, "--root FOLDER", out of its arguments (the
// program's name first): the others stay in `rest` in their order, the name first. False
// when "--root" comes last, without its folder.
bool TakeRootOption(int argc, char** argv, std::string& root, std::vector<char*>& rest);

// The command line as text; empty for none.
DString CommandLineText(const char16_t* commandLine);
// The word `name` or "/" + name among the blank-separated words of the line.
bool HasSwitch(const DString& commandLine, const char* name);
// The text anywhere in the line, case as written.
bool ContainsText(const DString& commandLine, const char* text);
