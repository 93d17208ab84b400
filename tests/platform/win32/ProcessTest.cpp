// Starting device programs (shell scripts and a copy of sleep placed on a private device
// root), waiting for and terminating them, snapshots of the system's and of a fake process
// table.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Files.h"
#include "platform/win32/Process.h"
#include "platform/win32/Utf.h"
#include "support/TempDir.h"

// POSIX leaves it to the program to declare this variable; it is handed to posix_spawn below.
extern char** environ;

namespace {

class ProcessTest : public ::testing::Test {
 protected:
  ProcessTest() { platform::SetDeviceRoot(device.path()); }
  ~ProcessTest() override {
    platform::SetProgramFolders({});
    platform::SetDeviceRoot("");
  }

  // The execute permission is what makes the file count as a program; without it the same file is
  // not started.
  std::string Executable(const std::string& name, const std::string& script) {
    std::string path = device.Write(name, script);
    ::chmod(path.c_str(), 0755);
    return path;
  }

  // A device program that runs until it is terminated.
  std::string Sleeper(const std::string& name) {
    // The name is given without .exe while the tests start it as Sleeper.exe, so these tests also
    // rely on the lookup of a program beside the device name. copy_file keeps the permissions, so
    // the copy can run.
    std::string path = device / name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::copy_file("/bin/sleep", path);
    return path;
  }

  HANDLE Start(const char16_t* file, const char16_t* parameters, const char16_t* folder = nullptr,
               int show = SW_SHOWNORMAL) {
    SHELLEXECUTEINFO info{};
    info.cbSize = sizeof info;
    // This flag asks for the process handle to be returned in hProcess; the caller owns it and has
    // to close it.
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = u"Open";
    info.lpFile = file;
    info.lpParameters = parameters;
    info.lpDirectory = folder;
    info.nShow = show;
    EXPECT_TRUE(ShellExecuteEx(&info)) << platform::ToUtf8(file);
    // By the shell's convention values up to 32 are error codes, so a start that worked reports
    // more than 32.
    EXPECT_GT(reinterpret_cast<intptr_t>(info.hInstApp), 32);
    return info.hProcess;
  }

  static std::vector<PROCESSENTRY32W> Snapshot() {
    std::vector<PROCESSENTRY32W> entries;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    EXPECT_NE(snapshot, INVALID_HANDLE_VALUE);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
      entries.push_back(entry);
    // Tells a list that ended normally from a walk that failed. It is read before the snapshot is
    // closed, since a later call could change the last error.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    CloseToolhelp32Snapshot(snapshot);
    return entries;
  }

  // The pointer leads into the caller's vector and holds only while that vector lives unchanged.
  // Null means no entry has that id.
  static const PROCESSENTRY32W* Find(const std::vector<PROCESSENTRY32W>& entries, DWORD id) {
    for (const auto& e : entries)
      if (e.th32ProcessID == id) return &e;
    return nullptr;
  }

