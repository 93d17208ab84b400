// The navigator's program on Linux. It takes its one option of its own, checks the folders
// it needs, makes the program's folders known, turns SIGINT and SIGTERM into a request to
// quit, and hands the rest of its command line to the device's entry.
//
//   Lumtra_Dunelle [--root DEVICE_FOLDER] [switches and files ...]
//
// The device root (default ./device, or LUMTRA_DEVICE_ROOT) holds what the device keeps on
// its cards and in its registry. The other arguments are the device's command line:
// "/compileskins", "/inchversion", "PB", "UP", "MS" and files to open. LUMTRA_HEADLESS=1
// runs without a window, LUMTRA_SCREEN=WxH[@ppi] sets the screen.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLineSwitches.h"
#include "app/ProgramEntry.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Display.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Process.h"
#include "platform/win32/QuitSignals.h"
#include "platform/win32/Utf.h"
#include "platform/win32/Win32.h"

namespace {

// The folder the temporary folder is looked for in, as the C++ library looks.
std::string TemporaryFolderSetting() {
  for (const char* name : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"})
    if (const char* value = std::getenv(name)) return value;
  return "/tmp";
}

// The device root with the device's own folders (made when missing, as a fresh device
// has them) and the temporary folder; false, with the folder named on the error output,
// when either cannot be used.
bool UsableFolders() {
  std::error_code ec;
  platform::MakeDeviceFolders(ec);
  const char* role = "device";
  std::string name = platform::DeviceRoot();
  if (!ec) {
    (void)std::filesystem::temp_directory_path(ec);
    role = "temporary";
    name = TemporaryFolderSetting();
  }
  if (!ec) return true;
  std::fprintf(stderr, "Lumtra: the %s folder '%s' cannot be used: %s\n", role, name.c_str(),
               ec.message().c_str());
  return false;
}

const char* AnswerName(int answer) {
  static const char* const kNames[] = {"none", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"};
  return answer >= 0 && answer <= IDNO ? kNames[answer] : "?";
}

// Without a window nobody sees a message box: each one goes to standard error with the
// answer that was taken for it.
void EchoMessageBox(const platform::MessageBoxRecord& box, bool byItself) {
  if (!byItself) return;
  std::fprintf(stderr, "message box \"%s\": %s [answered %s]\n", platform::ToUtf8(box.caption).c_str(),
               platform::ToUtf8(box.text).c_str(), AnswerName(box.answer));
}

void ReportHeadless() {
  if (std::strcmp(platform::CurrentDisplay().Name(), "headless") != 0) return;
  const char* forced = std::getenv("LUMTRA_HEADLESS");
  bool asked = forced && *forced && std::strcmp(forced, "0") != 0;
  std::error_code ec;
  std::string root = std::filesystem::absolute(platform::DeviceRoot(), ec).lexically_normal().string();
  std::fprintf(stderr, "%s: running headless, device root %s\n", asked ? "LUMTRA_HEADLESS set" : "no display",
               root.c_str());
  platform::SetMessageBoxObserver(&EchoMessageBox);
}

std::string ExecutableFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

}  // namespace

int main(int argc, char** argv) {
  // Before any other thread exists, so that every thread leaves the signals to it.
  platform::QuitSignalWatcher signals;
  std::string root;
  std::vector<char*> rest;
  if (!TakeRootOption(argc, argv, root, rest)) {
    std::fprintf(stderr, "usage: %s [--root DEVICE_FOLDER] [switches and files ...]\n", argv[0]);
    return 2;
  }
  if (!root.empty()) platform::SetDeviceRoot(root);
  if (!UsableFolders()) return 1;

  // As on the device, symbols, the key file and the engine's files lie beside the program;
  // the programs it starts (the USB-connection program) are in its folder "programs".
  const std::string folder = ExecutableFolder();
  TStringNomFitx::SetProgramFolder(folder.c_str());
  if (platform::ProgramFolders().empty()) platform::SetProgramFolders({folder + "/programs"});

  ReportHeadless();
  std::u16string commandLine = platform::CommandLineFromArguments(static_cast<int>(rest.size()), rest.data());
  int result = LumtraWinMain(nullptr, commandLine.empty() ? nullptr : commandLine.c_str());
  platform::ResetDisplay();
  return result;
}
