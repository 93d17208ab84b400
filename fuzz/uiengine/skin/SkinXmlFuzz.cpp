// A skin's skin.xml loaded as the engine loads it: version check and fall-back to the
// default skin, settings, themes inherited from the default skin, the style-sheet chain
// (base, default, own) and the embedded fonts it names. The input's parts are the skin's
// skin.xml and styles.css, the default skin's skin.xml and styles.css, and the base
// skin's styles.css; the skin folder also holds a TrueType and a compiled font.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/support/Parts.h"
#include "fuzz/support/ScratchFolder.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "uiengine/TestEngine.h"

namespace {

std::string Skins() {
  return fuzz_support::ScratchFolder::Path() + "/skins";
}

void WriteFile(const std::string& name, const std::string& text) {
  std::ofstream(Skins() + "/" + name, std::ios::binary) << text;
}

uiengine_test::TestEngine& Engine() {
  static platform::ManualClock clock;
  static uiengine_test::TestEngine engine(clock);
  static bool ready = false;
  if (!ready) {
    namespace fs = std::filesystem;
    platform::SetDeviceRoot(fuzz_support::ScratchFolder::Path());
    for (const char* skin : {"fuzz", "default", "base"}) fs::create_directories(Skins() + "/" + skin);
    std::string fonts = std::string(LUMTRA_SOURCE_DIR) + "/fuzz/uiengine/fonts/corpus/";
    std::error_code ec;
    fs::copy_file(fonts + "font_file_fuzz/box.ttf", Skins() + "/fuzz/Box.ttf", ec);
    fs::copy_file(fonts + "cfont_reader_fuzz/small.cfont", Skins() + "/fuzz/Small.cfont", ec);
    engine.skinsPath = "\\skins";
    engine.tempPath = "\\";
    // The small font stands in for the system font, which a skin without fonts falls back to.
    engine.skin.fallbackFontFile = (Skins() + "/fuzz/Box.ttf").c_str();
    ready = true;
  }
  return engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  uiengine_test::TestEngine& engine = Engine();
  std::vector<std::string> parts = fuzz_support::Parts(data, size, 5);
  WriteFile("fuzz/skin.xml", parts[0]);
  WriteFile("fuzz/styles.css", parts[1]);
  WriteFile("default/skin.xml", parts[2]);
  WriteFile("default/styles.css", parts[3]);
  WriteFile("base/styles.css", parts[4]);
  engine.skin.defaultSkinName = "default";
  DString name("fuzz"), error;
  engine.LoadSkin(name, "day", "night", "", error);
  return 0;
}