  testing_support::TempDir device;
};

// The candidates are added from the weakest to the strongest: a built program in a program folder,
// then one beside the device file without its extension, then the named file itself if it is
// executable. Each new one must take over from the one before.
TEST_F(ProcessTest, DeviceExecutableMapsToTheBuiltProgram) {
  testing_support::TempDir programs;
  platform::SetProgramFolders({programs.path()});
  const std::u16string image = u"\\Storage Card\\Lumtra\\Lumtra_Dunelle.exe";
  EXPECT_EQ(platform::ResolveProgram(image), "");

  std::string built = programs.Write("Lumtra_Dunelle", "#!/bin/sh\n");
  ::chmod(built.c_str(), 0755);
  EXPECT_EQ(platform::ResolveProgram(image), built);
  EXPECT_EQ(platform::ResolveProgram(u"\\Storage Card\\Lumtra\\LUMTRA_DUNELLE.EXE"), built);

  device.Write("Storage Card/Lumtra/Lumtra_Dunelle.exe", "placeholder");  // not a program
  std::string beside = Executable("Storage Card/Lumtra/Lumtra_Dunelle", "#!/bin/sh\n");
  EXPECT_EQ(platform::ResolveProgram(image), beside);

  std::string itself = Executable("Storage Card/Lumtra/Lumtra_Dunelle.exe", "#!/bin/sh\n");
  EXPECT_EQ(platform::ResolveProgram(image), itself);
}

// The script records its argument count, first argument and working folder. The parameters arrive
// as one argument with both spaces kept, so they are not split into words.
TEST_F(ProcessTest, StartedProgramGetsItsParametersFolderAndDevice) {
  Executable("Storage Card/Lumtra/Report.exe",
             "#!/bin/sh\necho \"$#|$1|$(pwd)\" > \"$LUMTRA_DEVICE_ROOT/report.txt\"\nexit 7\n");

  HANDLE process = Start(u"\\Storage Card\\Lumtra\\Report.exe", u"PB  two", u"\\Storage Card");
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(WaitForSingleObject(process, INFINITE), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(process, &code));
  EXPECT_EQ(code, 7u);
  CloseHandle(process);

  // The shell may report the folder with links resolved, so the expected path is made canonical
  // too.
  std::string folder = std::filesystem::canonical(device / "Storage Card").string();
  EXPECT_EQ(device.Read("report.txt"), "1|PB  two|" + folder + "\n");
}

TEST_F(ProcessTest, StartWithoutParametersPassesNoArgument) {
  Executable("Count.exe", "#!/bin/sh\necho \"$#\" > \"$LUMTRA_DEVICE_ROOT/count.txt\"\n");
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(
      CreateProcessW(u"\\Count.exe", nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info));
  // On Linux a process's first thread has the same id as the process.
  EXPECT_EQ(info.dwThreadId, info.dwProcessId);
  // The thread handle stands for the same process.
  EXPECT_EQ(WaitForSingleObject(info.hThread, INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 0), WAIT_OBJECT_0);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  EXPECT_EQ(device.Read("count.txt"), "0\n");
}

// A program's entry point is handed the show mode its starter asked for.
TEST_F(ProcessTest, StartedProgramGetsItsStartUpShowMode) {
  Executable("Show.exe", "#!/bin/sh\necho \"$LUMTRA_SHOW_COMMAND\" >> \"$LUMTRA_DEVICE_ROOT/show.txt\"\n");
  ::setenv("LUMTRA_SHOW_COMMAND", "7", 1);  // this process's own is not passed on
  for (int show : {SW_HIDE, SW_SHOWMAXIMIZED}) {
    HANDLE process = Start(u"\\Show.exe", u"", nullptr, show);
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(WaitForSingleObject(process, INFINITE), WAIT_OBJECT_0);
    CloseHandle(process);
  }
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(
      CreateProcessW(u"\\Show.exe", nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info));
  EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  // Each run appends a line, so the order shows hide (0), maximized (3) and then 5, which
  // CreateProcessW passes when no start-up information asks for a mode. The 7 set above appears
  // nowhere.
  EXPECT_EQ(device.Read("show.txt"), "0\n3\n5\n");

  struct Case {
    const char* given;  // null: not set
    int show;
  } cases[] = {{nullptr, SW_SHOW}, {"", SW_SHOW},   {"0", SW_HIDE},  {"3", SW_SHOWMAXIMIZED},
               {"9", SW_RESTORE},  {"10", SW_SHOW}, {"-1", SW_SHOW}, {"3x", SW_SHOW}};
  // Only a whole number in range is accepted: 9 is taken, while 10, -1, 3x, an empty value and an
  // unset one all fall back to SW_SHOW.
  for (const Case& c : cases) {
    if (c.given)
      ::setenv("LUMTRA_SHOW_COMMAND", c.given, 1);
    else
      ::unsetenv("LUMTRA_SHOW_COMMAND");
    EXPECT_EQ(platform::StartupShowCommand(), c.show) << (c.given ? c.given : "unset");
  }
  ::unsetenv("LUMTRA_SHOW_COMMAND");
}

TEST_F(ProcessTest, StartFailuresSayWhy) {
  device.Write("readme.txt", "a document");
  Executable("Run.exe", "#!/bin/sh\n");
  struct Case {
    const char16_t* verb;
    const char16_t* file;
    intptr_t hInstApp;
    DWORD error;
  } cases[] = {
      {u"Open", u"\\Missing.exe", SE_ERR_FNF, ERROR_FILE_NOT_FOUND},
      {u"open", u"\\readme.txt", SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION},
      {u"print", u"\\Run.exe", SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION},
  };
  // Each case fails for one reason: no such file, a file that is not a program, or a verb other
  // than open on a program that could run. hInstApp and the last error must both name it.
  for (const Case& c : cases) {
    SHELLEXECUTEINFO info{};
    info.cbSize = sizeof info;
    info.lpVerb = c.verb;
    info.lpFile = c.file;
    EXPECT_FALSE(ShellExecuteEx(&info)) << platform::ToUtf8(c.file);
    EXPECT_EQ(reinterpret_cast<intptr_t>(info.hInstApp), c.hInstApp) << platform::ToUtf8(c.file);
    EXPECT_EQ(GetLastError(), c.error) << platform::ToUtf8(c.file);
  }
  SHELLEXECUTEINFO wrongSize{};
  // The size tells which layout the caller filled in, so a wrong one is refused although Run.exe
  // itself could be started.
  wrongSize.cbSize = 12;
  wrongSize.lpFile = u"\\Run.exe";
  EXPECT_FALSE(ShellExecuteEx(&wrongSize));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(ProcessTest, TerminatedProcessReadsTheCodeGivenByItsTerminator) {
  Sleeper("Storage Card/Sleeper");
  HANDLE process = Start(u"\\Storage Card\\Sleeper.exe", u"60");
  ASSERT_NE(process, nullptr);
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(process, 0), WAIT_TIMEOUT);

  EXPECT_TRUE(TerminateProcess(process, 999));
  EXPECT_EQ(WaitForSingleObject(process, INFINITE), WAIT_OBJECT_0);
  GetExitCodeProcess(process, &code);
  // A Unix exit status has room for only 8 bits, so the full 999 has to be remembered on the
  // terminating side.
  EXPECT_EQ(code, 999u);
  // A process that has ended cannot be terminated again, so the code 999 is not replaced.
  EXPECT_FALSE(TerminateProcess(process, 1));
  CloseHandle(process);
}

TEST_F(ProcessTest, ProcessTerminatingItselfKeepsEightBitsOfTheCode) {
  // EXPECT_EXIT runs the statement in a child process, so the test program itself survives. The
  // status keeps 999 & 0xFF, which is 231.
  EXPECT_EXIT(
      {
        HANDLE self = OpenProcess(PROCESS_TERMINATE, FALSE, GetCurrentProcessId());
        TerminateProcess(self, 999);
      },
      ::testing::ExitedWithCode(999 & 0xFF), "");
}

TEST_F(ProcessTest, SnapshotListsTheDevicesProgramsOnly) {
  Sleeper("Storage Card/Sleeper");
  HANDLE ours = Start(u"\\Storage Card\\Sleeper.exe", u"60");
  ASSERT_NE(ours, nullptr);
  pid_t foreign = 0;
  char sleepName[] = "sleep";
  char seconds[] = "60";
  char* argv[] = {sleepName, seconds, nullptr};
  // Started directly rather than through the device calls, this is a child of the same parent that
  // must still not count as a device program.
  ASSERT_EQ(posix_spawn(&foreign, "/bin/sleep", nullptr, nullptr, argv, environ), 0);

  std::vector<PROCESSENTRY32W> entries = Snapshot();
  const PROCESSENTRY32W* self = Find(entries, GetCurrentProcessId());
  ASSERT_NE(self, nullptr);
  std::string program = std::filesystem::read_symlink("/proc/self/exe").filename().string();
  EXPECT_EQ(platform::ToUtf8(self->szExeFile), program + ".exe");

  DWORD oursId = 0;
  // Start returns a handle but no id, so the id is found by name together with the parent, which
  // rules out a sleeper started by another process.
  for (const auto& e : entries)
    if (std::u16string(e.szExeFile) == u"Sleeper.exe" && e.th32ParentProcessID == GetCurrentProcessId())
      oursId = e.th32ProcessID;
  EXPECT_NE(oursId, 0u);
  EXPECT_EQ(Find(entries, static_cast<DWORD>(foreign)), nullptr);
  EXPECT_EQ(OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(foreign)), nullptr);
  // Process 1 always exists on a Linux system, so null here means refused and not missing.
  EXPECT_EQ(OpenProcess(PROCESS_TERMINATE, FALSE, 1), nullptr);

