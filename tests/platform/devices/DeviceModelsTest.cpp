/*
 * Sends numbered requests to the simulated drivers and checks the raw bytes that come back. All
 * tests but the kernel one open drivers by name, call Io, and read fields with WordAt or ValueAt
 * at fixed offsets; many then compare the same state through the installed device set. Time passes
 * when a test advances the manual clock, which makes discharge, position fixes, calibration and
 * step counts predictable. Many setters carry their value in the output buffer rather than the
 * input, so an Io call with an empty input may still change a driver.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DeviceIo.h"
#include "platform/devices/SimulatedDevices.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/System.h"
#include "platform/win32/Utf.h"

using namespace testing_support;
using platform::devices::BatteryDriver;

namespace {

// Clock steps are in milliseconds: 60 * 60 * 1000.
constexpr uint32_t kHourMs = 3600000;

// Gives each test a fresh device set, and collects opened handles so that the tests need not close
// them.
class DeviceModels : public ::testing::Test {
 protected:
  // Handles are closed while the drivers behind them are still installed.
  void TearDown() override {
    for (HANDLE h : handles) CloseHandle(h);
    platform::devices::UninstallSimulatedDevices();
  }
  // Uses EXPECT because a gtest ASSERT returns without a value and cannot stand in a function that
  // returns a handle.
  HANDLE Open(const char16_t* name) {
    HANDLE h = OpenDevice(name);
    EXPECT_NE(h, INVALID_HANDLE_VALUE);
    handles.push_back(h);
    return h;
  }
  // Declared before devices because members are built in order: the manual clock is in place, at
  // 1000 ms, when the drivers are installed.
  platform::ScopedManualClock clock{1000};
  platform::devices::SimulatedDeviceSet& devices = platform::devices::InstallSimulatedDevices();
  std::vector<HANDLE> handles;
};

// Request 1 returns 8 bytes with the voltage as a float at offset 0 and the percentage in byte 4;
// request 2 has the status in byte 4.
TEST_F(DeviceModels, BatteryDischargesOverTheClockAndChargesToComplete) {
  HANDLE h = Open(u"BVL1:");
  auto& battery = devices.battery();
  battery.SetPercent(50);
  IoResult before = Io(h, 1, {}, std::vector<uint8_t>(8));
  // One hour without the charger takes the reading from 50 to 42, a loss of 8 points.
  clock->Advance(kHourMs);
  IoResult after = Io(h, 1, {}, std::vector<uint8_t>(8));
  EXPECT_EQ(before.out[4], 50);
  EXPECT_EQ(after.out[4], 42);
  EXPECT_LT(ValueAt<float>(after.out, 0), ValueAt<float>(before.out, 0));
  EXPECT_EQ(Io(h, 2, {}, std::vector<uint8_t>(8)).out[4], BatteryDriver::kDischarging);

  // The clock stands still here, so the higher voltage comes from the charger being connected and
  // not from added charge.
  battery.SetCharger(true);
  IoResult charging = Io(h, 1, {}, std::vector<uint8_t>(8));
  EXPECT_GT(ValueAt<float>(charging.out, 0), ValueAt<float>(after.out, 0));  // the charger lifts the voltage
  EXPECT_EQ(Io(h, 2, {}, std::vector<uint8_t>(8)).out[4], BatteryDriver::kCharging);
  // Two hours are enough to go from 42 to 100, where the level stops and the status changes from
  // charging to complete.
  clock->Advance(2 * kHourMs);
  EXPECT_EQ(Io(h, 2, {}, std::vector<uint8_t>(8)).out[4], BatteryDriver::kChargeComplete);
  EXPECT_EQ(Io(h, 1, {}, std::vector<uint8_t>(8)).out[4], 100);
  EXPECT_NEAR(battery.Voltage(), 4.15f, 1e-4);

  battery.SetCharger(false);
  EXPECT_EQ(battery.Status(), BatteryDriver::kDischarging);
  // At about 8 points an hour a full battery is empty well before 20 hours, so this checks that
  // the level stops at 0 and the voltage at 3.25.
  clock->Advance(20 * kHourMs);
  EXPECT_EQ(battery.Percent(), 0.0);
  EXPECT_NEAR(battery.Voltage(), 3.25f, 1e-4);

  // Request 22 reads its value from the output buffer and 23 gives it back.
  EXPECT_TRUE(Io(h, 22, {}, Word(3)).ok);
  EXPECT_EQ(WordAt(Io(h, 23, {}, Word(0)).out, 0), 3u);
}

// The 12-byte sample holds the altitude as an integer at offset 4 and the pressure as a float at
// offset 8. Request 100 has to come before real readings.
TEST_F(DeviceModels, BarometerReadsZeroUntilStartedThenThePressureOfItsAltitude) {
  HANDLE h = Open(u"BAR1:");
  IoResult idle = Io(h, 1, {}, std::vector<uint8_t>(12));
  EXPECT_EQ(idle.out, std::vector<uint8_t>(12));
  EXPECT_TRUE(Io(h, 100, {}, {}).ok);

  IoResult sample = Io(h, 1, {}, std::vector<uint8_t>(12));
  EXPECT_EQ(sample.returned, 12u);
  // The standard atmosphere, with 1013.25 hPa at sea level, gives about 998.9 hPa at 120 m, so the
  // two fields agree.
  EXPECT_NEAR(ValueAt<float>(sample.out, 8), 998.9f, 0.2f);
  EXPECT_NEAR(ValueAt<int32_t>(sample.out, 4), 120, 1);

  // The cast keeps the bit pattern of -5, which is read back below as a signed integer.
  EXPECT_TRUE(Io(h, 2, {}, Word(static_cast<uint32_t>(-5))).ok);  // calibrate to 5 m below sea level
  EXPECT_EQ(ValueAt<int32_t>(Io(h, 1, {}, std::vector<uint8_t>(12)).out, 4), -5);

  // The expected value still starts from 998.9: calibrating changed the altitude reported, not the
  // pressure.
  clock->Advance(90 * 60 * 1000);  // the weather moves the pressure
  EXPECT_NEAR(devices.barometer().PressureHpa(), 998.9f + 1.48f, 0.2f);

  IoResult range = Io(h, 5, {}, std::vector<uint8_t>(8));
  EXPECT_EQ(ValueAt<int32_t>(range.out, 0), -700);
  EXPECT_EQ(ValueAt<int32_t>(range.out, 4), 9000);
  // One byte less than the 12-byte sample is refused rather than filled in part.
  EXPECT_FALSE(Io(h, 1, {}, std::vector<uint8_t>(11)).ok);
}

// Request 3 switches the power, and requests 6 and 2 fail until it has been sent with 1.
TEST_F(DeviceModels, GpsReceiverAnswersOnlyWhenPoweredAndFixesAfterFiveSeconds) {
  HANDLE h = Open(u"GPS1:");
  // The 0xCC filling shows that the zero read while searching was written by the driver and not
  // left over from the buffer.
  std::vector<uint8_t> record(424, 0xCC);
  EXPECT_FALSE(Io(h, 6, {}, record).ok);
  EXPECT_FALSE(Io(h, 2, {}, Word(1)).ok);
  EXPECT_TRUE(Io(h, 3, {}, Word(1)).ok);

  IoResult searching = Io(h, 6, {}, record);
  EXPECT_TRUE(searching.ok);
  EXPECT_EQ(searching.returned, 424u);
  EXPECT_EQ(ValueAt<double>(searching.out, 0), 0.0);
  // Five seconds after power-on the position appears, as doubles at offsets 0 and 8.
  clock->Advance(5000);
  IoResult fixed = Io(h, 6, {}, record);
  EXPECT_DOUBLE_EQ(ValueAt<double>(fixed.out, 0), 41.3874);
  EXPECT_DOUBLE_EQ(ValueAt<double>(fixed.out, 8), 2.1686);
  EXPECT_EQ(WordAt(fixed.out, 44), 3u);
  // The older record is 8 bytes of floats, so the same coordinate is compared at float precision.
  IoResult older = Io(h, 1, {}, std::vector<uint8_t>(8));
  EXPECT_FLOAT_EQ(ValueAt<float>(older.out, 4), 2.1686f);

  // Request 2 acts by value: 3 restarts the search and is remembered as the last start, 8 turns
  // Dgps on, and 6 is refused even with the power on.
  EXPECT_TRUE(Io(h, 2, {}, Word(3)).ok);
  EXPECT_EQ(devices.gps().LastStart(), 3u);
  EXPECT_EQ(ValueAt<double>(Io(h, 6, {}, record).out, 0), 0.0);  // a restart searches again
  EXPECT_TRUE(Io(h, 2, {}, Word(8)).ok);
  EXPECT_TRUE(devices.gps().Dgps());
  EXPECT_FALSE(Io(h, 2, {}, Word(6)).ok);
  EXPECT_TRUE(Io(h, 4, {}, {1}).ok);
  EXPECT_EQ(devices.gps().UpdateState(), 1);
  EXPECT_TRUE(Io(h, 3, {}, Word(0)).ok);
  EXPECT_FALSE(devices.gps().Powered());
}

// Request 0x1B2034 returns two words. The first goes from 1 to 2 when 0x1B2038 starts a
// calibration, and back to 1 after five seconds, with 3 in the second word.
TEST_F(DeviceModels, CompassCalibratesInFiveSecondsAndCountsSteps) {
  HANDLE h = Open(u"COM7:");
  EXPECT_EQ(WordAt(Io(h, 0x1B2004, {}, Word(0)).out, 0), 45u);
  EXPECT_EQ(WordAt(Io(h, 0x1B2034, {}, std::vector<uint8_t>(8)).out, 0), 1u);
  EXPECT_TRUE(Io(h, 0x1B2038, {}, Word(0)).ok);
  EXPECT_EQ(WordAt(Io(h, 0x1B2034, {}, std::vector<uint8_t>(8)).out, 0), 2u);
  clock->Advance(5000);
  IoResult calibrated = Io(h, 0x1B2034, {}, std::vector<uint8_t>(8));
  EXPECT_EQ(WordAt(calibrated.out, 0), 1u);
  EXPECT_EQ(WordAt(calibrated.out, 4), 3u);

  EXPECT_TRUE(Io(h, 0x1B2064, {}, {}).ok);
  // One minute of counting gives 100 steps, and the second word is 1 while counting runs.
  clock->Advance(60000);
  IoResult steps = Io(h, 0x1B2074, {}, std::vector<uint8_t>(8));
  EXPECT_EQ(WordAt(steps.out, 0), 100u);
  EXPECT_EQ(WordAt(steps.out, 4), 1u);
  EXPECT_TRUE(Io(h, 0x1B2068, {}, {}).ok);
  // After 0x1B2068 another minute adds nothing but the total stays; it takes 0x1B206C to clear it.
  clock->Advance(60000);
  EXPECT_EQ(devices.compass().Steps(), 100u);
  EXPECT_TRUE(Io(h, 0x1B206C, {}, {}).ok);
  EXPECT_EQ(devices.compass().Steps(), 0u);
  EXPECT_EQ(ValueAt<int32_t>(Io(h, 0x1B2054, {}, std::vector<uint8_t>(12)).out, 8), 1000);
}

// The status word is a set of bits: 4 at rest, 7 once the cable adds bits 1 and 2, and 3 after
// request 4 clears bit 4.
TEST_F(DeviceModels, UsbStatusBitsAndBusClients) {
  HANDLE ufn = Open(u"UFN1:");
  EXPECT_EQ(WordAt(Io(ufn, 3, {}, Word(0)).out, 0), 4u);
  devices.usbFunction().SetCable(true);
  EXPECT_EQ(WordAt(Io(ufn, 3, {}, Word(0)).out, 0), 7u);
  EXPECT_TRUE(Io(ufn, 4, {}, Word(0)).ok);
  EXPECT_EQ(WordAt(Io(ufn, 3, {}, Word(0)).out, 0), 3u);
  EXPECT_TRUE(Io(ufn, 10, {}, Word(0x55)).ok);
  EXPECT_EQ(WordAt(Io(ufn, 9, {}, Word(0)).out, 0), 0x55u);

  HANDLE bus = Open(platform::devices::kUsbBusName);
  // The information block starts with the client name as UTF-16 text ended by a zero, which is why
  // its start can be read as a string.
  IoResult info = Io(bus, 0x22000C, {}, std::vector<uint8_t>(756));
  EXPECT_EQ(info.returned, 756u);
  EXPECT_EQ(platform::ToUtf8(reinterpret_cast<const char16_t*>(info.out.data())), "Serial_Class");

  std::u16string storage = platform::devices::kMassStorageClient;
  // The 256 bytes start as zeros, so the copied UTF-16 text, two bytes a character, is followed by
  // its terminator. Bus requests take the name as input.
  std::vector<uint8_t> name(256);
  std::memcpy(name.data(), storage.data(), storage.size() * 2);
  // 0x220010 changes the current client alone, and 0x220018 the default.
  EXPECT_TRUE(Io(bus, 0x220010, name, {}).ok);
  EXPECT_EQ(devices.usbBus().CurrentClient(), storage);
  EXPECT_EQ(devices.usbBus().DefaultClient(), u"Serial_Class");
  EXPECT_TRUE(Io(bus, 0x220018, name, {}).ok);
  EXPECT_EQ(devices.usbBus().DefaultClient(), storage);
  // Changing the first byte makes a name the bus does not know, which it must refuse.
  name[0] = 'X';
  EXPECT_FALSE(Io(bus, 0x220010, name, {}).ok);
}

// Requests name their channel in the first input byte. A silent channel such as 5 is a successful
// request with answer 0, while channel 8 makes the request itself fail.
TEST_F(DeviceModels, AntSensorsAnswerOnTheirChannels) {
  HANDLE h = Open(u"ANT1:");
  struct Case {
    uint8_t channel;
    uint8_t answer;
  } cases[] = {{0, 1}, {1, 1}, {5, 0}};
  for (const auto& c : cases) {
    IoResult r = Io(h, 20, {c.channel}, {0});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.out[0], c.answer) << int(c.channel);
  }
  EXPECT_FALSE(Io(h, 20, {8}, {0}).ok);
  // Channel 0 gives a value until request 24 is sent for it; after that it fails just as the
  // silent channel 5 does.
  EXPECT_EQ(WordAt(Io(h, 25, {0}, Word(0)).out, 0), 72u);
  EXPECT_FALSE(Io(h, 25, {5}, Word(0)).ok);
  EXPECT_TRUE(Io(h, 24, {0}, {}).ok);
  EXPECT_FALSE(Io(h, 25, {0}, Word(0)).ok);

  EXPECT_FALSE(Io(h, 22, {1}, std::vector<uint8_t>(34)).ok);  // not scanned yet
  EXPECT_EQ(Io(h, 21, {1}, {0}).out[0], 1);
  IoResult id = Io(h, 22, {1}, std::vector<uint8_t>(34));
  EXPECT_EQ(id.returned, 34u);
  EXPECT_EQ((std::vector<uint8_t>(id.out.begin(), id.out.begin() + 8)),
            (std::vector<uint8_t>{0x10, 0x32, 0x54, 0x76, 122, 'C', 'A', 'D'}));
  // One channel byte is followed by the four bytes stored as that channel's client id.
  EXPECT_TRUE(Io(h, 23, {2, 0x41, 0x42, 0x43, 0x44}, {}).ok);
  EXPECT_EQ(devices.ant().ChannelState(2).clientId, (std::array<uint8_t, 4>{0x41, 0x42, 0x43, 0x44}));
  EXPECT_TRUE(Io(h, 26, Word(2100), {}).ok);
  EXPECT_EQ(devices.ant().Circumference(), 2100u);
}

// BAK1: and LIT1: act on the same backlight state, so a change through one shows in the other. The
// 72-byte record is 18 words, and byte offset 32 is Settings()[8].
TEST_F(DeviceModels, BacklightIdleTimeAndAutomaticLevel) {
  HANDLE bak = Open(u"BAK1:");
  HANDLE lit = Open(u"LIT1:");
  clock->Advance(1500);
  EXPECT_EQ(WordAt(Io(bak, 7, {}, Word(0)).out, 0), 1500u);
  EXPECT_TRUE(Io(bak, 8, {}, {}).ok);
  EXPECT_EQ(devices.backlight().IdleMs(), 0u);

  EXPECT_TRUE(Io(lit, 3, {}, {}).ok);
  IoResult record = Io(bak, 1, {}, std::vector<uint8_t>(72));
  EXPECT_EQ(record.returned, 72u);
  EXPECT_EQ(WordAt(record.out, 32), 1u);
  EXPECT_EQ(WordAt(record.out, 20), 60u);
  EXPECT_TRUE(Io(lit, 4, {}, {}).ok);
  EXPECT_EQ(devices.backlight().Settings()[8], 0u);
  EXPECT_EQ(WordAt(Io(lit, 2, {}, Word(0)).out, 0), 350u);

  // Starts from the record just read so that the other settings go back unchanged; request 2 takes
  // it from the output buffer.
  std::vector<uint8_t> changed = record.out;
  changed[0] = 90;
  EXPECT_TRUE(Io(bak, 2, {}, changed).ok);
  EXPECT_EQ(devices.backlight().Settings()[0], 90u);
}

// The card identity needs room for 40 bytes: 39 is refused, and so is a full buffer once the card
// is taken out.
TEST_F(DeviceModels, KernelAnswersBootModeAndCardIdentity) {
  auto& kernel = devices.kernel();
  kernel.SetBootMode(2);
  uint32_t mode = 0;
  DWORD returned = 0;
  EXPECT_TRUE(
      KernelIoControl(platform::devices::SimulatedKernel::kBootMode, nullptr, 0, &mode, 4, &returned));
  EXPECT_EQ(mode, 2u);
  uint8_t cid[40] = {};
  EXPECT_TRUE(KernelIoControl(platform::devices::SimulatedKernel::kSdCardId, nullptr, 0, cid, 40, &returned));
  EXPECT_EQ(returned, 40u);
  EXPECT_EQ(cid[1], 'S');
  EXPECT_FALSE(
      KernelIoControl(platform::devices::SimulatedKernel::kSdCardId, nullptr, 0, cid, 39, &returned));
  kernel.SetSdCard(false);
  EXPECT_FALSE(
      KernelIoControl(platform::devices::SimulatedKernel::kSdCardId, nullptr, 0, cid, 40, &returned));
}

}  // namespace
