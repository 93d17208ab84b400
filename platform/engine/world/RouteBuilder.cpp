/*
 * Turns a chain of road legs into a route with vertices, elevations, manoeuvres and cameras.
 * BuildRoute lays the legs' nodes end to end with running distances, fills in elevations along
 * those distances, then compares the headings at each joint to make a manoeuvre with its text,
 * sign and lanes. Cameras come last, placed against the finished line. vertexNode runs parallel to
 * the route's vertices and ties each to its map node.
 */
#include "platform/engine/world/RouteBuilder.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace world {

// Takes the turn in degrees from -180 to 180, positive to the right: 45 is a slight right, -130 a
// sharp left, and 170 or more either way a U-turn.
int ManoeuvreKindOfTurn(double d) {
  double a = std::fabs(d);
  if (a < 20) return kStraight;
  if (a >= 170) return kUTurn;
  if (d > 0) return a < 60 ? kSlightRight : a < 120 ? kRight : kSharpRight;
  return a < 60 ? kSlightLeft : a < 120 ? kLeft : kSharpLeft;
}

std::string InstructionText(int kind, const std::string& roadLabel) {
  static const char* const verbs[] = {"Continue",      "Bear right",      "Turn right", "Turn sharp right",
                                      "Make a U-turn", "Turn sharp left", "Turn left",  "Bear left"};
  // The table is indexed by kind, so its order must follow the kinds' numbers; a kind outside 0 to
  // 7 takes the nearest end.
  std::string text = verbs[std::clamp(kind, 0, 7)];
  if (!roadLabel.empty()) text += " onto " + roadLabel;
  return text;
}

namespace {

char LaneLetter(const std::string& turn) {
  static const struct {
    const char* value;
    char letter;
  } letters[] = {{"through", 'a'},       {"slight_left", 'b'},   {"left", 'c'},        {"sharp_left", 'd'},
                 {"slight_right", 'e'},  {"right", 'f'},         {"sharp_right", 'g'}, {"reverse", 'h'},
                 {"merge_to_left", 'i'}, {"merge_to_right", 'j'}};
  for (const auto& l : letters)
    if (turn == l.value) return l.letter;
  // Also the letter of a lane with no marking, whose turn text is empty.
  return 'n';
}

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = s.find(sep, start);
    // Empty parts are kept, and empty text gives one empty part. Each lane therefore gets at least
    // one letter, which LaneText needs when it capitalises lane[0].
    parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// The lane letter that matches a manoeuvre exactly, and the letters of its side.
char ExactLetter(int kind) {
  static const char exact[] = {'a', 'e', 'f', 'g', 'h', 'd', 'c', 'b'};
  return exact[std::clamp(kind, 0, 7)];
}

const char* SideLetters(int kind) {
  if (kind == kSlightRight || kind == kRight || kind == kSharpRight) return "efgj";
  if (kind == kSlightLeft || kind == kLeft || kind == kSharpLeft) return "bcdi";
  if (kind == kUTurn) return "h";
  return "an";
}

}  // namespace

// One letter per turn, '1' between lanes, and a capital first letter on lanes to take. For a right
// turn "left|through;right" becomes "c1Af".
std::string LaneText(const std::string& turnLanes, int kind) {
  if (turnLanes.empty()) return "";
  std::vector<std::string> lanes;
  for (const auto& lane : Split(turnLanes, '|')) {
    std::string letters;
    for (const auto& turn : Split(lane, ';')) letters += LaneLetter(turn);
    lanes.push_back(letters);
  }
  auto marks = [&](const char* set) {
    std::vector<bool> m;
    for (const auto& lane : lanes) m.push_back(lane.find_first_of(set) != std::string::npos);
    return m;
  };
  char exact[2] = {ExactLetter(kind), 0};
  std::vector<bool> take = marks(exact);
  // No lane shows the exact turn, so lanes marked for the same side are taken: a slight right over
  // "through|right" gives "a1F". If none match either, no lane is capitalised.
  if (std::none_of(take.begin(), take.end(), [](bool b) { return b; })) take = marks(SideLetters(kind));
  std::string text;
  for (size_t i = 0; i < lanes.size(); ++i) {
    if (i) text += '1';
    std::string lane = lanes[i];
    if (take[i]) lane[0] = char(std::toupper(static_cast<unsigned char>(lane[0])));
    text += lane;
  }
  return text;
}

