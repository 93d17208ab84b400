/*
 * Answers position questions about routes and roads: where a distance along a route lies and which
 * way it points, which road is nearest a point, and how house numbers and points on a street
 * convert into each other. Route finds its segment by the running distances of its vertices.
 * World's searches go through the roads or house ranges in turn, and those that start from a point
 * project it onto segments in a flat plane around it. House numbers are taken as evenly spread
 * along their range's line, whichever way the conversion goes.
 */
#include "platform/engine/world/World.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/engine/PropertyFields.h"

namespace world {

int Road::Limit() const {
  if (maxspeed > 0) return maxspeed;
  struct ClassSpeed {
    const char* highway;
    int kmh;
  };
  static const ClassSpeed speeds[] = {
      {"motorway", 120}, {"trunk", 100},        {"primary", 70},     {"secondary", 60},
      {"tertiary", 50},  {"unclassified", 50},  {"residential", 30}, {"living_street", 10},
      {"service", 20},   {"motorway_link", 80}, {"trunk_link", 60},  {"primary_link", 50},
  };
  for (const auto& s : speeds)
    if (highway == s.highway) return s.kmh;
  // A class not in the table, such as secondary_link, ends up here.
  return 30;
}

size_t Route::SegmentAt(double d) const {
  if (v.size() < 2) return 0;
  // Finds the first vertex beyond d and steps back one. With vertices at 0, 50 and 120 m, d = 50
  // gives segment 1, the one starting there, and d = 200 is held to segment 1 as well, the last.
  auto it = std::upper_bound(v.begin(), v.end(), d,
                             [](double value, const RouteVertex& x) { return value < x.dist; });
  size_t i = it == v.begin() ? 0 : size_t(it - v.begin()) - 1;
  return std::min(i, v.size() - 2);
}

TPuntoCoord Route::PointAt(double d) const {
  if (v.empty()) return TPuntoCoord();
  if (v.size() == 1) return v[0].coord;
  size_t i = SegmentAt(d);
  double len = v[i + 1].dist - v[i].dist;
  double t = len > 0 ? std::clamp((d - v[i].dist) / len, 0.0, 1.0) : 0.0;
  return v[i].coord.Interpola(v[i + 1].coord, t);
}

double Route::HeadingAt(double d) const {
  if (v.size() < 2) return 0.0;
  size_t i = SegmentAt(d);
  // A zero-length segment (a node repeated) takes the heading of the next real one.
  while (i + 2 < v.size() && v[i + 1].dist - v[i].dist <= 0.0) ++i;
  return v[i].coord.Rumbo(v[i + 1].coord);
}

World::World() {
  root.reset(new TElementoGPS(teLista, "Data"));
  waypoints = root->AddChild(new TElementoGPS(teLista, "Waypoints"));
  routes = root->AddChild(new TElementoGPS(teLista, "Routes"));
  tracks = root->AddChild(new TElementoGPS(teListaTracks, "Tracks"));
  files.reset(new TElementoGPS(teLista, "Files"));
  // The data tree shows the open files under the data root as well.
  root->Enlaza(files.get());
  // Owned by its unique_ptr, like files, and linked into the tree rather than added as a child;
  // its parent is set by hand.
  sample.reset(CreaMuestraDeCampos());
  sample->parent = root.get();
  root->Enlaza(sample.get());
}

namespace {

struct Projection {
  double t;
  double metres;
};

// Nearest point of segment a-b to p, in a local plane around p.
Projection ProjectOnSegment(const TPuntoCoord& p, const TPuntoCoord& a, const TPuntoCoord& b) {
  TProyeccionLocal plane(p);
  TPuntoPlano pa = plane.AlPlano(a), pb = plane.AlPlano(b);
  double dx = pb.x - pa.x, dy = pb.y - pa.y;
  double len2 = dx * dx + dy * dy;
  // The point p is the plane's origin. With a at (-3, 4) and b at (7, 4), t is 30 / 100 = 0.3 and
  // the nearest point (0, 4) lies 4 m away. Clamping keeps it between the ends, and a segment of
  // no length counts as its first end.
  double t = len2 > 0 ? std::clamp(-(pa.x * dx + pa.y * dy) / len2, 0.0, 1.0) : 0.0;
  double x = pa.x + t * dx, y = pa.y + t * dy;
  return {t, std::sqrt(x * x + y * y)};
}

}  // namespace

NearestOnRoad World::NearestRoad(const TPuntoCoord& p) const {
  NearestOnRoad best;
  best.metres = std::numeric_limits<double>::infinity();
  for (size_t r = 0; r < roads.size(); ++r) {
    const auto& ns = roads[r].nodes;
    for (size_t i = 0; i + 1 < ns.size(); ++i) {
      const TPuntoCoord& a = nodes[ns[i]].coord;
      const TPuntoCoord& b = nodes[ns[i + 1]].coord;
      Projection pr = ProjectOnSegment(p, a, b);
      // Strictly nearer, so on a tie the road listed first stays.
      if (pr.metres < best.metres) {
        best.road = int(r);
        best.segment = i;
        best.t = pr.t;
        best.metres = pr.metres;
        best.point = a.Interpola(b, pr.t);
      }
    }
  }
  // With no segment to measure, the infinite starting value is replaced, so that callers see -1 in
  // both road and metres.
  if (best.road < 0) best.metres = -1.0;
  return best;
}

namespace {

// Distance along a polyline to the point nearest p, the polyline's length and how far p
// lies from it.
struct AlongLine {
  double along = 0.0;
  double length = 0.0;
  double metres = std::numeric_limits<double>::infinity();
};

AlongLine ProjectOnLine(const std::vector<TPuntoCoord>& line, const TPuntoCoord& p) {
  AlongLine best;
  double walked = 0.0;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    double len = line[i].Distancia(line[i + 1]);
    Projection pr = ProjectOnSegment(p, line[i], line[i + 1]);
    if (pr.metres < best.metres) {
      best.metres = pr.metres;
      best.along = walked + pr.t * len;
    }
    walked += len;
  }
  best.length = walked;
  return best;
}

int RoundToStep(double value, int from, int step) {
  double k = std::round((value - from) / step);
  return from + int(k) * step;
}

}  // namespace

