// A page file from a skin into its element tree: the page, a user-control template it may
// use ("ucFuzz") and a style sheet, as three parts of the input. The tree is laid out,
// painted, and written to a compiled record and read back, so that decoration records,
// shortcut texts and image-cell names ("strip[i,w,h]") read from XML reach every place
// their values go.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/support/Parts.h"
#include "fuzz/support/ScratchFolder.h"
#include "platform/engine/DibIGformat.h"
#include "platform/engine/FicheroKDX.h"
#include "platform/engine/IDC.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "uiengine/TestEngine.h"
#include "uiengine/elements/CompiledPage.h"
#include "uiengine/elements/Page.h"
#include "uiengine/elements/UserControl.h"

namespace {

TPDAUIEngineElement* NewUserControl(void*, DString& tag) {
  auto* control = new TPDAUIEngineElementUserControl();
  control->tag = tag;
  return control;
}

std::string SkinFolder() {
  return fuzz_support::ScratchFolder::Path() + "/skins/default";
}

void WriteFile(const std::string& name, const std::string& text) {
  std::ofstream(SkinFolder() + "/" + name, std::ios::binary) << text;
}

uiengine_test::TestEngine& Engine() {
  static platform::ManualClock clock;
  static uiengine_test::TestEngine engine(clock);
  static bool ready = false;
  if (!ready) {
    platform::SetDeviceRoot(fuzz_support::ScratchFolder::Path());
    std::filesystem::create_directories(SkinFolder());
    // An image strip of four 8 x 8 cells, and a picture, for the names pages give.
    TDibIGformat strip;
    strip.Crea(32, 8, 24);
    for (int x = 0; x < 32; ++x)
      for (int y = 0; y < 8; ++y) strip.PutPixel(x, y, TColorIG(uint32_t(x * 8) << 8 | uint32_t(y * 30)));
    DString error;
    strip.Guarda((SkinFolder() + "/strip.png").c_str(), error);
    strip.Guarda((SkinFolder() + "/icon.png").c_str(), error);
    engine.skinsPath = "\\skins";
    engine.skin.width = 240;
    engine.skin.height = 320;
    engine.CallbackCreateUserControl = &NewUserControl;
    ready = true;
  }
  return engine;
}

void PaintAndCompile(uiengine_test::TestEngine& engine, TPDAUIEngineElementPage& page) {
  page.Relayout();
  IDCdir dc;
  dc.BeginPaintDib(TRectIG(0, 0, 240, 320), nullptr, -1, -1);
  page.Paint(dc, 0, 0);
  dc.EndPaintDib(nullptr);
  DString error;
  if (!CheckCompiledFit(page, error)) return;
  TFicheroKDXMemoryWriter record(KDX_BINARY_WRITE);
  page.SaveCompiled(record);
  CompiledPageBuffer buffer(record.Bytes().data(), record.Bytes().size());
  TPDAUIEngineElementPage again(&engine);
  again.Load(&engine, &again, nullptr, nullptr, &buffer.Stream());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  uiengine_test::TestEngine& engine = Engine();
  std::vector<std::string> parts = fuzz_support::Parts(data, size, 3);
  WriteFile("pageFuzz.xml", parts[0]);
  WriteFile("ucFuzz.xml", parts[1]);
  engine.skin.styleSheet.Parse(parts[2].c_str());
  engine.messages.clear();
  engine.shutingDown = false;
  {
    TPDAUIEngineElementPage page(&engine);
    page.LoadPage(&engine, &page, nullptr, "pageFuzz");
    if (!engine.shutingDown) PaintAndCompile(engine, page);
  }
  engine.skin.styleSheet.Parse("");
  return 0;
}
