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

#include "fuzz/support/FuzzApp.h"
#include "platform/engine/StringNomFitx.h"
#include "screens/dialogs/ChooserPaths.h"
#include "screens/dialogs/PageFileOpen.h"
#include "uiengine/widgets/TextBox.h"

namespace {

// A small tree of folders and files below the device root.
void MakeTree(const std::string& root) {
  for (const char* folder : {"/A/B/C", "/A/D", "/Storage Card/T"})
    std::filesystem::create_directories(root + folder);
  for (const char* file : {"/A/a.gpx", "/A/B/b.KML", "/A/B/C/c.txt", "/Storage Card/T/t.gpx"})
    std::ofstream(root + file) << "x";
}

struct Host : fuzz_support::FuzzApp {
  Host() : FuzzApp(MakeTree) {}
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
