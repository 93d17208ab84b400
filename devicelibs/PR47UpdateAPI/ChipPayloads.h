// The two programs the session uploads to the GPS chip: the boot stage for its boot ROM
// and the flash loader that answers the flash requests. Both are the chip maker's code,
// which this source tree does not carry: the build holds placeholder blocks of the exact
// sizes the chip expects, to be replaced by the maker's programs for a real module.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pr47 {

constexpr uint32_t kBootStageSize = 1484;
constexpr uint32_t kFlashLoaderSize = 14016;

const uint8_t* BootStage();
const uint8_t* FlashLoader();

}  // namespace pr47
