// The UI engine's status report for a known headless state, compared line by line with a
// text built here from the same engine, its rebuild on reopening, and command 577 while
// the screen is locked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "app/SkinPage.h"
#include "screens/dialogs/PageUIEngineStatus.h"
#include "tests/screens/dialogs/ViewerFixture.h"
#include "uiengine/elements/IFrame.h"

namespace app_test {
namespace {

// Splits at line feeds the way getline does: blank lines in the middle are kept and a closing line
// feed adds no extra entry, so "a\n\nb\n" gives "a", "" and "b". The blank line before each
// heading of the report therefore counts when sizes are compared.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Yes(bool value) {
  return value ? "true" : "false";
}

// Goes through DString's own number formatting, because std::to_string would write 1.5 as
// "1.500000". The result is copied into a std::string before the local DString ends.
std::string Fraction(float value) {
  DString text;
  text << value;
  return text.c_str();
}

// Adds a hosted page's cache to that of the page showing it: caches of 2 and 3 resources with 100
// and 50 bytes give "5 res (150 bytes)". Without a hosted cache the page's own figures stand
// alone.
std::string Resources(TPDAUIEngineResourceCache& cache, TPDAUIEngineResourceCache* hosted = nullptr) {
  int count = cache.GetCount() + (hosted != nullptr ? hosted->GetCount() : 0);
  int bytes = cache.GetMemoryUsed() + (hosted != nullptr ? hosted->GetMemoryUsed() : 0);
  return std::to_string(count) + " res (" + std::to_string(bytes) + " bytes)";
}

class UIEngineStatus : public ViewerTest {
 protected:
  // The root page shows a map page in its frame "pageMap"; each holds images of its own.
  UIEngineStatus() {
    // The frame becomes a child of the root page first, and only then is the map page shown in it.
    frame = new TPDAUIEngineElementIFrame();
    frame->id = "pageMap";
    root->AddChild(frame, nullptr, nullptr);
    mapPage = CreateSkinPage(&ui(), "pageGallery");
    ui().ShowPage(mapPage, frame);
    // An image in each page keeps both caches from being empty. With an empty map cache, a report
    // that forgot to add it to the root's line would still match.
    mapPage->resources.GetImage("viewerFit", false, false);
    mapPage->resources.GetImage("viewerZoomIn", false, false);
    root->resources.GetImage("aboutCredits", false, false);
    Pump();
  }

  // Reads the engine's state at the moment of the call, so call it after the status page has
  // loaded and before anything else changes. Labels, order and blank lines matter, because the
  // test compares by line index.
  std::string Expected(TPDAUIEngineElementPage* status) {
    TPDAUIEngineWinCE& e = ui();
    const TPDAUIEngineSkinSettings& s = e.skin;
    std::string t = "PDAUIEngine\n";
    t += "* GetDebugMemoryUsed: " + std::to_string(e.GetMemoryUsed()) + "\n";
    t += "* shutingDown: " + Yes(e.shutingDown) + "\n";
    t += "* windowStatus: " + std::to_string(e.windowStatus) + "\n";
    t += "* debug: " + Yes(s.debug) + "\n";
    t += "* width: " + std::to_string(s.width) + "\n* height: " + std::to_string(s.height) + "\n";
    t += "* scale: " + Fraction(s.scale) + "\n";
    t += "* idLang: " + std::to_string(s.idLang) + "\n";
    t += "* bpp: " + std::to_string(s.bpp) + "\n";
    t += "* ppi: " + Fraction(s.ppi) + "\n* ppiDefault: " + Fraction(s.ppiDefault) + "\n";
    t += "* autoScalePPI: " + Yes(s.autoScalePPI) + "\n* autoScaleRes: " + Yes(s.autoScaleRes) + "\n";
    t += "* landscape: " + Yes(s.landscape) + "\n* rtl: " + Yes(s.rtl) + "\n";
    t += "* rotation: " + std::to_string(s.rotation) + "\n";
    t += "* fontManager Memory used: " + std::to_string(e.fontManager.GetMemoryUsed()) + "\n";
    t += "\nPAGES\n* resources: " + Resources(e.imageCache) + "\n";
    // The map page gets no line of its own; its cache is summed into the line of the page whose
    // frame holds it.
    t += std::string("* ") + root->name.c_str() + ": " + Resources(root->resources, &mapPage->resources) +
         "\n";
    t += std::string("* ") + status->name.c_str() + ": " + Resources(status->resources) + "\n";
    t += "\nSKIN\n";
    // Values are turned into std::string up front so that texts and numbers share one loop. The
    // order of the pairs is the order of the report's lines.
    for (const auto& [label, value] : std::vector<std::pair<const char*, std::string>>{
             {"name", s.name.c_str()},
             {"theme", s.theme.c_str()},
             {"theme2", s.theme2.c_str()},
             {"version", std::to_string(s.version)},
             {"title", s.title.c_str()},
             {"author", s.author.c_str()},
             {"bitmapExtension", s.bitmapExtension.c_str()},
             {"defaultSkinName", s.defaultSkinName.c_str()},
             {"defaultSkinTheme", s.defaultSkinTheme.c_str()},
             {"embeddedFontNames", s.embeddedFontNames.c_str()},
             {"fontName", s.fontName.c_str()},
             {"fontSizeIncrement", std::to_string(s.fontSizeIncrement)},
             {"fontSizeIncrementRTL", std::to_string(s.fontSizeIncrementRTL)},
             {"requiredVersion", std::to_string(s.requiredVersion)}})
      t += std::string("* ") + label + ": " + value + "\n";
    t += "\nCAPABILITIES\n";
    t += "* HasHardwareKeyboard: " + Yes(e.HasHardwareKeyboard()) + "\n";
    t += "* HasHardwareKeyboardMultiplexed: " + Yes(e.HasHardwareKeyboardMultiplexed()) + "\n";
    t += "* HasHardwareMouse: " + Yes(e.HasHardwareMouse()) + "\n";
    t += "* HasHardwareMouseTouchScreen: " + Yes(e.HasHardwareMouseTouchScreen()) + "\n";
    t += "* HasHardwareMouseTouchScreenDouble: " + Yes(e.HasHardwareMouseTouchScreenDouble()) + "\n";
    t += "* IsOpenGlRequired: " + Yes(e.IsOpenGlRequired()) + "\n";
    t += "* CanCalibrateTouchScreen: " + Yes(e.CanCalibrateTouchScreen()) + "\n";
    t += "\nPATHS\n";
    t += std::string("* skinsPath: ") + e.skinsPath.c_str() + "\n";
    t += std::string("* soundsPath: ") + e.soundsPath.c_str() + "\n";
    t += std::string("* tempPath: ") + e.tempPath.c_str() + "\n";
    return t;
  }

