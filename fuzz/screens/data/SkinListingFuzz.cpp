// The skin manager's listing of a skin package whose skin.xml is the input, on the real
// page headless: the package is listed at most once, only at the version the program
// requires, and its preview, if any, is the package's own (a 5 x 5 picture), never the
// picture beside the package (7 x 7) that a name climbing out of it would reach.
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/FakeScreens.h"
#include "fuzz/support/FuzzApp.h"
#include "platform/engine/DibIGformat.h"
#include "screens/data/PageMenuSkinManager.h"
#include "uiengine/widgets/ListBox.h"

namespace {

std::string Picture(int side) {
  TDibIGformat picture;
  if (!picture.Crea(side, side, 32)) std::abort();
  std::vector<uint8_t> bytes;
  DString error;
  if (!picture.WriteToMemory(TImageFormatIG::Png, bytes, error)) std::abort();
  return std::string(bytes.begin(), bytes.end());
}

void WritePackage(const std::string& path, const std::string& skinXml, const std::string& preview) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) std::abort();
  for (const auto& [name, bytes] : {std::pair<const char*, const std::string*>{"skin.xml", &skinXml},
                                    {"preview.png", &preview},
                                    {"shots/look.png", &preview}}) {
    zip_source_t* source = zip_source_buffer(archive, bytes->data(), bytes->size(), 0);
    zip_file_add(archive, name, source, ZIP_FL_OVERWRITE);
  }
  if (zip_close(archive) != 0) std::abort();
}

class Host {
 public:
  Host() : preview_(Picture(5)) {
    std::ofstream(host_.temp.path() + "/skins/outside.png", std::ios::binary) << Picture(7);
    std::ofstream(host_.temp.path() + "/skins/default/outside.png", std::ios::binary) << Picture(7);
    fakes_.Register(host_.app->screens, "TPageMain");
    root_ = host_.app->CreateScreen("TPageMain", {});
    host_.app->mainPage = root_;
    host_.app->uiEngine->ShowPage(root_, nullptr);
  }
  bool Loaded() const { return host_.loaded && root_ != nullptr; }

  void List(const std::string& skinXml) {
    WritePackage(host_.temp.path() + "/skins/fuzz.cskin", skinXml, preview_);
    TPDAUIEngine& ui = *host_.app->uiEngine;
    auto* page = dynamic_cast<TPageMenuSkinManager*>(host_.app->CreateScreen("TPageMenuSkinManager", {}));
    if (page == nullptr) std::abort();
    ui.ShowPage(page, nullptr);
    TPDAUIEngineElementListBox* list = page->lstItems;
    if (list->items.count > 1) std::abort();
    for (int i = 0; i < list->items.count; ++i) {
      TDibIG* image = list->items[i].image;
      if (image != nullptr && (image->Width() != 5 || image->AbsHeight() != 5)) std::abort();
    }
    ui.Invalidate(1);
    ui.CloseAllPagesToRoot();
    ui.CloseFinishedPages();
  }

 private:
  fuzz_support::FuzzApp host_;
  app_test::FakeScreens fakes_;
  std::string preview_;
  TLumtraScreen* root_ = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Host* host = new Host();  // lives to the process's end, as the program's own
  if (!host->Loaded()) return 0;
  host->List(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
