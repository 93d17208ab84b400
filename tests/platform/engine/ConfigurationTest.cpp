// The configuration: every kind of setting through the settings file and a restart,
// damaged and missing files, failed writes and the first-run defaults.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "EngineFixture.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/Configuracion.h"
#include "platform/engine/SettingsText.h"
#include "platform/engine/UnitsQuestion.h"
#include "platform/engine/Visor.h"
#include "platform/win32/Kernel.h"

namespace engine_testing {
namespace {

using ConfigurationTest = EngineFixture;

// Gives a setting of every kind a value other than its default.
void ChangeEveryKind(TConfiguracion& config) {
  config.showAdviceAtStart = false;
  config.windowMode = 1;
  config.scale = 1.5f;
  // 30.7 has no exact binary form, so it also tests that enough digits are written to get the same
  // float back.
  config.autoLockSpeed = 30.7f;
  config.initialStepsList = "stepShowSplash,stepShowPageIdioma:never";
  // Backslashes and semicolons belong to the value and must come back unchanged.
  config.folderList = "\\Storage Card\\Shots\\;\\My Documents\\";
  // Has to come before the plain assignment to routingMode two lines down, which writes to the
  // profile in force.
  config.routingProfile = 2;
  config.routingMode.SetValor(1, 3);  // profile 1 routes in mode 3
  config.routingMode = 0;             // profile 2 (in force) in mode 0
  config.menuSubmenusAsList.SetValor(3, 1);
  // A plain assignment to a setting kept per routing mode goes to the current mode's slot. Profile
  // 2 was just put in mode 0, so slot 0 changes and slot 1 keeps its default of 1.
  config.showMapScale = 0;  // mode 0, the mode in force
  config.themeName.SetValor(1, "forest");
  config.dataFieldLayout.SetValor(2, "Map_1:21;Trip_2:21,30,-1,98");
  config.mapSlideTemplate = "2|1";
  // Added in this order so that a.gpx, the newer one, is expected at index 0.
  config.recent.AddRecent("\\My Documents\\b.gpx");
  config.recent.AddRecent("\\My Documents\\a.gpx");
}

void ExpectEveryKindChanged(TConfiguracion& config) {
  EXPECT_FALSE(config.showAdviceAtStart);
  EXPECT_EQ(config.windowMode, 1);
  EXPECT_FLOAT_EQ(config.scale, 1.5f);
  EXPECT_FLOAT_EQ(config.autoLockSpeed, 30.7f);
  EXPECT_STREQ(config.initialStepsList.GetValor().c_str(), "stepShowSplash,stepShowPageIdioma:never");
  EXPECT_STREQ(config.folderList.GetValor().c_str(), "\\Storage Card\\Shots\\;\\My Documents\\");
  EXPECT_EQ(config.routingProfile, 2);
  EXPECT_EQ(config.routingMode.GetValor(1), 3);
  EXPECT_EQ(config.routingMode.GetValor(), 0);
  EXPECT_EQ(config.menuSubmenusAsList.GetValor(3), 1);
  // The slots nobody set must still give their defaults; this catches a value that spills into its
  // neighbours.
  EXPECT_EQ(config.menuSubmenusAsList.GetValor(0), 0);
  EXPECT_EQ(config.showMapScale.GetValor(0), 0);
  EXPECT_EQ(config.showMapScale.GetValor(1), 1);
  DString theme;
  config.themeName.GetValor(theme, 1);
  EXPECT_STREQ(theme.c_str(), "forest");
  config.themeName.GetValor(theme, 0);
  EXPECT_STREQ(theme.c_str(), "road");
  DString layout;
  config.dataFieldLayout.GetValor(layout, 2);
  EXPECT_STREQ(layout.c_str(), "Map_1:21;Trip_2:21,30,-1,98");
  EXPECT_STREQ(config.mapSlideTemplate.GetValor().c_str(), "2|1");
  // Builds the list from the stored text, which has to happen before the entries are counted.
  config.recent.ReadRecents();
  ASSERT_EQ(config.recent.Count(), 2);
  EXPECT_STREQ(config.recent.GetRecent(0).c_str(), "\\My Documents\\a.gpx");
  EXPECT_STREQ(config.recent.GetRecent(1).c_str(), "\\My Documents\\b.gpx");
}

TEST_F(ConfigurationTest, EveryKindSurvivesFlushAndARestart) {
  ChangeEveryKind(Start().config);
  // Written explicitly and checked, so a failure to write shows here and not as a puzzling
  // difference after the restart.
  EXPECT_TRUE(engine->config.Flush());
  ExpectEveryKindChanged(Restart().config);
  // Routing variants follow the mode in force: profile 1 routes in mode 3.
  engine->config.routingProfile = 1;
  // No slot is named, so the lookup goes from profile 1 to mode 3 and from there to slot 3, which
  // was set to 1.
  EXPECT_EQ(engine->config.menuSubmenusAsList.GetValor(), 1);
  // Only slot 1 was given a theme, so mode 3 answers with its own default, which differs from the
  // "road" of mode 0.
  EXPECT_STREQ(engine->config.themeName.GetValor().c_str(), "outdoor");
}

TEST_F(ConfigurationTest, AFreshDeviceStartsWithTheFirstRunDefaults) {
  TConfiguracion& config = Start().config;
  EXPECT_TRUE(config.showAdviceAtStart);
  EXPECT_STREQ(config.initialStepsList.GetValor().c_str(), "stepShowPageIdioma:first");
  EXPECT_FALSE(config.nightColours);
  EXPECT_TRUE(config.autoDayNight);
  DString layout;
  config.dataFieldLayout.GetValor(layout, config.CurrentRoutingMode());
  // This strstr gives a position and not a pointer: 0 means that the layout begins with the text.
  EXPECT_EQ(layout.strstr("Map_1:21,300,86;"), 0);  // speed, distance and time on the map's strip
  EXPECT_EQ(config.recent.Count(), 0);
}

TEST_F(ConfigurationTest, ReadVal2LoadsOnFirstUseAndTellsWhetherTheFileHeldAValue) {
  engine_test::WriteSettingsText("volume=35\nbrightness=bright\n");
  TConfiguracion& config = Start().config;
  // Starting the engine does not load this setting; it is read when first asked for.
  EXPECT_FALSE(config.volume.loaded);
  EXPECT_TRUE(config.volume.ReadVal2());
  EXPECT_TRUE(config.volume.loaded);
  EXPECT_EQ(config.volume, 35);
  // The result tells whether the file held a usable value. "bright" is no number, so the answer is
  // false, just as for the absent scale below.
  EXPECT_FALSE(config.brightness.ReadVal2());  // unreadable: the default stands
  EXPECT_EQ(config.brightness, 80);
  EXPECT_FALSE(config.scale.ReadVal2());  // absent
}

// Damaged and cut files load what they can; every other setting keeps its default.
TEST_F(ConfigurationTest, DamagedOrTruncatedFilesLoadWhatTheyCan) {
  struct Case {
    const char* what;
    const char* text;
    int volume;
    int brightness;
    const char* steps;
  };
  // A line counts only when its line end is there: "brightness=2" may be the rest of
  // "brightness=20", so the default 80 is taken and not 2. A number must be valid to its last
  // character, which rules out "35x", and must fit in 32 bits. An empty text is a value of its own
  // and does not bring back the default. volume has a single slot, so "volume[1]" matches nothing.
  const Case cases[] = {
      {"whole", "volume=35\nbrightness=20\ninitialStepsList=\n", 35, 20, ""},
      {"cut in the last line", "volume=35\nbrightness=2", 35, 80, "stepShowPageIdioma:first"},
      {"cut in a name", "volume=35\nbrigh", 35, 80, "stepShowPageIdioma:first"},
      {"no line end at all", "volume=35", 70, 80, "stepShowPageIdioma:first"},
      {"binary garbage", "\x01\xff=\x02\nvolume=35\n\xfe\xfe\n", 35, 80, "stepShowPageIdioma:first"},
      {"bad values", "volume=35x\nbrightness=-\ninitialStepsList=a%2Cb\n", 70, 80, "a,b"},
      {"no equals sign", "volume 35\nbrightness=20\n", 70, 20, "stepShowPageIdioma:first"},
      {"out of int32", "volume=99999999999\n", 70, 80, "stepShowPageIdioma:first"},
      {"unknown slot", "volume[1]=35\nbrightness[x]=20\n", 70, 80, "stepShowPageIdioma:first"},
      {"CR LF lines", "volume=35\r\nbrightness=20\r\n", 35, 20, "stepShowPageIdioma:first"},
      {"empty", "", 70, 80, "stepShowPageIdioma:first"},
  };
  for (const Case& c : cases) {
    // The text has to be in place before Start(), which makes a new start for every case.
    engine_test::WriteSettingsText(c.text);
    TConfiguracion& config = Start().config;
    EXPECT_EQ(config.volume, c.volume) << c.what;
    EXPECT_EQ(config.brightness, c.brightness) << c.what;
    EXPECT_STREQ(config.initialStepsList.GetValor().c_str(), c.steps) << c.what;
  }
}

TEST_F(ConfigurationTest, ValuesAreEscapedSoThatAnyTextSurvives) {
  // Holds the characters that could break a line-based file: the escape sign itself, an equals
  // sign, a tab, a line break and a control character.
  const std::string awkward = "100% = a\tb\nc\\d;e|f\x7f";
  Start().config.windowGeometry = awkward.c_str();
  std::string text = engine->config.Text();
  // Only the percent sign and the control characters are escaped. The equals sign inside the value
  // stays, so a reader must split the line at the first one.
  EXPECT_NE(text.find("windowGeometry=100%25 = a%09b%0Ac\\d;e|f%7F\n"), std::string::npos);
  EXPECT_STREQ(Restart().config.windowGeometry.GetValor().c_str(), awkward.c_str());
}

TEST_F(ConfigurationTest, NamesOfOtherVersionsAreKeptAndWrittenBack) {
  engine_test::WriteSettingsText("volume=35\nfutureSetting=7\nfutureList[2]=x\n");
  // Changing a known setting makes sure that the file is really written again on the restart and
  // not just left as it was.
  Start().config.volume = 36;
  TConfiguracion& config = Restart().config;
  EXPECT_EQ(config.volume, 36);
  // StoredText returns a pointer, null for a name that is not held, so this must be certain before
  // it is dereferenced.
  ASSERT_NE(config.StoredText("futureSetting"), nullptr);
  EXPECT_EQ(*config.StoredText("futureSetting"), "7");
  EXPECT_EQ(*config.StoredText("futureList[2]"), "x");
}

TEST_F(ConfigurationTest, CloseWritesOnlyWhenNormal) {
  Start().config.volume = 12;
  engine->Close(false);
  EXPECT_EQ(device.Read("Storage Card/Lumtra/settings.txt"), "");
  // The value is still in memory after the first close, so a normal close can write it now.
  engine->Close(true);
  EXPECT_NE(device.Read("Storage Card/Lumtra/settings.txt").find("volume=12\n"), std::string::npos);
  // Changed after the last normal close and then dropped: the next start finds 12, not 13.
  engine->config.volume = 13;
  engine->Close(false);
  EXPECT_EQ(Start().config.volume, 12);
}

// Root ignores folder permissions, so the write runs in a child that drops to nobody.
TEST_F(ConfigurationTest, AFailedWriteLeavesThePreviousFileWhole) {
  Start().config.volume = 21;
  // There must be a good file first, or there would be nothing for the failed write to spoil.
  ASSERT_TRUE(engine->config.Flush());
  const std::string before = device.Read("Storage Card/Lumtra/settings.txt");
  // The folders above are opened to other users so that the child gets as far as the settings
  // folder; mode 0555 then stops it from creating or replacing anything there.
  std::string folder = device / "Storage Card/Lumtra";
  ::chmod(device.path().c_str(), 0755);
  ::chmod((device / "Storage Card").c_str(), 0755);
  ::chmod(folder.c_str(), 0555);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child reports through its exit code: 0 when the write failed as wanted, 1 when it
  // succeeded, 3 when it could not change user. It leaves with _exit so that neither the test
  // framework nor any destructor runs a second time.
  if (child == 0) {
    if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(3);
    // Changes only the child's copy of the memory; the parent's setting stays at 21.
    engine->config.volume = 22;
    ::_exit(engine->config.Flush() ? 1 : 0);
  }
  // The folder becomes writable again before the child's result is examined, since a failed ASSERT
  // returns at once and would leave it locked for the clean-up.
  int status = 0;
  ::waitpid(child, &status, 0);
  ::chmod(folder.c_str(), 0755);
  // Tells a child that ended by itself from one killed by a signal, for which the exit status
  // would mean nothing.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(device.Read("Storage Card/Lumtra/settings.txt"), before);
}

// A save that fails says why: to the log and the debug output always, and in a message box
// when it saves what the user just chose on a screen (the units, a new home). A settings
// file that is a folder cannot be replaced, whoever runs the test.
TEST_F(ConfigurationTest, AFailedSaveIsReportedWithItsReason) {
  TOrvaneEngineInterface& e = Start();
  std::vector<std::string> boxes, debug;
  e.SetCallbackMessageBox(
      [](void* user, const DString& text, const DString&, int32_t, int32_t, TMessageBoxCallbackRecord*) {
        static_cast<std::vector<std::string>*>(user)->push_back(text.c_str());
        return 0;
      },
      &boxes);
  // Only takes the question and gives no answer; the answer follows later through EndAskRadio.
  e.SetCallbackAskRadio(
      [](void*, const DString&, const DString&, const Vector<DString>&, int32_t) { return 0; }, nullptr);
  platform::SetDebugSink([&](const std::string& line) { debug.push_back(line); });
  // A file below settings.txt turns that name into a folder. It comes after Start(), so the engine
  // has started normally and only the saving fails.
  device.Write("Storage Card/Lumtra/settings.txt/keep", "");
  TGeoCode home;
  home.ciudad = "Harwick";
  home.calle = "Birch Street";
  ASSERT_TRUE(e.ReCalcula_Coord_Geocode(home));
  struct Case {
    const char* name;
    std::function<void()> save;
    // Whether this way of saving should also show a message box.
    bool box;
  } cases[] = {
      {"units answered",
       [&] {
         const TViewerCommandEntry* units = FindViewerCommand(cmdDistanceUnits);
         ASSERT_TRUE(units &&
                     units->action(*e.viewer, TViewerCommandCall{cmdDistanceUnits, nullptr, 0, nullptr, -1}));
         // The save hangs on the answer: asking alone changes nothing, and choosing entry 1 is
         // what stores the new unit.
         e.EndAskRadio(true, 1);
       },
       true},
      {"home set", [&] { e.SetHomePosition(home, true); }, true},
      {"closed", [&] { e.Close(true); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    debug.clear();
    // The log grows through all the cases, so its length is noted and only what this case adds is
    // examined.
    const size_t logged = device.Read("Storage Card/Lumtra/Lumtra.log").size();
    c.save();
    const std::string log = device.Read("Storage Card/Lumtra/Lumtra.log").substr(logged);
    EXPECT_NE(log.find("Settings not saved: cannot replace "), std::string::npos) << log;
    EXPECT_NE(log.find("settings.txt: Is a directory\n"), std::string::npos) << log;
    // Exactly one line per failed save, so a failure reported twice is caught too.
    ASSERT_EQ(debug.size(), 1u);
    EXPECT_EQ(debug[0].rfind("Settings not saved: ", 0), 0u) << debug[0];
    if (c.box) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].rfind("The settings could not be saved.\ncannot replace ", 0), 0u) << boxes[0];
    } else {
      EXPECT_TRUE(boxes.empty());
    }
  }
  // The sink refers to the local vector debug and must be removed before that vector goes out of
  // scope.
  platform::SetDebugSink(nullptr);
}

TEST_F(ConfigurationTest, ResetToDefaultsReachesEverySettingAndTheRecentFiles) {
  ChangeEveryKind(Start().config);
  engine->config.ResetToDefaults();
  // Never started and never changed, so it holds the plain defaults to compare with.
  TConfiguracion fresh;
  // Pairs the settings by position, which works because two configurations list them in the same
  // order.
  for (size_t i = 0; i < fresh.Settings().size(); i++) {
    TvarConfig* reset = engine->config.Settings()[i];
    // Goes through every slot, since a reset that reached only the mode in force would leave the
    // others changed.
    for (int slot = 0; slot < reset->Slots(); slot++)
      EXPECT_EQ(reset->SlotText(slot), fresh.Settings()[i]->SlotText(slot)) << reset->Name() << slot;
  }
  EXPECT_EQ(engine->config.recent.Count(), 0);
  // Marks the configuration as changed, so that the defaults count as something to be saved.
  EXPECT_TRUE(engine->config.modified);
}

TEST_F(ConfigurationTest, RecentFilesKeepTheNewestTenWithoutRepeats) {
  TConfigRecent& recent = Start().config.recent;
  for (int i = 0; i < 12; i++) recent.AddRecent(("\\f" + std::to_string(i) + ".gpx").c_str());
  // After the loop the list runs from f11 down to f2, as f0 and f1 were pushed out. f5 is already
  // in it and moves to the front, so nothing else drops out and f2 stays last at index 9.
  recent.AddRecent("\\f5.gpx");
  recent.AddRecent("\\bad|name.gpx");  // "|" separates the stored entries
  ASSERT_EQ(recent.Count(), TConfigRecent::kMaximum);
  EXPECT_STREQ(recent.GetRecent(0).c_str(), "\\f5.gpx");
  EXPECT_STREQ(recent.GetRecent(1).c_str(), "\\f11.gpx");
  EXPECT_STREQ(recent.GetRecent(9).c_str(), "\\f2.gpx");
  // An index past the end gives an empty text here, whereas the static GetRecent used for
  // addresses raises an error.
  EXPECT_STREQ(recent.GetRecent(10).c_str(), "");
}

// A zero byte (written %00 in the file) cuts the entry's text short, so that it would list
// and open another file than the one it names: such an entry is passed over.
TEST_F(ConfigurationTest, ARecentEntryHoldingAZeroByteIsPassedOver) {
  engine_test::WriteSettingsText("recentFiles=\\My Documents\\a.gpx|\\My Documents\\a.gpx%00x|\\b.gpx\n");
  TConfigRecent& recent = Start().config.recent;
  // Cut at the zero byte, the middle entry would read as a second a.gpx; the two whole entries
  // around it keep their order.
  ASSERT_EQ(recent.Count(), 2);
  EXPECT_STREQ(recent.GetRecent(0).c_str(), "\\My Documents\\a.gpx");
  EXPECT_STREQ(recent.GetRecent(1).c_str(), "\\b.gpx");
}

TEST_F(ConfigurationTest, EverySettingNameIsUniqueAndWritable) {
  TConfiguracion config;
  std::map<std::string, std::string> read = settings_text::Parse(config.Text());
  for (TvarConfig* setting : config.Settings()) {
    // If two settings shared a name, Find could return only one of them, and the check would fail
    // for the other.
    EXPECT_EQ(config.Find(setting->Name()), setting) << setting->Name();
    // A setting that was never changed must appear in the text too. Key builds the name as it is
    // written, with the number of slots deciding its form.
    EXPECT_EQ(read.count(settings_text::Key(setting->Name(), 0, setting->Slots())), 1u) << setting->Name();
  }
}

TEST_F(ConfigurationTest, CreatesTheDataDownloadAndDocumentFolders) {
  TConfiguracion config;
  EXPECT_TRUE(config.Crea_Carpetas());
  EXPECT_TRUE(TStringNomFitx("\\Storage Card\\Lumtra\\Downloads").Verifica_Existencia_Carpeta(false));
  EXPECT_TRUE(TStringNomFitx("\\My Documents").Verifica_Existencia_Carpeta(false));
}

TEST_F(ConfigurationTest, AStringIsAssignedFromATextSetting) {
  TConfiguracion config;
  DString skin;
  // Assigns to an existing string on purpose, as constructing one would go another way. Nothing
  // was loaded, so the default skin is what arrives.
  skin = config.skinName;
  EXPECT_STREQ(skin.c_str(), "dunelle.cskin");
}

}  // namespace
}  // namespace engine_testing
