/*
 * Cuts lines of coordinates into screen runs, one segment at a time. Add turns a coordinate into
 * metres right and ahead; Segment cuts it to the 3-D ground and splits it; ScreenSegment clips the
 * pieces to the limits and Emit appends the points. The open flag tells whether the next piece may
 * join the last run, and each cut clears it. Call End after the last point, or Begin for the next
 * line, so that a run left with one point is dropped.
 */
#include "platform/engine/map/MapPaths.h"

#include <algorithm>
#include <cmath>

namespace engine_map {

namespace {

// A 3-D segment is split into pieces of about this many screen pixels.
constexpr double kPiecePixels = 16.0;
// Past 64 * 16 = 1024 pixels the pieces grow longer instead of more numerous.
constexpr int kMostPieces = 64;

// Liang-Barsky: narrows [t0, t1] to the part of the segment inside the rectangle.
bool ClipToRect(double x0, double y0, double x1, double y1, const TRectIG& r, double& t0, double& t1) {
  double dx = x1 - x0, dy = y1 - y0;
  t0 = 0.0;
  t1 = 1.0;
  // A negative p means the segment heads inwards across this edge and raises t0; a positive p
  // heads outwards and lowers t1. From x = 0 to 10 with the left edge at 4, p = -10 and q = -4
  // give t0 = 0.4. With p = 0 the segment runs along the edge and q alone decides.
  auto side = [&](double p, double q) {
    if (p == 0.0) return q >= 0.0;
    double t = q / p;
    if (p < 0.0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  return side(-dx, x0 - r.left) && side(dx, r.right - x0) && side(-dy, y0 - r.top) && side(dy, r.bottom - y0);
}

}  // namespace

void PathBuilder::Begin(int tag) {
  End();
  tag_ = tag;
}

void PathBuilder::Add(const TPuntoCoord& c) {
  double east, north;
  Turned t;
  projection_.ToGround(c, east, north);
  projection_.Turn(east, north, t.right, t.ahead);
  if (hasLast_) Segment(last_, t);
  last_ = t;
  hasLast_ = true;
}

void PathBuilder::End() {
  CloseRun();
  hasLast_ = false;
}

void PathBuilder::CloseRun() {
  // The run in progress is the last one, so its points are at the tail and cutting both arrays
  // back to its start removes just them.
  if (!out_.runs.empty() && open_ && out_.runs.back().count < 2) {
    out_.points.resize(out_.runs.back().first);
    out_.shrink.resize(out_.runs.back().first);
    out_.runs.pop_back();
  }
  open_ = false;
}

void PathBuilder::Segment(Turned a, Turned b) {
  double t0 = 0.0, t1 = 1.0;
  if (projection_.Is3D()) {
    double lo = projection_.NearAhead(), hi = projection_.FarAhead(), da = b.ahead - a.ahead;
    if (da == 0.0) {
      // A segment level with the view has no crossing to divide for; outside the band, t1 = -1
      // makes the range empty.
      if (a.ahead < lo || a.ahead > hi) t1 = -1.0;
    } else {
      double ta = (lo - a.ahead) / da, tb = (hi - a.ahead) / da;
      // Which limit is met first depends on the direction, hence the min and max. From 0 to 200
      // ahead with limits -50 and 100, the crossings are -0.25 and 0.5, which leaves 0 to 0.5.
      t0 = std::max(0.0, std::min(ta, tb));
      t1 = std::min(1.0, std::max(ta, tb));
    }
  }
  if (t1 < t0) {
    CloseRun();
    return;
  }
  Turned from{a.right + (b.right - a.right) * t0, a.ahead + (b.ahead - a.ahead) * t0};
  Turned to{a.right + (b.right - a.right) * t1, a.ahead + (b.ahead - a.ahead) * t1};
  if (t0 > 0.0) CloseRun();
  double x0, y0, k0, x1, y1, k1;
  if (!projection_.TurnedToScreen(from.right, from.ahead, x0, y0, &k0) ||
      !projection_.TurnedToScreen(to.right, to.ahead, x1, y1, &k1)) {
    CloseRun();
    return;
  }
  int pieces = 1;
  if (projection_.Is3D())
    pieces =
        std::clamp(static_cast<int>(std::ceil(std::hypot(x1 - x0, y1 - y0) / kPiecePixels)), 1, kMostPieces);
  // The pieces are equal on the ground, not on the screen, and each end gets its own shrink. A
  // length of 100 pixels gives ceil(6.25) = 7 pieces; the last ends on the point already
  // projected.
  for (int i = 1; i <= pieces; ++i) {
    double f = double(i) / pieces, x = x1, y = y1, k = k1;
    if (i < pieces) {
      projection_.TurnedToScreen(from.right + (to.right - from.right) * f,
                                 from.ahead + (to.ahead - from.ahead) * f, x, y, &k);
    }
    ScreenSegment(x0, y0, k0, x, y, k);
    x0 = x;
    y0 = y;
    k0 = k;
  }
  if (t1 < 1.0) {
    CloseRun();
  }
}

void PathBuilder::ScreenSegment(double x0, double y0, double k0, double x1, double y1, double k1) {
  double t0, t1;
  if (!ClipToRect(x0, y0, x1, y1, limits_, t0, t1)) {
    CloseRun();
    return;
  }
  auto at = [](double a, double b, double t) { return a + (b - a) * t; };
  // A segment that enters from outside cannot join the run before it, even if that is still open.
  if (t0 > 0.0 || !open_) {
    CloseRun();
    Emit(at(x0, x1, t0), at(y0, y1, t0), at(k0, k1, t0), true);
  }
  Emit(at(x0, x1, t1), at(y0, y1, t1), at(k0, k1, t1), false);
  if (t1 < 1.0) {
    CloseRun();
  }
}

void PathBuilder::Emit(double x, double y, double k, bool startsRun) {
  if (startsRun) {
    ScreenLines::Run run;
    run.first = out_.points.size();
    run.tag = tag_;
    out_.runs.push_back(run);
    open_ = true;
  } else {
    ScreenLines::Run& run = out_.runs.back();
    const TPointFIG& last = out_.points.back();
    // The comparison is with the last point kept, so many tiny steps still yield a point once they
    // add up to half a pixel.
    if (run.count > 0 && std::fabs(last.x - x) < 0.5 && std::fabs(last.y - y) < 0.5) return;
  }
  out_.points.push_back(TPointFIG(float(x), float(y)));
  out_.shrink.push_back(float(k));
  out_.runs.back().count++;
}

}  // namespace engine_map

namespace engine_map {

void PathBuilder::ClipRun(const ScreenLines& lines, const ScreenLines::Run& run, const TRectIG& area,
                          ScreenLines& out) {
  bool open = false;
  // Written as a sum, the test also holds for an empty run, where count - 1 would wrap round.
  for (size_t i = run.first; i + 1 < run.first + run.count; ++i) {
    const TPointFIG &a = lines.points[i], &b = lines.points[i + 1];
    double t0, t1;
    if (!ClipToRect(a.x, a.y, b.x, b.y, area, t0, t1)) {
      open = false;
      continue;
    }
    float ka = lines.shrink[i], kb = lines.shrink[i + 1];
    auto point = [&](double t) {
      return TPointFIG(float(a.x + (b.x - a.x) * t), float(a.y + (b.y - a.y) * t));
    };
    if (!open || t0 > 0.0) {
      // The count starts at 1 for the entry point; the end point added below makes it two.
      out.runs.push_back(ScreenLines::Run{out.points.size(), 1, run.tag});
      out.points.push_back(point(t0));
      out.shrink.push_back(float(ka + (kb - ka) * t0));
    }
    out.points.push_back(point(t1));
    out.shrink.push_back(float(ka + (kb - ka) * t1));
    out.runs.back().count++;
    // A segment cut short ends the run at the area's edge, and the next one inside starts afresh.
    open = t1 >= 1.0;
  }
}

}  // namespace engine_map
