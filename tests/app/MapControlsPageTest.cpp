// The test page of the map screen's controls on the real skin, headless on the manual
// clock at the device's screen and at 480 x 800 on a 192 ppi screen: painted at several
// points of the simulated drive, each control checked on its pixels or element states.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/ControlsFixture.h"
#include "app/GadgetArrowGoto.h"
#include "app/GadgetNextManuobre.h"
#include "app/GadgetVisor2D.h"
#include "app/UserControlBattery.h"
#include "app/UserControlCompass.h"
#include "app/UserControlMaxVelocity.h"
#include "app/UserControlSatellites.h"
#include "app/UserControlVelocity.h"
#include "platform/engine/WorldTest.h"
#include "uiengine/widgets/ImageList.h"
#include "uiengine/widgets/ProgressBar.h"

namespace app_test {
namespace {

// Shows the map controls together on one page and compares what they display with the engine's own
// field values. The constructor loads the page and puts the three gadgets into their boxes;
// DriveTo then places the car, lets the clock run and paints, after which Field, MapColours and
// the pixel counts are read. The receiver has to be switched on and given time before the drive is
// checked. Each test runs once per display configuration.
class MapControlsPage : public ControlsTest, public testing::WithParamInterface<platform::DisplayConfig> {
 protected:
  MapControlsPage() : ControlsTest(GetParam()) {
    FixturePage("pageMapControls.xml");
    ShowPage("pageMapControls");
    view = AddGadget("boxMap", new TGadgetVisor2D(app.get()));
    next = AddGadget("boxNextManuobre", new TGadgetNextManuobre(app.get(), kCampoManiobra));
    arrow = AddGadget("boxArrow", new TGadgetArrowGoto(app.get()));
    // The gadgets join a page that is already shown, so it is laid out again to give them their
    // place.
    screen->Relayout();
  }

  template <class Gadget>
  Gadget* AddGadget(const char* boxId, Gadget* gadget) {
    gadget->flex = 1;
    Find<TPDAUIEngineElementBox>(boxId)->AddChild(gadget, nullptr, nullptr);
    return gadget;
  }
  // The size is part of the name, as in "mapcontrols-drive-1-480x800", so the runs on different
  // screens do not overwrite each other's pictures.
  std::string Name(const std::string& what) {
    return "mapcontrols-" + what + "-" + std::to_string(GetParam().width) + "x" +
           std::to_string(GetParam().height);
  }
  // Reading the value from the engine lets the checks hold for whatever the simulated drive
  // yields, without fixed speeds or headings.
  TValCampo Field(int id) {
    TValCampo value;
    app->engine.Retorna_Val_Campo_Global(static_cast<TEnumCampo>(id), value, false, false);
    return value;
  }
  // The receiver on and settled, the car at a distance along the demo route.
  void DriveTo(double metres) {
    engine_test::PlaceDrive(app->engine, metres, false);
    RunFor(300);
    Paint();
  }

  // Distinct colours of the map view's pixels, sampled.
  int MapColours() {
    // Every second pixel in both directions is read, about a quarter of the view. The set keeps
    // each colour once, so a blank or evenly filled map gives a very low count.
    TRectIG rect = view->screenRect;
    std::set<uint32_t> seen;
    for (int y = rect.top; y < rect.bottom; y += 2)
      for (int x = rect.left; x < rect.right; x += 2) seen.insert(Pixel(x, y));
    return static_cast<int>(seen.size());
  }

