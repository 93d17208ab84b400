// The facade's lifecycle, what it reports about itself, its log, sound, display and power
// calls, and the library's free functions.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/CmdLine.h"
#include "platform/engine/EngineFolders.h"
#include "platform/engine/EngineWorld.h"
#include "platform/engine/MonitorProc.h"
#include "platform/engine/PropertyFields.h"
#include "platform/engine/Shell.h"
#include "platform/engine/Unidades.h"
#include "platform/win32/Display.h"
#include "platform/win32/Files.h"
#include "platform/win32/Utf.h"

namespace engine_testing {
namespace {

using engine_test::CallKind;
using EngineInterfaceTest = EngineFixture;

// Takes the engine facade through start-up, use and closing on a simulated device and checks what
// a host program can see of it: results, error texts, recorded calls, saved settings and files
// below the device root. Start runs Inicializa0, Inicializa1 and Inicializa2 in that order; the
// tests about the stages call them by hand so that they can step in between. Much of the state is
// shared by the whole process, so the fixture sets it up and puts it back around each test, and
// tests that restart the engine for several broken set-ups run that cycle between cases
// themselves.
TEST_F(EngineInterfaceTest, StagesBuildTheViewerAndCloseRemovesIt) {
  engine = std::make_unique<TOrvaneEngineInterface>();
  EXPECT_TRUE(engine->Inicializa0());
  EXPECT_EQ(engine->viewer, nullptr);
  DString error;
  ASSERT_TRUE(engine->Inicializa1(error));
  ASSERT_NE(engine->viewer, nullptr);  // the program runs commands on it before the second stage
  // A viewer alone does not mean a finished start: it exists after the first stage, while
  // orientationReady turns true only with the second.
  EXPECT_FALSE(engine->config.orientationReady);
  ASSERT_TRUE(engine->Inicializa2(error));
  EXPECT_TRUE(engine->config.orientationReady);
  EXPECT_EQ(engine->viewer->engine, engine.get());
  // Close takes back both results of the start, the viewer and the ready flag; the facade object
  // itself lives on until the fixture resets it.
  engine->Close(false);
  EXPECT_EQ(engine->viewer, nullptr);
  EXPECT_FALSE(engine->config.orientationReady);
}

// Each case breaks one point of the start. The stage that fails returns false, fills the error and
// leaves viewer null. In the "no world" case the first stage succeeds and has already built a
// viewer, so the failing second stage has to remove it again.
TEST_F(EngineInterfaceTest, FailedStagesLeaveNoViewerAndSayWhy) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    bool first;
    const char* error;
  };
  const Case cases[] = {
      {"no language file", [] { TStringNomFitx::SetProgramFolder("/nonexistent"); }, false,
       "Cannot read lang_en.txt"},
      {"first stage fails", [] { engine_test::FailInicializa1("broken"); }, false, "broken"},
      {"second stage fails", [] { engine_test::FailInicializa2("no world"); }, true, "no world"},
  };
  for (const Case& c : cases) {
    engine = std::make_unique<TOrvaneEngineInterface>();
    engine->Inicializa0();
    // The fault is set after Inicializa0, so only the two stages meet it.
    c.prepare();
    DString error;
    EXPECT_EQ(engine->Inicializa1(error), c.first) << c.what;
    if (c.first) {
      EXPECT_FALSE(engine->Inicializa2(error)) << c.what;
    }
    EXPECT_STREQ(error.c_str(), c.error) << c.what;
    EXPECT_EQ(engine->viewer, nullptr) << c.what;
    DString second;
    EXPECT_FALSE(engine->Inicializa2(second)) << c.what;  // nothing to complete
    // A full fixture cycle undoes what prepare did: TearDown drops the engine and clears the
    // forced failures, SetUp points the program folder back at the build folder. Without it the
    // "/nonexistent" folder of the first case would still be in force in the later ones.
    TearDown();
    SetUp();
  }
}

