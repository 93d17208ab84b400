// GPX 1.1 files: the waypoints, routes and tracks a user brings to the navigator.
//
// What is read: the root element gpx with version="1.1" (and, when it names one, the GPX
// 1.1 namespace); wpt (lat, lon, name, ele, sym, type); rte with its name, type and rtept
// points (with their names); trk with its name, type and the trkpt points (with their
// times) of all its trkseg segments, joined in order. In the extensions of a wpt, rte or
// trk the navigator's own elements hidden and locked ("true" or "1") and colour
// ("#RRGGBB"); a value it cannot read leaves the default, and so does a time it cannot
// read. Everything else (metadata, descriptions, other extensions) is passed over.
// Elements may carry a namespace prefix.
//
// The file is outside input: the XML goes through expat, entity declarations are refused
// (no entity expansion at all), and the file's size, its nesting and its number of points
// are bounded. Coordinates must be decimal numbers within the earth's ranges; an ele that
// is not a number refuses the file. A refusal says what was wrong and on which line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gpx {

constexpr size_t kLargestFile = 32u << 20;
constexpr size_t kMostPoints = 1000000;
constexpr int kDeepest = 64;

struct Point {
  double lat = 0.0, lon = 0.0;
  bool hasEle = false;
  double ele = 0.0;
  bool hasTime = false;  // track points only
  int64_t time = 0;      // seconds since 1970, UTC
};

// What the navigator keeps besides the name: the category (type), the symbol (sym: a
// symbol's name or an image file beside the GPX file), and its own extensions.
struct Details {
  std::string type;
  std::string sym;
  bool hidden = false;  // not shown in the data tree
  bool locked = false;  // cannot be activated or deactivated
  int32_t colour = -1;  // 0x00BBGGRR; -1 none
};

struct Waypoint {
  std::string name;
  Point at;
  Details details;
};

// A route or a track.
struct Line {
  std::string name;
  std::vector<Point> points;
  std::vector<std::string> pointNames;  // routes: one per point ("" without a name)
  Details details;
};

struct Document {
  std::vector<Waypoint> waypoints;
  std::vector<Line> routes;
  std::vector<Line> tracks;
};

// Reads a GPX file held in memory. On false `error` says why and the document is empty.
bool ReadGpx(const char* bytes, size_t size, Document& doc, std::string& error);
// Reads a host file; larger files than kLargestFile are refused unread.
bool ReadGpxFile(const std::string& hostPath, Document& doc, std::string& error);

// Drops a UTF-8 sequence cut short at the end of `s` (a text cut to a byte limit).
void DropCutSequence(std::string& s);

}  // namespace gpx
