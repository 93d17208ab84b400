// The ways a start can go: the skin compiler's switches, the key files, a start on
// external power (with the USB-connection program's "PB" and the power-loss "MS"), the
// program updater on a card, the device files, and the program started at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/StartupFixture.h"
#include "platform/engine/WorldTest.h"
#include "screens/dialogs/MessageBox.h"
#include "support/WriteLimit.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

// Takes a start through its variants, mostly as tables of cases checked against the launches, logs
// and files they leave. A case that needs a fresh start calls Restart first, then sets the power,
// which belongs to the new application's engine, and the command line and settings, all before
// Init reads them. Launches are normally recorded without being run. Whether another program took
// over shows in closeNormally and, once the application is destroyed, in the argument of the
// engine's Close.
class StartupVariants : public StartupTest {
 protected:
  // External power as the device reports it from the start on.
  void ExternalPower(bool on) { engine_test::SetExternalPower(app->engine, on); }
  // Reads the file on the device, not the configuration in memory, so it shows what was really
  // saved.
  std::string Settings() { return temp.Read("Storage Card/Lumtra/settings.txt"); }
};

TEST_F(StartupVariants, CompilingSkinsTakesScaleOneAndSwitchesTheVersionCheckOff) {
  struct Case {
    const char* line;
    bool compiling;
    bool inch;
  };
  // The switches are case-sensitive and match inside other text: "x/compileskinsy" counts,
  // "/CompileSkins" does not.
  const Case cases[] = {
      {"", false, false},
      {"/compileskins", true, false},
      {"PB /compileskins /inchversion", true, true},
      {"x/compileskinsy", true, false},  // found anywhere, as the device does
      {"/CompileSkins /InchVersion", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Restart();
    // Written anew for each case, so that nothing an earlier start saved carries over.
    engine_test::WriteSettingsText(engine_test::kFirstRunDoneSettings);
    platform::UseHeadlessDisplay({480, 800, 192});
    SetCommandLine(c.line);
    ASSERT_TRUE(app->Init());
    EXPECT_EQ(ui().skinCompilingMode, c.compiling);
    EXPECT_EQ(ui().inchVersion, c.inch);
    EXPECT_EQ(ui().skin.checkVersion, !c.compiling);
    // The screen has 192 dpi, which gives 192 / 96 = 2. Compiling ignores that and takes 1.
    EXPECT_FLOAT_EQ(ui().skin.scale, c.compiling ? 1.0f : 2.0f);
    // The scale in use is also the one put into the engine's configuration, for compiling starts
    // too.
    EXPECT_FLOAT_EQ(app->engine.config.scale, ui().skin.scale);
  }
}

// A program folder of its own: the build's installed files, and the key files a case wants.
class KeyFiles : public StartupVariants {
 protected:
  // Must run before Init. The large folders are linked to the build's own, so only the key files
  // differ between cases.
  void MakeProgramFolder(bool deviceKeys, bool desktopKeys) {
    const std::string folder = temp / "program";
    fs::create_directories(folder);
    for (const char* shared : {"symbols", "engine"})
      fs::create_directory_symlink(std::string(LUMTRA_BINARY_DIR) + "/" + shared, folder + "/" + shared);
    if (desktopKeys)
      fs::copy_file(std::string(LUMTRA_BINARY_DIR) + "/LmKeys_D.cxml", folder + "/LmKeys_D.cxml");
    if (deviceKeys) {
      // One replacement and no key definitions, so a test can tell this file from the desktop's,
      // which yields twelve definitions.
      std::ofstream(folder + "/LmKeys.cxml")
          << "<keysDefinitions><keyReplace from=\"120\" to=\"27\" comments=\"device\"/></keysDefinitions>\n";
    }
    TStringNomFitx::SetProgramFolder(folder.c_str());
  }
  // TranslateKey changes its argument in place. A key without a replacement comes back as it was.
  int ReplacedKey(int key) {
    ui().keysManager.TranslateKey(key);
    return key;
  }
};

TEST_F(KeyFiles, TheDevicesKeyFileWinsAndTheDesktopsStandsInForIt) {
  MakeProgramFolder(false, true);
  ASSERT_TRUE(app->Init());
  // VK_F1 is 112, so 193 can only come from a replacement that was read.
  EXPECT_EQ(ReplacedKey(VK_F1), 193) << "from LmKeys_D.cxml";
  EXPECT_EQ(ui().keysManager.definitions.count, 12) << "with the short and long presses of buttons 1 and 2";
}

TEST_F(KeyFiles, WithTheDevicesKeyFileTheDesktopsIsNotRead) {
  MakeProgramFolder(true, true);
  ASSERT_TRUE(app->Init());
  EXPECT_EQ(ReplacedKey(120), 27);
  // F1 stays itself although the desktop's file is in the folder: the two files are not merged.
  EXPECT_EQ(ReplacedKey(VK_F1), VK_F1);
  EXPECT_EQ(ui().keysManager.definitions.count, 0);
}

TEST_F(KeyFiles, WithoutEitherTheProgramRunsWithoutKeyDefinitions) {
  MakeProgramFolder(false, false);
  // A missing key file does not fail the start.
  ASSERT_TRUE(app->Init());
  EXPECT_EQ(ReplacedKey(VK_F1), VK_F1);
  EXPECT_EQ(ui().keysManager.definitions.count, 0);
}

TEST_F(StartupVariants, TheSkinIsTheEditionsWhateverTheSetting) {
  engine_test::WriteSettingsText(std::string(engine_test::kFirstRunDoneSettings) + "skinName=night.cskin\n");
  ASSERT_TRUE(app->Init());
  // The setting names another skin, yet the file chosen is still the edition's.
  EXPECT_STREQ(app->skinFile.c_str(), "dunelle.cskin");
  EXPECT_STREQ(ui().skin.name.c_str(), "dunelle.cskin") << "the edition's package, as the build ships it";
  EXPECT_TRUE(ui().skin.package);
}

// The two expectations are separate because of one case: external power with the no-battery
// setting neither hands over nor opens files. In the other cases one is the opposite of the other.
struct PowerCase {
  const char* line;
  bool external;
  bool noBattery;
  bool expectTethra;  // the start hands over to the USB-connection program
  bool opensFiles;    // the splash opens the command line's files
};

class PowerStart : public StartupVariants, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(PowerStart, ExternalPowerWithoutPBHandsOverToTheUSBConnectionProgram) {
  const PowerCase& c = GetParam();
  // The setting goes through the file because Init reads it from there; without it the default
  // applies.
  engine_test::WriteSettingsText(std::string(engine_test::kFirstRunDoneSettings) +
                                 (c.noBattery ? "noBatteryMode=1\n" : ""));
  ExternalPower(c.external);
  SetCommandLine(c.line);
  FakeStartupScreens();
  EXPECT_FALSE(StartAndQuitAfter(300));
  // After a hand-over the root page never comes to the top, so the flag keeps the false that
  // Restart gave it or is set to false by the quit action.
  EXPECT_EQ(rootOnTopWhenQuitting, !c.expectTethra);
  EXPECT_EQ(OpenedStartFiles(), c.opensFiles) << "no automatic opening when only the power started it";
  std::vector<std::string> expected;
  if (c.expectTethra) expected.push_back("\"\\System\\Tethra.exe\" \"/lumtra\"");
  // One launch is expected on external power with a battery, never two. With "" it comes at the
  // start and the root page does not run; with "PB" the program runs for its 300 ms and the same
  // launch follows at the end.
  if (c.external && !c.noBattery && !c.expectTethra)
    expected.push_back("\"\\System\\Tethra.exe\" \"/lumtra\"");
  EXPECT_EQ(Launches(), expected) << "at the start, or at the end on external power";
  // The engine's Close is recorded only when the application is destroyed.
  app.reset();
  EXPECT_EQ(engine_test::Recorded(engine_test::CallKind::Call).back().arguments,
            c.external && !c.noBattery ? "0" : "1")
      << "the configuration is not closed normally when another program takes over";
}

// "PB" counts with or without the slash, but not in lower case and not as part of a file name such
// as PBtrip.gpx.
INSTANTIATE_TEST_SUITE_P(Lines, PowerStart,
                         ::testing::Values(PowerCase{"", true, false, true, false},
                                           PowerCase{"PB", true, false, false, true},
                                           PowerCase{"/PB", true, false, false, true},
                                           PowerCase{"", false, false, false, true},
                                           PowerCase{"\\My Documents\\PBtrip.gpx", true, false, true, false},
                                           PowerCase{"pb", true, false, true, false},
                                           PowerCase{"GPS_MSG.gpx", true, false, true, false},
                                           // The splash does not look at the no-battery setting.
                                           PowerCase{"", true, true, false, false}));

TEST_F(StartupVariants, AfterAPowerLossTheQuestionDecidesWhetherTheProgramRuns) {
  struct Case {
    const char* line;
    bool question;
    int answer;  // -1: no question expected
    bool runs;
  };
  // Only answer 6 lets the program go on to the root page; 7 and 2 both stop it.
  const Case cases[] = {
      {"MS", true, 6, true},
      {"/MS", true, 7, false},
      {"MS", true, 2, false},
      {"MS", false, -1, true},  // without the question setting the program just runs
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " answer " + std::to_string(c.answer));
    engine_test::ClearRecorded();
    // Destroying the last application may record its Close after the clearing above, so the checks
    // below look for calls by name or kind.
    Restart();
    FakeStartupScreens();
    engine_test::WriteSettingsText(std::string(engine_test::kFirstRunDoneSettings) +
                                   (c.question ? "powerLossQuestion=1\n" : "powerLossQuestion=0\n"));
    SetCommandLine(c.line);
    ExternalPower(true);
    std::string shownText;
    ASSERT_TRUE(app->Init());
    // Set after Init, so the 200 ms count from the start of Run, where the question is asked. The
    // action then runs from inside the question's own message loop, ahead of the quit at 400 ms.
    actions->At(200, [&] {
      auto* box = dynamic_cast<TPageMessageBox*>(ui().GetTopPage());
      // The way out for the case without a question. Should one appear there after all, shownText
      // is filled and the check for an empty text fails.
      if (box == nullptr) return;
      shownText = std::string(box->caption.c_str()) + ": " + box->text.c_str() + " " +
                  std::to_string(box->countdownSeconds);
      // The answer has to be in place before Close, which sends the reply.
      box->answer = c.answer;
      box->Close(1);
    });
    EXPECT_FALSE(RunAndQuitAfter(400));
    EXPECT_EQ(rootOnTopWhenQuitting, c.runs);
    if (c.answer < 0) {
      EXPECT_EQ(shownText, "");
      continue;
    }
    // The last number is the countdown: 1800 seconds, half an hour.
    EXPECT_EQ(shownText, "AC: External power was lost. Shut the device down? 1800");
    std::vector<engine_test::RecordedCall> sounds = engine_test::Recorded(engine_test::CallKind::Sound);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_NE(sounds[0].arguments.find("symbols\\sounds\\soundMessageBox.wav\" 1"), std::string::npos)
        << sounds[0].arguments;
    EXPECT_EQ(CallCount("WakeUpClick"), 1);
  }
}

