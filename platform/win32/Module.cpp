/*
 * Gives the Windows module calls a base in the dynamic loader: an HMODULE here is the handle from
 * dlopen. LoadLibraryW and GetModuleHandleW turn a module name into the same ordered list of files
 * through Candidates, so both look for a name in the same places. GetProcAddress then narrows what
 * dlsym finds to the module itself. String resources are separate from loading: SetStringResource
 * fills a table that LoadStringW reads, both under g_lock, while the folder list has a lock of its
 * own.
 */
#include "platform/win32/Module.h"

#include <dlfcn.h>
#include <link.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "platform/win32/DevicePath.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/UserTypes.h"
#include "platform/win32/Utf.h"

namespace platform {

namespace {

std::mutex g_lock;

FolderList& LibraryFolderList() {
  static FolderList folders("LUMTRA_LIBRARY_PATH");
  return folders;
}

// Keyed by module and id together, so two modules can use the same id. Callers hold g_lock for as
// long as they use an entry.
std::map<std::pair<HINSTANCE, UINT>, std::u16string>& StringTable() {
  static std::map<std::pair<HINSTANCE, UINT>, std::u16string> strings;
  return strings;
}

bool EndsWithNoCase(const std::string& text, const char* suffix) {
  size_t n = std::strlen(suffix);
  // The length test comes first because the subtraction would wrap around for a text shorter than
  // the suffix.
  return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, suffix) == 0;
}

// "X.dll" and "X" become "libX.so"; a name with another extension is taken as written.
std::string LibraryFileName(const std::string& name) {
  // The stem keeps its case: "Codec.DLL" becomes "libCodec.so".
  if (EndsWithNoCase(name, ".dll")) return "lib" + name.substr(0, name.size() - 4) + ".so";
  if (name.find('.') != std::string::npos) return name;
  return "lib" + name + ".so";
}

// Files to try, in order. A bare file name comes last, for the system's loader to find.
std::vector<std::string> Candidates(const std::string& name) {
  // HostPath also finds a file whose name differs in case only, as the device's loader does.
  size_t slash = name.find_last_of("\\/");
  // A name with a folder gives a single candidate. Only the part after the last separator is
  // renamed, so "Apps\Codec.dll" is looked for as "Apps\libCodec.so".
  if (slash != std::string::npos)
    return {HostPath(name.substr(0, slash + 1) + LibraryFileName(name.substr(slash + 1)))};
  std::string file = LibraryFileName(name);
  std::vector<std::string> candidates{HostPath(ProgramFolder() + "/" + file)};
  for (const std::string& folder : LibraryFolders()) candidates.push_back(HostPath(folder + "/" + file));
  candidates.push_back(file);
  return candidates;
}

// dlopen searches the system's folders just for names without a slash. Such a name must skip the
// access() test, which would look in the current directory instead.
bool IsBare(const std::string& candidate) {
  return candidate.find('/') == std::string::npos;
}

// Whether a symbol found through a module's handle lies in that module itself: dlsym
// also searches the module's dependencies, the device's loader does not.
bool IsOwnExport(void* handle, void* symbol) {
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map) return false;
  if (!map->l_name || !*map->l_name) return true;  // the program: its global scope
  Dl_info info{};
  if (!dladdr(symbol, &info) || !info.dli_fname) return false;
  // dladdr names the file that holds the symbol; if it is not the module's own file, the symbol
  // came from a dependency.
  return std::strcmp(info.dli_fname, map->l_name) == 0;
}

void Report(const std::string& name, const std::string& reason) {
  OutputDebugStringW(ToUtf16("LoadLibrary(" + name + ") failed: " + reason).c_str());
}

}  // namespace

void SetLibraryFolders(std::vector<std::string> hostFolders) {
  LibraryFolderList().Set(std::move(hostFolders));
}

std::vector<std::string> LibraryFolders() {
  return LibraryFolderList().Get();
}

std::string ProgramFolder() {
  static const std::string folder = [] {
    char path[4096];
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return std::string(".");
    // readlink does not terminate the text, so the length it returned is used.
    std::string exe(path, static_cast<size_t>(n));
    size_t slash = exe.find_last_of('/');
    // Keeps the root for a program directly under it: "/run" gives "/", while "/opt/app/run" gives
    // "/opt/app".
    return slash == 0 ? std::string("/") : exe.substr(0, slash);
  }();
  return folder;
}

