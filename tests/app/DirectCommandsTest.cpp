// The commands that act without a screen of their own (the screen lock, notices and
// power have files of their own), and the fall-through's routing profiles: the theme
// check and the on-road switch before the cycling profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandFixture.h"
#include "app/ScreenRegistry.h"
#include "platform/engine/Shell.h"
#include "platform/engine/ViewerCommands.h"
#include "platform/engine/WorldTest.h"
#include "platform/win32/Display.h"
#include "platform/win32/TouchCalibrate.h"
#include "uiengine/widgets/Menu.h"

namespace app_test {
namespace {

// Opens recorded pages above the root and reads what the root page received. Both root helpers
// rely on fakes.made[0] being the root page's screen, so the root must have been made before them.
class DirectCommands : public CommandTest {
 protected:
  // The class is registered before CreateScreen runs, so the screen it creates is a recorded one
  // and fakes.Last() returns it. A null box shows the page without a frame of its own choice.
  MadeScreen* OpenFake(const char* className, TPDAUIEngineElementBox* box = nullptr) {
    fakes.Register(app->screens, className);
    ui().ShowPage(app->CreateScreen(className, {}), box);
    return fakes.Last();
  }
  // Returns a copy, so a list taken before a command doesn't grow with the events that command
  // causes.
  std::vector<std::string> RootEvents() { return fakes.made[0]->events; }
  bool RootGot(const char* name) {
    std::vector<std::string> events = RootEvents();
    return std::find(events.begin(), events.end(), name) != events.end();
  }
};

// Every command that acts itself, with what it returns and whether the engine is given the
// same command (675 ends the program and has its own tests).
TEST_F(DirectCommands, EachRowReturnsItsResultAndPassesOnlyItsOwnCommandsToTheEngine) {
  // The result and the engine column are independent: 205 returns 0 and is still passed on, while
  // 11 returns 1 and is not. 595 has no text, so it only asks its question here, whereas 612 with
  // "force" acts at once.
  const struct {
    int id;
    const char* text;
    int32_t result;
    bool engine;
  } rows[] = {
      {11, nullptr, 1, false},   {115, nullptr, 0, false},  {128, nullptr, 0, false},
      {129, nullptr, 1, true},   {276, nullptr, 1, true},   {136, nullptr, 0, false},
      {169, nullptr, 0, false},  {183, nullptr, 0, false},  {184, nullptr, 0, false},
      {197, nullptr, 0, false},  {198, nullptr, 0, false},  {205, nullptr, 0, true},
      {240, nullptr, 1, false},  {271, nullptr, 1, true},   {312, nullptr, 1, true},
      {547, nullptr, 0, false},  {548, nullptr, 0, false},  {549, nullptr, 0, false},
      {550, nullptr, 0, false},  {551, nullptr, 0, false},  {564, nullptr, 0, false},
      {595, nullptr, 0, false},  {612, "force", 0, false},  {672, nullptr, 0, false},
      {673, nullptr, 0, false},  {674, nullptr, 0, false},  {680, nullptr, 0, false},
      {2522, nullptr, 0, false}, {2540, nullptr, 0, false}, {2541, nullptr, 0, false},
      {2611, nullptr, 0, false}, {194, nullptr, 0, false},  // last: the new scale rebuilds the root page with
                                                            // its button
  };
  RegisterNoticeScreens(app->screens);
  // Row 312 routes to the selected element, so a waypoint is selected before the loop starts.
  Viewer().datos.selectedElement = Viewer().datos.balizas->Child(0);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    // Without this, Executed() would still hold the lines of earlier rows.
    engine_test::ClearRecorded();
    EXPECT_EQ(Run(row.id, row.text), row.result);
    bool passedOn = false;
    // A line counts only if it starts with the row's own number. The space after the number keeps
    // row 11 from matching "ExecuteCommand 115 null 0", and a different command that a row sends
    // doesn't count.
    for (const std::string& line : Executed())
      passedOn |= line.rfind("ExecuteCommand " + std::to_string(row.id) + " ", 0) == 0;
    EXPECT_EQ(passedOn, row.engine);
    // A closed page leaves the stack at the next tick, so the depth is checked after Tick. The
    // check is an ASSERT because a page left open would receive the commands of the following
    // rows.
    ui().CloseAllPagesToRoot();
    Tick();
    ASSERT_EQ(StackDepth(), 1);
    // The lock rows leave their lock behind; the next row starts unlocked.
    ui().inputLocked = ui().displayOff = false;
    // The power state belongs to the display and not to the ui flags above, so it has to be put
    // back separately.
    platform::CurrentDisplay().SetPowerState(VideoPowerOn);
  }
}

TEST_F(DirectCommands, CancelGoesToTheTopPage) {
  MadeScreen* dialog = OpenFake("TPageDialog");
  EXPECT_EQ(Run(11), 1);
  EXPECT_EQ(dialog->events.back(), "cancel");
  EXPECT_FALSE(RootGot("cancel"));
}

TEST_F(DirectCommands, ChangeViewGoesToTheMapPageInTheRootPagesFrame) {
  // The command returns 0 with and without a map page, so the result proves little here; the
  // recorded events below tell the two cases apart.
  EXPECT_EQ(Run(115), 0) << "without a map page nothing happens";
  MadeScreen* map = OpenFake("TPageMap", parentBox);
  // The handler reports only changeView as handled; Strcmp gives 0 for equal names.
  map->screen->onEvent = [](TPDAUIEngineCommand& command) { return command.name.Strcmp("changeView") == 0; };
  EXPECT_EQ(Run(115), 0);
  EXPECT_EQ(map->events.back(), "changeView");
  EXPECT_FALSE(RootGot("changeView"));
}

TEST_F(DirectCommands, FullScreenTogglesBetweenFullScreenAndWindowed) {
  // Only 3 goes to 1, and the other starting values go to 3. So 2 and 5 don't come back: running
  // the command again would give 1, not the value they began with.
  const struct { int before, after; } cases[] = {{3, 1}, {1, 3}, {2, 3}, {5, 3}};
  for (const auto& c : cases) {
    Config().windowMode = c.before;
    EXPECT_EQ(Run(128), 0);
    EXPECT_EQ(Config().windowMode, c.after) << c.before;
    EXPECT_EQ(ui().windowStatus, c.after) << c.before;
  }
  // The replies are not cleared inside the loop, so one answer for each of the four runs adds up
  // here.
  EXPECT_EQ(replies, std::vector<std::string>(4, "askEnd=1"));
}

TEST_F(DirectCommands, SoftFullScreenGoesToTheRootPageAndAnswers1) {
  // With a dialog on top, an event sent to the top page would miss the root, which is what tells
  // the two targets apart.
  OpenFake("TPageDialog");
  EXPECT_EQ(Run(136), 0);
  EXPECT_TRUE(RootGot("showFullScreenSoft")) << "the bottom page, not the top one";
  EXPECT_EQ(replies, std::vector<std::string>{"askEnd=1"});
}

TEST_F(DirectCommands, MinimizeHidesTheWindowAndAnswers1) {
  EXPECT_EQ(Run(564), 0);
  EXPECT_EQ(ui().windowStatus, WindowModeHidden);
  EXPECT_EQ(replies, std::vector<std::string>{"askEnd=1"});
}

TEST_F(DirectCommands, SkinReloadRotationScaleAndKeyboardTakeTheSettings) {
  EXPECT_EQ(Run(169), 0);
  EXPECT_EQ(Counting().skinLoads, 1);
  // Each setting is written before its command runs, because the command carries the setting over
  // to the skin. Rotation is the exception: the command itself advances orientation from 0 to 1,
  // and the skin then stands at 90.
  Config().orientation = 0;
  EXPECT_EQ(Run(184), 0);
  EXPECT_EQ(Config().orientation, 1) << "the next turn, 90 degrees";
  EXPECT_EQ(ui().skin.rotation, 90);
  Config().scale = 2.0f;
  EXPECT_EQ(Run(194), 0);
  EXPECT_FLOAT_EQ(ui().skin.scale, 2.0f);
  Config().keyboardLayout = 2;
  EXPECT_EQ(Run(197), 0);
  EXPECT_EQ(ui().skin.keyboardLayout, 2);
  EXPECT_TRUE(Executed().empty());
}

TEST_F(DirectCommands, KeepingAPictureTellsSoForASecond) {
  EXPECT_EQ(Run(205), 0);
  EXPECT_EQ(Executed(), std::vector<std::string>{"ExecuteCommand 205 null 0"});
  TPageMessageBox* box = TopBox();
  ASSERT_NE(box, nullptr);
  EXPECT_STREQ(box->text.c_str(), ui().TranslateText("{R212}").c_str());
  EXPECT_EQ(box->countdownSeconds, 1);
  // Slightly more than the one-second countdown, so the box has closed itself without a tap.
  RunFor(1100);
  EXPECT_EQ(TopBox(), nullptr);
}

TEST_F(DirectCommands, GoHomeRoutesHomeAndAnswersOrAsksForAHome) {
  EXPECT_EQ(Run(271), 1);
  EXPECT_EQ(Executed(), std::vector<std::string>{"ExecuteCommand 271 null -1"});
  EXPECT_EQ(replies, std::vector<std::string>{"askEnd=1"});

  // Registered before the question is answered, since Yes creates this page and the test then
  // reads its arguments.
  fakes.Register(app->screens, "TPageMenuMyDestinationsManager");
  // A home of this kind is not routed to: the same command now returns 0 and opens a question. The
  // answer moves into the box's closeCommand instead of being sent at once.
  app->engine.GetHomeGeocode()->kind = kGeoFavorito;
  EXPECT_EQ(Run(271), 0);
  TPageMessageBox* box = TopBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->kind, MessageBoxQuestionYesNo);
  EXPECT_STREQ(box->text.c_str(), app->engine.Get_Idioma_Movingmap(202).c_str());
  EXPECT_STREQ(box->closeCommand.name.c_str(), "askEnd");
  Tap(box->btnYes);
  EXPECT_EQ(fakes.Last()->className, "TPageMenuMyDestinationsManager");
  EXPECT_EQ(fakes.Last()->arguments, (TScreenArguments{1}));
  // The record was not cleared after the first run, so a size of 1 means the second run sent the
  // engine nothing.
  EXPECT_EQ(Executed().size(), 1u);
}

