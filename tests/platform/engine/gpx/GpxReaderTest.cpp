// The GPX reader on valid files of every shape it takes, and on damaged, truncated, huge
// and foreign ones, which it refuses with a reason and a line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/engine/gpx/GpxReader.h"

namespace {

// GPX text is built in memory, mostly by wrapping a body in a fixed head and closing tag, and
// passed to the reader, which fills a document or returns false with an error text. Successful
// reads are checked field by field. Refusals are checked by a fragment of the reason, and in the
// table of damaged files also by the document being left empty. Only the size limit and the
// missing file go through the function that takes a path.
const char kHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";

std::string Gpx(const std::string& body) {
  return std::string(kHead) + body + "</gpx>\n";
}

// The length is passed along with the pointer, so the reader gets the text's exact extent, zero
// for an empty string.
bool Read(const std::string& text, gpx::Document& doc, std::string& error) {
  return gpx::ReadGpx(text.data(), text.size(), doc, error);
}

}  // namespace

TEST(GpxReader, WaypointsRoutesAndTracksWithNamesAndElevations) {
  // The names carry the traps: spaces around the first are trimmed, &#xE9; becomes the two UTF-8
  // bytes C3 A9, and neither the metadata's name nor the one inside the extensions may replace the
  // track's "Morning".
  std::string text =
      Gpx("<metadata><name>Trip</name><time>2024-06-03T10:00:00Z</time></metadata>\n"
          "<wpt lat=\"45.03\" lon=\"6.06\"><ele>431.5</ele><name> Caf&#xE9; &amp; Bar </name>"
          "<desc>ignored</desc></wpt>\n"
          "<wpt lat=\"-12.5\" lon=\"-179.25\"/>\n"
          "<rte><name>To the lake</name><rtept lat=\"45.0\" lon=\"6.0\"><ele>-3</ele></rtept>"
          "<rtept lat=\"45.1\" lon=\"6.1\"/></rte>\n"
          "<trk><name>Morning</name><trkseg><trkpt lat=\"1\" lon=\"2\"><ele>10</ele><time>x</time></trkpt>"
          "<trkpt lat=\"1.5\" lon=\"2.5\"><ele>+1.5e2</ele></trkpt></trkseg>"
          "<trkseg><trkpt lat=\"3\" lon=\"4\"/></trkseg><extensions><x><name>not the track's</name></x>"
          "</extensions></trk>\n");
  gpx::Document doc;
  std::string error;
  ASSERT_TRUE(Read(text, doc, error)) << error;
  ASSERT_EQ(doc.waypoints.size(), 2u);
  EXPECT_EQ(doc.waypoints[0].name, "Caf\xC3\xA9 & Bar");
  EXPECT_DOUBLE_EQ(doc.waypoints[0].at.lat, 45.03);
  EXPECT_DOUBLE_EQ(doc.waypoints[0].at.lon, 6.06);
  EXPECT_TRUE(doc.waypoints[0].at.hasEle);
  EXPECT_DOUBLE_EQ(doc.waypoints[0].at.ele, 431.5);
  // A missing name reads as an empty string, while a missing elevation has its own flag, because 0
  // is a real height.
  EXPECT_EQ(doc.waypoints[1].name, "");
  EXPECT_FALSE(doc.waypoints[1].at.hasEle);
  ASSERT_EQ(doc.routes.size(), 1u);
  EXPECT_EQ(doc.routes[0].name, "To the lake");
  ASSERT_EQ(doc.routes[0].points.size(), 2u);
  EXPECT_DOUBLE_EQ(doc.routes[0].points[0].ele, -3.0);
  ASSERT_EQ(doc.tracks.size(), 1u);
  EXPECT_EQ(doc.tracks[0].name, "Morning");
  ASSERT_EQ(doc.tracks[0].points.size(), 3u);  // both segments, in order
  // "+1.5e2" is 150: a leading plus sign and an exponent are both accepted.
  EXPECT_DOUBLE_EQ(doc.tracks[0].points[1].ele, 150.0);
  EXPECT_DOUBLE_EQ(doc.tracks[0].points[2].lat, 3.0);
}

