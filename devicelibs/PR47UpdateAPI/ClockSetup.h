// The GPS chip's clock set-up: which crystal its clock registers name, the clock blocks
// that program it for that crystal, and the divisor of the working baud rate.
#pragma once

#include <cstdint>

namespace pr47 {

// Crystal frequency in Hz from the chip's registers; 0 when the registers name none.
uint32_t CrystalForAmpersandChip(uint16_t r);                          // '&' chips
uint32_t CrystalForZeroChip(uint8_t variant, uint16_t r, uint16_t s);  // '0' chips
uint32_t CrystalForFiveChip(uint16_t r);                               // '5' chips

// The eight bytes of clock block A or B for a crystal; false when the block's table has
// no entry for it. Block A of request 40 knows fewer crystals than that of request 42.
bool ClockBlockA(uint32_t crystal, bool forRequest40, uint8_t block[8]);
bool ClockBlockB(uint32_t crystal, uint8_t block[8]);

// The divisor sent with the baud change for a chip kind.
uint16_t BaudDivisor(uint8_t chipKind, uint32_t rate);

}  // namespace pr47
