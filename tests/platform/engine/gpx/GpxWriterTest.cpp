// The GPX writer: what it writes reads back as the same document (names with markup
// characters and multi-byte letters, elevations, times, the navigator's extensions), text
// XML cannot hold is replaced rather than breaking the file, and times go both ways.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/gpx/GpxReader.h"
#include "platform/engine/gpx/GpxWriter.h"

namespace {

// Documents are built by hand, written to text, read back by the reader and compared field by
// field, so the writer is judged by what the reader understands and not by its exact output. A
// change to either side can therefore break these tests. The time functions are tested directly,
// against fixed pairs of seconds and text.
gpx::Point At(double lat, double lon) {
  gpx::Point p;
  p.lat = lat;
  p.lon = lon;
  return p;
}

// Coordinates are compared exactly, not within a tolerance, so the writer must give enough digits
// to restore the same double, which can take 17. Elevation and time count only when their flag is
// set; without it the stored value is meaningless.
void ExpectSamePoint(const gpx::Point& a, const gpx::Point& b) {
  EXPECT_EQ(a.lat, b.lat);
  EXPECT_EQ(a.lon, b.lon);
  EXPECT_EQ(a.hasEle, b.hasEle);
  if (a.hasEle) {
    EXPECT_EQ(a.ele, b.ele);
  }
  EXPECT_EQ(a.hasTime, b.hasTime);
  if (a.hasTime) {
    EXPECT_EQ(a.time, b.time);
  }
}

void ExpectSameDetails(const gpx::Details& a, const gpx::Details& b) {
  EXPECT_EQ(a.type, b.type);
  EXPECT_EQ(a.sym, b.sym);
  EXPECT_EQ(a.hidden, b.hidden);
  EXPECT_EQ(a.locked, b.locked);
  EXPECT_EQ(a.colour, b.colour);
}

// The ASSERT on the sizes guards the indexing below, but it leaves only this helper; the calling
// test goes on.
void ExpectSameLines(const std::vector<gpx::Line>& a, const std::vector<gpx::Line>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].name, b[i].name);
    ExpectSameDetails(a[i].details, b[i].details);
    ASSERT_EQ(a[i].points.size(), b[i].points.size());
    for (size_t p = 0; p < a[i].points.size(); ++p) ExpectSamePoint(a[i].points[p], b[i].points[p]);
    EXPECT_EQ(a[i].pointNames, b[i].pointNames);
  }
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failure
// the text is printed and the caller still gets a document to compare.
gpx::Document ReadBack(const gpx::Document& doc) {
  const std::string text = gpx::WriteGpx(doc);
  gpx::Document back;
  std::string error;
  EXPECT_TRUE(gpx::ReadGpx(text.data(), text.size(), back, error)) << error << "\n" << text;
  return back;
}

}  // namespace

