#include "plugins/ecw/DecoderLookup.h"

#include <dlfcn.h>

namespace ecwplugin {

void* FindLoadedFunction(const char* module, const char* name) {
  void* library = ::dlopen(module, RTLD_NOW | RTLD_NOLOAD);
  if (!library) return nullptr;
  void* function = ::dlsym(library, name);
  // Balances the reference NOLOAD took; the module stays loaded for whoever loaded it.
  ::dlclose(library);
  return function;
}

}  // namespace ecwplugin
