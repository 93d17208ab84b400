#include "base/LibError.h"

#include <cstdio>

#include "platform/win32/Process.h"

const char* const kErrorDStringNegative = "Error DString n<0";

int gDefaultCodePage = 65001;
TCriticalSectionKDX gLibraryLock;
DWORD gMainThreadId = GetCurrentThreadId();

void Error_Vectores_QZ_x(int code, const char* text, int a, int b, int c, int d) {
  // Per thread, so that a second error elsewhere cannot overwrite a text being handled.
  static thread_local char message[256];
  std::snprintf(message, sizeof message, "VQZerr:%d-%s-%d,%d,%d,%d", code, text ? text : "", a, b, c, d);
  throw static_cast<const char*>(message);
}

void Verifica_Ptr(void* pointer, int elementSize, int count) {
  if (!pointer) Error_Vectores_QZ_x(15, "", elementSize, count, -1, -1);
}