  HANDLE opened = OpenProcess(PROCESS_TERMINATE, FALSE, oursId);
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(TerminateProcess(opened, 999));
  // The wait goes through the handle from the start while the termination went through the opened
  // one; both stand for the same process.
  EXPECT_EQ(WaitForSingleObject(ours, INFINITE), WAIT_OBJECT_0);
  CloseHandle(opened);
  CloseHandle(ours);
  ::kill(foreign, SIGKILL);
  ::waitpid(foreign, nullptr, 0);
}

TEST_F(ProcessTest, ThreadIdIsTheKernelsAndTheFirstThreadsIsTheProcessId) {
  EXPECT_EQ(GetCurrentThreadId(), static_cast<DWORD>(::syscall(SYS_gettid)));
  EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(::getpid()));
  DWORD other = 0;
  // The join ends the thread before the value is read, so the shared variable needs no lock.
  std::thread([&] { other = GetCurrentThreadId(); }).join();
  EXPECT_NE(other, GetCurrentThreadId());
  EXPECT_NE(other, 0u);
}

TEST_F(ProcessTest, CommandLineIsTheArgumentsJoined) {
  char program[] = "Tethra";
  char first[] = "/lumtra";
  char second[] = "x y";
  char* argv[] = {program, first, second};
  // The program's own name is left out, so one argument gives an empty line. The rest are joined
  // by single spaces without quotes, and "x y" cannot be told from two arguments afterwards.
  EXPECT_EQ(platform::CommandLineFromArguments(1, argv), u"");
  EXPECT_EQ(platform::CommandLineFromArguments(2, argv), u"/lumtra");
  EXPECT_EQ(platform::CommandLineFromArguments(3, argv), u"/lumtra x y");
}