TEST(GpxReader, PrefixedElementsAndOtherEncodingsAreRead) {
  struct Case {
    const char* what;
    std::string text;
    size_t waypoints;
  };
  // A file without any namespace is accepted, whereas a wrong one is refused in the next test. An
  // empty gpx element is a valid document with no waypoints.
  const Case cases[] = {
      {"prefixed",
       "<g:gpx version=\"1.1\" xmlns:g=\"http://www.topografix.com/GPX/1/1\">"
       "<g:wpt lat=\"1\" lon=\"2\"><g:name>A</g:name></g:wpt></g:gpx>",
       1},
      {"no namespace", "<gpx version=\"1.1\"><wpt lat=\"1\" lon=\"2\"/></gpx>", 1},
      {"latin-1",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><gpx version=\"1.1\"><wpt lat=\"1\" lon=\"2\">"
       "<name>Caf\xE9</name></wpt></gpx>",
       1},
      {"empty", Gpx(""), 0},
  };
  for (const Case& c : cases) {
    gpx::Document doc;
    std::string error;
    ASSERT_TRUE(Read(c.text, doc, error)) << c.what << ": " << error;
    EXPECT_EQ(doc.waypoints.size(), c.waypoints) << c.what;
  }
  gpx::Document doc;
  std::string error;
  // Index 2 is the latin-1 case, so the order of the table matters here. Its single byte E9 has to
  // come out as the UTF-8 pair C3 A9.
  Read(cases[2].text, doc, error);
  EXPECT_EQ(doc.waypoints[0].name, "Caf\xC3\xA9");
}