// The error names the file, the line counted from 1 and the reason. "bad" stands on the fourth
// line and has no "=", so the text begins with "lang_en.txt:4".
TEST_F(EngineInterfaceTest, ABrokenDataFileIsNamedWithItsLine) {
  testing_support::TempDir program;
  program.Write("engine/lang_en.txt", "[language]\ncode=en\n[keys]\nbad\n");
  TStringNomFitx::SetProgramFolder(program.path().c_str());
  engine = std::make_unique<TOrvaneEngineInterface>();
  DString error;
  EXPECT_FALSE(engine->Inicializa1(error));
  EXPECT_STREQ(error.c_str(), "lang_en.txt:4: no \"=\"");
  // With the language file mended, the same facade is asked again and now gets as far as
  // commands.txt, whose list 9 lies outside 0 to 6. A failed first stage can therefore be repeated
  // without a new object.
  program.Write("engine/lang_en.txt", "[language]\ncode=en\n");
  program.Write("engine/commands.txt", "list 9\n");
  EXPECT_FALSE(engine->Inicializa1(error));
  EXPECT_STREQ(error.c_str(), "commands.txt:1: list needs a number from 0 to 6");
}

// The start reads the language texts in both stages; the second keeps the first's texts
// only while their files are unchanged, and a file changed, broken or removed in between
// is read, falls back to English or fails as a first read would.
TEST_F(EngineInterfaceTest, TheSecondStageRereadsOnlyLanguageFilesThatChanged) {
  struct Case {
    const char* what;
    // Position in the language table set below: 0 is English, 1 is German.
    int32_t language;
    std::function<void(const std::string& english, const std::string& german)> change;
    bool started;
    const char* error;  // a started engine's too: the language's before English's
    const char* code;
    const char* text;  // R150's
    bool kept;         // the first stage's texts, unread
  };
  auto write = [](const std::string& file, const char* text) {
    std::ofstream(file, std::ios::binary) << text;
  };
  auto none = [](const std::string&, const std::string&) {};
  // English is the fallback, which explains the uneven results. A German file that cannot be read
  // still gives a started engine, with English texts and German's error. An English file that
  // cannot be read leaves nothing to fall back on, so the start fails and the texts of the first
  // read stay current.
  const Case cases[] = {
      {"nothing changed", 0, none, true, "", "en", "Loading", true},
      {"English removed", 0, [](auto& en, auto&) { std::filesystem::remove(en); }, false,
       "Cannot read lang_en.txt", "en", "Loading", true},
      {"English changed", 0,
       [&](auto& en, auto&) { write(en, "[language]\ncode=en\n[keys]\nR150=Starting\n"); }, true, "", "en",
       "Starting", false},
      {"English broken", 0, [&](auto& en, auto&) { write(en, "[keys]\nbad\n"); }, false,
       "lang_en.txt:2: no \"=\"", "en", "Loading", true},
      {"German unchanged", 1, none, true, "", "de", "Laden", true},
      {"German changed", 1,
       [&](auto&, auto& de) { write(de, "[language]\ncode=de\n[keys]\nR150=Wird geladen\n"); }, true, "",
       "de", "Wird geladen", false},
      {"German broken", 1, [&](auto&, auto& de) { write(de, "[keys]\nbad\n"); }, true,
       "lang_de.txt:2: no \"=\"", "en", "Loading", false},
      {"German removed", 1, [](auto&, auto& de) { std::filesystem::remove(de); }, true,
       "Cannot read lang_de.txt", "en", "Loading", false},
      {"texts loaded over meanwhile", 0,
       [](auto&, auto&) {
         // This replaces the current texts without touching a file. Unchanged files are then not
         // enough to skip the reading: the engine has to see that the current texts are not the
         // ones it loaded, or "xx" would stay in place of "en".
         std::string ignored;
         engine_test::LoadLanguageText("[language]\ncode=xx\n", ignored);
       },
       true, "", "en", "Loading", false},
  };
  for (const Case& c : cases) {
    testing_support::TempDir texts;
    const std::string english = texts.Write("lang_en.txt", "[language]\ncode=en\n[keys]\nR150=Loading\n");
    const std::string german = texts.Write("lang_de.txt", "[language]\ncode=de\n[keys]\nR150=Laden\n");
    engine_test::SetLanguageTable({{"English", "en", english}, {"Deutsch", "de", german}});
    // The language is stored through one facade and flushed, then a second facade is made, so that
    // Inicializa0 finds the choice as a saved setting.
    engine = std::make_unique<TOrvaneEngineInterface>();
    engine->config.language = c.language;
    ASSERT_TRUE(engine->config.Flush()) << c.what;
    engine = std::make_unique<TOrvaneEngineInterface>();
    engine->Inicializa0();
    // Inicializa0 did the first read and Inicializa1 will do the second, so the change falls
    // between them. The serial tells whether texts were loaded since: code and text alone could
    // not, as a reread of the same file gives the same "en" and "Loading".
    const uint64_t first = TLanguageTexts::Current().Serial();
    c.change(english, german);
    DString error;
    EXPECT_EQ(engine->Inicializa1(error), c.started) << c.what;
    EXPECT_STREQ(error.c_str(), c.error) << c.what;
    const TLanguageTexts& now = TLanguageTexts::Current();
    EXPECT_EQ(now.Code(), c.code) << c.what;
    // A missing key gives null, which is turned into "(none)" so that it fails as a plain
    // mismatch.
    const std::string* text = now.KeyText('R', 150);
    EXPECT_EQ(text != nullptr ? *text : "(none)", c.text) << c.what;
    EXPECT_EQ(now.Serial() == first, c.kept) << c.what;
    // The table names files in this case's own temporary folder, and the fixture does not reset
    // it, so it is put back here before the next case.
    engine_test::ResetLanguageTable();
    TearDown();
    SetUp();
  }
}

