/*
 * Paints back to front: ground, roads, other lines, mist, symbols, names, cursor, pin and, last,
 * the car. Draw packs scene, colours, clip and scale into a Frame for its painting steps. Roads
 * are projected once into roadLines_, which road painting and road naming both read; symbols_
 * links symbols to their names in the same way. The placer gathers the boxes of arrow, symbols and
 * names in that order, so whatever comes earlier has first claim on the space. Member vectors are
 * scratch space reused between frames, so one instance can draw only one frame at a time.
 */
#include "platform/engine/map/MapRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FontIG.h"
#include "platform/engine/map/MapSymbols.h"

namespace engine_map {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Lines are kept this far (in pixels of scale 1) beyond the view, for their width.
constexpr int kLineMargin = 48;
// Names stand on a road stretch whose direction turns less than this (degrees).
constexpr double kStraightEnough = 16.0;
// 3-D: symbols and names farther than where things shrink below these are left out.
constexpr double kFarthestSymbol = 0.4, kFarthestName = 0.55;
// Text sizes at scale 1; both are multiplied by the frame's scale before a label is fetched.
constexpr int kRoadNameSize = 12, kPointNameSize = 11;

// Rounds to an odd whole width of at least 1, so that a flat line has a middle pixel: 3.5 gives 3,
// 4 gives 5 and 0.5 gives 1.
int Odd(double width) {
  return std::max(1, 2 * static_cast<int>(std::lround((width - 1) / 2)) + 1);
}

// Blends each channel by t, which must stay within 0 to 1 or the result may not fit a byte. With t
// = 0.35, channels 214 and 242 give 223.8, rounded to 224.
TColorIG Mix(TColorIG a, TColorIG b, double t) {
  auto ch = [&](int x, int y) { return uint8_t(std::lround(x + (y - x) * t)); };
  return TColorIG::FromRGB(ch(a.R(), b.R()), ch(a.G(), b.G()), ch(a.B(), b.B()));
}

// Radians from the x axis; since screen y grows downwards, positive angles turn clockwise.
double Angle(double dx, double dy) {
  return std::atan2(dy, dx);
}

// Keeps a text upright: angles in (-90, 90] degrees. Within 2 degrees of level or of a
// quarter turn it is drawn level or turned a whole quarter, pixel for pixel.
double Upright(double a) {
  while (a > kPi / 2) a -= kPi;
  while (a <= -kPi / 2) a += kPi;
  const double snap = 2.0 * kPi / 180;
  if (std::fabs(a) < snap) return 0.0;
  // Both signs end at the same quarter turn: 89 and -89 degrees each become 90, so near-vertical
  // names all read in one direction.
  if (std::fabs(a) > kPi / 2 - snap) return kPi / 2;
  return a;
}

}  // namespace

// What the steps of one Draw call share. It holds references into the caller's scene and must not
// outlive that call.
struct MapRenderer::Frame {
  const MapScene& scene;
  const MapProjection& projection;
  const MapColours& colours;
  TRectIG clip;    // where this frame draws
  TRectIG limits;  // lines are kept within
  double zoom;     // metres a pixel of the zoom step at scale 1
  int scale;
};

// Outline thickness that grows with the scale in whole pixels: 2 at scale 1, 3 at scale 2 (from
// 3.2), 5 at scale 3 (from 4.8).
int MapRenderer::HaloOf(const Frame& f) {
  return std::max(1, static_cast<int>(std::lround(1.6 * f.scale)));
}

