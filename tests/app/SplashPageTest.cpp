// The splash page: which picture of the edition it shows and how, the box that keeps the
// picture's aspect, and its timer's states when the engine's start re-enters it.
#include <gtest/gtest.h>

#include <string>

#include "app/AppFixture.h"
#include "app/StartupFixture.h"
#include "platform/engine/DibIGformat.h"
#include "platform/engine/StringNomFitx.h"
#include "screens/dialogs/PageSplash.h"

namespace app_test {
namespace {

struct PictureCase {
  const char* name;
  platform::DisplayConfig screen;
  int pictureWidth;  // 0: no picture
  int pictureHeight;
  int kind;
};

class SplashPicture : public AppTest, public ::testing::WithParamInterface<PictureCase> {
 protected:
  SplashPicture() : AppTest(GetParam().screen) {}

  // The program's folder with the edition's pictures of the given file names.
  void PutPicture(const char* file, int width, int height) {
    std::string folder = temp / "program/symbols/internal";
    temp.Write("program/symbols/internal/.keep", "");
    TStringNomFitx::SetProgramFolder((temp / "program").c_str());
    if (width == 0) return;
    TDibIGformat picture;
    ASSERT_TRUE(picture.Crea(width, height, 32));
    DString error;
    ASSERT_TRUE(picture.Guarda((folder + "/" + file).c_str(), error)) << error.c_str();
  }
  TPageSplash* ShowSplash() {
    auto* splash = new TPageSplash(app.get());
    ui().ShowPage(splash, nullptr);
    return splash;
  }
};

TEST_P(SplashPicture, TheEditionsPictureIsCentredAtSmallScalesWhenSmallerThanTheScreen) {
  const PictureCase& c = GetParam();
  PutPicture("pageSplashDunelle.cbmp", c.pictureWidth, c.pictureHeight);
  TPageSplash* splash = ShowSplash();
  ASSERT_NE(splash->boxImage, nullptr);
  const TPDAUIEngineBackground& background = splash->boxImage->background[StateNormal];
  EXPECT_EQ(background.kind, c.kind);
  EXPECT_EQ(splash->boxImage->background[StatePressed].kind, c.kind);
  if (c.pictureWidth == 0) {
    EXPECT_EQ(background.image, nullptr) << "without a picture the box shows nothing";
    return;
  }
  ASSERT_NE(background.image, nullptr);
  EXPECT_EQ(background.image->Width(), c.pictureWidth);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SplashPicture,
    ::testing::Values(PictureCase{"SmallerAtScaleOne", {240, 320, 96}, 120, 90, BackgroundCenterScaled},
                      PictureCase{"AsWideAsTheScreen", {240, 320, 96}, 240, 180, BackgroundImage},
                      PictureCase{"AsHighAsTheScreen", {240, 320, 96}, 200, 320, BackgroundImage},
                      PictureCase{"ScaleOneAndAHalf", {360, 480, 144}, 100, 75, BackgroundCenterScaled},
                      PictureCase{"ScaleTwo", {480, 800, 192}, 120, 90, BackgroundImage},
                      PictureCase{"NoPicture", {240, 320, 96}, 0, 0, BackgroundImage}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

class SplashPage : public AppTest {
 protected:
  TPageSplash* ShowSplash() {
    auto* splash = new TPageSplash(app.get());
    ui().ShowPage(splash, nullptr);
    return splash;
  }
};

TEST_F(SplashPage, ASkinsOwnBackgroundStays) {
  temp.Write("skins/default/pageSplash.xml",
             "<page id=\"pageSplash\"><box id=\"boxImage\" background=\"#FF0000\"/>"
             "<label id=\"lblVersion\"/><label id=\"lblStatus\"/></page>");
  TPageSplash* splash = ShowSplash();
  EXPECT_EQ(splash->boxImage->background[StateNormal].kind, BackgroundColor);
  EXPECT_STREQ(splash->lblVersion->label.c_str(), "v. 2.4.3");
  EXPECT_EQ(splash->timerInterval, 100);
}

// The user waits for the engine's start: it begins at the UI engine's first beat after the
// splash shows, not a whole splash period later. A closed splash has started it too.
TEST_F(SplashPage, TheEngineStartsAtTheFirstBeatAfterTheSplashShows) {
  TPageSplash* splash = ShowSplash();
  Tick();
  EXPECT_TRUE(!Showing(splash) || splash->state != TPageSplash::kNotStarted);
}

TEST_F(SplashPage, ThePictureKeepsItsAspectAndFillsOneDirection) {
  TStringNomFitx::SetProgramFolder(LUMTRA_BINARY_DIR);
  TPageSplash* splash = ShowSplash();
  ASSERT_NE(splash->boxImage->background[StateNormal].image, nullptr);
  struct Case {
    int width, height;  // the page
    int boxWidth, boxHeight;
  };
  // The portrait picture is 240 x 180.
  const Case cases[] = {
      {240, 320, 240, 180},  // portrait: the width, the height by the aspect
      {240, 100, 133, 100},  // too high for the page: the height, the width by the aspect
      {320, 240, 320, 240},  // landscape: the height, the width by the aspect (320)
      {400, 240, 320, 240}, {300, 200, 266, 200}, {240, 240, 240, 180},  // a square page is portrait
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    splash->SetBounds(0, 0, c.width, c.height);
    EXPECT_EQ(splash->boxImage->minimumWidth, c.boxWidth);
    EXPECT_EQ(splash->boxImage->maximumWidth, c.boxWidth);
    EXPECT_EQ(splash->boxImage->minimumHeight, c.boxHeight);
    EXPECT_EQ(splash->boxImage->maximumHeight, c.boxHeight);
  }
}

class SquareSplash : public AppTest {
 protected:
  SquareSplash() : AppTest(platform::DisplayConfig{240, 240, 96}) {}
};

TEST_F(SquareSplash, ASquareScreenUsesTheSquarePicture) {
  TStringNomFitx::SetProgramFolder(LUMTRA_BINARY_DIR);
  DString path = app->GetSplashImagePath();
  EXPECT_EQ(std::string(path.c_str()).find("pageSplashDunelleSquare.cbmp"),
            std::string(path.c_str()).size() - 28)
      << path.c_str();
  ui().skin.width = 320;
  ui().skin.landscape = true;
  EXPECT_NE(std::string(app->GetSplashImagePath().c_str()).find("pageSplashDunelleLandscape.cbmp"),
            std::string::npos);
  ui().skin.width = 240;
  ui().skin.height = 320;
  ui().skin.landscape = false;
  EXPECT_NE(std::string(app->GetSplashImagePath().c_str()).find("symbols\\internal\\pageSplashDunelle.cbmp"),
            std::string::npos);
  TStringNomFitx::SetProgramFolder((temp / "nowhere").c_str());
  EXPECT_STREQ(app->GetSplashImagePath().c_str(), "") << "a missing picture gives an empty path";
}

// The UI engine does not enter an element's timer again while it runs, so the splash's
// second tick is delivered here as a message loop inside the engine's start would.
class SplashReentry : public StartupTest {
 protected:
  SplashReentry() {
    app->beforeInitEngine = [this] { Splash()->OnTimer(); };
  }
};

TEST_F(SplashReentry, ATickDuringTheEnginesStartEndsTheProgram) {
  FakeStartupScreens();
  EXPECT_FALSE(StartAndQuitAfter(500));
  EXPECT_EQ(app->initEngineRuns, 1);
  EXPECT_TRUE(ui().shutingDown);
  EXPECT_FALSE(rootOnTopWhenQuitting) << "the program ends before the root page";
}

TEST_F(SplashReentry, TheAbortedSplashClosesWithZero) {
  ASSERT_TRUE(app->Init());
  EXPECT_EQ(Splash()->state, TPageSplash::kAborted);
  EXPECT_EQ(Splash()->result, 0);
  EXPECT_FALSE(OpenedStartFiles());
}

}  // namespace
}  // namespace app_test
