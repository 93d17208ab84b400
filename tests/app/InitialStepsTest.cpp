// The first-start steps played on the real page headless, with the screens the steps open
// standing in as fakes that answer at once, synthetic taps on the real message box and
// the manual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandFixture.h"
#include "platform/engine/EngineTest.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/dialogs/PageInitialSteps.h"
#include "uiengine/Command.h"

namespace app_test {
namespace {

// Runs a comma-separated list of first-start steps through the real steps page and compares the
// screens opened, the list stored back, the navigation command and whether the page has gone.
// Start creates and shows the page, then moves the clock on, so the fakes' answers drive it from
// step to step. Opened, Stored, Navigated and Done read the outcome afterwards. Tests that start
// several lists share one app, so they first clear whatever they are about to count.
class InitialSteps : public CommandTest {
 protected:
  InitialSteps() {
    for (const char* screen : {"TPageHelpAbout", "TPageChooseLanguage", "TPageProperties"})
      fakes.Register(app->screens, screen, 1);
    // A step's video is only recorded: no player is started on the host.
    engine_test::RecordLaunchesOnly(true);
  }
  // Recording is switched by a free function rather than held in the fixture, so it has to be
  // switched back here or it would carry over into later tests.
  ~InitialSteps() override { engine_test::RecordLaunchesOnly(false); }

  // The returned pointer is good only while a step is still waiting: once the list finishes within
  // runMs, the page has been freed. A test that uses the page afterwards has to leave a screen
  // unanswered.
  TPageInitialSteps* Start(const std::string& list, uint32_t runMs = 200) {
    steps_ = static_cast<TPageInitialSteps*>(app->CreateScreen("TPageInitialSteps", {DString(list.c_str())}));
    ui().ShowPage(steps_, nullptr);
    // Checked before the clock runs: a finished list closes and frees the page.
    EXPECT_FALSE(steps_->visible) << "an invisible page";
    RunFor(runMs);
    return steps_;
  }
  std::vector<std::string> Opened() {
    std::vector<std::string> names;
    // Entry 0 is skipped, which is why the tests cut the list back to one entry, not to none,
    // before they count again.
    for (size_t i = 1; i < fakes.made.size(); ++i) names.push_back(fakes.made[i]->className);
    return names;
  }
  std::string Stored() { return Config().initialStepsList.GetValor().c_str(); }
  bool Navigated() {
    for (const std::string& line : Executed())
      if (line.rfind("ExecuteCommand 2480", 0) == 0) return true;
    return false;
  }
  bool Done() { return StackDepth() == 1; }

