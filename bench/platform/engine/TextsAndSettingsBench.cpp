// One page's texts translated (about 40 language keys) and 40 setting reads, each beside
// the same number of std::unordered_map lookups, the cost of a plain hash table.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Configuracion.h"
#include "platform/engine/Language.h"

namespace {

// The settings benches read eight settings in each of kCount / 8 passes, five here, yet report
// kCount items. Keep it a multiple of 8, or the division drops the remainder and the reported rate
// no longer matches the reads made.
constexpr int kCount = 40;

// Each entry is one letter followed by digits, which BM_TranslatePageUnorderedMap relies on when
// it splits "R150" into 'R' and 150. PageTexts indexes with a literal 20, the number of entries.
const char* const kKeys[] = {"R150", "E1",  "E283", "H163", "B9",   "G134", "R156", "H170", "H169", "R153",
                             "R109", "R38", "G156", "G157", "G166", "G167", "E217", "E225", "E221", "E219"};

TLanguageTexts& English() {
  static TLanguageTexts texts = [] {
    std::ifstream in(std::string(LUMTRA_SOURCE_DIR) + "/platform/engine/data/lang_en.txt");
    std::stringstream text;
    text << in.rdbuf();
    TLanguageTexts loaded;
    std::string error;
    loaded.LoadText(text.str(), error);
    return loaded;
  }();
  return texts;
}

// A page's labels: one key each, most with some text around it.
std::vector<std::string> PageTexts() {
  std::vector<std::string> texts;
  for (int i = 0; i < kCount; i++) {
    // Each key comes up twice in the 40 labels, at i and i + 20. Both have the same parity, so
    // "R150" is bare both times and "E1" is "Label {E1}:" both times.
    std::string key = std::string("{") + kKeys[i % 20] + "}";
    texts.push_back(i % 2 == 0 ? key : "Label " + key + ":");
  }
  return texts;
}

void BM_TranslatePage(benchmark::State& state) {
  const TLanguageTexts& texts = English();
  std::vector<std::string> page = PageTexts();
  for (auto _ : state) {
    for (const std::string& label : page) {
      // Substitute works on the string it is given, so each label needs a new DString; otherwise
      // the second pass would find no keys left to replace.
      DString text(label.c_str());
      texts.Substitute(text);
      benchmark::DoNotOptimize(text.c_str());
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
}

// The same 40 replacements done with a hash table of the keys' texts.
void BM_TranslatePageUnorderedMap(benchmark::State& state) {
  std::unordered_map<std::string, std::string> table;
  for (const char* key : kKeys)
    table[key] = English().KeyText(key[0], uint32_t(std::stoul(key + 1)))->c_str();
  std::vector<std::string> page = PageTexts();
  for (auto _ : state) {
    for (const std::string& label : page) {
      // For "Label {E1}:" open is 6 and close is 9, so the pieces are "Label ", the text of E1 and
      // ":". The lookup is dereferenced unchecked because the labels draw their keys from kKeys,
      // which also filled the table.
      size_t open = label.find('{'), close = label.find('}');
      std::string text = label.substr(0, open) +
                         table.find(label.substr(open + 1, close - open - 1))->second +
                         label.substr(close + 1);
      // Ends in a DString as BM_TranslatePage does, so both timings include making one.
      DString result(text.c_str());
      benchmark::DoNotOptimize(result.c_str());
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
}

void BM_ReadSettings(benchmark::State& state) {
  TConfiguracion config;
  // Sets four of the eight settings read below; the other four are read without having been given
  // a value here.
  config.LoadText("volume=35\nbrightness=60\nonRoadMode=0\nmapSlideTemplate=1|0\n");
  for (auto _ : state) {
    for (int i = 0; i < kCount / 8; i++) {
      benchmark::DoNotOptimize(config.volume.GetValor());
      benchmark::DoNotOptimize(config.brightness.GetValor());
      benchmark::DoNotOptimize(config.onRoadMode.GetValor());
      benchmark::DoNotOptimize(config.nightColours.GetValor());
      benchmark::DoNotOptimize(config.autoLockSpeed.GetValor());
      benchmark::DoNotOptimize(config.mapSlideTemplate.GetValor().c_str());
      benchmark::DoNotOptimize(config.showMapScale.GetValor());  // follows the routing mode
      benchmark::DoNotOptimize(config.routingMode.GetValor());
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
}

// find takes a std::string, so each lookup also builds a temporary one from the name, and that is
// part of the time measured.
void BM_ReadSettingsUnorderedMap(benchmark::State& state) {
  std::unordered_map<std::string, int> table;
  const char* const names[] = {"volume",        "brightness",       "onRoadMode",   "nightColours",
                               "autoLockSpeed", "mapSlideTemplate", "showMapScale", "routingMode"};
  for (const char* name : names) table[name] = 1;
  for (auto _ : state) {
    for (int i = 0; i < kCount / 8; i++)
      for (const char* name : names) benchmark::DoNotOptimize(table.find(name)->second);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
}

}  // namespace

BENCHMARK(BM_TranslatePage);
BENCHMARK(BM_TranslatePageUnorderedMap);
BENCHMARK(BM_ReadSettings);
BENCHMARK(BM_ReadSettingsUnorderedMap);