int World::HouseNumberAt(int road, const TPuntoCoord& p) const {
  if (road < 0 || size_t(road) >= roads.size()) return -1;
  const HouseRange* nearest = nullptr;
  AlongLine at;
  for (const auto& range : ranges) {
    // A street is often several ways; its house numbers run along the whole of it.
    if (range.road < 0 || range.line.size() < 2) continue;
    if (range.road != road && (roads[road].name.empty() || roads[range.road].name != roads[road].name))
      continue;
    AlongLine a = ProjectOnLine(range.line, p);
    if (a.metres < at.metres) {
      at = a;
      nearest = &range;
    }
  }
  if (!nearest) return -1;
  double f = at.length > 0 ? at.along / at.length : 0.0;
  // Falling numbering steps down from its start. In 2 to 20 by twos, a point 0.4 along gives 9.2,
  // which snaps to 10; in 20 to 2 it gives 12.8 and snaps to 12.
  int step = nearest->to >= nearest->from ? nearest->step : -nearest->step;
  int n = RoundToStep(nearest->from + f * (nearest->to - nearest->from), nearest->from, step);
  // Snapping can overshoot when the span is no multiple of the step: 1 to 8 by twos gives 9 at the
  // far end, held to 8 here.
  return std::clamp(n, std::min(nearest->from, nearest->to), std::max(nearest->from, nearest->to));
}

namespace {

// Measures the whole line first, then uses up the wanted length segment by segment. Segments of 30
// m and 70 m with f = 0.5 leave 20 m for the second, so its fraction is about 0.286. The last
// segment takes whatever rounding leaves over, and an empty line gives a default coordinate.
TPuntoCoord PointAlong(const std::vector<TPuntoCoord>& line, double f) {
  double total = 0.0;
  for (size_t i = 0; i + 1 < line.size(); ++i) total += line[i].Distancia(line[i + 1]);
  double wanted = f * total;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    double len = line[i].Distancia(line[i + 1]);
    if (wanted <= len || i + 2 == line.size())
      return line[i].Interpola(line[i + 1], len > 0 ? std::min(1.0, wanted / len) : 0.0);
    wanted -= len;
  }
  return line.empty() ? TPuntoCoord() : line.front();
}

}  // namespace

bool World::HouseNumberPoint(const std::string& street, int number, TPuntoCoord& at) const {
  for (const auto& range : ranges) {
    if (range.road < 0 || roads[range.road].name != street || range.line.size() < 2) continue;
    int lo = std::min(range.from, range.to), hi = std::max(range.from, range.to);
    if (number < lo || number > hi) continue;
    // In a range of 1 to 21 by twos, 14 lies between the ends but is not one of its numbers, so
    // the search goes on.
    if (range.step == 2 && (number - range.from) % 2 != 0) continue;
    // Holds for falling ranges too: 14 in 20 to 2 is -6 / -18, a third of the way along.
    double f = range.to == range.from ? 0.0 : double(number - range.from) / (range.to - range.from);
    at = PointAlong(range.line, f);
    return true;
  }
  return false;
}

bool World::HouseNumberPointOn(const std::vector<int>& streetRoads, int number, TPuntoCoord& at) const {
  for (const auto& range : ranges) {
    if (std::find(streetRoads.begin(), streetRoads.end(), range.road) == streetRoads.end()) continue;
    if (range.line.size() < 2) continue;
    int lo = std::min(range.from, range.to), hi = std::max(range.from, range.to);
    if (number < lo || number > hi) continue;
    if (range.step == 2 && (number - range.from) % 2 != 0) continue;
    double f = range.to == range.from ? 0.0 : double(number - range.from) / (range.to - range.from);
    at = PointAlong(range.line, f);
    return true;
  }
  return false;
}

// The middle of the street's longest road.
bool World::RoadsMiddle(const std::vector<int>& streetRoads, TPuntoCoord& at) const {
  std::vector<TPuntoCoord> best;
  // Below zero so that a road of a single node, whose length is 0, can still be chosen.
  double bestLength = -1.0;
  for (int r : streetRoads) {
    if (r < 0 || size_t(r) >= roads.size() || roads[r].nodes.empty()) continue;
    std::vector<TPuntoCoord> line;
    double length = 0.0;
    for (int n : roads[r].nodes) {
      if (!line.empty()) length += line.back().Distancia(nodes[n].coord);
      line.push_back(nodes[n].coord);
    }
    if (length > bestLength) {
      bestLength = length;
      best = std::move(line);
    }
  }
  if (best.empty()) return false;
  at = best.size() < 2 ? best.front() : PointAlong(best, 0.5);
  return true;
}

bool World::StreetPoint(const std::string& street, TPuntoCoord& at) const {
  for (const auto& road : roads) {
    if (road.name != street || road.nodes.empty()) continue;
    std::vector<TPuntoCoord> line;
    for (int n : road.nodes) line.push_back(nodes[n].coord);
    // Unlike in RoadsMiddle, the first road that matches settles it, however short it is.
    at = line.size() < 2 ? line.front() : PointAlong(line, 0.5);
    return true;
  }
  return false;
}

}  // namespace world
