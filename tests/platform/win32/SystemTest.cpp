/*
 * Tests GUID scanning, kernel I/O requests, power state requests and the device search. The
 * request calls are recorded in order, whether or not a handler is set, and the handler decides
 * the answer. The device search runs over entries that the test registers itself. Records,
 * handlers and entries live outside the tests, so the fixture clears the first two and the device
 * test unregisters its own entries.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/win32/Files.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/System.h"

namespace {

// The result counts stored fields: three for the leading groups and one for each of the eight
// bytes after them, 11 in all. Scanning stops at the first mismatch, so a plus sign after the
// first group leaves 1. Text that ends before any field gives -1, while a wrong first character
// gives 0.
TEST(ScanGuid, ReadsFieldsAsSwscanfWould) {
  struct Case {
    const char16_t* text;
    int stored;
  } cases[] = {
      {u"E2BDC372-598F-4619-BC50-54B3F7848D35", 11},
      {u"e2bdc372-598f-4619-bc50-54b3f7848d35", 11},
      {u"  E2BDC372-598F-4619-BC50-54B3F7848D35", 11},
      {u"E2BDC372-598F", 2},
      {u"E2BDC372+598F-4619", 1},
      {u"XYZ", 0},
      {u"", -1},
      {u"   ", -1},
  };
  for (const auto& c : cases) {
    GUID guid{};
    EXPECT_EQ(platform::ScanGuid(c.text, &guid), c.stored);
  }
  GUID guid{};
  ASSERT_EQ(platform::ScanGuid(u"E2BDC372-598F-4619-BC50-54B3F7848D35", &guid), 11);
  EXPECT_EQ(guid.Data1, 0xE2BDC372u);
  EXPECT_EQ(guid.Data2, 0x598F);
  EXPECT_EQ(guid.Data3, 0x4619);
  // The last two groups are stored byte by byte in the order they are written, whatever the host's
  // byte order.
  const uint8_t data4[8] = {0xBC, 0x50, 0x54, 0xB3, 0xF7, 0x84, 0x8D, 0x35};
  EXPECT_EQ(std::memcmp(guid.Data4, data4, 8), 0);
}

class SystemCalls : public ::testing::Test {
 protected:
  // Requests left over from an earlier test would shift the counts and indices checked below.
  void SetUp() override {
    platform::ClearKernelIoCalls();
    platform::ClearPowerStateRequests();
  }
  void TearDown() override {
    platform::SetKernelIoHandler(nullptr);
    platform::SetPowerStateHandler(nullptr);
  }
};

TEST_F(SystemCalls, KernelRequestsAreRecordedAndAnsweredByTheHandler) {
  // The odd starting value shows that a failing call resets the count to 0.
  DWORD returned = 99;
  EXPECT_FALSE(KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, &returned));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  EXPECT_EQ(returned, 0u);

  platform::SetKernelIoHandler(
      [](DWORD code, const void* in, DWORD inSize, void* out, DWORD outSize, DWORD* done) {
        if (code != 0x01010FA4 || outSize < 4 || inSize != 1) return FALSE;
        // With the input byte 1 the answer is 0x11223345, stored on a little-endian host as 45 33
        // 22 11.
        uint32_t answer = 0x11223344u + *static_cast<const uint8_t*>(in);
        std::memcpy(out, &answer, 4);
        *done = 4;
        return TRUE;
      });
  uint8_t in = 1;
  uint32_t out[2] = {0, 0xFFFFFFFF};
  EXPECT_TRUE(KernelIoControl(0x01010FA4, &in, 1, out, sizeof out, &returned));
  EXPECT_EQ(returned, 4u);
  EXPECT_EQ(out[0], 0x11223345u);

  auto calls = platform::KernelIoCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].code, IOCTL_HAL_REBOOT);
  EXPECT_FALSE(calls[0].result);
  EXPECT_EQ(calls[1].code, 0x01010FA4u);
  EXPECT_EQ(calls[1].input, std::vector<uint8_t>{1});
  EXPECT_EQ(calls[1].outputSize, 8u);
  // The record holds the whole 8-byte output buffer, though the handler wrote only 4 bytes; the
  // second word keeps its FF filling.
  EXPECT_EQ(calls[1].output, (std::vector<uint8_t>{0x45, 0x33, 0x22, 0x11, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(calls[1].returned, 4u);
  EXPECT_TRUE(calls[1].result);
}

TEST_F(SystemCalls, PowerStatesAreCountedAndAnswered) {
  // With no handler set, the request succeeds, and its null name is recorded as an empty string.
  EXPECT_EQ(SetSystemPowerState(nullptr, POWER_STATE_OFF, POWER_FORCE), static_cast<DWORD>(ERROR_SUCCESS));
  platform::SetPowerStateHandler(
      [](const platform::PowerStateRequest&) { return DWORD(ERROR_ACCESS_DENIED); });
  EXPECT_EQ(SetSystemPowerState(u"on", POWER_STATE_ON, 0), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  auto requests = platform::PowerStateRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].stateName, u"");
  EXPECT_EQ(requests[0].state, POWER_STATE_OFF);
  EXPECT_EQ(requests[0].options, POWER_FORCE);
  EXPECT_EQ(requests[1].stateName, u"on");
}

TEST(DeviceManager, FindsDevicesByClassAndClosesTheSearchWithFindClose) {
  GUID usb{}, other{};
  platform::ScanGuid(u"E2BDC372-598F-4619-BC50-54B3F7848D35", &usb);
  platform::ScanGuid(u"00000000-0000-0000-0000-000000000001", &other);
  // This entry lacks the wanted class, so the search has to pass over it; the next one carries
  // that class second in its list.
  platform::RegisterDeviceManagerEntry({u"XYZ1:", u"$device\\XYZ1", u"$bus\\XYZ_0", {other}});
  platform::RegisterDeviceManagerEntry({u"UFN1:", u"$device\\UFN1", u"$bus\\USBFN_0", {other, usb}});

  DEVMGR_DEVICE_INFORMATION info{};
  info.dwSize = sizeof info;
  HANDLE search = FindFirstDevice(DeviceSearchByGuid, &usb, &info);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_EQ(std::u16string(info.szLegacyName), u"UFN1:");
  EXPECT_EQ(std::u16string(info.szBusName), u"$bus\\USBFN_0");
  EXPECT_FALSE(FindNextDevice(search, &info));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_ITEMS));
  EXPECT_TRUE(FindClose(search));

  info.dwSize = 1584;  // the 32-bit record's size is not this host's
  EXPECT_EQ(FindFirstDevice(DeviceSearchByGuid, &usb, &info), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  platform::UnregisterDeviceManagerEntry(u"UFN1:");
  info.dwSize = sizeof info;
  // When nothing matches, the first call itself reports the end of the list and there is no search
  // handle to close.
  EXPECT_EQ(FindFirstDevice(DeviceSearchByGuid, &usb, &info), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_ITEMS));
  platform::UnregisterDeviceManagerEntry(u"XYZ1:");
}

}  // namespace