TEST_F(EngineInterfaceTest, ReportsTheDevicesSizesMaskAndVersionUnlessTestsChangeThem) {
  TOrvaneEngineInterface& e = Start();
  EXPECT_EQ(e.SizeOfDatos(), 2064);
  EXPECT_EQ(e.SizeOfVisor(), 4544);
  EXPECT_EQ(e.SizeOfEngineInterface(), 80);
  EXPECT_EQ(e.SizeOfTiempoUTC(), 28);
  EXPECT_EQ(e.SizeOfConfiguracion(), 18544);
  EXPECT_EQ(e.CalcMaskDefineC(), 282);
  EXPECT_STREQ(e.GetVersionAppDll().c_str(), "_Version__2.4.3");
  // The new values are near misses: 4545 for 4544, and a version that differs only in the case of
  // one letter. The running facade passes them on as given, and TearDown restores the usual
  // identity.
  engine_test::LibraryIdentity changed;
  changed.visor = 4545;
  changed.version = "_version__2.4.3";
  engine_test::SetLibraryIdentity(changed);
  EXPECT_EQ(e.SizeOfVisor(), 4545);
  EXPECT_STREQ(e.GetVersionAppDll().c_str(), "_version__2.4.3");
}

// Both calls end up in the same log file, where something precedes the text of each line, hence
// the leading space in the searches. Only the record keeps the name of the call and can tell the
// two apart.
TEST_F(EngineInterfaceTest, LogLinesGoToTheDataFolderAndTheRecord) {
  TOrvaneEngineInterface& e = Start();
  e.Log("Error sizeof dll visor: 1:4544", true);
  e.RegistraGPS2("Saving screenshot <\\My Documents\\screenshot-1.png>", true);
  std::string log = device.Read("Storage Card/Lumtra/Lumtra.log");
  EXPECT_NE(log.find(" Error sizeof dll visor: 1:4544\n"), std::string::npos);
  EXPECT_NE(log.find(" Saving screenshot <\\My Documents\\screenshot-1.png>\n"), std::string::npos);
  EXPECT_EQ(engine_test::RecordedLines(CallKind::Log),
            (std::vector<std::string>{"Log Error sizeof dll visor: 1:4544",
                                      "RegistraGPS2 Saving screenshot <\\My Documents\\screenshot-1.png>"}));
}

// Past its cap the log becomes the old log, once: the two hold the newest lines and never
// much more than twice the cap, however long the program runs.
TEST_F(EngineInterfaceTest, TheLogIsKeptToItsCapAndRotatedOnce) {
  TOrvaneEngineInterface& e = Start();
  const std::string filler(1000, 'x');
  const int linesPerCap = static_cast<int>(engine_folders::kLogCapBytes / filler.size());
  for (int i = 0; i < 3 * linesPerCap; i++) e.Log((filler + std::to_string(i)).c_str(), false);
  e.Log("the newest line", false);
  // One line of slack: the filler plus 40 bytes for what precedes it, its number and the newline.
  // A file can pass the cap by the line that crosses it, so the old log holds at least the cap and
  // less than one line more.
  const std::uintmax_t line = filler.size() + 40;
  const std::uintmax_t log = std::filesystem::file_size(device / "Storage Card/Lumtra/Lumtra.log");
  const std::uintmax_t old = std::filesystem::file_size(device / "Storage Card/Lumtra/Lumtra.old.log");
  EXPECT_LT(log, engine_folders::kLogCapBytes + line);
  EXPECT_GE(old, engine_folders::kLogCapBytes);
  EXPECT_LT(old, engine_folders::kLogCapBytes + line);
  EXPECT_NE(device.Read("Storage Card/Lumtra/Lumtra.log").find(" the newest line\n"), std::string::npos);
  EXPECT_EQ(device.Read("Storage Card/Lumtra/Lumtra.old.log").find(filler + "0\n"), std::string::npos)
      << "the first lines went with the first rotation";
}

