// The test page of the information, scale, lane, speed-camera, graph and data-item controls
// on the real skin, headless on the manual clock at the device's screen and at 480 x 800 on
// a 192 ppi screen: painted at several points of the simulated drive, each control checked
// on its pixels or element states.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/ControlsFixture.h"
#include "app/UserControlDistNextRadar.h"
#include "app/UserControlGraph.h"
#include "app/UserControlLanes.h"
#include "app/UserControlMapInfoCurrent.h"
#include "app/UserControlMapInfoNext.h"
#include "app/UserControlMapScale.h"
#include "app/UserControlMapScaleOrStatus.h"
#include "app/UserControlMapStatus.h"
#include "app/UserControlPolivalentDataItem.h"
#include "app/UserControlRadarBar.h"
#include "app/UserControlSignpost.h"
#include "platform/engine/WorldTest.h"
#include "uiengine/elements/SliderBox.h"
#include "uiengine/widgets/AutoFitLabel.h"
#include "uiengine/widgets/Label.h"
#include "uiengine/widgets/ProgressBar.h"

namespace app_test {
namespace {

class MapInfoControlsPage : public ControlsTest, public testing::WithParamInterface<platform::DisplayConfig> {
 protected:
  MapInfoControlsPage() : ControlsTest(GetParam()) {
    // The program installs the text callbacks at start-up: the sign and the radar bar's
    // text go through them.
    ui().InstallTextCallbacks(true);
    FixturePage("pageMapInfoControls.xml");
    ShowPage("pageMapInfoControls");
    next = Find<TUserControlMapInfoNext>("next");
    lanes = Find<TUserControlLanes>("lanes");
    scaleOrStatus = Find<TUserControlMapScaleOrStatus>("scaleOrStatus");
    radarBar = Find<TUserControlRadarBar>("radarBar");
    current = Find<TUserControlMapInfoCurrent>("current");
    camera = Find<TUserControlDistNextRadar>("camera");
    itemSpeed = Find<TUserControlPolivalentDataItem>("itemSpeed");
    itemBattery = Find<TUserControlPolivalentDataItem>("itemBattery");
    graph = Find<TUserControlGraph>("graph");
  }
  std::string Name(const std::string& what) {
    return "mapinfo-" + what + "-" + std::to_string(GetParam().width) + "x" +
           std::to_string(GetParam().height);
  }
  TValCampo Field(int id) {
    TValCampo value;
    app->engine.Retorna_Val_Campo_Global(static_cast<TEnumCampo>(id), value, false, false);
    return value;
  }
  void DriveTo(double metres) {
    engine_test::PlaceDrive(app->engine, metres, false);
    app->engine.Comprobar_Alarmas();
    RunFor(1100);
    Paint();
  }

