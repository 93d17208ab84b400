// The viewer's calls around the program's start and end: starting programs by their device
// path, and opening the files of the command line and of the last run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/WorldTest.h"
#include "platform/win32/Process.h"
#include "platform/win32/Utf.h"

namespace engine_testing {
namespace {

using engine_test::CallKind;

// Checks what the viewer does as the program starts and ends: launching programs by device path,
// opening files from the command line or the settings, and writing the settings on close. Most
// tests prepare device files or settings, call Start, then act and read the outcome from the
// engine's record. Settings text has to be written before Start, which reads it, and the record is
// cleared after Start where earlier entries would disturb the checks. Launches go to a fake
// process table.
constexpr int kFirstRecentFile = 510;

class VisorStart : public EngineFixture {
 protected:
  // The launch switch and the program folders are set through free functions, not on the engine,
  // so they would carry over into the next test if they were not put back.
  void TearDown() override {
    engine_test::RecordLaunchesOnly(false);
    platform::SetProgramFolders({});
    EngineFixture::TearDown();
  }
  // Picks the recorded calls of one name in the order they were made, which lets tests index them.
  // The result holds copies, so it stays valid when the record is cleared.
  std::vector<engine_test::RecordedCall> Calls(const std::string& name) {
    std::vector<engine_test::RecordedCall> calls;
    for (const engine_test::RecordedCall& call : engine_test::Recorded(CallKind::Call))
      if (call.name == name) calls.push_back(call);
    return calls;
  }
  // Gives the argument text of each slow-process callback, for example "Opening a.gpx..." in
  // quotes followed by 0, so one comparison checks number, order and wording.
  std::vector<std::string> SlowProcesses() {
    std::vector<std::string> texts;
    for (const engine_test::RecordedCall& call : engine_test::Recorded(CallKind::Callback))
      if (call.name == "ProcesosLentos") texts.push_back(call.arguments);
    return texts;
  }
};

TEST_F(VisorStart, ASystemProgramIsTheBuiltOneStartedWithItsArguments) {
  TOrvaneEngineInterface& e = Start();
  platform::SetProgramFolders({std::string(LUMTRA_BINARY_DIR) + "/Tethra"});
  platform::ScopedFakeProcessTable processes;
  engine_test::ClearRecorded();
  EXPECT_TRUE(e.viewer->LaunchProgram("\\System\\Tethra.exe", "/lumtra", ""));
  EXPECT_FALSE(e.viewer->LaunchProgram("\\Windows\\Sysrefit.exe", "/lumtra", "")) << "no such program here";

  std::vector<platform::LaunchRequest> launches = processes->Launches();
  ASSERT_EQ(launches.size(), 1u);
  // The device path \System\Tethra.exe is looked up by its bare name in the given folders, without
  // the .exe, and the command line carries the arguments alone.
  EXPECT_EQ(launches[0].hostProgram, std::string(LUMTRA_BINARY_DIR) + "/Tethra/Tethra");
  EXPECT_EQ(launches[0].commandLine, u"/lumtra");
  std::vector<engine_test::RecordedCall> calls = Calls("LaunchProgram");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].arguments, "\"\\System\\Tethra.exe\" \"/lumtra\"");
  EXPECT_TRUE(calls[0].result);
  EXPECT_FALSE(calls[1].result) << "recorded either way";
}

TEST_F(VisorStart, TestsMayKeepProgramStartsToTheRecord) {
  TOrvaneEngineInterface& e = Start();
  platform::ScopedFakeProcessTable processes;
  engine_test::RecordLaunchesOnly(true);
  // The same program fails to launch in the test above for want of a host file; here it answers
  // true because the call is only recorded.
  EXPECT_TRUE(e.viewer->LaunchProgram("\\Windows\\Sysrefit.exe", "/lumtra", ""));
  EXPECT_TRUE(processes->Launches().empty());
  EXPECT_EQ(Calls("LaunchProgram").size(), 1u);
}

TEST_F(VisorStart, TheCommandLinesFilesOpenOneByOneEachAsASlowProcess) {
  TOrvaneEngineInterface& e = Start();
  device.Write("My Documents/my trip.gpx",
               "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"test\">"
               "<wpt lat=\"48.1\" lon=\"11.5\"><name>Camp</name></wpt></gpx>");
  // Breaks off inside an attribute, so the file exists and is tried but cannot be parsed.
  device.Write("My Documents/b.gpx", "<gpx version=\"1.1\"><wpt lat=");
  engine_test::ClearRecorded();
  // The first path has a space and no quotes, the second is quoted. The other words and the switch
  // are passed over, which is why the log counts 2 files.
  std::u16string line = u"PB \\My Documents\\my trip.gpx /lumtra \"\\My Documents\\b.gpx\" notafile MS";
  e.viewer->Carga_AutoOpen1(line.c_str(), 240, 320, "");
  EXPECT_EQ(SlowProcesses(),
            (std::vector<std::string>{"\"Opening my trip.gpx...\" 0", "\"Opening b.gpx...\" 0"}));
  std::vector<engine_test::RecordedCall> opens = Calls("Abre_Archivos");
  ASSERT_EQ(opens.size(), 2u);
  EXPECT_TRUE(opens[0].result);
  EXPECT_FALSE(opens[1].result) << "a damaged file is refused";
  EXPECT_STREQ(e.config.openFiles.GetValor().c_str(), "\\My Documents\\my trip.gpx")
      << "kept for the next start";
  EXPECT_EQ(engine_test::RecordedLines(CallKind::Log),
            std::vector<std::string>{"Log Opening the files of the command line: 2"});

  engine_test::ClearRecorded();
  // A null command line is allowed and opens nothing.
  e.viewer->Carga_AutoOpen1(nullptr, 240, 320, "");
  EXPECT_TRUE(SlowProcesses().empty());
}

