// cbmpc INPUT OUTPUT.cbmp: reads a picture the engine reads (PNG, JPEG, BMP) and writes it
// in the compiled bitmap form.
#include <cstdio>

#include "base/DString.h"
#include "platform/engine/DibIGformat.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s INPUT OUTPUT.cbmp\n", argv[0]);
    return 2;
  }
  TDibIGformat picture;
  DString error;
  if (!picture.Lee(argv[1], error) || !picture.Guarda(argv[2], error)) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
    return 1;
  }
  return 0;
}
