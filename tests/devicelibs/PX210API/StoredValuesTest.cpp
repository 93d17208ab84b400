// What a setter stores, its getter reads back, as on the device: the simulated drivers keep
// every value a write request hands them.
#include <functional>

#include "Px210Fixture.h"

namespace px210_test {
namespace {

using StoredValues = Px210Test;

TEST_F(StoredValues, EveryGetterReadsWhatItsSetterStored) {
  struct Case {
    const char* name;
    const char* open;  // null: the export opens its driver for the call
    std::function<int32_t(uint32_t)> set;
    std::function<uint32_t()> get;
  } cases[] = {
      {"backlight level", "blOpenDevice", [&](uint32_t v) { return Call<int32_t>("blSetLevel", v); },
       [&] { return Word("blGetLevel"); }},
      {"backlight timeout", "blOpenDevice", [&](uint32_t v) { return Call<int32_t>("blSetTimeout", v); },
       [&] { return Word("blGetTimeout"); }},
      {"message volume", "buzzOpenDevice",
       [&](uint32_t v) { return Call<int32_t>("buzzSetMessageVolume", static_cast<int32_t>(v)); },
       [&] { return static_cast<uint32_t>(Int("buzzGetMessageVolume")); }},
      {"LED state", nullptr, [&](uint32_t v) { return Call<int32_t>("SetLEDState", v); },
       [&] { return Word("GetLEDState"); }},
      {"mass-storage object", "usbOpenDevice",
       [&](uint32_t v) { return Call<int32_t>("usbSetMSObject", &v); },
       [&] {
         uint32_t v = 0;
         Call<int32_t>("usbGetMSObject", &v);
         return v;
       }},
  };
  for (const Case& c : cases) {
    if (c.open != nullptr) {
      ASSERT_EQ(Int(c.open), 1) << c.name;
    }
    for (uint32_t value : {1u, 2u}) {
      EXPECT_NE(c.set(value), 0) << c.name;
      EXPECT_EQ(c.get(), value) << c.name;
    }
  }
}

}  // namespace
}  // namespace px210_test