  TPageInitialSteps* steps_ = nullptr;
};

TEST_F(InitialSteps, ListsPlayTheirScreensAndAreStoredBack) {
  // Each row gives a list, the screens it opens in order and the list stored afterwards. With
  // "first" the language step opens its screen and is stored as "never", while "always" and
  // "never" stay as they are. The spelling stepShowSpalsh opens nothing, so the first row shows
  // one TPageHelpAbout, not two. A jump to previousStep from the first step ends the list, whereas
  // a jump to an unknown name carries on with the next step.
  const struct {
    const char* list;
    std::vector<std::string> opened;
    const char* stored;
  } cases[] = {
      {"stepShowSpalsh,stepShowSplash", {"TPageHelpAbout"}, "stepShowSpalsh,stepShowSplash"},
      {"stepShowPageIdioma:first,stepShowSplash",
       {"TPageChooseLanguage", "TPageHelpAbout"},
       "stepShowPageIdioma:never,stepShowSplash"},
      {"stepShowPageIdioma:always", {"TPageChooseLanguage"}, "stepShowPageIdioma:always"},
      {"stepShowPageIdioma:never", {}, "stepShowPageIdioma:never"},
      {"stepShowContinueOrNewNavigation,stepShowSplash",
       {"TPageHelpAbout"},
       "stepShowContinueOrNewNavigation,stepShowSplash"},
      {"stepNavigateTo:previous,stepNavigateTo:other", {}, "stepNavigateTo:previous,stepNavigateTo:other"},
      {"stepShowSelectCategoriesFilter", {"TPageProperties"}, "stepShowSelectCategoriesFilter"},
      {"previousStep,stepShowSplash", {}, "previousStep,stepShowSplash"},
      {"gotoStep:previousStep,stepShowSplash", {}, "gotoStep:previousStep,stepShowSplash"},
      {"stepShowSplash,gotoStep:nextStep,stepShowSplash",
       {"TPageHelpAbout", "TPageHelpAbout"},
       "stepShowSplash,gotoStep:nextStep,stepShowSplash"},
      {"stepShowSplash,gotoStep:nowhere,stepShowSplash",
       {"TPageHelpAbout", "TPageHelpAbout"},
       "stepShowSplash,gotoStep:nowhere,stepShowSplash"},
      {"gotoStep:stepShowSpalsh,stepShowSpalsh", {}, "gotoStep:stepShowSpalsh,stepShowSpalsh"},
      {"", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    fakes.made.resize(1);
    // With both targets empty, the continue step passes without a question and stepNavigateTo
    // starts nothing, so each row can finish unattended.
    Config().lastNavigationTarget = "";
    Config().initialNavigationTarget = "";
    engine_test::ClearRecorded();
    Start(c.list);
    EXPECT_TRUE(Done());
    EXPECT_EQ(Opened(), c.opened);
    EXPECT_EQ(Stored(), c.stored);
    EXPECT_FALSE(Navigated());
  }
}

// The values 0 and 5 differ so that the copy of the language can be seen. The question flag
// follows the list last started: true when it holds stepShowContinueOrNewNavigation, false again
// after a list without it.
TEST_F(InitialSteps, TheLanguageStepKeepsTheLanguageAndTheListRemembersTheQuestion) {
  Config().language = 0;
  Config().initialStepsLanguage = 5;
  Start("stepShowPageIdioma:first,stepShowContinueOrNewNavigation");
  EXPECT_EQ(Config().initialStepsLanguage.GetValor(), 0);
  EXPECT_TRUE(Config().continueNavigationQuestion.GetValor());
  fakes.made.resize(1);
  Start("stepShowSplash");
  EXPECT_FALSE(Config().continueNavigationQuestion.GetValor());
}

// The list is 199,999 characters long: one "x" and 99,999 times ",x". Handling each unknown step
// by a nested call could exhaust the stack, and taking a clock tick for each would not fit in the
// 200 ms run.
TEST_F(InitialSteps, AHundredThousandUnknownStepsEndInALoop) {
  std::string list;
  for (int i = 0; i < 100000; ++i) list += i == 0 ? "x" : ",x";
  Start(list);
  EXPECT_TRUE(Done());
  EXPECT_EQ(Stored().size(), list.size());
}

TEST_F(InitialSteps, AStepThatTheAnswersBringBackEndsAfterABoundedNumberOfRounds) {
  // Every opened screen answers at once, so without a bound this would never end.
  Start("stepShowSplash,gotoStep:stepShowSplash", 10000);
  EXPECT_TRUE(Done());
  // The exact number of rounds is left open: from 3 to 49 opened screens pass.
  EXPECT_GT(Opened().size(), 2u) << "the loop is followed a while";
  EXPECT_LT(Opened().size(), 50u);
  EXPECT_EQ(Stored(), "stepShowSplash,gotoStep:stepShowSplash");
}

// The question shows just the file name from the stored target: "ride.gpx" out of
// "R>\Gpx\ride.gpx>second". Yes runs the navigation command, keeps the target and opens one
// splash; No empties the target, starts nothing and opens both.
TEST_F(InitialSteps, TheContinueQuestionNamesTheFileAndItsAnswerDecides) {
  for (const char* button : {"btnNo", "btnYes"}) {
    SCOPED_TRACE(button);
    // Set again in each round, because the No answer empties it.
    Config().lastNavigationTarget = "R>\\Gpx\\ride.gpx>second";
    engine_test::ClearRecorded();
    Start("stepShowContinueOrNewNavigation,stepShowSplash,stepNavigateTo:anything,stepShowSplash");
    auto* box = dynamic_cast<TPageMessageBox*>(Top());
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->lblText->label.c_str(), "Continue the navigation to ride.gpx?");
    SaveScreen(std::string("steps-question-") + button);
    // Trimmed before the tap, so that Opened counts just the screens that follow the answer.
    fakes.made.resize(1);
    Tap(box->FindElementById(button, true));
    RunFor(200);
    EXPECT_TRUE(Done());
    const bool yes = std::string(button) == "btnYes";
    EXPECT_EQ(engine_test::OpenRequestCount(app->engine, "MessageBox"), 0);
    EXPECT_EQ(Navigated(), yes);
    const std::vector<std::string> after = yes ? std::vector<std::string>{"TPageHelpAbout"}
                                               : std::vector<std::string>{"TPageHelpAbout", "TPageHelpAbout"};
    EXPECT_EQ(Opened(), after);
    EXPECT_STREQ(Config().lastNavigationTarget.GetValor().c_str(), yes ? "R>\\Gpx\\ride.gpx>second" : "");
  }
}

// Both screens are registered again with -1, so the splash does not answer by itself and the page
// outlives Start. The reply is then handed to OnEvent directly, as if the data tree had closed.
TEST_F(InitialSteps, ADataTreeAnsweringZeroGoesBackAStepAnyOtherAnswerOn) {
  fakes.Register(app->screens, "TPageArbolDeDatos", -1);
  fakes.Register(app->screens, "TPageHelpAbout", -1);
  TPageInitialSteps* page = Start("stepShowSplash,stepNavigateTo:start");
  TLumtraScreen* tree = app->CreateScreen("TPageArbolDeDatos", {});
  // Zero has to come first, since the other answer closes the page.
  for (uint8_t result : {0, 1}) {
    SCOPED_TRACE(int(result));
    const size_t made = fakes.made.size();
    TPDAUIEngineCommand reply(tree, "stepNavigateToEnd");
    reply.result = result;
    // Puts the page on stepNavigateTo, the second of two steps. Result 0 then leads back to index
    // 0, which opens the splash, and result 1 runs past the end of the list.
    page->index = 1;
    page->OnEvent(reply);
    EXPECT_EQ(fakes.made.size() > made && fakes.made.back()->className == "TPageHelpAbout", result == 0);
    // Read before the clock moves again, while the closed page can still be looked at.
    EXPECT_EQ(page->closed, result != 0);
  }
  // The tree was never shown, so the test itself deletes it.
  delete tree;
}

TEST_F(InitialSteps, AVideoIsLaunchedInTheLanguagesVersionElseInEnglishElseSkipped) {
  namespace fs = std::filesystem;
  fs::create_directories(temp / "Videos");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // step looks for it.
  std::ofstream(temp / "Videos/intro_en.avi") << "video";
  // A null second value means that no launch is expected; the list must finish all the same.
  for (const auto& [list, launched] :
       {std::pair<const char*, const char*>{"stepShowVideo:\\Videos\\intro_{languageCode}.avi",
                                            "LaunchProgram \"\\Videos\\intro_en.avi\" \"\""},
        {"stepShowVideo:\\Videos\\missing_{languageCode}.avi", nullptr}}) {
    SCOPED_TRACE(list);
    engine_test::ClearRecorded();
    Start(list);
    EXPECT_TRUE(Done());
    std::vector<std::string> launches;
    for (const std::string& line : Calls())
      if (line.rfind("LaunchProgram", 0) == 0) launches.push_back(line);
    EXPECT_EQ(launches, launched ? std::vector<std::string>{launched} : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace app_test