// Restart closes the facade and builds a new one, so the values have to come from the saved
// settings. The volume of 55 returns unchanged, while a brightness of 140 returns as 100, the top
// of its range.
TEST_F(EngineInterfaceTest, VolumeBrightnessAndMuteAreKeptInTheSettings) {
  TOrvaneEngineInterface& e = Start();
  e.SetSoundVolume(55);
  e.SetBrightness(140);
  e.SetSoundMute(true);
  TOrvaneEngineInterface& again = Restart();
  EXPECT_EQ(again.GetSoundVolume(), 55);
  EXPECT_EQ(again.GetBrightness(), 100);
  EXPECT_TRUE(again.GetSoundMute());
}

// A short 8-bit mono WAV file.
std::string WavFile(testing_support::TempDir& dir) {
  // Unsigned 8-bit sound has its middle at 0x80, so this is silence; 800 samples at 8000 a second
  // last a tenth of a second.
  std::vector<uint8_t> samples(800, 0x80);
  // WAV numbers are stored lowest byte first, whatever the order of the host; each char keeps the
  // low eight bits of its shifted value.
  auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto le16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // The first size counts all that follows it: 4 bytes for "WAVE", 24 for the format chunk, 8 for
  // the data header and 800 samples, so 836. The byte rate equals the sample rate because a frame
  // is one channel of one byte.
  std::string wav = "RIFF" + le32(36 + uint32_t(samples.size())) + "WAVEfmt " + le32(16) + le16(1) + le16(1) +
                    le32(8000) + le32(8000) + le16(1) + le16(8) + "data" + le32(uint32_t(samples.size())) +
                    std::string(samples.begin(), samples.end());
  return dir.Write("beep.wav", wav);
}

// The audio driver is set only if the environment names none, the video driver in any case. Both
// are set before the switch to the SDL display, so that SDL finds them when it starts.
TEST_F(EngineInterfaceTest, SoundsAreRecordedAndPlayedOnlyThroughTheSdlDisplay) {
  // No sound card needed; and the dummy video driver, as the offscreen one loads the
  // system's EGL, whose own allocations LeakSanitizer reports.
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  TOrvaneEngineInterface& e = Start();
  testing_support::TempDir sounds;
  std::string wav = WavFile(sounds);
  EXPECT_FALSE(e.PlaySoundW(wav.c_str(), 1));  // headless: recorded, not played
  // Where the SDL display cannot be had, this block is skipped and the headless call alone is
  // checked.
  if (platform::UseSdlDisplay()) {
    EXPECT_TRUE(e.PlaySoundW(wav.c_str(), 1));
    EXPECT_FALSE(e.PlaySoundW((sounds / "missing.wav").c_str(), 1));
    e.SetSoundMute(true);
    EXPECT_FALSE(e.PlaySoundW(wav.c_str(), 2));
    platform::UseHeadlessDisplay(platform::DisplayConfig{240, 320, 96});
  }
  // Entry 0 is the headless call, the first one made. It is recorded with its result, false,
  // although nothing was played.
  auto sounds_ = engine_test::Recorded(CallKind::Sound);
  ASSERT_FALSE(sounds_.empty());
  EXPECT_EQ(sounds_[0].arguments, "\"" + wav + "\" 1");
  EXPECT_FALSE(sounds_[0].result);
}

// Both functions return true only if they found the display off and switched it on. That lets a
// caller drop the tap that woke the device, while on a lit display the tap counts as usual.
TEST_F(EngineInterfaceTest, ATapOnADarkDisplayWakesItAndIsSwallowed) {
  TOrvaneEngineInterface& e = Start();
  EXPECT_FALSE(e.WakeUpClick());
  EXPECT_FALSE(e.SetVideoPowerOnIfOff());
  e.SetVideoPower(false, false);
  EXPECT_EQ(platform::CurrentDisplay().PowerState(), ULONG(VideoPowerOff));
  EXPECT_TRUE(e.WakeUpClick());
  EXPECT_EQ(platform::CurrentDisplay().PowerState(), ULONG(VideoPowerOn));
  e.SetVideoPower(false, false);
  EXPECT_TRUE(e.SetVideoPowerOnIfOff());
  EXPECT_FALSE(e.SetVideoPowerOnIfOff());
}

