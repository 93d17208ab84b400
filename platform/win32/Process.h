// Processes as the device's programs see them: starting programs by device path, opening,
// waiting for and terminating processes, and process snapshots.
//
// Programs. A device executable ("\Storage Card\Lumtra\Lumtra_Dunelle.exe") is the host
// file of that path (DevicePath.h) when it is itself executable; otherwise the built program
// of the same name without ".exe", looked for beside it, then in the running program's
// folder, then in the program folders set at run time (SetProgramFolders, else
// LUMTRA_PROGRAM_PATH, colon-separated). A started program gets the command line as its one
// argument (none when empty), so that it reads back exactly what was passed, and an
// environment that names the same device root and folders, and the show mode it was started
// with (StartupShowCommand).
//
// Processes. The device sees only its own programs: the system's process table lists the
// processes of this user whose executable lies in one of the program folders above or below
// the device root, each named by its file name with ".exe" added where it has no extension.
// Tests install a FakeProcessTable instead.
//
// Exit codes. Linux keeps 8 bits of a process's exit code. TerminateProcess kills the
// process (SIGKILL): its parent outside this process sees it die of signal 9 (a shell
// reports 137), never the code given; GetExitCodeProcess on a handle of the process that
// terminated it answers that code whole (999 stays 999). A process that terminates itself
// exits with the code's low 8 bits (999 becomes 231). A child that died of another signal
// reads 128 + the signal number, as a shell reports it; a process that was not started from
// here and ended by itself reads 0, as its real code cannot be known.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/Kernel.h"
#include "platform/win32/UserTypes.h"

#define STILL_ACTIVE 259u
#define PROCESS_TERMINATE 0x0001u
#define SYNCHRONIZE 0x00100000u
#define PROCESS_ALL_ACCESS 0x001F0FFFu

#define SEE_MASK_NOCLOSEPROCESS 0x00000040u
#define SEE_MASK_FLAG_NO_UI 0x00000400u
// hInstApp after ShellExecuteEx: above 32 on success.
#define SE_ERR_FNF 2
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_NOASSOC 31
#define ERROR_NO_ASSOCIATION 1155L

#define TH32CS_SNAPPROCESS 0x00000002u
#define TH32CS_SNAPNOHEAPS 0x40000000u

struct SHELLEXECUTEINFO {
  DWORD cbSize;
  ULONG fMask;
  HWND hwnd;
  LPCWSTR lpVerb;
  LPCWSTR lpFile;
  LPCWSTR lpParameters;
  LPCWSTR lpDirectory;
  int nShow;
  HINSTANCE hInstApp;
  LPVOID lpIDList;
  LPCWSTR lpClass;
  HKEY hkeyClass;
  DWORD dwHotKey;
  HANDLE hIcon;
  HANDLE hProcess;
};
using LPSHELLEXECUTEINFO = SHELLEXECUTEINFO*;

// The verb may be null or "open" (any case); anything else has no program to open it. The
// owner window has no meaning for another process here; the show mode is handed to the
// program as its start-up show mode.
BOOL ShellExecuteEx(SHELLEXECUTEINFO* info);

struct STARTUPINFOW;  // always null on the device
struct PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;  // waits as the process does
  DWORD dwProcessId;
  DWORD dwThreadId;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

// As on the device: the image name is required and the command line holds the arguments
// only.
BOOL CreateProcessW(LPCWSTR imageName, LPCWSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                    LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                    LPVOID environment, LPCWSTR currentDirectory, STARTUPINFOW* startupInfo,
                    LPPROCESS_INFORMATION processInformation);

// Null, with ERROR_INVALID_PARAMETER, for a process the device does not see.
HANDLE OpenProcess(DWORD access, BOOL inherit, DWORD processId);
BOOL TerminateProcess(HANDLE process, UINT exitCode);
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
DWORD GetCurrentProcessId();
// The kernel's thread id (gettid), as the base library records it.
DWORD GetCurrentThreadId();

struct PROCESSENTRY32W {
  DWORD dwSize;  // set by the caller to sizeof(PROCESSENTRY32W)
  DWORD cntUsage;
  DWORD th32ProcessID;
  DWORD th32DefaultHeapID;
  DWORD th32ModuleID;
  DWORD cntThreads;
  DWORD th32ParentProcessID;
  LONG pcPriClassBase;
  DWORD dwFlags;
  WCHAR szExeFile[MAX_PATH];
  DWORD th32MemoryBase;
  DWORD th32AccessKey;
};
using PROCESSENTRY32 = PROCESSENTRY32W;
using LPPROCESSENTRY32W = PROCESSENTRY32W*;

