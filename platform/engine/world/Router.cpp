/*
 * Finds the shortest way by length between two points and shapes it into a route from the car to
 * the place. RouteBetween snaps both points to their nearest roads, picks the node ahead of the
 * car and the one nearest the place, and lets ShortestPath run Dijkstra's search over a graph
 * built afresh for each call. Steps on one road are gathered into legs for BuildRoute, after which
 * the two off-road ends are added.
 */
#include "platform/engine/world/Router.h"

#include <cmath>
#include <limits>
#include <queue>

#include "platform/engine/world/RouteBuilder.h"

namespace world {

namespace {

struct Edge {
  int to;
  int road;
  double metres;
};

std::vector<std::vector<Edge>> Graph(const World& w) {
  std::vector<std::vector<Edge>> g(w.nodes.size());
  for (size_t r = 0; r < w.roads.size(); ++r) {
    const auto& ns = w.roads[r].nodes;
    for (size_t i = 0; i + 1 < ns.size(); ++i) {
      double m = w.nodes[ns[i]].coord.Distancia(w.nodes[ns[i + 1]].coord);
      g[ns[i]].push_back({ns[i + 1], int(r), m});
      if (!w.roads[r].oneway) g[ns[i + 1]].push_back({ns[i], int(r), m});
    }
  }
  return g;
}

// Node path and the road of each step, from start to goal; empty when unreachable.
bool ShortestPath(const World& w, int start, int goal, std::vector<int>& nodes, std::vector<int>& roads) {
  auto g = Graph(w);
  std::vector<double> best(w.nodes.size(), std::numeric_limits<double>::infinity());
  std::vector<int> from(w.nodes.size(), -1), via(w.nodes.size(), -1);
  using Item = std::pair<double, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  best[start] = 0;
  open.push({0, start});
  while (!open.empty()) {
    auto [d, n] = open.top();
    open.pop();
    // Nodes are queued again on each improvement, not updated in place: one queued at 120 m and
    // then at 90 m is expanded at 90, and the 120 entry is dropped here.
    if (d > best[n]) continue;
    if (n == goal) break;
    for (const Edge& e : g[n])
      if (d + e.metres < best[e.to]) {
        best[e.to] = d + e.metres;
        from[e.to] = n;
        via[e.to] = e.road;
        open.push({best[e.to], e.to});
      }
  }
  if (!std::isfinite(best[goal])) return false;
  // Walks back from the goal. The start has no predecessor, so roads ends one shorter than nodes,
  // and empty when start and goal coincide.
  for (int n = goal; n != -1; n = from[n]) {
    nodes.insert(nodes.begin(), n);
    if (from[n] != -1) roads.insert(roads.begin(), via[n]);
  }
  return true;
}

// The end of the nearest segment that the car reaches driving on along `heading`.
int NodeAhead(const World& w, const NearestOnRoad& at, double heading) {
  const auto& ns = w.roads[at.road].nodes;
  int a = ns[at.segment], b = ns[at.segment + 1];
  // The remainder folds the difference into -180..180: bearing 350 against heading 10 gives 20,
  // not 340.
  double toB = std::fabs(std::remainder(at.point.Rumbo(w.nodes[b].coord) - heading, 360.0));
  if (w.roads[at.road].oneway || toB <= 90.0 || at.point.Distancia(w.nodes[a].coord) < 0.5) return b;
  return a;
}

int NearestNode(const World& w, const NearestOnRoad& at) {
  const auto& ns = w.roads[at.road].nodes;
  return at.t < 0.5 ? ns[at.segment] : ns[at.segment + 1];
}

}  // namespace

bool RouteBetween(const World& w, const TPuntoCoord& from, double heading, const TPuntoCoord& to,
                  Route& route) {
  NearestOnRoad a = w.NearestRoad(from), b = w.NearestRoad(to);
  if (a.road < 0 || b.road < 0) return false;
  int start = NodeAhead(w, a, heading), goal = NearestNode(w, b);
  std::vector<int> nodes, roads;
  if (!ShortestPath(w, start, goal, nodes, roads)) return false;
  std::vector<RouteLeg> legs;
  for (size_t i = 0; i < roads.size(); ++i) {
    // Roads 4, 4, 7 over nodes a, b, c, d become leg 4 with a, b, c and leg 7 with c, d, both
    // holding the joint.
    if (legs.empty() || legs.back().road != roads[i]) legs.push_back({roads[i], {nodes[i]}});
    legs.back().nodes.push_back(nodes[i + 1]);
  }
  if (legs.empty()) legs.push_back({a.road, {start, start}});
  BuildRoute(w, legs, route);
  // The car's own point first and the place's last, off the road network's nodes.
  RouteVertex head{from, 0.0, a.road};
  head.coord.alt = route.v.front().coord.alt;
  if (route.loop && !route.manoeuvres.empty()) route.manoeuvres.pop_back();
  double shift = from.Distancia(route.v.front().coord);
  for (auto& x : route.v) x.dist += shift;
  for (auto& m : route.manoeuvres) m.dist += shift;
  route.v.insert(route.v.begin(), head);
  RouteVertex tail{to, route.v.back().dist + route.v.back().coord.Distancia(to), -1};
  tail.coord.alt = route.v.back().coord.alt;
  route.v.back().road = -1;
  route.v.push_back(tail);
  route.loop = false;
  // Cameras are placed only now, against the finished vertices; distances taken earlier would lack
  // the shift made above for the car's own stretch.
  PlaceCameras(w, route);
  return true;
}

}  // namespace world
