/*
 * Runs whole chip sessions over a serial port that is bound to a simulated chip. StartSession
 * sends the boot stage, asks for the chip kind and, depending on the answer, for its variant and
 * clock registers, sets up the clock, changes the baud rate and uploads the flash loader. The
 * simulated chip records the requests, and the tests compare that record with the expected
 * sequence or with the point where a fault should stop it. A failed start leaves the port open and
 * the session closed, while the crystal frequency is remembered from one session to the next, so
 * loops over several chips have to reset both.
 */
#include <gtest/gtest.h>

#include <memory>

#include "devicelibs/PR47UpdateAPI/ChipPayloads.h"
#include "devicelibs/PR47UpdateAPI/ChipSession.h"
#include "platform/devices/GpsChip.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Serial.h"

namespace {

using Bytes = std::vector<uint8_t>;
using platform::devices::GpsChip;
using platform::devices::GpsChipConfig;
using platform::devices::GpsChipFault;

constexpr uint8_t kBoot = platform::devices::kGpsBootStageRequest;

class ChipSessionTest : public ::testing::Test {
 protected:
  // A new chip replaces the previous one and takes over the name COM5:, so it has to be started
  // before the session that talks to it.
  void StartChip(GpsChipConfig config = {}) {
    chip = std::make_unique<GpsChip>(config);
    ASSERT_FALSE(chip->PortPath().empty());
    platform::SetSerialPortPath(u"COM5:", chip->PortPath());
    // Silence is the only thing that waits; keep it short.
    session.Port().SetReadTimeouts(400, 0, 400);
  }
  // A test may end with the port open but no session, so both are closed. The name is unbound
  // last, or it would still point to this chip's port in later tests.
  void TearDown() override {
    session.EndSession();
    session.Port().Close();
    platform::SetSerialPortPath(u"COM5:", "");
  }

  static Bytes Loader() { return Bytes(pr47::FlashLoader(), pr47::FlashLoader() + pr47::kFlashLoaderSize); }

