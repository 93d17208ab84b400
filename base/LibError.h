// The library error and the library's globals. Container violations and allocation
// failures are thrown as a const char* naming the error code and the container's state;
// nothing in the library catches it: callers keep their indices valid, and the error is
// the last line of defence.
#pragma once

#include "base/Lock.h"
#include "platform/win32/Win32Types.h"

// Formats "VQZerr:<code>-<text>-<a>,<b>,<c>,<d>" into a per-thread buffer and throws a
// pointer to it. The text stays valid while the exception is handled.
[[noreturn]] void Error_Vectores_QZ_x(int code, const char* text, int a, int b, int c, int d);

// A null pointer raises code 15 with (element size, count, -1, -1).
void Verifica_Ptr(void* pointer, int elementSize, int count);

// Thrown by the string operations for a negative position.
extern const char* const kErrorDStringNegative;  // "Error DString n<0"

// Code page of strings created from now on (and the reading of a stored 0 or 2).
extern int gDefaultCodePage;
// Held by no library code; kept for the engine side, which locks with it.
extern TCriticalSectionKDX gLibraryLock;
// The thread that loaded the library.
extern DWORD gMainThreadId;
