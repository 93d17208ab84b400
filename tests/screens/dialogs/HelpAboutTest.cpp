// The about page on its real skin page: the picture's box fitted to the page, the splash
// picture's drawing kind by scale and size, a skin background that stays, the version
// label, the credits in the text viewer and what closes the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/DibIGformat.h"
#include "screens/dialogs/PageHelpAbout.h"
#include "screens/dialogs/PageTextViewer.h"
#include "tests/screens/dialogs/ViewerFixture.h"
#include "uiengine/elements/Decorations.h"

namespace app_test {
namespace {

// The splash picture is what the test says it is.
class SplashApp : public TLumtraApp {
 public:
  // Returns whatever the member holds at the moment of the call, so a test must set splash before
  // it opens the page.
  DString GetSplashImagePath() override { return splash.c_str(); }
  std::string splash;
};

// The factory replaces the ordinary application with a SplashApp; the cast in SetSplash relies on
// it.
AppSetup WithSplash() {
  AppSetup setup;
  setup.makeApp = [] { return std::make_unique<SplashApp>(); };
  return setup;
}

class HelpAbout : public ViewerTest {
 protected:
  HelpAbout() : ViewerTest(WithSplash()) { app->version = "2.4.3"; }
  // The version test replaces the library identity. Resetting it here also covers a test that left
  // early through a failed ASSERT.
  ~HelpAbout() override { engine_test::ResetLibraryIdentity(); }

