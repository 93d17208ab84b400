/*
 * Reduces a manoeuvre to road angles and widths from which a picture can be drawn and looked up.
 * ShapeOfManoeuvre finds the junction's node, takes the route's direction before and after it,
 * turns the roads there into branches relative to the arrival and marks one as the exit. When no
 * node matches or the route is empty, the kind of turn alone gives the shape.
 */
#include "platform/engine/painters/JunctionShape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kLookMetres = 15.0;
constexpr int kResidentialWidth = 9;

int WidthOfClass(const std::string& highway) {
  if (highway == "motorway" || highway == "trunk") return 13;
  if (highway == "primary") return 12;
  if (highway == "secondary") return 11;
  if (highway == "tertiary") return 10;
  return kResidentialWidth;
}

// Rounds to the nearest five and folds into -175 to 180: 272 becomes 270 and then -90, while -180
// becomes 180, so straight back has a single value.
int Normalise(double degrees) {
  int a = int(std::lround(degrees / 5.0)) * 5;
  a = ((a % 360) + 360) % 360;
  return a > 180 ? a - 360 : a;
}

int AngleGap(int a, int b) {
  int d = std::abs(a - b) % 360;
  return d > 180 ? 360 - d : d;
}

// The distance along the route `metres` from d, round the seam of a loop.
double Along(const world::Route& r, double d, double metres) {
  // On a loop of 1000 metres, 15 metres back from 5 gives -10, which the added length turns into
  // 990. Off a loop the clamp stops at the route's ends.
  double to = d + metres;
  if (r.loop && r.Length() > 0) to = std::fmod(std::fmod(to, r.Length()) + r.Length(), r.Length());
  return std::clamp(to, 0.0, r.Length());
}

// Coordinates are compared exactly, so a position matches only a node with the very same numbers.
// A valid fromRoad limits the search to that road.
int NodeAt(const world::World& w, const world::Manoeuvre& m) {
  auto match = [&](const world::Road& road) {
    for (int n : road.nodes)
      if (w.nodes[n].coord.lat == m.at.lat && w.nodes[n].coord.lon == m.at.lon) return n;
    return -1;
  };
  if (m.fromRoad >= 0 && m.fromRoad < int(w.roads.size())) return match(w.roads[m.fromRoad]);
  for (const auto& road : w.roads)
    if (int n = match(road); n >= 0) return n;
  return -1;
}

struct RawBranch {
  double bearing;
  int width;
};

std::vector<RawBranch> RoadsAt(const world::World& w, int node) {
  std::vector<RawBranch> out;
  const TPuntoCoord& at = w.nodes[node].coord;
  for (const auto& road : w.roads)
    for (size_t k = 0; k < road.nodes.size(); ++k) {
      if (road.nodes[k] != node) continue;
      // A road passing through the node gives two branches, one toward each neighbour; a road
      // ending there gives one.
      for (int step : {-1, 1}) {
        long j = long(k) + step;
        if (j < 0 || j >= long(road.nodes.size())) continue;
        out.push_back({at.Rumbo(w.nodes[road.nodes[j]].coord), WidthOfClass(road.highway)});
      }
    }
  return out;
}

void AddBranch(JunctionShape& shape, int angle, int width, bool exit) {
  for (auto& b : shape.branches)
    if (b.angle == angle) {
      b.width = std::max(b.width, width);
      b.exit = b.exit || exit;
      return;
    }
  shape.branches.push_back({angle, width, exit});
}

void Finish(JunctionShape& shape) {
  std::sort(shape.branches.begin(), shape.branches.end(),
            [](const JunctionBranch& a, const JunctionBranch& b) { return a.angle < b.angle; });
}

}  // namespace

// An arrival 9 wide, a road 12 wide ahead and an exit 9 wide to the right give "9,0/12>90/9".
std::string JunctionShape::Key() const {
  std::string key = std::to_string(inWidth);
  for (const auto& b : branches)
    key += (b.exit ? ">" : ",") + std::to_string(b.angle) + "/" + std::to_string(b.width);
  return key;
}

const JunctionBranch& JunctionShape::Exit() const {
  for (const auto& b : branches)
    if (b.exit) return b;
  return branches.front();
}

JunctionShape ShapeOfKind(int kind) {
  static const int kAngles[8] = {0, 45, 90, 135, 180, -135, -90, -45};
  JunctionShape shape;
  shape.inWidth = kResidentialWidth;
  shape.branches.push_back({kAngles[std::clamp(kind, 0, 7)], kResidentialWidth, true});
  return shape;
}

JunctionShape ShapeOfManoeuvre(const world::World& w, const world::Route& route, const world::Manoeuvre& m) {
  int node = NodeAt(w, m);
  if (node < 0 || route.Empty()) return ShapeOfKind(m.kind);
  const TPuntoCoord& at = w.nodes[node].coord;
  double arriving = route.PointAt(Along(route, m.dist, -kLookMetres)).Rumbo(at);
  int leaving = Normalise(at.Rumbo(route.PointAt(Along(route, m.dist, kLookMetres))) - arriving);
  JunctionShape shape;
  shape.inWidth = kResidentialWidth;
  for (const RawBranch& b : RoadsAt(w, node)) {
    int angle = Normalise(b.bearing - arriving);
    if (AngleGap(angle, 180) <= 20)
      shape.inWidth = std::max(shape.inWidth, b.width);
    else
      AddBranch(shape, angle, b.width, false);
  }
  // The route leaves by the road nearest its own direction; none near it: a way of its own.
  JunctionBranch* exit = nullptr;
  for (auto& b : shape.branches)
    if (AngleGap(b.angle, leaving) <= 20 &&
        (!exit || AngleGap(b.angle, leaving) < AngleGap(exit->angle, leaving)))
      exit = &b;
  // A U-turn with `leaving` at 180 finds no exit above, because roads within 20 degrees of
  // straight back went into inWidth; it gets a branch of its own.
  if (exit)
    exit->exit = true;
  else
    AddBranch(shape, leaving, kResidentialWidth, true);
  // Sorting has to wait until the exit is marked, since it moves the elements `exit` points at. It
  // also makes the key independent of the order of the roads.
  Finish(shape);
  return shape;
}
