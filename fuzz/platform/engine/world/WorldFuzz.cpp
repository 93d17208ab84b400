// The demo world's readers over arbitrary bytes. The first byte picks the reader: the
// places format; the OpenStreetMap XML (libosmium parses it, our line locator and world
// builder take what it returns); OpenStreetMap objects decoded straight from the bytes
// (ids, positions and tags from a small vocabulary, so that the builder's checks, the
// route, the drive, house numbers and routing meet odd but well-formed data often); the
// address file over a small town, its streets searched; or decoded objects under a fixed
// address file, so that the streets, their ranges and junctions come from odd geometry.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/world/AddressFile.h"
#include "platform/engine/world/Drive.h"
#include "platform/engine/world/OsmReader.h"
#include "platform/engine/world/PlacesFile.h"
#include "platform/engine/world/Router.h"
#include "platform/engine/world/WorldBuilder.h"

namespace {

// Reads the input one byte at a time and gives zeros after its end. Counts drawn from then on are
// zero, so Decode starts no further loops and needs no end checks of its own.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
  bool Done() const { return at_ >= size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Keys and values are drawn independently, so a key often meets a value meant for another, such as
// a maxspeed of "left|through". The position in the table is what an input byte selects, so
// reordering changes what saved inputs mean.
const char* const kKeys[] = {"highway",
                             "name",
                             "ref",
                             "maxspeed",
                             "oneway",
                             "turn:lanes",
                             "turn:lanes:forward",
                             "turn:lanes:backward",
                             "destination",
                             "destination:ref",
                             "addr:interpolation",
                             "addr:street",
                             "addr:housenumber",
                             "amenity",
                             "shop",
                             "tourism",
                             "place",
                             "ele",
                             "type",
                             "route",
                             "description",
                             "image",
                             "postal_code"};
// Beside ordinary values there are an empty one, lane lists with empty parts, and numbers far out
// of the usual range.
const char* const kValues[] = {"primary",
                               "residential",
                               "speed_camera",
                               "yes",
                               "-1",
                               "50",
                               "30 mph",
                               "none",
                               "left|through",
                               "through;right|",
                               "||",
                               "A",
                               "B",
                               "",
                               "demo_drive",
                               "route",
                               "destination_sign",
                               "odd",
                               "even",
                               "all",
                               "7",
                               "town",
                               "12.5",
                               "1e308",
                               "-99999",
                               "x.png",
                               "fuel",
                               "suburb",
                               "village"};
const char* const kRoles[] = {"", "stop", "from", "to", "intersection"};

// Taking the array by reference lets the compiler deduce its length, so the tables can grow
// without a count to update. One byte selects the entry, so those past the 256th would not be
// reached.
template <size_t N>
const char* Pick(const char* const (&words)[N], Bytes& in) {
  return words[in.Next() % N];
}

world::OsmTags Tags(Bytes& in) {
  world::OsmTags tags;
  // Up to four tags, and the same key may be drawn more than once.
  for (int n = in.Next() % 5; n > 0; --n) tags.emplace_back(Pick(kKeys, in), Pick(kValues, in));
  return tags;
}

// Ids come from small ranges so that references often hit. They can also repeat or point at
// nothing: up to 23 nodes share 32 ids, and ways and relations refer to ids without looking
// whether they exist.
world::OsmData Decode(Bytes& in) {
  world::OsmData data;
  for (int n = in.Next() % 24; n > 0; --n) {
    // A signed byte moves the point by -0.0128 to 0.0127 degrees around 45, 6: 0xFF is -1 and
    // gives 44.9999. Points this close often coincide or make very short roads.
    double lat = 45.0 + (int8_t(in.Next())) * 1e-4, lon = 6.0 + (int8_t(in.Next())) * 1e-4;
    // Braced lists are evaluated left to right, so id, flag and tags take their bytes in that
    // order. The flag is false for one byte value in sixteen, zero among them.
    data.nodes.push_back({int64_t(in.Next() % 32), lat, lon, in.Next() % 16 != 0, Tags(in), 1});
  }
  for (int n = in.Next() % 10; n > 0; --n) {
    world::OsmWay way{int64_t(in.Next() % 16), {}, Tags(in), 2};
    // A way may have no nodes, a single one, or the same one several times.
    for (int k = in.Next() % 6; k > 0; --k) way.nodes.push_back(in.Next() % 32);
    data.ways.push_back(way);
  }
  for (int n = in.Next() % 3; n > 0; --n) {
    world::OsmRelation rel{int64_t(in.Next() % 4), {}, Tags(in), 3};
    for (int k = in.Next() % 8; k > 0; --k) {
      char type = "nwr"[in.Next() % 3];
      // Relation ids are 0 to 3 and member ids 0 to 31, so a relation can name itself as a member.
      rel.members.push_back({type, int64_t(in.Next() % 32), Pick(kRoles, in)});
    }
    data.relations.push_back(rel);
  }
  return data;
}

// Runs a built world through the drive, the road lookup and the router. The results are not
// checked; the calls themselves are what is exercised.
void Exercise(const world::World& w) {
  world::Drive drive(w);
  drive.ReceiverOn(0);
  drive.Start(0);
  // Eight moments, from 0 to 3150000.
  for (uint32_t t = 0; t < 3600000; t += 450000) {
    world::DriveState s = drive.At(t);
    world::NearestOnRoad near = w.NearestRoad(s.pos);
    // The nearest road is passed on as it comes, without a check that one was found.
    w.HouseNumberAt(near.road, s.pos);
  }
  // A world can be built without nodes, and front() and back() are undefined on an empty list.
  if (!w.nodes.empty()) {
    world::Route route;
    if (world::RouteBetween(w, w.nodes.front().coord, 90.0, w.nodes.back().coord, route)) {
      // The drive gets its own shared copy, since the local route ends with this block. The moment
      // asked for next lies before the last one of the loop above, so time also steps back.
      drive.Follow(std::make_shared<world::Route>(route), 1000);
      drive.At(600000);
    }
  }
}

// Every kind of query over the book, with prefixes its own names give.
void Search(world::AddressBook& book) {
  std::vector<TGeoCode> found;
  std::string next;
  for (size_t c = 0; c < book.countries.size(); ++c) {
    book.defaultCountry = int(c);
    // "\xC3" is the first byte of a two-byte UTF-8 letter without its second, as a prefix cut in
    // the middle of a letter would be.
    for (const char* typed : {"", "A", "b", "\xC3", "..."}) {
      TGeoCode city;
      city.kind = kGeoDireccion;
      city.ciudad = typed;
      book.Search(city, 0, 10, found, next);
    }
  }
  for (const world::City& c : book.cities) {
    TGeoCode street;
    street.numCiudad = c.number;
    street.ciudad = c.name.c_str();
    for (const char* typed : {"", "A", "b "}) {
      street.calle = typed;
      book.Search(street, 0, 3, found, next);
      book.Locate(street);
    }
    // Walks a copy because the searches below write into found, which would invalidate the
    // iteration.
    for (const TGeoCode& s : std::vector<TGeoCode>(found)) {
      TGeoCode cross = s;
      for (const char* typed : {"*", " ", "B"}) {
        cross.cruce = typed;
        book.Search(cross, 1, 10, found, next);
      }
    }
  }
  book.ClearCache();
}

// Three roads form a triangle, one of them without a name. The names A and B serve both places and
// streets, and match the prefixes that Search types.
const char kTown[] =
    "<osm version='0.6'>"
    "<node id='1' lat='45.0' lon='6.0'><tag k='place' v='town'/><tag k='name' v='A'/></node>"
    "<node id='2' lat='45.0' lon='6.001'><tag k='place' v='suburb'/><tag k='name' v='B'/></node>"
    "<node id='3' lat='45.001' lon='6.0'/><node id='4' lat='45.001' lon='6.002'/>"
    "<node id='5' lat='45.002' lon='6.001'/>"
    "<way id='10'><nd ref='3'/><nd ref='4'/><tag k='highway' v='primary'/><tag k='name' v='A'/></way>"
    "<way id='11'><nd ref='4'/><nd ref='5'/><tag k='highway' v='service'/></way>"
    "<way id='12'><nd ref='5'/><nd ref='3'/><tag k='highway' v='residential'/><tag k='name' v='B'/></way>"
    "</osm>";
// Two entries share the number 7, one of them as part B of A, while B is also a city of its own
// with number 8.
const char kAddresses[] =
    "LUMTRA-ADDRESSES 1\n[country]\nname = C\nkeyboard = @AB|#12\n[city]\nname = A\ncountry = C\nnumber = 7\n"
    "[city]\nname = A\npart = B\ncountry = C\nnumber = 7\n[city]\nname = B\ncountry = C\nnumber = 8\n";

// The order matters: the world is built first, the address file then fills its book, and the
// streets are built from both before the search. If either reader refuses its data, the run ends
// there, which is a normal outcome.
void Addresses(const std::string& text, const world::OsmData& osm) {
  world::World w;
  std::string error;
  if (!world::BuildWorld(osm, "", w, error) || !world::ReadAddresses(text, osm, w.Addresses(), error)) return;
  world::BuildStreets(w, w.Addresses());
  Search(w.Addresses());
}

}  // namespace

// Nothing is compared in any of the five cases: refused data simply ends the run, and a failure
// shows as a crash or a sanitizer report.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::string error;
  // The size check above makes the skipped byte exist; an input of one byte leaves an empty text.
  std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 5) {
    case 0: {
      TListaGeoCodes list;
      world::ReadPlaces(rest, list, error);
      break;
    }
    case 1: {
      world::OsmData osm;
      world::World w;
      if (world::ReadOsmXml(rest, osm, error) && world::BuildWorld(osm, "", w, error)) Exercise(w);
      break;
    }
    case 2: {
      Bytes in(data + 1, size - 1);
      world::OsmData osm = Decode(in);
      world::World w;
      if (world::BuildWorld(osm, "", w, error)) Exercise(w);
      break;
    }
    case 3: {
      world::OsmData osm;
      // The town is parsed anew on each run, so no state carries over from one input to the next.
      if (world::ReadOsmXml(kTown, osm, error)) Addresses(rest, osm);
      break;
    }
    default: {
      Bytes in(data + 1, size - 1);
      // The decoded temporary lives until the call returns, so passing it by reference is sound.
      Addresses(kAddresses, Decode(in));
      break;
    }
  }
  return 0;
}
