// The program walk (snap --program) at 240 x 320 on a new device root: from its start
// through the splash, the engine's start and the first-start screens answered at once to
// the first shot of the map page, against one frame of the map page (its refresh and a
// full paint). After the benchmarks the ratio of the two is printed as
// "ratio ProgramWalkToFirstMapFrame/MapPageFrame VALUE".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/PageMap.h"
#include "bench/app/BenchApp.h"
#include "support/TempDir.h"
#include "tools/snap/ProgramWalk.h"

namespace {

// The first start answered without delay: the notice, the speed cameras, the language.
const char kToTheMap[] =
    "wait 2000\ntap btnOk\nwait 1000\ntap btnMap\nwait 800\ntap \"English\"\nwait 200\ntap btnOk\n"
    "wait 2000\nexpect-page TPageMap\n";

void BM_ProgramWalkToFirstMapFrame_240x320(benchmark::State& state) {
  std::vector<SnapStep> steps;
  std::string error;
  if (!ParseSnapScript(kToTheMap, steps, error)) return state.SkipWithError(error.c_str());
  testing_support::TempDir out;
  for (auto _ : state) {
    ProgramConfig config;
    config.programFolder = LUMTRA_BINARY_DIR;
    ProgramWalk walk(config);
    if (!walk.Run(steps, out / "map.png")) return state.SkipWithError("the walk did not reach the map page");
  }
}

// As the program runs it: the drive goes on between frames.
void BM_MapPageFrame_240x320(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  bench.app().engine.ReloadMenus();
  if (!bench.LoadSkin()) return state.SkipWithError("default skin not loaded");
  auto* map = new TPageMap(&bench.app());
  bench.ShowMainPage(map);
  for (auto _ : state) {
    bench.clock().Advance(200);
    map->Refresh();
    bench.ui().Invalidate(1);
  }
}

// Keeps each benchmark's processor time per iteration, in seconds, beside the console's
// report, one figure per repetition: the machine is shared, and the ratio of the medians
// of processor times is the steadier figure.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred)
        times[run.run_name.function_name].push_back(run.cpu_accumulated_time / double(run.iterations));
    ConsoleReporter::ReportRuns(runs);
  }
  // The median time of a benchmark; 0 when it did not run.
  double Median(const std::string& name) {
    std::vector<double>& all = times[name];
    if (all.empty()) return 0;
    std::sort(all.begin(), all.end());
    return all[all.size() / 2];
  }
  std::map<std::string, std::vector<double>> times;
};

}  // namespace

BENCHMARK(BM_ProgramWalkToFirstMapFrame_240x320)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapPageFrame_240x320)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double walk = reporter.Median("BM_ProgramWalkToFirstMapFrame_240x320");
  const double frame = reporter.Median("BM_MapPageFrame_240x320");
  if (walk > 0 && frame > 0)
    std::printf("ratio ProgramWalkToFirstMapFrame/MapPageFrame %.1f\n", walk / frame);
  return 0;
}