// Members are built in order and destroyed in reverse, so the manual clock, starting at 10000, is
// there before the fake table and outlasts it.
class FakeProcessTableTest : public ProcessTest {
 protected:
  platform::ScopedManualClock clock{10000};
  platform::ScopedFakeProcessTable table;
};

TEST_F(FakeProcessTableTest, ProcessesLeaveTheSnapshotWhenTheyEnd) {
  DWORD shell = table->Add(u"shell32.exe");
  // The number is the clock time at which the process ends, not how long it runs: from 10000,
  // moving on by 4000 reaches it exactly, and at that moment it is already gone.
  DWORD main = table->Add(u"Lumtra_Dunelle.exe", 14000);
  auto names = [&] {
    std::vector<std::u16string> result;
    for (const auto& e : Snapshot()) result.push_back(e.szExeFile);
    return result;
  };
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"shell32.exe", u"Lumtra_Dunelle.exe"}));
  clock->Advance(4000);
  EXPECT_EQ(names(), std::vector<std::u16string>{u"shell32.exe"});
  // One snapshot for each of the two calls of names above.
  EXPECT_EQ(table->SnapshotCount(), 2);
  EXPECT_EQ(OpenProcess(PROCESS_TERMINATE, FALSE, main), nullptr);
  EXPECT_NE(shell, main);
}

