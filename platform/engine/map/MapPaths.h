// Lines of coordinates (roads, routes, tracks) turned into screen polylines: cut to the
// ground a 3-D view draws, split into short pieces there so that widths can shrink with
// distance, projected, clipped to the screen's neighbourhood (which keeps every point a
// small number) and thinned where points fall closer than half a pixel.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/IDC.h"
#include "platform/engine/map/MapProjection.h"

namespace engine_map {

// Screen polylines gathered for one frame. Each run is one polyline; `shrink` holds each
// point's 3-D shrink (1 in 2-D), which scales the line's width there.
struct ScreenLines {
  struct Run {
    size_t first = 0, count = 0;
    int tag = 0;  // what the line belongs to (a road's index)
  };
  std::vector<TPointFIG> points;
  std::vector<float> shrink;
  std::vector<Run> runs;

  void Clear() {
    points.clear();
    shrink.clear();
    runs.clear();
  }
};

class PathBuilder {
 public:
  // Lines go into `out`; `limits` is the screen area kept (the view widened by a margin).
  PathBuilder(const MapProjection& projection, const TRectIG& limits, ScreenLines& out)
      : projection_(projection), limits_(limits), out_(out) {}

  // The parts of a run of `lines` inside the area, as runs of `out` with the same tag.
  static void ClipRun(const ScreenLines& lines, const ScreenLines::Run& run, const TRectIG& area,
                      ScreenLines& out);

  void Begin(int tag);
  void Add(const TPuntoCoord& c);
  void End();

 private:
  struct Turned {
    double right, ahead;
  };
  void CloseRun();
  void Segment(Turned a, Turned b);
  void ScreenSegment(double x0, double y0, double k0, double x1, double y1, double k1);
  void Emit(double x, double y, double k, bool startsRun);

  const MapProjection& projection_;
  TRectIG limits_;
  ScreenLines& out_;
  int tag_ = 0;
  bool hasLast_ = false;
  Turned last_{0, 0};
  bool open_ = false;  // the current run may be continued
};

}  // namespace engine_map
