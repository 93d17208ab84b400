// Parse throughput of the engine's XML reader beside expat, on a page the size of a skin
// page and on a 1 MB document: expat only reporting the elements and attributes, and expat
// building the same tree as the engine's reader (elements with their attributes as
// "name=value" in order, text runs that are not blank as "#text" children, a sole text run
// folded into its element), the latter against the engine's reader in alternating rounds.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Ratio.h"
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

// The tree expat builds: what the engine's reader keeps, in standard containers.
struct Node {
  std::string tag;
  std::vector<std::string> attributes;
  std::vector<std::unique_ptr<Node>> children;
  std::string text;
  Node* parent = nullptr;
};

class ExpatTree {
 public:
  std::unique_ptr<Node> Parse(const std::string& text) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &Start, &End);
    XML_SetCharacterDataHandler(parser, &Characters);
    bool ok = XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    current_ = nullptr;
    return ok ? std::move(root_) : nullptr;
  }

 private:
  static void Start(void* user, const XML_Char* name, const XML_Char** attributes) {
    auto* self = static_cast<ExpatTree*>(user);
    self->EndRun();
    auto node = std::make_unique<Node>();
    node->tag = name;
    for (int i = 0; attributes[i] != nullptr; i += 2)
      node->attributes.push_back(std::string(attributes[i]) + "=" + attributes[i + 1]);
    Node* made = node.get();
    if (self->current_ == nullptr) {
      self->root_ = std::move(node);
    } else {
      made->parent = self->current_;
      self->current_->children.push_back(std::move(node));
    }
    self->current_ = made;
  }
  static void End(void* user, const XML_Char*) {
    auto* self = static_cast<ExpatTree*>(user);
    self->EndRun();
    Node* node = self->current_;
    if (node->children.size() == 1 && node->children[0]->tag == "#text") {
      node->text = std::move(node->children[0]->text);
      node->children.clear();
    }
    self->current_ = node->parent;
  }
  static void Characters(void* user, const XML_Char* text, int length) {
    static_cast<ExpatTree*>(user)->run_.append(text, size_t(length));
  }
  // A text run that is not blank becomes a child of the element it is in.
  void EndRun() {
    bool visible = run_.find_first_not_of(" \t\r\n") != std::string::npos;
    if (visible && current_ != nullptr) {
      auto node = std::make_unique<Node>();
      node->tag = "#text";
      node->text = run_;
      node->parent = current_;
      current_->children.push_back(std::move(node));
    }
    run_.clear();
  }

  std::unique_ptr<Node> root_;
  Node* current_ = nullptr;
  std::string run_;
};

void BM_ExpatTree_SkinPage(benchmark::State& state) {
  ExpatTree tree;
  for (auto _ : state) benchmark::DoNotOptimize(tree.Parse(SkinPage()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(SkinPage().size()));
}

// The engine's reader on a skin page against expat building the same tree.
void BM_EngineXmlAgainstExpatTree(benchmark::State& state) {
  const std::string& text = SkinPage();
  std::vector<char> buffer(text.size() + 1);
  ExpatTree tree;
  bench_support::ReportRatio(
      state, "xml-vs-expat-tree",
      [&] {
        std::copy(text.begin(), text.end(), buffer.begin());
        buffer.back() = '\0';
        TPDAUIEngineXml root;
        benchmark::DoNotOptimize(root.Parse(buffer.data()));
      },
      [&] { benchmark::DoNotOptimize(tree.Parse(text)); });
}

BENCHMARK(BM_EngineXml_SkinPage);
BENCHMARK(BM_ExpatTree_SkinPage);
LUMTRA_RATIO_BENCHMARK(BM_EngineXmlAgainstExpatTree);
BENCHMARK(BM_Expat_SkinPage);
BENCHMARK(BM_EngineXml_1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Expat_1MB)->Unit(benchmark::kMillisecond);

}  // namespace
