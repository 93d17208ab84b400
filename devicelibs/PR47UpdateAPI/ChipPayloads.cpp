#include "devicelibs/PR47UpdateAPI/ChipPayloads.h"

#include <array>

namespace pr47 {

namespace {

// A fixed, recognisable filler with a non-trivial byte sum, so that the boot ROM's
// checksum answer is still checked against something.
template <size_t N>
constexpr std::array<uint8_t, N> Placeholder(uint8_t seed) {
  std::array<uint8_t, N> bytes{};
  uint32_t x = seed;
  for (size_t i = 0; i < N; ++i) {
    x = x * 1103515245u + 12345u;
    bytes[i] = static_cast<uint8_t>(x >> 16);
  }
  return bytes;
}

constexpr auto kBootStage = Placeholder<kBootStageSize>(0xB5);
constexpr auto kFlashLoader = Placeholder<kFlashLoaderSize>(0xF1);

}  // namespace

const uint8_t* BootStage() {
  return kBootStage.data();
}
const uint8_t* FlashLoader() {
  return kFlashLoader.data();
}

}  // namespace pr47
