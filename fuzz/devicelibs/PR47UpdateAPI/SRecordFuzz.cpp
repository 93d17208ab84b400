// The S-record converter over arbitrary image text.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "devicelibs/PR47UpdateAPI/SRecordImage.h"
#include "fuzz/support/ScratchFolder.h"

// Writes the input to a scratch file, converts it and, on success, reads the resulting image to
// its end through the same path buffer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = fuzz_support::ScratchFolder::Path() + "/01028-fuzz.s";
  // An equal length is refused too, because the copy below also needs room for the terminating
  // zero.
  if (input.size() >= pr47::kImagePathSize) return 0;
  FILE* file = std::fopen(input.c_str(), "wb");
  if (!file) return 0;
  if (size) std::fwrite(data, 1, size, file);
  std::fclose(file);

  char path[pr47::kImagePathSize] = {};
  std::memcpy(path, input.c_str(), input.size() + 1);
  if (pr47::ConvertSRecordImage(path) == pr47::kConvertOk) {
    pr47::ImageFile image;
    uint32_t imageSize = 0;
    uint8_t chunk[4096];
    if (image.Open(path, &imageSize) == 0)
      while (imageSize > 0 && image.Read(chunk, imageSize < 4096 ? imageSize : 4096) == 0)
        imageSize -= imageSize < 4096 ? imageSize : 4096;
  }
  unlink((fuzz_support::ScratchFolder::Path() + "/01028-fuzz.bin").c_str());
  return 0;
}
