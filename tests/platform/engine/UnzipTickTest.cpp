// Unpacking memory blocks and the tick count.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "platform/engine/TickCount.h"
#include "platform/engine/Unzip.h"
#include "platform/win32/Clock.h"

namespace {

// Packs text with zlib and checks that Desenzipa_MEM_MEM restores it, with the size argument going
// in as the output's room and coming back as the unpacked length. Both unpacking tests take their
// input from Pack; the tick count is tested apart, on a manual clock.
std::vector<uint8_t> Pack(const std::string& text) {
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::vector<uint8_t> packed(size);
  compress(packed.data(), &size, reinterpret_cast<const Bytef*>(text.data()),
           static_cast<uLong>(text.size()));
  // compressBound gives only the worst case, while compress leaves the real length in size.
  packed.resize(size);
  return packed;
}

}  // namespace

TEST(Unzip, UnpacksAndReportsTheSize) {
  std::string text(1000, 'g');
  text += "glyphs";
  std::vector<uint8_t> packed = Pack(text);
  std::vector<char> out(2000);
  int size = static_cast<int>(out.size());
  ASSERT_EQ(Desenzipa_MEM_MEM(packed.data(), static_cast<int>(packed.size()), out.data(), &size), 0);
  EXPECT_EQ(size, 1006);
  EXPECT_EQ(std::string(out.data(), 1006), text);
}

TEST(Unzip, FailuresAreToldApart) {
  std::vector<uint8_t> packed = Pack(std::string(300, 'x'));
  std::vector<char> out(100);
  int size = 100;
  // 300 unpacked bytes cannot fit in 100, and the caller's size stays as it was.
  EXPECT_EQ(Desenzipa_MEM_MEM(packed.data(), static_cast<int>(packed.size()), out.data(), &size), -3);
  EXPECT_EQ(size, 100);
  std::vector<uint8_t> damaged = packed;
  damaged[4] ^= 0xFF;
  size = 100;
  // Half of an altered stream is bad data, told apart from missing room.
  EXPECT_EQ(Desenzipa_MEM_MEM(damaged.data(), static_cast<int>(damaged.size() / 2), out.data(), &size), -2);
  size = 100;
  EXPECT_EQ(Desenzipa_MEM_MEM(nullptr, 10, out.data(), &size), -1);
  EXPECT_EQ(Desenzipa_MEM_MEM(packed.data(), 5, out.data(), nullptr), -1);
}

TEST(TickCount, FollowsTheSystemClock) {
  platform::ScopedManualClock clock(5000);
  EXPECT_EQ(GetTickCountAdv(), 5000u);
  clock->Advance(50);
  EXPECT_EQ(GetTickCountAdv(), 5050u);
}
