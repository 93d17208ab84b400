// The demo world that every screen of the navigator works on: the roads, junctions,
// speed cameras and points of interest of a town, the demo route that the simulated GPS
// drives, and the user's places (home, favourites, history, itinerary).
//
// Files, beside the program in its folder "engine\world" (user files are copied from there
// into the user-data folder "\My Documents" on first start, see WorldFiles.h):
//   demotown.osm     OpenStreetMap XML, read by OsmReader and WorldBuilder (below)
//   favourites.txt   favourites with the home entry, in the places format (PlacesFile.h)
//   itinerary.txt    the itinerary, same format
//   history.txt      places gone to, most recent first, same format
//
// What the builder takes from the OpenStreetMap data:
//   roads        ways with highway=* (name, ref, maxspeed in km/h or "NN mph", oneway);
//                a way's nodes that the file lacks are skipped, as extracts cut them
//   house numbers  ways with addr:interpolation=odd|even|all whose end nodes carry
//                addr:housenumber; the range belongs to the nearest road named by its
//                addr:street (on the way or on an end node)
//   cameras      nodes with highway=speed_camera (maxspeed = the camera's limit)
//   POIs         named nodes with amenity=*, shop=* or tourism=* (and addr:* tags)
//   town         the first node with place=city|town|village and a name
//   demo route   the relation with type=route, route=demo_drive: its ways in driving
//                order (each joined to the previous at an end node), its nodes with
//                role "stop" the route points (name, description = a text attachment,
//                image = a photo attachment, a file name in the world folder); node ele
//                tags give the elevations of the recorded track
//   lanes        turn:lanes (turn:lanes:forward / :backward) of the way leading into a
//                junction of the route
//   signs        a relation type=destination_sign (members from, intersection, to;
//                tags destination, ref) for that junction, else the leaving way's
//                destination and destination:ref tags
//
// Lane text (field 364): one character per lane arrow, lanes left to right, separators
// between them. Arrows (several letters in a row are one lane showing each arrow):
//   a through   b slight left   c left   d sharp left   e slight right   f right
//   g sharp right   h u-turn   i merge to the left   j merge to the right   n no arrow
// A lane to take opens with the capital of its first letter ("A", "Cf"). Separators:
//   1 dashed lane line   2 solid lane line   3 double solid line   4-9 as 1
//   ( more lanes to the left left out   ) more lanes to the right left out
// The world writes '1' between lanes; turn:lanes "left|through|through;right" before a
// right turn reads "c1a1Af".
//
// Sign text (field 318 when the junction has a sign): the sign's items separated by '|',
// in the order they stand on the sign; an item opening with '#' is a route-number shield
// ("#B12"), any other item a destination: "#B12|Centre|Station". A field 318 text that
// opens with ':' is no sign but a plain instruction (":Turn left onto Mill Road").
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/ElementoGPS.h"
#include "platform/engine/GeoCode.h"
#include "platform/engine/PuntoCoord.h"
#include "platform/engine/world/Addresses.h"
#include "platform/engine/world/PoiFiles.h"
#include "platform/engine/world/ReadWhenAsked.h"

namespace world {

struct Node {
  int64_t id = 0;
  TPuntoCoord coord;
  bool hasEle = false;
};

struct Road {
  int64_t id = 0;
  std::string highway, name, ref;
  int maxspeed = 0;  // km/h; 0 when the data gives none (the class's speed applies)
  bool oneway = false;
  std::vector<int> nodes;  // indices into World::nodes
  std::string lanesForward, lanesBackward;
  std::string destination, destinationRef;
  int line = 0;

  // The name, else the reference.
  std::string Label() const { return name.empty() ? ref : name; }
  // The limit in force: maxspeed, else the usual one of the road's class.
  int Limit() const;
};

struct HouseRange {
  int road = -1;
  int from = 0, to = 0;
  int step = 1;  // 2 for odd or even numbering
  std::vector<TPuntoCoord> line;
};

struct Camera {
  TPuntoCoord coord;
  int limit = 0;
  TBaliza* element = nullptr;
};

struct Poi {
  TBaliza* element = nullptr;
  std::string street, housenumber, city, postcode;
};

// Kinds of manoeuvre (number of fields 314 and 372).
enum ManoeuvreKind {
  kStraight = 0,
  kSlightRight = 1,
  kRight = 2,
  kSharpRight = 3,
  kUTurn = 4,
  kSharpLeft = 5,
  kLeft = 6,
  kSlightLeft = 7,
};

struct Manoeuvre {
  double dist = 0.0;  // along the route
  int kind = kStraight;
  std::string instruction;  // without the leading ':'
  std::string sign;         // sign text, "" without a sign
  std::string lanes;        // lane text, "" without lane data
  int fromRoad = -1, toRoad = -1;
  TPuntoCoord at;
};

struct RouteVertex {
  TPuntoCoord coord;  // alt = elevation
  double dist = 0.0;
  int road = -1;  // road of the segment that starts here (-1: off the roads)
};

struct RouteStop {
  double dist = 0.0;
  TBaliza* element = nullptr;
};

struct RouteCamera {
  double dist = 0.0;
  int camera = -1;
};

// A way through the town: the demo route or one worked out to a place.
struct Route {
  std::string name;
  std::vector<RouteVertex> v;
  std::vector<Manoeuvre> manoeuvres;  // by distance
  std::vector<RouteStop> stops;       // by distance
  std::vector<RouteCamera> cameras;   // by distance
  bool loop = false;

