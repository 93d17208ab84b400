/*
 * Checks the exports for reboot, power down, the power-off alarm flag, boot mode, card identity,
 * buttons, LED and idle time. The tests call an export by name, then look at what reached the
 * simulated kernel, registry or drivers and at what came back to the caller. The fixture clears
 * the kernel and power request records before a test body runs, which is why exact counts can be
 * checked.
 */
#include "Px210Fixture.h"

namespace px210_test {
namespace {

using SystemFunctions = Px210Test;

TEST_F(SystemFunctions, RebootFlushesEveryRootFirst) {
  std::vector<std::pair<HKEY, int>> flushes;  // each root with the reboots seen so far
  // Pairing a root with the reboot count at that moment proves the order: a flush that came after
  // the reboot would be stored with 1 instead of 0.
  platform::SetRegistryFlushObserver(
      [&](HKEY key) { flushes.emplace_back(key, devices.kernel().Reboots()); });
  EXPECT_EQ(Int("PX210Reboot"), 1);
  EXPECT_EQ(flushes,
            (std::vector<std::pair<HKEY, int>>{
                {HKEY_LOCAL_MACHINE, 0}, {HKEY_CLASSES_ROOT, 0}, {HKEY_CURRENT_USER, 0}, {HKEY_USERS, 0}}));
  EXPECT_EQ(devices.kernel().Reboots(), 1);
  auto calls = platform::KernelIoCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].code, 0x0101003Cu);
  EXPECT_TRUE(calls[0].input.empty());
  EXPECT_EQ(calls[0].outputSize, 0u);
}

TEST_F(SystemFunctions, PowerDownAsksForTheForcedOffState) {
  EXPECT_EQ(Word("PX210PowerDown"), 0u);
  // The handler's error must come back as the export's own result. The refused request is recorded
  // as well, hence the two requests below.
  platform::SetPowerStateHandler([](const platform::PowerStateRequest&) { return DWORD(ERROR_GEN_FAILURE); });
  EXPECT_EQ(Word("PX210PowerDown"), static_cast<uint32_t>(ERROR_GEN_FAILURE));
  auto requests = platform::PowerStateRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].stateName, u"");
  EXPECT_EQ(requests[0].state, 0x20000u);
  EXPECT_EQ(requests[0].options, 0x1000u);
}

TEST_F(SystemFunctions, PowerOffAlarmNeedsItsKey) {
  Call<void>("EnPowerOffAlarm", 1u);
  EXPECT_EQ(Word("IsPowerOffAlarm"), 0u);
  HKEY key;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"ControlPanel\\Alarm", 0, 0, &key), ERROR_FILE_NOT_FOUND);

  ASSERT_EQ(
      RegCreateKeyExW(HKEY_CURRENT_USER, u"ControlPanel\\Alarm", 0, nullptr, 0, 0, nullptr, &key, nullptr),
      ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(Word("IsPowerOffAlarm"), 0u);  // no value yet
  size_t openKeys = platform::OpenRegistryKeyCount();
  // 7 shows that the value is stored whole, not reduced to 0 or 1; being written last, it is also
  // what must survive the reload.
  for (uint32_t flag : {1u, 0u, 7u}) {
    Call<void>("EnPowerOffAlarm", flag);
    EXPECT_EQ(Word("IsPowerOffAlarm"), flag);
    EXPECT_EQ(Word("IsPowerOffAlarm"), flag);
  }
  // Equal counts mean the setter and getter closed the keys they opened.
  EXPECT_EQ(platform::OpenRegistryKeyCount(), openKeys);
  platform::ReloadRegistry();
  EXPECT_EQ(Word("IsPowerOffAlarm"), 7u);
}

TEST_F(SystemFunctions, KernelReadsBootModeAndCardIdentity) {
  devices.kernel().SetBootMode(3);
  EXPECT_EQ(Word("GetBootMode"), 3u);
  uint8_t cid[40];
  std::memset(cid, 0xEE, sizeof cid);
  EXPECT_EQ(Call<int32_t>("GetSDCID", cid), 1);
  EXPECT_EQ(cid[1], 'S');
  auto calls = platform::KernelIoCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].code, 0x01010FA4u);
  EXPECT_EQ(calls[0].outputSize, 4u);
  EXPECT_EQ(calls[1].code, 0x01010FB0u);
  EXPECT_TRUE(calls[1].input.empty());
  EXPECT_EQ(calls[1].outputSize, 40u);

  devices.kernel().SetSdCard(false);
  EXPECT_EQ(Call<int32_t>("GetSDCID", cid), 0);
  // A failing kernel call may still have written to the buffer, so the export must return 0 here
  // and not 0x5A5A5A5A.
  platform::SetKernelIoHandler([](DWORD, const void*, DWORD, void* out, DWORD, DWORD*) {
    std::memset(out, 0x5A, 4);  // scribbles, then fails
    return FALSE;
  });
  EXPECT_EQ(Word("GetBootMode"), 0u);
}

TEST_F(SystemFunctions, ButtonsAndLedReachTheDrivers) {
  EXPECT_EQ(Call<int32_t>("EnableMenuButton", 0u), 1);
  EXPECT_FALSE(devices.keys().MenuButtonEnabled());
  EXPECT_TRUE(devices.keys().ButtonsEnabled());
  EXPECT_EQ(Call<int32_t>("SetLEDState", 5u), 1);
  EXPECT_EQ(Word("GetLEDState"), 5u);
  clock->Advance(2500);
  EXPECT_EQ(Word("GetPX210IdleTime"), 2500u + 0u);
  EXPECT_EQ(Int("ResetPX210IdleTime"), 1);
  EXPECT_EQ(Word("GetPX210IdleTime"), 0u);
  // This test opens no device itself, so handles opened by the exports for their own calls must be
  // closed by now.
  EXPECT_EQ(
      devices.keys().OpenHandles() + devices.battery().OpenHandles() + devices.backlight().OpenHandles(), 0);
}

}  // namespace
}  // namespace px210_test
