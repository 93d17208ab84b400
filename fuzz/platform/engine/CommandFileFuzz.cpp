// The command-list file's reader over arbitrary text, and the lists built from what it
// accepts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/Comandas.h"
#include "platform/engine/CommandFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  if (!TCommandFile::Current().LoadText(std::string(reinterpret_cast<const char*>(data), size), error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  for (int index = 0; index < TCommandFile::kLists; index++) {
    TVectorComandas list;
    list.listIndex = index;
    DString message;
    if (!list.Lee(message)) __builtin_trap();
    if (list.Count() != int(TCommandFile::Current().List(index).size())) __builtin_trap();
  }
  return 0;
}
