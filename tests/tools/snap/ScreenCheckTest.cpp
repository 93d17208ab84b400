// The screen rules of snap --check: the WCAG contrast ratio, and small pages made to break
// each rule (and one that keeps them all) rendered on the default skin.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "tools/snap/ScreenCheck.h"
#include "tools/snap/SnapSession.h"
#include "uiengine/elements/Page.h"

namespace {

namespace fs = std::filesystem;

TEST(ScreenCheck, ContrastRatioIsWcags) {
  // The ratio is (lighter + 0.05) / (darker + 0.05): black and white give 1.05 / 0.05 = 21, in
  // either order, and a colour against itself gives 1. The greys 0x767676 and 0x777777 are
  // neighbours on the two sides of 4.5, the limit for normal text.
  const struct {
    uint32_t a, b;
    double ratio;
  } cases[] = {
      {0x000000, 0xFFFFFF, 21.0}, {0xFFFFFF, 0x000000, 21.0}, {0xFFFFFF, 0xFFFFFF, 1.0},
      {0x767676, 0xFFFFFF, 4.54}, {0x777777, 0xFFFFFF, 4.48}, {0x1A237E, 0x303030, 1.00},
      {0xECEFF1, 0xECEFF1, 1.0},  {0x78909C, 0xFFFFFF, 3.35},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << std::hex << c.a << " " << c.b;
  // Full red alone has a linear value of 1, so its luminance is just the red weight.
  EXPECT_NEAR(RelativeLuminance(0xFF0000), 0.2126, 1e-4);
}

// The pages below, each beside the default skin's pages in a copy of the built skin.
const struct {
  // It is also the file name, without .xml, that SetUpTestSuite writes the page under, and it must
  // match the id inside the xml.
  const char* name;
  const char* xml;
} kPages[] = {
    {"pageCheckGood",
     R"(<page id="pageCheckGood">
  <box id="boxTitleBar" class="titleBar"><label id="lblTitle" class="title" flex="1" label="Good"/></box>
  <label id="lblText" label="Readable text" foreground="#263238"/>
  <label id="lblOff" label="Faint while disabled" foreground="#B0BEC5" enabled="false"/>
  <label id="lblLarge" label="Large" fontSize="20" foreground="#8A8A8A" background="#FFFFFF"/>
  <box id="boxPopup" visible="false" background="#FFFFFF"><label id="lblPopup" label="Pop-up" foreground="#000000"/></box>
  <button id="btnOk" class="dialogButton" image="messageBoxYes"/>
</page>)"},
    {"pageCheckKey",
     R"(<page id="pageCheckKey">
  <label id="lblKey" label="Speed {R9999}" foreground="#000000"/>
</page>)"},
    {"pageCheckDark",
     R"(<page id="pageCheckDark">
  <box id="boxField" background="#303030"><label id="lblValue" label="45 km/h" foreground="#1A237E"/></box>
  <label id="lblSmall" label="Small" fontSize="12" foreground="#8A8A8A" background="#FFFFFF"/>
  <box id="boxPopup" visible="false" background="#FFFFFF"><label id="lblPopup" label="Pop-up" foreground="#000000"/></box>
</page>)"},
    {"pageCheckBlank",
     R"(<page id="pageCheckBlank">
  <box id="boxTitleBar" class="titleBar"><label id="lblTitle" class="title" flex="1" label="Notice"/></box>
  <label id="lblNotice" label="Read this first" fontSize="1" minimumHeight="40" foreground="#000000"/>
</page>)"},
};

// The skin folder is built once and shared by the suite, while each call of Check opens its own
// SnapSession. A change that one case makes to a page, such as showing its pop-up, therefore does
// not reach the next case.
class ScreenCheckPages : public ::testing::Test {
 protected:
  // gtest calls this once before the suite's first test. The default skin is copied first and the
  // pages are written into that copy afterwards, so the built skin itself is not changed.
  static void SetUpTestSuite() {
    skins_ = new testing_support::TempDir();
    skin_ = skins_->path() + "/checks";
    fs::copy(LUMTRA_BINARY_DIR "/symbols/skins/default", skin_, fs::copy_options::recursive);
    for (const auto& page : kPages) skins_->Write(std::string("checks/") + page.name + ".xml", page.xml);
  }
  static void TearDownTestSuite() {
    delete skins_;
    skins_ = nullptr;
  }

  // The findings over a page after `before` acted on it (screen 240 x 320 unless given).
  std::vector<std::string> Check(const char* page, const std::function<void(SnapSession&)>& before = {},
                                 int width = 240, int height = 320, int ppi = 96) {
    // Names the copied skin rather than the built one; the default skin's own pages, such as
    // pageMessageBox, can be checked through it too.
    SnapConfig config;
    config.skin = skin_;
    config.page = page;
    config.width = width;
    config.height = height;
    config.ppi = ppi;
    config.textsFile = LUMTRA_BINARY_DIR "/engine/lang_en.txt";
    SnapSession session(config);
    EXPECT_TRUE(session.Ok()) << session.Error();
    // A session that did not load cannot be checked. The text returned here matches no expected
    // list, so the caller's comparison fails as well, an expected empty list included.
    if (!session.Ok()) return {"the page did not load"};
    // An empty function counts as false and is skipped. The change has to come before the wait, so
    // that the session has 100 ms to take it in before the rules are read.
    if (before) before(session);
    session.Wait(100);
    return session.Check();
  }

  // Static because SetUpTestSuite and TearDownTestSuite run without a fixture object; the folder
  // is made in the one and deleted in the other.
  static testing_support::TempDir* skins_;
  static std::string skin_;
};

testing_support::TempDir* ScreenCheckPages::skins_ = nullptr;
std::string ScreenCheckPages::skin_;

// Shows the page's hidden box as a pop-up at a place.
std::function<void(SnapSession&)> PopupAt(int x, int y, int width, int height) {
  // The numbers are captured by value because the returned function runs after PopupAt has ended.
  // It returns nothing, which is what allows ASSERT_NE inside it.
  return [=](SnapSession& session) {
    TPDAUIEngineElement* popup = session.Page()->FindElementById("boxPopup", false);
    ASSERT_NE(popup, nullptr);
    // The page's xml declares the box with visible="false", so it is made visible and given its
    // place before the page shows it as a pop-up.
    popup->visible = true;
    popup->SetBounds(x, y, width, height);
    session.Page()->ShowPopup(popup);
  };
}

TEST_F(ScreenCheckPages, EachRuleFailsOnAPageMadeToBreakIt) {
  // The expected texts are worked out from the pages. For the pop-up, 180 + 120 = 300 lies past
  // the width of 240 and 280 + 60 = 340 past the height of 320. On pageCheckDark, lblValue takes
  // its background from the box around it, and lblSmall has its own.
  const struct {
    const char* page;
    std::function<void(SnapSession&)> before;
    std::vector<std::string> findings;
  } cases[] = {
      {"pageCheckKey",
       {},
       {"untranslated-key: pageCheckKey lblKey: \"Speed {R9999}\" shows the key {R9999}"}},
      // The program's message box with no message given.
      {"pageMessageBox", {}, {"empty-box: pageMessageBox lblText: no text in the message"}},
      {"pageCheckDark",
       {},
       {"contrast: pageCheckDark lblValue: \"45 km/h\" 1.00:1 (#1A237E on #303030, 12 px), needs 4.50:1",
        "contrast: pageCheckDark lblSmall: \"Small\" 3.45:1 (#8A8A8A on #FFFFFF, 12 px), needs 4.50:1"}},
      {"pageCheckGood",
       PopupAt(180, 280, 120, 60),
       {"off-screen: pageCheckGood boxPopup: the pop-up at (180,280)-(300,340) on a 240x320 screen"}},
      {"pageCheckBlank",
       {},
       {"blank-body: pageCheckBlank lblNotice: the page's body shows nothing of what its "
        "elements hold"}},
  };
  // The whole list is compared, so a page must break just the rule it is made for: an extra
  // finding, or the two contrast findings in another order, fails too.
  for (const auto& c : cases) EXPECT_EQ(Check(c.page, c.before), c.findings) << c.page;
}

TEST_F(ScreenCheckPages, AGoodPagePassesAtBothSizes) {
  // The page holds near misses that must stay silent: a faint label that is disabled, a pop-up
  // that is hidden, and lblLarge, whose colours at 3.45:1 are those lblSmall fails with at 12 px
  // but which is 20 px.
  EXPECT_EQ(Check("pageCheckGood"), std::vector<std::string>{});
  // The pop-up ends at 100 + 120 = 220 and 200 + 60 = 260, both within 240 x 320.
  EXPECT_EQ(Check("pageCheckGood", PopupAt(100, 200, 120, 60)), std::vector<std::string>{})
      << "a pop-up inside the screen, over the page's texts";
  EXPECT_EQ(Check("pageCheckGood", {}, 480, 800, 192), std::vector<std::string>{})
      << "at scale 2 a 20 px text is still large text";
  // The pop-up spans the full width and the top 120 pixels, where the page's two failing labels
  // are. Its own text is black on white, so nothing is left to report.
  EXPECT_EQ(Check("pageCheckDark", PopupAt(0, 0, 240, 120)), std::vector<std::string>{})
      << "texts under a pop-up are not read, whatever their colours";
}

}  // namespace