  // Writes a 24-bit PNG of the wanted size and makes it the splash. Call it before OpenAbout. The
  // size is part of the file name, so pictures of different sizes in one test do not overwrite
  // each other. A failed ASSERT leaves only this helper: the old path stays and the calling test
  // goes on.
  void SetSplash(int width, int height) {
    TDibIGformat image;
    ASSERT_TRUE(image.Crea(width, height, 24));
    DString error;
    std::string path = temp / ("splash" + std::to_string(width) + "x" + std::to_string(height) + ".png");
    ASSERT_TRUE(image.Guarda(path.c_str(), error)) << error.c_str();
    static_cast<SplashApp*>(app.get())->splash = path;
  }
  TPageHelpAbout* OpenAbout() {
    Open("TPageHelpAbout");
    return TopAs<TPageHelpAbout>();
  }
};

TEST_F(HelpAbout, ThePicturesBoxKeepsThePicturesShapeWithinThePage) {
  TPageHelpAbout* page = OpenAbout();
  ASSERT_NE(page, nullptr);
  // The box takes the largest size of the picture's shape that fits the page, enlarging small
  // pictures too. 200x100 on 400x300 could grow 2 times in width and 3 in height; the smaller
  // factor wins and gives 400x200. 100x400 on 240x320 shrinks by 320/400 to 80x320.
  const struct {
    const char* what;
    int pageWidth, pageHeight, imageWidth, imageHeight;
    int boxWidth, boxHeight;  // -1: left as the skin lays it out
  } cases[] = {
      {"landscape page, height limits", 400, 300, 200, 100, 400, 200},
      {"landscape page, width limits", 400, 300, 800, 100, 400, 50},
      {"landscape page, picture taller than wide", 400, 300, 100, 300, 100, 300},
      {"portrait page, width limits", 240, 320, 480, 240, 240, 120},
      {"portrait page, height limits", 240, 320, 100, 400, 80, 320},
      {"square page, wide picture", 240, 240, 480, 240, 240, 120},
      {"picture without height", 240, 320, 0, 0, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TDibIG image;
    // The 0x0 case skips Crea, so the page meets an image object that has no size to compute a
    // shape from.
    if (c.imageWidth > 0) {
      ASSERT_TRUE(image.Crea(c.imageWidth, c.imageHeight, 24));
    }
    page->boxImage->background[StateNormal].image = &image;
    // One page serves all cases. Clearing the limits keeps the previous case's result from passing
    // for this one, and in the last case shows that the page set nothing.
    page->boxImage->minimumWidth = page->boxImage->maximumWidth = -1;
    page->boxImage->minimumHeight = page->boxImage->maximumHeight = -1;
    // Setting the bounds is what makes the page fit the box; the picture has to be in place by
    // then.
    page->SetBounds(0, 0, c.pageWidth, c.pageHeight);
    // Minimum and maximum are expected to be equal, which pins the box to exactly one size.
    EXPECT_EQ(page->boxImage->minimumWidth, c.boxWidth);
    EXPECT_EQ(page->boxImage->maximumWidth, c.boxWidth);
    EXPECT_EQ(page->boxImage->minimumHeight, c.boxHeight);
    EXPECT_EQ(page->boxImage->maximumHeight, c.boxHeight);
    // The image is local to this round while the page lives on, so the pointer is taken back
    // before the image is destroyed.
    page->boxImage->background[StateNormal].image = nullptr;
  }
}

TEST_F(HelpAbout, TheSplashPictureIsCentredOnlyWhenSmallAtASmallScale) {
  // 200x100 is centred at scales 1.0 and 1.5 but not at 2.0. At scale 1.0, a width of 240 or a
  // height of 320 is already enough for the plain image kind.
  const struct {
    float scale;
    int width, height;
    int kind;
  } cases[] = {
      {1.0f, 200, 100, BackgroundCenterScaled}, {1.5f, 200, 100, BackgroundCenterScaled},
      {2.0f, 200, 100, BackgroundImage},        {1.0f, 240, 100, BackgroundImage},
      {1.0f, 200, 320, BackgroundImage},        {1.0f, 480, 240, BackgroundImage},
  };
  const float scale = ui().skin.scale;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
    SetSplash(c.width, c.height);
    // The changed scale is in force only while the page opens. It is put back before the first
    // ASSERT, so a failure cannot leave it changed.
    ui().skin.scale = c.scale;
    TPageHelpAbout* page = OpenAbout();
    ui().skin.scale = scale;
    ASSERT_NE(page, nullptr);
    for (int state : {StateNormal, StatePressed}) {
      EXPECT_EQ(page->boxImage->background[state].kind, c.kind);
      ASSERT_NE(page->boxImage->background[state].image, nullptr);
      // The width tells this round's picture from the one an earlier round showed.
      EXPECT_EQ(page->boxImage->background[state].image->Width(), c.width);
    }
    // Each round closes its page, so the next one opens its own instead of stacking on it.
    page->Close(1);
    Tick();
  }
}

TEST_F(HelpAbout, ASkinThatGivesThePictureABackgroundKeepsIt) {
  SetSplash(200, 100);
  // The test edits the skin copy in its temp folder, and must do so before the page is opened from
  // it.
  std::string file = temp / "skins/default/pageHelpAbout.xml";
  std::ifstream in(file);
  std::stringstream xml;
  xml << in.rdbuf();
  std::string text = xml.str();
  const std::string plain = "<box id=\"boxImage\"/>";
  // Without this check a changed skin file would make replace throw on npos instead of failing
  // with a clear message.
  ASSERT_NE(text.find(plain), std::string::npos);
  text.replace(text.find(plain), plain.size(), "<box id=\"boxImage\" background=\"#AA2200\"/>");
  std::ofstream(file) << text;
  TPageHelpAbout* page = OpenAbout();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->boxImage->background[StateNormal].kind, BackgroundColor);
  // A splash exists here, so a null image shows that the skin's colour kept it from being set at
  // all.
  EXPECT_EQ(page->boxImage->background[StateNormal].image, nullptr);
}

TEST_F(HelpAbout, TheVersionCarriesTheEnginesExtraTextWhenThereIsOne) {
  TPageHelpAbout* page = OpenAbout();
  ASSERT_NE(page, nullptr);
  EXPECT_STREQ(page->lblVersion->label.c_str(), "v. 2.4.3        Lindmoor demo data 1.0");
  // The label is checked on a freshly opened page after the identity changes. With no extra text
  // it ends right after the number, without the gap that otherwise separates the two parts.
  page->Close(1);
  Tick();
  engine_test::LibraryIdentity identity;
  identity.extraVersion = "";
  engine_test::SetLibraryIdentity(identity);
  page = OpenAbout();
  ASSERT_NE(page, nullptr);
  EXPECT_STREQ(page->lblVersion->label.c_str(), "v. 2.4.3");
}

TEST_F(HelpAbout, TheDetailButtonsChangeThePictureAndTheCreditsOpenInTheTextViewer) {
  SetSplash(200, 100);
  TPageHelpAbout* page = OpenAbout();
  ASSERT_NE(page, nullptr);
  SaveScreen("helpAbout");
  Tap(page->FindElementById("btnDetail1", true));
  EXPECT_STREQ(page->boxImage->background[StateNormal].imageName.c_str(), "pageHelpAboutDetail1");
  // Both states share one picture, so pressing the box does not switch back to the splash.
  EXPECT_EQ(page->boxImage->background[StatePressed].image, page->boxImage->background[StateNormal].image);
  SaveScreen("helpAbout-detail1");
  Tap(page->FindElementById("btnDetail2", true));
  EXPECT_STREQ(page->boxImage->background[StateNormal].imageName.c_str(), "pageHelpAboutDetail2");
  Tap(page->FindElementById("btnCredits", true));
  auto* credits = TopAs<TPageTextViewer>();
  ASSERT_NE(credits, nullptr);
  EXPECT_STREQ(credits->lblTitle->label.c_str(), "Credits and licences");
  // Binary mode keeps the line ends as they are in the file, since the text is compared byte for
  // byte.
  std::ifstream file(std::string(LUMTRA_BINARY_DIR) + "/licenses.txt", std::ios::binary);
  std::stringstream licences;
  licences << file.rdbuf();
  // If the file could not be read, two empty texts would compare equal; the size check rules that
  // out.
  ASSERT_GT(licences.str().size(), 1000u);
  EXPECT_EQ(std::string(credits->lblText->label.c_str()), licences.str());
  SaveScreen("helpAbout-credits");
}

TEST_F(HelpAbout, ADetailPictureTheSkinLacksLeavesThePictureShown) {
  SetSplash(200, 100);
  // Removed before the page opens, so the tap on the first detail button finds no picture to load.
  std::filesystem::remove(temp / "skins/default/pageHelpAboutDetail1.png");
  TPageHelpAbout* page = OpenAbout();
  ASSERT_NE(page, nullptr);
  const DString splash = page->boxImage->background[StateNormal].imageName;
  Tap(page->FindElementById("btnDetail1", true));
  EXPECT_STREQ(page->boxImage->background[StateNormal].imageName.c_str(), splash.c_str());
  EXPECT_NE(page->boxImage->background[StateNormal].image, nullptr);
}

TEST_F(HelpAbout, AKeyReleaseAndCancelCloseWithOne) {
  for (const char* how : {"key", "cancel"}) {
    SCOPED_TRACE(how);
    // Both rounds expect exactly one reply, so the first round's must not be counted in the
    // second.
    replies.clear();
    TPageHelpAbout* page = OpenAbout();
    ASSERT_NE(page, nullptr);
    if (std::string(how) == "key") {
      Key('A');
    } else {
      Tap(page->FindElementById("btnCancel", true));
    }
    Tick();
    // Only the root page is left.
    EXPECT_EQ(StackDepth(), 1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].name, "TPageHelpAboutEnd");
    EXPECT_EQ(replies[0].result, 1);
  }
}

}  // namespace
}  // namespace app_test
