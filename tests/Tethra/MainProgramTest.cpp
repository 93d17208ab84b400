// Finding the main program among the processes, by name, and starting it again.
#include "Tethra/MainProgram.h"
#include "TethraFixture.h"

namespace tethra_test {
namespace {

class MainProgramTest : public TethraFixture {};

TEST_F(MainProgramTest, NameIsLookedForUpperCasedWithinEachExecutableName) {
  // The name may stand anywhere in the file name and in any case, but it must be complete: without
  // ".exe", or with a blank for the underscore, it does not match.
  struct Case {
    const char16_t* exeFile;
    bool found;
  } cases[] = {
      {u"Lumtra_Dunelle.exe", true}, {u"lumtra_dunelle.EXE", true},  {u"old_LUMTRA_DUNELLE.EXE.bak", true},
      {u"Lumtra_Dunelle", false},    {u"Lumtra Dunelle.exe", false}, {u"Tethra.exe", false},
  };
  for (const Case& c : cases) {
    // A new table for each case, so a process from an earlier case can't be the one found.
    platform::FakeProcessTable table;
    platform::SetProcessTable(&table);
    table.Add(u"shell32.exe");
    table.Add(c.exeFile);
    EXPECT_EQ(tethra::FindMainProgram(false), c.found) << platform::ToUtf8(c.exeFile);
    EXPECT_TRUE(table.Terminations().empty());
  }
  // The tables of the loop are gone by now, so the fixture's own is put back before anything else
  // looks at processes.
  platform::SetProcessTable(&*processes);
}

TEST_F(MainProgramTest, OnlyTheFirst32ProcessesAreLookedAt) {
  // With 31 others the program is the 32nd process and is found; with 32 it is the 33rd and is
  // missed.
  for (int before : {31, 32}) {
    platform::FakeProcessTable table;
    platform::SetProcessTable(&table);
    for (int i = 0; i < before; ++i) table.Add(u"other.exe");
    table.Add(u"Lumtra_Dunelle.exe");
    EXPECT_EQ(tethra::FindMainProgram(false), before < 32) << before;
  }
  platform::SetProcessTable(&*processes);
}

TEST_F(MainProgramTest, TerminatingEndsTheFirstMatchWithCode999) {
  // The count must be the same afterwards, which shows that the search and the termination close
  // the handles they open.
  size_t handlesBefore = platform::OpenHandleCount();
  DWORD first = processes->Add(u"Lumtra_Dunelle.exe");
  processes->Add(u"Lumtra_Dunelle.exe");
  EXPECT_TRUE(tethra::FindMainProgram(true));
  ASSERT_EQ(processes->Terminations().size(), 1u);
  EXPECT_EQ(processes->Terminations()[0].processId, first);
  EXPECT_EQ(processes->Terminations()[0].exitCode, 999u);
  EXPECT_EQ(platform::OpenHandleCount(), handlesBefore);
}

TEST_F(MainProgramTest, RestartStartsTheCardsProgramWithPB) {
  // No program file has been placed yet, so the restart fails and launches nothing.
  EXPECT_FALSE(tethra::RestartMainProgram(nullptr));
  EXPECT_TRUE(processes->Launches().empty());

  PlaceMainProgram();
  EXPECT_TRUE(tethra::RestartMainProgram(nullptr));
  ASSERT_EQ(processes->Launches().size(), 1u);
  platform::LaunchRequest launch = processes->Launches()[0];
  EXPECT_EQ(launch.image, u"\\Storage Card\\Lumtra\\Lumtra_Dunelle.exe");
  EXPECT_EQ(launch.commandLine, u"PB");
  EXPECT_EQ(launch.workingFolder, "");
}

TEST_F(MainProgramTest, RestartOfAFileThatIsNoProgramFails) {
  // The file exists here but can't be run, so finding it is not enough for success.
  device.Write("Storage Card/Lumtra/Lumtra_Dunelle.exe", "not a program");
  EXPECT_FALSE(tethra::RestartMainProgram(nullptr));
  EXPECT_TRUE(processes->Launches().empty());
}

}  // namespace
}  // namespace tethra_test
