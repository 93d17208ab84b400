/*
 * Decides how wide roads and the route are drawn, which classes show at a zoom, and in which
 * colours. A road's highway text is first turned into a class, and that class then indexes both
 * the rule table and the palettes' road colours. Widths come out in pixels of scale 1, so the
 * caller multiplies by its own scale. Nothing here changes after it is built.
 */
#include "platform/engine/map/MapStyle.h"

#include <algorithm>
#include <cmath>

namespace engine_map {

namespace {

constexpr TColorIG Rgb(int r, int g, int b) {
  return TColorIG::FromRGB(uint8_t(r), uint8_t(g), uint8_t(b));
}

struct ClassRule {
  double width;      // at scale 1 and 2 m a pixel
  double farthest;   // metres a pixel beyond which the class is left out
  double namesUpTo;  // metres a pixel up to which its names show
};

// Indexed by RoadClass, so the rows must keep the order of its values. In every row the name limit
// is no larger than the drawing limit, so no class shows names without its roads.
constexpr ClassRule kRules[kRoadClasses] = {
    {1.5, 2.0, 1.0},   // path
    {3.0, 4.0, 1.0},   // service
    {5.0, 16.0, 4.0},  // minor
    {6.0, 32.0, 8.0},  // tertiary
    {7.0, 64.0, 8.0},  // secondary
    {8.0, 1e9, 16.0},  // primary
    {9.0, 1e9, 16.0},  // trunk
    {9.0, 1e9, 16.0},  // motorway
};

// Widths follow the square root of the zoom, so they change more slowly than the ground does: 1 at
// 2 m a pixel, about 0.71 at 4, and held at 0.5 from 8 upwards and at 2 from 0.5 downwards.
double ZoomFactor(double metresPerPixel) {
  return std::clamp(std::sqrt(2.0 / metresPerPixel), 0.5, 2.0);
}

MapColours DayColours() {
  MapColours c;
  c.land = Rgb(242, 239, 233);
  c.sky = Rgb(120, 172, 226);
  c.skyHorizon = Rgb(214, 228, 242);
  // The second colour equals the land; the renderer paints no casing for paths.
  c.roads[kRoadPath] = {Rgb(176, 150, 118), Rgb(242, 239, 233)};
  c.roads[kRoadService] = {Rgb(255, 255, 255), Rgb(190, 182, 170)};
  c.roads[kRoadMinor] = {Rgb(255, 255, 255), Rgb(172, 164, 152)};
  c.roads[kRoadTertiary] = {Rgb(255, 255, 255), Rgb(150, 142, 128)};
  c.roads[kRoadSecondary] = {Rgb(255, 240, 158), Rgb(188, 168, 96)};
  c.roads[kRoadPrimary] = {Rgb(252, 212, 108), Rgb(190, 148, 52)};
  c.roads[kRoadTrunk] = {Rgb(248, 176, 90), Rgb(196, 120, 44)};
  c.roads[kRoadMotorway] = {Rgb(240, 150, 80), Rgb(186, 100, 34)};
  c.route = {Rgb(58, 128, 240), Rgb(24, 70, 168)};
  c.otherRoute = Rgb(140, 70, 200);
  c.track = Rgb(204, 30, 112);
  c.text = Rgb(44, 44, 48);
  c.halo = Rgb(255, 255, 255);
  c.symbolRing = Rgb(255, 255, 255);
  c.arrow = Rgb(255, 122, 0);
  c.arrowNoFix = Rgb(150, 150, 150);
  c.arrowOutline = Rgb(72, 40, 8);
  c.cursor = Rgb(200, 20, 40);
  c.cursorHalo = Rgb(255, 255, 255);
  c.camera = Rgb(58, 58, 62);
  c.waypoint = Rgb(214, 40, 40);
  return c;
}

MapColours NightColours() {
  MapColours c;
  // Shared by all roads but the path, so at night their edges are darker than the land.
  const TColorIG dark = Rgb(14, 18, 26);
  c.land = Rgb(30, 36, 48);
  c.sky = Rgb(6, 10, 28);
  c.skyHorizon = Rgb(44, 56, 86);
  c.roads[kRoadPath] = {Rgb(100, 92, 80), Rgb(30, 36, 48)};
  c.roads[kRoadService] = {Rgb(66, 72, 86), dark};
  c.roads[kRoadMinor] = {Rgb(78, 86, 102), dark};
  c.roads[kRoadTertiary] = {Rgb(96, 104, 122), dark};
  c.roads[kRoadSecondary] = {Rgb(118, 110, 76), dark};
  c.roads[kRoadPrimary] = {Rgb(156, 126, 58), dark};
  c.roads[kRoadTrunk] = {Rgb(184, 112, 46), dark};
  c.roads[kRoadMotorway] = {Rgb(196, 104, 40), dark};
  c.route = {Rgb(70, 150, 255), Rgb(8, 38, 104)};
  c.otherRoute = Rgb(172, 112, 232);
  c.track = Rgb(240, 84, 152);
  c.text = Rgb(226, 230, 236);
  // The same colour as the land, so the outline of a name blends into open ground and shows only
  // where it crosses something.
  c.halo = Rgb(30, 36, 48);
  c.symbolRing = Rgb(206, 208, 216);
  c.arrow = Rgb(255, 150, 30);
  c.arrowNoFix = Rgb(120, 120, 126);
  c.arrowOutline = Rgb(255, 236, 210);
  c.cursor = Rgb(255, 84, 96);
  c.cursorHalo = Rgb(30, 36, 48);
  c.camera = Rgb(160, 160, 170);
  c.waypoint = Rgb(240, 90, 90);
  return c;
}

}  // namespace

// The match is exact and case-sensitive, and link roads share the class of the road they belong
// to.
RoadClass ClassOfHighway(const std::string& highway) {
  struct Entry {
    const char* name;
    RoadClass cls;
  };
  static const Entry kEntries[] = {
      {"motorway", kRoadMotorway},   {"motorway_link", kRoadMotorway},
      {"trunk", kRoadTrunk},         {"trunk_link", kRoadTrunk},
      {"primary", kRoadPrimary},     {"primary_link", kRoadPrimary},
      {"secondary", kRoadSecondary}, {"secondary_link", kRoadSecondary},
      {"tertiary", kRoadTertiary},   {"tertiary_link", kRoadTertiary},
      {"residential", kRoadMinor},   {"unclassified", kRoadMinor},
      {"living_street", kRoadMinor}, {"road", kRoadMinor},
      {"service", kRoadService},
  };
  for (const Entry& e : kEntries)
    if (highway == e.name) return e.cls;
  // Everything not listed, an empty text included, counts as a path, the class that disappears
  // first when zooming out.
  return kRoadPath;
}

// Both sets are built on the first call and live until the program ends, so callers may hold on to
// the reference, as the renderer's Frame does.
const MapColours& ColoursFor(bool night) {
  static const MapColours day = DayColours(), nightColours = NightColours();
  return night ? nightColours : day;
}

// Zero means that the class is left out; the limit itself still counts as shown. A secondary road
// is 3.5 wide at 64 m a pixel (7 times 0.5) and 0 beyond that.
double RoadWidth(RoadClass cls, double zoomMetresPerPixel) {
  const ClassRule& rule = kRules[cls];
  if (zoomMetresPerPixel > rule.farthest) return 0.0;
  return rule.width * ZoomFactor(zoomMetresPerPixel);
}

// Has no far limit, unlike the road classes: the route narrows to 3.5 and stays visible at any
// zoom.
double RouteWidth(double zoomMetresPerPixel) {
  return 7.0 * ZoomFactor(zoomMetresPerPixel);
}

bool ShowsRoadNames(RoadClass cls, double zoomMetresPerPixel) {
  return zoomMetresPerPixel <= kRules[cls].namesUpTo;
}

}  // namespace engine_map