namespace {

void AddVertices(const World& w, const std::vector<RouteLeg>& legs, Route& route,
                 std::vector<int>& vertexNode, std::vector<size_t>& legStart) {
  for (size_t k = 0; k < legs.size(); ++k) {
    const auto& leg = legs[k];
    // A leg's first node is taken to be the last node of the leg before, so it is not added again.
    // Legs of 3 and 4 nodes give 6 vertices and leg starts 0 and 2.
    size_t first = route.v.empty() ? 0 : 1;
    // A vertex carries the road that leaves it, so the joint passes to the new leg's road.
    if (!route.v.empty()) route.v.back().road = leg.road;
    legStart.push_back(route.v.empty() ? 0 : route.v.size() - 1);
    for (size_t i = first; i < leg.nodes.size(); ++i) {
      RouteVertex x;
      x.coord = w.nodes[leg.nodes[i]].coord;
      x.road = leg.road;
      if (!route.v.empty()) x.dist = route.v.back().dist + route.v.back().coord.Distancia(x.coord);
      route.v.push_back(x);
      vertexNode.push_back(leg.nodes[i]);
    }
  }
  if (!route.v.empty()) route.v.back().road = -1;
}

// Nodes without an ele tag take the elevation interpolated between their neighbours.
void FillElevations(const World& w, Route& route, const std::vector<int>& vertexNode) {
  std::vector<size_t> known;
  for (size_t i = 0; i < route.v.size(); ++i)
    if (vertexNode[i] >= 0 && w.nodes[vertexNode[i]].hasEle) known.push_back(i);
  // With no elevation known at all, the vertices keep what they have.
  if (known.empty()) return;
  for (size_t i = 0; i < route.v.size(); ++i) {
    auto after = std::lower_bound(known.begin(), known.end(), i);
    if (after != known.end() && *after == i) continue;
    if (after == known.begin()) {
      route.v[i].coord.alt = route.v[known.front()].coord.alt;
    } else if (after == known.end()) {
      route.v[i].coord.alt = route.v[known.back()].coord.alt;
    } else {
      const auto& a = route.v[*(after - 1)];
      const auto& b = route.v[*after];
      // Weighted by distance along the route: between 100 m at 0 and 140 m at 400, a vertex at 100
      // gets 110. Two known vertices at the same distance would divide by zero, hence the 0.
      double f = b.dist > a.dist ? (route.v[i].dist - a.dist) / (b.dist - a.dist) : 0.0;
      route.v[i].coord.alt = float(a.coord.alt + f * (b.coord.alt - a.coord.alt));
    }
  }
}

// Heading into vertex i and out of it, skipping repeated points.
double HeadingIn(const Route& r, size_t i) {
  // Points under half a metre apart give no dependable heading, so the search goes back to one
  // further off.
  size_t j = i;
  while (j > 0 && r.v[j - 1].coord.Distancia(r.v[i].coord) < 0.5) --j;
  if (j == 0) {
    if (!r.loop) return r.v[0].coord.Rumbo(r.v[1].coord);
    j = r.v.size() - 1;  // the seam: come in along the last segment
    return r.v[j - 1].coord.Rumbo(r.v[j].coord);
  }
  return r.v[j - 1].coord.Rumbo(r.v[i].coord);
}

// Vertex i must not be the last, since the one after it is read.
double HeadingOut(const Route& r, size_t i) {
  size_t j = i + 1;
  while (j + 1 < r.v.size() && r.v[j].coord.Distancia(r.v[i].coord) < 0.5) ++j;
  return r.v[i].coord.Rumbo(r.v[j].coord);
}

double TurnDegrees(double in, double out) {
  // Brings the difference into -180 up to 180 across north: from 350 to 10 is 200 - 180 = 20, a
  // turn to the right.
  double d = std::fmod(out - in + 540.0, 360.0) - 180.0;
  return d;
}

std::string SignText(const World& w, int fromRoad, int node, int toRoad) {
  // A sign recorded for this exact passage wins over the road's own destination. Otherwise the ref
  // "A1" with destination "North;South" gives "#A1|North|South".
  for (const auto& s : w.signs)
    if (s.fromRoad == fromRoad && s.node == node && s.toRoad == toRoad) return s.text;
  const Road& to = w.roads[toRoad];
  if (to.destination.empty()) return "";
  std::string text;
  if (!to.destinationRef.empty()) text = "#" + to.destinationRef;
  for (const auto& d : Split(to.destination, ';')) {
    if (d.empty()) continue;
    if (!text.empty()) text += '|';
    text += d;
  }
  return text;
}

// turn:lanes of `road` when it is driven towards `node`.
std::string LanesInto(const World& w, int road, int node) {
  const Road& r = w.roads[road];
  bool forward = !r.nodes.empty() && r.nodes.back() == node;
  return forward ? r.lanesForward : r.lanesBackward;
}

void AddManoeuvre(const World& w, Route& route, size_t vertex, int node, int fromRoad, int toRoad,
                  double dist) {
  const Road& from = w.roads[fromRoad];
  const Road& to = w.roads[toRoad];
  double turn = TurnDegrees(HeadingIn(route, vertex), HeadingOut(route, vertex));
  int kind = ManoeuvreKindOfTurn(turn);
  // Going straight on along a road of the same label needs no instruction; a real bend on it still
  // gets one.
  if (kind == kStraight && from.Label() == to.Label()) return;
  Manoeuvre m;
  m.dist = dist;
  m.kind = kind;
  m.instruction = InstructionText(kind, to.Label());
  m.sign = SignText(w, fromRoad, node, toRoad);
  m.lanes = LaneText(LanesInto(w, fromRoad, node), kind);
  m.fromRoad = fromRoad;
  m.toRoad = toRoad;
  m.at = route.v[vertex].coord;
  route.manoeuvres.push_back(m);
}

}  // namespace

