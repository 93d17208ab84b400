// The text of a posted download-end command ("...GetBitmapAsyncEndInUIThread(id,ok,file,
// type)") of any bytes, drained by the engine's tick: only a "tempuiedm..." file lying in
// the temporary folder may be renamed and shown in the element named. The folder holds
// such a file, another file, and one elsewhere; the page holds element 1001.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/support/ScratchFolder.h"
#include "platform/engine/DibIGformat.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "uiengine/TestEngine.h"
#include "uiengine/elements/Page.h"

namespace {

struct World {
  platform::ManualClock clock;
  uiengine_test::TestEngine engine{clock};
  TPDAUIEngineElementPage page{&engine};
  TPDAUIEngineElement* element = nullptr;
  std::vector<uint8_t> picture;

  World() {
    const std::string& root = fuzz_support::ScratchFolder::Path();
    platform::SetDeviceRoot(root);
    std::filesystem::create_directories(root + "/Temp");
    std::filesystem::create_directories(root + "/Elsewhere");
    engine.tempPath = "\\Temp";
    page.Load(&engine, &page, nullptr, nullptr, nullptr);
    element = engine.CreateElement("canvas");
    page.AddChild(element, nullptr, nullptr);
    element->numericId = 1001;
    engine.pages.Inserta(&page);
    TDibIGformat image;
    image.Crea(4, 3, 24);
    DString error;
    image.WriteToMemory(TImageFormatIG::Png, picture, error);
  }
  ~World() {
    page.RemoveAllChildren();
    engine.pages.Vacia(false);
  }

  void PutFile(const std::string& name) {
    std::ofstream(fuzz_support::ScratchFolder::Path() + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(picture.data()), std::streamsize(picture.size()));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  for (const char* name : {"Temp/tempuiedm1", "Temp/other", "Elsewhere/tempuiedm1"}) world.PutFile(name);
  std::string command = "PDAUIEngineDownloadManager.GetBitmapAsyncEndInUIThread";
  command.append(reinterpret_cast<const char*>(data), size);
  world.engine.PostCommand(TPDAUIEngineCommand(nullptr, command.c_str()));
  world.clock.Advance(50);
  world.engine.OnTimer();
  world.element->image = nullptr;
  return 0;
}