TEST_F(DirectCommands, RouteToItNeedsTheRoutableMapAndDoesNotAnswer) {
  TElementoGPS* waypoint = Viewer().datos.balizas->Child(0);
  Viewer().datos.selectedElement = waypoint;
  // The text reaches the engine in quotes; a command without text is recorded as null.
  EXPECT_EQ(Run(312, "fast"), 1);
  EXPECT_EQ(Executed(), std::vector<std::string>{"ExecuteCommand 312 \"fast\" -1"});
  EXPECT_TRUE(replies.empty());

  // From here on the map is not routable, so the command stops before the engine and explains
  // itself in a box. The recorded count therefore stays at the 1 left by the first run.
  engine_test::SetRoutableMap(app->engine, false);
  EXPECT_EQ(Run(312), 0);
  EXPECT_EQ(Executed().size(), 1u);
  TPageMessageBox* box = TopBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->kind, MessageBoxInformation);
  EXPECT_STREQ(box->text.c_str(), app->engine.Get_Idioma_Movingmap(105).c_str());
  EXPECT_STREQ(box->closeCommand.name.c_str(), "askEnd");
}

TEST_F(DirectCommands, UnusedCommandsDoNothing) {
  for (int id : {2522, 2540, 2541}) EXPECT_EQ(Run(id), 0);
  EXPECT_TRUE(Executed().empty());
  EXPECT_TRUE(replies.empty());
  EXPECT_EQ(StackDepth(), 1);
}