void FolderList::Set(std::vector<std::string> folders) {
  std::lock_guard<std::mutex> lock(lock_);
  folders_ = std::move(folders);
}

// Returns a copy, so the caller can walk it without the lock. The environment is read again on
// each call that finds no folders set.
std::vector<std::string> FolderList::Get() const {
  {
    std::lock_guard<std::mutex> lock(lock_);
    if (!folders_.empty()) return folders_;
  }
  std::vector<std::string> folders;
  const char* value = std::getenv(variable_);
  if (!value) return folders;
  std::string list = value;
  size_t start = 0;
  // For "a::b" the steps are "a", an empty entry that is skipped, then "b"; start ends at 5, past
  // the size of 4, which stops the loop.
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) folders.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return folders;
}

// Replaces any text already stored for this module and id.
void SetStringResource(HINSTANCE instance, UINT id, std::u16string text) {
  std::lock_guard<std::mutex> lock(g_lock);
  StringTable()[{instance, id}] = std::move(text);
}

}  // namespace platform

HMODULE LoadLibraryW(LPCWSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::string deviceName = platform::ToUtf8(name);
  std::string reason;
  for (const std::string& candidate : platform::Candidates(deviceName)) {
    // Missing files are passed over without a dlopen, so their "not found" does not hide the error
    // of a file that exists but fails to load.
    if (!platform::IsBare(candidate) && ::access(candidate.c_str(), F_OK) != 0) continue;
    // RTLD_LOCAL keeps the library's symbols from resolving references in libraries loaded later.
    // A successful load counts a reference that FreeLibrary gives back.
    if (void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return static_cast<HMODULE>(handle);
    const char* error = dlerror();
    // The first library that exists but will not load says more than "not found".
    if (reason.empty()) reason = error ? error : "not found";
  }
  platform::Report(deviceName, reason);
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

BOOL FreeLibrary(HMODULE module) {
  if (!module || dlclose(module) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  // An ordinal is a small number passed in place of the pointer: 7 >> 16 is 0, and so is a null
  // name. It must be caught before dlsym reads the name as text.
  bool ordinal = (reinterpret_cast<uintptr_t>(name) >> 16) == 0;
  if (!module || ordinal) {
    SetLastError(module ? ERROR_PROC_NOT_FOUND : ERROR_INVALID_HANDLE);
    return nullptr;
  }
  void* symbol = dlsym(module, name);
  if (!symbol || !platform::IsOwnExport(module, symbol)) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

FARPROC GetProcAddressW(HMODULE module, LPCWSTR name) {
  // Tested before the conversion, which would read through the pointer. The null passed on is
  // refused there as an ordinal, which also sets the error.
  if ((reinterpret_cast<uintptr_t>(name) >> 16) == 0) return GetProcAddress(module, nullptr);
  return GetProcAddress(module, platform::ToUtf8(name).c_str());
}

HMODULE GetModuleHandleW(LPCWSTR name) {
  void* handle = nullptr;
  if (!name) {
    handle = dlopen(nullptr, RTLD_LAZY);
  } else {
    for (const std::string& candidate : platform::Candidates(platform::ToUtf8(name))) {
      if (!platform::IsBare(candidate) && ::access(candidate.c_str(), F_OK) != 0) continue;
      // RTLD_NOLOAD gives a handle only for a library that is already loaded, but still counts a
      // reference, hence the dlclose below.
      handle = dlopen(candidate.c_str(), RTLD_LAZY | RTLD_NOLOAD);
      if (handle) break;
    }
  }
  if (!handle) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  dlclose(handle);  // asking counts no reference; the module stays loaded
  return static_cast<HMODULE>(handle);
}

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax) {
  if (!buffer || bufferMax <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::lock_guard<std::mutex> lock(platform::g_lock);
  auto it = platform::StringTable().find({instance, id});
  if (it == platform::StringTable().end()) {
    buffer[0] = 0;
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  // One unit is kept for the terminator: "Hello" with bufferMax 4 gives "Hel" and returns 3.
  size_t n = std::min(it->second.size(), static_cast<size_t>(bufferMax - 1));
  std::copy_n(it->second.data(), n, buffer);
  buffer[n] = 0;
  return static_cast<int>(n);
}
