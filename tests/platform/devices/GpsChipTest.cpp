/*
 * Plays the host on a serial line to the simulated GPS chip, and tests the chip's flash memory
 * model directly. FrameOf wraps a payload, HostLine sends it, and the chip answers with one byte,
 * 0x06 for accepted or 0x15 for refused, which a reply frame may follow. Both ends must use the
 * same rate, and a boot stage must be loaded before other requests get a reply.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "platform/devices/GpsChip.h"

namespace {

using Bytes = std::vector<uint8_t>;
using platform::devices::GpsChip;
using platform::devices::GpsChipFault;
using platform::devices::GpsChipFlash;

// A frame is a two-byte length, high byte first, the payload, and a checksum that brings the sum
// of all bytes to 0 modulo 256. For {44} the bytes 00 01 2C add up to 0x2D, so the last byte is
// 0xD3.
Bytes FrameOf(const Bytes& payload) {
  Bytes frame{static_cast<uint8_t>(payload.size() >> 8), static_cast<uint8_t>(payload.size())};
  frame.insert(frame.end(), payload.begin(), payload.end());
  unsigned sum = 0;
  for (uint8_t b : frame) sum += b;
  frame.push_back(static_cast<uint8_t>(-sum));
  return frame;
}

// The host's end of the line, opened raw at a chosen rate.
class HostLine {
 public:
  // Raw mode stops the terminal layer from echoing or translating bytes, which would damage binary
  // frames.
  HostLine(const std::string& path, speed_t speed) {
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    termios tio{};
    ::tcgetattr(fd_, &tio);
    ::cfmakeraw(&tio);
    ::cfsetspeed(&tio, speed);
    ::tcsetattr(fd_, TCSANOW, &tio);
  }
  ~HostLine() { ::close(fd_); }

  void Send(const Bytes& bytes) {
    ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  // What arrives within `ms` of quiet.
  Bytes Receive(int ms) {
    // Each chunk restarts the wait, so a reply that arrives in pieces is joined; a silent line
    // gives an empty result after one timeout.
    Bytes got;
    pollfd p{fd_, POLLIN, 0};
    uint8_t buffer[256];
    while (::poll(&p, 1, ms) == 1) {
      ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n <= 0) break;
      got.insert(got.end(), buffer, buffer + n);
    }
    return got;
  }

 private:
  int fd_ = -1;
};

// The stage length has a single byte, so a stage must stay below 256 bytes. {1, 2, 3} gives 7 + 3
// + 4 = 14 bytes.
Bytes BootStagePayload(const Bytes& stage) {
  Bytes p{'$', 'S', 0, 0, 0, 0, static_cast<uint8_t>(stage.size())};
  p.insert(p.end(), stage.begin(), stage.end());
  p.insert(p.end(), 4, 0);
  return p;
}

TEST(GpsChip, TheBootRomTakesTheBootStageAndNothingElse) {
  GpsChip chip;
  HostLine host(chip.PortPath(), B38400);
  host.Send(FrameOf({44}));
  EXPECT_EQ(host.Receive(100), Bytes{0x06}) << "accepted, but the boot ROM has no answer to it";

  host.Send(FrameOf(BootStagePayload({1, 2, 3})));
  Bytes expected{0x06};
  const Bytes reply = FrameOf({'%', static_cast<uint8_t>(-6)});
  expected.insert(expected.end(), reply.begin(), reply.end());
  EXPECT_EQ(host.Receive(100), expected);
  host.Send({0x06});
  EXPECT_EQ(chip.HostAnswers(1), std::vector<int>{0x06});
  EXPECT_EQ(chip.BootStage(), (Bytes{1, 2, 3}));

  // The same request that got only 0x06 before now gets a reply frame too, because the boot stage
  // has been taken.
  host.Send(FrameOf({44}));
  expected = {0x06};
  const Bytes kind = FrameOf({45, '0'});
  expected.insert(expected.end(), kind.begin(), kind.end());
  EXPECT_EQ(host.Receive(100), expected);
}

TEST(GpsChip, AnswersBadFramesAndInjectedFaults) {
  GpsChip chip;
  HostLine host(chip.PortPath(), B38400);
  Bytes bad = FrameOf(BootStagePayload({1}));
  // One flipped bit in the checksum is enough to have the frame refused.
  bad.back() ^= 0x40;
  host.Send(bad);
  EXPECT_EQ(host.Receive(100), Bytes{0x15});

  // The faults meet the frames in the order silence, then refusal, although they are injected the
  // other way round. NaksSent is 2 because the bad checksum above counts as well.
  chip.InjectFault('$', GpsChipFault::kNak, 2);
  chip.InjectFault('$', GpsChipFault::kSilence, 1);
  host.Send(FrameOf(BootStagePayload({1})));
  EXPECT_EQ(host.Receive(100), Bytes{}) << "silence";
  host.Send(FrameOf(BootStagePayload({1})));
  EXPECT_EQ(host.Receive(100), Bytes{0x15}) << "the second one refused";
  EXPECT_EQ(chip.NaksSent(), 2);
  EXPECT_TRUE(chip.Requests().empty());
}

TEST(GpsChip, FramesAtAnotherRateAreGarbled) {
  GpsChip chip;
  HostLine host(chip.PortPath(), B115200);
  host.Send(FrameOf(BootStagePayload({1})));
  EXPECT_EQ(host.Receive(100), Bytes{});
  EXPECT_EQ(chip.GarbledFrames(), 1);
}

// Programming combines old and new bits with AND: 0x0F & 0xF1 = 0x01. An erase is needed to set
// bits again.
TEST(GpsChipFlash, ProgrammingOnlyClearsBits) {
  GpsChipFlash flash(64, 16);
  EXPECT_EQ(flash.SectorSetCount(), 4u);
  uint32_t start = 0, size = 0;
  EXPECT_TRUE(flash.SectorSet(3, &start, &size));
  EXPECT_EQ(start, 48u);
  EXPECT_FALSE(flash.SectorSet(4, &start, &size));
  const uint8_t first[] = {0x0F}, second[] = {0xF1};
  EXPECT_TRUE(flash.Program(10, first, 1));
  EXPECT_TRUE(flash.Program(10, second, 1));
  EXPECT_EQ(flash.Bytes()[10], 0x01);
  EXPECT_FALSE(flash.IsBlank(0, 16));
  EXPECT_TRUE(flash.Erase(0, 16));
  EXPECT_TRUE(flash.IsBlank(0, 64));
  // 60 + 5 = 65 passes the end of the 64 bytes. In the next check start plus size wraps to 0x10 in
  // 32 bits, and must still count as outside.
  EXPECT_FALSE(flash.Program(60, first, 5));
  EXPECT_FALSE(flash.Contains(0xFFFFFFF0u, 0x20));
  // The digits 1 to 9 are the usual CRC check input; 0x4B37 is the known CRC-16/MODBUS result for
  // a start value of 0xFFFF.
  flash.Fill(0, {'1', '2', '3', '4', '5', '6', '7', '8', '9'});
  EXPECT_EQ(flash.Crc(0, 9, 0xFFFF), 0x4B37);
}

}  // namespace