void MapRenderer::Draw(IDC& dc, const MapScene& scene) {
  TDibIG* surface = dc.Surface();
  // Cleared before the early returns, so a call that draws nothing also reports no name boxes.
  labelBoxes_.clear();
  if (!surface || !scene.world) return;
  const TRectIG& rect = scene.projection.params().rect;
  TRectIG previous = dc.GetClipRect();
  TRectIG bounds(0, 0, surface->Width(), surface->AbsHeight());
  // A null clip means that none is set, and the whole surface then stands in for it.
  TRectIG clip = (previous.IsNull() ? bounds : bounds.Intersect(previous)).Intersect(rect);
  if (clip.IsEmpty()) return;
  int scale = std::max(1, scene.scale);
  TRectIG limits = rect;
  // Grown from the full rectangle and not from the clip, so lines are cut at the same places when
  // only a part is redrawn.
  limits.Inflate(kLineMargin * scale, kLineMargin * scale);
  Frame f{scene, scene.projection, ColoursFor(scene.night), clip, limits, scene.zoomMetresPerPixel, scale};
  dc.SelectClipRect(clip);
  PaintGround(dc, f);
  CollectRoads(f);
  PaintRoads(dc, f);
  PaintLines(dc, f);
  if (f.projection.Is3D()) PaintHaze(dc, f);
  TRectIG area = clip;
  // Names keep two pixels away from the clip's edge; PaintRoadNames shrinks its own area by the
  // same amount.
  area.Inflate(-2, -2);
  placer_.Reset(area);
  placedNames_.clear();
  double carX = 0, carY = 0;
  // The test allows the line margin around the view, so an arrow whose centre lies just outside
  // still shows its visible part. carX and carY count only once ToScreen has succeeded.
  bool carShown = scene.hasCar && f.projection.ToScreen(scene.car, carX, carY) && carX > limits.left &&
                  carX < limits.right && carY > limits.top && carY < limits.bottom;
  // Reserved now although the arrow is painted last: names placed later keep clear of it.
  if (carShown) placer_.Reserve(ArrowBox(carX, carY, scale));
  PaintSymbols(dc, f);
  // The symbols have reserved their boxes by this point. Road names go before point names and so
  // win where both want the same spot.
  if (!scene.quick) {
    PaintRoadNames(dc, f);
    PaintPointNames(dc, f);
  }
  if (scene.cursorOn) {
    double x, y, unit;
    // The unit is used only inside ScreenPoint's own test; the cursor, like the pin, is drawn at
    // the full scale and does not shrink with distance.
    if (ScreenPoint(f, scene.cursor, x, y, unit)) DrawCursor(dc, x, y, scale, f.colours);
  }
  if (scene.pickOn) {
    double x, y, unit;
    if (ScreenPoint(f, scene.pick, x, y, unit)) DrawPick(dc, x, y, scale, f.colours);
  }
  if (carShown) PaintCar(dc, f, carX, carY);
  // Hands the context back with the clip it came with, where a null one means removing the clip
  // altogether.
  if (previous.IsNull()) {
    dc.Fin_SelectClipRgn();
  } else {
    dc.SelectClipRect(previous);
  }
}

// The arrow points where the heading runs on the screen, which in 3-D is not simply the
// heading less the map's turn.
void MapRenderer::PaintCar(IDC& dc, const Frame& f, double x, double y) {
  const MapScene& s = f.scene;
  double aheadX, aheadY;
  double angle = s.carHeading - s.projection.params().rotation;
  // Projects a point 20 m along the heading and measures the direction to it on the screen. Taking
  // y - aheadY flips the downward axis, so a point straight to the right gives 90 degrees. If that
  // point can't be projected or falls on the car itself, the plain difference of angles stays.
  if (f.projection.ToScreen(s.car.Desplaza(s.carHeading, 20.0), aheadX, aheadY) &&
      std::hypot(aheadX - x, aheadY - y) > 1e-3)
    angle = std::atan2(aheadX - x, y - aheadY) * 180 / kPi;
  DrawArrow(dc, x, y, angle, f.scale, s.carFix, f.colours);
}

void MapRenderer::PaintGround(IDC& dc, const Frame& f) {
  dc.SetBrush(f.colours.land, 0);
  int landTop = f.clip.top;
  if (f.projection.Is3D()) {
    double horizon = f.projection.HorizonY();
    double top = f.projection.params().rect.top;
    // Clamped to the clip: a horizon above it leaves no sky rows, one below it leaves no land.
    landTop = std::clamp(static_cast<int>(std::floor(horizon)), f.clip.top, f.clip.bottom);
    for (int y = f.clip.top; y < landTop; ++y) {
      // Each row is shaded at its middle, measured from the view's top and not the clip's, so a
      // partial redraw matches its surroundings. The test on horizon also keeps the divisor above
      // zero.
      double t = horizon > top ? std::clamp((y + 0.5 - top) / (horizon - top), 0.0, 1.0) : 1.0;
      dc.SetBrush(Mix(f.colours.sky, f.colours.skyHorizon, t), 0);
      dc.Rectangle(f.clip.left, y, f.clip.right, y + 1);
    }
    dc.SetBrush(f.colours.land, 0);
  }
  dc.Rectangle(f.clip.left, landTop, f.clip.right, f.clip.bottom);
}