void BuildRoute(const World& w, const std::vector<RouteLeg>& legs, Route& route) {
  route.v.clear();
  route.manoeuvres.clear();
  route.cameras.clear();
  std::vector<int> vertexNode;
  std::vector<size_t> legStart;
  AddVertices(w, legs, route, vertexNode, legStart);
  if (route.v.size() < 2) return;
  FillElevations(w, route, vertexNode);
  // Set before any manoeuvre is added, because HeadingIn reads it at the seam.
  route.loop = vertexNode.front() >= 0 && vertexNode.front() == vertexNode.back() && legs.size() > 1;
  for (size_t k = 1; k < legs.size(); ++k) {
    size_t at = legStart[k];
    AddManoeuvre(w, route, at, vertexNode[at], legs[k - 1].road, legs[k].road, route.v[at].dist);
  }
  if (route.loop) {
    route.v.back().road = legs.front().road;
    // The seam is turned at vertex 0 but reached at the end, so the distance is the route's length
    // and not that vertex's 0.
    AddManoeuvre(w, route, 0, vertexNode[0], legs.back().road, legs.front().road, route.Length());
  }
  PlaceCameras(w, route);
}

void PlaceCameras(const World& w, Route& route) {
  route.cameras.clear();
  for (size_t c = 0; c < w.cameras.size(); ++c) {
    // A camera belongs to the route only when nearer than 25 metres, and bestDist stays -1 if no
    // segment is.
    double bestMetres = 25.0, bestDist = -1.0;
    for (size_t i = 0; i + 1 < route.v.size(); ++i) {
      const TPuntoCoord& a = route.v[i].coord;
      const TPuntoCoord& b = route.v[i + 1].coord;
      TProyeccionLocal plane(w.cameras[c].coord);
      TPuntoPlano pa = plane.AlPlano(a), pb = plane.AlPlano(b);
      double dx = pb.x - pa.x, dy = pb.y - pa.y, len2 = dx * dx + dy * dy;
      // The camera is the plane's origin, so t is the foot of its perpendicular, held within the
      // segment. From (-30, 10) to (70, 10) t is 0.3 and the camera is 10 metres off. A segment of
      // no length uses its start.
      double t = len2 > 0 ? std::clamp(-(pa.x * dx + pa.y * dy) / len2, 0.0, 1.0) : 0.0;
      double m = std::hypot(pa.x + t * dx, pa.y + t * dy);
      // Strictly nearer, so of two equal passes the earlier one along the route is kept.
      if (m < bestMetres) {
        bestMetres = m;
        bestDist = route.v[i].dist + t * (route.v[i + 1].dist - route.v[i].dist);
      }
    }
    if (bestDist >= 0) route.cameras.push_back({bestDist, int(c)});
  }
  // Found in the world's order, but listed in the order they are met.
  std::sort(route.cameras.begin(), route.cameras.end(),
            [](const RouteCamera& a, const RouteCamera& b) { return a.dist < b.dist; });
}

}  // namespace world
