// The libraries a loaded object names as needed (DT_NEEDED), read from its dynamic section
// as the loader relocated it: what loading the object pulls in, whatever else the process
// has loaded since.
#pragma once

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace testing_support {

// `inside`: the address of any function of the object.
inline std::vector<std::string> NeededLibraries(const void* inside) {
  Dl_info info{};
  link_map* map = nullptr;
  if (!dladdr1(inside, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) || !map) return {};
  const char* strings = nullptr;
  for (const ElfW(Dyn)* entry = map->l_ld; entry->d_tag != DT_NULL; ++entry) {
    if (entry->d_tag == DT_STRTAB) strings = reinterpret_cast<const char*>(entry->d_un.d_ptr);
  }
  std::vector<std::string> needed;
  for (const ElfW(Dyn)* entry = map->l_ld; strings && entry->d_tag != DT_NULL; ++entry) {
    if (entry->d_tag == DT_NEEDED) needed.push_back(strings + entry->d_un.d_val);
  }
  return needed;
}

}  // namespace testing_support