// Ground beyond the far limit is not drawn: a mist from the horizon down hides where the
// roads end.
void MapRenderer::PaintHaze(IDC& dc, const Frame& f) {
  double horizon = f.projection.HorizonY(), far = f.projection.FarY();
  // The mist runs on past the far limit by 6% of the view's height, so roads fade in instead of
  // starting at a hard edge.
  double end = far + 0.06 * f.projection.params().rect.Height();
  TColorIG mist = Mix(f.colours.skyHorizon, f.colours.land, 0.35);
  dc.SetBrush(mist, 0);
  int from = std::max(f.clip.top, static_cast<int>(std::floor(horizon)));
  int to = std::min(f.clip.bottom, static_cast<int>(std::ceil(end)));
  for (int y = from; y < to; ++y) {
    double t = std::clamp((y + 0.5 - horizon) / (end - horizon), 0.0, 1.0);
    // Opaque at the horizon and clear at the end, falling faster than a straight ramp: halfway
    // down, 0.5 to the power 1.6 is about 0.33, an alpha of 84.
    dc.RectangleA(TRectIG(f.clip.left, y, f.clip.right, y + 1), static_cast<int>(255 * std::pow(1 - t, 1.6)));
  }
}

void MapRenderer::UpdateRoadBounds(const world::World& w) {
  // The boxes and classes are kept as long as the world's address and its number of roads stay the
  // same; both vectors run parallel to w.roads.
  if (boundsWorld_ == &w && roadBounds_.size() == w.roads.size()) return;
  boundsWorld_ = &w;
  roadBounds_.clear();
  roadClasses_.clear();
  for (const world::Road& road : w.roads) {
    // Starts inside out, so a road without nodes keeps a box that meets no view and CollectRoads
    // passes over it.
    Bounds b{1e300, 1e300, -1e300, -1e300};
    for (int n : road.nodes) {
      const TPuntoCoord& c = w.nodes[size_t(n)].coord;
      b.minLat = std::min(b.minLat, c.lat);
      b.maxLat = std::max(b.maxLat, c.lat);
      b.minLon = std::min(b.minLon, c.lon);
      b.maxLon = std::max(b.maxLon, c.lon);
    }
    roadBounds_.push_back(b);
    roadClasses_.push_back(ClassOfHighway(road.highway));
  }
}

void MapRenderer::CollectRoads(const Frame& f) {
  const world::World& w = *f.scene.world;
  UpdateRoadBounds(w);
  roadLines_.Clear();
  Bounds view;
  f.projection.Bounds(kLineMargin, view.minLat, view.minLon, view.maxLat, view.maxLon);
  PathBuilder paths(f.projection, f.limits, roadLines_);
  for (size_t i = 0; i < w.roads.size(); ++i) {
    const Bounds& b = roadBounds_[i];
    // A width of zero means the class is not shown at this zoom. Such roads get no runs at all,
    // which is why neither the painting nor the naming of roads tests for it again.
    if (RoadWidth(roadClasses_[i], f.zoom) <= 0 || b.maxLat < view.minLat || b.minLat > view.maxLat ||
        b.maxLon < view.minLon || b.minLon > view.maxLon)
      continue;
    // The road's index travels as the tag of its runs; PaintRoads and PaintRoadNames use it to
    // find the class and the name again.
    paths.Begin(int(i));
    for (int n : w.roads[i].nodes) paths.Add(w.nodes[size_t(n)].coord);
    paths.End();
  }
}

