// The row kernels of the drawing context's bitmap draws: a run of 32-bit source words
// (blue, green, red, alpha bytes) copied or blended onto a run of surface pixels. Sources
// of other depths, stretched or masked draws are first turned into such words.
// Internal to the engine library.
#pragma once

#include <cstdint>

namespace engine_blit {

// A key that no colour (24 bits) equals.
constexpr uint32_t kNoKey = 0xFFFFFFFFu;

struct RunParams {
  uint32_t key = kNoKey;  // source words of this colour are left out
  uint32_t alphaOr = 0;   // 0xFF000000 when the source's alpha bytes do not count
  uint32_t opacity = 255;
  bool premultiplied = false;
};

// Surface pixel = source colour, opaque, except where the source has the key colour.
void CopyRun(uint32_t* d, const uint32_t* s, int n, uint32_t key);

// Blends at the source's alpha times the opacity: s * a + d * (1 - a), or for
// premultiplied sources s * opacity + d * (1 - a), saturated. Pixels whose alpha comes to
// 0 (and key pixels) are left as they are. The runs must not overlap.
void BlendRun(uint32_t* d, const uint32_t* s, int n, const RunParams& params);

// The same blend one pixel at a time: the definition that BlendRun's vector code keeps to,
// and what the turned draws use.
void BlendPixels(uint32_t* d, const uint32_t* s, int n, const RunParams& params);

}  // namespace engine_blit
