/*
 * Binds the device hardware library's exports by name once per process and hands out the resulting
 * table, with a separate lookup for exports of other libraries.
 */
#include "platform/hal/DeviceLibrary.h"

#include "platform/hal/Board.h"
#include "platform/win32/Module.h"

namespace orvahal {

namespace {

DeviceLibrary Load() {
  DeviceLibrary library;
  HMODULE module = LoadLibraryW(u"PX210API.dll");
  if (!module) return library;
  bool complete = true;
// One missing export clears loaded for the whole table, yet the pointers that were found stay
// usable through Forward.
#define ORVAHAL_LOOKUP(name)                                                                    \
  library.name = platform::FunctionCast<decltype(library.name)>(GetProcAddress(module, #name)); \
  complete = complete && library.name;
  ORVAHAL_PX210_EXPORTS(ORVAHAL_LOOKUP)
#undef ORVAHAL_LOOKUP
  library.loaded = complete;
  return library;
}

}  // namespace

const DeviceLibrary& Device() {
  // The board comes first so that its simulated devices are installed before the library loads.
  Board::Get();
  static const DeviceLibrary library = Load();
  return library;
}

void* DeviceExport(const char16_t* library, const char* name) {
  HMODULE module = LoadLibraryW(library);
  return module ? reinterpret_cast<void*>(GetProcAddress(module, name)) : nullptr;
}

}  // namespace orvahal
