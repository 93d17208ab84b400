// A figure of ours against a peer doing the same work, measured on a shared, noisy machine:
// the two run in alternating rounds in one process, each round long enough to time, and the
// median of the rounds' ratios (ours / peer) is the figure. A bench prints it as one line,
// "ratio NAME VALUE", and keeps it as the counter "ratio" of its Google Benchmark row.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench_support {

constexpr int kRatioRounds = 7;

// Seconds per call of `work` over `calls` calls.
inline double SecondsPerCall(const std::function<void()>& work, int calls) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) work();
  std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / calls;
}

// Calls per round so that one side's round lasts about `roundSeconds`: the quickest of a
// few calls after a warm-up, so that a slow first call does not make the rounds short.
inline int CallsPerRound(const std::function<void()>& work, double roundSeconds) {
  SecondsPerCall(work, 1);
  double once = SecondsPerCall(work, 1);
  for (int i = 0; i < 3; ++i) once = std::min(once, SecondsPerCall(work, 1));
  return std::max(1, static_cast<int>(roundSeconds / std::max(once, 1e-9)));
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct RatioResult {
  double ratio = 0;
  double oursSeconds = 0;  // medians per call
  double peerSeconds = 0;
};

// Alternating rounds of ours and of the peer, the peer first in every other round.
inline RatioResult AlternatingRatio(const std::function<void()>& ours, const std::function<void()>& peer,
                                    int rounds = kRatioRounds, double roundSeconds = 0.05) {
  int oursCalls = CallsPerRound(ours, roundSeconds), peerCalls = CallsPerRound(peer, roundSeconds);
  std::vector<double> ratios, oursTimes, peerTimes;
  for (int round = 0; round < rounds; ++round) {
    double o, p;
    if (round % 2) {
      p = SecondsPerCall(peer, peerCalls);
      o = SecondsPerCall(ours, oursCalls);
    } else {
      o = SecondsPerCall(ours, oursCalls);
      p = SecondsPerCall(peer, peerCalls);
    }
    ratios.push_back(o / p);
    oursTimes.push_back(o);
    peerTimes.push_back(p);
  }
  return RatioResult{Median(ratios), Median(oursTimes), Median(peerTimes)};
}

inline void PrintRatio(const char* name, double value) {
  std::printf("ratio %s %.3f\n", name, value);
  std::fflush(stdout);
}

// Runs the rounds once as the benchmark's one iteration, prints the ratio line and keeps
// the figures as counters (times in microseconds).
inline void ReportRatio(benchmark::State& state, const char* name, const std::function<void()>& ours,
                        const std::function<void()>& peer, int rounds = kRatioRounds,
                        double roundSeconds = 0.05) {
  RatioResult result;
  for (auto _ : state) result = AlternatingRatio(ours, peer, rounds, roundSeconds);
  PrintRatio(name, result.ratio);
  state.counters["ratio"] = result.ratio;
  state.counters["ours_us"] = result.oursSeconds * 1e6;
  state.counters["peer_us"] = result.peerSeconds * 1e6;
  state.counters["rounds"] = rounds;
}

}  // namespace bench_support

// A ratio benchmark runs its rounds once.
#define LUMTRA_RATIO_BENCHMARK(fn) BENCHMARK(fn)->Iterations(1)->Unit(benchmark::kMillisecond)
