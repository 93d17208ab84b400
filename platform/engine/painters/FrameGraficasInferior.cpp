/*
 * Reads an elevation profile and paints the part selected by the zoom level as a grid, filled
 * ground, a smooth line and a marker for the car. Refresh loads the points through the subclass's
 * LeePerfil, at most once per clock tick, and the queries and zoom steps call it first. Scales
 * then derives the shown distances, the elevation range and the grid steps, which the painting
 * methods only read. Prepare is what runs Scales, so it has to come before Paint.
 */
#include "platform/engine/painters/FrameGraficasInferior.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/ElementoGPS.h"
#include "platform/engine/TickCount.h"
#include "platform/engine/painters/CoverageCanvas.h"
#include "platform/engine/painters/PainterText.h"

using namespace painter_text;

namespace {

constexpr double kMinSpan = 200.0;       // metres shown at the deepest zoom step
constexpr double kOnTrackMetres = 30.0;  // the car counts as on a track this near it
constexpr double kMinAltStep = 5.0;      // metres between elevation grid lines, at least
const TColorIG kMarker = TColorIG::FromRGB(0xE5, 0x39, 0x35);
const TColorIG kWhite = TColorIG::FromRGB(0xFF, 0xFF, 0xFF);

// 1, 2 or 5 times a power of ten, near x.
double NiceStep(double x) {
  // Written as a negation so that NaN is caught along with zero and negatives, which have no
  // usable logarithm.
  if (!(x > 0.0)) return 1.0;
  double p = std::pow(10.0, std::floor(std::log10(x)));
  double m = x / p;
  // For 37 the power is 10 and m is 3.7, giving 50.
  return (m < 1.5 ? 1.0 : m < 3.5 ? 2.0 : m < 7.5 ? 5.0 : 10.0) * p;
}

std::string DistanceLabel(double metres, double step) {
  char text[32];
  // The format follows the step so that neighbouring labels stay distinct: 1500 reads "1.5 km" at
  // a step of 500, while 1050 reads "1050 m" at a step of 50.
  if (step >= 1000.0)
    std::snprintf(text, sizeof text, "%.0f km", metres / 1000.0);
  else if (step >= 100.0 && metres >= 1000.0)
    std::snprintf(text, sizeof text, "%.1f km", metres / 1000.0);
  else
    std::snprintf(text, sizeof text, "%.0f m", metres);
  return text;
}

int Px(float v) {
  return int(std::lround(v));
}

}  // namespace

void TFrameGraficasInferior::Inicializa(TMundoDemo* datos) {
  datos_ = datos;
  // Forces the next Refresh to read the new data even within the same tick.
  read_ = false;
}

void TFrameGraficasInferior::Refresh() {
  uint32_t tick = GetTickCountAdv();
  if (read_ && tick == readTick_) return;
  read_ = true;
  readTick_ = tick;
  points_.clear();
  onGraph_ = false;
  // LeePerfil may answer false and still have filled the points; the graph is then shown without
  // the car.
  if (datos_ && datos_->motor.Loaded()) onGraph_ = LeePerfil(datos_->motor, tick, points_, position_);
  onGraph_ = onGraph_ && !points_.empty();
  // A profile that got shorter may no longer allow the current zoom level.
  level_ = std::min(level_, MaxLevel());
}

bool TFrameGraficasInferior::HasData() {
  Refresh();
  return !points_.empty();
}

bool TFrameGraficasInferior::HayRuta() {
  return datos_ && datos_->motor.Loaded() && datos_->motor.NavigationActive(GetTickCountAdv());
}

int TFrameGraficasInferior::MaxLevel() const {
  double length = Length();
  // A length of 1000 m gives log2(5), about 2.3, so level 2 is the deepest and shows 250 m.
  return length <= kMinSpan ? 0 : int(std::floor(std::log2(length / kMinSpan)));
}

bool TFrameGraficasInferior::CanZoomDins() {
  Refresh();
  return level_ < MaxLevel();
}

bool TFrameGraficasInferior::CanZoomFora() {
  Refresh();
  return level_ > 0;
}

bool TFrameGraficasInferior::Has_Current_Position() {
  Refresh();
  return onGraph_;
}

double TFrameGraficasInferior::Posicion() {
  Refresh();
  return position_;
}

void TFrameGraficasInferior::ZoomIn() {
  // The test refreshes first, so the level is checked against the current length.
  if (CanZoomDins()) ++level_;
}

void TFrameGraficasInferior::ZoomOut() {
  if (CanZoomFora()) --level_;
}

