// GPX 1.1 files: the waypoints, routes and tracks a user brings to the navigator.
//
// What is read: the root element gpx with version="1.1" (and, when it names one, the GPX
// 1.1 namespace); wpt (lat, lon, name, ele); rte with its name and rtept points; trk with
// its name and the trkpt points of all its trkseg segments, joined in order. Everything
// else (metadata, times, descriptions, extensions) is passed over. Elements may carry a
// namespace prefix.
//
// The file is outside input: the XML goes through expat, entity declarations are refused
// (no entity expansion at all), and the file's size, its nesting and its number of points
// are bounded. Coordinates must be decimal numbers within the earth's ranges; an ele that
// is not a number refuses the file. A refusal says what was wrong and on which line.
#pragma once

#include <cstddef>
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
};

struct Waypoint {
  std::string name;
  Point at;
};

// A route or a track.
struct Line {
  std::string name;
  std::vector<Point> points;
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

}  // namespace gpx
