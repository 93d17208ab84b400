// The program's entry as the device runs it: the engine library looks at the command line
// first, then the application starts, runs and is deleted.
#pragma once

#include "platform/win32/Win32Types.h"

// The command line is the program's, UTF-16 (null for none). Answers 1 when Init and Run
// both answered true, which Run never does: a normal run ends with 0.
int LumtraWinMain(HINSTANCE instance, const char16_t* commandLine);
