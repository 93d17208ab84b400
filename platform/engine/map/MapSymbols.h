// The map's symbols, drawn in code at any size: points of interest (a coloured disc with a
// pictogram of the category), speed cameras, waypoints (flags), the map cursor and the
// car's arrow. `unit` is one pixel of scale 1 (the drawing scale, shrunk with distance in
// 3-D); a symbol is about 15 units across.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/engine/DibIG.h"
#include "platform/engine/IDC.h"
#include "platform/engine/map/MapStyle.h"

namespace engine_map {

// Half the size of the symbols, in units, for hit tests and label placement.
constexpr double kSymbolRadius = 7.5;

void DrawPoi(IDC& dc, double x, double y, double unit, const std::string& category,
             const MapColours& colours);
void DrawCamera(IDC& dc, double x, double y, double unit, const MapColours& colours);
// The flag's pole stands on the point.
void DrawWaypoint(IDC& dc, double x, double y, double unit, const MapColours& colours);
void DrawCursor(IDC& dc, double x, double y, double unit, const MapColours& colours);
// A picked point: the pin's tip lies on the point.
void DrawPick(IDC& dc, double x, double y, double unit, const MapColours& colours);
// The arrow's tip lies on the point; angle: degrees clockwise from straight up the screen.
void DrawArrow(IDC& dc, double x, double y, double angle, double unit, bool fix, const MapColours& colours);
// The box the arrow covers.
TRectIG ArrowBox(double x, double y, double unit);

enum class SymbolKind { kPoi, kCamera, kWaypoint };

// Symbols drawn once each into a bitmap with alpha and then copied: a frame shows the
// same few symbols at the same size many times. Positions are whole pixels.
class SymbolSprites {
 public:
  void Draw(IDC& dc, SymbolKind kind, const std::string& category, double x, double y, double unit,
            const MapColours& colours);

 private:
  struct Sprite {
    TDibIG image;
    int left = 0, top = 0;  // from the symbol's point to the bitmap's corner
  };
  Sprite Render(SymbolKind kind, const std::string& category, double unit, const MapColours& colours);

  std::unordered_map<std::string, Sprite> sprites_;
  IDC scratch_;
};

}  // namespace engine_map