// Strokes each run with a width for every point, the given width times the shrink there, so that
// lines taper towards the horizon in 3-D. The shrink array runs parallel to the points.
void MapRenderer::StrokeRuns(IDC& dc, const ScreenLines& lines, double width, TColorIG colour) {
  dc.SetPen(colour, 1, 0);
  for (const ScreenLines::Run& run : lines.runs) {
    widths_.resize(run.count);
    for (size_t i = 0; i < run.count; ++i) widths_[i] = float(width * lines.shrink[run.first + i]);
    dc.PolylineWide(lines.points.data() + run.first, widths_.data(), int(run.count));
  }
}

void MapRenderer::PaintRoads(IDC& dc, const Frame& f) {
  const bool flat = !f.projection.Is3D();
  auto fillWidth = [&](RoadClass cls) {
    double w = RoadWidth(cls, f.zoom) * f.scale;
    return flat ? double(Odd(w)) : w;
  };
  // Casings first, all of them, then the fills from the least class up, so that crossings
  // join and greater roads run over lesser ones.
  for (int pass = 0; pass < 2; ++pass) {
    for (int cls = 0; cls < kRoadClasses; ++cls) {
      const RoadPaint& paint = f.colours.roads[cls];
      // Paths have no casing and appear in the second pass only.
      if (pass == 0 && cls == kRoadPath) continue;
      // The casing is wider by one scaled pixel on each side. A minor road at 2 m a pixel and
      // scale 1 has a fill of 5 over a casing of 7, and adding an even number keeps a flat width
      // odd.
      double width = fillWidth(RoadClass(cls)) + (pass == 0 ? 2.0 * f.scale : 0.0);
      dc.SetPen(pass == 0 ? paint.casing : paint.fill, 1, 0);
      for (const ScreenLines::Run& run : roadLines_.runs) {
        if (roadClasses_[size_t(run.tag)] != cls) continue;
        widths_.resize(run.count);
        for (size_t i = 0; i < run.count; ++i) widths_[i] = float(width * roadLines_.shrink[run.first + i]);
        dc.PolylineWide(roadLines_.points.data() + run.first, widths_.data(), int(run.count));
      }
    }
  }
}

// Appends to whatever out already holds, so callers clear it first and can gather many elements
// for one stroke. The tag is 0 because nobody reads it for these lines.
void MapRenderer::CollectElementLine(const Frame& f, const TTrackRutaBase& element, ScreenLines& out) {
  PathBuilder paths(f.projection, f.limits, out);
  paths.Begin(0);
  for (const TPuntoTrack& p : element.puntos) paths.Add(p.coord);
  paths.End();
}

// Walks each run in steps that end at a vertex or where dash and gap change over. The phase
// carries across vertices, so the pattern bends with the line: with on 5 and off 4, a 12 pixel
// segment gives a dash of 5, a gap of 4 and 3 pixels of a dash that the next segment completes
// with 2 more.
void MapRenderer::StrokeDashed(IDC& dc, const ScreenLines& lines, double width, double on, double off,
                               TColorIG colour) {
  dc.SetPen(colour, 1, 0);
  for (const ScreenLines::Run& run : lines.runs) {
    double phase = 0.0;  // distance into the current dash and gap
    dash_.clear();
    const TPointFIG* p = lines.points.data() + run.first;
    for (size_t i = 0; i + 1 < run.count; ++i) {
      double dx = p[i + 1].x - p[i].x, dy = p[i + 1].y - p[i].y, len = std::hypot(dx, dy), at = 0.0;
      // A segment of zero length never enters the loop, which keeps the divisions by len sound.
      while (at < len) {
        double step = std::min(len - at, phase < on ? on - phase : on + off - phase);
        if (phase < on) {
          if (dash_.empty())
            dash_.push_back(TPointFIG(float(p[i].x + dx * at / len), float(p[i].y + dy * at / len)));
          dash_.push_back(
              TPointFIG(float(p[i].x + dx * (at + step) / len), float(p[i].y + dy * (at + step) / len)));
        }
        at += step;
        phase += step;
        if (phase >= on && !dash_.empty()) {
          dc.PolylineWide(dash_.data(), int(dash_.size()), float(width));
          dash_.clear();
        }
        if (phase >= on + off) phase = 0.0;
      }
    }
    // Draws the dash that the run's end cut short.
    if (dash_.size() > 1) dc.PolylineWide(dash_.data(), int(dash_.size()), float(width));
  }
}

