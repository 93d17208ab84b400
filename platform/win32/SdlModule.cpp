/*
 * Loads the window and sound library on demand and keeps the outcome, a failure included, in one
 * Loader guarded by its mutex. BackEnd() makes the attempt through Load(), LoadedBackEnd() just
 * reads what is kept, and UseLibraryForTesting() clears it so that the next BackEnd() tries again.
 */
#include "platform/win32/SdlModule.h"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>

namespace platform {
namespace sdl_module {
namespace {

struct Loader {
  std::mutex lock;
  bool tried = false;
  std::string testPath;
  const SdlBackEnd* backEnd = nullptr;
};

Loader& TheLoader() {
  static Loader loader;
  return loader;
}

// Any function of this library, to find the file it was loaded from.
void Anchor() {}

const SdlBackEnd* Load(const std::string& path) {
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  auto entry = library ? reinterpret_cast<SdlBackEndEntry>(dlsym(library, kSdlBackEndEntry)) : nullptr;
  const SdlBackEnd* backEnd = entry ? entry() : nullptr;
  if (!backEnd) {
    // dlerror() can be null here: the library and its entry may both be found while the entry
    // answers null. The message then names the path instead.
    const char* why = dlerror();
    std::fprintf(stderr, "No window or sound, the display stays headless: %s\n",
                 why ? why : (path + ": no back end").c_str());
  }
  return backEnd;
}

}  // namespace

std::string LibraryPath() {
  Dl_info info{};
  std::string own = dladdr(reinterpret_cast<void*>(&Anchor), &info) && info.dli_fname ? info.dli_fname : "";
  size_t slash = own.rfind('/');
  // "/opt/app/libwin32.so" gives the folder "/opt/app"; a path without a slash gives ".".
  std::string folder = slash == std::string::npos ? "." : own.substr(0, slash);
  return folder + "/" + LUMTRA_SDL_MODULE_FILE;
}

const SdlBackEnd* BackEnd() {
  Loader& loader = TheLoader();
  std::lock_guard<std::mutex> guard(loader.lock);
  if (!loader.tried) {
    loader.tried = true;
    loader.backEnd = Load(loader.testPath.empty() ? LibraryPath() : loader.testPath);
  }
  return loader.backEnd;
}

const SdlBackEnd* LoadedBackEnd() {
  Loader& loader = TheLoader();
  std::lock_guard<std::mutex> guard(loader.lock);
  return loader.backEnd;
}

void UseLibraryForTesting(const std::string& path) {
  Loader& loader = TheLoader();
  std::lock_guard<std::mutex> guard(loader.lock);
  loader.testPath = path;
  loader.tried = false;
  loader.backEnd = nullptr;
}

}  // namespace sdl_module
}  // namespace platform
