// The satellite and battery controls over their fields: the receiver state's cell, the
// battery bar or the external-power picture, and the device without a battery.
#include <gtest/gtest.h>

#include "app/ControlsFixture.h"
#include "app/UserControlBattery.h"
#include "app/UserControlSatellites.h"
#include "uiengine/widgets/ImageList.h"
#include "uiengine/widgets/ProgressBar.h"

namespace app_test {
namespace {

using StatusControls = ControlsTest;

// Each state is set as a field and painted before the cell is read, since the control takes the
// new value when it paints. States below zero share cell 0 and a fraction is cut, so 2.7 shows
// cell 2.
TEST_F(StatusControls, TheReceiverStateSelectsItsCell) {
  ShowElement(
      "<usercontrol type=\"usercontrolSatellites\" id=\"sats\" left=\"4\" top=\"4\" width=\"32\" "
      "height=\"32\"/>");
  auto* sats = Find<TUserControlSatellites>("sats");
  ASSERT_NE(sats->stateImages, nullptr);
  // The cells lie side by side and are as wide as the image is high, so cell 2 starts at twice
  // this height.
  int cell = sats->stateImages->image->AbsHeight();
  const struct {
    double state;
    int cell;
  } states[] = {{-1, 0}, {0, 0}, {1, 1}, {2.7, 2}, {5, 5}, {6, 6}};
  for (const auto& s : states) {
    fields.Set(kCampoEstadoGPS, s.state);
    Paint();
    EXPECT_EQ(sats->stateImages->CellSource().left, s.cell * cell) << s.state;
  }
}

TEST_F(StatusControls, TheBatteryShowsItsLevelOrTheExternalPower) {
  ShowElement(
      "<usercontrol type=\"usercontrolBattery\" id=\"battery\" left=\"4\" top=\"4\" width=\"48\" "
      "height=\"28\"/>");
  auto* battery = Find<TUserControlBattery>("battery");
  EXPECT_FALSE(battery->externalPowerImage->visible) << "hidden from the load on";
  // A negative level means external power and its size without the fraction still reaches the bar:
  // -1.5 gives the picture and the value 1. Zero counts as an empty battery, not as external
  // power.
  const struct {
    double level;
    bool external;
    int value;
  } levels[] = {{-100, true, 100}, {0, false, 0},   {100, false, 100},
                {55.7, false, 55}, {-1.5, true, 1}, {42, false, 42}};
  for (const auto& l : levels) {
    fields.Set(kCampoBateria, l.level);
    Paint();
    SCOPED_TRACE(l.level);
    EXPECT_EQ(battery->externalPowerImage->visible, l.external);
    EXPECT_EQ(battery->levelBar->visible, !l.external);
    EXPECT_EQ(battery->levelBar->value, l.value);
    TPDAUIEngineElement* shown = l.external ? battery->externalPowerImage : battery->levelBar;
    EXPECT_GT(shown->width, 0) << "laid out again when it appeared";
  }
}

TEST_F(StatusControls, ADeviceWithoutBatteryPaintsNothing) {
  ShowElement(
      "<usercontrol type=\"usercontrolBattery\" id=\"battery\" left=\"4\" top=\"4\" width=\"48\" "
      "height=\"28\"/>");
  TRectIG rect = Find("battery")->GetScreenRect();
  fields.Set(kCampoBateria, 80);
  Paint();
  // The ground colour is sampled two pixels outside the control's lower right corner, where only
  // the page behind it shows.
  uint32_t ground = Pixel(rect.right + 2, rect.bottom + 2);
  // The control must first be seen to paint something, or the full match after noBatteryMode is
  // set would prove nothing.
  EXPECT_LT(CountNear(rect, ground, 0), rect.Width() * rect.Height());
  app->engine.config.noBatteryMode = true;
  Paint();
  EXPECT_EQ(CountNear(rect, ground, 0), rect.Width() * rect.Height());
}

}  // namespace
}  // namespace app_test