class Updater : public StartupVariants {
 protected:
  // "OUpdater.exe" on the second card, with a digest that matches it or not.
  std::string PutUpdater(bool goodDigest) {
    // The second card exists only for these tests; the fixture's destructor puts the single card
    // back.
    engine_shell::SetFlashCardRoots({"\\Storage Card", "\\SD Card"});
    std::string file = temp.Write("SD Card/OUpdater.exe", "updater program");
    DString digest;
    EXPECT_TRUE(TStringNomFitx("\\SD Card\\OUpdater.exe").FileMd5(digest, "", 1, 0, -1));
    // Written after the digest call, so that this text is what the start finds beside the updater.
    if (!goodDigest) temp.Write("SD Card/OUpdater.md5", std::string(32, '0'));
    return file;
  }
};

TEST_F(Updater, AGoodUpdaterTakesOverABadOneIsIgnored) {
  struct Case {
    const char* line;
    bool good;
    bool starts;
    bool deleted;
  };
  // A good updater is started unless the command line says "UP", in which case it is deleted
  // instead. A bad one is left alone either way. The "UP" inside BACKUP does not count.
  const Case cases[] = {
      {"", true, true, false},
      {"", false, false, false},
      {"UP", true, false, true},
      {"/UP", false, false, false},
      {"\\BACKUP\\x.gpx", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + (c.good ? " good" : " bad"));
    engine_test::ClearRecorded();
    Restart();
    FakeStartupScreens();
    // Put there again for each case, since the "UP" case deletes it.
    std::string updater = PutUpdater(c.good);
    SetCommandLine(c.line);
    // The count runs on across the cases, so only its growth is compared.
    int freed = engine_shell::FreeAygshellCount();
    ASSERT_TRUE(app->Init());
    // Taken after Init, so only time passed in Run is measured.
    const uint32_t runStart = clock->NowMs();
    actions->At(100, [this] {
      rootOnTopWhenQuitting = ui().GetTopPage() == app->mainPage;
      ui().Quit();
    });
    EXPECT_FALSE(app->Run());
    EXPECT_EQ(rootOnTopWhenQuitting, !c.starts);
    EXPECT_EQ(Launches(), c.starts ? std::vector<std::string>{"\"\\SD Card\\OUpdater.exe\" \"\""}
                                   : std::vector<std::string>{});
    EXPECT_EQ(engine_shell::FreeAygshellCount(), freed + (c.starts ? 1 : 0));
    EXPECT_EQ(fs::exists(updater), !c.deleted);
    // The wait belongs to the deletion alone: in the other cases Run must end in under 2 s on the
    // manual clock.
    EXPECT_EQ(clock->NowMs() - runStart >= 2000u, c.deleted) << "the updater is given 2 s to finish";
    EXPECT_EQ(app->closeNormally, !c.starts);
  }
}

