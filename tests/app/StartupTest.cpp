// The navigator's start-up on the headless display and the manual clock: the splash page
// while the engine starts, the engine's callbacks and command lists, the root page and its
// chain of first-run screens, and a clean end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/QuitRequest.h"
#include "app/StartupFixture.h"

namespace app_test {
namespace {

// Runs whole starts of the program in-process and checks what they did, from the splash through
// the engine's start to the root page and the end of the main loop. Init brings the splash up and
// starts the engine; Run shows the root page and blocks until something ends its loop. What
// happens inside those calls is therefore caught by StartupApp's hooks or by timed actions, which
// have to be set beforehand, and is compared once the call has returned. Engine calls are read
// from the recorded log, where order and number both count, so this list is in registration order.
const std::vector<std::string> kRegistrations = {
    "SetCallbackMessageBox set",
    "SetCallbackProperties set",
    "SetCallbackListas set",
    "SetCallbackFileOpen set",
    "SetCallbackInputText set",
    "SetCallbackAskRadio set",
    "SetCallbackAskGeoCode set",
    "SetCallbackActuScreen set",
    "SetCallbackInvalidate set",
    "SetCallbackQuit set",
    "SetCallbackDatosModif set",
    "SetCallbackClosePage set",
    "SetCallbackActuChecks set",
    "SetCallbackObjetoSelecc set",
    "SetCallbackFotoViews set",
    "SetCallbackTextViews set",
    "SetCallbackSkinChanged set",
    "SetCallbackLanguageChanged set",
    "SetCallbackGetUIEngineMemoryUsed set",
    "SetCallBackCPU100mode set",
    "SetCallBackZoomToItModal set",
    "SetCallBackWakeUp set",
    "SetCallBackChangeUITheme set",
    "SetCallBackEjecutaComanda set",
};

// The start-up's engine calls in order, the slow-process registration first.
std::vector<std::string> EngineStartCalls(const std::vector<std::string>& calls) {
  // Keeps the calls in recorded order and drops the rest. "SetCall" takes in both spellings,
  // SetCallback and SetCallBack, and "Inicializa" also matches Inicializa2_hWnd.
  std::vector<std::string> wanted;
  for (const std::string& call : calls)
    if (call.rfind("SetCall", 0) == 0 || call.rfind("Lee ", 0) == 0 || call.rfind("Inicializa", 0) == 0)
      wanted.push_back(call);
  return wanted;
}

using Startup = StartupTest;

// The fixture's settings say the first run is done, so of the three faked screens only the radars
// page is made.
TEST_F(Startup, SplashStartsTheEngineOnceAndTheRootPageRunsItsChain) {
  FakeStartupScreens();
  rootScreenName = "root-240x320";
  std::string versionDuringSplash, titleDuringSplash;
  // The hook runs before the base class starts the engine, so the texts it reads were on the
  // splash without the engine's help. They are copied into strings because the splash has left by
  // the time they are compared.
  app->beforeInitEngine = [&] {
    versionDuringSplash = Splash()->lblVersion->label.c_str();
    titleDuringSplash = Splash()->FindElementById("lblTitle", false)->label.c_str();
    EXPECT_EQ(ui().GetTopPage(), app->splashPage);
  };
  // A failed Init answers false as well, so it is the checks below, not this one, that show Run
  // was reached.
  EXPECT_FALSE(StartAndQuitAfter(1000)) << "Run always answers false";

  EXPECT_EQ(versionDuringSplash, "v. 2.4.3");
  EXPECT_EQ(titleDuringSplash, "Lumtra") << "the skin's texts are in the language before the engine starts";
  EXPECT_EQ(CallCount("Inicializa1"), 1);
  EXPECT_EQ(CallCount("Inicializa2"), 1);
  // The slow-process callback is registered ahead of Inicializa1, apart from the other callbacks,
  // which follow Inicializa2.
  std::vector<std::string> expected = {"Inicializa0", "Inicializa2_hWnd window",
                                       "SetCallbackProcesosLentos set", "Inicializa1", "Inicializa2"};
  expected.insert(expected.end(), kRegistrations.begin(), kRegistrations.end());
  // The lists are read after the last registration, and not in numeric order.
  for (const char* list : {"3", "4", "5", "0", "1", "2", "6"}) expected.push_back(std::string("Lee ") + list);
  // The vectors are compared whole, so an extra, missing or swapped call fails. Each expected
  // entry has one of the filter's prefixes and passes through it unchanged.
  EXPECT_EQ(EngineStartCalls(Calls("")), EngineStartCalls(expected));

  std::vector<std::string> processes;
  for (const engine_test::RecordedCall& call : engine_test::Recorded(engine_test::CallKind::Callback))
    if (call.name == "ProcesosLentos") processes.push_back(call.arguments);
  // A single entry is expected, so a second report of the same process would fail too.
  EXPECT_EQ(processes, std::vector<std::string>{"\"Starting the navigation engine...\" 0"});

  EXPECT_TRUE(rootOnTopWhenQuitting);
  EXPECT_EQ(stackDepthWhenQuitting, 1) << "the radars fake closed and nothing else opened";
  ASSERT_EQ(fakes.made.size(), 1u);
  EXPECT_EQ(fakes.made[0]->className, "TPageRadars");
  EXPECT_EQ(fakes.made[0]->closeName, "showPageRadarsEnd");
  EXPECT_EQ(fakes.made[0]->screen, nullptr) << "deleted after its reply";

  // Destroying the application closes the engine, so this comes before the record is read and
  // makes Close its last call.
  app.reset();
  std::vector<engine_test::RecordedCall> all = engine_test::Recorded(engine_test::CallKind::Call);
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.back().name, "Close");
  EXPECT_EQ(all.back().arguments, "1");
  EXPECT_TRUE(all.back().result) << "the configuration was written";
  EXPECT_TRUE(Launches().empty()) << "on battery, nothing starts at the end";
}

// The user waits for the splash: the engine starts once the splash is drawn and the splash
// leaves when the start ends, neither waiting for the UI engine's timer to beat.
TEST_F(Startup, TheSplashsWaitEndsWhenTheEnginesStartEnds) {
  // Taken before Init, so both differences below also include the time spent putting the splash
  // up.
  const uint32_t shown = clock->NowMs();
  uint32_t started = 0;
  int paintsBeforeTheStart = 0;
  app->beforeInitEngine = [&] {
    started = clock->NowMs();
    paintsBeforeTheStart = ui().paintCounter;
  };
  ASSERT_TRUE(app->Init());
  EXPECT_EQ(app->initEngineRuns, 1);
  EXPECT_GT(paintsBeforeTheStart, 0) << "the splash is on the screen before the start";
  // Less than one timer period has passed, so the start cannot have waited for a beat.
  EXPECT_LT(started - shown, TPDAUIEngineWinCE::kTimerPeriodMs);
  EXPECT_LT(clock->NowMs() - shown, TPDAUIEngineWinCE::kTimerPeriodMs);
  // The root page is not on the stack yet: Run shows it, not Init.
  EXPECT_EQ(ui().pages.count, 0) << "the splash has left";
  // The splash object outlives its time on the stack, which is why its state can still be read.
  ASSERT_NE(Splash(), nullptr);
  EXPECT_EQ(Splash()->state, TPageSplash::kDone);
}

TEST_F(Startup, TheSplashShowsTheStatusOfTheEnginesSlowProcess) {
  // The hook is called after the base class has handled the report, so the picture already shows
  // the new status text.
  app->onSplashStatus = [this] { SaveScreen("splash-240x320"); };
  ASSERT_TRUE(app->Init());
  EXPECT_EQ(app->statusTexts, std::vector<std::string>{"Starting the navigation engine..."});
  ASSERT_NE(Splash(), nullptr);
  EXPECT_EQ(Splash()->state, TPageSplash::kDone);
  EXPECT_EQ(Splash()->result, 1);
}

TEST_F(Startup, OnAFreshDeviceTheAdviceAndTheFirstStepsAreAskedForInOrder) {
  // The fixture's constructor wrote first-run-done settings; the file has to go before Init for
  // the start to count as a first one.
  engine_test::RemoveSettingsFile();
  FakeStartupScreens();
  // Replaces the fake that closes at once. With -1 the page stays open until the action at 300 ms
  // closes it, well before the quit at 1000 ms.
  fakes.Register(app->screens, "TPageAdvice", -1);
  bool adviceAnswersItself = false;
  actions->At(300, [&] {
    MadeScreen* advice = fakes.Last();
    // A failed assertion leaves only this action. The advice page then stays open, and the later
    // quit still ends the run.
    ASSERT_EQ(advice->className, "TPageAdvice");
    EXPECT_EQ(ui().GetTopPage(), advice->screen);
    // Compared before Close, while the page is sure to exist.
    adviceAnswersItself = advice->closeSender == advice->screen;
    advice->screen->Close(1);
  });
  EXPECT_FALSE(StartAndQuitAfter(1000));
  std::vector<std::string> made;
  for (const auto& record : fakes.made) made.push_back(record->className);
  EXPECT_EQ(made, (std::vector<std::string>{"TPageAdvice", "TPageRadars", "TPageInitialSteps"}));
  EXPECT_TRUE(adviceAnswersItself) << "the reply's sender is the advice page";
  EXPECT_EQ(fakes.made[2]->arguments, TScreenArguments({DString("stepShowPageIdioma:first")}));
  EXPECT_EQ(fakes.made[0]->closeName, "showPageAdviceEnd");
  EXPECT_EQ(fakes.made[2]->closeName, "showPageInitialStepsEnd");
}

TEST_F(Startup, AQuitRequestFromOutsideEndsTheMainLoop) {
  FakeStartupScreens();
  ASSERT_TRUE(app->Init());
  bool rootShown = false;
  // No other action ends the loop here, so Run returns only if the posted request is honoured.
  actions->At(500, [&] {
    rootShown = ui().GetTopPage() == app->mainPage;
    PostQuitRequest(ui());
  });
  EXPECT_FALSE(app->Run());
  EXPECT_TRUE(rootShown);
  EXPECT_TRUE(ui().shutingDown);
}

// Writers killed before their rename left temporary files beside their targets: a start
// removes them from the device's own folders, and leaves files that only look alike.
TEST_F(Startup, AStartRemovesWhatKilledWritersLeftInTheDevicesFolders) {
  FakeStartupScreens();
  const std::vector<std::string> left = {"registry.dat.tmp-Ab12Cd",
                                         "Storage Card/Lumtra/settings.txt.tmp-x9Y8z7",
                                         "Storage Card/Lumtra/Downloads/town.zip.tmp-000000",
                                         "My Documents/trip.gpx.tmp-QqWwEe", "System/OrvaHAL.dll.tmp-a1b2c3"};
  // These have one and seven characters after "tmp-", where the leftovers above have exactly six.
  const std::vector<std::string> kept = {"My Documents/notes.tmp-1", "My Documents/plan.tmp-abcdefg"};
  for (const std::string& file : left) temp.Write(file, "cut short");
  for (const std::string& file : kept) temp.Write(file, "mine");
  ASSERT_TRUE(app->Init());
  for (const std::string& file : left) EXPECT_FALSE(std::filesystem::exists(temp / file)) << file;
  for (const std::string& file : kept) EXPECT_TRUE(std::filesystem::exists(temp / file)) << file;
}

// At night the map page's first refresh, run while the root page is still hosting its
// frames, switches to the night colours; the reload that asks for waits until the root
// page is shown, then rebuilds it once, with the map page in night colours.
TEST_F(Startup, ANightSwitchDuringTheRootPagesLoadWaitsForItAndReloadsOnce) {
  FakeStartupScreens();
  engine_test::PinDriveStartTime(engine_test::kEveningStartTime);
  // The fixture already made an application under the morning time, so a new one is made under the
  // evening's. Screens are registered per application, hence the fakes once more, and hooks must
  // be set after this line.
  Restart();
  FakeStartupScreens();
  int switchesDuringRootLoad = 0, rootLoads = 0;
  app->onLoadSkinTheme = [&] {
    // There is no root page during the splash, hence the null test. Theme loads outside the root
    // page's load are not counted.
    if (app->mainPage != nullptr && app->mainPage->loading > 0) switchesDuringRootLoad++;
  };
  ASSERT_TRUE(app->Init());
  // The day/night check waits two seconds after the engine's clock start.
  clock->Advance(5000);
  TPDAUIEngineElementPage* mapWhenQuitting = nullptr;
  bool mapHosted = false;
  actions->At(500, [&] {
    // Read inside the loop, before Quit, while the pages are still up. A map page that has the
    // root as its page and a loaded skin name was really rebuilt, not just created.
    mapWhenQuitting = Root()->mapPage;
    mapHosted = mapWhenQuitting != nullptr && mapWhenQuitting->GetPage() == Root() &&
                mapWhenQuitting->loadedSkinName.Length() > 0;
    rootLoads = Root()->loading;
    ui().Quit();
  });
  EXPECT_FALSE(app->Run());
  EXPECT_EQ(switchesDuringRootLoad, 1) << "the switch came while the root page was loading";
  EXPECT_TRUE(app->engine.config.nightColours);
  EXPECT_TRUE(mapHosted);
  // Zero means that no load of the root page was still under way when the loop was ended.
  EXPECT_EQ(rootLoads, 0);
  EXPECT_FALSE(ui().reloadsDeferred);
  EXPECT_NE(std::string(ui().skin.theme.c_str()).find("dark"), std::string::npos) << ui().skin.theme.c_str();
}

class StartupOnALargeScreen : public StartupTest {
 protected:
  // The size goes through the base constructor because the display has to be in place before the
  // application is made.
  StartupOnALargeScreen() : StartupTest({480, 800, 192}) {}
};

TEST_F(StartupOnALargeScreen, TheSplashAndTheRootPageFillTheScreen) {
  FakeStartupScreens();
  int splashShots = 0;
  app->onSplashStatus = [&] {
    splashShots++;
    SaveScreen("splash-480x800");
  };
  rootScreenName = "root-480x800";
  EXPECT_FALSE(StartAndQuitAfter(500));
  EXPECT_EQ(splashShots, 1);
  EXPECT_TRUE(rootOnTopWhenQuitting);
  // 192 dpi over the usual 96 gives 2.
  EXPECT_FLOAT_EQ(app->engine.config.scale, 2.0f) << "the window's scale is written back";
}

}  // namespace
}  // namespace app_test
