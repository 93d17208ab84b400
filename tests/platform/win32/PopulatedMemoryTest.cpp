// Buffers filled through AssignPopulated hold what vector::assign gives them, whether new
// memory is taken (small or large enough to be populated) or the old memory is kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/win32/PopulatedMemory.h"

namespace {

TEST(PopulatedMemory, AssignGivesWhatVectorAssignGives) {
  const size_t counts[] = {0, 1, 1000, 16 * 1024, 16 * 1024 + 3, 300 * 1024};
  for (size_t before : {size_t(0), size_t(5000), size_t(400 * 1024)})
    for (size_t count : counts) {
      std::vector<uint32_t> values(before, 7u);
      platform::AssignPopulated(values, count, 0x00ABCDEFu);
      ASSERT_EQ(values.size(), count) << before;
      EXPECT_EQ(values, std::vector<uint32_t>(count, 0x00ABCDEFu)) << before << " -> " << count;
    }
}

TEST(PopulatedMemory, KeepsMemoryLargeEnoughAndPopulatesAnyRange) {
  std::vector<uint8_t> bytes(200 * 1024, 1);
  const uint8_t* kept = bytes.data();
  platform::AssignPopulated(bytes, 100 * 1024, uint8_t{0});
  EXPECT_EQ(bytes.data(), kept);
  for (size_t offset : {size_t(0), size_t(1), size_t(4095), size_t(4097)})
    platform::PopulateForWriting(bytes.data() + offset, bytes.size() - offset);
  platform::PopulateForWriting(nullptr, 1 << 20);
  EXPECT_EQ(bytes, std::vector<uint8_t>(100 * 1024, 0));
}

}  // namespace
