// The GPX reader over arbitrary bytes: a file either reads into a document whose points
// are all within the earth's ranges, or is refused with a reason and an empty document.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/engine/gpx/GpxReader.h"

namespace {

void Check(const gpx::Point& p) {
  if (!(std::fabs(p.lat) <= 90.0 && std::fabs(p.lon) <= 180.0) || (p.hasEle && !std::isfinite(p.ele)))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gpx::Document doc;
  std::string error;
  if (!gpx::ReadGpx(reinterpret_cast<const char*>(data), size, doc, error)) {
    if (error.empty() || !doc.waypoints.empty() || !doc.routes.empty() || !doc.tracks.empty()) std::abort();
    return 0;
  }
  for (const gpx::Waypoint& w : doc.waypoints) Check(w.at);
  for (const auto* lines : {&doc.routes, &doc.tracks})
    for (const gpx::Line& line : *lines)
      for (const gpx::Point& p : line.points) Check(p);
  return 0;
}
