// Parse throughput of the engine's XML reader beside expat, on a page the size of a skin
// page and on a 1 MB document. The engine's reader builds its tree; expat only reports the
// elements and attributes, so the ratio is an upper bound on the tree's cost.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <string>
#include <vector>

#include "uiengine/Xml.h"

namespace {

// One screen's worth of boxes, labels and buttons, as skin pages are written.
std::string PageBody(int rows) {
  std::string body;
  for (int i = 0; i < rows; i++) {
    std::string n = std::to_string(i);
    body += "    <box id=\"boxRow" + n +
            "\" layout=\"Horizontal\" height=\"32\" padding=\"2\" background=\"#202020\">\n";
    body += "        <label id=\"lblName" + n + "\" flex=\"1\" fontSize=\"12\" fontBold=\"true\" label=\"{R" +
            n + "} name &lt;" + n + "&gt;\"/>\n";
    body += "        <button id=\"btnGo" + n + "\" width=\"48\" image=\"commonGo\" onCommand=\"go" + n +
            "\">Go</button>\n";
    body += "    </box>\n";
  }
  return body;
}

std::string Document(int rows) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- generated -->\n"
         "<page id=\"pageBench\" layout=\"Vertical\" transition=\"rtl\">\n" +
         PageBody(rows) + "</page>\n";
}

const std::string& SkinPage() {
  static const std::string page = Document(40);
  return page;
}

const std::string& Megabyte() {
  static const std::string big = [] {
    std::string doc;
    int rows = 100;
    while ((doc = Document(rows)).size() < (1 << 20)) rows *= 2;
    return doc;
  }();
  return big;
}

void ParseEngine(benchmark::State& state, const std::string& text) {
  std::vector<char> buffer(text.size() + 1);
  for (auto _ : state) {
    std::copy(text.begin(), text.end(), buffer.begin());
    buffer.back() = '\0';
    TPDAUIEngineXml root;
    benchmark::DoNotOptimize(root.Parse(buffer.data()));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

struct ExpatCounts {
  long elements = 0;
  long attributes = 0;
};

void ParseExpat(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    ExpatCounts counts;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &counts);
    XML_SetElementHandler(
        parser,
        [](void* user, const XML_Char*, const XML_Char** attributes) {
          auto* c = static_cast<ExpatCounts*>(user);
          c->elements++;
          for (int i = 0; attributes[i] != nullptr; i += 2) c->attributes++;
        },
        [](void*, const XML_Char*) {});
    benchmark::DoNotOptimize(XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE));
    XML_ParserFree(parser);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_EngineXml_SkinPage(benchmark::State& state) {
  ParseEngine(state, SkinPage());
}
void BM_Expat_SkinPage(benchmark::State& state) {
  ParseExpat(state, SkinPage());
}
void BM_EngineXml_1MB(benchmark::State& state) {
  ParseEngine(state, Megabyte());
}
void BM_Expat_1MB(benchmark::State& state) {
  ParseExpat(state, Megabyte());
}

BENCHMARK(BM_EngineXml_SkinPage);
BENCHMARK(BM_Expat_SkinPage);
BENCHMARK(BM_EngineXml_1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Expat_1MB)->Unit(benchmark::kMillisecond);

}  // namespace