TEST_F(VisorStart, TheFilesOfTheLastRunOpenAgainAndThoseGoneAreForgotten) {
  device.Write("My Documents/a.gpx", "<gpx/>");
  // Entries are separated by a bar. Only a.gpx exists on the device, so the log counts 1 and the
  // setting is rewritten without the other.
  engine_test::WriteSettingsText("openFiles=\\My Documents\\a.gpx|\\My Documents\\gone.gpx\n");
  TOrvaneEngineInterface& e = Start();
  engine_test::ClearRecorded();
  e.viewer->Carga_AutoOpen2();
  EXPECT_EQ(SlowProcesses(), std::vector<std::string>{"\"Opening a.gpx...\" 0"});
  EXPECT_STREQ(e.config.openFiles.GetValor().c_str(), "\\My Documents\\a.gpx");
  EXPECT_EQ(engine_test::RecordedLines(CallKind::Log),
            std::vector<std::string>{"Log Opening the files of the last run: 1"});
}

// A file of the host opens from the command line, as the user asked, but its name is not
// kept in the settings: a host path read back from them (the card's file, which may say
// anything) opens nothing, nor does one in the recent files.
TEST_F(VisorStart, HostPathsAreNeitherKeptInNorOpenedFromTheSettings) {
  const std::string gpx = "<gpx version=\"1.1\"><wpt lat=\"48.1\" lon=\"11.5\"/></gpx>";
  testing_support::TempDir host;
  const std::string kept = host.Write("kept.gpx", gpx);
  const std::string given = host.Write("given.gpx", gpx);
  device.Write("My Documents/a.gpx", gpx);
  // Exists in the device's root, so the bare name a.gpx in the settings is refused for its form
  // and not because the file is missing.
  device.Write("a.gpx", gpx);
  engine_test::WriteSettingsText("openFiles=" + kept + "|a.gpx|\\My Documents\\a.gpx\nrecentFiles=" + kept +
                                 "\n");
  TOrvaneEngineInterface& e = Start();
  engine_test::ClearRecorded();
  // The only recent file is the host path, so the first recent-file command has nothing it may
  // open.
  EXPECT_FALSE(e.viewer->ExecuteCommand(kFirstRecentFile, nullptr, -1, nullptr, 0)) << kept;
  e.viewer->Carga_AutoOpen2();
  ASSERT_EQ(Calls("Abre_Archivos").size(), 1u);
  EXPECT_EQ(Calls("Abre_Archivos")[0].arguments, "\\My Documents\\a.gpx");
  EXPECT_STREQ(e.config.openFiles.GetValor().c_str(), "\\My Documents\\a.gpx");

  engine_test::ClearRecorded();
  // The same kind of path is accepted when it comes from the command line. It opens, but neither
  // the open files nor the recent ones take it up, so the next start cannot find it there.
  e.viewer->Carga_AutoOpen1(platform::ToUtf16(given).c_str(), 240, 320, "");
  ASSERT_EQ(Calls("Abre_Archivos").size(), 1u);
  EXPECT_TRUE(Calls("Abre_Archivos")[0].result);
  EXPECT_STREQ(e.config.openFiles.GetValor().c_str(), "\\My Documents\\a.gpx");
  EXPECT_EQ(e.config.recent.Text().find(given), std::string::npos);
}

TEST_F(VisorStart, ExternalPowerStaysAcrossTheWorldsReload) {
  TOrvaneEngineInterface& e = Start();
  engine_test::SetExternalPower(e, true);
  DString error;
  ASSERT_TRUE(e.Inicializa1(error));
  // A battery value below zero stands for external power, and it has to survive the second
  // Inicializa1, which loads the world again.
  TValCampo battery;
  ASSERT_TRUE(e.Retorna_Val_Campo_Global(kCampoBateria, battery, false, false));
  EXPECT_LT(battery.number, 0.0);
}

TEST_F(VisorStart, ACloseWritesOnlyAConfigurationThatWasRead) {
  engine_test::WriteSettingsText("volume=33\n");
  // Made without Start, so its configuration was never read. Writing it on close would replace the
  // user's settings with defaults and the 90 set here.
  engine = std::make_unique<TOrvaneEngineInterface>();
  engine->config.volume = 90;
  engine->Close(true);
  EXPECT_EQ(device.Read("Storage Card/Lumtra/settings.txt"), "volume=33\n") << "never read, never written";
  // After a real start the same Close does write, which shows that the reading makes the
  // difference and not the argument.
  Start().config.volume = 50;
  engine->Close(true);
  EXPECT_NE(device.Read("Storage Card/Lumtra/settings.txt").find("volume=50\n"), std::string::npos);
}

}  // namespace
}  // namespace engine_testing