  // Members are destroyed from the bottom up: the session goes first, then the chip, and the clock
  // outlives both.
  platform::ScopedManualClock clock;
  std::unique_ptr<GpsChip> chip;
  pr47::ChipSession session;
};

// Lists the request ids of a successful start. The clock steps are the one part that differs
// between chips; the baud change, request 0, comes after them and before the loader pieces.
Bytes BootSequence(std::initializer_list<uint8_t> clockSteps) {
  Bytes ids{kBoot, 44};
  for (uint8_t step : clockSteps) ids.push_back(step);
  ids.push_back(0);
  ids.insert(ids.end(), 14, 2);  // 13 pieces of 1024 bytes and one of 704
  ids.push_back(4);
  return ids;
}

TEST_F(ChipSessionTest, EachChipKindGetsItsClockSetUp) {
  // Chip kind and variant decide which registers are read. Kind 0 needs both 48 and 50: in variant
  // 0 a second register of 29 means 24553500 Hz and one of 0 means 13 MHz. Kind 5 needs just 48,
  // where 4 << 6 stands for 13 MHz. Kind # reads neither, and A gets no clock request at all.
  struct Case {
    const char* name;
    GpsChipConfig chip;
    Bytes requests;
    Bytes clockPayload;  // empty: no clock block
    // Sent with the baud change: 432 for the kinds # and &, 428 for the others listed here.
    uint16_t divisor;
    // Stays 0 for the kinds whose clock is set up without finding out the crystal.
    uint32_t crystal;
  } cases[] = {
      {"#", {'#'}, BootSequence({38}), {38, 0}, 432, 0},
      {"& variant 1",
       {'&', 1, 0x1000},
       BootSequence({46, 48, 40}),
       {40, 0x05, 0x00, 8, 0x03, 0xCF, 0x10, 0x38, 0x00, 0x20, 0x07, 0xA0},
       432,
       24553500},
      {"0 variant 0 by S",
       {'0', 0, 0x3000, 29},
       BootSequence({46, 48, 50, 42}),
       {42, 0x05, 0x00, 7, 0x00, 0x00, 0x00, 0x07, 0xA3, 0x27, 0xDD, 0x00},
       428,
       24553500},
      {"0 variant 0 13 MHz",
       {'0', 0, 0x3000, 0},
       BootSequence({46, 48, 50, 42}),
       {42, 0x05, 0x00, 7, 0x1C, 0x1E, 0xE0, 0xAE, 0xA3, 0x27, 0xDD, 0x00},
       428,
       13000000},
      {"0 variant 2 by R",
       {'0', 2, 0x0000, 0},
       BootSequence({46, 48, 50, 42}),
       {42, 0x05, 0x00, 8, 0x03, 0xCF, 0x10, 0x38, 0x00, 0x30, 0x07, 0xA0},
       428,
       16369000},
      {"0 variant 1 33.6 MHz",
       {'0', 1, 0x3000, 30},
       BootSequence({46, 48, 50, 42}),
       {42, 0x05, 0x00, 8, 0x03, 0xCF, 0x10, 0x38, 0x01, 0x30, 0x37, 0xA0},
       428,
       33600000},
      {"5 variant 1",
       {'5', 1, 4 << 6},
       BootSequence({46, 48, 42}),
       {42, 0x05, 0x00, 8, 0x03, 0xCF, 0x10, 0x38, 0x02, 0x20, 0x27, 0xA0},
       428,
       13000000},
      {"A", {'A'}, BootSequence({}), {}, 428, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartChip(c.chip);
    ASSERT_EQ(session.StartSession("COM5:", 115200), pr47::kSessionOk);
    EXPECT_EQ(chip->Requests(), c.requests);
    if (!c.clockPayload.empty()) {
      // The first byte of a payload is its request id, so the expected block also says which
      // request to look up.
      auto sent = chip->PayloadsOf(c.clockPayload[0]);
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0], c.clockPayload);
    }
    const Bytes baud{
        0, 0x00, 0x01, 0xC2, 0x00, static_cast<uint8_t>(c.divisor >> 8), static_cast<uint8_t>(c.divisor)};
    EXPECT_EQ(chip->PayloadsOf(0), std::vector<Bytes>{baud});
    EXPECT_EQ(chip->BootStage().size(), pr47::kBootStageSize);
    EXPECT_EQ(chip->Loader(), Loader());
    EXPECT_EQ(chip->LineRate(), 115200u);
    EXPECT_EQ(chip->GarbledFrames(), 0) << "the host followed the rate change";
    EXPECT_EQ(session.CrystalFrequency(), c.crystal);

    EXPECT_EQ(session.EndSession(), pr47::kSessionOk);
    EXPECT_EQ(chip->Requests().back(), 34);
    // Ending a session twice is harmless, but the second call reports that none was open.
    EXPECT_EQ(session.EndSession(), pr47::kSessionNotOpen);
    // Parameter 0 is the crystal frequency. Left in place, it would keep the next chip's registers
    // from being read.
    session.Preset(0, 0);
  }
}

