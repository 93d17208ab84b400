/*
 * Draws junction views and the speed camera sign, and keeps them for reuse. A view is made by
 * laying the roads down first and the arrow over them, with one geometry and one style per view
 * size. Callers enter through JunctionPicture or ManoeuvrePicture, which lock the shared store and
 * let ViewOf find or make the picture by its shape's key. ManoeuvrePicture first tries a second
 * map that spares it working out the shape. The camera sign lives outside the store and its lock.
 */
#include "platform/engine/painters/ManoeuvrePictures.h"

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "platform/engine/painters/ArrowPath.h"
#include "platform/engine/painters/CoverageCanvas.h"

namespace {

constexpr float kDegree = 3.14159265358979f / 180.0f;

// Colours of the two kinds of view.
struct ViewStyle {
  TColorIG road, roadEdge, arrow, arrowEdge;
  bool edges;
};
const ViewStyle kNextStyle{TColorIG::FromRGB(0xCF, 0xD8, 0xDC), TColorIG::FromRGB(0x54, 0x6E, 0x7A),
                           TColorIG::FromRGB(0x1E, 0x88, 0xE5), TColorIG::FromRGB(0xFF, 0xFF, 0xFF), true};
// The two zero edge colours are not used, because `edges` is false.
const ViewStyle kLaterStyle{TColorIG::FromRGB(0x60, 0x7D, 0x8B), 0, TColorIG::FromRGB(0xFF, 0xFF, 0xFF), 0,
                            false};
const TColorIG kTile = TColorIG::FromRGB(0x26, 0x32, 0x38);
const TColorIG kKey = TColorIG(0xFF00FF);

// Geometry at the full size, scaled for the smaller view.
struct ViewGeometry {
  float scale;  // picture size / 64
  PointF centre;
  float reach;  // from the centre to a road's end
};

// Angle 0 points up and 90 to the right; the cosine is subtracted because y grows downward. From
// (32, 35), 10 pixels at 90 degrees lead to (42, 35).
PointF Toward(PointF from, int angle, float distance) {
  return {from.x + distance * std::sin(angle * kDegree), from.y - distance * std::cos(angle * kDegree)};
}

void DrawRoads(CoverageCanvas& canvas, const JunctionShape& shape, const ViewGeometry& g,
               const ViewStyle& st) {
  // All edges go into one path and are filled before the roads, so the road colour covers them
  // where roads meet and no edge line crosses the junction.
  VectorPath edge, road;
  auto add = [&](PointF end, int width) {
    float w = width * g.scale;
    if (st.edges) edge.AddStroke({g.centre, end}, w + 2.0f * g.scale);
    road.AddStroke({g.centre, end}, w);
  };
  // One and a half times the reach takes the arriving road past the bottom of the picture: 35 +
  // 43.5 = 78.5 in the view of 64.
  add({g.centre.x, g.centre.y + g.reach * 1.5f}, shape.inWidth);
  for (const auto& b : shape.branches) add(Toward(g.centre, b.angle, g.reach * 1.5f), b.width);
  if (st.edges) canvas.Fill(edge, st.roadEdge);
  canvas.Fill(road, st.road);
}

// The way through: up the arriving road, round the corner, out along the exit.
ArrowPath WayThrough(const JunctionShape& shape, const ViewGeometry& g) {
  int angle = shape.Exit().angle;
  float radius = 9.0f * g.scale;
  // At full size the U-turn starts 7.2 right of the centre and its half circle of the same radius
  // ends 7.2 left of it.
  float side = angle == 180 ? 0.8f * radius : 0.0f;  // a U-turn comes back beside itself
  float bottom = g.centre.y + g.reach * 0.95f;
  ArrowPath path({g.centre.x + side, bottom}, 0);
  // The corner's arc starts before the centre by its tangent length.
  float tangent = std::fabs(angle) >= 179 ? 0.0f : radius * std::tan(std::fabs(angle) * kDegree / 2.0f);
  path.Forward(std::max(1.0f, bottom - g.centre.y - std::min(tangent, g.reach * 0.5f)));
  if (angle != 0) path.Turn(float(angle == 180 ? -180 : angle), angle == 180 ? side : radius);
  PointF end = path.End();
  float travelled = std::hypot(end.x - g.centre.x, end.y - g.centre.y);
  // Places the arrow's tip at 0.78 of the reach. For a right turn at full size that is 22.6, less
  // the 9 travelled and 12 for the head, so 1.6 of straight stem remains; the minimum of 1 keeps a
  // stem after the corner on sharper turns.
  path.Forward(std::max(1.0f, g.reach * 0.78f - travelled - 12.0f * g.scale));
  return path;
}

void DrawWay(CoverageCanvas& canvas, const JunctionShape& shape, const ViewGeometry& g, const ViewStyle& st) {
  ArrowPath way = WayThrough(shape, g);
  // The head length of 12 must match the 12 that WayThrough leaves free at the end of its path.
  float w = 7.0f * g.scale, head = 12.0f * g.scale, across = 19.0f * g.scale;
  if (st.edges) {
    VectorPath edge;
    AddArrow(edge, way, w, head, across, 1.5f * g.scale);
    canvas.Fill(edge, st.arrowEdge);
  }
  VectorPath arrow;
  AddArrow(arrow, way, w, head, across);
  canvas.Fill(arrow, st.arrow);
}

std::unique_ptr<TDibIG> MakeNextView(const JunctionShape& shape) {
  auto dib = std::make_unique<TDibIG>();
  CoverageCanvas::MakeTransparent(*dib, kNextManoeuvreSize, -kNextManoeuvreSize);
  CoverageCanvas canvas(*dib);
  ViewGeometry g{1.0f, {32.0f, 35.0f}, 29.0f};
  DrawRoads(canvas, shape, g, kNextStyle);
  DrawWay(canvas, shape, g, kNextStyle);
  return dib;
}

// Drawn with alpha over the tile, then the corners outside it set hard to the key colour
// and the whole made 16 bits without alpha.
std::unique_ptr<TDibIG> MakeLaterView(const JunctionShape& shape) {
  auto dib = std::make_unique<TDibIG>();
  constexpr float n = kLaterManoeuvreSize;
  CoverageCanvas::MakeTransparent(*dib, kLaterManoeuvreSize, kLaterManoeuvreSize);
  CoverageCanvas canvas(*dib);
  VectorPath tile, outside;
  tile.AddRect(0, 0, n, n);
  canvas.Fill(tile, kTile);
  // For 40 pixels the scale is 0.625, the centre (20, 22) and the reach 17.
  ViewGeometry g{n / 64.0f, {n / 2.0f, n / 2.0f + 2.0f}, n / 2.0f - 3.0f};
  DrawRoads(canvas, shape, g, kLaterStyle);
  DrawWay(canvas, shape, g, kLaterStyle);
  // A full square with a rounded hole leaves just the four corners. They are filled last because
  // roads can run into them, and hard because a blend with the key colour would no longer equal
  // it.
  outside.AddRect(0, 0, n, n);
  outside.AddRoundRect(0, 0, n, n, 6.0f, true);
  canvas.Fill(outside, kKey, 255, true);
  dib->SetHasAlpha(false);
  dib->ConvertDIB(16);
  return dib;
}

std::unique_ptr<TDibIG> MakeSpeedCamera() {
  auto dib = std::make_unique<TDibIG>();
  constexpr float n = kSpeedCameraSize;
  CoverageCanvas::MakeTransparent(*dib, kSpeedCameraSize, -kSpeedCameraSize);
  CoverageCanvas canvas(*dib);
  auto triangle = [](float inset) {
    float h = n * 0.866f;
    // Moving a triangle's sides inward by a distance lowers the top by twice that and raises the
    // base by it once, hence 1.6 and 0.8. An inset of 6 thus moves the sides in by 4.8, and
    // dividing the height by the root of three keeps them equal.
    float top = (n - h) / 2.0f + inset * 1.6f, bottom = (n + h) / 2.0f - inset * 0.8f;
    float half = (bottom - top) / 1.732f;
    return VectorPath::Contour{{n / 2, top}, {n / 2 + half, bottom}, {n / 2 - half, bottom}};
  };
  VectorPath red, white, body, lens, glass;
  red.AddPolygon(triangle(0.5f));
  white.AddPolygon(triangle(6.0f));
  canvas.Fill(red, TColorIG::FromRGB(0xD3, 0x2F, 0x2F));
  canvas.Fill(white, TColorIG::FromRGB(0xFF, 0xFF, 0xFF));
  body.AddRoundRect(n * 0.31f, n * 0.52f, n * 0.69f, n * 0.74f, 2.0f);
  body.AddRect(n * 0.36f, n * 0.47f, n * 0.47f, n * 0.53f);
  canvas.Fill(body, TColorIG::FromRGB(0x21, 0x21, 0x21));
  lens.AddCircle({n * 0.53f, n * 0.63f}, n * 0.085f);
  canvas.Fill(lens, TColorIG::FromRGB(0xFF, 0xFF, 0xFF));
  glass.AddCircle({n * 0.53f, n * 0.63f}, n * 0.05f);
  canvas.Fill(glass, TColorIG::FromRGB(0x21, 0x21, 0x21));
  dib->ConvertDIB_16xAlpha(false);
  return dib;
}

// A junction is known by where it is, the roads the route joins there and the turn; field
// reads find its picture there without working its shape out again.
using JunctionId = std::tuple<double, double, int, int, int, bool>;

// `views` owns the pictures and `junctions` merely points at them, so removing a view would leave
// dangling pointers there. The lock covers both maps.
struct PictureStore {
  std::mutex lock;
  std::map<std::string, std::unique_ptr<TDibIG>> views;
  std::map<JunctionId, TDibIG*> junctions;
};

PictureStore& Store() {
  static PictureStore store;
  return store;
}

// The caller must already hold the lock. The mutex is not recursive, which is why ManoeuvrePicture
// calls this and not JunctionPicture.
TDibIG* ViewOf(PictureStore& store, const JunctionShape& shape, bool later) {
  auto& slot = store.views[(later ? "L" : "N") + shape.Key()];
  if (!slot) slot = later ? MakeLaterView(shape) : MakeNextView(shape);
  return slot.get();
}

}  // namespace

TDibIG* JunctionPicture(const JunctionShape& shape, bool later) {
  PictureStore& store = Store();
  std::lock_guard<std::mutex> hold(store.lock);
  return ViewOf(store, shape, later);
}

TDibIG* ManoeuvrePicture(const world::World& w, const world::Route& route, const world::Manoeuvre& m,
                         bool later) {
  PictureStore& store = Store();
  std::lock_guard<std::mutex> hold(store.lock);
  // The route itself is not part of the id, so routes that take the same turn between the same
  // roads share the picture made for the first.
  JunctionId id{m.at.lat, m.at.lon, m.fromRoad, m.toRoad, m.kind, later};
  auto known = store.junctions.find(id);
  if (known != store.junctions.end()) return known->second;
  return store.junctions[id] = ViewOf(store, ShapeOfManoeuvre(w, route, m), later);
}

TDibIG* SpeedCameraPicture() {
  static const std::unique_ptr<TDibIG> picture = MakeSpeedCamera();
  return picture.get();
}