// The box shows "please wait" on the screen before the engine starts, and goes after.
TEST_F(DirectCommands, NightColoursAndRoadModeRunUnderAWaitBox) {
  for (int id : {129, 276}) {
    SCOPED_TRACE(id);
    engine_test::ClearRecorded();
    replies.clear();
    // A copy of the entry, taken before RegisterViewerCommand replaces it, so the wrapper can
    // still call the real action and keep its state function.
    const TViewerCommandEntry original = *FindViewerCommand(id);
    TPageMessageBox* during = nullptr;
    uint32_t centre = 0;
    RegisterViewerCommand(id, {[&](TVisor_OrvanePocket& viewer, const TViewerCommandCall& call) {
                                 // This runs in the middle of the command, the one moment when the
                                 // wait box can be seen open. Reading a pixel here shows that the
                                 // box was really painted and not just queued for a later tick.
                                 during = TopBox();
                                 centre = display->Pixel(120, 160);
                                 // Flips the setting as the action would see it changed, so the
                                 // check after the command can tell whether the new value was
                                 // carried on to the map's world.
                                 Config().staticNavigation = !Config().staticNavigation;
                                 return original.action(viewer, call);
                               },
                               original.state});
    const bool staticBefore = Config().staticNavigation;
    EXPECT_EQ(Run(id), 1);
    ASSERT_NE(during, nullptr);
    EXPECT_EQ(during->kind, MessageBoxNoButtons);
    EXPECT_STREQ(during->caption.c_str(), ui().TranslateText("{E1}").c_str());
    EXPECT_STREQ(during->text.c_str(), ui().TranslateText("{E283}").c_str());
    EXPECT_NE(centre, 0x4488AAu) << "painted over the root page";
    // The box is marked closed when the command returns but stays on the stack until the Tick
    // below, so its fields are read before that.
    EXPECT_TRUE(during->closed);
    EXPECT_EQ(engine_test::WorldOf(app->engine).staticNavigation, !staticBefore)
        << "the change reaches the map";
    EXPECT_EQ(replies, std::vector<std::string>{"askEnd=1"});
    EXPECT_EQ(Executed(), std::vector<std::string>{"ExecuteCommand " + std::to_string(id) + " null -1"});
    Tick();
    EXPECT_EQ(StackDepth(), 1);
  }
}

