/*
 * Checks the checksum and CRC functions against known values, then drives a FrameLink over a
 * scripted channel. Each link test queues the bytes the other side will answer with, calls Send or
 * Receive, and compares the bytes recorded in channel.written and, in places, what is left in
 * channel.input. A frame is a two-byte length, high byte first, then the payload and a checksum
 * that makes the bytes of the whole frame sum to zero modulo 256.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "devicelibs/PR47UpdateAPI/Framing.h"
#include "devicelibs/PR47UpdateAPI/ScriptedChannel.h"

namespace {

using pr47_test::Bytes;
using pr47_test::ScriptedChannel;

// The second case adds 0x00 + 0x01 + 0x2C = 0x2D, and 0x100 - 0x2D = 0xD3. The third sums to
// 0x100, whose low byte is already zero.
TEST(Checksum, NegatesTheByteSum) {
  const uint8_t none[1] = {};
  const uint8_t kind[] = {0x00, 0x01, 0x2C};
  const uint8_t wraps[] = {0x80, 0x80};
  const uint8_t ff[] = {0xFF};
  EXPECT_EQ(pr47::Checksum(none, 0), 0);
  EXPECT_EQ(pr47::Checksum(kind, 3), 0xD3);
  EXPECT_EQ(pr47::Checksum(wraps, 2), 0x00);
  EXPECT_EQ(pr47::Checksum(ff, 1), 0x01);
}

TEST(Crc16Modbus, MatchesTheCheckValueAndCarriesAcrossChunks) {
  const auto* text = reinterpret_cast<const uint8_t*>("123456789");
  EXPECT_EQ(pr47::Crc16Modbus(0xFFFF, text, 9), 0x4B37);
  // The first call's result is the second's starting value, so splitting the text after four bytes
  // must not change the CRC.
  EXPECT_EQ(pr47::Crc16Modbus(pr47::Crc16Modbus(0xFFFF, text, 4), text + 4, 5), 0x4B37);
  EXPECT_EQ(pr47::Crc16Modbus(0xFFFF, text, 0), 0xFFFF);
}

TEST(FrameLink, SendsFramesByteForByte) {
  struct Case {
    Bytes payload;
    Bytes frame;
  } cases[] = {
      {{0x2C}, {0x00, 0x01, 0x2C, 0xD3}},
      {{}, {0x00, 0x00, 0x00}},
      {{0x00, 0x00, 0x01, 0xC2, 0x00, 0x01, 0xAC},
       {0x00, 0x07, 0x00, 0x00, 0x01, 0xC2, 0x00, 0x01, 0xAC, 0x89}},
      {{0x22}, {0x00, 0x01, 0x22, 0xDD}},
      {{0xFF, 0xFF}, {0x00, 0x02, 0xFF, 0xFF, 0x00}},
  };
  for (const auto& c : cases) {
    ScriptedChannel channel;
    channel.Queue({pr47::kAck});
    pr47::FrameLink link(&channel);
    // The payload is written in place, since Send takes just its length. An empty vector may have
    // a null data(), which memcpy must not be given even for zero bytes.
    if (!c.payload.empty()) std::memcpy(link.Payload(), c.payload.data(), c.payload.size());
    EXPECT_TRUE(link.Send(c.payload.size()));
    EXPECT_EQ(channel.written, c.frame);
  }
}

TEST(FrameLink, TheLargestPayloadFillsTheBufferAndOneMoreIsRefused) {
  ScriptedChannel channel;
  channel.Queue({pr47::kAck});
  pr47::FrameLink link(&channel);
  std::memset(link.Payload(), 0x01, pr47::kMaxSendPayload);
  EXPECT_TRUE(link.Send(pr47::kMaxSendPayload));
  ASSERT_EQ(channel.written.size(), pr47::kFrameBufferSize);
  // 0x05D7 is 1495, and two length bytes and a checksum bring the frame to 1498.
  EXPECT_EQ(channel.written[0], 0x05);
  EXPECT_EQ(channel.written[1], 0xD7);
  unsigned sum = 0;
  for (uint8_t b : channel.written) sum += b;
  EXPECT_EQ(sum & 0xFF, 0u);

  channel.written.clear();
  // No answer is queued for this call, so false alone could also mean a missing acknowledgement;
  // the empty record shows that nothing was sent.
  EXPECT_FALSE(link.Send(pr47::kMaxSendPayload + 1));
  EXPECT_TRUE(channel.written.empty());
}

TEST(FrameLink, ASendFailsUnlessTheChipAcknowledges) {
  struct Case {
    Bytes answer;
    bool ok;
  } cases[] = {{{pr47::kAck}, true}, {{pr47::kNak}, false}, {{0x00}, false}, {{}, false}};
  for (const auto& c : cases) {
    ScriptedChannel channel;
    channel.Queue(c.answer);
    if (!c.answer.empty()) channel.Queue({pr47::kAck});  // a second chance never taken
    pr47::FrameLink link(&channel);
    link.Payload()[0] = 0x2C;
    EXPECT_EQ(link.Send(1), c.ok);
    EXPECT_EQ(channel.written.size(), 4u) << "nothing is retried";
    // The spare acknowledgement must still be queued, which shows that Send read a single answer
    // byte.
    EXPECT_EQ(channel.input.size(), c.answer.empty() ? 0u : 1u);
  }
}

TEST(FrameLink, ReceivesAGoodFrameAndAcknowledgesIt) {
  ScriptedChannel channel;
  channel.Queue(pr47_test::FrameOf({0x2D, 0x30}));
  pr47::FrameLink link(&channel);
  size_t length = 0;
  ASSERT_TRUE(link.Receive(&length));
  EXPECT_EQ(length, 2u);
  EXPECT_EQ(link.Payload()[0], 0x2D);
  EXPECT_EQ(link.Payload()[1], 0x30);
  EXPECT_EQ(channel.written, Bytes{pr47::kAck});
}

TEST(FrameLink, RejectsBadFramesWithinTheBuffer) {
  Bytes bad = pr47_test::FrameOf({0x2D, 0x30});
  bad.back() ^= 1;
  Bytes oversized{0x05, 0xDA};  // 1498 bytes of payload and a checksum: one more than fits
  oversized.resize(2 + 1499, 0xAA);
  Bytes largest = pr47_test::FrameOf(Bytes(pr47::kMaxReceivePayload, 0x11));
  // A length of 65535 plus the checksum gives 65536 bytes to discard. They must be consumed
  // despite the refusal, or they would be read as the start of the next frame.
  Bytes huge{0xFF, 0xFF};
  huge.resize(2 + 65536, 0x00);
  struct Case {
    const char* name;
    Bytes input;
    bool ok;
    Bytes answer;
    size_t left;  // bytes of the input not consumed
  } cases[] = {
      {"bad checksum", bad, false, {pr47::kNak}, 0},
      {"largest that fits", largest, true, {pr47::kAck}, 0},
      {"one past the buffer", oversized, false, {pr47::kNak}, 0},
      {"largest length field", huge, false, {pr47::kNak}, 0},
      {"truncated body", Bytes{0x00, 0x05, 0x2D, 0x01}, false, {}, 0},
      {"truncated length", Bytes{0x00}, false, {}, 0},
      {"nothing", Bytes{}, false, {}, 0},
  };
  for (const auto& c : cases) {
    ScriptedChannel channel;
    channel.Queue(c.input);
    pr47::FrameLink link(&channel);
    size_t length = 0;
    EXPECT_EQ(link.Receive(&length), c.ok) << c.name;
    EXPECT_EQ(channel.written, c.answer) << c.name;
    EXPECT_EQ(channel.input.size(), c.left) << c.name;
  }
}

TEST(FrameLink, AnOversizedFrameIsRefusedEvenWhenItStopsShort) {
  ScriptedChannel channel;
  // The length announces 0x1000 = 4096 bytes but two follow. The refusal is still sent, unlike for
  // a frame that would fit and is cut short, which gets no answer.
  channel.Queue({0x10, 0x00, 0x01, 0x02});
  pr47::FrameLink link(&channel);
  size_t length = 0;
  EXPECT_FALSE(link.Receive(&length));
  EXPECT_EQ(channel.written, Bytes{pr47::kNak});
}

}  // namespace