TEST(GpxWriter, EveryElementComesBackAsItWasWritten) {
  gpx::Document doc;
  gpx::Point summit = At(46.5377777777777781, 7.9619444444444447);
  summit.hasEle = true;
  summit.ele = 4158.199951171875;  // a float's value, as the elements keep elevations
  gpx::Details hut;
  hut.type = "Hut & <shelter>";
  hut.sym = "Campground";
  hut.hidden = true;
  hut.locked = true;
  // Held as 0x00BBGGRR, so the text that reads back to this value is #996633.
  hut.colour = 0x00336699;
  doc.waypoints.push_back({"Caf\xC3\xA9 \"L'Aiguille\" & <Co> \xE6\x97\xA5\xF0\x9F\x8F\x94", summit, hut});
  // An XML parser turns a literal carriage return into a line feed, so the \r survives only if it
  // is written as a character reference.
  doc.waypoints.push_back({"Line\tone\nline two\rthree", At(-33.85, 151.2), {}});

  gpx::Line route;
  route.name = "Ridge > valley";
  route.points = {At(45.0, 6.0), At(45.1, 6.1)};
  route.points[1].hasEle = true;
  route.points[1].ele = -3.5;
  route.pointNames = {"Start & end", ""};
  doc.routes.push_back(route);

  gpx::Line track;
  track.name = "Morning \xCE\xB1\xCE\xB2";
  track.details.type = "Hiking";
  // Black is 0 and no colour is -1, so a writer that took 0 for unset would lose it.
  track.details.colour = 0;
  for (int i = 0; i < 3; ++i) {
    gpx::Point p = At(52.5 + i * 1e-5, 13.4 - i * 1e-5);
    // The three points cover the mixtures: the first has elevation and time, the second only a
    // time, the third only an elevation.
    p.hasEle = i != 1;
    p.ele = 34.25 + i;
    p.hasTime = i != 2;
    p.time = 1781700000 + i * 5;
    track.points.push_back(p);
  }
  doc.tracks.push_back(track);

  gpx::Document back = ReadBack(doc);
  ASSERT_EQ(back.waypoints.size(), doc.waypoints.size());
  for (size_t i = 0; i < doc.waypoints.size(); ++i) {
    EXPECT_EQ(back.waypoints[i].name, doc.waypoints[i].name);
    ExpectSamePoint(back.waypoints[i].at, doc.waypoints[i].at);
    ExpectSameDetails(back.waypoints[i].details, doc.waypoints[i].details);
  }
  ExpectSameLines(back.routes, doc.routes);
  ExpectSameLines(back.tracks, doc.tracks);
}

TEST(GpxWriter, TextXmlCannotHoldBecomesAQuestionMark) {
  // One question mark stands for each bad byte, not for each sequence: the surrogate's three bytes
  // give three. The control character is valid UTF-8, but XML 1.0 does not allow it even as a
  // reference. The literals are split because a following b would be read as part of the
  // hexadecimal escape.
  const struct {
    const char* what;
    std::string name;
    std::string read;
  } cases[] = {
      {"control character",
       std::string("a\x01"
                   "b"),
       "a?b"},
      {"byte that is no UTF-8",
       "a\xFF"
       "b",
       "a?b"},
      {"cut sequence", "a\xE6\x97", "a??"},
      {"overlong form", "a\xC0\xAF", "a??"},
      {"surrogate", "a\xED\xA0\x80z", "a???z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gpx::Document doc;
    doc.waypoints.push_back({c.name, At(1, 2), {}});
    gpx::Document back = ReadBack(doc);
    ASSERT_EQ(back.waypoints.size(), 1u);
    EXPECT_EQ(back.waypoints[0].name, c.read);
  }
}

TEST(GpxWriter, TimesGoBothWays) {
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {{0, "1970-01-01T00:00:00Z"},
               {951782400, "2000-02-29T00:00:00Z"},
               {1781710973, "2026-06-17T15:42:53Z"},
               {-1, "1969-12-31T23:59:59Z"},
               {253402300799, "9999-12-31T23:59:59Z"}};
  for (const auto& c : cases) {
    EXPECT_EQ(gpx::TimeText(c.seconds), c.text);
    int64_t back = 0;
    EXPECT_TRUE(gpx::ParseTime(c.text, back)) << c.text;
    EXPECT_EQ(back, c.seconds) << c.text;
  }
  const struct {
    const char* text;
    bool ok;
    int64_t seconds;
  } read[] = {{"2026-06-17T15:42:53.750Z", true, 1781710973},
              {"2026-06-17T17:42:53+02:00", true, 1781710973},
              {"2026-06-17T15:42:53", true, 1781710973},
              {"2026-13-17T15:42:53Z", false, 0},
              {"2026-06-17 15:42:53Z", false, 0},
              {"2026-06-17T15:42:53Zjunk", false, 0},
              {"", false, 0}};
  for (const auto& r : read) {
    int64_t seconds = 0;
    EXPECT_EQ(gpx::ParseTime(r.text, seconds), r.ok) << r.text;
    if (r.ok) {
      EXPECT_EQ(seconds, r.seconds) << r.text;
    }
  }
}
