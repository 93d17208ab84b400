// UTF-8 decoding and repeated appending, each beside the usual Linux way of doing it
// (glibc's iconv, std::string), and upper-casing in two single-byte pages, so that the
// figures read as ratios.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "base/CodePage.h"
#include "base/DString.h"

namespace {

// Place names of the kind the navigator shows: mostly ASCII, some accents, a little
// Greek, Arabic and CJK, and the odd symbol outside the BMP.
std::string SampleText() {
  const char* pieces[] = {"Calle de Alcal\xC3\xA1 12, Madrid; ",
                          ("Stra\xC3\x9F"
                           "e des 17. Juni, Berlin; "),
                          "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1; ",
                          "\xD8\xA7\xD9\x84\xD9\x82\xD8\xA7\xD9\x87\xD8\xB1\xD8\xA9; ",
                          "\xE6\x9D\xB1\xE4\xBA\xAC; ",
                          "Caf\xC3\xA9 \xF0\x9F\x9A\x97 parking; "};
  std::string text;
  while (text.size() < 16 * 1024)
    for (const char* p : pieces) text += p;
  return text;
}

void Utf8ToUtf16_Base(benchmark::State& state) {
  std::string text = SampleText();
  std::vector<char16_t> out(text.size() + 1);
  for (auto _ : state) {
    int n = Utf8ToWide(text.data(), int(text.size()), out.data(), int(out.size()));
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// The whole path a DUString takes: list lookup, decoding, Arabic normalising and shaping.
void Utf8ToUtf16_BaseDUString(benchmark::State& state) {
  std::string text = SampleText();
  for (auto _ : state) {
    DUString wide(text.data(), int(text.size()), 65001);
    benchmark::DoNotOptimize(wide.c_str());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void Utf8ToUtf16_Iconv(benchmark::State& state) {
  std::string text = SampleText();
  std::vector<char16_t> out(text.size() + 1);
  iconv_t cd = iconv_open("UTF-16LE", "UTF-8");
  for (auto _ : state) {
    char* in = text.data();
    char* o = reinterpret_cast<char*>(out.data());
    size_t inLeft = text.size(), outLeft = out.size() * 2;
    benchmark::DoNotOptimize(iconv(cd, &in, &inLeft, &o, &outLeft));
  }
  iconv_close(cd);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// Upper-casing a kilobyte of single-byte text: page 1252 through its accent map, page 1251
// (Cyrillic) through its own case map.
void UpperCase_SingleBytePage(benchmark::State& state) {
  const int page = int(state.range(0));
  const char* piece = page == 1252
                          ? "Calle de Alcal\xE1 12, Stra\xDF"
                            "e des 17. Juni; "
                          : "\xF3\xEB\xE8\xF6\xE0 \xCB\xE5\xED\xE8\xED\xE0 12, \xCC\xEE\xF1\xEA\xE2\xE0; ";
  std::string text;
  while (text.size() < 1024) text += piece;
  for (auto _ : state) {
    DString s(text.c_str());
    CodePageList().ToUpper(s, page, true);
    benchmark::DoNotOptimize(s.c_str());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void RepeatedAppend_DString(benchmark::State& state) {
  for (auto _ : state) {
    DString s;
    for (int i = 0; i < state.range(0); ++i) s << "word ";
    benchmark::DoNotOptimize(s.c_str());
  }
}

void RepeatedAppend_StdString(benchmark::State& state) {
  for (auto _ : state) {
    std::string s;
    for (int i = 0; i < state.range(0); ++i) s += "word ";
    benchmark::DoNotOptimize(s.c_str());
  }
}

}  // namespace

BENCHMARK(Utf8ToUtf16_Base);
BENCHMARK(Utf8ToUtf16_BaseDUString);
BENCHMARK(Utf8ToUtf16_Iconv);
BENCHMARK(UpperCase_SingleBytePage)->Arg(1252)->Arg(1251);
BENCHMARK(RepeatedAppend_DString)->Arg(16)->Arg(1000);
BENCHMARK(RepeatedAppend_StdString)->Arg(16)->Arg(1000);