TEST_F(DirectCommands, ResetAsksFirstThenResetsMenusClosesEveryPageAndSaysSo) {
  // Both commands go through the same question and the same menu reset; they differ in whether the
  // engine gets the command and whether the settings are restored.
  for (int id : {595, 612}) {
    SCOPED_TRACE(id);
    engine_test::ClearRecorded();
    OpenFake("TPageDialog");
    Config().volume = 12;
    EXPECT_EQ(Run(id), 0);
    TPageMessageBox* question = TopBox();
    ASSERT_NE(question, nullptr);
    EXPECT_STREQ(question->text.c_str(), app->engine.Get_Idioma_GPS(243).c_str());
    EXPECT_STREQ(question->caption.c_str(), app->engine.Get_Idioma_GPS(1).c_str());
    EXPECT_EQ(question->kind, MessageBoxQuestionYesNo);
    // Yes sends the same command again with "force", which is what skips the question the second
    // time. For 595 that is "OrvaEngCommand:595" with the parameter "force".
    EXPECT_STREQ(question->yesCommand.c_str(), ("OrvaEngCommand:" + std::to_string(id)).c_str());
    EXPECT_STREQ(question->yesParameter.c_str(), "force");
    EXPECT_TRUE(Executed().empty());
    // The root, the dialog and the question.
    EXPECT_EQ(StackDepth(), 3);
    // Forgets what the root received so far, so the data-changed event checked below can only come
    // from the reset itself.
    fakes.made[0]->events.clear();

    Tap(question->btnYes);
    std::vector<std::string> executed = Executed();
    if (id == 595)
      EXPECT_EQ(executed, std::vector<std::string>{"ExecuteCommand 595 null 0"});
    else
      EXPECT_TRUE(executed.empty());
    // Volume was set to 12 above: 595 brings it to 70, and 612 leaves it at 12.
    EXPECT_EQ(Config().volume, id == 595 ? 70 : 12) << "the settings go back only with 595";
    std::vector<std::string> calls = Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ResetMenus"), calls.end());
    EXPECT_TRUE(RootGot("orvaEngine_datosModificados"));
    TPageMessageBox* done = TopBox();
    ASSERT_NE(done, nullptr);
    EXPECT_STREQ(done->text.c_str(), app->engine.Get_Idioma_GPS(317).c_str());
    Tap(done->btnYes);
    Tick();
    EXPECT_EQ(StackDepth(), 1) << "every page above the root closed";
  }
}