void MapRenderer::PaintLines(IDC& dc, const Frame& f) {
  const MapScene& s = f.scene;
  // Visits only the children that really are tracks or routes; a null list counts as empty.
  auto each = [](const TElementoGPS* list, auto&& fn) {
    if (!list) return;
    for (int i = 0; i < list->NumChildren(); ++i)
      if (auto* line = dynamic_cast<const TTrackRutaBase*>(list->Child(i))) fn(*line);
  };
  lines_.Clear();
  each(s.routes, [&](const TTrackRutaBase& r) {
    if (&r != s.routeElement || !s.route) CollectElementLine(f, r, lines_);
  });
  StrokeRuns(dc, lines_, 3.0 * f.scale, f.colours.otherRoute);
  // Tracks under the route being followed, which often runs where a track was recorded.
  lines_.Clear();
  each(s.tracks, [&](const TTrackRutaBase& t) { CollectElementLine(f, t, lines_); });
  StrokeDashed(dc, lines_, 2.0 * f.scale, 5.0 * f.scale, 4.0 * f.scale, f.colours.track);
  if (s.route && !s.route->Empty()) {
    lines_.Clear();
    PathBuilder paths(f.projection, f.limits, lines_);
    paths.Begin(0);
    for (const world::RouteVertex& v : s.route->v) paths.Add(v.coord);
    paths.End();
    double width = RouteWidth(f.zoom) * f.scale;
    if (!f.projection.Is3D()) width = Odd(width);
    StrokeRuns(dc, lines_, width + 2.0 * f.scale, f.colours.route.casing);
    StrokeRuns(dc, lines_, width, f.colours.route.fill);
  }
}

// Gives the screen position and the size unit for a symbol, or false when it should not be drawn.
// x and y may have been written even then.
bool MapRenderer::ScreenPoint(const Frame& f, const TPuntoCoord& c, double& x, double& y,
                              double& unit) const {
  double k = 1.0;
  if (!f.projection.ToScreen(c, x, y, &k)) return false;
  if (f.projection.Is3D()) {
    double right, ahead, east, north;
    f.projection.ToGround(c, east, north);
    f.projection.Turn(east, north, right, ahead);
    if (ahead < f.projection.NearAhead() || ahead > f.projection.FarAhead() || k < kFarthestSymbol)
      return false;
  }
  // Ground nearer than the anchor has k above 1; the cap stops symbols there from growing beyond
  // 1.3 times their size.
  unit = f.scale * std::min(k, 1.3);
  // Points up to 20 units outside the clip still pass, so symbols slide over the edge instead of
  // popping up.
  double reach = 20.0 * unit;
  const TRectIG& r = f.clip;
  return x > r.left - reach && x < r.right + reach && y > r.top - reach && y < r.bottom + reach;
}