// Interpolates linearly between the points either side of d and holds the end elevations beyond
// them. The binary search needs the points in ascending distance.
double TFrameGraficasInferior::AltAt(double d) const {
  if (points_.empty()) return 0.0;
  auto after = std::lower_bound(points_.begin(), points_.end(), d,
                                [](const Punto& p, double at) { return p.dist < at; });
  if (after == points_.begin()) return points_.front().alt;
  if (after == points_.end()) return points_.back().alt;
  const Punto& a = *(after - 1);
  double len = after->dist - a.dist;
  return len > 0.0 ? a.alt + (after->alt - a.alt) * (d - a.dist) / len : after->alt;
}

void TFrameGraficasInferior::Scales() {
  double length = Length(), span = length / std::pow(2.0, level_);
  // The centre follows the car or else keeps its last value; the initial -1 and a centre beyond a
  // shorter profile fall back to the middle.
  if (onGraph_)
    centre_ = position_;
  else if (centre_ < 0.0 || centre_ > length)
    centre_ = length / 2.0;
  // Clamping keeps the whole span on the profile: with 1000 m, level 2 and the car at 50 m, from_
  // would be -75 and becomes 0, so 0 to 250 m is shown.
  from_ = std::clamp(centre_ - span / 2.0, 0.0, std::max(0.0, length - span));
  to_ = from_ + span;
  // The ends of the shown part usually fall between points, so their interpolated elevations must
  // count too.
  double low = std::min(AltAt(from_), AltAt(to_)), high = std::max(AltAt(from_), AltAt(to_));
  for (const Punto& p : points_)
    if (p.dist >= from_ && p.dist <= to_) {
      low = std::min(low, p.alt);
      high = std::max(high, p.alt);
    }
  // Elevations from 102 to 161 give 59 / 3, rounded to a step of 20, and so a range of 100 to 180.
  altStep_ = std::max(kMinAltStep, NiceStep((high - low) / 3.0));
  low_ = std::floor(low / altStep_) * altStep_;
  high_ = std::ceil(high / altStep_) * altStep_;
  // A profile flat at 100 m gets 95 to 105. The range must not be empty, because Y divides by it.
  if (high_ - low_ < altStep_) {  // flat on a step: a step of room either side
    low_ -= altStep_;
    high_ += altStep_;
  }
  // At least 1 m, so the grid loop moves on even when the span is zero.
  distStep_ = std::max(1.0, NiceStep(span / 4.0));
}

void TFrameGraficasInferior::Prepare() {
  Refresh();
  Scales();
}

float TFrameGraficasInferior::X(const TRectIG& area, double d) const {
  double span = to_ - from_;
  // With no distance to spread over, everything falls in the middle of the area.
  if (span <= 0.0) return float(area.left) + float(area.Width()) / 2.0f;
  return float(area.left + (d - from_) / span * area.Width());
}

float TFrameGraficasInferior::Y(const TRectIG& area, double alt) const {
  return float(area.bottom - (alt - low_) / (high_ - low_) * area.Height());
}

TRectIG TFrameGraficasInferior::PlotArea(IDC& idc, const TRectIG& rect, float escala, bool& labels) {
  // Below 80 by 40 scaled units there is no room for text, and the graph takes all but a thin
  // edge.
  labels = rect.Width() >= Px(80 * escala) && rect.Height() >= Px(40 * escala);
  int edge = std::max(1, Px(escala));
  TRectIG area(rect.left + edge, rect.top + edge, rect.right - edge, rect.bottom - edge);
  if (!labels) return area;
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", high_);
  int wide = Extent(idc, text).cx;
  std::snprintf(text, sizeof text, "%.0f", low_);
  wide = std::max(wide, Extent(idc, text).cx);
  int tall = Extent(idc, "0").cy;
  // The left margin holds the wider of the two extreme labels, and half a text height on top
  // leaves room for the highest one, which is centred on its line.
  return TRectIG(rect.left + wide + Px(5 * escala), rect.top + tall / 2 + edge, rect.right - Px(8 * escala),
                 rect.bottom - tall - Px(2 * escala));
}

