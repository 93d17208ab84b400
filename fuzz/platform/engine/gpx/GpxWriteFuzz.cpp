// Elements with arbitrary names and points written to GPX and read back: the reader takes
// every file the writer makes and gives back the same elements. Names are drawn from an
// alphabet of markup characters, quotes, blanks and multi-byte letters; points cover the
// earth's whole range with elevations and times.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/engine/gpx/GpxReader.h"
#include "platform/engine/gpx/GpxWriter.h"

namespace {

// Hands out the input as numbers, front to back. Once the bytes run out, reads give zeros, so an
// element begun near the end is still completed, and the same input builds the same document.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // The first byte taken is the highest: 01 02 read as two bytes gives 258, and a lone 01 gives
  // 256 because the missing byte counts as zero. Four is the most that fits the 32-bit result.
  uint32_t Next(int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | (at_ < size_ ? data_[at_++] : 0);
    return v;
  }
  bool More() const { return at_ < size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Entries are appended whole, so a multi-byte letter is never split and names stay valid UTF-8.
// The entry "&amp;" is plain text here: it has to come back as those five characters, not as a
// single "&". Adding or reordering entries changes the names that saved inputs produce.
const char* const kAlphabet[] = {"a",
                                 "Z",
                                 "0",
                                 "&",
                                 "<",
                                 ">",
                                 "\"",
                                 "'",
                                 " ",
                                 "\t",
                                 "\n",
                                 "\r",
                                 ";",
                                 "#",
                                 "\xC3\xA9",
                                 "\xCE\xB1",
                                 "\xE6\x97\xA5",
                                 "\xF0\x9F\x8F\x94",
                                 "]]>",
                                 "&amp;"};

// Blanks at either end are not kept by the reader: a name never has them.
std::string Name(Input& in) {
  std::string name;
  // The length counts alphabet entries, up to 23, not bytes.
  const int length = int(in.Next(1) % 24);
  for (int i = 0; i < length; ++i) name += kAlphabet[in.Next(1) % (sizeof kAlphabet / sizeof *kAlphabet)];
  const size_t from = name.find_first_not_of(" \t\r\n"), to = name.find_last_not_of(" \t\r\n");
  // A name that is empty or all blanks has no first character to keep, and substr would throw on
  // npos, so it becomes the empty string.
  return from == std::string::npos ? std::string() : name.substr(from, to - from + 1);
}

gpx::Point Point(Input& in, bool withTime) {
  gpx::Point p;
  // The full 32-bit range maps onto the closed range of degrees: 0 gives -90 and 4294967295 gives
  // exactly 90, so poles and the date line are reachable.
  p.lat = double(in.Next(4)) / 4294967295.0 * 180.0 - 90.0;
  p.lon = double(in.Next(4)) / 4294967295.0 * 360.0 - 180.0;
  const uint32_t flags = in.Next(1);
  p.hasEle = flags & 1;
  if (p.hasEle) p.ele = double(int32_t(in.Next(4))) / 21475.0;  // within the reader's 100 km
  p.hasTime = withTime && (flags & 2);
  // Widening to 64 bits before multiplying keeps the product from wrapping. The results run from
  // -12000000000 to 241403070405, so times before zero are covered too.
  if (p.hasTime) p.time = int64_t(in.Next(4)) * 59 - 12000000000;
  return p;
}

gpx::Details Details(Input& in) {
  gpx::Details d;
  d.type = Name(in);
  d.sym = Name(in);
  const uint32_t flags = in.Next(1);
  d.hidden = flags & 1;
  d.locked = flags & 2;
  // Three bytes give at most 16777215, so a drawn colour can't be mistaken for -1, which stands
  // for no colour.
  d.colour = flags & 4 ? int32_t(in.Next(3)) : -1;
  return d;
}

// Calls abort instead of assert, so the checks stay active in builds that define NDEBUG.
void Same(bool equal) {
  if (!equal) std::abort();
}

// Coordinates and elevations are compared exactly, with no tolerance, so the text has to carry
// enough digits to restore the same double. Elevation and time count only where their flag is set.
void SamePoint(const gpx::Point& a, const gpx::Point& b) {
  Same(a.lat == b.lat && a.lon == b.lon && a.hasEle == b.hasEle && a.hasTime == b.hasTime);
  Same(!a.hasEle || a.ele == b.ele);
  Same(!a.hasTime || a.time == b.time);
}

void SameDetails(const gpx::Details& a, const gpx::Details& b) {
  Same(a.type == b.type && a.sym == b.sym && a.hidden == b.hidden && a.locked == b.locked &&
       a.colour == b.colour);
}

// Sizes are compared before the elements, which keeps the indexing below within both lists. Route
// point names match one by one, empty ones included; for tracks both lists of names must be empty.
void SameLines(const std::vector<gpx::Line>& a, const std::vector<gpx::Line>& b) {
  Same(a.size() == b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    Same(a[i].name == b[i].name && a[i].pointNames == b[i].pointNames &&
         a[i].points.size() == b[i].points.size());
    SameDetails(a[i].details, b[i].details);
    for (size_t p = 0; p < a[i].points.size(); ++p) SamePoint(a[i].points[p], b[i].points[p]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  gpx::Document doc;
  // Each pass takes at least the kind byte, so the loop ends with the input, or at 64 elements.
  while (in.More() && doc.waypoints.size() + doc.routes.size() + doc.tracks.size() < 64) {
    const uint32_t kind = in.Next(1) % 3;
    if (kind == 0) {
      std::string name = Name(in);
      gpx::Point at = Point(in, false);
      doc.waypoints.push_back({name, at, Details(in)});
      continue;
    }
    gpx::Line line;
    line.name = Name(in);
    line.details = Details(in);
    line.details.sym.clear();  // only waypoints carry a symbol
    // Zero is a possible count, so a route or track without points must also survive the round
    // trip.
    const int points = int(in.Next(1) % 16);
    for (int i = 0; i < points; ++i) {
      line.points.push_back(Point(in, kind == 2));
      if (kind == 1) line.pointNames.push_back(Name(in));
    }
    (kind == 1 ? doc.routes : doc.tracks).push_back(line);
  }
  const std::string text = gpx::WriteGpx(doc);
  gpx::Document back;
  std::string error;
  // A refusal counts as a failure here, even for the document without elements that an empty input
  // gives.
  Same(gpx::ReadGpx(text.data(), text.size(), back, error));
  Same(back.waypoints.size() == doc.waypoints.size());
  for (size_t i = 0; i < doc.waypoints.size(); ++i) {
    Same(back.waypoints[i].name == doc.waypoints[i].name);
    SamePoint(back.waypoints[i].at, doc.waypoints[i].at);
    SameDetails(back.waypoints[i].details, doc.waypoints[i].details);
  }
  SameLines(back.routes, doc.routes);
  SameLines(back.tracks, doc.tracks);
  return 0;
}