TEST(GpxReader, DamagedTruncatedAndForeignFilesAreRefusedWithAReason) {
  std::string valid =
      Gpx("<wpt lat=\"45\" lon=\"6\"><name>A</name></wpt>\n<trk><trkseg>"
          "<trkpt lat=\"1\" lon=\"2\"/></trkseg></trk>\n");
  std::string deep = std::string(kHead);
  // The elements are never closed, so the depth has to be reported while reading, before the end
  // of the text shows that they are unfinished.
  for (int i = 0; i < 100; ++i) deep += "<x>";
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"nothing", "", "line 1"},
      {"cut short", valid.substr(0, valid.size() / 2), "line"},
      {"not XML", "GPX? no.", "line 1"},
      {"a KML file", "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document/></kml>", "not a GPX 1.1 file"},
      {"GPX 1.0", "<gpx version=\"1.0\" xmlns=\"http://www.topografix.com/GPX/1/0\"></gpx>",
       "not a GPX 1.1 file"},
      {"another namespace", "<gpx version=\"1.1\" xmlns=\"http://example.com/gpx\"></gpx>",
       "not a GPX 1.1 file"},
      {"no lon", Gpx("<wpt lat=\"45\"/>"), "line 3: a point without a valid lat and lon"},
      {"latitude past the pole", Gpx("<wpt lat=\"90.5\" lon=\"6\"/>"), "lat and lon"},
      {"a word for a number", Gpx("<trk><trkseg><trkpt lat=\"north\" lon=\"6\"/></trkseg></trk>"),
       "lat and lon"},
      {"trailing characters", Gpx("<rte><rtept lat=\"45.0x\" lon=\"6\"/></rte>"), "lat and lon"},
      {"no elevation", Gpx("<wpt lat=\"45\" lon=\"6\"><ele>high</ele></wpt>"),
       "an ele that is not an elevation"},
      {"an infinite elevation", Gpx("<wpt lat=\"45\" lon=\"6\"><ele>inf</ele></wpt>"), "elevation"},
      {"entities",
       "<!DOCTYPE gpx [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>"
       "<gpx version=\"1.1\"><wpt lat=\"1\" lon=\"2\"><name>&b;</name></wpt></gpx>",
       "entity declarations are not allowed"},
      {"nested too deeply", deep, "nested too deeply"},
      {"two roots", valid + "<gpx version=\"1.1\"/>", "line"},
  };
  for (const Case& c : cases) {
    gpx::Document doc;
    // Three waypoints are put in beforehand so that the emptiness check below means something: a
    // refused read must clear what the caller's document held, not just add nothing to it.
    doc.waypoints.resize(3);
    std::string error;
    EXPECT_FALSE(Read(c.text, doc, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    EXPECT_TRUE(doc.waypoints.empty() && doc.routes.empty() && doc.tracks.empty()) << c.what;
  }
}

TEST(GpxReader, TooManyPointsAndTooLargeFilesAreRefused) {
  std::string many = std::string(kHead) + "<trk><trkseg>";
  // The loop runs up to and including kMostPoints, which makes one point more than the limit
  // allows.
  for (size_t i = 0; i <= gpx::kMostPoints; ++i) many += "<trkpt lat=\"1\" lon=\"2\"/>";
  many += "</trkseg></trk></gpx>";
  gpx::Document doc;
  std::string error;
  EXPECT_FALSE(Read(many, doc, error));
  EXPECT_NE(error.find("more than"), std::string::npos) << error;

  // A file past the size limit is refused without being read.
  char path[] = "/tmp/lumtra_gpx_XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  // ftruncate gives the file its length, one byte past the limit, without writing that much data.
  // Its content is all zero bytes and no GPX, so an error of "larger than" shows that the size was
  // judged first.
  ASSERT_EQ(ftruncate(fd, off_t(gpx::kLargestFile) + 1), 0);
  close(fd);
  EXPECT_FALSE(gpx::ReadGpxFile(path, doc, error));
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
  std::remove(path);
  EXPECT_FALSE(gpx::ReadGpxFile("/nonexistent/lumtra.gpx", doc, error));
  // Compared whole: a file that cannot be opened has no line to report.
  EXPECT_EQ(error, "cannot be read");
}

TEST(GpxReader, LongNamesKeepTheirBeginningWithoutACutCharacter) {
  // With the limit at 1024 bytes, a plain cut would keep the 1023 letters and a lone C3, which is
  // broken UTF-8. The whole character is dropped instead, leaving 1023 bytes.
  std::string name(1023, 'a');
  name += "\xC3\xA9\xC3\xA9";  // the limit falls inside the first two-byte character
  gpx::Document doc;
  std::string error;
  ASSERT_TRUE(Read(Gpx("<wpt lat=\"1\" lon=\"2\"><name>" + name + "</name></wpt>"), doc, error)) << error;
  EXPECT_EQ(doc.waypoints[0].name, std::string(1023, 'a'));
}

// Symbols, categories, route point names and the navigator's own extensions; values it
// cannot read leave the defaults, and extensions of other programs are passed over.
TEST(GpxReader, DetailsOfWaypointsRoutesAndTracks) {
  // The head declares neither the lumtra nor the other prefix, and the read must succeed all the
  // same. "true" and "1" both switch a flag on.
  std::string text =
      Gpx("<wpt lat=\"1\" lon=\"2\"><name>Camp</name><sym> Campground </sym><type>Rest</type>"
          "<extensions><lumtra:hidden>true</lumtra:hidden><lumtra:locked>no</lumtra:locked>"
          "<other:colour>#00FF00</other:colour></extensions></wpt>\n"
          "<rte><name>R</name><type>Cycling</type><extensions><colour>#1976D2</colour><locked>1</locked>"
          "</extensions><rtept lat=\"1\" lon=\"2\"><name>Boat house</name></rtept><rtept lat=\"1\" "
          "lon=\"3\"/></rte>\n"
          "<trk><name>T</name><type>Hiking</type><extensions><colour>red</colour><x><hidden>1</hidden></x>"
          "</extensions><trkseg><trkpt lat=\"1\" lon=\"2\"/></trkseg></trk>\n");
  gpx::Document doc;
  std::string error;
  ASSERT_TRUE(Read(text, doc, error)) << error;
  const gpx::Details& camp = doc.waypoints[0].details;
  EXPECT_EQ(camp.sym, "Campground");
  EXPECT_EQ(camp.type, "Rest");
  EXPECT_TRUE(camp.hidden);
  EXPECT_FALSE(camp.locked);
  // Green has the same value in either byte order, so this line tests the prefix alone; the
  // route's colour below tests the order.
  EXPECT_EQ(camp.colour, 0x00FF00) << "any prefix names the element";
  const gpx::Line& route = doc.routes[0];
  // The red byte 19 ends up lowest and the blue byte D2 highest.
  EXPECT_EQ(route.details.colour, 0xD27619) << "#RRGGBB as 0x00BBGGRR";
  EXPECT_TRUE(route.details.locked);
  // Point names run parallel to the points, so an unnamed point holds its place with an empty
  // string.
  EXPECT_EQ(route.pointNames, (std::vector<std::string>{"Boat house", ""}));
  EXPECT_EQ(route.name, "R") << "a point's name is not the route's";
  const gpx::Details& track = doc.tracks[0].details;
  EXPECT_EQ(track.type, "Hiking");
  // "red" is not of the #RRGGBB form, so the colour stays at -1, which means none.
  EXPECT_EQ(track.colour, -1);
  EXPECT_FALSE(track.hidden) << "only the extensions' own children count";
}
