/*
 * Checks how a world is put together from its files, from single values up to whole folders. The
 * widest tests run LoadWorld on a data folder and a user folder; narrower ones pass small OSM
 * texts through Build, which hands what ReadOsmXml read on to BuildWorld; the narrowest call
 * LaneText, ManoeuvreKindOfTurn and ReadPlaces directly. No state is shared: a test that needs a
 * World, a list or a folder to write in makes its own. The refusal tests compare the error text as
 * well as the result, since the message has to lead to the file or line at fault.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/WholeFile.h"
#include "platform/engine/world/OsmReader.h"
#include "platform/engine/world/PlacesFile.h"
#include "platform/engine/world/RouteBuilder.h"
#include "platform/engine/world/WorldBuilder.h"
#include "platform/engine/world/WorldFiles.h"
#include "platform/engine/world/WorldTestSupport.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/WriteWhole.h"

using namespace world;

namespace {

// Loads the data folder as it stands, so the expected values describe the demo files themselves:
// edit the town, its drive or the places and these numbers may have to follow. Sizes likely to
// grow are given as lower bounds, while the three stops are exact.
TEST(DemoWorld, LoadsTheTownItsDriveAndThePlaces) {
  World w;
  std::string error;
  ASSERT_TRUE(LoadWorld(worldtest::DataFolder(), worldtest::FreshFolder(), w, error)) << error;
  EXPECT_EQ(w.townName, "Lindmoor");
  EXPECT_GE(w.pois.size(), 25u);
  EXPECT_TRUE(w.demoRoute.loop);
  EXPECT_EQ(w.demoRoute.stops.size(), 3u);
  EXPECT_GE(w.demoRoute.cameras.size(), 2u);
  EXPECT_GE(w.demoRoute.manoeuvres.size(), 6u);
  // Casa() returns null when the list has no such place, so this has to stop the test before the
  // name is read through the pointer.
  ASSERT_NE(w.favourites.Casa(), nullptr);
  EXPECT_STREQ(w.favourites.Casa()->name.c_str(), "HOME");
  EXPECT_EQ(w.itinerary.count, 3);
  EXPECT_GE(w.history.count, 1);
  // The track and the active route are the demo route, elevations included.
  ASSERT_NE(w.demoTrack, nullptr);
  EXPECT_EQ(w.demoTrack->puntos.size(), w.demoRoute.v.size());
  // The route element measures its length on its own, so the two sums are compared within 0.01
  // rather than for equality.
  EXPECT_NEAR(w.demoRouteElement->Longitud(), w.demoRoute.Length(), 0.01);
  EXPECT_GT(w.demoTrack->puntos[5].coord.alt, 300.0f);
  // The itinerary's stops are the route's points.
  for (int i = 0; i < 3; ++i)
    EXPECT_LT(w.itinerary[i]->coord.Distancia(w.demoRoute.stops[i].element->coord), 1.0) << i;
}

// The manoeuvre's texts come from three places in the map: the instruction from the turn and the
// name of the road entered, the lanes from the lane tags, the sign from a destination_sign
// relation or from the way's own tags. The first manoeuvre has no sign and must give an empty
// text.
TEST(DemoWorld, ManoeuvresCarryInstructionSignAndLaneTexts) {
  World w;
  std::string error;
  ASSERT_TRUE(LoadWorld(worldtest::DataFolder(), worldtest::FreshFolder(), w, error)) << error;
  const auto& m = w.demoRoute.manoeuvres;
  ASSERT_GE(m.size(), 4u);
  EXPECT_EQ(m[0].instruction, "Turn left onto Church Lane");
  // Two lanes, left and through, with the left one marked: the capital C says that this lane is
  // the one to take, and the 1 parts the lanes.
  EXPECT_EQ(m[0].lanes, "C1a");
  EXPECT_EQ(m[0].sign, "");
  EXPECT_EQ(m[3].sign, "#B7|Harbour|Station");     // destination_sign relation
  EXPECT_EQ(m[4].sign, "#A3|Airport|South");       // the leaving way's destination tags
  // The drive is a loop, so the turn from its last road back into its first lies at the full
  // length of the route, not at distance 0.
  EXPECT_EQ(m.back().dist, w.demoRoute.Length());  // the seam's turn
  for (const auto& x : m) {
    EXPECT_GE(x.toRoad, 0);
    // Driving straight on yields no entry in the demo drive's list; each entry is a real turn.
    EXPECT_NE(x.kind, kStraight);
  }
}

// Starts twice on the same user folder. The first load fills the folder, the test then replaces
// the favourites with a single place, and the second load must show that place, which proves that
// the program's file was not copied over it again.
TEST(DemoWorld, CopiesTheUserFilesOnFirstStartAndReadsTheUsersCopyAfter) {
  std::string user = worldtest::FreshFolder();
  {
    World w;
    std::string error;
    ASSERT_TRUE(LoadWorld(worldtest::DataFolder(), user, w, error)) << error;
  }
  std::string bytes;
  // A successful read is the proof that the first load left a copy; the bytes themselves are not
  // compared here.
  ASSERT_TRUE(whole_file::Read(user + "/favourites.txt", bytes));
  ASSERT_TRUE(platform::WriteFileWhole(user + "/favourites.txt",
                                       std::string("LUMTRA-PLACES 1\n[place]\nkind = 8\nname = Only\n")));
  World w;
  std::string error;
  ASSERT_TRUE(LoadWorld(worldtest::DataFolder(), user, w, error)) << error;
  ASSERT_EQ(w.favourites.count, 1);
  EXPECT_STREQ(w.favourites[0]->name.c_str(), "Only");
  // The only place left is of kind 8, which Casa() does not accept, so HOME from the program's
  // file must not shine through.
  EXPECT_EQ(w.favourites.Casa(), nullptr);
}

// The user's copies are not synced to the disk: a crash may leave one empty, which the next
// start makes again rather than reading it as the user's.
TEST(DemoWorld, MakesAnEmptyUserCopyAgainFromTheProgramsFile) {
  std::string user = worldtest::FreshFolder();
  {
    World w;
    std::string error;
    ASSERT_TRUE(LoadWorld(worldtest::DataFolder(), user, w, error)) << error;
  }
  // Writing an empty text leaves both files in place with length zero. The second load therefore
  // has to look at the content, not just at whether the file exists.
  for (const char* name : {"favourites.txt", "walk.gpx"})
    ASSERT_TRUE(platform::WriteFileWhole(user + "/" + name, std::string()));
  World w;
  std::string error;
  ASSERT_TRUE(LoadWorld(worldtest::DataFolder(), user, w, error)) << error;
  ASSERT_NE(w.favourites.Casa(), nullptr);
  EXPECT_STREQ(w.favourites.Casa()->name.c_str(), "HOME");
  for (const char* name : {"favourites.txt", "walk.gpx"}) {
    std::string copy, original;
    ASSERT_TRUE(whole_file::Read(user + "/" + name, copy));
    ASSERT_TRUE(whole_file::Read(worldtest::DataFolder() + "/" + name, original));
    // The remade copy has to match the program's file byte for byte, so a partly written or
    // converted copy would fail too.
    EXPECT_EQ(copy, original) << name;
  }
}

// Lanes are parted by 1 in the text, and each direction of a lane gives one letter. A lane to be
// taken has its first letter in capitals, even if the matching direction is a later one: turning
// right from "left|through|through;right" gives c, a and Af, joined to "c1a1Af". The same lanes
// for straight on mark two of them, "c1A1Af".
TEST(LaneText, MarksTheLanesOfTheManoeuvre) {
  struct Case {
    const char* lanes;
    int kind;
    const char* text;
  } cases[] = {
      {"left|through|through;right", kRight, "c1a1Af"},
      {"left|through|through;right", kLeft, "C1a1af"},
      {"left|through|through;right", kStraight, "c1A1Af"},
      {"slight_left|right", kLeft, "B1f"},  // no exact left: the side's lanes
      {"|through", kStraight, "n1A"},       // an unmarked lane reads n
      {"reverse;left|merge_to_right", kUTurn, "Hc1j"},
      {"sharp_right|bogus", kSharpRight, "G1n"},
      {"left", kRight, "c"},  // no lane to take
      {"", kRight, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LaneText(c.lanes, c.kind), c.text) << c.lanes << " " << c.kind;
}

// Degrees are signed, right positive and left negative. The pairs sit near the limits: 19.9 is
// still straight and 20 is already a slight right, while -169 is a sharp left and 175 a U-turn.
// 180 degrees has no side, so -180 is a U-turn as well.
TEST(ManoeuvreKind, FollowsTheTurnAngle) {
  struct Case {
    double degrees;
    int kind;
  } cases[] = {{0, kStraight}, {19.9, kStraight},  {20, kSlightRight}, {-45, kSlightLeft}, {90, kRight},
               {-90, kLeft},   {130, kSharpRight}, {-169, kSharpLeft}, {175, kUTurn},      {-180, kUTurn}};
  for (const auto& c : cases) EXPECT_EQ(ManoeuvreKindOfTurn(c.degrees), c.kind) << c.degrees;
}

// A tiny town: a road of three nodes, a second road from its end, a route over both.
std::string SmallTown(const std::string& routeMembers, const std::string& extra = "") {
  return "<?xml version='1.0'?>\n"
         "<osm version='0.6'>\n"
         "<node id='1' lat='45.0' lon='6.0'/>\n"
         "<node id='2' lat='45.0' lon='6.001'/>\n"
         "<node id='3' lat='45.0' lon='6.002'/>\n"
         "<node id='4' lat='45.001' lon='6.002'/>\n"
         "<way id='10'><nd ref='1'/><nd ref='2'/><nd ref='3'/><tag k='highway' v='primary'/>"
         "<tag k='name' v='A Street'/></way>\n"
         "<way id='11'><nd ref='3'/><nd ref='4'/><tag k='highway' v='residential'/>"
         "<tag k='name' v='B Lane'/></way>\n" +
         extra + "<relation id='20'>" + routeMembers +
         "<tag k='type' v='route'/><tag k='route' v='demo_drive'/></relation>\n"
         "</osm>\n";
}

// BuildWorld runs only if the text could be read, so error holds the message of whichever step
// failed first. The map's folder is empty here, as these towns have no pictures.
bool Build(const std::string& xml, World& w, std::string& error) {
  OsmData data;
  return ReadOsmXml(xml, data, error) && BuildWorld(data, "", w, error);
}

TEST(WorldBuilder, BuildsASmallTownWithAnOpenRoute) {
  World w;
  std::string error;
  ASSERT_TRUE(Build(SmallTown("<member type='way' ref='10' role=''/><member type='way' ref='11' role=''/>"),
                    w, error))
      << error;
  EXPECT_EQ(w.roads.size(), 2u);
  EXPECT_FALSE(w.demoRoute.loop);
  // Three nodes of way 10 lie in one straight line, so node 2 gives no manoeuvre; only the change
  // of road at node 3 does. An open route has no turn at a seam either.
  ASSERT_EQ(w.demoRoute.manoeuvres.size(), 1u);
  EXPECT_EQ(w.demoRoute.manoeuvres[0].kind, kLeft);
  EXPECT_EQ(w.demoRoute.manoeuvres[0].instruction, "Turn left onto B Lane");
}

// A stop's picture lies in the map's folder or below it: a name that climbs out of it gives
// the stop no picture, so that no file outside the folder is offered as one.
TEST(WorldBuilder, AStopsPictureStaysInTheMapsFolder) {
  const struct {
    const char* image;
    const char* photo;  // null: none
  } cases[] = {{"stop.jpg", "/maps/stop.jpg"},
               {"photos/stop.jpg", "/maps/photos/stop.jpg"},
               {"../secret.jpg", nullptr},
               {"photos/../../secret.jpg", nullptr},
               {"..\\secret.jpg", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.image);
    std::string xml = SmallTown(
        "<member type='way' ref='10' role=''/><member type='way' ref='11' role=''/>"
        "<member type='node' ref='4' role='stop'/>");
    // Must match the text in SmallTown to the letter: if it is not found, replace throws on the
    // position npos and the test ends there.
    const std::string plain = "<node id='4' lat='45.001' lon='6.002'/>";
    xml.replace(
        xml.find(plain), plain.size(),
        std::string("<node id='4' lat='45.001' lon='6.002'><tag k='image' v='") + c.image + "'/></node>");
    OsmData data;
    World w;
    std::string error;
    ASSERT_TRUE(ReadOsmXml(xml, data, error)) << error;
    ASSERT_TRUE(BuildWorld(data, "/maps/", w, error)) << error;
    ASSERT_EQ(w.demoRoute.stops.size(), 1u);
    auto* photo = static_cast<TAdjunto*>(w.demoRoute.stops[0].element->PrimerAdjunto());
    if (c.photo == nullptr) {
      EXPECT_EQ(photo, nullptr);
    } else {
      ASSERT_NE(photo, nullptr);
      EXPECT_STREQ(photo->archivo.c_str(), c.photo);
    }
  }
}

// The reader keeps libosmium's refusals of content that is well-formed XML.
TEST(OsmReader, RefusesWhatLibosmiumRefuses) {
  const struct {
    const char* xml;
    const char* error;
  } cases[] = {
      {"<osm><node id='1'/></osm>",
       "line 1: Can not read file without version (missing version attribute on osm element)."},
      {"<osm version='0.5'/>", "line 1: Can not read file with version 0.5"},
      {"<map version='0.6'/>", "line 0: Unknown top-level element: map"},
      {"<osm version='0.6'><node id='1'><nd ref='2'/></node></osm>", "line 0: Unknown element in <node>: nd"},
      {"<osm version='0.6'><way id='1'><node id='2'/></way></osm>", "line 0: Unknown element in <way>: node"},
      {"<osm version='0.6'><relation id='1'><member type='x' ref='2'/></relation></osm>",
       "line 0: Unknown type on relation <member>"},
      {"<osm version='0.6'><relation id='1'><member type='way'/></relation></osm>",
       "line 0: Missing ref on relation <member>"},
      {"<osm version='0.6'><create/></osm>", "line 0: <create> only allowed in OSM change files"},
      {"<!DOCTYPE osm [<!ENTITY a 'aaaa'>]><osm version='0.6'/>", "line 0: XML entities are not supported"},
      {"<osm version='0.6'><node id='x1'/></osm>", "line 1: illegal id: 'x1'"},
  };
  for (const auto& c : cases) {
    OsmData data;
    std::string error;
    EXPECT_FALSE(ReadOsmXml(c.xml, data, error)) << c.xml;
    EXPECT_EQ(error, c.error) << c.xml;
  }
  OsmData data;
  std::string error;
  // A change file is accepted too, and a node inside its delete block is still handed over with
  // its tags. The latitude has eight decimals, 45.12345678, and comes back rounded to seven,
  // 45.1234568.
  ASSERT_TRUE(
      ReadOsmXml("<osmChange version='0.6'><delete><node id='5' lat='45.12345678' lon='6.5'>"
                 "<tag k='name' v='Gone'/></node></delete></osmChange>",
                 data, error))
      << error;
  ASSERT_EQ(data.nodes.size(), 1u);
  EXPECT_EQ(data.nodes[0].id, 5);
  EXPECT_DOUBLE_EQ(data.nodes[0].lat, 45.1234568) << "libosmium's seven decimals";
  EXPECT_EQ(TagValue(data.nodes[0].tags, "name"), "Gone");
}

TEST(WorldBuilder, RefusesDamagedAndInconsistentFilesNamingTheLine) {
  const std::string both = "<member type='way' ref='10' role=''/><member type='way' ref='11' role=''/>";
  struct Case {
    std::string xml;
    const char* error;
  } cases[] = {
      {SmallTown(both).substr(0, 200), "line 7: "},  // truncated inside the first way
      {"<?xml version='1.0'?>\n<osm version='0.6'>\n<node id='1' lat='45' lon='6'>\n</osm>\n", "line 4: "},
      {"not xml at all", "line 1: "},
      {SmallTown("<member type='way' ref='10' role=''/><member type='way' ref='99' role=''/>"),
       "line 9: the route runs over a missing road (way 99)"},
      {SmallTown("<member type='way' ref='10' role=''/><member type='way' ref='11' role=''/>"
                 "<member type='way' ref='11' role=''/><member type='way' ref='10' role=''/>"),
       ""},  // there and back is a way too
      {SmallTown(both, "<way id='12'><nd ref='1'/><nd ref='4'/><tag k='highway' v='service'/></way>\n"), ""},
      {SmallTown("<member type='way' ref='10' role=''/><member type='way' ref='12' role=''/>",
                 "<node id='5' lat='45.01' lon='6.01'/>\n<node id='6' lat='45.02' lon='6.02'/>\n"
                 "<way id='12'><nd ref='5'/><nd ref='6'/><tag k='highway' v='service'/></way>\n"),
       "line 12: the route is broken between way 10 and way 12"},
      {SmallTown(both,
                 "<relation id='30'><member type='way' ref='10' role='from'/>"
                 "<member type='node' ref='4' role='intersection'/><member type='way' ref='11' role='to'/>"
                 "<tag k='type' v='destination_sign'/></relation>\n"),
       "line 9: junction node 4 of sign 30 is not on its roads"},
      {SmallTown(both + "<member type='node' ref='9' role='stop'/>", "<node id='9' lat='45.1' lon='6.1'/>\n"),
       "line 10: route point node 9 is not on the route"},
      {SmallTown(both,
                 "<node id='7' lat='45.0002' lon='6.0'><tag k='addr:housenumber' v='x'/></node>\n"
                 "<node id='8' lat='45.0002' lon='6.002'><tag k='addr:housenumber' v='9'/></node>\n"
                 "<way id='13'><nd ref='7'/><nd ref='8'/><tag k='addr:interpolation' v='odd'/>"
                 "<tag k='addr:street' v='A Street'/></way>\n"),
       "line 11: house numbers of way 13 are missing or not numbers"},
  };
  for (const auto& c : cases) {
    World w;
    std::string error;
    bool ok = Build(c.xml, w, error);
    // An empty expected error stands for a text that has to build. These cases guard against
    // refusing too much, such as a route that runs back over its own roads.
    if (*c.error == 0) {
      EXPECT_TRUE(ok) << error;
      continue;
    }
    EXPECT_FALSE(ok) << c.error;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
  }
}

// Fills OsmData by hand, without XML, to show that BuildWorld itself checks the range: a latitude
// of 95 is beyond the pole at 90. The last value, 42, is the line the node claims to come from,
// and the message must repeat it.
TEST(WorldBuilder, NodeOffTheEarthIsRefusedWithItsLine) {
  OsmData data;
  data.nodes.push_back({7, 95.0, 6.0, true, {}, 42});
  World w;
  std::string error;
  EXPECT_FALSE(BuildWorld(data, "", w, error));
  EXPECT_EQ(error, "line 42: node 7 has no valid position");
}

// The folder starts empty and is filled step by step. The map is missed first; once it is there,
// the favourites are refused for a key that belongs to no place. Other files are still absent
// then, but the message must name the damaged one.
TEST(WorldFiles, AMissingOrDamagedFileNamesItself) {
  std::string folder = worldtest::FreshFolder();
  World w;
  std::string error;
  EXPECT_FALSE(LoadWorld(folder, worldtest::FreshFolder(), w, error));
  EXPECT_EQ(error, "demotown.osm: cannot be read");
  std::string map;
  ASSERT_TRUE(whole_file::Read(worldtest::DataFolder() + "/demotown.osm", map));
  ASSERT_TRUE(platform::WriteFileWhole(folder + "/demotown.osm", map));
  ASSERT_TRUE(
      platform::WriteFileWhole(folder + "/favourites.txt", std::string("LUMTRA-PLACES 1\nkind = 5\n")));
  World w2;
  EXPECT_FALSE(LoadWorld(folder, worldtest::FreshFolder(), w2, error));
  EXPECT_EQ(error, "favourites.txt line 2: a key before the first [place]");
}

// The address data, the other towns and the POI files are read when first asked for: a
// start that never searches a place does not pay for them, and a damaged one no longer stops
// the world's load but is left out of the search, saying why.
TEST(WorldFiles, TheSearchDataIsReadWhenFirstAskedFor) {
  std::string folder = worldtest::FreshFolder();
  for (const auto& entry : std::filesystem::directory_iterator(worldtest::DataFolder()))
    std::filesystem::copy_file(entry.path(), folder + "/" + entry.path().filename().string());
  // Both worlds are loaded while the files are intact. One asks for its search data before they
  // are damaged, the other afterwards, so the difference between them shows when the reading takes
  // place.
  World read, damaged;
  std::string error;
  ASSERT_TRUE(LoadWorld(folder, worldtest::FreshFolder(), read, error)) << error;
  ASSERT_TRUE(LoadWorld(folder, worldtest::FreshFolder(), damaged, error)) << error;
  const AddressBook& book = read.Addresses();
  EXPECT_GE(book.cities.size(), 2u);
  ASSERT_NE(book.otherTowns, nullptr);
  EXPECT_FALSE(book.otherTowns->roads.empty());
  // A second request gives back the same object, so references handed out earlier stay usable and
  // the files are not read again.
  EXPECT_EQ(&read.Addresses(), &book);
  const std::string placeNames = "Noms de lieux IGN.vmap";  // the name placenames.pois gives itself
  EXPECT_NE(read.Pois().Find(placeNames), nullptr);
  EXPECT_EQ(read.Pois().files.size(), 3u);  // the map's own, place names and waymarks

  ASSERT_TRUE(platform::WriteFileWhole(folder + "/addresses.txt",
                                       std::string("LUMTRA-ADDRESSES 1\nname = Lindmoor\n")));
  ASSERT_TRUE(platform::WriteFileWhole(folder + "/placenames.pois", std::string("LUMTRA-POIS 1\nfile\n")));
  std::vector<std::string> debug;
  // The sink writes into a local vector, so it has to be taken out before the test can return.
  // Between here and its removal only EXPECT checks are used, which carry on after a failure; an
  // ASSERT would return with the sink still set.
  platform::SetDebugSink([&](const std::string& line) { debug.push_back(line); });
  EXPECT_TRUE(damaged.Addresses().cities.empty());
  EXPECT_EQ(damaged.Addresses().otherTowns, nullptr);
  EXPECT_EQ(damaged.Pois().Find(placeNames), nullptr);
  EXPECT_EQ(damaged.Pois().files.size(), 2u);
  platform::SetDebugSink(nullptr);
  // Four requests leave just two messages, one for each damaged file: the failed read is
  // remembered as well and not tried again. Their order follows the requests, addresses first.
  ASSERT_EQ(debug.size(), 2u);
  EXPECT_EQ(debug[0].rfind("addresses.txt ", 0), 0u) << debug[0];
  EXPECT_EQ(debug[1].rfind("placenames.pois ", 0), 0u) << debug[1];
  EXPECT_EQ(read.Addresses().cities.size(), book.cities.size());
}

// Backslashes are doubled for C++, so the file holds Back\\slash\tand\nline, and the reader turns
// its escapes into one backslash, a tab and a line break. The second place is written "kind=8"
// without blanks and has no coord line, which shows that both are allowed.
TEST(PlacesFile, ReadsEveryKeyAndEscape) {
  TListaGeoCodes list;
  std::string error;
  ASSERT_TRUE(
      ReadPlaces("LUMTRA-PLACES 1\n# comment\n\n[place]\nkind = 5\nname = Back\\\\slash\\tand\\nline\n"
                 "coord = 45.5 -6.25\narea = Region\ncity = Town\ncitypart = Old\ncitynumber = 12\n"
                 "street = Long Road\nstreetref = B1\ncross = Short Lane\nhouse = 7\nrange = 1 99\n"
                 "point = Cafe\ncountry = Land\n[place]\nkind=8\n",
                 list, error))
      << error;
  ASSERT_EQ(list.count, 2);
  const TGeoCode& p = *list[0];
  EXPECT_EQ(p.kind, 5);
  EXPECT_STREQ(p.name.c_str(), "Back\\slash\tand\nline");
  EXPECT_TRUE(p.TieneCoord());
  EXPECT_DOUBLE_EQ(p.coord.lon, -6.25);
  EXPECT_STREQ(p.area.c_str(), "Region");
  EXPECT_STREQ(p.barrio.c_str(), "Old");
  EXPECT_EQ(p.numCiudad, 12);
  EXPECT_STREQ(p.refCalle.c_str(), "B1");
  EXPECT_STREQ(p.cruce.c_str(), "Short Lane");
  // The house number stays 7 although a range of 1 to 99 follows it; the upper end of the range
  // goes into a field of its own.
  EXPECT_EQ(p.numero, 7);
  EXPECT_EQ(p.numeroHasta, 99);
  EXPECT_STREQ(p.nombrePunto.c_str(), "Cafe");
  EXPECT_STREQ(p.pais.c_str(), "Land");
  EXPECT_FALSE(list[1]->TieneCoord());
  EXPECT_EQ(list.Casa(), list[0]);
}

// Latitude comes first, and blanks or a tab may part the two numbers. Signs and exponents are read
// as usual, so 4.55e1 is 45.5 and -625E-2 is -6.25; the limits -90 and 180 are themselves valid.
// The lines end in \r\n, and the \r must not become part of the longitude.
TEST(PlacesFile, ReadsACoordinateHoweverItsNumbersAreWritten) {
  struct Case {
    const char* value;
    double lat, lon;
  } cases[] = {{"45.5 -6.25", 45.5, -6.25},
               {"+45.5\t-6.25", 45.5, -6.25},
               {"4.55e1 -625E-2", 45.5, -6.25},
               {"-90 180", -90, 180},
               {".5 -.25", 0.5, -0.25}};
  for (const auto& c : cases) {
    TListaGeoCodes list;
    std::string error;
    ASSERT_TRUE(ReadPlaces(std::string("LUMTRA-PLACES 1\n[place]\nkind = 1\ncoord = ") + c.value + "\r\n",
                           list, error))
        << c.value << ": " << error;
    EXPECT_DOUBLE_EQ(list[0]->coord.lat, c.lat) << c.value;
    EXPECT_DOUBLE_EQ(list[0]->coord.lon, c.lon) << c.value;
  }
}

TEST(PlacesFile, RefusesWhatIsMalformedAndKeepsTheListAsItWas) {
  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {"", "line 1: empty file"},
      {"LUMTRA-PLACES 2\n", "line 1: not a places file (LUMTRA-PLACES 1)"},
      {"LUMTRA-PLACES 1\n[place]\nkind = five\n", "line 3: \"five\" is not a whole number"},
      {"LUMTRA-PLACES 1\n[place]\nkind = 1\ncoord = 91 0\n", "line 4: \"91 0\" is not a coordinate"},
      {"LUMTRA-PLACES 1\n[place]\nkind = 1\ncoord = 45\n", "line 4: \"45\" is not a coordinate"},
      {"LUMTRA-PLACES 1\n[place]\nkind = 1\ncolour = red\n", "line 4: unknown key \"colour\""},
      {"LUMTRA-PLACES 1\n[place]\nkind = 1\nname = a\\\n", "line 4: a value ends in a lone backslash"},
      {"LUMTRA-PLACES 1\n[place]\nkind = 1\nname = a\\x\n", "line 4: unknown escape \\x"},
      {"LUMTRA-PLACES 1\n[place]\nkind = 1\njust text\n", "line 4: expected \"key = value\" or [place]"},
      {"LUMTRA-PLACES 1\n[place]\nname = x\n[place]\nkind = 1\n", "line 2: a place without kind"},
      {"LUMTRA-PLACES 1\n[place]\nkind = 1\nhouse = 99999999999\n",
       "line 4: \"99999999999\" is not a whole number"},
      {"LUMTRA-PLACES 1\n[place]\nkind = 1\nrange = 1\n", "line 4: \"1\" is not a house-number range"},
      {"LUMTRA-PLACES 1\n[place]\nkind = 1\nrange = 1 2 3\n",
       "line 4: \"1 2 3\" is not a house-number range"},
      {"LUMTRA-PLACES 1\n[place]\nkind = 1\ncoord = 45 6 7\n", "line 4: \"45 6 7\" is not a coordinate"},
      {"LUMTRA-PLACES 1\n[place]\nkind = 1\ncoord = 45,6\n", "line 4: \"45,6\" is not a coordinate"},
      {"LUMTRA-PLACES 1\n[place]\nkind = 1\ncoord = 45 inf\n", "line 4: \"45 inf\" is not a coordinate"},
      {"LUMTRA-PLACES 1\n[place]\nkind = 1\ncoord = 0x1p3 6\n", "line 4: \"0x1p3 6\" is not a coordinate"},
      {"LUMTRA-PLACES 1\n[place]\nkind = 1\ncoord = 45.5x 6\n", "line 4: \"45.5x 6\" is not a coordinate"},
      {std::string("LUMTRA-PLACES 1\n\0", 17), "line 1: not a text file"},
  };
  for (const auto& c : cases) {
    TListaGeoCodes list;
    // One place is put in beforehand, so a count of 1 afterwards shows that a refused text neither
    // adds places nor clears the list.
    list.Anyade(TGeoCode());
    std::string error;
    EXPECT_FALSE(ReadPlaces(c.text, list, error)) << c.text;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(list.count, 1);
  }
}

}  // namespace