// The answer does not affect the recording: the refused call is listed like the accepted one.
// Texts are recorded in quotes and a null pointer as a bare null.
TEST_F(EngineInterfaceTest, TheCommandLineIsRecordedAndAnsweredAsTestsSay) {
  EXPECT_TRUE(Ejecuta_CmdLine(u"PB \\My Documents\\trip.gpx", u"ORVAPOCKETMAINW"));
  engine_test::SetCommandLineAnswer(false);
  EXPECT_FALSE(Ejecuta_CmdLine(nullptr, u"ORVAPOCKETMAINW"));
  EXPECT_EQ(engine_test::RecordedLines(CallKind::Call),
            (std::vector<std::string>{"Ejecuta_CmdLine \"PB \\My Documents\\trip.gpx\" \"ORVAPOCKETMAINW\"",
                                      "Ejecuta_CmdLine null \"ORVAPOCKETMAINW\""}));
}

TEST_F(EngineInterfaceTest, StorageCardsAreTheConfiguredRootsThatExist) {
  // Writing a file also makes the folder above it, and a folder is all a card needs to be found
  // here.
  device.Write("Storage Card/x", "");
  device.Write("SD Card/x", "");
  // Cards come in the order of this list. "\\Missing Card" is passed over because it has no
  // folder, and "\\" because it names no card, though the device root behind it exists.
  engine_shell::SetFlashCardRoots({"\\Storage Card", "\\Missing Card", "\\SD Card", "\\"});
  std::vector<std::string> cards;
  WIN32_FIND_DATAW data;
  HANDLE search = PocketSH_FindFirstFlashCard(&data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  // The first call has already filled data with a card, so it is stored before the next one is
  // asked for.
  do cards.push_back(platform::ToUtf8(data.cFileName));
  while (PocketSH_FindNextFlashCard(search, &data));
  EXPECT_TRUE(FindClose(search));
  EXPECT_EQ(cards, (std::vector<std::string>{"Storage Card", "SD Card"}));
  engine_shell::SetFlashCardRoots({"\\Missing Card"});
  EXPECT_EQ(PocketSH_FindFirstFlashCard(&data), INVALID_HANDLE_VALUE);
  // The count runs on for the whole process, so it is compared with its value before the call and
  // not with 1.
  int freed = engine_shell::FreeAygshellCount();
  PocketSH_FreeAygshell();
  EXPECT_EQ(engine_shell::FreeAygshellCount(), freed + 1);
}

// Travels through the facade as the callback's user pointer. The callback captures nothing, so it
// reaches the engine and hands back what it saw through this struct, which has to live until the
// stages are over.
struct Splash {
  TOrvaneEngineInterface* engine = nullptr;
  std::string status;
  int waits = 0;
};

// The library's own start-up work shows as a slow process the program waits for. It lasts
// as long as its work: the first read of its monitor does the work and ends it, so the wait
// never sleeps. Without a program to wait the work is done all the same.
TEST_F(EngineInterfaceTest, TheSecondStagesSlowProcessEndsWithItsWork) {
  for (bool waited : {true, false}) {
    SCOPED_TRACE(waited ? "waited for" : "not waited for");
    engine = std::make_unique<TOrvaneEngineInterface>();
    Splash splash;
    // Zero makes the callback wait and count its sleeps; -1 makes it return at once without
    // reading the monitor. In both rounds the value is expected unchanged at the end.
    splash.waits = waited ? 0 : -1;
    engine->SetCallbackProcesosLentos(
        [](void* user, TMonitorProc* monitor, const char* text, const char*, bool*, int32_t mode, bool) {
          auto* s = static_cast<Splash*>(user);
          s->status = text;
          EXPECT_EQ(mode, 0);
          EXPECT_FALSE(s->engine->Mundo().motor.drive().Started()) << "the work waits for the read";
          if (s->waits < 0) return 0;
          // The manual clock moves with each sleep, so an equal time after the loop shows that the
          // very first Finished call returned true.
          const uint32_t start = platform::CurrentClock().NowMs();
          while (!monitor->Finished()) {
            platform::CurrentClock().SleepMs(100);
            s->waits++;
          }
          EXPECT_EQ(platform::CurrentClock().NowMs(), start) << "no time passes";
          EXPECT_TRUE(s->engine->Mundo().motor.drive().Started());
          return 0;
        },
        nullptr, &splash);
    // Set before the stages run, because the callback follows this pointer.
    splash.engine = engine.get();
    engine->Inicializa0();
    DString error;
    ASSERT_TRUE(engine->Inicializa1(error));
    ASSERT_TRUE(engine->Inicializa2(error));
    EXPECT_EQ(splash.status, "Starting the navigation engine...");
    EXPECT_EQ(splash.waits, waited ? 0 : -1);
    EXPECT_TRUE(engine->Mundo().motor.drive().Started());
    EXPECT_TRUE(engine->viewer->PrepareExit(1, 172)) << "no slow process left running";
  }
}

TEST_F(EngineInterfaceTest, FieldsComeFromTheAttachedSource) {
  struct Speed : TFieldSource {
    bool Retorna_Val_Campo_Global(TEnumCampo field, TValCampo& value, bool, bool) override {
      // Refuses other fields without touching value, so what is cleared after a refusal was
      // cleared by the facade.
      if (field != 21) return false;
      value.number = 42.5;
      value.text = "42.5";
      value.alarm = true;
      return true;
    }
  } speed;
  TOrvaneEngineInterface& e = Start();
  TValCampo value;
  value.text = "stale";
  value.number = 3;
  // Without a source the read fails, yet the old number and text are wiped, so a caller that
  // ignores the result does not show stale data.
  EXPECT_FALSE(e.Retorna_Val_Campo_Global(kCampoVelocidad, value, false, false));
  EXPECT_EQ(value.number, 0.0);
  EXPECT_STREQ(value.text.c_str(), "");
  e.SetFieldSource(&speed);
  EXPECT_TRUE(e.Retorna_Val_Campo_Global(kCampoVelocidad, value, true, true));
  EXPECT_EQ(value.number, 42.5);
  EXPECT_TRUE(value.alarm);
  EXPECT_FALSE(e.Retorna_Val_Campo_Global(kCampoBateria, value, true, true));
  EXPECT_FALSE(value.alarm);
  // The source is a local of this test and is gone before TearDown drops the engine, so it is
  // detached first.
  e.SetFieldSource(nullptr);
}

// The caller's flags: the unit's name follows the text only when the caller asks for it;
// every read has the number and the unit.
TEST_F(EngineInterfaceTest, TheUnitFollowsTheTextOnlyForAReadWithTheUnit) {
  struct Speed : TFieldSource {
    bool Retorna_Val_Campo_Global(TEnumCampo field, TValCampo& value, bool, bool) override {
      value.number = 42.0;
      // Gives each field a number and a unit but a text only to field 21, so that field 22 shows a
      // unit with nothing to follow.
      value.text = field == 21 ? "42" : "";
      value.unit = uKmh;
      return true;
    }
  } speed;
  TOrvaneEngineInterface& e = Start();
  e.SetFieldSource(&speed);
  // Only withUnit adds the unit's name: formatText alone leaves "42" as it is, and withUnit alone
  // is enough for "42 km/h".
  const struct {
    int field;
    bool formatText, withUnit;
    const char* text;
  } cases[] = {{21, false, false, "42"},
               {21, true, false, "42"},
               {21, false, true, "42 km/h"},
               {21, true, true, "42 km/h"},
               {22, true, true, ""}};  // no text: no unit either
  for (const auto& c : cases) {
    TValCampo value;
    EXPECT_TRUE(
        e.Retorna_Val_Campo_Global(static_cast<TEnumCampo>(c.field), value, c.formatText, c.withUnit));
    EXPECT_STREQ(value.text.c_str(), c.text) << c.formatText << c.withUnit;
    EXPECT_EQ(value.number, 42.0);
    EXPECT_EQ(value.unit, uKmh);
  }
  e.SetFieldSource(nullptr);

  // A sample element keeps the same rule for its own fields, found by id: 12.5 reads as "12.5" or
  // "12.5 km", and the number stays free of the unit either way.
  TElementoMuestra::Campo length;
  length.id = 9001;
  length.name = "Length";
  length.text = "12.5";
  length.number = 12.5;
  length.unit = uKilometros;
  TElementoMuestra sample("Sample", {length});
  TValCampo value;
  ASSERT_TRUE(sample.Retorna_Val_Campo_Global1(9001, value, false, false));
  EXPECT_STREQ(value.text.c_str(), "12.5");
  ASSERT_TRUE(sample.Retorna_Val_Campo_Global1(9001, value, true, true));
  EXPECT_STREQ(value.text.c_str(), "12.5 km");
  EXPECT_EQ(value.number, 12.5);
}

}  // namespace
}  // namespace engine_testing