TEST_F(FakeProcessTableTest, WaitMovesTheClockToTheEndOrByTheTimeout) {
  DWORD id = table->Add(u"Lumtra_Dunelle.exe", 15000);
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
  ASSERT_NE(process, nullptr);
  // No real time passes: the wait moves the clock by its full timeout, from 10000 to 12000.
  EXPECT_EQ(WaitForSingleObject(process, 2000), WAIT_TIMEOUT);
  EXPECT_EQ(GetTickCount(), 12000u);
  // The process ends at 15000, so only 3000 of the 5000 are used and the clock stops there.
  EXPECT_EQ(WaitForSingleObject(process, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(GetTickCount(), 15000u);
  DWORD code = 1;
  GetExitCodeProcess(process, &code);
  EXPECT_EQ(code, 0u);
  CloseHandle(process);
}

TEST_F(FakeProcessTableTest, TerminationsAndStartsAreRecorded) {
  DWORD id = table->Add(u"Lumtra_Dunelle.exe");
  HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, id);
  EXPECT_TRUE(TerminateProcess(process, 999));
  EXPECT_FALSE(TerminateProcess(process, 5));
  CloseHandle(process);
  // The second, refused attempt leaves no record.
  ASSERT_EQ(table->Terminations().size(), 1u);
  EXPECT_EQ(table->Terminations()[0].processId, id);
  EXPECT_EQ(table->Terminations()[0].exitCode, 999u);

  // If the script were really run it would end with code 1, so STILL_ACTIVE below shows that the
  // start was only recorded.
  std::string program = Executable("Storage Card/Lumtra/Lumtra_Dunelle.exe", "#!/bin/sh\nexit 1\n");
  HANDLE started = Start(u"\\Storage Card\\Lumtra\\Lumtra_Dunelle.exe", u"PB");
  ASSERT_EQ(table->Launches().size(), 1u);
  platform::LaunchRequest launch = table->Launches()[0];
  EXPECT_EQ(launch.image, u"\\Storage Card\\Lumtra\\Lumtra_Dunelle.exe");
  // The record holds the host file that the device name was resolved to beside the name as it was
  // asked for.
  EXPECT_EQ(launch.hostProgram, program);
  EXPECT_EQ(launch.commandLine, u"PB");
  // Started, not run: it stays in the table.
  DWORD code = 0;
  GetExitCodeProcess(started, &code);
  EXPECT_EQ(code, STILL_ACTIVE);
  // The terminated process has left the table, although it had the same name, so the one entry is
  // the started program.
  ASSERT_EQ(Snapshot().size(), 1u);
  EXPECT_EQ(std::u16string(Snapshot()[0].szExeFile), u"Lumtra_Dunelle.exe");
  CloseHandle(started);
}

TEST_F(FakeProcessTableTest, SnapshotEntriesNeedTheirSize) {
  table->Add(u"a.exe");
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W entry{};
  // Too small for an entry, so the call is refused with an error instead of being taken for an
  // empty list. Once the size is right, the same snapshot can still be read.
  entry.dwSize = 8;
  EXPECT_FALSE(Process32FirstW(snapshot, &entry));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  entry.dwSize = sizeof entry;
  EXPECT_TRUE(Process32FirstW(snapshot, &entry));
  EXPECT_FALSE(Process32NextW(snapshot, &entry));
  CloseToolhelp32Snapshot(snapshot);
  // Without the process flag there is nothing to list. The failure value is INVALID_HANDLE_VALUE,
  // so a check for null would miss it.
  EXPECT_EQ(CreateToolhelp32Snapshot(0, 0), INVALID_HANDLE_VALUE);
}

}  // namespace
