/*
 * Checks what the simulated drivers have in common: the log of opens and requests, scripted
 * failures and answers, and the installing and removing of the whole set. The buzzer serves as the
 * example driver, reached through the same Win32-style calls as a real one, while its log and
 * script are handled through the device set. Log times come from the manual clock. A script step
 * takes effect before the driver's own model answers, and installing again replaces the set with a
 * clean one.
 */
#include <gtest/gtest.h>

#include "DeviceIo.h"
#include "platform/devices/SimulatedDevices.h"
#include "platform/devices/SimulatedDriver.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/System.h"

using namespace testing_support;
using platform::devices::kAlways;
using platform::devices::kAnyCode;

namespace {

// The clock comes first so that it is in place when the drivers are installed. Tests close their
// own handles.
class SimulatedDriverTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::devices::UninstallSimulatedDevices(); }
  platform::ScopedManualClock clock{5000};
  platform::devices::SimulatedDeviceSet& devices = platform::devices::InstallSimulatedDevices();
};

TEST_F(SimulatedDriverTest, RequestsAreLoggedWithBothSidesOfTheOutputBuffer) {
  // The lower-case name reaches the same driver as BUZ1:, so names are matched without regard to
  // case.
  HANDLE buzzer = OpenDevice(u"buz1:");
  ASSERT_NE(buzzer, INVALID_HANDLE_VALUE);
  EXPECT_EQ(devices.buzzer().OpenHandles(), 1);
  clock->Advance(20);
  IoResult set = Io(buzzer, 5, {}, Word(1));  // a setter: its value travels in the output buffer
  // The marker 0xEEEEEEEE tells the two sides apart in the log: outputSent keeps what the caller
  // had in the buffer, and output what the driver left there. The entry's time is 5000 + 20 =
  // 5020.
  IoResult get = Io(buzzer, 4, {9}, Word(0xEEEEEEEE));
  EXPECT_TRUE(set.ok);
  EXPECT_EQ(set.returned, 0u);
  EXPECT_TRUE(get.ok);
  EXPECT_EQ(WordAt(get.out, 0), 1u);

  auto log = devices.buzzer().Requests();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].code, 5u);
  EXPECT_TRUE(log[0].input.empty());
  EXPECT_EQ(log[0].outputSent, Word(1));
  EXPECT_EQ(log[0].timeMs, 5020u);
  EXPECT_EQ(log[1].input, std::vector<uint8_t>{9});
  EXPECT_EQ(log[1].outputSize, 4u);
  EXPECT_EQ(log[1].outputSent, Word(0xEEEEEEEE));
  EXPECT_EQ(log[1].output, Word(1));
  EXPECT_EQ(log[1].returned, 4u);
  EXPECT_TRUE(log[1].ok);

  CloseHandle(buzzer);
  EXPECT_EQ(devices.buzzer().OpenHandles(), 0);
  auto opens = devices.buzzer().Opens();
  ASSERT_EQ(opens.size(), 1u);
  EXPECT_EQ(opens[0].access, GENERIC_READ | GENERIC_WRITE);
  EXPECT_EQ(opens[0].share, 0u);
  EXPECT_EQ(opens[0].creation, static_cast<DWORD>(OPEN_EXISTING));
}