  bool Empty() const { return v.size() < 2; }
  double Length() const { return v.empty() ? 0.0 : v.back().dist; }
  // The segment holding distance d (clamped to the route).
  size_t SegmentAt(double d) const;
  TPuntoCoord PointAt(double d) const;
  double HeadingAt(double d) const;
  int RoadAt(double d) const { return v.empty() ? -1 : v[SegmentAt(d)].road; }
};

// A sign at a junction: seen on fromRoad at node when turning into toRoad.
struct DestinationSign {
  int fromRoad = -1;
  int node = -1;
  int toRoad = -1;
  std::string text;  // sign text
};

struct NearestOnRoad {
  int road = -1;
  size_t segment = 0;   // nodes[segment] .. nodes[segment + 1]
  double t = 0.0;       // along the segment
  double metres = 0.0;  // from the point asked
  TPuntoCoord point;
};

class World {
 public:
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The road nearest to p (-1 when the world has none).
  NearestOnRoad NearestRoad(const TPuntoCoord& p) const;
  // The house number at p on road, -1 when the road has no range near it.
  int HouseNumberAt(int road, const TPuntoCoord& p) const;
  // Where a house number of a street is; false when no range of it holds the number.
  bool HouseNumberPoint(const std::string& street, int number, TPuntoCoord& at) const;
  // Middle of the first road of that name; false when there is none.
  bool StreetPoint(const std::string& street, TPuntoCoord& at) const;
  // The same over the roads of one street of the address data, which other towns'
  // streets of the same name do not share.
  bool HouseNumberPointOn(const std::vector<int>& streetRoads, int number, TPuntoCoord& at) const;
  bool RoadsMiddle(const std::vector<int>& streetRoads, TPuntoCoord& at) const;

  std::vector<Node> nodes;
  std::vector<Road> roads;
  std::vector<HouseRange> ranges;
  std::vector<Camera> cameras;
  std::vector<Poi> pois;
  std::vector<DestinationSign> signs;
  Route demoRoute;
  std::string townName;
  TPuntoCoord centre;

  // The element tree: the data root with the waypoint, route and track lists, and the
  // open files (the map file holds the points of interest and the cameras).
  std::unique_ptr<TElementoGPS> root;
  TElementoGPS* waypoints = nullptr;
  TElementoGPS* routes = nullptr;
  TElementoGPS* tracks = nullptr;
  std::unique_ptr<TElementoGPS> files;
  // One field of every kind a property sheet shows, listed last under the data root.
  std::unique_ptr<TElementoGPS> sample;
  TElementoGPS* mapFile = nullptr;
  TTrackRutaBase* demoTrack = nullptr;
  TTrackRutaBase* demoRouteElement = nullptr;

  TListaGeoCodes favourites;
  TListaGeoCodes itinerary;
  TListaGeoCodes history;

  // Countries, cities and streets for the address search (Addresses.h), with the other
  // towns' roads, and the POI files the name searches look in (the map's own points of
  // interest first). Both are read when first asked for: most starts search no place and
  // place no point outside the demo town, and the other towns are most of the world's data.
  AddressBook& Addresses() { return addresses_.Get(); }
  const AddressBook& Addresses() const { return addresses_.Get(); }
  PoiLibrary& Pois() { return pois_.Get(); }
  const PoiLibrary& Pois() const { return pois_.Get(); }
  // What reads them on first use; a world without a reader has them as they are.
  void ReadAddressesWhenAsked(std::function<void(AddressBook&)> read) { addresses_.Set(std::move(read)); }
  void ReadPoisWhenAsked(std::function<void(PoiLibrary&)> read) { pois_.Set(std::move(read)); }

 private:
  mutable ReadWhenAsked<AddressBook> addresses_;
  mutable ReadWhenAsked<PoiLibrary> pois_;
};

}  // namespace world