// Menus keep the command items they were built from: reading the lists again must leave
// those items alive (the sanitizer build checks it).
TEST_F(DirectCommands, BuiltMenusStayValidAcrossAMenuReset) {
  // Fills commandLists, whose first list the menu is built from below.
  app->engine.ReloadMenus();
  auto* menu = new TPDAUIEngineElementMenu();
  root->AddChild(menu, nullptr, nullptr);
  app->BuildMenu(menu, &app->engine.commandLists[0], 0, "menuItemClicked", 0, 0, 0, false);
  RunAlone(612, "force");
  bool changed = false;
  // Refreshing goes through the built menu after the reset has read the lists again, which is when
  // an item that had been freed would be touched.
  app->RefreshMenu(menu, &changed);
  EXPECT_GT(menu->children.count, 0);
}

TEST_F(DirectCommands, StorageCardChangeReadsTheCardsAgainAndClosesFilesOnARemovedOne) {
  namespace fs = std::filesystem;
  fs::create_directories(temp / "SD2");
  // The roots are set outside the fixture, so the last line of the test puts the single-card list
  // back for the tests that follow.
  engine_shell::SetFlashCardRoots({"\\Storage Card", "\\SD2"});
  // The card's file is added before the flash one, so after the removal the last child has to be
  // the flash file. It is also selected, to show that closing it clears the selection.
  TArchivo* onCard = engine_test::AddOpenFile(app->engine, "\\SD2\\tracks\\walk.gpx");
  TArchivo* onFlash = engine_test::AddOpenFile(app->engine, "\\My Documents\\ride.gpx");
  Viewer().datos.selectedElement = onCard;
  TElementoGPS* files = app->engine.archivos.lista;
  const int count = files->NumChildren();

  EXPECT_EQ(Run(2611, nullptr, intptr_t{32768}), 0) << "a card came";
  EXPECT_EQ(files->NumChildren(), count);
  // The folder goes before the command runs, because the command looks at which cards are present.
  // In the first run the folder still existed, so the count stayed the same.
  fs::remove_all(temp / "SD2");
  fakes.made[0]->events.clear();
  EXPECT_EQ(Run(2611, nullptr, intptr_t{32772}), 0) << "a card went";
  EXPECT_EQ(files->NumChildren(), count - 1);
  EXPECT_EQ(files->Child(files->NumChildren() - 1), onFlash);
  EXPECT_EQ(Viewer().datos.selectedElement, nullptr) << "nothing points into the closed file";
  EXPECT_TRUE(RootGot("orvaEngine_datosModificados"));
  engine_shell::SetFlashCardRoots({"\\Storage Card"});
}

// The fall-through: the routing profiles may change the theme of the routing mode in
// force, and the cycling profile switches the road mode first.
TEST_F(DirectCommands, ProfilesThatChangeTheThemeReloadTheSkin) {
  // The counts are running totals, not loads per step. 2507 loads the skin once, 2510 and 2511
  // keep the total at 1, the first 2506 makes it 2, and repeating 2506 adds nothing because the
  // theme is already in force.
  const struct {
    int id;
    int skinLoads;  // after the command
  } steps[] = {{2507, 1}, {2510, 1}, {2511, 1}, {2506, 2}, {2506, 2}};
  for (const auto& step : steps) {
    Run(step.id);
    EXPECT_EQ(Counting().skinLoads, step.skinLoads)
        << step.id << ": theme " << Config().themeName.GetValor().c_str();
  }
  EXPECT_EQ(RepliesToRoot(), 5) << "an element asked: the top page answers";
}

TEST_F(DirectCommands, CyclingProfileSwitchesTheRoadModeFirstUnlessStraightLineOrModeZero) {
  const struct {
    int profile;
    bool switchesFirst;
  } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}};
  for (const auto& c : cases) {
    Config().routingProfile = c.profile;
    engine_test::ClearRecorded();
    Run(2507);
    std::vector<std::string> expected;
    // The vectors are compared in order, so this also checks that 276 comes before 2507. Profiles
    // 0 and 3 expect the 2507 line alone.
    if (c.switchesFirst) expected.push_back("ExecuteCommand 276 null -1");
    expected.push_back("ExecuteCommand 2507 null -1");
    EXPECT_EQ(Executed(), expected) << "profile " << c.profile;
    // The road mode switch runs under a wait box, which leaves the stack at the next tick, before
    // the next profile starts.
    Tick();
  }
}

