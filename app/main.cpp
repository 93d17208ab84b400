// The navigator's program: starts the UI engine in its window, loads the key file and the
// skin from the program's folder, and shows a page of the skin modally until the window
// closes.
//
//   Lumtra_Dunelle [--root DEVICE_FOLDER] [--page PAGE_NAME] [--skin SKIN_NAME]
//
// The device root (default ./device) holds what the device keeps on its cards and in its
// registry; LUMTRA_HEADLESS=1 runs without a window, LUMTRA_SCREEN=WxH[@ppi] sets the screen.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/LanguageTexts.h"
#include "app/SkinPage.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Display.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Utf.h"
#include "platform/win32/Win32.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/elements/Page.h"

namespace {

struct Options {
  std::string root;
  std::string page = "pageMain";
  std::string skin = "dunelle.cskin";
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string* target = arg == "--root"   ? &options.root
                          : arg == "--page" ? &options.page
                          : arg == "--skin" ? &options.skin
                                            : nullptr;
    if (!target || i + 1 >= argc) {
      std::fprintf(stderr, "usage: %s [--root DEVICE_FOLDER] [--page PAGE_NAME] [--skin SKIN_NAME]\n",
                   argv[0]);
      return false;
    }
    *target = argv[++i];
  }
  return true;
}

std::string ProgramFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

// The folder the temporary folder is looked for in, as the C++ library looks.
std::string TemporaryFolderSetting() {
  for (const char* name : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"})
    if (const char* value = std::getenv(name)) return value;
  return "/tmp";
}

// The device root (made when missing) and the temporary folder; false, with the folder
// named on the error output, when either cannot be used.
bool UsableFolders(std::string& tempFolder) {
  std::error_code ec;
  std::filesystem::create_directories(platform::DeviceRoot(), ec);
  const char* role = "device";
  std::string name = platform::DeviceRoot();
  if (!ec) {
    tempFolder = std::filesystem::temp_directory_path(ec).string();
    role = "temporary";
    name = TemporaryFolderSetting();
  }
  if (!ec) return true;
  std::fprintf(stderr, "Lumtra: the %s folder '%s' cannot be used: %s\n", role, name.c_str(),
               ec.message().c_str());
  return false;
}

void LoadKeyFile(TPDAUIEngine& engine, const std::string& folder) {
  if (!engine.keysManager.Load(DString((folder + "/LmKeys.cxml").c_str())))
    engine.keysManager.Load(DString((folder + "/LmKeys_D.cxml").c_str()));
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

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return 2;
  if (!options.root.empty()) platform::SetDeviceRoot(options.root);
  std::string tempFolder;
  if (!UsableFolders(tempFolder)) return 1;

  const std::string folder = ProgramFolder();
  int result = 1;
  {
    ReportHeadless();
    // A desktop has a keyboard: text boxes take typing instead of asking for an input page.
    TPDAUIEngineWinCE engine(nullptr, "ORVAPOCKETMAINW", "Lumtra", 1, false, 0.0f, 0, 0, -1, -1,
                             HardwareKeyboardPresent, "", "");
    if (engine.window) {
      engine.skinsPath = (folder + "/symbols/skins").c_str();
      engine.soundsPath = (folder + "/symbols/sounds").c_str();
      engine.tempPath = tempFolder.c_str();
      LoadKeyFile(engine, folder);
      InstallLanguageTexts(engine, folder + "/engine/lang_en.txt");
      DString skin(options.skin.c_str()), error;
      if (engine.LoadSkin(skin, "", "", "", error)) {
        std::unique_ptr<TPDAUIEngineElementPage> page(CreateSkinPage(&engine, options.page));
        engine.ShowModal(page.get());
        result = 0;
      } else {
        engine.ShowMessageBox(error, "Lumtra");
      }
    }
  }
  platform::ResetDisplay();
  return result;
}
