// The nineteen callbacks through which the UI engine reaches the application: each one
// called as the UI engine calls it, and what it did in the engine stand-in, the
// configuration or the screen factory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "app/ScreenRegistry.h"
#include "platform/win32/Display.h"
#include "screens/dialogs/PageBlocker.h"
#include "screens/dialogs/PageInputComboBox.h"
#include "uiengine/widgets/ComboBox.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/TextBox.h"

namespace app_test {
namespace {

// The two callbacks that reach overridable operations of the application.
class CountingApp : public TLumtraApp {
 public:
  // Counts the call and returns true without running the base operation, so no skin is loaded and
  // the object needs no started engine or window.
  bool LoadSkinTheme() override {
    skinLoads++;
    return true;
  }
  void OnModalLoopQuit() override { modalLoopQuits++; }
  int skinLoads = 0;
  int modalLoopQuits = 0;
};

class Callbacks : public AppTest {
 protected:
  std::vector<std::string> Lines(engine_test::CallKind kind) { return engine_test::RecordedLines(kind); }
};

// The two translate calls differ in where the result goes: TranslateText returns it, while
// TranslateTextInPlace rewrites the string it is given. With R150 set to "Loading", "{R150} maps"
// becomes "Loading maps".
TEST_F(Callbacks, TranslateAndSoundReachTheEngine) {
  std::string error;
  ASSERT_TRUE(
      engine_test::LoadLanguageText("[language]\ncode=en\nname=English\n[keys]\nR150=Loading\n", error))
      << error;
  EXPECT_STREQ(ui().TranslateText("{R150} maps").c_str(), "Loading maps");
  DString text("{R150}");
  ui().TranslateTextInPlace(text, 0);
  EXPECT_STREQ(text.c_str(), "Loading");

  ui().soundsPath = "\\sounds";
  ui().PlaySound("soundClick", false, 3);
  // The fixture clears the engine's records before each test, so exactly one sound is expected
  // here. The ASSERT on the count also guards the reads of sounds[0] below.
  std::vector<engine_test::RecordedCall> sounds = engine_test::Recorded(engine_test::CallKind::Sound);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_NE(sounds[0].arguments.find("soundClick.wav"), std::string::npos) << sounds[0].arguments;
  // The leading space matches the 3 at the start of an argument, not a digit inside the file's
  // path.
  EXPECT_NE(sounds[0].arguments.find(" 3"), std::string::npos) << sounds[0].arguments;
}

// Each setting is written through the UI engine and read from the engine, then the other way
// round. The second value always differs from the first (35 then 60, true then false, 25 then 90),
// so a stale copy on either side fails.
TEST_F(Callbacks, VolumeMuteAndBrightnessAreTheEngines) {
  ui().SetSoundVolume(35);
  EXPECT_EQ(app->engine.GetSoundVolume(), 35);
  app->engine.SetSoundVolume(60);
  EXPECT_EQ(ui().GetSoundVolume(), 60);
  ui().SetSoundMute(true);
  EXPECT_TRUE(app->engine.GetSoundMute());
  app->engine.SetSoundMute(false);
  EXPECT_FALSE(ui().GetSoundMute());
  ui().SetBrightness(25);
  EXPECT_EQ(app->engine.GetBrightness(), 25);
  app->engine.SetBrightness(90);
  EXPECT_EQ(ui().GetBrightness(), 90);
}

TEST_F(Callbacks, WakeUpClickIsTheEnginesAnswer) {
  app->engine.SetVideoPower(false, true);
  EXPECT_TRUE(ui().CallbackWakeUpClick(ui().callbackUserData)) << "the press only woke the display";
  // The first question used up the answer: a second one without another power-off gets false, so
  // the next press counts as a normal click.
  EXPECT_FALSE(ui().CallbackWakeUpClick(ui().callbackUserData));
}

TEST_F(Callbacks, SkinReloadAndModalLoopQuitReachTheApplication) {
  CountingApp counting;
  // The counting application is handed over in place of callbackUserData, so the counts rise only
  // if the callback acts on the object it receives and not on the fixture's own app.
  ui().CallbackLoadSkinTheme(&counting, 0, 0);
  ui().CallbackModalLoopQuit(&counting);
  EXPECT_EQ(counting.skinLoads, 1);
  EXPECT_EQ(counting.modalLoopQuits, 1);
}

TEST_F(Callbacks, FullScreenInputPagesComeFromTheFactory) {
  // Only these two classes get fakes, whose arguments can be read back. The combo box page is left
  // out because the test casts the top page to the real TPageInputComboBox.
  for (const char* name : {"TPageInputBox", "TPageContextMenu"}) fakes.Register(app->screens, name);
  TPDAUIEngineElementTextBox digits;
  digits.value = "12";
  digits.onlyAcceptKeyCharNumbers = true;
  TPDAUIEngineElementTextBox letters;
  letters.value = "ab";
  TPDAUIEngineElementComboBox combo;
  combo.onCommand = "cmbChanged";
  TPDAUIEngineElementMenu menu;
  menu.onHideCommand = "menuHidden";
  void* user = ui().callbackUserData;
  EXPECT_EQ(ui().CallbackShowTextInputPage(user, &digits, 0), 1);
  EXPECT_EQ(fakes.Last()->arguments,
            (TScreenArguments{DString(), DString(), DString("12"), &digits, 1, true, false}));
  EXPECT_EQ(ui().CallbackShowTextInputPage(user, &letters, 0), 1);
  // Arguments count from 0, so Int(4) is the fifth: 1 for the box that accepts only digits, 0 for
  // this one.
  EXPECT_EQ(fakes.Last()->arguments.Int(4), 0) << "letters";
  EXPECT_EQ(ui().CallbackShowComboBoxPage(user, &combo, 0), 1);
  auto* comboPage = dynamic_cast<TPageInputComboBox*>(Top());
  ASSERT_NE(comboPage, nullptr);
  EXPECT_EQ(comboPage->closeCommand.sender, &combo);
  EXPECT_EQ(ui().CallbackShowMenuPage(user, &menu, 10, 20), 1);
  EXPECT_EQ(fakes.Last()->arguments, (TScreenArguments{&menu}));
  EXPECT_EQ(fakes.Last()->closeName, "menuHidden");
  // None of the pages is closed in between: the root, two text input pages, the combo box page and
  // the menu page make 5.
  EXPECT_EQ(StackDepth(), 5);
}

TEST_F(Callbacks, UserControlsComeFromTheFactoryTable) {
  DString tag("usercontrol/usercontrolCompass");
  // The caller owns the element the callback returns, so the unique_ptr frees it. An unknown tag
  // gives null instead of an element.
  std::unique_ptr<TPDAUIEngineElement> made(ui().CallbackCreateUserControl(ui().callbackUserData, tag));
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->tag.c_str(), "usercontrol/usercontrolCompass");
  DString unknown("usercontrol/usercontrolUnknown");
  EXPECT_EQ(ui().CallbackCreateUserControl(ui().callbackUserData, unknown), nullptr);
}

TEST_F(Callbacks, ATapOnTheLockedScreenRunsTheLockReminder) {
  // The reminder page is made by the screen factory, so its class has to be registered before the
  // tap.
  RegisterNoticeScreens(app->screens);
  ui().inputLocked = true;
  ui().lockText = "Locked while driving";
  // Tap dispatches the queued input without moving the clock, so the reminder has to be on the
  // stack as soon as the tap is handled.
  Tap(100, 100);
  auto* reminder = dynamic_cast<TPageBlocker*>(Top());
  ASSERT_NE(reminder, nullptr);
  EXPECT_EQ(reminder->mode, BlockerReminder);
  EXPECT_STREQ(reminder->lblText->label.c_str(), "Locked while driving");
  EXPECT_TRUE(ui().inputLocked) << "a reminder changes no flag";
}

TEST_F(Callbacks, TheEnginesScreenUpdateAppliesTheWindowModeSetting) {
  app->engine.config.windowMode = 1;
  EXPECT_EQ(app->UpdateScreenMode(), 1);
  EXPECT_EQ(ui().windowStatus, 1);
}

TEST_F(Callbacks, WindowGeometryIsStoredAsOneText) {
  // Nothing is pumped between the move and the check, so the geometry has to be stored while
  // MoveWindow runs. The last four numbers of the text are x, y, width and height.
  MoveWindow(ui().window, 10, 20, 200, 300, TRUE);
  EXPECT_STREQ(app->engine.config.windowGeometry.GetValor().c_str(), "2,10,20,200,300");
}

TEST_F(Callbacks, ScreenOrientationIsStoredOnlyWhenReadyAndKept) {
  // The quarter turns 90, 180 and 270 are stored as 1, 2 and 4; 0 and an angle that is no quarter
  // turn, such as 45, are stored as 0. If either flag is false, nothing is stored.
  const struct {
    bool ready, keep;
    int degrees;
    int stored;  // -1: unchanged
  } cases[] = {{true, true, 90, 1}, {true, true, 180, 2},  {true, true, 270, 4}, {true, true, 0, 0},
               {true, true, 45, 0}, {false, true, 90, -1}, {true, false, 90, -1}};
  for (const auto& c : cases) {
    // No case stores 7, so finding it afterwards proves the setting was left alone. It is set
    // again in each round, so no case sees the result of the one before.
    app->engine.config.orientation = 7;
    app->engine.config.orientationReady = c.ready;
    app->engine.config.keepOrientation = c.keep;
    int degrees = c.degrees;
    ui().SaveScreenOrientation(degrees, 0);
    EXPECT_EQ(app->engine.config.orientation.GetValor(), c.stored < 0 ? 7 : c.stored)
        << c.ready << c.keep << " " << c.degrees;
  }
}

}  // namespace
}  // namespace app_test
