// The speed controls: the speed's text, the alarm look while the driver is too fast (the
// engine's alarm flag, or above the road's limit), painted in red and bordered and given
// back afterwards, and the units label beside the control.
#include <gtest/gtest.h>

#include <string>

#include "app/ControlsFixture.h"
#include "app/UserControlVelocity.h"
#include "app/UserControlVelocityBig.h"

namespace app_test {
namespace {

constexpr uint32_t kAlertRed = 0x0000D5;       // colour word
constexpr uint32_t kAlertRedPixel = 0xD50000;  // as the screen reads it
constexpr int kKmh = 1;

class VelocityControl : public ControlsTest {
 protected:
  // The control in a plate with its units label, the plate in a box with another units
  // label further out.
  void ShowSpeed(const char* type) {
    SkinFile("pageSpeedTest.xml", std::string("<page id=\"pageSpeedTest\"><box id=\"outer\" flex=\"1\">"
                                              "<box id=\"plate\" class=\"speedPlate\" minimumHeight=\"48\">"
                                              "<usercontrol type=\"") +
                                      type +
                                      "\" id=\"speed\" flex=\"1\"/>"
                                      "<label id=\"lblUnits\" class=\"speedUnits\"/></box>"
                                      "<label id=\"lblOuterUnits\"/></box></page>");
    ShowPage("pageSpeedTest");
    speed = Find<TUserControlVelocity>("speed");
    units = Find("lblUnits");
  }
  int RedPixels() {
    TRectIG rect = speed->GetScreenRect();
    return CountNear(rect, kAlertRedPixel, 30);
  }

  TUserControlVelocity* speed = nullptr;
  TPDAUIEngineElement* units = nullptr;
};

TEST_F(VelocityControl, TheAlarmIsTheEnginesFlagOrASpeedAboveTheRoadsLimit) {
  ShowSpeed("usercontrolVelocity");
  ASSERT_NE(speed, nullptr);
  TColorIG normal = speed->valueLabel->foreground[StateNormal];
  const struct {
    double speed, limit;
    bool flag, alarm;
  } cases[] = {
      {80, 0, false, false},                                                   // no known limit
      {80, 0, true, true},                                                     // the engine says so
      {51, 50, false, true}, {50, 50, false, false}, {50.5, 50, false, true},  // numbers, not whole
      {30, 50, true, true},  {0, 0, false, false},
  };
  for (const auto& c : cases) {
    std::string text = std::to_string(static_cast<int>(c.speed));
    fields.Set(kCampoVelocidad, c.speed, text.c_str(), kKmh, c.flag);
    fields.Set(kCampoLimiteVia, c.limit, "", kKmh);
    Paint();
    SCOPED_TRACE(testing::Message() << c.speed << " km/h, limit " << c.limit << ", flag " << c.flag);
    EXPECT_STREQ(speed->valueLabel->label.c_str(), text.c_str());
    EXPECT_EQ(RedPixels() > 0, c.alarm);
    EXPECT_EQ(speed->valueLabel->foreground[StateNormal], normal) << "given back after the paint";
    EXPECT_FALSE(speed->valueLabel->font.bordered);
    EXPECT_EQ(units->foreground[StateNormal], c.alarm ? TColorIG(kAlertRed) : normal);
    EXPECT_EQ(units->font.bordered, c.alarm);
    EXPECT_STREQ(units->label.c_str(), "km/h");
  }
}

TEST_F(VelocityControl, TheBigTwinHasItsOwnSkinFileAndTheSameAlarm) {
  ShowSpeed("usercontrolVelocityBig");
  ASSERT_NE(dynamic_cast<TUserControlVelocityBig*>(speed), nullptr);
  EXPECT_STREQ(speed->valueLabel->class_.c_str(), "speedValueBig");
  fields.Set(kCampoVelocidad, 95, "95", kKmh);
  fields.Set(kCampoLimiteVia, 90, "", kKmh);
  Paint();
  EXPECT_GT(RedPixels(), 10);
}

// The units label is looked up without report: the data-field name in the parent first,
// then "lblUnits" in the parent, then in the grandparent; none is no failure.
TEST_F(VelocityControl, TheUnitsLabelIsThePlatesThenTheOuterBoxs) {
  const struct {
    const char* plate;
    const char* outer;
    const char* found;
  } layouts[] = {
      {"<label id=\"lblPolivalentDataItemUnits\"/><label id=\"lblUnits\"/>", "",
       "lblPolivalentDataItemUnits"},
      {"<label id=\"lblUnits\"/>", "<label id=\"lblUnits\"/>", "plate"},
      {"", "<label id=\"lblUnits\"/>", "outer"},
      {"", "", nullptr},
  };
  int n = 0;
  for (const auto& layout : layouts) {
    std::string name = "pageUnits" + std::to_string(++n);
    SkinFile(name + ".xml", "<page id=\"" + name + "\"><box id=\"outer\" flex=\"1\"><box id=\"plate\">" +
                                "<usercontrol type=\"usercontrolVelocity\" id=\"speed\"/>" + layout.plate +
                                "</box>" + layout.outer + "</box></page>");
    ShowPage(name.c_str());
    fields.Set(kCampoVelocidad, 42, "42", kKmh);
    TPDAUIEngineElement* found = FindUnitsLabel(Find("speed"));
    if (layout.found == nullptr) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr) << layout.found;
      std::string where =
          std::string(found->id.c_str()) == "lblUnits" ? found->parent->id.c_str() : found->id.c_str();
      EXPECT_EQ(where, layout.found);
    }
    Paint();
    if (found != nullptr) {
      EXPECT_STREQ(found->label.c_str(), "km/h");
    }
    screen->Close(0);
    Tick();
  }
}

}  // namespace
}  // namespace app_test