TEST_F(StartupVariants, TheDeviceFilesAreCopiedIntoTheSystemFolderAndTheOldImageGoes) {
  temp.Write("Storage Card/Lumtra/Tethra.exe", "usb program");
  temp.Write("Storage Card/Lumtra/OrvaHAL.dll", "hal");
  temp.Write("Storage Card/Lumtra/PR47UpdateAPI.dll", "updater library");
  temp.Write("System/Tethra.exe", "old usb program");
  temp.Write("Storage Card/xip.bin", "image");
  // Called directly, without Init: the copying needs no started engine.
  app->InstallSystemFiles();
  EXPECT_EQ(temp.Read("System/Tethra.exe"), "usb program") << "copies overwrite";
  EXPECT_EQ(temp.Read("System/OrvaHAL.dll"), "hal");
  EXPECT_EQ(temp.Read("System/PR47UpdateAPI.dll"), "updater library");
  EXPECT_FALSE(fs::exists(temp / "System/PX210API.dll")) << "a missing source is passed over";
  EXPECT_FALSE(fs::exists(temp / "Storage Card/xip.bin"));
  // The only line: neither a good copy nor a missing source is logged.
  EXPECT_EQ(Logs(), std::vector<std::string>{"Deleting \\Storage Card\\xip.bin"});

  engine_test::ClearRecorded();
  // The sources are still there and are copied again, silently.
  app->InstallSystemFiles();
  EXPECT_TRUE(Logs().empty()) << "nothing to delete the second time";
}