  TGadgetVisor2D* view = nullptr;
  TGadgetNextManuobre* next = nullptr;
  TGadgetArrowGoto* arrow = nullptr;
};

TEST_P(MapControlsPage, EveryControlFollowsTheDrive) {
  auto* speed = Find<TUserControlVelocity>("speed");
  auto* speedBig = Find<TUserControlVelocity>("speedBig");
  auto* limit = Find<TUserControlMaxVelocity>("limit");
  auto* sats = Find<TUserControlSatellites>("satellites");
  auto* battery = Find<TUserControlBattery>("battery");
  auto* rose = Find<TUserControlCompass>("compassRose");
  auto* strip = Find<TUserControlCompass>("compassStrip");
  auto* dial = Find<TUserControlCompass>("compassDial");
  EXPECT_EQ(rose->Choice(), TUserControlCompass::Picture::Rose);
  EXPECT_EQ(strip->Choice(), TUserControlCompass::Picture::Strip);
  EXPECT_EQ(dial->Choice(), TUserControlCompass::Picture::Dial);

  Paint();
  SaveScreen(Name("receiver-off"));
  // Looked at before the receiver is switched on, so the first cell is the off picture.
  EXPECT_EQ(sats->stateImages->CellSource().left, 0) << "the receiver starts off";
  EXPECT_FALSE(limit->showing) << "no fix, no limit";

  engine_test::WorldOf(app->engine).ReceiverOn(platform::CurrentClock().NowMs());
  // Six seconds on the manual clock, so that the receiver has settled before the first stop.
  RunFor(6000);
  int stops = 0;
  for (double metres : {150.0, 900.0, 2400.0, 4100.0, 6300.0}) {
    SCOPED_TRACE(testing::Message() << metres << " m along the route");
    DriveTo(metres);
    SaveScreen(Name("drive-" + std::to_string(++stops)));
    TValCampo kmh = Field(kCampoVelocidad);
    EXPECT_STREQ(speed->valueLabel->label.c_str(), kmh.text.c_str());
    EXPECT_STREQ(speedBig->valueLabel->label.c_str(), kmh.text.c_str());
    EXPECT_STREQ(Find("boxSpeed")->page->FindElementById("lblUnits", false)->label.c_str(), "km/h");
    // The sign shows from 1.5 upwards, while its text is checked at each stop, hidden or not.
    // Adding 0.5 before the cut rounds to the nearest whole number: 49.6 becomes 50, and 0 stays
    // "0".
    EXPECT_EQ(limit->showing, Field(kCampoLimite).number >= 1.5);
    EXPECT_STREQ(limit->smallSign->label.c_str(),
                 std::to_string(int(Field(kCampoLimite).number + 0.5)).c_str());
    int cell = static_cast<int>(Field(kCampoEstadoGPS).number);
    // The state cells are square and lie side by side, so the image height is also the cell width:
    // cell 2 of an image 20 pixels high starts at 40.
    EXPECT_EQ(sats->stateImages->CellSource().left, cell * sats->stateImages->image->AbsHeight());
    EXPECT_EQ(battery->levelBar->value, static_cast<int>(Field(kCampoBateria).number));
    // The heading is cut, not rounded: 359.6 is stored as 359, so it never reaches 360.
    EXPECT_EQ(rose->storedHeading, static_cast<int>(Field(kCampoRumbo).number));
    EXPECT_EQ(strip->storedHeading, rose->storedHeading);
    EXPECT_EQ(next->image, Field(kCampoManiobra).picture);
    // The threshold tells a drawn map from a plain background; it does not check which streets are
    // shown.
    EXPECT_GT(MapColours(), 20) << "the map of the town around the car";
    // The sign's red ring shows exactly while a limit is known.
    EXPECT_EQ(CountNear(limit->GetScreenRect(), 0xFD0214, 30) > 0, limit->showing);
    // The rose, the strip and the dial draw over their white row.
    for (TUserControlCompass* compass : {rose, strip, dial})
      EXPECT_GT(CountNear(compass->GetScreenRect(), 0x37474F, 40), 10) << compass->id.c_str();
  }
}

TEST_P(MapControlsPage, ExternalPowerAndAnOverspeedShowTheirLooks) {
  engine_test::WorldOf(app->engine).ReceiverOn(platform::CurrentClock().NowMs());
  RunFor(6000);
  DriveTo(900);
  engine_test::SetExternalPower(app->engine, true);
  // The fields are overwritten after DriveTo, and just a paint follows. Running the clock in
  // between could let the drive put its own values back. 88 against a limit of 50 gives the
  // overspeed.
  fields.Set(kCampoVelocidad, 88, "88", 1, true);
  fields.Set(kCampoLimite, 50, "50", 1);
  app->engine.config.speedAlertMode = 2;
  Paint();
  SaveScreen(Name("warnings"));
  auto* battery = Find<TUserControlBattery>("battery");
  EXPECT_TRUE(battery->externalPowerImage->visible);
  EXPECT_GT(CountNear(battery->GetScreenRect(), 0xFFB300, 40), 3) << "the bolt";
  auto* limit = Find<TUserControlMaxVelocity>("limit");
  // The warning look is the sign's disabled state, so false here means that the warning is on.
  EXPECT_FALSE(limit->smallSign->enabled) << "the warning look";
  EXPECT_GT(CountNear(Find("speed")->GetScreenRect(), 0xD50000, 30), 5) << "a red speed";
}

INSTANTIATE_TEST_SUITE_P(Screens, MapControlsPage,
                         testing::Values(platform::DisplayConfig{240, 320, 96},
                                         platform::DisplayConfig{480, 800, 192}),
                         [](const testing::TestParamInfo<platform::DisplayConfig>& info) {
                           // Test name suffixes may hold just letters, digits and underscores and
                           // must be unique. Two configurations of the same size with different
                           // ppi would clash, so the ppi would then have to join the name.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace app_test
