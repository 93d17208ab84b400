// The texts the program reads from its own folder, on the real pages headless: the start-up
// advice and the route-book alarm of the language in force, whose code comes from the
// input, and the about page's credits. The input holds, zero bytes between them, the code,
// the advice, the alarm and the credits; the language's own files hold the second and the
// third. A code that is no plain short name reads the English texts, and no code reaches a
// file beside the program's (the decoy "outside/secret.txt", which a climbing code names).
#include <strings.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/FakeScreens.h"
#include "fuzz/support/FuzzApp.h"
#include "fuzz/support/Parts.h"
#include "platform/engine/EngineTest.h"
#include "platform/win32/Win32.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/dialogs/PageAdvice.h"
#include "screens/dialogs/PageHelpAbout.h"
#include "uiengine/Command.h"

namespace {

const char kEnglishAdvice[] = "English advice";
const char kEnglishAlarm[] = "English alarm";
const char kSecret[] = "SECRET";
const int kRoadbookCommand = 198;

class Program {
 public:
  Program() {
    namespace fs = std::filesystem;
    folder_ = host_.temp.path() + "/program";
    fs::create_directories(folder_ + "/advice_");
    fs::create_directories(folder_ + "/roadbookAlarm_");
    fs::create_directories(host_.temp.path() + "/outside");
    for (const char* shared : {"symbols", "engine"})
      fs::create_directory_symlink(std::string(LUMTRA_BINARY_DIR) + "/" + shared, folder_ + "/" + shared);
    Write("advice_en.txt", kEnglishAdvice);
    Write("roadbookAlarm_en.txt", kEnglishAlarm);
    std::ofstream(host_.temp.path() + "/outside/secret.txt") << kSecret;
    TStringNomFitx::SetProgramFolder(folder_.c_str());
    fakes_.Register(host_.app->screens, "TPageMain");
    root_ = host_.app->CreateScreen("TPageMain", {});
    host_.app->mainPage = root_;
    host_.app->uiEngine->ShowPage(root_, nullptr);
  }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder_ + "/" + name, std::ios::binary | std::ios::trunc) << text;
  }

  TLumtraApp& App() { return *host_.app; }
  TPDAUIEngine& Ui() { return *host_.app->uiEngine; }
  bool Loaded() const { return host_.loaded && root_ != nullptr; }

  void Pump() {
    Ui().Invalidate(1);
    MSG message;
    for (int i = 0; i < 3; ++i) {
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
      host_.clock->Advance(50);
    }
  }
  void CloseToRoot() {
    Ui().CloseAllPagesToRoot();
    Ui().CloseFinishedPages();
  }

 private:
  fuzz_support::FuzzApp host_;
  app_test::FakeScreens fakes_;
  std::string folder_;
  TLumtraScreen* root_ = nullptr;
};

// Only the language "xx" has texts of its own, found whatever the code's case as the
// device's file names are: any other shows the English text first.
void CheckShown(const std::string& shown, const std::string& code, const char* english) {
  if (shown.find(kSecret) != std::string::npos) std::abort();
  const bool own = strcasecmp(code.c_str(), "xx") == 0;
  if (!own && shown.compare(0, std::string(english).size(), english) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Program* program = new Program();  // lives to the process's end, as the program's own
  if (!program->Loaded()) return 0;
  std::vector<std::string> parts = fuzz_support::Parts(data, size, 4);
  for (char& c : parts[0])
    if (c == '\n' || c == '\r') c = ' ';
  std::string error;
  if (!engine_test::LoadLanguageText("[language]\ncode=" + parts[0] + "\nname=Fuzz\n", error)) return 0;
  const std::string code = program->App().engine.NomCurtIdioma2().c_str();
  program->Write("advice_xx.txt", parts[1]);
  program->Write("roadbookAlarm_xx.txt", parts[2]);
  program->Write("licenses.txt", parts[3]);

  auto* advice = dynamic_cast<TPageAdvice*>(program->App().CreateScreen("TPageAdvice", {}));
  if (advice == nullptr) std::abort();
  program->Ui().ShowPage(advice, nullptr);
  program->Pump();
  CheckShown(advice->lblAdvice->label.c_str(), code, kEnglishAdvice);
  program->CloseToRoot();

  program->App().ExecuteCommand(kRoadbookCommand, nullptr, -1);
  program->Pump();
  auto* alarm = dynamic_cast<TPageMessageBox*>(program->Ui().GetTopPage());
  if (alarm == nullptr) std::abort();
  CheckShown(alarm->text.c_str(), code, kEnglishAlarm);
  program->CloseToRoot();

  auto* about = dynamic_cast<TPageHelpAbout*>(program->App().CreateScreen("TPageHelpAbout", {}));
  if (about == nullptr) std::abort();
  program->Ui().ShowPage(about, nullptr);
  TPDAUIEngineCommand credits(nullptr, "showCredits");
  about->OnEvent(credits);
  program->Pump();
  program->CloseToRoot();
  return 0;
}