TEST_F(SimulatedDriverTest, ScriptStepsFailCutOrReplaceAnswers) {
  auto& buzzer = devices.buzzer();
  // Just the next open fails; the one after it succeeds.
  buzzer.FailOpen(1, ERROR_ACCESS_DENIED);
  EXPECT_EQ(OpenDevice(u"BUZ1:"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  HANDLE h = OpenDevice(u"BUZ1:");
  ASSERT_NE(h, INVALID_HANDLE_VALUE);

  // Each request takes the first step, in the order added, that matches its code and is not used
  // up. The first two requests with code 4 fail, so the any-code answer waits for the third, where
  // its five bytes are cut to four. Code 1 meets its lasting short step first and never reaches
  // that answer.
  buzzer.FailRequest(4, 2);
  buzzer.ReturnShort(1, 1, kAlways);
  buzzer.Answer(kAnyCode, {7, 7, 7, 7, 7}, 1);
  struct Case {
    DWORD code;
    std::vector<uint8_t> out;
    BOOL ok;
    DWORD returned;
    std::vector<uint8_t> after;
  } cases[] = {
      {4, Word(5), FALSE, 0, Word(5)},        // failed
      {1, {0xAA, 0xAA}, TRUE, 1, {1, 0xAA}},  // short: only the first byte arrives
      {4, Word(5), FALSE, 0, Word(5)},        // second failure
      {4, Word(5), TRUE, 4, {7, 7, 7, 7}},    // the fixed answer, once, cut to the buffer
      {4, Word(5), TRUE, 4, Word(0)},         // the model again
      {1, {0xAA, 0xAA}, TRUE, 1, {1, 0xAA}},  // still short
  };
  // The buffer is compared after failures too: a failed request must leave it as it was.
  for (const auto& c : cases) {
    IoResult r = Io(h, c.code, {}, c.out);
    EXPECT_EQ(r.ok, c.ok) << c.code;
    EXPECT_EQ(r.returned, c.returned) << c.code;
    EXPECT_EQ(r.out, c.after) << c.code;
  }
  buzzer.ClearScript();
  EXPECT_EQ(Io(h, 1, {}, {0, 0}).returned, 2u);
  // Four requests with code 4 are logged: two failures, the fixed answer and the model's own.
  EXPECT_EQ(buzzer.RequestsWith(4).size(), 4u);
  buzzer.ClearLog();
  EXPECT_TRUE(buzzer.Requests().empty());
  CloseHandle(h);
}

TEST_F(SimulatedDriverTest, InstallRegistersEveryDriverTheBusAndTheKernel) {
  for (const char16_t* name : {u"BAK1:", u"LIT1:", u"BAR1:", u"TMP1:", u"BVL1:", u"BUZ1:", u"GPS1:", u"COM7:",
                               u"UFN1:", u"ANT1:", u"KEY1:"}) {
    HANDLE h = OpenDevice(name);
    EXPECT_NE(h, INVALID_HANDLE_VALUE);
    ASSERT_NE(devices.Find(name), nullptr);
    EXPECT_EQ(devices.Find(name)->OpenHandles(), 1);
    CloseHandle(h);
  }

  // Follows the path from a device class to its bus: the search fills in szBusName, which is then
  // opened as a file. dwSize must be set before the search.
  GUID usb{};
  platform::ScanGuid(platform::devices::kUsbFunctionClass, &usb);
  DEVMGR_DEVICE_INFORMATION info{};
  info.dwSize = sizeof info;
  HANDLE search = FindFirstDevice(DeviceSearchByGuid, &usb, &info);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  FindClose(search);
  HANDLE bus = CreateFileW(info.szBusName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(bus, INVALID_HANDLE_VALUE);
  EXPECT_EQ(devices.usbBus().OpenHandles(), 1);
  CloseHandle(bus);

  // Starts at 0xFF so that the 0 is seen to come from the kernel.
  uint32_t mode = 0xFF;
  EXPECT_TRUE(KernelIoControl(platform::devices::SimulatedKernel::kBootMode, nullptr, 0, &mode, 4, nullptr));
  EXPECT_EQ(mode, 0u);
  EXPECT_TRUE(KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, nullptr));
  EXPECT_EQ(devices.kernel().Reboots(), 1);

  // A fresh install starts from scratch; after uninstall nothing answers.
  auto& fresh = platform::devices::InstallSimulatedDevices();
  EXPECT_EQ(fresh.kernel().Reboots(), 0);
  EXPECT_TRUE(fresh.buzzer().Requests().empty());
  // TearDown uninstalls once more after this, so uninstalling has to work with nothing installed.
  platform::devices::UninstallSimulatedDevices();
  EXPECT_EQ(OpenDevice(u"BAK1:"), INVALID_HANDLE_VALUE);
  EXPECT_FALSE(KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, nullptr));
}

// The second install replaces the set the handle was opened on, yet requests and closing must
// still work, so an open handle cannot depend on the set staying installed.
TEST_F(SimulatedDriverTest, AHandleOutlivesAReplacedSet) {
  HANDLE h = OpenDevice(u"KEY1:");
  platform::devices::InstallSimulatedDevices();
  EXPECT_TRUE(Io(h, 1, {}, Word(0)).ok);
  EXPECT_TRUE(CloseHandle(h));
}

}  // namespace
