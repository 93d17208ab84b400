// Outlines in pixel coordinates for the painters' anti-aliased drawing (CoverageCanvas):
// closed contours whose union is the shape. Every contour is stored turning the same way
// (holes the other way), so that filling by non-zero winding unites overlapping pieces:
// a stroked line is simply its segments' quads and its joints' discs.
#pragma once

#include <vector>

struct PointF {
  float x = 0.0f;
  float y = 0.0f;
};

class VectorPath {
 public:
  using Contour = std::vector<PointF>;

  // A closed polygon; a hole cuts its area out of the shapes it lies in.
  void AddPolygon(Contour points, bool hole = false);
  void AddCircle(PointF centre, float radius, bool hole = false);
  void AddEllipse(PointF centre, float rx, float ry, bool hole = false);
  void AddRect(float left, float top, float right, float bottom, bool hole = false);
  void AddRoundRect(float left, float top, float right, float bottom, float radius, bool hole = false);
  // A line of the given width through the points, with round joins; round caps or flat
  // ends cut square at the end points.
  void AddStroke(const Contour& line, float width, bool roundCaps = true);
  // The same line cut into dashes `on` long with gaps `off` long (flat ends).
  void AddDashedStroke(const Contour& line, float width, float on, float off);
  // An arrow head: its tip at `tip`, pointing along (dx, dy), `length` deep and `width`
  // across its base; `grow` pushes every edge outwards (for a halo).
  void AddArrowHead(PointF tip, float dx, float dy, float length, float width, float grow = 0.0f);

  const std::vector<Contour>& Contours() const { return contours_; }
  bool Empty() const { return contours_.empty(); }
  void Clear() { contours_.clear(); }

 private:
  std::vector<Contour> contours_;
};

// Points along a circular arc about `centre` from angle a0 to a1 (radians, clockwise on
// screen from the positive x axis), both ends included.
void AppendArc(VectorPath::Contour& to, PointF centre, float radius, float a0, float a1);