  TUserControlMapInfoNext* next = nullptr;
  TUserControlLanes* lanes = nullptr;
  TUserControlMapScaleOrStatus* scaleOrStatus = nullptr;
  TUserControlRadarBar* radarBar = nullptr;
  TUserControlMapInfoCurrent* current = nullptr;
  TUserControlDistNextRadar* camera = nullptr;
  TUserControlPolivalentDataItem* itemSpeed = nullptr;
  TUserControlPolivalentDataItem* itemBattery = nullptr;
  TUserControlGraph* graph = nullptr;
};

TEST_P(MapInfoControlsPage, EveryControlFollowsTheDrive) {
  engine_test::WorldOf(app->engine).ReceiverOn(platform::CurrentClock().NowMs());
  RunFor(6000);
  int stops = 0, lanesSeen = 0, camerasSeen = 0, signsSeen = 0;
  for (double metres : {150.0, 900.0, 1650.0, 2400.0, 3300.0, 4100.0, 5200.0, 6300.0}) {
    SCOPED_TRACE(testing::Message() << metres << " m along the route");
    DriveTo(metres);
    SaveScreen(Name("drive-" + std::to_string(++stops)));

    // The next-manoeuvre panel: the instruction as a sign or text, else the road ahead.
    TValCampo instruction = Field(kCampoInstruccion);
    if (instruction.text.Length() > 0) {
      EXPECT_EQ(next->mode, TUserControlMapInfoNext::Instruction);
      bool sign = instruction.text.c_str()[0] != ':';
      EXPECT_EQ(next->sign->visible, sign);
      signsSeen += sign;
      if (sign) {
        EXPECT_GT(CountNear(next->sign->GetScreenRect(), 0x1565C0, 60), 20) << "the blue plate";
      }
    } else {
      EXPECT_EQ(next->mode, Field(kCampoCalleSiguiente).text.Length() > 0 ? TUserControlMapInfoNext::RoadName
                                                                          : TUserControlMapInfoNext::NoText);
    }

    // The lane row near a manoeuvre with a lane text.
    double toManoeuvre = Field(kCampoDistManiobra).number;
    bool lanesDue = toManoeuvre >= 0.0001 && toManoeuvre <= 1000 && Field(kCampoCarriles).text.Length() > 0;
    EXPECT_EQ(lanes->showing, lanesDue);
    if (lanesDue) {
      lanesSeen++;
      EXPECT_EQ(lanes->drawn.size(), TUserControlLanes::Shown(Field(kCampoCarriles).text.c_str()).size());
    }

    // The scale bar: no status on the drive, so the scale's checkerboard.
    EXPECT_EQ(scaleOrStatus->slider->layoutCardIndex, 0);
    EXPECT_FALSE(scaleOrStatus->scale->barRect.IsEmpty());
    EXPECT_GT(CountNear(scaleOrStatus->scale->GetScreenRect(), 0x282828, 8), S(20))
        << "the dark cells and outline";

    // The speed camera: the bar near a camera, the distance bar's value always.
    TValCampo toCamera = Field(kCampoDistRadar);
    TValCampo shown;
    app->engine.Retorna_Val_Campo_Global(kCampoDistRadar, shown, false, true);
    EXPECT_STREQ(camera->titleLabel->label.c_str(), shown.text.c_str()) << "the distance with its unit";
    if (toCamera.text.Length() > 0) {
      EXPECT_NE(shown.text.Strcmp(toCamera.text.c_str()), 0) << "the unit follows the number";
    }
    if (toCamera.number >= 0) {
      EXPECT_EQ(camera->bar->value, std::clamp(int(1000 - toCamera.number), 0, 1000));
    }
    EXPECT_EQ(!radarBar->pointerRect.IsEmpty(), app->engine.SpeedRadarBar_Visible());
    camerasSeen += app->engine.SpeedRadarBar_Visible();

    // The position panel: on-road, the street or the receiver's state.
    EXPECT_TRUE(current->valueLabel->visible);
    EXPECT_GT(current->valueLabel->label.Length(), 0);

    // The data items: the speed with its unit in the host's label, the battery's level.
    EXPECT_STREQ(itemSpeed->valueLabel->label.c_str(), Field(kCampoVelocidad).text.c_str());
    EXPECT_STREQ(Find("boxItemSpeed")->page->FindElementById("lblUnits", false)->label.c_str(), "km/h");
    EXPECT_EQ(itemBattery->levelBar->value, int(Field(kCampoBateria).number));

    // The route's profile with the car on it: the graph and its buttons.
    EXPECT_EQ(graph->currentKind, TUserControlGraph::Route);
    EXPECT_GT(CountNear(graph->GetScreenRect(), 0x2E7D32, 30), 20) << "the profile line";
  }
  EXPECT_GT(lanesSeen, 0) << "the drive passes a junction with lanes";
  EXPECT_GT(signsSeen, 0) << "the drive passes a road sign";
  (void)camerasSeen;
}

TEST_P(MapInfoControlsPage, AStatusAndACameraShowTheirLooks) {
  engine_test::WorldOf(app->engine).ReceiverOn(platform::CurrentClock().NowMs());
  RunFor(6000);
  DriveTo(100);
  double ahead = Field(kCampoDistRadar).number;
  ASSERT_GT(ahead, 0);
  DriveTo(100 + ahead - 80);
  fields.Set(kCampoEstadoMapa, 23);
  fields.Set(kCampoInstruccion, 0,
             ":Keep to the left lane and turn left onto Harbour Road towards the market square");
  Paint();
  RunFor(1100);
  Paint();
  SaveScreen(Name("camera-status"));
  EXPECT_EQ(scaleOrStatus->slider->layoutCardIndex, 1);
  EXPECT_STREQ(scaleOrStatus->status->valueLabel->label.c_str(), "Loading maps");
  ASSERT_TRUE(app->engine.SpeedRadarBar_Visible());
  EXPECT_FALSE(radarBar->pointerRect.IsEmpty());
  EXPECT_GT(CountNear(radarBar->GetScreenRect(), 0xFFFF00, 10), 50) << "the camera's limit on yellow";
  EXPECT_GT(CountNear(camera->bar->GetScreenRect(), 0xFD0214, 40), 10) << "a red bar under 200 m";
  EXPECT_TRUE(next->textLabel->visible);
  EXPECT_GE(next->shownLines, 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, MapInfoControlsPage,
                         testing::Values(platform::DisplayConfig{240, 320, 96},
                                         platform::DisplayConfig{480, 800, 192}),
                         [](const testing::TestParamInfo<platform::DisplayConfig>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace app_test