TEST_F(ChipSessionTest, FailuresGiveTheirSessionCodes) {
  struct Case {
    const char* name;
    GpsChipConfig chip;
    // Request 0 is a real one, the baud change, so 0 cannot stand for no fault.
    uint8_t request;  // 0xFF: no fault
    GpsChipFault fault;
    int occurrence;
    int result;
    // The last id the chip recorded, with 0 for none at all. Requests met with a refusal or with
    // silence are not recorded: a refused clock block 42 leaves 50 as the last, while one answered
    // wrongly does appear.
    uint8_t lastRequest;
  } cases[] = {
      {"& variant 0", {'&', 0, 0x1000}, 0xFF, GpsChipFault::kNak, 1, pr47::kSessionUnsupportedChip, 48},
      {"5 without crystal code", {'5', 1, 0}, 0xFF, GpsChipFault::kNak, 1, pr47::kSessionUnsupportedChip, 48},
      {"0 variant 0 unknown S",
       {'0', 0, 0x3000, 5},
       0xFF,
       GpsChipFault::kNak,
       1,
       pr47::kSessionUnsupportedChip,
       50},
      {"0 variant 1 unknown S",
       {'0', 1, 0x3000, 5},
       0xFF,
       GpsChipFault::kNak,
       1,
       pr47::kSessionExchangeFailed,
       50},
      {"boot stage refused", {}, kBoot, GpsChipFault::kNak, 1, pr47::kSessionUploadFailed, 0},
      {"boot stage answered wrongly",
       {},
       kBoot,
       GpsChipFault::kWrongReply,
       1,
       pr47::kSessionUploadFailed,
       kBoot},
      {"chip kind unanswered", {}, 44, GpsChipFault::kSilence, 1, pr47::kSessionExchangeFailed, kBoot},
      {"clock register garbled", {'0'}, 48, GpsChipFault::kBadChecksum, 1, pr47::kSessionExchangeFailed, 48},
      {"clock block refused", {'0'}, 42, GpsChipFault::kNak, 1, pr47::kSessionExchangeFailed, 50},
      {"baud change refused", {}, 0, GpsChipFault::kNak, 1, pr47::kSessionPortFailed, 42},
      {"fifth loader piece refused", {}, 2, GpsChipFault::kNak, 5, pr47::kSessionUploadFailed, 2},
      {"loader end answered wrongly", {}, 4, GpsChipFault::kExtraByte, 1, pr47::kSessionUploadFailed, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartChip(c.chip);
    if (c.request != 0xFF) chip->InjectFault(c.request, c.fault, c.occurrence);
    EXPECT_EQ(session.StartSession("COM5:", 115200), c.result);
    const Bytes requests = chip->Requests();
    // Calling back() on an empty list would be undefined, so this case is kept apart.
    if (c.lastRequest == 0)
      EXPECT_TRUE(requests.empty());
    else
      EXPECT_EQ(requests.back(), c.lastRequest);
    EXPECT_FALSE(session.IsOpen());
    EXPECT_TRUE(session.Port().IsOpen()) << "the port stays open";
    // The next case starts on the same session, and a port still held would make it fail with
    // kSessionPortFailed before its own fault is reached.
    session.Port().Close();
    session.Preset(0, 0);
  }
}

TEST_F(ChipSessionTest, ARetryAfterAFailureFindsThePortStillHeld) {
  StartChip({'5', 1, 0});
  ASSERT_EQ(session.StartSession("COM5:", 115200), pr47::kSessionUnsupportedChip);
  const size_t requests = chip->Requests().size();
  // No Close in between: the port left open by the first attempt ends the second one before a byte
  // goes to the chip.
  EXPECT_EQ(session.StartSession("COM5:", 115200), pr47::kSessionPortFailed);
  EXPECT_EQ(chip->Requests().size(), requests);
}

TEST_F(ChipSessionTest, AnOpenSessionIsLeftAlone) {
  StartChip();
  ASSERT_EQ(session.StartSession("COM5:", 115200), pr47::kSessionOk);
  const size_t requests = chip->Requests().size();
  EXPECT_EQ(session.StartSession("COM5:", 115200), pr47::kSessionAlreadyOpen);
  // COM2: is not bound here, yet the answer is the same, so the open session is noticed before the
  // port name matters.
  EXPECT_EQ(session.StartSession("COM2:", 115200), pr47::kSessionAlreadyOpen);
  EXPECT_EQ(chip->Requests().size(), requests);
}

TEST_F(ChipSessionTest, AnUnboundPortFails) {
  StartChip();
  EXPECT_EQ(session.StartSession("COM2:", 115200), pr47::kSessionPortFailed);
  EXPECT_FALSE(session.Port().IsOpen());
}

TEST_F(ChipSessionTest, TheCrystalIsAskedForOnce) {
  StartChip({'0', 0, 0x3000, 29});
  ASSERT_EQ(session.StartSession("COM5:", 115200), pr47::kSessionOk);
  ASSERT_EQ(session.EndSession(), pr47::kSessionOk);
  ASSERT_EQ(chip->PayloadsOf(48).size(), 1u);
  ASSERT_EQ(session.StartSession("COM5:", 115200), pr47::kSessionOk);
  // The chip's record covers both sessions, so a count of 1 means the second start did not ask
  // again. The clock block is still sent each time, with the same content.
  EXPECT_EQ(chip->PayloadsOf(48).size(), 1u) << "no second request 48";
  EXPECT_EQ(chip->PayloadsOf(50).size(), 1u) << "no second request 50";
  const auto blocks = chip->PayloadsOf(42);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0], blocks[1]);
}