// A copy cut short by a full card (a write limit here) leaves the previous device file whole
// and is logged with the reason's code.
TEST_F(StartupVariants, ACopyThatFailsKeepsThePreviousFileAndIsLogged) {
  // Twice the limit below, so the copy breaks off part way.
  temp.Write("Storage Card/Lumtra/OrvaHAL.dll", std::string(8192, 'n'));
  temp.Write("System/OrvaHAL.dll", "previous hal");
  {
    // The limit ends with this block, before the results are read.
    testing_support::ScopedWriteLimit limit(4096);
    app->InstallSystemFiles();
  }
  EXPECT_EQ(temp.Read("System/OrvaHAL.dll"), "previous hal");
  // 112 is the Win32 code for a full disk. The other device files have no source here and add no
  // lines.
  EXPECT_EQ(Logs(),
            std::vector<std::string>{
                "Cannot copy \\Storage Card\\Lumtra\\OrvaHAL.dll to \\System\\OrvaHAL.dll (error 112)"});
}

TEST_F(StartupVariants, TheProgramStartedAtTheEndFollowsThePowerAndAPendingUpdate) {
  struct Case {
    bool external;
    bool noBattery;
    bool pendingUpdate;
    const char* launched;  // null: nothing
  };
  // A pending update is started with or without the no-battery setting, while that setting cancels
  // the launch external power would bring.
  const Case cases[] = {
      {false, false, false, nullptr},
      {true, false, false, "\"\\System\\Tethra.exe\" \"/lumtra\""},
      {false, false, true, "\"\\Windows\\Sysrefit.exe\" \"/lumtra\""},
      {true, true, false, nullptr},
      {false, true, true, "\"\\Windows\\Sysrefit.exe\" \"/lumtra\""},
  };
  // One start serves all cases, since LaunchExitProgram is called directly and reads the power and
  // the configuration anew each time.
  ASSERT_TRUE(app->Init());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.external) + std::to_string(c.noBattery) + std::to_string(c.pendingUpdate));
    engine_test::ClearRecorded();
    ExternalPower(c.external);
    app->engine.config.noBatteryMode = c.noBattery;
    app->engine.config.pendingSystemUpdate = c.pendingUpdate;
    // Set again for each case, because a launch in an earlier one has cleared it.
    app->closeNormally = true;
    app->LaunchExitProgram();
    EXPECT_EQ(Launches(), c.launched ? std::vector<std::string>{c.launched} : std::vector<std::string>{});
    EXPECT_EQ(app->closeNormally, c.launched == nullptr);
    if (!c.pendingUpdate) continue;
    // Cleared in memory and, by the next check, in the file too, so the next start does not launch
    // the updater again.
    EXPECT_FALSE(app->engine.config.pendingSystemUpdate);
    EXPECT_NE(Settings().find("pendingSystemUpdate=0\n"), std::string::npos) << "written before the start";
  }
}

// The engine closes normally unless another program took over: one that could not be
// started changes nothing.
TEST_F(StartupVariants, TheNormalCloseStaysWhenNothingWasLaunched) {
  ASSERT_TRUE(app->Init());
  // Launches are now really tried, and this one fails for want of the program. The attempt is
  // recorded all the same, so Launches alone does not prove that anything started.
  engine_test::RecordLaunchesOnly(false);
  engine_test::ClearRecorded();
  app->engine.config.pendingSystemUpdate = true;
  app->LaunchExitProgram();
  EXPECT_EQ(Launches(), std::vector<std::string>{"\"\\Windows\\Sysrefit.exe\" \"/lumtra\""});
  EXPECT_TRUE(app->closeNormally) << "the system updater is missing: nothing took over";
}

}  // namespace
}  // namespace app_test