// Gathers the visible points first and then draws them, leaving the list for PaintPointNames.
// Waypoints are added first, so other symbols cover them where they meet, but their names get the
// first choice of room.
void MapRenderer::PaintSymbols(IDC& dc, const Frame& f) {
  const MapScene& s = f.scene;
  symbols_.clear();
  auto add = [&](const TBaliza* b, int kind) {
    PointSymbol p{0, 0, 0, b, kind};
    if (ScreenPoint(f, b->coord, p.x, p.y, p.unit)) symbols_.push_back(p);
  };
  if (s.waypoints && f.zoom <= kWaypointsUpTo)
    for (int i = 0; i < s.waypoints->NumChildren(); ++i)
      if (auto* b = dynamic_cast<const TBaliza*>(s.waypoints->Child(i))) add(b, 2);
  if (f.zoom <= kPoisUpTo)
    for (const world::Poi& poi : s.world->pois)
      if (poi.element) add(poi.element, 0);
  if (f.zoom <= kCamerasUpTo)
    for (const world::Camera& camera : s.world->cameras)
      if (camera.element) add(camera.element, 1);
  for (const PointSymbol& p : symbols_) {
    double r = kSymbolRadius * p.unit;
    if (p.kind == 2) {
      sprites_.Draw(dc, SymbolKind::kWaypoint, std::string(), p.x, p.y, p.unit, f.colours);
      // The box is lopsided about the point, reaching 17 units up and 10 to the right but only 2
      // left and 3 down.
      placer_.Reserve(TRectIG(int(p.x - 2 * p.unit), int(p.y - 17 * p.unit), int(p.x + 10 * p.unit),
                              int(p.y + 3 * p.unit)));
      continue;
    }
    if (p.kind == 0) {
      sprites_.Draw(dc, SymbolKind::kPoi, p.element->categoria.c_str(), p.x, p.y, p.unit, f.colours);
    } else {
      sprites_.Draw(dc, SymbolKind::kCamera, std::string(), p.x, p.y, p.unit, f.colours);
    }
    placer_.Reserve(TRectIG(int(p.x - r), int(p.y - r), int(std::ceil(p.x + r)), int(std::ceil(p.y + r))));
  }
}

// Draws the name only if the placer grants its box; on false nothing has been drawn or recorded,
// and the caller may try another spot.
bool MapRenderer::PlaceName(IDC& dc, const Frame& f, const LabelImage& image, double cx, double cy,
                            double angle) {
  TRectIG box = LabelPlacer::BoxOf(cx, cy, angle, image.width, image.height);
  if (!placer_.Take(box)) return false;
  PaintLabel(dc, image, cx, cy, angle, f.colours.text, f.colours.halo);
  labelBoxes_.push_back(box.Intersect(f.clip));
  return true;
}

// The parts of a run inside the area, each a polyline of its own.
void MapRenderer::VisiblePieces(const ScreenLines::Run& run, const TRectIG& area) {
  pieces_.Clear();
  PathBuilder::ClipRun(roadLines_, run, area, pieces_);
}

void MapRenderer::PaintRoadNames(IDC& dc, const Frame& f) {
  const world::World& w = *f.scene.world;
  TRectIG area = f.clip;
  area.Inflate(-2, -2);
  // Greatest class first, so names of major roads claim their room before those of lesser ones.
  for (int cls = kRoadClasses - 1; cls >= 0; --cls) {
    if (!ShowsRoadNames(RoadClass(cls), f.zoom)) continue;
    int style = cls >= kRoadPrimary ? FONT_STYLE_BOLD : 0;
    for (const ScreenLines::Run& run : roadLines_.runs) {
      if (roadClasses_[size_t(run.tag)] != cls) continue;
      std::string name = w.roads[size_t(run.tag)].Label();
      const LabelImage* image = labels_.Get(dc, name, kRoadNameSize * f.scale, style, HaloOf(f));
      if (!image) continue;
      VisiblePieces(run, area);
      bool placed = false;
      // One name for each run at most: the pieces are tried in turn until one takes it.
      for (size_t i = 0; i < pieces_.runs.size() && !placed; ++i)
        placed = PlaceAlong(dc, f, pieces_, pieces_.runs[i], name, *image);
    }
  }
}

// The nearly straight stretches of a piece, longest first, that hold `needed` pixels.
void MapRenderer::FindStretches(const ScreenLines& lines, const ScreenLines::Run& run, double needed) {
  stretches_.clear();
  const TPointFIG* p = lines.points.data() + run.first;
  for (size_t from = 0; from + 1 < run.count;) {
    double heading = Angle(p[from + 1].x - p[from].x, p[from + 1].y - p[from].y), length = 0.0;
    size_t to = from;
    while (to + 1 < run.count) {
      double dx = p[to + 1].x - p[to].x, dy = p[to + 1].y - p[to].y;
      // Compared with the stretch's first segment and not the previous one, so a slow curve ends
      // the stretch too. The remainder handles the wrap: 179 and -179 degrees differ by 2, not
      // 358.
      if (std::fabs(std::remainder(Angle(dx, dy) - heading, 2 * kPi)) > kStraightEnough * kPi / 180) break;
      length += std::hypot(dx, dy);
      ++to;
    }
    if (length >= needed) stretches_.push_back({from, to, length});
    // The next stretch starts at the vertex where this one ended; the maximum guarantees progress.
    from = std::max(to, from + 1);
  }
  std::sort(stretches_.begin(), stretches_.end(),
            [](const Stretch& a, const Stretch& b) { return a.length > b.length; });
}

