// The whole navigator run by snap --program: its real start-up reaches the map page with
// the demo drive moving, a script acts from inside the program's loops (commands, modal
// pages, a restart on the same device root), and a failed step names itself.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/LumtraApp.h"
#include "platform/engine/WorldTest.h"
#include "platform/win32/HeadlessDisplay.h"
#include "support/TempDir.h"
#include "tools/snap/ProgramWalk.h"

namespace {

// Through the first start's screens: the notice, the speed cameras, the language.
const char kFirstStart[] =
    "wait 2000\n"
    "tap btnOk\n"
    "wait 1000\n"
    "expect-page TPageRadars\n"
    "tap btnMap\n"
    "wait 800\n"
    "expect-page TPageChooseLanguage\n"
    "tap \"English\"\n"
    "wait 200\n"
    "tap btnOk\n"
    "wait 2000\n";

// Binary mode keeps the PNG bytes exactly as written. A file that cannot be opened reads as an
// empty string, so two missing pictures would compare equal and fail the inequality check that
// uses this.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test builds a ProgramConfig with Config, turns its script into steps with Steps and hands
// both to a ProgramWalk. Pictures go into the fixture's own temporary folder, and Joined puts the
// walk's errors into the failure message.
class ProgramWalkTest : public ::testing::Test {
 protected:
  ProgramConfig Config(int width = 240, int height = 320, int ppi = 96) {
    ProgramConfig config;
    config.programFolder = LUMTRA_BINARY_DIR;
    config.width = width;
    config.height = height;
    config.ppi = ppi;
    return config;
  }
  // A script that does not parse is recorded with EXPECT_TRUE, since ASSERT_TRUE cannot be used in
  // a function that returns a value. The caller still gets whatever steps were read, so a typing
  // error in a script shows up as a parse failure first.
  std::vector<SnapStep> Steps(const std::string& script) {
    std::vector<SnapStep> steps;
    std::string error;
    EXPECT_TRUE(ParseSnapScript(script, steps, error)) << error;
    return steps;
  }
  std::string Joined(const ProgramWalk& walk) {
    std::string all;
    for (const std::string& error : walk.Errors()) all += error + "\n";
    return all;
  }

