// The simulated GPS chip's flash: erased bytes read 0xFF and programming can only clear
// bits, as on real NOR flash, so a write over data that was not erased leaves a mix that
// the CRC check finds.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::devices {

class GpsChipFlash {
 public:
  GpsChipFlash(uint32_t size, uint32_t sectorSetSize);

  uint32_t Size() const { return static_cast<uint32_t>(bytes_.size()); }
  uint32_t SectorSetCount() const;
  // Start and size of a sector set; false past the last one.
  bool SectorSet(uint32_t index, uint32_t* start, uint32_t* size) const;

  bool Contains(uint32_t start, uint32_t length) const;
  // Erase and Program fail outside the flash; IsBlank and Crc expect a range it contains.
  bool Erase(uint32_t start, uint32_t length);
  bool Program(uint32_t start, const uint8_t* data, uint32_t length);
  bool IsBlank(uint32_t start, uint32_t length) const;
  // CRC-16/MODBUS over a range, carried on from `seed`.
  uint16_t Crc(uint32_t start, uint32_t length, uint16_t seed) const;

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  // Overwrites bytes as they are, for setting the flash up before a test.
  void Fill(uint32_t start, const std::vector<uint8_t>& data);

 private:
  std::vector<uint8_t> bytes_;
  uint32_t sectorSetSize_;
};

}  // namespace platform::devices