// A road's name on one of the piece's stretches: halfway along, else nearer either end,
// wherever it covers no other name or symbol.
bool MapRenderer::PlaceAlong(IDC& dc, const Frame& f, const ScreenLines& lines, const ScreenLines::Run& run,
                             const std::string& name, const LabelImage& image) {
  const double half = image.width / 2.0;
  FindStretches(lines, run, image.width + 6.0 * f.scale);
  const TPointFIG* p = lines.points.data() + run.first;
  const float* k = lines.shrink.data() + run.first;
  for (const Stretch& st : stretches_) {
    double angle = Upright(Angle(p[st.to].x - p[st.from].x, p[st.to].y - p[st.from].y));
    for (double part : {0.5, 0.4, 0.6, 0.3, 0.7, 0.2, 0.8, 0.1, 0.9}) {
      // Keeps the whole name on the stretch. With a length of 200 and a name 100 wide, the part
      // 0.1 asks for 20 and gets 50. FindStretches only returns stretches longer than the name, so
      // the lower bound never passes the upper.
      double along = std::clamp(st.length * part, half, st.length - half);
      // The stretch's end serves if rounding leaves a little of along after the last segment.
      double cx = p[st.to].x, cy = p[st.to].y, shrink = k[st.to];
      for (size_t i = st.from; i < st.to; ++i) {
        double len = std::hypot(p[i + 1].x - p[i].x, p[i + 1].y - p[i].y);
        if (along <= len) {
          double t = len > 0 ? along / len : 0;
          cx = p[i].x + (p[i + 1].x - p[i].x) * t;
          cy = p[i].y + (p[i + 1].y - p[i].y) * t;
          shrink = k[i] + (k[i + 1] - k[i]) * t;
          break;
        }
        along -= len;
      }
      // Only this spot is too far away; another part of the stretch may be near enough.
      if (f.projection.Is3D() && shrink < kFarthestName) continue;
      bool repeated = std::any_of(placedNames_.begin(), placedNames_.end(), [&](const PlacedName& n) {
        return n.text == name && std::hypot(n.x - cx, n.y - cy) < 3.0 * image.width;
      });
      // The same name already stands within three of its widths, so this piece is given up without
      // trying further spots, and the caller goes on to the next piece.
      if (repeated) return false;
      if (PlaceName(dc, f, image, cx, cy, angle)) {
        placedNames_.push_back({name, cx, cy});
        return true;
      }
    }
  }
  return false;
}

void MapRenderer::PaintPointNames(IDC& dc, const Frame& f) {
  for (const PointSymbol& p : symbols_) {
    bool poi = p.kind == 0 && f.zoom <= kPoiNamesUpTo;
    bool waypoint = p.kind == 2 && f.zoom <= kWaypointNamesUpTo;
    if (!poi && !waypoint) continue;
    std::string name = p.element->name.c_str();
    const LabelImage* image = labels_.Get(dc, name, kPointNameSize * f.scale, 0, HaloOf(f));
    if (!image) continue;
    // Distance from the point to the name's middle: the symbol's radius and one unit more, plus
    // half the name.
    double gap = (kSymbolRadius + 1) * p.unit + image->width / 2.0;
    double cy = waypoint ? p.y - 12 * p.unit : p.y;
    // Tries the right side first, then the left. A waypoint's name sits 12 units higher, and 2
    // further out on the right, to suit its lopsided box. If both sides are taken the name is left
    // out.
    if (!PlaceName(dc, f, *image, p.x + gap + (waypoint ? 2 * p.unit : 0), cy, 0.0))
      PlaceName(dc, f, *image, p.x - gap, cy, 0.0);
  }
}

}  // namespace engine_map
