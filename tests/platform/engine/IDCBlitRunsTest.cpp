// The blit row kernels: the four-pixels-at-a-time blend against its one-pixel definition,
// on every run length up to a few groups (so that each tail length occurs), with runs of
// wholly opaque and wholly clear groups, key pixels, both alpha forms and the opacities
// where the arithmetic turns.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/engine/IDCBlitRuns.h"

using namespace engine_blit;

namespace {

constexpr uint32_t kKey = 0x00FF00FF;

// Source words: random colours, alpha drawn from a few kinds of stretch so that groups of
// four come out all opaque, all clear or mixed; some key pixels.
std::vector<uint32_t> SourceRow(std::mt19937& random, int n) {
  std::vector<uint32_t> row(n);
  uint32_t stretchAlpha = 0;
  for (int i = 0; i < n; ++i) {
    if (i % 4 == 0) stretchAlpha = random() % 3 == 0 ? 0u : (random() % 2 ? 255u : 256u);
    uint32_t alpha = stretchAlpha == 256 ? random() % 256 : stretchAlpha;
    uint32_t colour = random() % 9 == 0 ? kKey : random() & 0xFFFFFFu;
    row[i] = colour | (alpha << 24);
  }
  return row;
}

std::string Hex(uint32_t v) {
  char text[12];
  snprintf(text, sizeof text, "%08X", v);
  return text;
}

}  // namespace

TEST(IDCBlitRuns, TheVectorBlendGivesThePixelByPixelBlend) {
  std::mt19937 random(7);
  const uint32_t opacities[] = {0, 1, 127, 128, 254, 255};
  for (bool premultiplied : {false, true})
    for (uint32_t key : {kNoKey, kKey})
      for (uint32_t alphaOr : {0u, 0xFF000000u})
        for (uint32_t opacity : opacities)
          for (int n = 0; n <= 19; ++n) {
            RunParams params;
            params.premultiplied = premultiplied;
            params.key = key;
            params.alphaOr = alphaOr;
            params.opacity = opacity;
            std::vector<uint32_t> source = SourceRow(random, n), surface = SourceRow(random, n);
            std::vector<uint32_t> fast = surface, oneByOne = surface;
            BlendRun(fast.data(), source.data(), n, params);
            BlendPixels(oneByOne.data(), source.data(), n, params);
            for (int i = 0; i < n; ++i)
              ASSERT_EQ(Hex(fast[i]), Hex(oneByOne[i]))
                  << "pixel " << i << " of " << n << ", source " << Hex(source[i]) << ", surface "
                  << Hex(surface[i]) << ", opacity " << opacity << (premultiplied ? ", premultiplied" : "")
                  << (key == kKey ? ", key" : "") << (alphaOr ? ", alpha ignored" : "");
          }
}

TEST(IDCBlitRuns, BlendPixelsFollowsTheAlphaRules) {
  struct Case {
    const char* name;
    uint32_t source, surface, opacity;
    bool premultiplied;
    uint32_t want;
  };
  const Case cases[] = {
      {"opaque source replaces", 0xFF102030, 0x00A0B0C0, 255, false, 0xFF102030},
      {"clear source leaves the surface, alpha byte too", 0x00102030, 0x00A0B0C0, 255, false, 0x00A0B0C0},
      // (0x10 * 128 + 0xA0 * 127) / 255 = 87.7
      {"half alpha", 0x80101010, 0x00A0A0A0, 255, false, 0xFF585858},
      {"opacity scales alpha", 0xFF101010, 0x00A0A0A0, 128, false, 0xFF585858},
      // alpha 1 at opacity 127 rounds to 0: nothing drawn
      {"alpha rounding to nothing", 0x01FFFFFF, 0x00A0A0A0, 127, false, 0x00A0A0A0},
      // 0x40 + 0xA0 * 127 / 255 = 64 + 79.7
      {"premultiplied", 0x80404040, 0x00A0A0A0, 255, true, 0xFF909090},
      {"premultiplied saturates", 0x80FFFFFF, 0x00A0A0A0, 255, true, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    RunParams params;
    params.opacity = c.opacity;
    params.premultiplied = c.premultiplied;
    uint32_t d = c.surface;
    BlendPixels(&d, &c.source, 1, params);
    EXPECT_EQ(Hex(d), Hex(c.want)) << c.name;
  }
}

TEST(IDCBlitRuns, CopyRunMakesOpaqueAndLeavesKeyPixels) {
  const uint32_t source[] = {0x00123456, kKey, 0x7F00FF00, 0xFFFF00FF, 0x00000000};
  uint32_t surface[] = {1, 2, 3, 4, 5};
  CopyRun(surface, source, 5, kKey);
  const uint32_t want[] = {0xFF123456, 2, 0xFF00FF00, 4, 0xFF000000};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Hex(surface[i]), Hex(want[i])) << i;
}
