// The main program as this program sees it: its process, found by name among the running
// processes, and its restart from the storage card.
#pragma once

#include "platform/win32/UserTypes.h"

namespace tethra {

// Looked for, upper-cased, within each process's executable name.
extern const char kMainProgramProcess[];
extern const char16_t kMainProgramFile[];
extern const char16_t kMainProgramParameter[];
// The exit code the main program is terminated with.
constexpr UINT kTerminatedExitCode = 999;

// Looks for the main program among the first 32 processes of a snapshot; with terminate
// set, a match is terminated. Answers whether it was found.
bool FindMainProgram(bool terminate);

// Starts the main program from its file with "PB"; false when the file is missing or the
// start fails.
bool RestartMainProgram(HWND owner);

}  // namespace tethra
