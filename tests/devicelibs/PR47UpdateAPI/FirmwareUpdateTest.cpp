/*
 * Runs the complete firmware update against a simulated device: a temporary folder as the file
 * system, a registry key naming the firmware folder, a recording driver as the receiver and a
 * simulated chip on the serial ports. The update finds the .s image, opens its log and the
 * receiver, converts the image to a .bin file, starts a chip session, erases where needed,
 * programs, compares the CRC and closes everything. The tests read the result from the log text,
 * the debug output, the chip's flash and recorded requests, and the states sent to the receiver.
 * Failures after the image was found end in the power-off message, and once the chip session is
 * reached they leave the .bin file and the receiver handle behind.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <random>

#include "devicelibs/PR47UpdateAPI/FirmwareUpdate.h"
#include "devicelibs/PR47UpdateAPI/SRecordText.h"
#include "platform/devices/GpsChip.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Files.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/Registry.h"
#include "platform/win32/Serial.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
using platform::devices::GpsChip;
using platform::devices::GpsChipFault;
using testing_support::TempDir;

// A stream driver that answers every request and remembers them: "GPS1:" and "COM6:".
// Its record outlives it, as handles left open by the update may.
class RecordingDriver {
 public:
  struct Request {
    DWORD code;
    Bytes input;
    // The content of the caller's output buffer as it came in, not an answer: the update passes
    // its state byte to the receiver this way.
    Bytes output;
  };

  explicit RecordingDriver(std::u16string name) : name_(std::move(name)) {
    // The factory captures the shared record and not this object, so a handle or a late open does
    // not reach into a destroyed driver.
    auto record = record_;
    platform::RegisterStreamDevice(name_, [record](DWORD, DWORD, DWORD) {
      // This lock also covers the handle's constructor, which changes the same record.
      std::lock_guard<std::mutex> lock(record->mutex);
      ++record->opens;
      return std::make_shared<Handle>(record);
    });
  }
  ~RecordingDriver() { platform::UnregisterStreamDevice(name_); }

  // Returns a copy made under the lock, so a test can go through it while the driver is still in
  // use.
  std::vector<Request> Requests() const {
    std::lock_guard<std::mutex> lock(record_->mutex);
    return record_->requests;
  }
  int Opens() const {
    std::lock_guard<std::mutex> lock(record_->mutex);
    return record_->opens;
  }
  int OpenHandles() const {
    std::lock_guard<std::mutex> lock(record_->mutex);
    return record_->openHandles;
  }
  // Runs on every request, before it is answered.
  void OnRequest(std::function<void()> action) {
    std::lock_guard<std::mutex> lock(record_->mutex);
    record_->onRequest = std::move(action);
  }

 private:
  struct Record {
    // Guards all the fields below. It is not recursive, so code that already holds it must not
    // take it again.
    std::mutex mutex;
    std::vector<Request> requests;
    int opens = 0;
    int openHandles = 0;
    std::function<void()> onRequest;
  };

  class Handle : public platform::FileObject {
   public:
    // Takes no lock itself, because the factory that builds the handle already holds it; locking
    // here would deadlock.
    explicit Handle(std::shared_ptr<Record> record) : record_(std::move(record)) { ++record_->openHandles; }
    // Runs when the handle is closed, from outside the factory, so here the lock has to be taken.
    ~Handle() override {
      std::lock_guard<std::mutex> lock(record_->mutex);
      --record_->openHandles;
    }
    BOOL IoControl(DWORD code, const void* in, DWORD inSize, void* out, DWORD outSize,
                   DWORD* returned) override {
      // Both buffers may be null and are then recorded as empty. The output buffer is only read,
      // and the request succeeds with 0 bytes returned.
      auto* i = static_cast<const uint8_t*>(in);
      auto* o = static_cast<const uint8_t*>(out);
      std::lock_guard<std::mutex> lock(record_->mutex);
      record_->requests.push_back(
          {code, i ? Bytes(i, i + inSize) : Bytes(), o ? Bytes(o, o + outSize) : Bytes()});
      // Called with the record locked: the action may touch files, but calling Requests or Opens
      // on this same driver would deadlock.
      if (record_->onRequest) record_->onRequest();
      if (returned) *returned = 0;
      return TRUE;
    }

   private:
    std::shared_ptr<Record> record_;
  };

  std::u16string name_;
  // Set up before the constructor's body runs, which already hands it to the factory.
  std::shared_ptr<Record> record_ = std::make_shared<Record>();
};

// The size is the seed, so the same size gives the same bytes in each run and a failure can be
// repeated.
std::string RandomImage(size_t size) {
  std::mt19937 random(static_cast<unsigned>(size));
  std::string image(size, '\0');
  for (auto& b : image) b = static_cast<char>(random());
  return image;
}

// Lines keep their line end, so a missing one shows up in a comparison. A lone \n does not split,
// as some log messages contain one, and text after the last line end becomes a line of its own:
// "a\r\nb" gives "a\r\n" and "b".
Lines SplitLines(const std::string& text) {
  Lines lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find("\r\n", at);
    end = end == std::string::npos ? text.size() : end + 2;
    lines.push_back(text.substr(at, end - at));
    at = end;
  }
  return lines;
}

// The log of a run up to the start of the chip session. Tests that stop earlier take the first two
// or four lines from it, so the order counts.
const Lines kUpToTheSession = {
    "1.Found GPS FW: 01028-gsc3.s\r\n",  "-- Opening GPS device..\r\n", "2.Open GPS device: OK\r\n",
    "-- Waitting for parse file.\r\n",   "3 Parse .S File : OK!\r\n",   "4 Open image bin files\r\n",
    "-- Reading Version from COM..\r\n",
};
// The log has two blanks before "device" and the debug output has one; a test below holds on to
// that difference.
const char kPowerOff[] = "Failure! Please power off the  device,and try again.\r\n";

class FirmwareUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetDeviceRoot(dir.path());
    SetFolder(u"\\Flash Disk");
    std::filesystem::create_directories(dir / "Flash Disk");
    // The sink refers to this fixture, so it must be taken out again before the fixture goes.
    platform::SetDebugSink([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(debugMutex);
      debug.push_back(line);
    });
    chip = std::make_unique<GpsChip>();
    ASSERT_FALSE(chip->PortPath().empty());
    // The same chip sits on both ports, since the update uses COM5: when COM6: exists and COM2:
    // when it does not.
    platform::SetSerialPortPath(u"COM2:", chip->PortPath());
    platform::SetSerialPortPath(u"COM5:", chip->PortPath());
    // Silence is the only thing that waits; keep it short.
    update.Session().Port().SetReadTimeouts(400, 0, 400);
  }

  void TearDown() override {
    // Failed runs can leave the session or its port open. Both are closed while the chip they talk
    // to still exists.
    update.Session().EndSession();
    update.Session().Port().Close();
    platform::SetSerialPortPath(u"COM2:", "");
    platform::SetSerialPortPath(u"COM5:", "");
    platform::SetDebugSink(nullptr);
    platform::SetDeviceRoot("");
  }

  static void SetFolder(const std::u16string& folder) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"System\\StorageManager\\Profiles\\FlashDisk2", 0, nullptr,
                              0, 0, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size is in bytes and counts the terminator: "\Flash Disk" has 11 characters, which makes
    // 12 x 2 = 24.
    RegSetValueExW(key, u"Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                   static_cast<DWORD>((folder.size() + 1) * sizeof(char16_t)));
    RegCloseKey(key);
  }

  // Writes the image as "01028-gsc3.s" in the firmware folder.
  std::string WriteImage(const std::string& image, const std::string& folder = "Flash Disk") {
    // The file holds the image as S-record text, while the function returns the raw bytes, ready
    // to compare with the chip's flash.
    dir.Write(folder + "/01028-gsc3.s", pr47_test::SRecordsOf(image));
    return image;
  }

  Lines Log(const std::string& folder = "Flash Disk") const {
    return SplitLines(dir.Read(folder + "/SirfFlashUpdateLog.txt"));
  }
  // The converted image is a working file: a successful run removes it, and a chip fault leaves it
  // in place.
  bool BinExists() const { return std::filesystem::exists(dir / "Flash Disk/01028-gsc3.bin"); }
  Lines Debug() {
    std::lock_guard<std::mutex> lock(debugMutex);
    return debug;
  }
  // The bytes "GPS1:" was given with request 4, in order.
  Bytes PowerStates() const {
    Bytes states;
    // The state byte arrives in the output buffer with no input, so requests of another shape are
    // left out. State 1 is sent at the start of an update and 0 after a successful one.
    for (const auto& r : gps.Requests())
      if (r.code == pr47::kGpsUpdateStateRequest && r.input.empty() && r.output.size() == 1)
        states.push_back(r.output[0]);
    return states;
  }

  // The tests expect 0.0s for each phase in the summary line, so time must not move on by itself
  // during a run.
  platform::ScopedManualClock clock;
  TempDir dir;
  RecordingDriver gps{u"GPS1:"};
  std::unique_ptr<GpsChip> chip;
  std::mutex debugMutex;
  Lines debug;
  // Declared last and so destroyed first, while the chip, the driver and the folder are still
  // there.
  pr47::FirmwareUpdate update;
};

TEST_F(FirmwareUpdateTest, ProgramsTheChipAndLogsEveryStep) {
  // 10000 bytes are programmed in chunks of 4096, 4096 and 1808. Progress is logged before each
  // chunk and rounded down: 4096 of 10000 is 40 percent, 8192 is 81.
  const std::string image = WriteImage(RandomImage(10000));
  chip->FillFlash(0, Bytes(20000, 0x00));  // old firmware: erase first

  ASSERT_EQ(update.Run(), 1);

  Lines expected = kUpToTheSession;
  for (const char* line :
       {"4.Read Version from COM: OK\r\n", "-- Erasing flash...\r\n", "5.Erasing done: OK\r\n",
        "Programming...\r\n", "- Programming...0%\r\n", "- Programming...40%\r\n", "- Programming...81%\r\n",
        "6.Programming done. OK\r\n", "7.CRC comparison passed: OK\r\n",
        "Success! Total time:   0.0s (pre-erase 0.0s, erase 0.0s, program 0.0s, crc 0.0s)\r\n",
        "Success! please cut down the power and restart the device\r\n"})
    expected.push_back(line);
  EXPECT_EQ(Log(), expected);

  const Bytes flash = chip->Flash();
  EXPECT_EQ(std::string(flash.begin(), flash.begin() + 10000), image);
  // Two sector sets of 8192 bytes cover the image. What follows the image up to 16384 reads 0xFF,
  // the erased state.
  EXPECT_EQ(Bytes(flash.begin() + 10000, flash.begin() + 16384), Bytes(6384, 0xFF))
      << "two sector sets erased";
  EXPECT_EQ(Bytes(flash.begin() + 16384, flash.begin() + 20000), Bytes(3616, 0x00)) << "the third left alone";
  EXPECT_EQ(chip->PayloadsOf(12).size(), 2u);
  // Each chunk is split again for the messages: 4 + 4 pieces, then 1024 and 784 bytes, which makes
  // 10.
  EXPECT_EQ(chip->PayloadsOf(8).size(), 10u) << "4096 + 4096 + 1808 bytes in pieces of 1024";
  EXPECT_EQ(chip->PayloadsOf(26), std::vector<Bytes>{Bytes({26, 0, 0, 0, 64})});
  // Request 14 finishes the flash and 34 ends the session.
  EXPECT_EQ(chip->Requests().back(), 34) << "finish, then the session ends";
  EXPECT_EQ(chip->PayloadsOf(14).size(), 1u);

  EXPECT_EQ(PowerStates(), Bytes({1, 0}));
  // On success the handle to the receiver is closed, in contrast to the failed runs below.
  EXPECT_EQ(gps.OpenHandles(), 0);
  EXPECT_FALSE(BinExists());
  EXPECT_TRUE(std::filesystem::exists(dir / "Flash Disk/01028-gsc3.s"));
  EXPECT_FALSE(update.Session().IsOpen());

  const Lines shown = Debug();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "COM6 can't be open, so open COM2 directly."), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), "- Programming...40% "), shown.end());
  // The log's name is shown before the first log line, and its closing message comes after the
  // last one.
  EXPECT_EQ(shown.front(), "Create log file: \\Flash Disk\\SirfFlashUpdateLog.txt");
  EXPECT_EQ(shown.back(), "Close log file.");
}

TEST_F(FirmwareUpdateTest, ABlankFlashIsNotErased) {
  WriteImage(RandomImage(5000));
  ASSERT_EQ(update.Run(), 1);
  const Lines log = Log();
  // The heading is logged before the blank check has given its result, so it appears here too.
  // What must be missing is the line saying the erase is done, along with the requests 20 and 12.
  EXPECT_NE(std::find(log.begin(), log.end(), "-- Erasing flash...\r\n"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "5.Erasing done: OK\r\n"), log.end());
  EXPECT_TRUE(chip->PayloadsOf(20).empty());
  EXPECT_TRUE(chip->PayloadsOf(12).empty());
}

TEST_F(FirmwareUpdateTest, WithCom6PresentTheChipIsOnCom5) {
  RecordingDriver com6(u"COM6:");
  // With COM2: unbound, the run can succeed only through COM5:.
  platform::SetSerialPortPath(u"COM2:", "");
  WriteImage(RandomImage(100));
  ASSERT_EQ(update.Run(), 1);
  const auto requests = com6.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].code, 0x86660000u);
  // The request carries four zero bytes and no output buffer, which the driver records as empty.
  EXPECT_EQ(requests[0].input, Bytes(4, 0));
  EXPECT_TRUE(requests[0].output.empty());
  EXPECT_EQ(com6.OpenHandles(), 1) << "COM6 stays open";
  const Lines shown = Debug();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Found COM6,call IOControl to close COM5."), shown.end());
}

TEST_F(FirmwareUpdateTest, AnImageThatShrinksWhileProgrammingEndsTheRun) {
  RecordingDriver com6(u"COM6:");
  // The card loses the image's tail after it was opened and measured.
  com6.OnRequest([this] { std::filesystem::resize_file(dir / "Flash Disk/01028-gsc3.bin", 5000); });
  // Of 9000 bytes 5000 remain. The first chunk of 4096 is read and sent as 4 pieces; the second
  // finds 904 bytes instead of 4096, and the short read ends the run.
  WriteImage(RandomImage(9000));
  EXPECT_EQ(update.Run(), 0);
  const Lines log = Log();
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[log.size() - 3], "- Programming...0%\r\n");
  EXPECT_EQ(log[log.size() - 2], "X Error reading image data.\r\n");
  EXPECT_EQ(log.back(), kPowerOff);
  EXPECT_EQ(chip->PayloadsOf(8).size(), 4u) << "the first chunk went out whole";
}

TEST_F(FirmwareUpdateTest, ChipFaultsEndInThePowerOffEnding) {
  struct Case {
    const char* name;
    uint8_t request;
    GpsChipFault fault;
    int occurrence;
    // Fills the start of the flash with zeros. On a blank flash the requests 20 and 12 are not
    // sent, so faults set on them would not come into play.
    bool oldFirmware;
    const char* failure;
  } cases[] = {
      {"boot stage refused", '$', GpsChipFault::kNak, 1, false, "X StartSession Error!\r\n"},
      {"chip kind unanswered", 44, GpsChipFault::kSilence, 1, false, "X StartSession Error!\r\n"},
      {"flash description status", 6, GpsChipFault::kErrorStatus, 1, false, "X SiRFflash Open Error!\r\n"},
      {"flash description too long", 6, GpsChipFault::kExtraByte, 1, false, "X SiRFflash Open Error!\r\n"},
      {"blank check error", 24, GpsChipFault::kErrorStatus, 1, false, "X Flash CheckBlank Error!\r\n"},
      {"sector set answered wrongly", 20, GpsChipFault::kWrongReply, 2, true,
       "X GetSectorSetInfo Error!\r\n"},
      {"erase error", 12, GpsChipFault::kErrorStatus, 1, true, "X EraseSectorSet Error!\r\n"},
      {"write error", 8, GpsChipFault::kErrorStatus, 3, false, "X Write Error!\r\n"},
      {"write refused", 8, GpsChipFault::kNak, 1, false, "X Write Error!\r\n"},
      {"write answer garbled", 8, GpsChipFault::kBadChecksum, 2, false, "X Write Error!\r\n"},
      {"write answer oversized", 8, GpsChipFault::kOversizedLength, 1, false, "X Write Error!\r\n"},
      {"write answer cut short", 8, GpsChipFault::kTruncated, 4, false, "X Write Error!\r\n"},
      {"crc error", 30, GpsChipFault::kErrorStatus, 1, false, "X CRC Error!\r\n"},
      {"crc unanswered", 30, GpsChipFault::kSilence, 1, false, "X CRC Error!\r\n"},
      {"crc mismatch", 30, GpsChipFault::kWrongCrc, 1, false, "X CRC comparison failed\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a chip without earlier requests, faults or flash content. COM6: does not
    // exist here, so rebinding COM2: is enough.
    chip = std::make_unique<GpsChip>();
    platform::SetSerialPortPath(u"COM2:", chip->PortPath());
    // The receiver is shared by all cases and its record keeps growing, so this case is measured
    // from the values it starts with.
    const size_t powerStates = PowerStates().size();
    const int handles = gps.OpenHandles();
    // A session left open or a port still held would stop the next run at StartSession, so the
    // update object is not reused.
    pr47::FirmwareUpdate fresh;
    fresh.Session().Port().SetReadTimeouts(400, 0, 400);
    // 6000 bytes make 4 + 2 write pieces, enough for the fault on the fourth write to be reached.
    WriteImage(RandomImage(6000));
    if (c.oldFirmware) chip->FillFlash(0, Bytes(100, 0));
    chip->InjectFault(c.request, c.fault, c.occurrence);

    EXPECT_EQ(fresh.Run(), 0);
    const Lines log = Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], c.failure);
    EXPECT_EQ(log.back(), kPowerOff);
    EXPECT_EQ(Debug().back(), "Close log file.");
    const Bytes states = PowerStates();
    // State 1 was sent and the closing 0 was not, and the handle checked next stays open as well.
    EXPECT_EQ(Bytes(states.begin() + powerStates, states.end()), Bytes{1})
        << "the receiver stays in its update state";
    EXPECT_EQ(gps.OpenHandles(), handles + 1);
    EXPECT_TRUE(BinExists());
    // TearDown looks after the fixture's own update, not this one, so its port is released here
    // before the next chip takes over.
    fresh.Session().EndSession();
    fresh.Session().Port().Close();
  }
}

TEST_F(FirmwareUpdateTest, TheDebugOutputNamesThePowerOffWithOneBlank) {
  WriteImage(RandomImage(10));
  chip->InjectFault(6, GpsChipFault::kErrorStatus);
  EXPECT_EQ(update.Run(), 0);
  const Lines shown = Debug();
  ASSERT_GE(shown.size(), 2u);
  // The last line is the one about closing the log, so the message is the one before it.
  EXPECT_EQ(shown[shown.size() - 2], "Failure! Please power off the device,and try again.");
}

TEST_F(FirmwareUpdateTest, ARetryInTheSameProcessFindsTheSessionOpen) {
  WriteImage(RandomImage(10));
  // Request 6 comes after the session has started, so the failed run leaves that session open and
  // the second run cannot start another.
  chip->InjectFault(6, GpsChipFault::kErrorStatus);
  ASSERT_EQ(update.Run(), 0);
  const size_t requests = chip->Requests().size();
  EXPECT_EQ(update.Run(), 0);
  const Lines log = Log();
  EXPECT_EQ(log[log.size() - 2], "X StartSession Error!\r\n");
  EXPECT_EQ(update.Session().StartSession("COM2:", 115200), pr47::kSessionAlreadyOpen);
  EXPECT_EQ(chip->Requests().size(), requests) << "the chip was not spoken to again";
  // Both runs announced the update to the receiver and neither took it back.
  EXPECT_EQ(PowerStates(), Bytes({1, 1}));
}

TEST_F(FirmwareUpdateTest, ARetryAfterAFailedStartFindsThePortHeld) {
  WriteImage(RandomImage(10));
  // This fault strikes while the session is still starting. The session does not count as open,
  // but its port is held, so the code is kSessionPortFailed and not kSessionAlreadyOpen.
  chip->InjectFault(44, GpsChipFault::kNak);
  ASSERT_EQ(update.Run(), 0);
  const size_t requests = chip->Requests().size();
  EXPECT_EQ(update.Run(), 0);
  EXPECT_EQ(update.Session().StartSession("COM2:", 115200), pr47::kSessionPortFailed);
  EXPECT_EQ(chip->Requests().size(), requests);
}

// A damaged image is refused before anything is sent to the chip, the log naming the line.
TEST_F(FirmwareUpdateTest, ImageProblemsEndBeforeTheChipIsTouched) {
  std::string good = pr47_test::SRecordsOf(RandomImage(100));
  std::string badChecksum = good, cutShort = good;
  // Finds the end of the third line by stepping over two line ends. The two characters before it
  // are the record's checksum in hex.
  const size_t thirdEnd = good.find("\r\n", good.find("\r\n", good.find("\r\n") + 2) + 2);
  // Whatever the digit was, it becomes a different one.
  badChecksum[thirdEnd - 1] = badChecksum[thirdEnd - 1] == '0' ? '1' : '0';
  // Removes four hex digits, or two bytes, but leaves the line end, so the record no longer has
  // the length it states.
  cutShort.erase(thirdEnd - 4, 4);
  struct Case {
    const char* name;
    std::string text;
    const char* where;
  } cases[] = {
      {"header record", "S00600004844521B\r\n" + pr47_test::SRecordsOf("ABC"),
       "X Line 1: not an S3 or S7 record\r\n"},
      {"oversized record", "S3FF00000000" + std::string(400, '0') + "\r\n" + pr47_test::kS7,
       "X Line 1: record longer than 99 characters\r\n"},
      {"a checksum byte changed", badChecksum, "X Line 3: checksum does not match\r\n"},
      {"a record cut short", cutShort, "X Line 3: record cut short\r\n"},
  };
  // Known content in the flash shows that a refused image leaves the old firmware as it was.
  const Bytes oldFirmware(20000, 0x5A);
  chip->FillFlash(0, oldFirmware);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("Flash Disk/01028-gsc3.s", c.text);
    pr47::FirmwareUpdate fresh;
    EXPECT_EQ(fresh.Run(), 0);
    // The first four lines run up to the one that announces the parsing; the error takes the place
    // of "3 Parse .S File : OK!".
    Lines expected(kUpToTheSession.begin(), kUpToTheSession.begin() + 4);
    expected.push_back("X Parse .S File error!\r\n");
    expected.push_back(c.where);
    expected.push_back(kPowerOff);
    EXPECT_EQ(Log(), expected);
    EXPECT_TRUE(chip->Requests().empty());
    const Bytes flash = chip->Flash();
    EXPECT_EQ(Bytes(flash.begin(), flash.begin() + 20000), oldFirmware);
    // A partly converted image must not stay behind either.
    EXPECT_FALSE(BinExists());
  }
}

TEST_F(FirmwareUpdateTest, AReceiverThatDoesNotAnswerEndsTheRun) {
  platform::UnregisterStreamDevice(u"GPS1:");
  WriteImage(RandomImage(10));
  EXPECT_EQ(update.Run(), 0);
  const Lines log = Log();
  EXPECT_EQ(log,
            (Lines{kUpToTheSession[0], kUpToTheSession[1], "X Failed to open GPS device.\r\n", kPowerOff}));
  // The receiver is opened before the conversion, so no .bin file has been made yet.
  EXPECT_FALSE(BinExists());
}

TEST_F(FirmwareUpdateTest, MissingOrSpareImagesEndInTheFirmwareEnding) {
  EXPECT_EQ(update.Run(), 0);
  // The first message has a \n in the middle but counts as a single line, since the log is split
  // at \r\n.
  EXPECT_EQ(Log(), (Lines{"X Can't found GPS FW File.\nplease copy into \"\\Flash Disk\"\r\n",
                          "Failure! GPS FW Error\r\n"}));
  EXPECT_EQ(gps.Opens(), 0) << "the receiver is not touched";

  WriteImage("A");
  // The capital .S counts as an image too, so there are now two candidates and the update refuses
  // to choose.
  dir.Write("Flash Disk/01028-other.S", pr47_test::SRecordsOf("B"));
  EXPECT_EQ(update.Run(), 0);
  // The log holds nothing from the first run: it is written anew each time.
  EXPECT_EQ(Log(), (Lines{"X Multi files been found,\nplease delete the spare files.\r\n",
                          "Failure! GPS FW Error\r\n"}));
  EXPECT_EQ(gps.Opens(), 0);
}

TEST_F(FirmwareUpdateTest, NoLogMeansNoUpdate) {
  SetFolder(u"\\Blocked");
  // A plain file with the folder's name makes creating the log inside it fail.
  dir.Write("Blocked", "a file where the folder should be");
  EXPECT_EQ(update.Run(), 0);
  const Lines shown = Debug();
  ASSERT_EQ(shown.size(), 3u) << "no log, so no closing line";
  // Searching backwards from position 0 tests for a prefix, which leaves the error number open.
  EXPECT_EQ(shown[0].rfind("Create log file: \\Blocked\\SirfFlashUpdateLog.txt failed,err = ", 0), 0u)
      << shown[0];
  EXPECT_EQ(shown[1], "X Create Logfile failed!");
  EXPECT_EQ(shown[2], "Failure! GPS FW Error");
  EXPECT_EQ(gps.Opens(), 0);
}

TEST_F(FirmwareUpdateTest, LongLogLinesAreCutAtTheLineLimit) {
  // 250 characters: as long as the registry value may be.
  SetFolder(u"\\" + std::u16string(120, u'd') + u"\\" + std::u16string(128, u'e'));
  std::filesystem::create_directories(dir / (std::string(120, 'd') + "/" + std::string(128, 'e')));
  EXPECT_EQ(update.Run(), 0);
  const Lines log = Log(std::string(120, 'd') + "/" + std::string(128, 'e'));
  ASSERT_EQ(log.size(), 2u);
  // The folder has 250 characters, which brings the whole line to 298 bytes, more than a log line
  // may have. The cut keeps room for the two bytes of the line end.
  const std::string whole = "X Can't found GPS FW File.\nplease copy into \"\\" + std::string(120, 'd') +
                            "\\" + std::string(128, 'e') + "\"\r\n";
  EXPECT_EQ(log[0], whole.substr(0, pr47::kMaxLogLine - 2) + "\r\n");
  EXPECT_EQ(log[1], "Failure! GPS FW Error\r\n");
  const Lines shown = Debug();
  EXPECT_NE(shown[1].find(std::string(128, 'e') + "\""), std::string::npos)
      << "the debug output keeps it whole";
}

TEST_F(FirmwareUpdateTest, AnImagePathTooLongForTheConverterIsReported) {
  const std::string deep = std::string(120, 'd') + "/" + std::string(128, 'e');
  SetFolder(u"\\" + std::u16string(120, u'd') + u"\\" + std::u16string(128, u'e'));
  // The folder's 250 characters and the 13 of "\01028-gsc3.s" make a path of 263. The image is
  // found, but its conversion fails, and the run ends in the power-off message instead of the
  // firmware one.
  WriteImage("A", deep);
  EXPECT_EQ(update.Run(), 0);
  const Lines log = Log(deep);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "X Can't find bin File!\r\n");
  EXPECT_EQ(log.back(), kPowerOff);
}

TEST(LogLineBytes, CutsOnACharacterBoundaryAndKeepsTheLineEnd) {
  EXPECT_EQ(pr47::LogLineBytes(u"short\r\n"), "short\r\n");
  // 257 characters and the line end make 259 bytes, the longest line that passes unchanged.
  const std::string fits = pr47::LogLineBytes(std::u16string(257, u'x') + u"\r\n");
  EXPECT_EQ(fits.size(), 259u);
  const std::string cut = pr47::LogLineBytes(std::u16string(300, u'x') + u"\r\n");
  EXPECT_EQ(cut, std::string(257, 'x') + "\r\n");
  const std::string wide = pr47::LogLineBytes(std::u16string(200, u'\u00e9') + u"\r\n");
  // Each of these characters takes two bytes in UTF-8. 128 of them and the line end make 258; one
  // more would need 260, so the line ends a byte below the limit.
  EXPECT_EQ(wide.size(), 258u) << "128 two-byte characters, never half of one";
  EXPECT_EQ(wide.substr(256), "\r\n");
}

TEST(PR47UpdateExport, IsFoundByNameAndRuns) {
  TempDir dir;
  platform::SetDeviceRoot(dir.path());
  // Loaded at run time, as a caller of the library would do it. RTLD_NOW resolves the symbols at
  // once, so a missing one fails here with a message and not in the middle of the update.
  void* library = dlopen(PR47_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  using Update = BOOL (*)();
  auto update = reinterpret_cast<Update>(dlsym(library, "PR47Update"));
  ASSERT_NE(update, nullptr);
  // The name is the mangled form of pr47::FirmwareUpdate::Run, which must stay hidden inside the
  // library.
  EXPECT_EQ(dlsym(library, "_ZN4pr4714FirmwareUpdate3RunEv"), nullptr) << "only the export is visible";
  EXPECT_EQ(update(), 0);
  // The log turns up in the root set above, so the library works with the same platform state as
  // the test.
  EXPECT_EQ(dir.Read("SirfFlashUpdateLog.txt"),
            "X Can't found GPS FW File.\nplease copy into \"\"\r\nFailure! GPS FW Error\r\n");
  // The function pointer is invalid from here on.
  dlclose(library);
  platform::SetDeviceRoot("");
}

}  // namespace