  testing_support::TempDir out;
};

TEST_F(ProgramWalkTest, TheRealStartReachesTheMapPageWithTheDriveMoving) {
  // The second screen has twice the ppi of the first and a late clock: the hours are written out
  // in minutes, so 10 * 60 is 600 and 22 * 60 is 1320.
  const struct {
    int width, height, ppi, clockMinutes;
  } screens[] = {{240, 320, 96, 10 * 60}, {480, 800, 192, 22 * 60}};
  for (const auto& screen : screens) {
    ProgramConfig config = Config(screen.width, screen.height, screen.ppi);
    config.clockMinutes = screen.clockMinutes;
    ProgramWalk walk(config);
    std::vector<TPuntoCoord> positions;
    std::vector<std::string> files;
    // The callback takes the drive's position at the moment of each picture, so files[i] and
    // positions[i] belong together. Both vectors are captured by reference and made anew for each
    // screen.
    walk.onShot = [&](const std::string& file, TLumtraApp& app) {
      files.push_back(file);
      positions.push_back(engine_test::DriveNow(app.engine).pos);
    };
    std::vector<SnapStep> steps =
        Steps(std::string(kFirstStart) + "expect-page TPageMap\nshot " + out / "a.png" +
              "\nwait 2000\nexpect-page TPageMap\nshot " + out / "b.png\n");
    ASSERT_TRUE(walk.Run(steps, out / "last.png")) << Joined(walk);
    // The script has two shot steps, and the closing picture last.png comes through the same
    // callback, which makes three. The count is asserted because positions[0] and positions[1] are
    // read next.
    ASSERT_EQ(files.size(), 3u) << "two shots and the last screen";
    // The first two entries are a.png and b.png in script order; the position at last.png is not
    // compared.
    EXPECT_GT(positions[0].Distancia(positions[1]), 10.0)
        << "the drive moved between the shots 2 s apart, at " << screen.width << "x" << screen.height;
    EXPECT_NE(FileBytes(out / "a.png"), FileBytes(out / "b.png")) << "and the map page shows it";
  }
}

TEST_F(ProgramWalkTest, ACommandOpensAModalPageAndTheWalkGoesOnInsideIt) {
  ProgramWalk walk(Config());
  // The command is given on the map page and opens TPageMenu as a modal page. The steps after it,
  // up to the Escape key, run while that page is still open, so the walk must be driven from
  // inside the modal loop and not only from the outer one.
  std::vector<SnapStep> steps =
      Steps(std::string(kFirstStart) +
            "command 12\nwait 1000\nexpect-page TPageMenu\nexpect-text \"Search address\"\n"
            "key Escape\nwait 1000\nexpect-page TPageMap\n");
  EXPECT_TRUE(walk.Run(steps, out / "last.png")) << Joined(walk);
}

// After the restart the script taps only btnOk on the notice and btnMap on the next page. A second
// language question would need one more answer, and the final expect-page TPageMap would fail
// without it.
TEST_F(ProgramWalkTest, ARestartStartsTheProgramAgainOnTheSameDeviceRoot) {
  ProgramWalk walk(Config());
  // The language was chosen before the restart: the second start does not ask again.
  std::vector<SnapStep> steps = Steps(std::string(kFirstStart) +
                                      "expect-page TPageMap\nrestart\nwait 2000\nexpect-page TPageAdvice\n"
                                      "tap btnOk\nwait 1000\ntap btnMap\nwait 2000\nexpect-page TPageMap\n");
  EXPECT_TRUE(walk.Run(steps, out / "last.png")) << Joined(walk);
}

TEST_F(ProgramWalkTest, AFailedStepNamesItselfAndEndsTheWalk) {
  // Each script fails at its second line, and the message starts with that line's number and the
  // step as written. In the first case 10 ms is too short to leave the notice, so the top page is
  // still TPageAdvice.
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"wait 10\nexpect-page TPageMenu\nwait 5000\n",
       "line 2 (expect-page TPageMenu): the top page is TPageAdvice"},
      {"wait 2000\ntap btnNowhere\n", "line 2 (tap btnNowhere): no such element on the screen"},
      {"wait 2000\nexpect-end\n", "line 2 (expect-end): the program is still running"},
  };
  for (const auto& c : cases) {
    ProgramWalk walk(Config());
    EXPECT_FALSE(walk.Run(Steps(c.script), out / "last.png")) << c.script;
    // Comparing the whole list proves that there is exactly one error, not merely that the
    // expected one is among them.
    EXPECT_EQ(walk.Errors(), std::vector<std::string>{c.error}) << c.script;
  }
}

TEST_F(ProgramWalkTest, APendingWalkGoesOnPastItsFailuresAndTellsThemAll) {
  ProgramConfig config = Config();
  config.keepGoing = true;
  ProgramWalk walk(config);
  EXPECT_FALSE(walk.Run(Steps("wait 10\nexpect-page TPageMenu\nwait 2000\nexpect-page TPageAdvice\n"
                              "expect-text \"Nowhere\"\n"),
                        out / "last.png"));
  ASSERT_EQ(walk.Errors().size(), 2u);
  EXPECT_EQ(walk.Errors()[0], "line 2 (expect-page TPageMenu): the top page is TPageAdvice");
  // Calling rfind with position 0 looks for the text only at the very start, so this is a prefix
  // test. What follows the word "contains" is left open.
  EXPECT_EQ(walk.Errors()[1].rfind("line 5 (expect-text \"Nowhere\"): no text on the screen contains", 0), 0u)
      << walk.Errors()[1];
}

}  // namespace
