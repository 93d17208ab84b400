// The binary and text stream readers over arbitrary bytes: the first byte picks the
// mode, the next ones a sequence of value types to read.
#include <cstddef>
#include <cstdint>

#include "platform/engine/FicheroKDX.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t plan = data[1] % 16 + 1;
  if (size < 2 + plan) return 0;
  TFicheroKDXdatos in(data[0] & 1 ? KDX_TEXT_READ : KDX_BINARY_READ, data + 2 + plan,
                      static_cast<int>(size - 2 - plan));
  for (size_t i = 0; i < plan; ++i) {
    switch (data[2 + i] % 9) {
      case 0: {
        bool v;
        in >> v;
        break;
      }
      case 1: {
        char v;
        in >> v;
        break;
      }
      case 2: {
        unsigned char v;
        in >> v;
        break;
      }
      case 3: {
        short v;
        in >> v;
        break;
      }
      case 4: {
        int v;
        in >> v;
        break;
      }
      case 5: {
        unsigned int v;
        in >> v;
        break;
      }
      case 6: {
        unsigned long v;
        in >> v;
        break;
      }
      case 7: {
        float v;
        in >> v;
        break;
      }
      default: {
        DString v;
        in >> v;
        break;
      }
    }
  }
  DString rest;
  in.Lee_Todo_Str(rest);
  return 0;
}