// Grid lines at every step; labels where they do not run into the last one, kept inside
// the frame's rectangle.
void TFrameGraficasInferior::PaintGrid(IDC& idc, const TRectIG& rect, const TRectIG& area, float escala,
                                       bool labels) {
  int tall = labels ? Extent(idc, "0").cy : 0;
  // Starts far below the area so that the first label always passes the overlap test.
  int lastTop = area.bottom + 1000;
  // The small tolerance keeps rounding in the repeated additions from losing the top line.
  for (double alt = low_; alt <= high_ + 1e-6; alt += altStep_) {
    // The lowest line would fall just outside the area, so it moves up one pixel.
    int y = std::min(Px(Y(area, alt)), area.bottom - 1);
    idc.SetBrush(colorRejilla, 0);
    idc.Rectangle(area.left, y, area.right, y + 1);
    if (!labels || y + tall / 2 > lastTop) continue;
    lastTop = y - tall / 2;
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", alt);
    Draw(idc, text, TRectIG(rect.left, y - tall / 2, area.left - Px(3 * escala), y + tall / 2 + 1),
         kRight | kVCenter, colorTexto);
  }
  int lastRight = rect.left - 1;
  // Starts at the first multiple of the step inside the part shown: from 130 m with a step of 50,
  // at 150 m.
  for (double d = std::ceil(from_ / distStep_) * distStep_; d <= to_ + 1e-6; d += distStep_) {
    int x = std::min(Px(X(area, d)), area.right - 1);
    idc.SetBrush(colorRejilla, 0);
    idc.Rectangle(x, area.top, x + 1, area.bottom);
    if (!labels) continue;
    std::string text = DistanceLabel(d, distStep_);
    int wide = Extent(idc, text).cx + 2;
    int left = std::clamp(x - wide / 2, rect.left, rect.right - wide);
    if (left <= lastRight) continue;
    lastRight = left + wide + Px(4 * escala);
    Draw(idc, text, TRectIG(left, area.bottom + Px(escala), left + wide, area.bottom + Px(escala) + tall),
         kCenter, colorTexto);
  }
}

// The ground under the line, a column at a time; its top edge lies under the line, which
// is drawn smooth over it.
void TFrameGraficasInferior::PaintGround(IDC& idc, const TRectIG& area) {
  idc.SetBrush(colorRelleno, 0);
  double span = to_ - from_;
  for (int x = area.left; x < area.right; ++x) {
    // Each column is sampled at its middle.
    double d = from_ + (span > 0.0 ? (x + 0.5 - area.left) / area.Width() * span : 0.0);
    float top = Y(area, AltAt(d));
    int full = std::max(area.top, int(std::ceil(top)));
    idc.Rectangle(x, full, x + 1, area.bottom);
    // The pixel cut by the surface is blended by its covered share: a top of 10.25 fills from row
    // 11 down and gives row 10 an opacity of 191.
    if (full > area.top && full <= area.bottom)
      idc.SetPixel(x, full - 1, colorRelleno, int((full - top) * 255.0f));
  }
}

void TFrameGraficasInferior::PaintProfile(IDC& idc, const TRectIG& area, float escala) {
  PaintGround(idc, area);
  // The canvas is kept between paints and recreated only when the size changes. The negative
  // height makes it top-down, so row 0 is the area's top.
  if (canvas_.Width() != area.Width() || canvas_.AbsHeight() != area.Height())
    CoverageCanvas::MakeTransparent(canvas_, area.Width(), -area.Height());
  else
    CoverageCanvas::Clear(canvas_);
  CoverageCanvas canvas(canvas_);
  // Canvas coordinates start at the area's corner, hence the subtraction.
  auto at = [&](double d, double alt) { return PointF{X(area, d) - area.left, Y(area, alt) - area.top}; };
  VectorPath::Contour line;
  if (to_ > from_) {
    // Interpolated end points carry the line right up to both borders, even when no profile point
    // lies inside.
    line.push_back(at(from_, AltAt(from_)));
    for (const Punto& p : points_)
      if (p.dist > from_ && p.dist < to_) line.push_back(at(p.dist, p.alt));
    line.push_back(at(to_, AltAt(to_)));
  } else {
    // A profile without length becomes a level line across the whole width.
    line = {{0.0f, at(from_, AltAt(from_)).y}, {float(area.Width()), at(from_, AltAt(from_)).y}};
  }
  VectorPath stroke;
  stroke.AddStroke(line, std::max(1.2f, 1.7f * escala));
  canvas.Fill(stroke, colorGrafica);
  if (onGraph_ && position_ >= from_ - 1e-6 && position_ <= to_ + 1e-6) {
    PointF car = at(position_, AltAt(position_));
    VectorPath mast, ring, dot;
    float w = std::max(1.0f, escala);
    mast.AddRect(car.x - w / 2, car.y, car.x + w / 2, float(area.Height()));
    ring.AddCircle(car, 4.2f * escala);
    dot.AddCircle(car, 3.0f * escala);
    // Painted from back to front: the dot covers the ring's middle and leaves a white rim of 1.2
    // scaled units.
    canvas.Fill(mast, kMarker, 200);
    canvas.Fill(ring, kWhite);
    canvas.Fill(dot, kMarker);
  }
  idc.StretchDIBits_Transparent(area, TRectIG(0, 0, area.Width(), area.Height()), &canvas_,
                                TColoresIG::F_None);
}