TEST_F(ChipSessionTest, AKnownCrystalStillNeedsVariant1OnAnAmpersandChip) {
  StartChip({'&', 0});
  // Knowing the crystal skips the register, but the variant is still asked for, and variant 0 ends
  // the start.
  session.Preset(0, 26000000);
  EXPECT_EQ(session.StartSession("COM5:", 115200), pr47::kSessionUnsupportedChip);
  EXPECT_EQ(chip->Requests().back(), 46) << "no register asked for, no block sent";
}

TEST_F(ChipSessionTest, ACrystalRequest40CannotSetUpSendsNothing) {
  StartChip({'&', 1});
  // Request 40 has no setting for 19.2 MHz. The start stops after the variant was read, which the
  // last recorded id 46 shows.
  session.Preset(0, 19200000);
  EXPECT_EQ(session.StartSession("COM5:", 115200), pr47::kSessionExchangeFailed);
  EXPECT_EQ(chip->Requests().back(), 46);
  EXPECT_EQ(session.Preset(2, 1), pr47::kSessionUnknownParameter);
}

TEST_F(ChipSessionTest, ThePortRunsRawWithTheSessionTimeouts) {
  // Built without StartChip, which shortens the read timeouts that are checked below.
  chip = std::make_unique<GpsChip>();
  platform::SetSerialPortPath(u"COM5:", chip->PortPath());
  ASSERT_EQ(session.StartSession("COM5:", 115200), pr47::kSessionOk);
  COMMTIMEOUTS t{};
  ASSERT_TRUE(GetCommTimeouts(session.Port().Handle(), &t));
  EXPECT_EQ(t.ReadIntervalTimeout, 2000u);
  // Windows adds this per byte to the constant: a read of 10 bytes may take 2040 ms in total.
  EXPECT_EQ(t.ReadTotalTimeoutMultiplier, 4u);
  EXPECT_EQ(t.ReadTotalTimeoutConstant, 2000u);
  DCB dcb{};
  ASSERT_TRUE(GetCommState(session.Port().Handle(), &dcb));
  EXPECT_EQ(dcb.BaudRate, 115200u);
  EXPECT_EQ(dcb.ByteSize, 8);
  EXPECT_EQ(dcb.Parity, NOPARITY);
  EXPECT_EQ(dcb.StopBits, ONESTOPBIT);
  // Software and hardware flow control must be off, because payload bytes can take the values of
  // the XON and XOFF characters.
  EXPECT_EQ(dcb.fOutX | dcb.fInX | dcb.fOutxCtsFlow | dcb.fOutxDsrFlow, 0u);
  EXPECT_EQ(dcb.fDtrControl, static_cast<DWORD>(DTR_CONTROL_ENABLE));
  EXPECT_EQ(dcb.fRtsControl, static_cast<DWORD>(RTS_CONTROL_ENABLE));
}

}  // namespace
