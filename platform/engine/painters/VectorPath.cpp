/*
 * Turns lines, boxes, ellipses and arrow heads into closed, straight-sided contours. Every shape
 * ends in AddPolygon, the one place that stores a contour and sets its turning direction, so the
 * other methods may list their points either way round. Dashes are built from strokes, and strokes
 * from separate quads and discs that may overlap.
 */
#include "platform/engine/painters/VectorPath.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

// Shoelace sum, positive when the points turn clockwise on screen, where y grows downwards.
float SignedArea(const VectorPath::Contour& c) {
  double area = 0.0;
  for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++)
    area += double(c[j].x) * c[i].y - double(c[i].x) * c[j].y;
  return float(area / 2.0);
}

// Enough sides that the chords stay within a tenth of a pixel of the circle.
int ArcSteps(float radius, float sweep) {
  // A chord lies at most r(1 - cos(step/2)) inside its arc; setting that to 0.1 gives the step.
  // Radius 10 yields 0.283 radians, so a full circle takes 23 sides.
  float r = std::max(radius, 0.5f);
  float step = 2.0f * std::acos(std::max(0.0f, 1.0f - 0.1f / r));
  return std::clamp(int(std::ceil(std::fabs(sweep) / std::max(step, 0.05f))), 2, 256);
}

}  // namespace

void AppendArc(VectorPath::Contour& to, PointF centre, float radius, float a0, float a1) {
  int n = ArcSteps(radius, a1 - a0);
  for (int i = 0; i <= n; ++i) {
    float a = a0 + (a1 - a0) * float(i) / float(n);
    to.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
}

void VectorPath::AddPolygon(Contour points, bool hole) {
  if (points.size() < 3) return;
  float area = SignedArea(points);
  if (area == 0.0f) return;
  // Solids are kept with positive area and holes with negative; points turning the other way are
  // reversed. Zero area was dropped above because it has no direction.
  if ((area > 0.0f) == hole) std::reverse(points.begin(), points.end());
  contours_.push_back(std::move(points));
}

void VectorPath::AddCircle(PointF centre, float radius, bool hole) {
  AddEllipse(centre, radius, radius, hole);
}

void VectorPath::AddEllipse(PointF centre, float rx, float ry, bool hole) {
  if (rx <= 0.0f || ry <= 0.0f) return;
  int n = ArcSteps(std::max(rx, ry), 2.0f * kPi);
  Contour c;
  for (int i = 0; i < n; ++i) {
    float a = 2.0f * kPi * float(i) / float(n);
    c.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
  }
  AddPolygon(std::move(c), hole);
}

void VectorPath::AddRect(float left, float top, float right, float bottom, bool hole) {
  AddPolygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, hole);
}

void VectorPath::AddRoundRect(float left, float top, float right, float bottom, float radius, bool hole) {
  // A 20 x 10 box with radius 8 gets 5, half its shorter side, so opposite corners cannot overlap.
  float r = std::clamp(radius, 0.0f, std::min(right - left, bottom - top) / 2.0f);
  if (r <= 0.0f) {
    AddRect(left, top, right, bottom, hole);
    return;
  }
  Contour c;
  AppendArc(c, {right - r, top + r}, r, -kPi / 2, 0.0f);
  AppendArc(c, {right - r, bottom - r}, r, 0.0f, kPi / 2);
  AppendArc(c, {left + r, bottom - r}, r, kPi / 2, kPi);
  AppendArc(c, {left + r, top + r}, r, kPi, 1.5f * kPi);
  AddPolygon(std::move(c), hole);
}

void VectorPath::AddStroke(const Contour& line, float width, bool roundCaps) {
  float h = width / 2.0f;
  if (line.empty() || h <= 0.0f) return;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    PointF p = line[i], q = line[i + 1];
    float dx = q.x - p.x, dy = q.y - p.y, len = std::hypot(dx, dy);
    if (len < 1e-4f) continue;
    float nx = -dy / len * h, ny = dx / len * h;
    AddPolygon({{p.x + nx, p.y + ny}, {q.x + nx, q.y + ny}, {q.x - nx, q.y - ny}, {p.x - nx, p.y - ny}});
  }
  // Flat ends leave out the first and last disc and keep the joints; a single point gives a dot
  // with round caps and nothing without.
  size_t first = roundCaps ? 0 : 1, last = roundCaps ? line.size() : line.size() - 1;
  for (size_t i = first; i < last; ++i) AddCircle(line[i], h);
}

void VectorPath::AddDashedStroke(const Contour& line, float width, float on, float off) {
  // `on` must be above zero: with both lengths zero the loop below would never advance.
  if (line.empty() || on <= 0.0f || off < 0.0f) return;
  Contour dash{line.front()};
  bool drawing = true;
  float left = on;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    PointF p = line[i], q = line[i + 1];
    float len = std::hypot(q.x - p.x, q.y - p.y), at = 0.0f;
    while (len - at > left) {
      at += left;
      PointF cut{p.x + (q.x - p.x) * at / len, p.y + (q.y - p.y) * at / len};
      if (drawing) {
        dash.push_back(cut);
        AddStroke(dash, width, false);
      }
      dash = {cut};
      drawing = !drawing;
      left = drawing ? on : off;
    }
    // What is left of a dash or gap runs on round the corner: with 6 on and 4 off, a first segment
    // of 8 leaves 2 of gap for the next.
    left -= len - at;
    if (drawing) dash.push_back(q);
  }
  if (drawing && dash.size() > 1) AddStroke(dash, width, false);
}

void VectorPath::AddArrowHead(PointF tip, float dx, float dy, float length, float width, float grow) {
  float len = std::hypot(dx, dy);
  if (len < 1e-6f || length <= 0.0f || width <= 0.0f) return;
  float ux = dx / len, uy = dy / len;
  PointF base{tip.x - ux * length, tip.y - uy * length};
  PointF a{base.x - uy * width / 2, base.y + ux * width / 2};
  PointF b{base.x + uy * width / 2, base.y - ux * width / 2};
  if (grow > 0.0f) {
    // Offsetting a triangle's edges by `grow` scales it about its incentre.
    float la = std::hypot(b.x - tip.x, b.y - tip.y), lb = std::hypot(a.x - tip.x, a.y - tip.y), lt = width;
    float perimeter = la + lb + lt;
    PointF in{(la * a.x + lb * b.x + lt * tip.x) / perimeter, (la * a.y + lb * b.y + lt * tip.y) / perimeter};
    float area = std::fabs((b.x - a.x) * (tip.y - a.y) - (tip.x - a.x) * (b.y - a.y)) / 2.0f;
    // The incentre's distance to each edge is 2 * area / perimeter. Length 4 and width 6 give 1.5,
    // so growing by 1.5 doubles the triangle.
    float k = (2.0f * area / perimeter + grow) / (2.0f * area / perimeter);
    for (PointF* p : {&tip, &a, &b}) *p = {in.x + (p->x - in.x) * k, in.y + (p->y - in.y) * k};
  }
  AddPolygon({tip, a, b});
}
