// The file chooser over a small folder tree with a request from the input: a flags byte
// (mode, type index, restrict), then the filter, roots, type roots and a typed name, one
// per line. The page lists, goes up, takes the first row, then the typed name as a folder
// and as a file; whatever it answers lies on the device (or, for opening, in the program's
// folder).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/LumtraApp.h"
#include "app/ScreenRegistry.h"
#include "bench/support/DefaultSkin.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Display.h"
#include "platform/win32/HeadlessDisplay.h"
#include "screens/dialogs/ChooserPaths.h"
#include "screens/dialogs/PageFileOpen.h"
#include "support/TempDir.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/widgets/TextBox.h"

namespace {

struct Host {
  Host() : clock(1000) {
    bench_support::CopyDefaultSkin(temp.path());
    for (const char* folder : {"/A/B/C", "/A/D", "/Storage Card/T"})
      std::filesystem::create_directories(temp.path() + folder);
    for (const char* file : {"/A/a.gpx", "/A/B/b.KML", "/A/B/C/c.txt", "/Storage Card/T/t.gpx"})
      std::ofstream(temp.path() + file) << "x";
    platform::SetDeviceRoot(temp.path());
    TStringNomFitx::SetProgramFolder(LUMTRA_BINARY_DIR);
    platform::UseHeadlessDisplay(platform::DisplayConfig{240, 320, 96});
    app = std::make_unique<TLumtraApp>();
    DString error;
    app->engine.Inicializa0();
    app->engine.Inicializa1(error);
    app->engine.Inicializa2(error);
    app->uiEngine =
        new TPDAUIEngineWinCE(nullptr, "ORVAPOCKETFUZZ", "Lumtra", 2, false, 0.0f, 0, 0, -1, -1, 0, "", "");
    app->InstallUIEngineCallbacks();
    RegisterCoreScreens(app->screens);
    app->uiEngine->skinsPath = "\\skins";
    DString name = "default";
    loaded = app->uiEngine->LoadSkin(name, "day", "", "", error);
  }
  testing_support::TempDir temp;
  platform::ScopedManualClock clock;
  std::unique_ptr<TLumtraApp> app;
  bool loaded = false;
};

std::vector<std::string> Lines(const uint8_t* data, size_t size) {
  std::vector<std::string> lines(4);
  size_t line = 0;
  for (size_t i = 0; i < size && line < lines.size(); ++i) {
    if (data[i] == '\n')
      ++line;
    else
      lines[line] += static_cast<char>(data[i]);
  }
  return lines;
}

void Raise(TPageFileOpen* page, const char* name) {
  if (page->closed) return;
  TPDAUIEngineCommand command(page, name);
  page->OnEvent(command);
}

// What the page answered must stay on the device.
void CheckAnswer(TPageFileOpen* page) {
  if (page->result != 1) return;
  const DString& path = page->request.path;
  const bool device = path.Length() > 0 && path.c_str()[0] == '\\';
  const bool readOnly = page->request.mode == 0 && chooser_paths::InProgramFolder(path);
  if (!device && !readOnly) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Host* host = new Host();
  if (!host->loaded || size == 0) return 0;
  TLumtraApp& app = *host->app;
  const uint8_t flags = data[0];
  std::vector<std::string> lines = Lines(data + 1, size - 1);
  TOpenFileNameOrva request;
  request.mode = (flags & 3) == 3 ? 3 : flags & 3;
  request.typeIndex = (flags >> 2) & 3;
  request.restrictToRoots = (flags >> 4) & 1;
  request.filter = lines[0].c_str();
  request.roots = lines[1].c_str();
  request.typeRoots = lines[2].c_str();
  auto* page = dynamic_cast<TPageFileOpen*>(app.CreateScreen("TPageFileOpen", {&request}));
  app.uiEngine->ShowPage(page, nullptr);
  Raise(page, "load");
  Raise(page, "fileTypeChanged");
  Raise(page, "openFolderParent");
  Raise(page, "ok");
  if (!page->closed) {
    page->txtFolder->value = lines[3].c_str();
    Raise(page, "folderNameChanged");
    page->txtFile->value = lines[3].c_str();
    Raise(page, "ok2");
  }
  CheckAnswer(page);
  // The page and any message box above it go, top first.
  while (app.uiEngine->pages.count > 0) app.uiEngine->ClosePage(app.uiEngine->GetTopPage(), true);
  return 0;
}
