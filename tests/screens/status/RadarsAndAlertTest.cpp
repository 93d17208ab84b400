// The speed-camera screen (its field layout, the boxes that swap at a camera, its buttons)
// and the speed alert page as the maximum-speed control shows it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/UserControlMaxVelocity.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/ValCampo.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/status/StatusFixture.h"

namespace app_test {
namespace {

class RadarsPage : public StatusTest {
 protected:
  // A speed-camera page with n containers of the second template.
  void ContainerPage(int n) {
    std::string containers;
    for (int i = 0; i < n; i++) containers += "<box class=\"boxFieldTemplate2\"/>";
    std::string templates;
    for (int t = 1; t <= 4; t++)
      templates +=
          "<box id=\"boxFieldTemplate" + std::to_string(t) +
          "\"><label id=\"lblTitle\"/><box><box id=\"boxValue\"/><label id=\"lblUnits\"/></box></box>";
    SkinFile(
        "pageRadars.xml",
        "<page id=\"pageRadars\"><label id=\"lblTitle\"/><box id=\"boxBiestable1\"/>"
        "<box id=\"boxBiestable2\"/><box layout=\"Vertical\" flex=\"1\">" +
            containers + "</box>" + templates +
            "<button id=\"btnOptions\" onCommand=\"options\"/><button id=\"btnQuit\" onCommand=\"quit\"/>"
            "<button id=\"btnMap\" onCommand=\"cancel\"/>"
            "<button id=\"btnStatus\" onCommand=\"showStatusPage\"/></page>");
  }
  // Where the demo drive's first camera lies along its route, with the drive running and
  // the camera field left to the engine; 0 when the drive has no camera.
  double FirstCameraOfTheDrive() {
    fields.Forget(kCampoRadar);
    engine_test::SetReceiver(app->engine, true);
    RunFor(6000);
    const world::Route* route = engine_test::DriveNow(app->engine).route;
    return route != nullptr && !route->cameras.empty() ? route->cameras[0].dist : 0.0;
  }
  // The field of each container, in tree order.
  std::vector<int> ShownFields(TPageRadars* page) {
    VectorP<TPDAUIEngineElement> all(0, 16, false);
    page->CollectDescendants(all, false);
    std::vector<int> ids;
    for (int i = 0; i < all.count; i++) {
      auto* container = dynamic_cast<TPDAUIEngineElementBox*>(all.slots[i]);
      if (container == nullptr || container->class_.Strcmp("boxFieldTemplate2") != 0) continue;
      ids.push_back(container->children.count == 1 ? static_cast<int>(container->children[0]->userValue) : 0);
    }
    return ids;
  }
  bool CameraAhead() {
    TValCampo value;
    app->engine.Retorna_Val_Campo_Global(kCampoRadar, value, true, false);
    return value.element != nullptr;
  }
};

TEST_F(RadarsPage, FieldsFillTheContainersInOrderPaddedWithEmptyFields) {
  struct Case {
    int containers;
    std::vector<int> fields;
  };
  const Case cases[] = {
      {6, {47, 352, 351, 319, 21, 98}},
      {12, {47, 352, 351, 319, 21, 98, 379, 306, 41, 86, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.containers);
    ContainerPage(c.containers);
    auto* page = Open<TPageRadars>("TPageRadars");
    EXPECT_EQ(ShownFields(page), c.fields);
    for (TPDAUIEngineElementBox* t : page->boxFieldTemplate) EXPECT_FALSE(t->visible);
    EXPECT_STREQ(page->lblTitle->id.c_str(), "lblTitle");
    page->Close(0);
    RunFor(100);
  }
}

// The camera's element decides which box shows; a change relays out once.
TEST_F(RadarsPage, TheCameraStateSwapsTheBoxesWithOneRelayout) {
  auto* page = Open<TPageRadars>("TPageRadars");
  fields.Set(kCampoRadar, -1);
  Paint();
  EXPECT_TRUE(page->boxBiestable1->visible);
  EXPECT_FALSE(page->boxBiestable2->visible);
  const int before = page->relayouts;
  TElementoGPS camera(teLista, "Camera");
  fields.Set(kCampoRadar, 300).element = &camera;
  RunFor(600);
  EXPECT_TRUE(page->boxBiestable2->visible);
  EXPECT_FALSE(page->boxBiestable1->visible);
  RunFor(1500);
  EXPECT_EQ(page->relayouts, before + 1) << "repaints without a change do not relayout";
  fields.Set(kCampoRadar, -1);
  RunFor(600);
  EXPECT_TRUE(page->boxBiestable1->visible);
  EXPECT_EQ(page->relayouts, before + 2);
}

// On the demo drive: approaching a camera swaps the boxes, passing it swaps them back.
TEST_F(RadarsPage, TheDemoDriveReachingACameraSwapsTheBoxes) {
  const double at = FirstCameraOfTheDrive();
  ASSERT_GT(at, 0.0);
  // A stretch with no camera within reach, before the first one.
  double clear = at - 1200;
  engine_test::PlaceDrive(app->engine, clear, true);
  ASSERT_FALSE(CameraAhead());
  auto* page = Open<TPageRadars>("TPageRadars");
  RunFor(600);
  EXPECT_TRUE(page->boxBiestable1->visible);
  engine_test::PlaceDrive(app->engine, at - 200, true);
  ASSERT_TRUE(CameraAhead());
  RunFor(600);
  EXPECT_TRUE(page->boxBiestable2->visible);
  EXPECT_FALSE(page->boxBiestable1->visible);
  for (double d = at + 5; d < at + 3000; d += 50) {
    engine_test::PlaceDrive(app->engine, d, true);
    if (!CameraAhead()) break;
  }
  ASSERT_FALSE(CameraAhead());
  RunFor(600);
  EXPECT_TRUE(page->boxBiestable1->visible);
  EXPECT_FALSE(page->boxBiestable2->visible);
}

// The state line never denies the camera whose distance the screen shows: a camera still
// beyond the warning's reach is not near, one within it is ahead.
TEST_F(RadarsPage, TheStateTextAgreesWithTheCameraDistanceShown) {
  const double at = FirstCameraOfTheDrive();
  ASSERT_GT(at, 0.0);
  auto* page = Open<TPageRadars>("TPageRadars");
  struct Case {
    double before;  // metres before the camera
    const char* state;
  } cases[] = {{540, "No speed camera near"}, {200, "Speed camera ahead"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    engine_test::PlaceDrive(app->engine, at - c.before, true);
    RunFor(600);
    TValCampo distance;
    app->engine.Retorna_Val_Campo_Global(kCampoDistRadar, distance, false, true);
    EXPECT_NEAR(distance.number, c.before, 30.0) << "the camera the screen shows";
    TPDAUIEngineElement* shown = page->boxBiestable1->visible ? page->boxBiestable1 : page->boxBiestable2;
    VectorP<TPDAUIEngineElement> parts(0, 4, false);
    shown->CollectDescendants(parts, false);
    std::string text;
    for (int i = 0; i < parts.count; i++)
      if (parts.slots[i]->label.Length() > 0) text = parts.slots[i]->label.c_str();
    EXPECT_EQ(text, c.state);
  }
}

TEST_F(RadarsPage, ButtonsOpenStatusOptionsAndTheQuitQuestion) {
  auto* page = Open<TPageRadars>("TPageRadars");
  Tap(page->FindElementById("btnStatus", true));
  auto* status = dynamic_cast<TPageStatus*>(Top());
  ASSERT_NE(status, nullptr);
  EXPECT_STREQ(status->closeCommand.name.c_str(), "showStatusPageEnd");
  EXPECT_FALSE(status->btnMap->visible);
  Tap(status->btnCancel);
  RunFor(100);
  EXPECT_EQ(Top(), page) << "the reply is consumed";
  Tap(page->btnOptions);
  ASSERT_EQ(fakes.Count("TPageMenu"), 1);
  EXPECT_EQ(fakes.Last()->arguments.Int(0), cmdSpeedCameras);
  EXPECT_FALSE(fakes.Last()->modal);
  fakes.Last()->screen->Close(0);
  RunFor(100);
  engine_test::ClearRecorded();
  Tap(page->btnQuit);
  RunFor(100);
  EXPECT_NE(Top(), page) << "command 506 asks whether to quit";
  EXPECT_NE(dynamic_cast<TPageMessageBox*>(Top()), nullptr);
}

TEST(RadarsMenu, TheOptionsSubmenuIsInEveryMainMenuList) {
  // Read through the installed command lists by the menu page's own rule: a top-level
  // entry with sub-items.
  const std::string text = [] {
    std::ifstream in(std::string(LUMTRA_SOURCE_DIR) + "/platform/engine/data/commands.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  size_t count = 0;
  for (size_t at = text.find("\n  3059 hidden\n    "); at != std::string::npos;
       at = text.find("\n  3059 hidden\n    ", at + 1))
    count++;
  EXPECT_EQ(count, 3u);
}

class SpeedAlert : public StatusTest {
 protected:
  TUserControlMaxVelocity* ShowSign() {
    ShowElement(
        "<usercontrol type=\"usercontrolMaxVelocity\" id=\"sign\" left=\"10\" top=\"10\" width=\"60\" "
        "height=\"48\"/>");
    return Find<TUserControlMaxVelocity>("sign");
  }
  void Drive(double speed) {
    app->engine.config.speedAlertMode = 4;
    fields.Set(kCampoLimite, 50, "", 1);
    fields.Set(kCampoVelocidad, speed, "", 1);
  }
};

TEST_F(SpeedAlert, TheControlShowsTheRealPageWhileOverTheLimit) {
  TUserControlMaxVelocity* sign = ShowSign();
  Drive(70);
  Paint();
  Tick();
  auto* alert = dynamic_cast<TPageSpeedAlert*>(Top());
  ASSERT_NE(alert, nullptr);
  EXPECT_NE(alert->imbImage->image, alert->resources.GetImage("pageSpeedAlertSkin", false, false))
      << "the program's picture replaces the skin's";
  EXPECT_EQ(alert->imbImage->image, alert->resources.GetImage(TPageSpeedAlert::PicturePath(), true, false));
  fields.Set(kCampoVelocidad, 45, "", 1);
  EXPECT_EQ(ResultWhenClosed(alert, 500), 1) << "closed by the control below the limit";
  RunFor(100);
  EXPECT_EQ(sign->AlertPage(), nullptr);
  EXPECT_EQ(Top(), screen);
}

TEST_F(SpeedAlert, WithoutThePictureTheSkinsImageStays) {
  TStringNomFitx::SetProgramFolder(temp.path().c_str());
  auto* alert = Open<TPageSpeedAlert>("TPageSpeedAlert");
  EXPECT_NE(alert->imbImage->image, nullptr);
  EXPECT_EQ(alert->imbImage->image, alert->resources.GetImage("pageSpeedAlertSkin", false, false));
  TStringNomFitx::SetProgramFolder(LUMTRA_BINARY_DIR);
}

// The user closes the page; the control's next ticks must not touch the freed page.
TEST_F(SpeedAlert, AUserCloseThenTheControlsTickTouchesNoFreedPage) {
  TUserControlMaxVelocity* sign = ShowSign();
  Drive(70);
  Paint();
  Tick();
  auto* alert = dynamic_cast<TPageSpeedAlert*>(Top());
  ASSERT_NE(alert, nullptr);
  Tap(alert->btnCancel);
  EXPECT_EQ(ResultWhenClosed(alert, 100), 0);
  RunFor(1000);
  Paint();
  RunFor(500);
  EXPECT_EQ(sign->AlertPage(), nullptr) << "dismissed while still over the limit";
  EXPECT_EQ(Top(), screen);
}

}  // namespace
}  // namespace app_test
