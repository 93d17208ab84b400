/*
 * Models flash memory in a byte vector: erased bytes read 0xFF and programming can only clear
 * bits. Erase and Program change nothing when their range does not fit, while IsBlank and Crc rely
 * on the caller having asked Contains first.
 */
#include "platform/devices/GpsChipFlash.h"

#include <algorithm>

namespace platform::devices {

GpsChipFlash::GpsChipFlash(uint32_t size, uint32_t sectorSetSize)
    : bytes_(size, 0xFF), sectorSetSize_(std::max<uint32_t>(sectorSetSize, 1)) {}

uint32_t GpsChipFlash::SectorSetCount() const {
  // Rounds up, so a remainder gets a shorter last set: 20 bytes in sets of 8 give 3, the last of
  // 4.
  return (Size() + sectorSetSize_ - 1) / sectorSetSize_;
}

bool GpsChipFlash::SectorSet(uint32_t index, uint32_t* start, uint32_t* size) const {
  if (index >= SectorSetCount()) return false;
  *start = index * sectorSetSize_;
  *size = std::min(sectorSetSize_, Size() - *start);
  return true;
}

bool GpsChipFlash::Contains(uint32_t start, uint32_t length) const {
  // Added in 64 bits, since a 32-bit sum could wrap and seem to fit.
  return uint64_t{start} + length <= bytes_.size();
}

bool GpsChipFlash::Erase(uint32_t start, uint32_t length) {
  if (!Contains(start, length)) return false;
  std::fill_n(bytes_.begin() + start, length, 0xFF);
  return true;
}

bool GpsChipFlash::Program(uint32_t start, const uint8_t* data, uint32_t length) {
  if (!Contains(start, length)) return false;
  // Writing 0xF0 over 0x3C leaves 0x30.
  for (uint32_t i = 0; i < length; ++i) bytes_[start + i] &= data[i];
  return true;
}

bool GpsChipFlash::IsBlank(uint32_t start, uint32_t length) const {
  return std::all_of(bytes_.begin() + start, bytes_.begin() + start + length,
                     [](uint8_t b) { return b == 0xFF; });
}

uint16_t GpsChipFlash::Crc(uint32_t start, uint32_t length, uint16_t seed) const {
  uint16_t crc = seed;
  for (uint32_t i = 0; i < length; ++i) {
    crc ^= bytes_[start + i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
  }
  return crc;
}

void GpsChipFlash::Fill(uint32_t start, const std::vector<uint8_t>& data) {
  // Overwrites instead of clearing bits, and ignores data that runs past the end.
  for (size_t i = 0; i < data.size() && start + i < bytes_.size(); ++i) bytes_[start + i] = data[i];
}

}  // namespace platform::devices
