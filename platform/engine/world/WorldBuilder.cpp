/*
 * Fills a new World from parsed OpenStreetMap data, or refuses the data with a message naming the
 * line at fault. BuildWorld runs the steps in a fixed order, since later ones look up what earlier
 * ones made: nodes, roads, house numbers, points, signs and last the demo route. Two maps from
 * file ids to indices tie the steps together, and w.nodes runs parallel to data.nodes, so that one
 * index serves for both. Some gaps, such as a sign whose road was cut off, are passed over; others
 * throw Refusal, which BuildWorld turns into the error text.
 */
#include "platform/engine/world/WorldBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_map>

#include "platform/engine/world/RouteBuilder.h"

namespace world {

namespace {

// Thrown from the helpers to give up the whole build; line is where the offending element stands
// in the file. What was added to the World by then stays in it, so after a refusal it is only
// partly filled.
struct Refusal {
  int line;
  std::string what;
};

using IdIndex = std::unordered_map<int64_t, int>;

// Works by exclusion: a highway value not listed here, even an unfamiliar one, counts as a road
// for cars.
bool IsDrivable(const std::string& highway) {
  static const char* const notForCars[] = {
      "footway",      "path",     "cycleway", "steps",           "pedestrian",  "track",    "bridleway",
      "speed_camera", "bus_stop", "crossing", "traffic_signals", "street_lamp", "proposed", "construction"};
  if (highway.empty()) return false;
  for (const char* h : notForCars)
    if (highway == h) return false;
  return true;
}

// "50", "50 km/h" or "30 mph"; 0 for "none", "signals" and the like.
int ParseMaxspeed(const std::string& text) {
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  // Values above 400 count as no limit given, just as zero, negative ones and texts without a
  // number in front do.
  if (end == text.c_str() || v <= 0 || v > 400) return 0;
  // 30 mph is 48.28 km/h, and adding a half before cutting rounds it to 48.
  if (std::string(end).find("mph") != std::string::npos) v = long(v * 1.609344 + 0.5);
  return int(v);
}

bool ParseNumber(const std::string& text, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // Trailing text is allowed, so "12a" reads as 12; infinities and NaN, which strtod accepts, are
  // turned down.
  return end != text.c_str() && std::isfinite(value);
}

void AddNodes(const OsmData& data, World& w, IdIndex& nodeIndex) {
  for (const auto& n : data.nodes) {
    Node node;
    node.id = n.id;
    node.coord = TPuntoCoord(n.lat, n.lon);
    double ele = 0;
    // An unusable elevation is ignored and hasEle stays false; it does not refuse the file as a
    // bad position does.
    if (ParseNumber(TagValue(n.tags, "ele"), ele) && std::fabs(ele) < 10000) {
      node.coord.alt = float(ele);
      node.hasEle = true;
    }
    // The index is the place about to be filled, the same as in data.nodes. Each node has to be
    // pushed, or AddHouseRange, AddPointObjects and AddStops would pair tags with the wrong
    // coordinates.
    nodeIndex[n.id] = int(w.nodes.size());
    w.nodes.push_back(node);
  }
}

void CheckNodes(const OsmData& data) {
  for (const auto& n : data.nodes)
    if (!n.located || std::fabs(n.lat) > 90 || std::fabs(n.lon) > 180)
      throw Refusal{n.line, "node " + std::to_string(n.id) + " has no valid position"};
}

void AddRoad(const OsmWay& way, const IdIndex& nodeIndex, World& w, IdIndex& roadIndex) {
  Road road;
  road.id = way.id;
  road.highway = TagValue(way.tags, "highway");
  road.name = TagValue(way.tags, "name");
  road.ref = TagValue(way.tags, "ref");
  road.maxspeed = ParseMaxspeed(TagValue(way.tags, "maxspeed"));
  const std::string& oneway = TagValue(way.tags, "oneway");
  // In OpenStreetMap -1 means one way against the order of the nodes. Turning the list round below
  // lets the router take node order as the driving direction of any one-way road.
  road.oneway = oneway == "yes" || oneway == "1" || oneway == "true" || oneway == "-1";
  for (int64_t ref : way.nodes) {
    auto it = nodeIndex.find(ref);
    if (it != nodeIndex.end()) road.nodes.push_back(it->second);
  }
  if (oneway == "-1") std::reverse(road.nodes.begin(), road.nodes.end());
  const std::string& lanes = TagValue(way.tags, "turn:lanes");
  road.lanesForward = lanes.empty() ? TagValue(way.tags, "turn:lanes:forward") : lanes;
  road.lanesBackward = TagValue(way.tags, "turn:lanes:backward");
  road.destination = TagValue(way.tags, "destination");
  road.destinationRef = TagValue(way.tags, "destination:ref");
  road.line = way.line;
  // A way with fewer than two known nodes has no segment and does not enter roadIndex, so signs
  // naming it are dropped and a demo route over it is refused.
  if (road.nodes.size() < 2) return;
  roadIndex[way.id] = int(w.roads.size());
  w.roads.push_back(std::move(road));
}

// The road of that name nearest to p, -1 when none has it.
int NearestNamedRoad(const World& w, const std::string& name, const TPuntoCoord& p) {
  int best = -1;
  double bestMetres = std::numeric_limits<double>::infinity();
  for (size_t r = 0; r < w.roads.size(); ++r) {
    if (w.roads[r].name != name) continue;
    for (int n : w.roads[r].nodes) {
      // Compares by the roads' nodes, not by the segments between them; on a tie the first road
      // stays.
      double m = w.nodes[n].coord.Distancia(p);
      if (m < bestMetres) {
        bestMetres = m;
        best = int(r);
      }
    }
  }
  return best;
}

void AddHouseRange(const OsmData& data, const OsmWay& way, const IdIndex& nodeIndex, World& w) {
  const std::string& kind = TagValue(way.tags, "addr:interpolation");
  HouseRange range;
  range.step = kind == "odd" || kind == "even" ? 2 : 1;
  for (int64_t ref : way.nodes) {
    auto it = nodeIndex.find(ref);
    if (it != nodeIndex.end()) range.line.push_back(w.nodes[it->second].coord);
  }
  if (range.line.size() < 2 || way.nodes.size() < 2) return;
  auto first = nodeIndex.find(way.nodes.front());
  auto last = nodeIndex.find(way.nodes.back());
  // Without both end nodes the numbers at the ends are unknown, so the range is dropped; ends that
  // are present but carry no usable number refuse the file instead.
  if (first == nodeIndex.end() || last == nodeIndex.end()) return;
  const OsmNode& a = data.nodes[first->second];
  const OsmNode& b = data.nodes[last->second];
  std::string street = TagValue(way.tags, "addr:street");
  if (street.empty()) street = TagValue(a.tags, "addr:street");
  double from = 0, to = 0;
  // The upper bound keeps the conversions to int below within range.
  if (!ParseNumber(TagValue(a.tags, "addr:housenumber"), from) ||
      !ParseNumber(TagValue(b.tags, "addr:housenumber"), to) || from < 0 || to < 0 || from > 1e6 || to > 1e6)
    throw Refusal{way.line, "house numbers of way " + std::to_string(way.id) + " are missing or not numbers"};
  range.from = int(from);
  range.to = int(to);
  // The middle vertex of the line picks the road, as several ways can share the street's name.
  range.road = NearestNamedRoad(w, street, range.line[range.line.size() / 2]);
  if (range.road >= 0) w.ranges.push_back(std::move(range));
}

std::string PoiCategory(const OsmTags& tags) {
  // The order decides for a node with several of these tags: amenity goes before shop, and shop
  // before tourism.
  for (const char* key : {"amenity", "shop", "tourism"}) {
    const std::string& v = TagValue(tags, key);
    if (!v.empty()) return std::string(key) + "=" + v;
  }
  return "";
}

void AddPointObjects(const OsmData& data, World& w) {
  for (size_t i = 0; i < data.nodes.size(); ++i) {
    const OsmNode& n = data.nodes[i];
    const TPuntoCoord& at = w.nodes[i].coord;
    const std::string& name = TagValue(n.tags, "name");
    if (TagValue(n.tags, "highway") == "speed_camera") {
      Camera c;
      c.coord = at;
      c.limit = ParseMaxspeed(TagValue(n.tags, "maxspeed"));
      std::string label = c.limit > 0 ? "Speed camera " + std::to_string(c.limit) : "Speed camera";
      c.element = new TBaliza(label.c_str(), at, teRadar);
      c.element->limite = c.limit;
      w.mapFile->AddChild(c.element);
      w.cameras.push_back(c);
      // A camera node is not looked at as a town or a point of interest as well.
      continue;
    }
    const std::string& place = TagValue(n.tags, "place");
    if (w.townName.empty() && !name.empty() && (place == "city" || place == "town" || place == "village")) {
      // A name being set is what marks the town as found; SetCentre goes by it to leave this
      // centre alone.
      w.townName = name;
      w.centre = at;
    }
    std::string category = PoiCategory(n.tags);
    if (category.empty() || name.empty()) continue;
    Poi poi;
    poi.element = new TBaliza(name.c_str(), at, tePOI);
    poi.element->categoria = category.c_str();
    poi.street = TagValue(n.tags, "addr:street");
    poi.housenumber = TagValue(n.tags, "addr:housenumber");
    poi.city = TagValue(n.tags, "addr:city");
    poi.postcode = TagValue(n.tags, "addr:postcode");
    w.mapFile->AddChild(poi.element);
    w.pois.push_back(std::move(poi));
  }
}

const OsmMember* MemberWithRole(const OsmRelation& r, char type, const char* role) {
  for (const auto& m : r.members)
    if (m.type == type && m.role == role) return &m;
  return nullptr;
}

bool OnRoad(const Road& road, int node) {
  return std::find(road.nodes.begin(), road.nodes.end(), node) != road.nodes.end();
}

void AddSign(const OsmRelation& r, const IdIndex& nodeIndex, const IdIndex& roadIndex, World& w) {
  const OsmMember* from = MemberWithRole(r, 'w', "from");
  const OsmMember* via = MemberWithRole(r, 'n', "intersection");
  const OsmMember* to = MemberWithRole(r, 'w', "to");
  if (!from || !via || !to) return;
  auto f = roadIndex.find(from->ref), t = roadIndex.find(to->ref);
  auto n = nodeIndex.find(via->ref);
  if (f == roadIndex.end() || t == roadIndex.end() || n == nodeIndex.end()) return;  // cut off by an extract
  // Both roads and the node are known by now, so a node off either road is a contradiction in the
  // data and not a cut.
  if (!OnRoad(w.roads[f->second], n->second) || !OnRoad(w.roads[t->second], n->second))
    throw Refusal{r.line, "junction node " + std::to_string(via->ref) + " of sign " + std::to_string(r.id) +
                              " is not on its roads"};
  DestinationSign s{f->second, n->second, t->second, ""};
  const std::string& ref = TagValue(r.tags, "ref");
  if (!ref.empty()) s.text = "#" + ref;
  const std::string& dest = TagValue(r.tags, "destination");
  size_t start = 0;
  // With ref B12, "Centre;;Station" gives "#B12|Centre|Station": empty items are skipped, and the
  // bar goes in only when there is text before it.
  while (start <= dest.size() && !dest.empty()) {
    size_t at = dest.find(';', start);
    std::string item = dest.substr(start, at == std::string::npos ? std::string::npos : at - start);
    if (!item.empty()) s.text += (s.text.empty() ? "" : "|") + item;
    if (at == std::string::npos) break;
    start = at + 1;
  }
  w.signs.push_back(s);
}

// The member ways in driving order, each joined to the one before at an end node.
std::vector<RouteLeg> RouteLegs(const OsmRelation& r, const IdIndex& roadIndex, const World& w) {
  std::vector<RouteLeg> legs;
  for (const auto& m : r.members) {
    if (m.type != 'w') continue;
    auto it = roadIndex.find(m.ref);
    if (it == roadIndex.end())
      throw Refusal{r.line, "the route runs over a missing road (way " + std::to_string(m.ref) + ")"};
    legs.push_back({it->second, w.roads[it->second].nodes});
  }
  if (legs.size() < 1) throw Refusal{r.line, "the route has no roads"};
  auto joins = [](const RouteLeg& a, int node) { return a.nodes.front() == node || a.nodes.back() == node; };
  // The first leg has no predecessor, so the second decides its direction: nodes 1, 2, 3 followed
  // by a way from 1 to 5 are turned into 3, 2, 1.
  if (legs.size() > 1 && !joins(legs[1], legs[0].nodes.back()))
    std::reverse(legs[0].nodes.begin(), legs[0].nodes.end());
  for (size_t k = 1; k < legs.size(); ++k) {
    int end = legs[k - 1].nodes.back();
    // A ring both starts and ends on the joint; it fits as it is and keeps its own direction.
    if (legs[k].nodes.back() == end && legs[k].nodes.front() != end)
      std::reverse(legs[k].nodes.begin(), legs[k].nodes.end());
    if (legs[k].nodes.front() != end)
      throw Refusal{r.line, "the route is broken between way " +
                                std::to_string(w.roads[legs[k - 1].road].id) + " and way " +
                                std::to_string(w.roads[legs[k].road].id)};
  }
  return legs;
}

// A stop's picture lies in the map's folder or below it: a name that climbs out of it is
// no picture of the map's, and the stop goes without.
bool StaysInMapFolder(const std::string& image) {
  size_t start = 0;
  while (start <= image.size()) {
    size_t end = image.find_first_of("/\\", start);
    if (end == std::string::npos) end = image.size();
    // Only a part that is exactly two dots counts, between slashes of either kind: "a/../b.jpg" is
    // refused, "a..b.jpg" is not.
    if (image.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

// Route points: the relation's stop nodes, which must lie on the route.
void AddStops(const OsmData& data, const OsmRelation& r, const IdIndex& nodeIndex,
              const std::string& imageFolder, World& w) {
  for (const auto& m : r.members) {
    if (m.type != 'n' || m.role != "stop") continue;
    auto it = nodeIndex.find(m.ref);
    if (it == nodeIndex.end())
      throw Refusal{r.line, "route point node " + std::to_string(m.ref) + " is missing"};
    const TPuntoCoord& at = w.nodes[it->second].coord;
    double dist = -1;
    // The first vertex within half a metre wins, so a stop that the route passes twice gets the
    // earlier distance. The route's vertices and distances must be built before this runs.
    for (const auto& x : w.demoRoute.v)
      if (x.coord.Distancia(at) < 0.5) {
        dist = x.dist;
        break;
      }
    if (dist < 0) throw Refusal{r.line, "route point node " + std::to_string(m.ref) + " is not on the route"};
    const OsmNode& n = data.nodes[it->second];
    std::string name = TagValue(n.tags, "name");
    auto* stop = new TBaliza(name.c_str(), at);
    const std::string& text = TagValue(n.tags, "description");
    if (!text.empty()) stop->AddChild(new TAdjunto(TAdjunto::kTexto, text.c_str()));
    const std::string& image = TagValue(n.tags, "image");
    if (!image.empty() && StaysInMapFolder(image))
      stop->AddChild(new TAdjunto(TAdjunto::kFoto, (imageFolder + image).c_str()));
    w.waypoints->AddChild(stop);
    w.demoRoute.stops.push_back({dist, stop});
  }
  // Relation members may come in any order, while a route's stops are kept by distance.
  std::sort(w.demoRoute.stops.begin(), w.demoRoute.stops.end(),
            [](const RouteStop& a, const RouteStop& b) { return a.dist < b.dist; });
}

void AddRouteElements(World& w) {
  std::string name = w.demoRoute.name.empty() ? "Demo drive" : w.demoRoute.name;
  w.demoTrack = new TTrackRutaBase(teTrack, (name + " (track)").c_str());
  w.demoRouteElement = new TTrackRutaBase(teRuta, name.c_str());
  for (const auto& x : w.demoRoute.v) {
    w.demoTrack->Anyade(x.coord);
    w.demoRouteElement->Anyade(x.coord);
  }
  w.tracks->AddChild(w.demoTrack);
  w.routes->AddChild(w.demoRouteElement);
  w.demoRouteElement->flags |= kElementoActivo;
}

void AddDemoRoute(const OsmData& data, const IdIndex& nodeIndex, const IdIndex& roadIndex,
                  const std::string& imageFolder, World& w) {
  for (const auto& r : data.relations) {
    // Only the first matching relation is used; without one the demo route stays empty and the
    // build still succeeds.
    if (TagValue(r.tags, "type") != "route" || TagValue(r.tags, "route") != "demo_drive") continue;
    w.demoRoute.name = TagValue(r.tags, "name");
    BuildRoute(w, RouteLegs(r, roadIndex, w), w.demoRoute);
    if (w.demoRoute.Length() <= 0) throw Refusal{r.line, "the route has no length"};
    AddStops(data, r, nodeIndex, imageFolder, w);
    AddRouteElements(w);
    return;
  }
}

void SetCentre(World& w) {
  // Only a map without a named town needs this: the average of its nodes then serves as the
  // centre, and a map without nodes keeps the default one.
  if (!w.townName.empty() || w.nodes.empty()) return;
  double lat = 0, lon = 0;
  for (const auto& n : w.nodes) {
    lat += n.coord.lat;
    lon += n.coord.lon;
  }
  w.centre = TPuntoCoord(lat / w.nodes.size(), lon / w.nodes.size());
}

}  // namespace

bool BuildWorld(const OsmData& data, const std::string& imageFolder, World& w, std::string& error) {
  try {
    CheckNodes(data);
    IdIndex nodeIndex, roadIndex;
    AddNodes(data, w, nodeIndex);
    w.mapFile = w.files->AddChild(new TElementoGPS(teMapa, "demotown.osm"));
    for (const auto& way : data.ways)
      if (IsDrivable(TagValue(way.tags, "highway"))) AddRoad(way, nodeIndex, w, roadIndex);
    // A second pass over the ways, because a range looks up its road by name and the road may
    // stand later in the file.
    for (const auto& way : data.ways)
      if (!TagValue(way.tags, "addr:interpolation").empty()) AddHouseRange(data, way, nodeIndex, w);
    AddPointObjects(data, w);
    // Signs go before the route, since BuildRoute is given w to take the sign texts from.
    for (const auto& r : data.relations)
      if (TagValue(r.tags, "type") == "destination_sign") AddSign(r, nodeIndex, roadIndex, w);
    AddDemoRoute(data, nodeIndex, roadIndex, imageFolder, w);
    SetCentre(w);
  } catch (const Refusal& r) {
    error = "line " + std::to_string(r.line) + ": " + r.what;
    return false;
  }
  return true;
}

}  // namespace world
