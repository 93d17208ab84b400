// The anti-aliased wide polylines of the drawing context, stroked onto a 32-bit surface.
// Internal to the engine library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/GraphicTypes.h"

class TDibIG;
struct TPointFIG;

namespace engine_aa {

// Strokes wide polylines. A wide polyline is the union of capsules, one per segment: the
// points whose distance to the segment is at most half the width there. A pixel's coverage
// is how far its centre lies inside, clamped to one pixel (r + 0.5 - distance), rounded to
// 0..255; the colour is blended by it once per polyline, so joins and overlaps blend once.
// The stroker keeps its working memory from call to call.
class WideLineStroker {
 public:
  WideLineStroker();
  ~WideLineStroker();
  WideLineStroker(const WideLineStroker&) = delete;
  WideLineStroker& operator=(const WideLineStroker&) = delete;

  // Strokes points[0..count) in the colour word (0xFFRRGGBB as the surface stores it) onto
  // a 32-bit surface, within the clip, which must lie inside the surface. The widths are
  // per point (null: `width` throughout); one point is a disc.
  void Stroke(TDibIG& surface, const TRectIG& clip, const TPointFIG* points, const float* widths, float width,
              int count, uint32_t word);

  // The coverage of one polyline, the size of the surface, where the capsules of a
  // polyline of several segments gather: each pixel keeps the larger coverage. It is
  // cleared as it is painted, so it is all zero between calls.
  struct CoverageMask {
    int width = 0, height = 0;
    std::vector<uint8_t> cover;
    std::vector<int> from, to;  // columns touched on each row; from >= to when none

    void Fit(int w, int h);
    uint8_t* Row(int y) { return cover.data() + size_t(y) * size_t(width); }
  };

 private:
  struct EdgeScratch;  // the edge pixels of a capsule waiting for their coverage
  CoverageMask mask_;
  std::unique_ptr<EdgeScratch> edges_;
};

}  // namespace engine_aa
