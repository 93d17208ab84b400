// Loading libraries by the device's module names, and the string resources of a module.
//
// LoadLibraryW("X.dll") loads the built shared library "libX.so" (a name without an
// extension gets ".dll" first, as on the device). A bare name is looked for in the running
// program's folder, then in the library folders set at run time (SetLibraryFolders, else
// LUMTRA_LIBRARY_PATH, colon-separated), then where the system's loader looks
// (LD_LIBRARY_PATH, the loader cache). A name with a folder is a device or host path
// (DevicePath.h) and is looked for in that folder only. Libraries are resolved at load,
// so one that needs a missing function fails to load. GetProcAddressW finds only the
// module's own exports, never those of the libraries it depends on, as on the device.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/win32/Win32Types.h"

// Null, with ERROR_MOD_NOT_FOUND, when no candidate loads; the reason goes to the debug
// output under the name asked for ("OrvaHAL.dll").
HMODULE LoadLibraryW(LPCWSTR name);
BOOL FreeLibrary(HMODULE module);
// Names only; ordinals are refused (ERROR_PROC_NOT_FOUND).
FARPROC GetProcAddressW(HMODULE module, LPCWSTR name);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// A loaded module by name, without loading it or counting a reference; a null name
// answers the running program.
HMODULE GetModuleHandleW(LPCWSTR name);
// Copies string resource `id` of a module, cut to bufferMax - 1 units and terminated;
// answers the units copied, 0 when the module has no such string.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);

namespace platform {

// Replaces the folders searched after the program's own; an empty list falls back to
// LUMTRA_LIBRARY_PATH again.
void SetLibraryFolders(std::vector<std::string> hostFolders);
// The folders set at run time, else those of LUMTRA_LIBRARY_PATH.
std::vector<std::string> LibraryFolders();
// The running program's folder (host path).
std::string ProgramFolder();

// A list of host folders set at run time, else read from an environment variable holding
// a colon-separated list (empty entries skipped). Thread-safe.
class FolderList {
 public:
  explicit FolderList(const char* variable) : variable_(variable) {}
  // An empty list falls back to the environment again.
  void Set(std::vector<std::string> folders);
  std::vector<std::string> Get() const;

 private:
  const char* variable_;
  mutable std::mutex lock_;
  std::vector<std::string> folders_;
};

// A looked-up function as the type it really has. FARPROC stands for every signature;
// going through void* says the cast is meant.
template <class Function>
Function FunctionCast(FARPROC function) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(function));
}

// One string of a module's string table, as its resource script would compile it in.
void SetStringResource(HINSTANCE instance, UINT id, std::u16string text);

}  // namespace platform
