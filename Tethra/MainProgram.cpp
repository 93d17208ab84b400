/*
 * Finds, ends and restarts another program through the system's process list and shell. The
 * process is matched by executable name and the restart goes by a fixed path, so a renamed program
 * needs both constants changed. Nothing is kept between calls: each search takes a new snapshot.
 */
#include "Tethra/MainProgram.h"

#include "base/DString.h"
#include "platform/win32/Files.h"
#include "platform/win32/Process.h"

namespace tethra {

const char kMainProgramProcess[] = "LUMTRA_DUNELLE.EXE";
const char16_t kMainProgramFile[] = u"\\Storage Card\\Lumtra\\Lumtra_Dunelle.exe";
const char16_t kMainProgramParameter[] = u"PB";

namespace {

constexpr int kMaxProcessesLooked = 32;

bool IsMainProgram(const PROCESSENTRY32& entry) {
  DString name(entry.szExeFile);
  name.A_Mayusculas(true);
  // strstr answers a position, so a match at the very start is 0 and still counts.
  return name.strstr(kMainProgramProcess) >= 0;
}

// Failing to open or terminate it is of no consequence: the program goes on regardless.
void Terminate(DWORD processId) {
  HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, processId);
  if (!process) return;
  TerminateProcess(process, kTerminatedExitCode);
  CloseHandle(process);
}

}  // namespace

bool FindMainProgram(bool terminate) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS | TH32CS_SNAPNOHEAPS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  PROCESSENTRY32 entry{};
  // Process32First fails unless the record's size is filled in beforehand.
  entry.dwSize = sizeof entry;
  bool found = false;
  BOOL more = Process32First(snapshot, &entry);
  // The count bounds the walk even when the snapshot holds more; a match in 33rd place is not
  // found.
  for (int looked = 0; more && looked < kMaxProcessesLooked; ++looked) {
    if (IsMainProgram(entry)) {
      found = true;
      if (terminate) Terminate(entry.th32ProcessID);
      break;
    }
    more = Process32Next(snapshot, &entry);
  }
  CloseToolhelp32Snapshot(snapshot);
  return found;
}

bool RestartMainProgram(HWND owner) {
  if (GetFileAttributesW(kMainProgramFile) == INVALID_FILE_ATTRIBUTES) return false;
  SHELLEXECUTEINFO info{};
  info.cbSize = sizeof info;
  info.hwnd = owner;
  info.lpVerb = u"Open";
  info.lpFile = kMainProgramFile;
  info.lpParameters = kMainProgramParameter;
  info.lpDirectory = u"";
  info.nShow = SW_SHOWNORMAL;
  return ShellExecuteEx(&info) != FALSE;
}

}  // namespace tethra