// Only process snapshots (TH32CS_SNAPPROCESS) are offered; the list is taken at the call.
HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD processId);
BOOL Process32FirstW(HANDLE snapshot, LPPROCESSENTRY32W entry);
BOOL Process32NextW(HANDLE snapshot, LPPROCESSENTRY32W entry);
BOOL CloseToolhelp32Snapshot(HANDLE snapshot);
inline BOOL Process32First(HANDLE snapshot, LPPROCESSENTRY32W entry) {
  return Process32FirstW(snapshot, entry);
}
inline BOOL Process32Next(HANDLE snapshot, LPPROCESSENTRY32W entry) {
  return Process32NextW(snapshot, entry);
}

namespace platform {

// What a process handle stands for. Waiting ends when the process has ended; under a manual
// clock a wait that is not over advances the clock by its timeout and times out, as events do.
class ProcessObject : public KernelObject {
 public:
  virtual DWORD Id() const = 0;
  virtual BOOL Terminate(UINT exitCode) = 0;
  // STILL_ACTIVE while the process runs.
  virtual DWORD ExitCode() = 0;
};

struct ProcessEntry {
  DWORD processId;
  DWORD parentProcessId;
  DWORD threadCount;
  std::u16string exeFile;  // "Lumtra_Dunelle.exe"
};

struct LaunchRequest {
  std::u16string image;        // as the caller named it
  std::string hostProgram;     // the program file that runs
  std::u16string commandLine;  // arguments only
  std::string workingFolder;   // host folder; empty keeps the caller's
  int show = SW_SHOW;          // the program's start-up show mode
};

// Where snapshots, OpenProcess, TerminateProcess and program starts go.
class ProcessTable {
 public:
  virtual ~ProcessTable() = default;
  virtual std::vector<ProcessEntry> Snapshot() = 0;
  // Null, with the last error set, when the process is not there.
  virtual std::shared_ptr<ProcessObject> Open(DWORD processId) = 0;
  virtual std::shared_ptr<ProcessObject> Launch(const LaunchRequest& request) = 0;
};

// Installs a table (not owned); null restores the system's.
void SetProcessTable(ProcessTable* table);

// Replaces the folders searched for programs after the program's own; empty falls back
// to LUMTRA_PROGRAM_PATH again.
void SetProgramFolders(std::vector<std::string> hostFolders);
std::vector<std::string> ProgramFolders();
// The program file that runs for a device executable path, or empty.
std::string ResolveProgram(const std::u16string& image);
// A program's command line from its arguments: the arguments joined by single blanks.
std::u16string CommandLineFromArguments(int argc, char** argv);
// The show mode this process was started with, which a program's entry point is handed for
// its main window: the one its starter gave ShellExecuteEx, else SW_SHOW (CreateProcessW,
// or a start from outside the system).
int StartupShowCommand();

// A process table for tests: processes listed until they end at a given tick, are
// terminated, or (for started programs) forever. Starting a program adds it to the table
// instead of running it.
class FakeProcessTable : public ProcessTable {
 public:
  static constexpr uint32_t kRunsOn = 0xFFFFFFFFu;

  struct Termination {
    DWORD processId;
    UINT exitCode;
  };

  FakeProcessTable();
  ~FakeProcessTable() override;

  // Adds a process (ids count up from 1000); answers its id.
  DWORD Add(const std::u16string& exeFile, uint32_t endsAtMs = kRunsOn);

  std::vector<Termination> Terminations() const;
  std::vector<LaunchRequest> Launches() const;
  int SnapshotCount() const;

  std::vector<ProcessEntry> Snapshot() override;
  std::shared_ptr<ProcessObject> Open(DWORD processId) override;
  std::shared_ptr<ProcessObject> Launch(const LaunchRequest& request) override;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

// Installs a FakeProcessTable for the lifetime of the object (tests).
class ScopedFakeProcessTable {
 public:
  ScopedFakeProcessTable() { SetProcessTable(&table_); }
  ~ScopedFakeProcessTable() { SetProcessTable(nullptr); }
  ScopedFakeProcessTable(const ScopedFakeProcessTable&) = delete;
  ScopedFakeProcessTable& operator=(const ScopedFakeProcessTable&) = delete;
  FakeProcessTable& operator*() { return table_; }
  FakeProcessTable* operator->() { return &table_; }

 private:
  FakeProcessTable table_;
};

}  // namespace platform