void TFrameGraficasInferior::Paint(IDC& idc, const TRectIG& rect, bool conFondo, float escala) {
  // Emptied first, so an early return does not leave the area of an earlier paint behind.
  area_ = TRectIG();
  if (conFondo) {
    idc.SetBrush(colorFondo, 0);
    idc.Rectangle(rect);
  }
  Refresh();
  if (rect.IsEmpty() || points_.empty()) return;
  if (escala <= 0.0f) escala = 1.0f;
  // Set before PlotArea, whose margins come from measuring the labels.
  ScopedFont font(idc, Px(10 * escala), false);
  bool labels = false;
  TRectIG area = PlotArea(idc, rect, escala, labels);
  if (area.IsEmpty()) return;
  area_ = area;
  // The profile goes over the grid, and the axes come last, just outside the area.
  PaintGrid(idc, rect, area, escala, labels);
  PaintProfile(idc, area, escala);
  int w = std::max(1, Px(escala));
  idc.SetBrush(colorEjes, 0);
  idc.Rectangle(area.left - w, area.top, area.left, area.bottom + w);
  idc.Rectangle(area.left - w, area.bottom, area.right, area.bottom + w);
}

namespace {

// The car's place along a line of track points, when it lies within kOnTrackMetres.
bool PlaceOnTrack(const std::vector<TPuntoTrack>& track, const TPuntoCoord& car, double& along) {
  if (track.empty()) return false;
  TProyeccionLocal plane(track.front().coord);
  TPuntoPlano c = plane.AlPlano(car);
  double best = 1e300;
  for (size_t i = 0; i < track.size(); ++i) {
    TPuntoPlano a = plane.AlPlano(track[i].coord);
    // The last point is paired with itself, which gives t 0 and lets a track of one point work.
    TPuntoPlano b = i + 1 < track.size() ? plane.AlPlano(track[i + 1].coord) : a;
    double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // The projection is clamped to the segment, so the nearest place is never beyond its ends.
    double t = len2 > 0 ? std::clamp(((c.x - a.x) * dx + (c.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    double ex = a.x + t * dx - c.x, ey = a.y + t * dy - c.y, d2 = ex * ex + ey * ey;
    if (d2 < best) {
      best = d2;
      along = track[i].dist + (i + 1 < track.size() ? t * (track[i + 1].dist - track[i].dist) : 0.0);
    }
  }
  // Squared distances are compared, so the limit is 900. The nearest distance is left in along
  // even when the answer is false.
  return best <= kOnTrackMetres * kOnTrackMetres;
}

}  // namespace

bool TFrameGraficasInferior_Track::LeePerfil(world::WorldEngine& motor, uint32_t tick,
                                             std::vector<Punto>& puntos, double& posicion) {
  // An element that is set but is not a track yields no points; the demo track stands in only when
  // no element is set.
  auto* track = elemento ? dynamic_cast<TTrackRutaBase*>(elemento) : motor.world().demoTrack;
  if (!track) return false;
  for (const TPuntoTrack& p : track->puntos) puntos.push_back({p.dist, double(p.coord.alt)});
  // The points are already filled, so these conditions decide only whether the car is marked.
  if (!trackActual || !motor.drive().Started() || !motor.drive().HasFix(tick)) return false;
  return PlaceOnTrack(track->puntos, motor.drive().At(tick).pos, posicion);
}

bool TFrameGraficasInferior_Ruta::LeePerfil(world::WorldEngine& motor, uint32_t tick,
                                            std::vector<Punto>& puntos, double& posicion) {
  if (!motor.NavigationActive(tick)) return false;
  world::DriveState s = motor.drive().At(tick);
  if (!s.route) return false;
  for (const world::RouteVertex& v : s.route->v) puntos.push_back({v.dist, double(v.coord.alt)});
  posicion = s.dist;
  // Without a fix the route's profile is still shown, only without the car.
  return motor.drive().HasFix(tick);
}
