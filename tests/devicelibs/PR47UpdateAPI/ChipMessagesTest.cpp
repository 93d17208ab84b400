/*
 * Checks the chip's request and reply messages, and the field codec below them, byte by byte
 * against a scripted channel. A test queues the reply first and then makes the call, which frames
 * its request, writes it to the channel and reads the queued answer. SentPayloads afterwards takes
 * the written bytes apart without using the code under test. Replies carry the request's id plus
 * one, and many are followed by a 32-bit status that the call returns; a reply of the wrong shape
 * gives kExchangeFailed or false instead.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "devicelibs/PR47UpdateAPI/ChipMessages.h"
#include "devicelibs/PR47UpdateAPI/FieldCodec.h"
#include "devicelibs/PR47UpdateAPI/ScriptedChannel.h"

namespace {

using pr47_test::Bytes;
using pr47_test::FrameOf;
using pr47_test::ScriptedChannel;

class ChipMessagesTest : public ::testing::Test {
 protected:
  // The request payloads the host framed, in order, taken apart independently.
  std::vector<Bytes> SentPayloads() const {
    // A frame is a two-byte length, high byte first, the payload and one closing byte. A payload
    // of one byte thus takes 4 bytes, and with the host's answer the next frame starts at 5.
    std::vector<Bytes> payloads;
    const Bytes& w = channel.written;
    for (size_t at = 0; at + 2 <= w.size();) {
      size_t length = (w[at] << 8) | w[at + 1];
      // An incomplete frame at the end is dropped, so the iterators below stay inside the written
      // bytes.
      if (at + 3 + length > w.size()) break;
      payloads.emplace_back(w.begin() + at + 2, w.begin() + at + 2 + length);
      at += 3 + length + 1;  // the frame, then the host's answer to the reply
    }
    return payloads;
  }

  // The order of these three matters: members are built from top to bottom, the link takes the
  // channel's address and the messages take the link.
  ScriptedChannel channel;
  pr47::FrameLink link{&channel};
  pr47::ChipMessages chip{link};
};

// Status(25, 12) gives 25, 0, 0, 0, 12.
Bytes Status(uint8_t reply, uint32_t status) {
  return {reply, static_cast<uint8_t>(status >> 24), static_cast<uint8_t>(status >> 16),
          static_cast<uint8_t>(status >> 8), static_cast<uint8_t>(status)};
}

TEST_F(ChipMessagesTest, RequestsAreEncodedBigEndian) {
  const uint8_t block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  const uint8_t data[3] = {0xA1, 0xA2, 0xA3};
  struct Case {
    // Held as a function because the reply must be queued before the call is made. The numbers are
    // chosen to show the byte order: 115200 is 0x0001C200, 428 is 0x01AC and 0x2710 goes out as 0,
    // 0, 0x27, 0x10.
    std::function<void()> call;
    Bytes reply;
    Bytes payload;
  } cases[] = {
      {[&] { chip.SendBaudChange(115200, 428); }, {1}, {0, 0x00, 0x01, 0xC2, 0x00, 0x01, 0xAC}},
      {[&] { chip.SendLoaderChunk(0x0400, data, 3); }, {3}, {2, 0, 0, 4, 0, 0xA1, 0xA2, 0xA3}},
      {[&] { chip.SendLoaderEnd(); }, {5}, {4, 0, 0, 0, 0}},
      {[&] { chip.CheckBlank(0x10, 0x2710); }, Status(25, 0), {24, 0, 0, 0, 0x10, 0, 0, 0x27, 0x10}},
      {[&] { chip.EraseSectorSet(0x2000, 0x2000); }, Status(13, 0), {12, 0, 0, 0x20, 0, 0, 0, 0x20, 0}},
      {[&] {
         uint16_t crc;
         chip.ComputeFlashCrc(0, 0x01020304, 0xFFFF, &crc);
       },
       {31, 0, 0, 0, 0, 0x12, 0x34},
       {30, 0, 0, 0, 0, 1, 2, 3, 4, 0xFF, 0xFF}},
      {[&] { chip.SendClockSetup(42, 7, block); }, {43}, {42, 0x05, 0x00, 7, 1, 2, 3, 4, 5, 6, 7, 8}},
      {[&] { chip.SendBootSetting(0); }, {39}, {38, 0}},
      {[&] {
         uint32_t start, size;
         chip.GetSectorSetInfo(0x01000002, &start, &size);
       },
       {21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {20, 1, 0, 0, 2}},
      {[&] { chip.FinishFlash(); }, Status(15, 0), {14}},
      {[&] { chip.SendEndOfSession(); }, {35}, {34}},
  };
  for (auto& c : cases) {
    // Without this, SentPayloads would also return the requests of the earlier cases.
    channel.written.clear();
    channel.QueueReply(c.reply);
    c.call();
    ASSERT_EQ(SentPayloads().size(), 1u);
    EXPECT_EQ(SentPayloads()[0], c.payload);
  }
}

TEST_F(ChipMessagesTest, RepliesMustCarryTheNextIdAndFillThePayloadExactly) {
  // The accepted case returns the status 12 itself. A reply that is one byte off in either
  // direction, or that repeats the request's own id 24, counts as a failed exchange.
  struct Case {
    const char* name;
    Bytes reply;
    int result;
  } cases[] = {
      {"exact", Status(25, 12), 12},
      {"one byte more", {25, 0, 0, 0, 12, 0}, pr47::kExchangeFailed},
      {"one byte less", {25, 0, 0, 12}, pr47::kExchangeFailed},
      {"wrong id", Status(24, 0), pr47::kExchangeFailed},
      {"empty", {}, pr47::kExchangeFailed},
  };
  for (const auto& c : cases) {
    channel.written.clear();
    // Bytes left over from a refused reply must not be taken for the answer to the next case.
    channel.input.clear();
    channel.QueueReply(c.reply);
    EXPECT_EQ(chip.CheckBlank(0, 16), c.result) << c.name;
  }
}

TEST_F(ChipMessagesTest, ReadsTheChipKindAndClockRegisters) {
  // The four replies are queued at once and used up in this order, so the calls below have to
  // follow the same order. Registers arrive high byte first: 0x30, 0x01 is read as 0x3001.
  channel.QueueReply({45, '&'});
  channel.QueueReply({47, 1});
  channel.QueueReply({49, 0x30, 0x01});
  channel.QueueReply({51, 0x00, 0x1D});
  uint8_t kind = 0, variant = 0;
  uint16_t r = 0, s = 0;
  EXPECT_TRUE(chip.RequestChipKind(&kind));
  EXPECT_TRUE(chip.RequestChipVariant(&variant));
  EXPECT_TRUE(chip.RequestClockRegister(&r));
  EXPECT_TRUE(chip.RequestSecondClockRegister(&s));
  EXPECT_EQ(kind, '&');
  EXPECT_EQ(variant, 1);
  EXPECT_EQ(r, 0x3001);
  EXPECT_EQ(s, 0x001D);
}

// A reply 7 as the flash loader sends it, with room for the test to spoil it.
Bytes FlashDescriptionReply(uint32_t status, const std::string& name1, uint8_t groups) {
  Bytes reply(2048);
  pr47::FieldWriter out(reply.data(), reply.size());
  out.PutU8(7);
  out.PutU32(status);
  out.PutU32(3);           // w1
  out.PutU32(0xDEADBEEF);  // w2
  out.PutString(name1.c_str());
  out.PutString("GSC");
  out.PutU16(0x0102);
  out.PutU16(0x0304);
  out.PutU32(0x00100000);
  // The count comes before the groups, so a test can announce more of them than the receiving
  // structure has room for.
  out.PutU8(groups);
  for (uint8_t i = 0; i < groups; ++i) {
    // Each group is a start and a size, here blocks of 0x1000 laid end to end.
    out.PutU32(i * 0x1000u);
    out.PutU32(0x1000);
  }
  // Read back as a signed byte, this is -2.
  out.PutU8(0xFE);
  out.PutU16(0x0506);
  // The buffer was made larger than an ordinary reply, and trailing zeros would count as extra
  // payload, so it is cut to what was written.
  reply.resize(out.Size());
  return reply;
}

TEST_F(ChipMessagesTest, OpenFlashFillsTheDescriptionAndSetsTheParameter) {
  // Fifteen groups is the largest description accepted; sixteen are refused in a test below.
  channel.QueueReply(FlashDescriptionReply(0, "SST39", 15));
  channel.QueueReply(Status(27, 0));
  pr47::FlashDescription d;
  EXPECT_EQ(chip.OpenFlash(0, 0, &d), 0);
  EXPECT_STREQ(d.name1, "SST39");
  EXPECT_STREQ(d.name2, "GSC");
  EXPECT_EQ(d.h1, 0x0102);
  EXPECT_EQ(d.h2, 0x0304);
  EXPECT_EQ(d.flashSize, 0x00100000u);
  EXPECT_EQ(d.groupCount, 15);
  EXPECT_EQ(d.groups[14].first, 14 * 0x1000u);
  EXPECT_EQ(d.e1, -2);
  EXPECT_EQ(d.e2, 0x0506);
  const auto sent = SentPayloads();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], (Bytes{6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // The description's first word is 3, and 3 x 32 = 96.
  EXPECT_EQ(sent[1], (Bytes{26, 0, 0, 0, 96})) << "w1 x 32";
}

TEST_F(ChipMessagesTest, OpenFlashStopsAtANonZeroStatus) {
  // A complete description is sent along with status 9, so it is the status alone that ends the
  // call.
  channel.QueueReply(FlashDescriptionReply(9, "SST39", 1));
  pr47::FlashDescription d;
  EXPECT_EQ(chip.OpenFlash(0, 0, &d), 9);
  EXPECT_EQ(SentPayloads().size(), 1u) << "no request 26";
}

TEST_F(ChipMessagesTest, DescriptionsTooBigForTheirBuffersAreRefused) {
  struct Case {
    const char* name;
    Bytes reply;
  } cases[] = {
      {"sixteen sector groups", FlashDescriptionReply(0, "SST39", 16)},
      {"255 sector groups", FlashDescriptionReply(0, "SST39", 255)},
      {"name of 64 characters", FlashDescriptionReply(0, std::string(64, 'N'), 1)},
  };
  for (const auto& c : cases) {
    channel.written.clear();
    channel.input.clear();
    channel.QueueReply(c.reply);
    pr47::FlashDescription d;
    EXPECT_EQ(chip.OpenFlash(0, 0, &d), pr47::kExchangeFailed) << c.name;
    // The structure starts with a count of 0 and still has it after the refusal, so a caller does
    // not see a half-filled description.
    EXPECT_EQ(d.groupCount, 0) << c.name << ": nothing copied";
  }
  // The failed cases above may leave input behind. A name of 63 characters takes 64 bytes with its
  // terminator, one of 64 would need 65.
  channel.input.clear();
  channel.QueueReply(FlashDescriptionReply(0, std::string(63, 'N'), 1));
  channel.QueueReply(Status(27, 0));
  pr47::FlashDescription d;
  EXPECT_EQ(chip.OpenFlash(0, 0, &d), 0) << "63 characters and the terminator fit";
}

TEST_F(ChipMessagesTest, WriteFlashGoesInPiecesOfAtMost1024Bytes) {
  Bytes image(2500);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7);
  for (int i = 0; i < 3; ++i) channel.QueueReply(Status(9, 0));
  // 2500 bytes make pieces of 1024, 1024 and 452, with offsets counted on from 4096.
  EXPECT_EQ(chip.WriteFlash(4096, image.data(), 2500), 0);
  const auto sent = SentPayloads();
  ASSERT_EQ(sent.size(), 3u);
  const uint32_t offsets[] = {4096, 5120, 6144}, lengths[] = {1024, 1024, 452};
  for (int i = 0; i < 3; ++i) {
    pr47::FieldReader in(sent[i].data(), sent[i].size());
    uint8_t id;
    uint32_t offset, length;
    ASSERT_TRUE(in.GetU8(&id) && in.GetU32(&offset) && in.GetU32(&length));
    EXPECT_EQ(id, 8);
    EXPECT_EQ(offset, offsets[i]);
    EXPECT_EQ(length, lengths[i]);
    // The data starts after 9 bytes: the id, a four-byte offset and a four-byte length.
    EXPECT_EQ(Bytes(sent[i].begin() + 9, sent[i].end()),
              Bytes(image.begin() + (offset - 4096), image.begin() + (offset - 4096) + length));
  }
}

TEST_F(ChipMessagesTest, WriteFlashStopsAtTheFirstFailure) {
  Bytes image(3000);
  channel.QueueReply(Status(9, 0));
  channel.QueueReply(Status(9, 5));
  // The third answer stays unread: the status 5 on the second piece ends the transfer and is
  // returned as it is.
  channel.QueueReply(Status(9, 0));
  EXPECT_EQ(chip.WriteFlash(0, image.data(), 3000), 5);
  EXPECT_EQ(SentPayloads().size(), 2u);

  channel.written.clear();
  // Otherwise the unused good answer would be read in place of the spoiled one queued next.
  channel.input.clear();
  channel.QueueReply({9, 0, 0, 0, 0, 0});
  EXPECT_EQ(chip.WriteFlash(0, image.data(), 3000), pr47::kExchangeFailed);
  EXPECT_EQ(SentPayloads().size(), 1u);
}

TEST_F(ChipMessagesTest, ReadAndTextRepliesAreBoundedByTheCallersRoom) {
  uint8_t data[4] = {};
  channel.QueueReply({11, 0, 0, 0, 0, 1, 2, 3, 4});
  EXPECT_EQ(chip.ReadFlash(0x20, data, 4), 0);
  EXPECT_EQ(Bytes(data, data + 4), (Bytes{1, 2, 3, 4}));
  // One byte more than asked for is an error; the reply is not shortened to fit.
  channel.QueueReply({11, 0, 0, 0, 0, 1, 2, 3, 4, 5});
  EXPECT_EQ(chip.ReadFlash(0x20, data, 4), pr47::kExchangeFailed);

  char text[8];
  channel.QueueReply({29, 0, 0, 0, 0, 'L', 'O', 'A', 'D', 0});
  EXPECT_TRUE(chip.RequestText(text, sizeof text));
  EXPECT_STREQ(text, "LOAD");
  // These eight characters need nine bytes with the terminator, one more than the buffer holds.
  channel.QueueReply({29, 0, 0, 0, 0, 'L', 'O', 'A', 'D', 'E', 'R', '-', '2', 0});
  EXPECT_FALSE(chip.RequestText(text, sizeof text));
  channel.QueueReply({29, 0, 0, 0, 0, 'L', 'O', 'A', 'D'});
  EXPECT_FALSE(chip.RequestText(text, sizeof text)) << "no terminator";
}

TEST_F(ChipMessagesTest, TheBootStageAnswerMustBePercentAndTheStageChecksum) {
  // The bytes add up to 0x60, and 0x60 + 0xA0 = 0x100, whose low byte is zero. That makes 0xA0 the
  // expected checksum and 0xA1 a wrong one.
  const uint8_t stage[] = {0x10, 0x20, 0x30};
  struct Case {
    Bytes reply;
    bool ok;
  } cases[] = {{{'%', 0xA0}, true}, {{'%', 0xA1}, false}, {{'%', 0xA0, 0}, false}, {{'&', 0xA0}, false}};
  for (const auto& c : cases) {
    channel.written.clear();
    channel.input.clear();
    channel.QueueReply(c.reply);
    EXPECT_EQ(chip.SendBootStage(stage, 3), c.ok);
    ASSERT_FALSE(SentPayloads().empty());
    EXPECT_EQ(SentPayloads()[0], (Bytes{'$', 'S', 0, 0, 0, 0, 3, 0x10, 0x20, 0x30, 0, 0, 0, 0}));
  }
}

TEST_F(ChipMessagesTest, UploadsTheFlashLoaderInPieces) {
  // 2100 bytes make pieces of 1024, 1024 and 52. Each is preceded by 5 bytes, the id and an
  // offset, so the third piece starts at 2048, or 0x0800.
  Bytes loader(2100, 0x5A);
  for (int i = 0; i < 3; ++i) channel.QueueReply({3});
  channel.QueueReply({5});
  EXPECT_TRUE(chip.UploadFlashLoader(loader.data(), 2100));
  const auto sent = SentPayloads();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0].size(), 5u + 1024);
  EXPECT_EQ(sent[2].size(), 5u + 52);
  EXPECT_EQ(Bytes(sent[2].begin(), sent[2].begin() + 5), (Bytes{2, 0, 0, 0x08, 0x00}));
  EXPECT_EQ(sent[3], (Bytes{4, 0, 0, 0, 0}));
}

TEST(FieldCodec, StaysWithinItsBytes) {
  uint8_t room[6];
  pr47::FieldWriter out(room, sizeof room);
  out.PutU32(0x01020304);
  out.PutU16(0x0506);
  EXPECT_TRUE(out.Ok());
  // The room is used up, so this byte is refused: the writer turns bad for good reason while its
  // size stays at 6.
  out.PutU8(7);
  EXPECT_FALSE(out.Ok());
  EXPECT_EQ(out.Size(), 6u);

  pr47::FieldReader in(room, sizeof room);
  uint32_t word;
  uint16_t half;
  EXPECT_TRUE(in.GetU32(&word) && in.GetU16(&half));
  EXPECT_EQ(word, 0x01020304u);
  EXPECT_EQ(half, 0x0506);
  EXPECT_TRUE(in.AtEnd());
  uint8_t byte;
  EXPECT_FALSE(in.GetU8(&byte));
  // Reading past the end also makes AtEnd false, so a parser that checks AtEnd last notices an
  // earlier short read.
  EXPECT_FALSE(in.AtEnd());
}

}  // namespace
