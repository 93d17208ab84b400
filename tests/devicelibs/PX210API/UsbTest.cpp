/*
 * Checks how the library switches the USB client between serial and mass storage, and how it reads
 * the current one back. Two simulated drivers take part: the function driver answers the status
 * request (3) and takes the enable flag (4), while the bus driver receives the client name. Tests
 * script the answers and use the manual clock's time stamps to check the order and spacing of the
 * steps.
 */
#include "Px210Fixture.h"
#include "platform/win32/Utf.h"

namespace px210_test {
namespace {

// The name sits as UTF-16 at the start of a zero-filled 256-byte field, so it may have at most 128
// units; Serial_Class takes 24 bytes.
std::vector<uint8_t> ClientName(const std::u16string& name) {
  std::vector<uint8_t> bytes(256);
  std::memcpy(bytes.data(), name.data(), name.size() * 2);
  return bytes;
}

std::vector<uint8_t> ClientInfo(const std::u16string& name, size_t size = 756) {
  std::vector<uint8_t> bytes = ClientName(name);
  bytes.resize(size);
  return bytes;
}

class Usb : public Px210Test {
 protected:
  platform::devices::UsbFunctionDriver& function() { return devices.usbFunction(); }
  platform::devices::UsbBusDriver& bus() { return devices.usbBus(); }
};

// With the cable in and the function enabled, the expected sequence is disable at 0 ms, switch the
// bus at 1000 ms and enable again at 2000 ms.
TEST_F(Usb, SwitchingTheClientCyclesAnActiveFunction) {
  ASSERT_EQ(Int("usbOpenDevice"), 1);
  function().SetCable(true);
  function().ClearLog();
  uint32_t start = GetTickCount();
  Call<void>("usbSetFunctionMode", int32_t{1});

  auto requests = function().Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].code, 3u);
  EXPECT_EQ(requests[1].code, 4u);
  EXPECT_EQ(requests[1].outputSent, Bytes(0));
  EXPECT_EQ(requests[1].timeMs, start);
  EXPECT_EQ(requests[2].code, 4u);
  EXPECT_EQ(requests[2].outputSent, Bytes(1));
  EXPECT_EQ(requests[2].timeMs, start + 2000);

  auto switches = bus().Requests();
  ASSERT_EQ(switches.size(), 2u);
  const DWORD codes[] = {0x220010, 0x220018};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(switches[i].code, codes[i]);
    EXPECT_EQ(switches[i].input, ClientName(u"Serial_Class"));
    EXPECT_EQ(switches[i].outputSize, 0u);
    EXPECT_EQ(switches[i].timeMs, start + 1000);
  }
  EXPECT_EQ(bus().OpenHandles(), 0);
  EXPECT_TRUE(function().Enabled());
}

TEST_F(Usb, AnInactiveFunctionIsSwitchedWithoutCycling) {
  struct Case {
    const char* what;
    bool open;
    uint32_t status;
    int32_t mode;
    std::u16string client;
  } cases[] = {
      {"cable in, function disabled", true, 3, 0, u"Mass_Storage_Class"},
      {"no cable", true, 4, 1, u"Serial_Class"},
      {"UFN1 not open", false, 7, 0, u"Mass_Storage_Class"},
  };
  // The cases share one fixture and their modes alternate 0, 1, 0, so from the second case on a
  // switch that did nothing would leave the previous client in place and fail.
  for (const auto& c : cases) {
    if (c.open)
      ASSERT_EQ(Int("usbOpenDevice"), 1);
    else
      Int("usbCloseDevice");
    function().ClearLog();
    function().Answer(3, Bytes(c.status), 1);
    uint32_t start = GetTickCount();
    Call<void>("usbSetFunctionMode", c.mode);
    EXPECT_EQ(function().RequestsWith(4).size(), 0u) << c.what;
    // An unchanged tick count shows that the two 1000 ms waits are skipped too.
    EXPECT_EQ(GetTickCount(), start) << c.what;
    EXPECT_EQ(bus().CurrentClient(), c.client) << c.what;
    EXPECT_EQ(bus().DefaultClient(), c.client) << c.what;
    function().ClearScript();
  }
}

// Mode 1 needs the full 756 bytes and a name other than Mass_Storage_Class; 700 bytes or a failed
// request give 0. Mass_Storage_Class2 gives 1, so the whole name is compared and not just a
// prefix.
TEST_F(Usb, FunctionModeIsSerialOnlyForAWholeAnswerNamingAnotherClient) {
  struct Case {
    const char* what;
    std::vector<uint8_t> answer;  // empty: the request fails
    int32_t mode;
  } cases[] = {
      {"serial", ClientInfo(u"Serial_Class"), 1},
      {"mass storage", ClientInfo(u"Mass_Storage_Class"), 0},
      {"short answer", ClientInfo(u"Serial_Class", 700), 0},
      {"request failed", {}, 0},
      {"a longer name", ClientInfo(u"Mass_Storage_Class2"), 1},
  };
  for (const auto& c : cases) {
    bus().ClearLog();
    if (c.answer.empty())
      bus().FailRequest(0x22000C, 1);
    else
      bus().Answer(0x22000C, c.answer, 1);
    EXPECT_EQ(Int("usbGetFunctionMode"), c.mode) << c.what;
    auto log = bus().Requests();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].outputSize, 756u);
    EXPECT_TRUE(log[0].input.empty());
    EXPECT_EQ(bus().OpenHandles(), 0);
  }
  auto opens = bus().Opens();
  EXPECT_EQ(opens.back().access, GENERIC_READ);
  EXPECT_EQ(opens.back().share, FILE_SHARE_READ);
  EXPECT_TRUE(debugLines.empty());
}

TEST_F(Usb, AMissingBusIsReportedAndReadsZero) {
  bus().FailOpen(1, ERROR_ACCESS_DENIED);
  EXPECT_EQ(Int("usbGetFunctionMode"), 0);
  platform::UnregisterDeviceManagerEntry(u"UFN1:");
  EXPECT_EQ(Int("usbGetFunctionMode"), 0);
  // 5 is the scripted ERROR_ACCESS_DENIED; 259 is ERROR_NO_MORE_ITEMS, reported once the UFN1:
  // entry has been removed.
  EXPECT_EQ(debugLines,
            (std::vector<std::string>{"invalid usb handle, error = 5", "invalid usb handle, error = 259"}));
  EXPECT_TRUE(bus().Requests().empty());
}

}  // namespace
}  // namespace px210_test