  // Returns null when another type of page is on top, so callers assert the pointer before they
  // use it.
  TPageUIEngineStatus* OpenStatus() {
    // The report is built while the page loads: what the test expects is taken just
    // before, with the status page's own cache as it is after the load.
    Open("TPageUIEngineStatus");
    return TopAs<TPageUIEngineStatus>();
  }

  TPDAUIEngineElementIFrame* frame = nullptr;
  // Kept because the map page is shown in a frame and is not counted in the page stack, so Top()
  // does not lead to it.
  TPDAUIEngineElementPage* mapPage = nullptr;
};

TEST_F(UIEngineStatus, TheReportOfTheRootPageWithItsMapPageAndThisPage) {
  TPageUIEngineStatus* page = OpenStatus();
  ASSERT_NE(page, nullptr);
  // The root and the status page; the map page inside the frame does not count.
  ASSERT_EQ(StackDepth(), 2);
  std::vector<std::string> shown = Lines(page->lblMessage->label.c_str());
  std::vector<std::string> expected = Lines(Expected(page));
  // Must stop the test on a mismatch, since the loop at the end indexes both lists with the
  // expected size. The whole report is printed to show which line is extra or absent.
  ASSERT_EQ(shown.size(), expected.size()) << page->lblMessage->label.c_str();
  // Painting the page measures and draws glyphs after the report was made: the two memory
  // figures may only have grown since.
  for (const char* growing : {"* GetDebugMemoryUsed: ", "* fontManager Memory used: "}) {
    // A match at position 0 makes rfind a prefix test, so the label is not found in the middle of
    // another line.
    auto line = std::find_if(shown.begin(), shown.end(),
                             [&](const std::string& l) { return l.rfind(growing, 0) == 0; });
    ASSERT_NE(line, shown.end()) << growing;
    // Needs no check against end(), because Expected writes both labels unconditionally.
    auto now = std::find_if(expected.begin(), expected.end(),
                            [&](const std::string& l) { return l.rfind(growing, 0) == 0; });
    const long reported = std::stol(line->substr(std::strlen(growing)));
    EXPECT_GT(reported, 0) << growing;
    // The report was made first, so its figure may be equal or smaller but not larger. The line is
    // then overwritten with the expected one, which lets the exact comparison below run over all
    // lines without a special case.
    EXPECT_LE(reported, std::stol(now->substr(std::strlen(growing)))) << growing;
    *line = *now;
  }
  // EXPECT rather than ASSERT, so one run names each line that differs, counted from 1.
  for (size_t i = 0; i < expected.size(); i++) EXPECT_EQ(shown[i], expected[i]) << "line " << i + 1;
  EXPECT_GT(root->resources.GetCount(), 0);
  EXPECT_GT(mapPage->resources.GetCount(), 0);
  SaveScreen("uiEngineStatus");
}

TEST_F(UIEngineStatus, TheReportStaysWhileOpenAndReopeningBuildsANewOne) {
  TPageUIEngineStatus* page = OpenStatus();
  ASSERT_NE(page, nullptr);
  const std::string first = page->lblMessage->label.c_str();
  // This flag and the image loaded next both change values that a report contains. If the open
  // page rebuilt its text during the wait, the label would no longer equal the first report.
  ui().skin.debug = !ui().skin.debug;
  mapPage->resources.GetImage("aboutDetail1", false, false);
  RunFor(2000);
  EXPECT_EQ(page->lblMessage->label.c_str(), first);
  // Cancelling takes the page off the stack and replies 0 to the root. The pointer is then fetched
  // anew from the second opening.
  Tap(page->FindElementById("btnCancel", true));
  Tick();
  ASSERT_EQ(StackDepth(), 1);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].result, 0);
  page = OpenStatus();
  ASSERT_NE(page, nullptr);
  const std::string second = page->lblMessage->label.c_str();
  EXPECT_NE(second, first);
  // The inequality alone could come from memory figures that moved; this shows that the flipped
  // flag itself reached the new report.
  EXPECT_NE(second.find(std::string("* debug: ") + Yes(ui().skin.debug)), std::string::npos);
}

TEST_F(UIEngineStatus, Command577OpensItWhileTheScreenIsLocked) {
  ui().inputLocked = true;
  DString argument;
  bool taken = false;
  // Calls the engine's command callback directly with its own user data, so the lock is tested at
  // the command and not at a tap. The number after the colon selects the command.
  ui().CallbackExecuteCommand(ui().callbackUserData, "OrvaEngCommand:577", argument, 0, &taken);
  Pump();
  EXPECT_NE(TopAs<TPageUIEngineStatus>(), nullptr);
  // Unlocks input again before the fixture is torn down.
  ui().inputLocked = false;
}

}  // namespace
}  // namespace app_test
