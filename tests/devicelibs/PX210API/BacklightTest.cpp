/*
 * Calls the backlight exports by name through the fixture's Int, Word and Call helpers, then looks
 * at what a simulated driver logged. The driver keeps 18 settings words: request 1 reads the whole
 * record and request 2 writes it back, so a setter is a read, one changed word and a write. The
 * Backlight fixture opens the device before a test body runs, while BacklightClosed starts without
 * that open. Scripted failures have to be set before the call they aim at.
 */
#include "Px210Fixture.h"

namespace px210_test {
namespace {

using Settings = std::array<uint32_t, 18>;

std::vector<uint8_t> RecordBytes(const Settings& words) {
  // The 72 bytes are 18 words of 4 bytes, copied in the host's byte order, so they compare
  // directly with the buffer the driver logged.
  std::vector<uint8_t> bytes(72);
  std::memcpy(bytes.data(), words.data(), 72);
  return bytes;
}

class Backlight : public Px210Test {
 protected:
  void SetUp() override { ASSERT_EQ(Int("blOpenDevice"), 1); }
  platform::devices::BacklightDriver& driver() { return devices.backlight(); }
};

TEST_F(Backlight, GettersReadTheWholeRecordEachTime) {
  driver().SetWord(0, 25);
  driver().SetWord(5, 70);
  driver().SetWord(8, 9);
  struct Case {
    const char* name;
    uint32_t value;
  } cases[] = {{"blGetTimeout", 25}, {"blGetLevel", 70}};
  for (const auto& c : cases) EXPECT_EQ(Word(c.name), c.value) << c.name;
  EXPECT_EQ(Int("blIsAutoLevel"), 1);  // the flag word normalised
  auto log = driver().Requests();
  // Two cases plus blIsAutoLevel make three requests, each a full 72-byte read: a getter doesn't
  // answer from an earlier getter's record.
  ASSERT_EQ(log.size(), 3u);
  for (const auto& r : log) {
    EXPECT_EQ(r.code, 1u);
    EXPECT_EQ(r.outputSize, 72u);
    EXPECT_TRUE(r.input.empty());
  }
}

TEST_F(Backlight, SettersWriteTheRecordAsTheDriverLastReportedIt) {
  driver().SetWord(0, 30);
  driver().SetWord(8, 1);
  driver().SetWord(17, 0xDEAD);
  struct Case {
    const char* name;
    int word;
    uint32_t value;
  } cases[] = {{"blSetLevel", 5, 77}, {"blSetTimeout", 0, 120}};
  for (const auto& c : cases) {
    // Taken afresh in each round, because the first setter's change stays in the driver: the
    // blSetTimeout round already expects 77 in word 5.
    Settings expected = driver().Settings();
    expected[static_cast<size_t>(c.word)] = c.value;
    driver().ClearLog();
    EXPECT_EQ(Call<int32_t>(c.name, c.value), 1) << c.name;
    auto log = driver().Requests();
    ASSERT_EQ(log.size(), 2u) << c.name;
    EXPECT_EQ(log[0].code, 1u);
    EXPECT_EQ(log[1].code, 2u);
    EXPECT_TRUE(log[1].input.empty());
    EXPECT_EQ(log[1].outputSent, RecordBytes(expected)) << c.name;
    EXPECT_EQ(driver().Settings(), expected) << c.name;
  }
  driver().FailRequest(2, 1);
  EXPECT_EQ(Call<int32_t>("blSetLevel", 10u), 0);
}

TEST_F(Backlight, AFailedReadKeepsTheLastGoodRecord) {
  // One failure, spent by the first getter; the second read succeeds and brings the driver's 60.
  driver().FailRequest(1, 1);
  EXPECT_EQ(Word("blGetLevel"), 0u);  // nothing read yet
  EXPECT_EQ(Word("blGetLevel"), 60u);

  driver().SetWord(5, 99);
  // With no count the failure lasts: both getters and the setter's own read below fail, so they
  // work from the record read before word 5 became 99.
  driver().FailRequest(1);
  EXPECT_EQ(Word("blGetLevel"), 60u);
  EXPECT_EQ(Word("blGetTimeout"), 30u);
  driver().ClearLog();
  EXPECT_EQ(Call<int32_t>("blSetTimeout", 45u), 1);
  Settings written{};
  written[0] = 45;
  written[5] = 60;  // as last read, not the driver's 99
  EXPECT_EQ(driver().RequestsWith(2).at(0).outputSent, RecordBytes(written));
}

TEST_F(Backlight, LightenSignalsTheChangeEventOnlyWhileOpen) {
  HANDLE event = OpenEventW(EVENT_ALL_ACCESS, FALSE, u"BackLightChangeEvent");
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
  EXPECT_EQ(Int("blLighten"), 1);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);  // resets by itself
  EXPECT_EQ(Int("blCloseDevice"), 1);
  EXPECT_EQ(Int("blLighten"), 0);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
  CloseHandle(event);
  EXPECT_EQ(devices.backlight().OpenHandles(), 0);
}

using BacklightClosed = Px210Test;

TEST_F(BacklightClosed, LightenAnswersZeroBeforeTheFirstOpen) {
  EXPECT_EQ(Int("blLighten"), 0);
  EXPECT_EQ(Word("blGetLevel"), 0u);
}

// The wake event is made once, however often the driver fails to open.
TEST_F(BacklightClosed, RetriedOpensKeepOneEvent) {
  devices.backlight().FailOpen(2);
  EXPECT_EQ(Int("blOpenDevice"), 0);
  // Counted after the first failed open, so the event is already included; the later successful
  // open then adds just the driver's handle.
  size_t handles = platform::OpenHandleCount();
  EXPECT_EQ(Int("blOpenDevice"), 0);
  EXPECT_EQ(platform::OpenHandleCount(), handles);
  EXPECT_EQ(Int("blLighten"), 1);
  EXPECT_EQ(Int("blOpenDevice"), 1);
  EXPECT_EQ(platform::OpenHandleCount(), handles + 1);
}

// Switching the automatic level answers the request's result, not the closing's.
TEST_F(Backlight, AutomaticLevelUsesItsOwnLightSensorHandle) {
  ASSERT_EQ(Int("litOpenDevice"), 1);
  auto& light = devices.lightSensor();
  struct Case {
    int32_t on;
    int failOpen, failRequest;
    int32_t result;
    // The request expected, or 0 when the call's own open fails and nothing is sent. An argument
    // of 7 switches on like 1.
    DWORD code;
  } cases[] = {
      {1, 0, 0, 1, 3}, {7, 0, 0, 1, 3}, {0, 0, 0, 1, 4}, {1, 0, 1, 0, 3}, {0, 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    light.ClearLog();
    if (c.failOpen) light.FailOpen(1);
    if (c.failRequest) light.FailRequest(platform::devices::kAnyCode, 1);
    EXPECT_EQ(Call<int32_t>("blEnAutoLevel", c.on), c.result) << c.on;
    auto log = light.Requests();
    ASSERT_EQ(log.size(), c.code ? 1u : 0u);
    if (c.code) {
      EXPECT_EQ(log[0].code, c.code);
      EXPECT_EQ(log[0].outputSize, 0u);
    }
    EXPECT_EQ(light.OpenHandles(), 1) << "the cached handle stays, the call's own is closed";
  }
  // The last switch that succeeded was the third case, to off; the two failed ones after it left
  // the flag word alone.
  EXPECT_EQ(Int("blIsAutoLevel"), 0);
  Call<int32_t>("blEnAutoLevel", 1);
  EXPECT_EQ(Int("blIsAutoLevel"), 1);
  devices.lightSensor().SetAmbient(800);
  EXPECT_EQ(Word("litGetLevel"), 800u);
}

}  // namespace
}  // namespace px210_test