// A device whose window can calibrate its touch screen or not, and that records what the
// touch-input setting was while it calibrated.
class CalibrationWindow : public TPDAUIEngineWinCE {
 public:
  CalibrationWindow(const std::string& windowClass, bool can)
      : TPDAUIEngineWinCE(nullptr, windowClass.c_str(), "Lumtra", 2, false, 0.0f, 0, 0, -1, -1, 0, "", ""),
        can_(can) {}
  bool CanCalibrateTouchScreen() override { return can_; }
  bool CalibrateTouchScreen() override {
    // The setting is read before the base class calibrates, since it is given back afterwards. The
    // cast needs callbackUserData to be the app.
    touchInputDuring = static_cast<TLumtraApp*>(callbackUserData)->engine.config.touchInput;
    return TPDAUIEngineWinCE::CalibrateTouchScreen();
  }
  // Stays at -1 if calibration is never called, which can't be confused with the settings 0 and 1.
  int touchInputDuring = -1;

 private:
  bool can_;
};

class Calibration : public CommandTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The window is made by the factory given to CommandTest, so the app runs on a CalibrationWindow
  // from the start. GetParam is static in GoogleTest, so the lambda may call it although
  // CommandTest is constructed before the parameter base.
  Calibration()
      : CommandTest(CountingSetup({240, 320, 96}, [](const std::string& windowClass) {
          return new CalibrationWindow(windowClass, GetParam());
        })) {}
  // The cast holds because the factory above makes the ui.
  CalibrationWindow& Window() { return static_cast<CalibrationWindow&>(ui()); }
};

TEST_P(Calibration, AsksFirstThenCalibratesWithTouchInputOff) {
  const bool can = GetParam();
  platform::SetTouchCalibrateAnswer(TRUE);
  // The counter is not tied to this fixture, so the checks compare with its value at the start and
  // not with zero.
  const int calibrations = platform::TouchCalibrateCount();
  EXPECT_EQ(Run(183), 0);
  TPageMessageBox* question = TopBox();
  ASSERT_NE(question, nullptr);
  EXPECT_STREQ(question->text.c_str(), ui().TranslateText("{H296}").c_str());
  EXPECT_EQ(question->kind, MessageBoxQuestionYesNo);
  EXPECT_STREQ(question->yesCommand.c_str(), "OrvaEngCommand:183");
  EXPECT_EQ(platform::TouchCalibrateCount(), calibrations);
  // The question is closed without Yes and ticked away, so the forced run below starts from the
  // root page.
  question->Close(0);
  Tick();

  Config().touchInput = 1;
  EXPECT_EQ(Run(183, "force"), 0);
  EXPECT_EQ(platform::TouchCalibrateCount(), calibrations + (can ? 1 : 0));
  // A window that can calibrate sees touch input at 0 although it was set to 1; one that can't is
  // never asked and keeps -1.
  EXPECT_EQ(Window().touchInputDuring, can ? 0 : -1);
  EXPECT_EQ(Config().touchInput, 1) << "given back";
  // Exactly one reply, from the forced run: asking the question and dismissing it added none.
  EXPECT_EQ(replies, std::vector<std::string>{can ? "askEnd=1" : "askEnd=0"});
  if (can) {
    std::vector<std::string> calls = Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "WakeUpClick"), calls.end());
  }
}

TEST_P(Calibration, AFailedCalibrationAnswers0) {
  platform::SetTouchCalibrateAnswer(FALSE);
  Run(183, "force");
  // Put back before the check, because the answer is kept outside the fixture and would carry over
  // into other tests. Both parameters end in 0: one window tries and fails, the other never tries.
  platform::SetTouchCalibrateAnswer(TRUE);
  EXPECT_EQ(replies, std::vector<std::string>{"askEnd=0"});
}

// Bool() supplies false and true, so both tests run once for each kind of window.
INSTANTIATE_TEST_SUITE_P(WithAndWithout, Calibration, ::testing::Bool());

}  // namespace
}  // namespace app_test
