// The property sheet: one whole build of a 60-field sheet (every row's value read from the
// element, its template cloned, laid out twice and focused), and one frame of it; per
// operation.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/ScreenRegistry.h"
#include "bench/app/BenchApp.h"
#include "platform/engine/PropertyFields.h"
#include "screens/data/PageProperties.h"

namespace {

constexpr int kFields = 60;

// Text, number, check, option and track-bar rows in turn.
TElementoMuestra* SixtyFields() {
  const int32_t kinds[] = {kPropTexto, kPropNumero, kPropCheck, kPropOpcion, kPropBarra, kPropTextoLibre};
  std::vector<TElementoMuestra::Campo> fields;
  for (int i = 0; i < kFields; ++i) {
    TElementoMuestra::Campo f;
    f.id = 3000 + i;
    f.name = "Field " + std::to_string(i);
    f.kind = kinds[i % 6];
    f.text = std::to_string(i * 7);
    f.number = i % 2;
    if (f.kind == kPropOpcion) f.options = {{0, "One", ""}, {1, "Two", ""}};
    fields.push_back(f);
  }
  return new TElementoMuestra("Bench sheet", std::move(fields));
}

TPageProperties* ShowSheet(BenchApp& bench) {
  RegisterCoreScreens(bench.app().screens);
  if (!bench.LoadSkin() || bench.app().engine.viewer == nullptr) return nullptr;
  TElementoGPS* element = bench.app().engine.viewer->datos.raiz->AddChild(SixtyFields());
  return dynamic_cast<TPageProperties*>(bench.ShowScreen("TPageProperties", {element, 0}));
}

void BM_PropertiesBuildFields(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  TPageProperties* sheet = ShowSheet(bench);
  if (sheet == nullptr) return state.SkipWithError("property sheet not shown");
  for (auto _ : state) {
    sheet->BuildFields(3030);
    benchmark::DoNotOptimize(sheet->boxFields->children.count);
  }
  state.counters["rows"] = sheet->boxFields->children.count;
}
BENCHMARK(BM_PropertiesBuildFields)->Unit(benchmark::kMicrosecond);

void BM_PropertiesFrame(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  if (ShowSheet(bench) == nullptr) return state.SkipWithError("property sheet not shown");
  bench.PaintFrames(state);
}
BENCHMARK(BM_PropertiesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
