/*
 * Turns raw register values into a crystal frequency, and that frequency into the eight-byte
 * blocks that program the clock. The three crystal functions pick a bit field and index or search
 * a table; their result is the key that the two block functions search for. Zero stands for an
 * unknown crystal and matches no row, so it makes both block functions fail. The tables are
 * constant and nothing is kept between calls.
 */
#include "devicelibs/PR47UpdateAPI/ClockSetup.h"

#include <cstddef>

namespace pr47 {

namespace {

struct BlockAEntry {
  uint32_t crystal;
  uint32_t k;
  uint32_t v;
  bool inRequest40;
};

constexpr BlockAEntry kBlockA[] = {
    {13000000, 9, 1088, true},   {16369000, 1, 96, true}, {16800000, 13, 1216, false},
    {19200000, 13, 1064, false}, {24553500, 1, 64, true}, {26000000, 9, 544, true},
    {33600000, 13, 608, false},
};

struct BlockBEntry {
  uint32_t crystal;
  uint32_t n;
  uint32_t d;
};

constexpr BlockBEntry kBlockB[] = {
    {13000000, 0x75, 0xE0F705}, {16369000, 0x5D, 0}, {16800000, 0x5A, 0x898232},
    {19200000, 0x4E, 0xD851EC}, {24553500, 0x3D, 0}, {26000000, 0x39, 0x707B83},
};

struct Code {
  uint32_t code;
  uint32_t crystal;
};

// Linear search; a code outside the table gives 0, which no row holds as a crystal.
template <size_t N>
uint32_t Lookup(const Code (&table)[N], uint32_t code) {
  for (const auto& entry : table)
    if (entry.code == code) return entry.crystal;
  return 0;
}

// Register S names the crystal when register R's field says 3; the codes differ by variant.
constexpr Code kZeroChipS[] = {{0, 13000000},  {7, 16369000},  {8, 16800000}, {13, 19200000},
                               {21, 24553500}, {23, 26000000}, {30, 33600000}};
constexpr Code kZeroChipSVariant0[] = {{0, 13000000},  {10, 16369000}, {11, 16800000},
                                       {18, 19200000}, {29, 24553500}, {31, 26000000}};
constexpr Code kFiveChip[] = {{1, 33600000}, {2, 19200000}, {3, 16800000}, {4, 13000000},
                              {5, 24553500}, {6, 26000000}, {7, 16369000}};

}  // namespace

uint32_t CrystalForAmpersandChip(uint16_t r) {
  static constexpr uint32_t kByField[] = {13000000, 24553500, 26000000, 16369000};
  return kByField[(r >> 12) & 3];
}

// Bits 12 and 13 of `r` settle the crystal unless they read 3; then the low five bits of `s` are
// looked up. With 10 there, variant 0 gives 16369000, while any other variant finds no row and
// gives 0.
uint32_t CrystalForZeroChip(uint8_t variant, uint16_t r, uint16_t s) {
  static constexpr uint32_t kByField[] = {16369000, 24553500, 26000000};
  uint32_t field = (r >> 12) & 3;
  if (field < 3) return kByField[field];
  return variant != 0 ? Lookup(kZeroChipS, s & 0x1F) : Lookup(kZeroChipSVariant0, s & 0x1F);
}

uint32_t CrystalForFiveChip(uint16_t r) {
  return Lookup(kFiveChip, (r >> 6) & 7);
}

bool ClockBlockA(uint32_t crystal, bool forRequest40, uint8_t block[8]) {
  for (const auto& e : kBlockA) {
    if (e.crystal != crystal || (forRequest40 && !e.inRequest40)) continue;
    // `v` is spread over three bytes: bits 10-9, bits 8-1, then bit 0 on top of `k * 4 + 3`. For
    // 13000000, 1088 and 9 give 0x02, 0x20, 0x27.
    const uint8_t bytes[8] = {0x03,
                              0xCF,
                              0x10,
                              0x38,
                              static_cast<uint8_t>((e.v >> 9) & 3),
                              static_cast<uint8_t>((e.v >> 1) & 0xFF),
                              static_cast<uint8_t>((e.k * 4 + 3) | ((e.v & 1) << 7)),
                              0xA0};
    for (int i = 0; i < 8; ++i) block[i] = bytes[i];
    return true;
  }
  return false;
}

bool ClockBlockB(uint32_t crystal, uint8_t block[8]) {
  for (const auto& e : kBlockB) {
    if (e.crystal != crystal) continue;
    // The 24 bits of `d` run straight on into the eight of `n`, across byte borders: for 26000000
    // the first five bytes are 0x0E, 0x0F, 0x70, 0x67, 0x23.
    const uint8_t bytes[8] = {static_cast<uint8_t>((e.d >> 19) & 0x1F),
                              static_cast<uint8_t>((e.d >> 11) & 0xFF),
                              static_cast<uint8_t>((e.d >> 3) & 0xFF),
                              static_cast<uint8_t>(((e.d & 7) << 5) | (e.n >> 3)),
                              static_cast<uint8_t>(((e.n & 7) << 5) | 3),
                              0x27,
                              0xDD,
                              0x00};
    for (int i = 0; i < 8; ++i) block[i] = bytes[i];
    return true;
  }
  return false;
}

uint16_t BaudDivisor(uint8_t chipKind, uint32_t rate) {
  if (rate == 0) return 0;
  uint32_t q = 49107000 / rate;
  // Rounds to the nearest multiple of 16, and below to one of 4: at 115200 the quotient 426
  // becomes 432 here and 428 there.
  if (chipKind == '#' || chipKind == '&') return static_cast<uint16_t>((q + 8) & ~15u);
  return static_cast<uint16_t>((q + 2) & ~3u);
}

}  // namespace pr47
