// Loading a skin the size of a full product: skin.xml with two themes, a style sheet with
// the rules of 50 pages, and 100 images that a page then asks for. Cold: a new engine,
// every image read and filtered. Cached: the same page asks again, and a loaded engine
// loads the skin again (its page images stay cached). Folder and package forms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/DibIGformat.h"
#include "tests/uiengine/SkinFixture.h"

namespace {

constexpr int kPages = 50;
constexpr int kImages = 100;

std::string ImageName(int i) {
  return "pageImage" + std::to_string(i);
}

std::string BenchSkinXml() {
  std::string themes =
      "<themes>\n"
      "  <theme name=\"day\" title=\"Day\">\n"
      "    <themerule type=\"image\" image=\"pageImage1*\" filters=\"hsl(200, 40, 0); opacity(90)\"/>\n"
      "    <themerule type=\"color\" page=\"*map*\" color=\"#FF0000\" replaceby=\"#00FF00\"/>\n"
      "    <themerule type=\"stockcolor\" name=\"chart.fill\" color=\"#102030\"/>\n"
      "  </theme>\n"
      "  <theme name=\"night\" title=\"Night\" inheritRulesFromTheme=\"day\">\n"
      "    <themerule type=\"image\" image=\"*\" filters=\"brightnesscontrast(-30, 10)\"/>\n"
      "  </theme>\n"
      "</themes>\n";
  return "<?xml version=\"1.0\"?>\n<skin version=\"440\" author=\"bench\" title=\"Bench\">\n"
         "  <fontName value=\"Sans\"/>\n  <bitmapExtension value=\"png\"/>\n"
         "  <carMapPosition value=\"50;70\"/>\n  <embeddedFontNames value=\"Sans.ttf\"/>\n" +
         themes + "</skin>\n";
}

// Ten rules per page: the page, its boxes, labels and buttons, some for landscape.
std::string BenchStyleSheet() {
  std::string css = "/* generated */\nlabel { fontSize: 12; color: #202020 }\n";
  for (int p = 0; p < kPages; ++p) {
    std::string page = "#page" + std::to_string(p);
    css += page + " { background: #000000; transition: rtl }\n";
    css += page + " box.header { height: 32; padding: 2 }\n";
    css += page + " box.header label { fontBold: true; align: center }\n";
    css += page + " box.list label.title, " + page + " label.subtitle { fontSize: 10 }\n";
    css += page + " button { width: 48; image: commonGo }\n";
    css += page + " button:Landscape { width: 64 }\n";
    css += page + " .footer { height: 24 !important }\n";
    css += page + " box label:Landscape { fontSize: 11 }\n";
    css += page + " image.icon { width: 32; height: 32 }\n";
  }
  return css;
}

std::string Png(int seed) {
  TDibIGformat image;
  image.Crea(32, 32, 32, 0, nullptr, true);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      image.PutPixel(x, y, TColorIG::FromRGB(x * 8, y * 8, seed), (x + y + seed) & 0xFF);
  std::vector<uint8_t> bytes;
  DString error;
  image.WriteToMemory(TImageFormatIG::Png, bytes, error);
  return std::string(bytes.begin(), bytes.end());
}

// The skins "folder" and "package.cskin" (the same files zipped) below a device root made
// for the run.
class BenchSkins : public skin_test::SkinFiles {
 public:
  BenchSkins() {
    for (const char* skin : {"folder", "package"}) {
      Write(std::string(skin) + "/skin.xml", BenchSkinXml());
      Write(std::string(skin) + "/styles.css", BenchStyleSheet());
      for (int i = 0; i < kImages; ++i) Write(std::string(skin) + "/" + ImageName(i) + ".png", Png(i));
    }
    Write("default/skin.xml", BenchSkinXml());
    Pack("package");
  }
};

BenchSkins& Skins() {
  static BenchSkins skins;
  return skins;
}

const char* SkinName(int form) {
  return form == 0 ? "folder" : "package.cskin";
}

bool LoadSkin(skin_test::SkinEngine& engine, const char* skin) {
  DString name(skin), error;
  return engine.LoadSkin(name, "night", "day", "", error);
}

void ReadImages(TPDAUIEngineResourceCache& page, benchmark::State& state) {
  for (int i = 0; i < kImages; ++i)
    if (!page.GetImage(ImageName(i).c_str(), false, false)) state.SkipWithError("image missing");
}

void BM_SkinLoadCold(benchmark::State& state) {
  Skins();
  for (auto _ : state) {
    skin_test::SkinEngine engine;
    TPDAUIEngineResourceCache page(&engine);
    if (!LoadSkin(engine, SkinName(int(state.range(0))))) state.SkipWithError("skin not loaded");
    ReadImages(page, state);
    benchmark::DoNotOptimize(page.GetMemoryUsed());
  }
}
BENCHMARK(BM_SkinLoadCold)->ArgName("package")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SkinLoadCached(benchmark::State& state) {
  Skins();
  skin_test::SkinEngine engine;
  TPDAUIEngineResourceCache page(&engine);
  LoadSkin(engine, SkinName(int(state.range(0))));
  ReadImages(page, state);
  for (auto _ : state) {
    if (!LoadSkin(engine, SkinName(int(state.range(0))))) state.SkipWithError("skin not loaded");
    ReadImages(page, state);
  }
}
BENCHMARK(BM_SkinLoadCached)->ArgName("package")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ImagesCached(benchmark::State& state) {
  Skins();
  skin_test::SkinEngine engine;
  TPDAUIEngineResourceCache page(&engine);
  LoadSkin(engine, SkinName(0));
  ReadImages(page, state);
  for (auto _ : state) ReadImages(page, state);
}
BENCHMARK(BM_ImagesCached)->Unit(benchmark::kMicrosecond);

}  // namespace
