// Saving a recorded track of 100,000 points to its GPX file as the save-files page does
// (the text made, written whole through a synced temporary file), beside writing the same
// bytes with one fwrite, and the text alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/app/BenchApp.h"
#include "platform/engine/ElementoGPS.h"
#include "platform/engine/Visor.h"
#include "platform/engine/gpx/GpxWriter.h"
#include "platform/win32/DevicePath.h"

namespace {

// Both file benchmarks share AddTrack, which hangs a generated track under the viewer's tracks,
// while the text benchmark puts the same positions, heights and times straight into a
// gpx::Document, with no engine or disk. The fwrite case first saves through the engine and reads
// the result back, so that it writes the engine's own bytes. Tracks and texts are made before the
// timed loops.
constexpr int kPoints = 100000;

// Times move by one second per point, and the height climbs from 30 in quarter steps, starting
// over after 200 points: point 199 is at 79.75, point 200 at 30 again. BM_GpxText100k repeats
// these formulas, so a change here must be made there too.
TTrackRutaBase* AddTrack(BenchApp& bench) {
  auto* track = new TTrackRutaBase(teTrack, "Bench track");
  for (int i = 0; i < kPoints; ++i) {
    track->Anyade(TPuntoCoord(52.5 + i * 1e-6, 13.4 + i * 1.3e-6, 30.0f + float(i % 200) * 0.25f));
    track->puntos.back().conTiempo = true;
    track->puntos.back().tiempo = 1781700000 + i;
  }
  bench.app().engine.viewer->datos.tracks->AddChild(track);
  return track;
}

void BM_SaveTrack100k(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  TTrackRutaBase* track = AddTrack(bench);
  TDatos_Orvane& data = bench.app().engine.viewer->datos;
  for (auto _ : state) {
    data.MarcaModificado(track);
    // The list dies with each iteration while the track goes on to the next, so it must not delete
    // its elements.
    VectorP<TElementoGPS> elements(1, 1, false);
    elements.Inserta(track);
    if (!data.Guarda_Elementos(elements, false)) return state.SkipWithError("not saved");
  }
}

void BM_FwriteSameBytes(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  TTrackRutaBase* track = AddTrack(bench);
  TDatos_Orvane& data = bench.app().engine.viewer->datos;
  data.MarcaModificado(track);
  VectorP<TElementoGPS> elements(1, 1, false);
  elements.Inserta(track);
  data.Guarda_Elementos(elements, false);
  std::ifstream in(platform::HostPath(std::string("\\My Documents\\Bench track.gpx")), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  const std::string copy = platform::HostPath(std::string("\\My Documents\\copy.gpx"));
  for (auto _ : state) {
    // Opening truncates the last copy and closing flushes the stream's buffer, so both count in
    // the time; nothing here syncs the file.
    FILE* f = std::fopen(copy.c_str(), "wb");
    if (f == nullptr) return state.SkipWithError("cannot write");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_GpxText100k(benchmark::State& state) {
  gpx::Document doc;
  doc.tracks.emplace_back();
  for (int i = 0; i < kPoints; ++i) {
    gpx::Point p;
    p.lat = 52.5 + i * 1e-6;
    p.lon = 13.4 + i * 1.3e-6;
    p.hasEle = true;
    p.ele = 30.0f + float(i % 200) * 0.25f;
    p.hasTime = true;
    p.time = 1781700000 + i;
    doc.tracks[0].points.push_back(p);
  }
  for (auto _ : state) benchmark::DoNotOptimize(gpx::WriteGpx(doc));
}

}  // namespace

BENCHMARK(BM_SaveTrack100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FwriteSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GpxText100k)->Unit(benchmark::kMillisecond);
