/*
 * Draws the map's symbols from wide lines and solid polygons, and keeps bitmaps of those that
 * repeat. Most drawing functions set up a Pen, which turns symbol units into pixels about the
 * point, and paint from back to front, so later shapes cover earlier ones. DrawArrow turns its own
 * outline instead. SymbolSprites::Draw looks for a bitmap by kind, category, size and colour set;
 * on a miss Render makes one through DrawPoi, DrawCamera or DrawWaypoint, and the result is
 * blended at whole pixels.
 */
#include "platform/engine/map/MapSymbols.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace engine_map {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Symbol geometry in units about the symbol's centre.
struct Pen {
  // A reference, so a Pen must not outlive the drawing call it is made for.
  IDC& dc;
  double x, y, unit;

  // v grows downwards like the screen's rows, so a negative v lies above the centre. With x = 100
  // and unit 2, u = -4.5 lands at 91.
  TPointFIG At(double u, double v) const { return TPointFIG(float(x + u * unit), float(y + v * unit)); }
  // The disc is a wide line of a single point, its width being the diameter.
  void Disc(double u, double v, double radius, TColorIG colour) const {
    TPointFIG p = At(u, v);
    dc.SetPen(colour, 1, 0);
    dc.PolylineWide(&p, 1, float(2 * radius * unit));
  }
  void Stroke(std::initializer_list<std::pair<double, double>> points, double width, TColorIG colour) const {
    std::vector<TPointFIG> line;
    for (const auto& p : points) line.push_back(At(p.first, p.second));
    dc.SetPen(colour, 1, 0);
    dc.PolylineWide(line.data(), int(line.size()), float(width * unit));
  }
  void Fill(std::initializer_list<std::pair<double, double>> points, TColorIG colour) const {
    std::vector<TPointFIG> poly;
    for (const auto& p : points) poly.push_back(At(p.first, p.second));
    dc.SetBrush(colour, 0);
    dc.PolygonSolid(poly.data(), int(poly.size()));
  }
  // Angles are degrees clockwise from straight up, since the sine goes to u and minus the cosine
  // to v: 0 to 180 is the right half, -90 to 90 the top half. The sweep is cut into twelve chords
  // whatever its length, so a full circle has corners 30 degrees apart.
  void Arc(double cu, double cv, double radius, double from, double to, double width, TColorIG colour) const {
    std::vector<TPointFIG> line;
    for (int i = 0; i <= 12; ++i) {
      double a = (from + (to - from) * i / 12) * kPi / 180;
      line.push_back(At(cu + radius * std::sin(a), cv - radius * std::cos(a)));
    }
    dc.SetPen(colour, 1, 0);
    dc.PolylineWide(line.data(), int(line.size()), float(width * unit));
  }
};

enum class Glyph { Drop, Parking, Food, Bag, Cross, Bed, Star, Info, House, Tent };

struct Category {
  const char* value;  // after the "key="
  Glyph glyph;
  TColorIG colour;
};

constexpr TColorIG Rgb(int r, int g, int b) {
  return TColorIG::FromRGB(uint8_t(r), uint8_t(g), uint8_t(b));
}

// Searched by value alone from the first row down; the colour fills the disc behind the glyph.
const Category kCategories[] = {
    {"fuel", Glyph::Drop, Rgb(30, 108, 206)},       {"parking", Glyph::Parking, Rgb(40, 96, 196)},
    {"restaurant", Glyph::Food, Rgb(226, 116, 28)}, {"cafe", Glyph::Food, Rgb(226, 116, 28)},
    {"fast_food", Glyph::Food, Rgb(226, 116, 28)},  {"pharmacy", Glyph::Cross, Rgb(28, 150, 80)},
    {"hospital", Glyph::Cross, Rgb(208, 36, 36)},   {"hotel", Glyph::Bed, Rgb(18, 128, 138)},
    {"camp_site", Glyph::Tent, Rgb(60, 130, 50)},   {"information", Glyph::Info, Rgb(36, 106, 180)},
    {"museum", Glyph::Star, Rgb(150, 88, 40)},      {"attraction", Glyph::Star, Rgb(150, 88, 40)},
    {"viewpoint", Glyph::Star, Rgb(150, 88, 40)},
};

// The key is not compared with the table, so "tourism=hotel" and "amenity=hotel" both give the
// bed, and "shop=pharmacy" gives the cross before the shop rule is reached. Other shops get the
// bag and the rest the house. Without an '=' the whole text is the key and the value is empty,
// which matches no row.
Category CategoryOf(const std::string& tag) {
  size_t eq = tag.find('=');
  std::string key = tag.substr(0, eq), value = eq == std::string::npos ? "" : tag.substr(eq + 1);
  for (const Category& c : kCategories)
    if (value == c.value) return c;
  if (key == "shop") return {"", Glyph::Bag, Rgb(146, 68, 176)};
  return {"", Glyph::House, Rgb(98, 108, 120)};
}

// ink draws the shape and back, the colour of the disc behind it, paints the openings of the house
// and the tent. A new glyph has to stay inside the inner disc, 6.3 units in radius.
void DrawGlyph(const Pen& p, Glyph glyph, TColorIG ink, TColorIG back) {
  switch (glyph) {
    case Glyph::Drop:
      p.Fill(
          {{0, -4.6}, {2.4, -1.2}, {3.1, 1.2}, {2.4, 3.2}, {0, 4.1}, {-2.4, 3.2}, {-3.1, 1.2}, {-2.4, -1.2}},
          ink);
      break;
    case Glyph::Parking:
      p.Stroke({{-1.6, 4.3}, {-1.6, -3.6}}, 1.9, ink);
      // The bowl runs from (0.2, -3.6) round the right to (0.2, 0.6), just where the two level
      // strokes below end, so changing the radius or centre means moving those too.
      p.Arc(0.2, -1.5, 2.1, 0, 180, 1.8, ink);
      p.Stroke({{-1.6, -3.6}, {0.2, -3.6}}, 1.8, ink);
      p.Stroke({{-1.6, 0.6}, {0.2, 0.6}}, 1.8, ink);
      break;
    case Glyph::Food:
      p.Stroke({{1.8, -4.2}, {1.8, 4.2}}, 1.4, ink);
      p.Fill({{1.1, -4.2}, {2.8, -4.2}, {2.8, 0.4}, {1.1, 0.4}}, ink);
      p.Stroke({{-1.8, -0.6}, {-1.8, 4.2}}, 1.4, ink);
      p.Stroke({{-3.1, -4.2}, {-3.1, -1.2}, {-0.5, -1.2}, {-0.5, -4.2}}, 1.0, ink);
      p.Stroke({{-1.8, -4.2}, {-1.8, -1.2}}, 1.0, ink);
      break;
    case Glyph::Bag:
      p.Fill({{-3.2, -1.4}, {3.2, -1.4}, {3.7, 4.0}, {-3.7, 4.0}}, ink);
      // The handle is the upper half circle, with its feet at -1.8 and 1.8 on the bag's top edge.
      p.Arc(0, -1.4, 1.8, -90, 90, 1.1, ink);
      break;
    case Glyph::Cross:
      p.Fill({{-1.3, -4.0}, {1.3, -4.0}, {1.3, 4.0}, {-1.3, 4.0}}, ink);
      p.Fill({{-4.0, -1.3}, {4.0, -1.3}, {4.0, 1.3}, {-4.0, 1.3}}, ink);
      break;
    case Glyph::Bed:
      p.Fill({{-4.4, -0.4}, {4.4, -0.4}, {4.4, 1.9}, {-4.4, 1.9}}, ink);
      p.Stroke({{-4.2, -3.2}, {-4.2, 3.4}}, 1.1, ink);
      p.Stroke({{4.2, 0.5}, {4.2, 3.4}}, 1.1, ink);
      p.Disc(-2.2, -1.7, 1.2, ink);
      p.Fill({{-0.6, -2.8}, {3.4, -2.2}, {3.4, -0.8}, {-0.6, -0.8}}, ink);
      break;
    case Glyph::Star: {
      // The corners are computed, so they go into a vector and straight to the polygon call; Fill
      // takes written lists.
      std::vector<TPointFIG> star;
      for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting at the top, with the even ones on the outer
        // radius and the odd ones on the inner. The 0.4 added to v evens out the height, as a
        // five-pointed star reaches less far down than up: it spans about -4.2 to 4.1.
        double a = -kPi / 2 + i * kPi / 5, r = i % 2 ? 1.9 : 4.6;
        star.push_back(p.At(r * std::cos(a), r * std::sin(a) + 0.4));
      }
      p.dc.SetBrush(ink, 0);
      p.dc.PolygonSolid(star.data(), int(star.size()));
      break;
    }
    case Glyph::Info:
      p.Disc(0, -3.0, 1.2, ink);
      p.Stroke({{0, -0.6}, {0, 3.8}}, 1.9, ink);
      break;
    case Glyph::House:
      p.Fill({{0, -4.6}, {4.4, -0.6}, {3.1, -0.6}, {3.1, 4.0}, {-3.1, 4.0}, {-3.1, -0.6}, {-4.4, -0.6}}, ink);
      p.Fill({{-0.9, 1.2}, {0.9, 1.2}, {0.9, 4.0}, {-0.9, 4.0}}, back);
      break;
    case Glyph::Tent:
      p.Fill({{0, -4.4}, {4.6, 3.8}, {-4.6, 3.8}}, ink);
      p.Fill({{0, 0.4}, {1.6, 3.8}, {-1.6, 3.8}}, back);
      break;
  }
}

// The arrow about its tip, pointing up: tip, right wing, notch, left wing.
constexpr double kArrow[4][2] = {{0, 0}, {7.5, 19}, {0, 14}, {-7.5, 19}};

}  // namespace

void DrawPoi(IDC& dc, double x, double y, double unit, const std::string& category,
             const MapColours& colours) {
  Pen p{dc, x, y, unit};
  Category c = CategoryOf(category);
  // The full disc goes first and the smaller one over it, which leaves a ring 1.2 units wide.
  p.Disc(0, 0, kSymbolRadius, colours.symbolRing);
  p.Disc(0, 0, kSymbolRadius - 1.2, c.colour);
  DrawGlyph(p, c.glyph, TColoresIG::F_White, c.colour);
}

void DrawCamera(IDC& dc, double x, double y, double unit, const MapColours& colours) {
  Pen p{dc, x, y, unit};
  // Half sizes of the outer and inner squares, 7.5 and 6.3. Both have their corners cut by 2
  // units, and the difference shows as the ring.
  const double o = kSymbolRadius, i = kSymbolRadius - 1.2;
  p.Fill({{-o + 2, -o},
          {o - 2, -o},
          {o, -o + 2},
          {o, o - 2},
          {o - 2, o},
          {-o + 2, o},
          {-o, o - 2},
          {-o, -o + 2}},
         colours.symbolRing);
  p.Fill({{-i + 2, -i},
          {i - 2, -i},
          {i, -i + 2},
          {i, i - 2},
          {i - 2, i},
          {-i + 2, i},
          {-i, i - 2},
          {-i, -i + 2}},
         colours.camera);
  p.Fill({{-4.2, -2.0}, {4.2, -2.0}, {4.2, 3.4}, {-4.2, 3.4}}, TColoresIG::F_White);
  p.Fill({{-1.6, -3.4}, {1.6, -3.4}, {1.6, -2.0}, {-1.6, -2.0}}, TColoresIG::F_White);
  p.Disc(0, 0.7, 1.9, colours.camera);
  p.Disc(0, 0.7, 0.9, TColoresIG::F_White);
  p.Disc(3.0, -3.6, 1.0, TColorIG::FromRGB(255, 60, 40));
}

void DrawWaypoint(IDC& dc, double x, double y, double unit, const MapColours& colours) {
  Pen p{dc, x, y, unit};
  // The outline comes first: foot, pole and flag slightly larger in the ring colour. The same
  // three shapes are then painted smaller on top; the pole, 2.6 under 1.4, keeps an edge of 0.6 on
  // each side.
  p.Disc(0, 0, 2.2, colours.symbolRing);
  p.Stroke({{0, 0}, {0, -15}}, 2.6, colours.symbolRing);
  p.Fill({{-0.5, -16.2}, {9.4, -12.6}, {-0.5, -8.6}}, colours.symbolRing);
  p.Stroke({{0, 0}, {0, -15}}, 1.4, TColorIG::FromRGB(60, 60, 64));
  p.Fill({{0.4, -15.2}, {7.8, -12.6}, {0.4, -9.8}}, colours.waypoint);
  p.Disc(0, 0, 1.4, TColorIG::FromRGB(60, 60, 64));
}

void DrawCursor(IDC& dc, double x, double y, double unit, const MapColours& colours) {
  Pen p{dc, x, y, unit};
  // The halo of the whole cursor is finished before the cursor itself, otherwise the halo of one
  // stroke would cut across the colour of another where the arms cross the circle. Width 4 under 2
  // leaves 1 unit of halo on each side.
  for (int pass = 0; pass < 2; ++pass) {
    TColorIG colour = pass == 0 ? colours.cursorHalo : colours.cursor;
    double w = pass == 0 ? 4.0 : 2.0;
    p.Arc(0, 0, 7, 0, 360, w, colour);
    p.Stroke({{-13, 0}, {-4, 0}}, w, colour);
    p.Stroke({{4, 0}, {13, 0}}, w, colour);
    p.Stroke({{0, -13}, {0, -4}}, w, colour);
    p.Stroke({{0, 4}, {0, 13}}, w, colour);
  }
  p.Disc(0, 0, 1.4, colours.cursor);
}

void DrawPick(IDC& dc, double x, double y, double unit, const MapColours& colours) {
  Pen p{dc, x, y, unit};
  // The halo's tip is the point itself; the coloured pin over it ends 1.5 units higher, so that an
  // edge remains at the tip.
  p.Fill({{0, 0}, {-6, -11}, {6, -11}}, colours.cursorHalo);
  p.Disc(0, -14, 8, colours.cursorHalo);
  p.Fill({{0, -1.5}, {-4.5, -11}, {4.5, -11}}, colours.cursor);
  p.Disc(0, -14, 6.5, colours.cursor);
  p.Disc(0, -14, 2.5, colours.cursorHalo);
}

void DrawArrow(IDC& dc, double x, double y, double angle, double unit, bool fix, const MapColours& colours) {
  double a = angle * kPi / 180, c = std::cos(a), s = std::sin(a);
  TPointFIG outline[5];
  for (int i = 0; i < 4; ++i) {
    double u = kArrow[i][0] * unit, v = kArrow[i][1] * unit;
    // A turn about the tip, clockwise because y grows downwards. At 90 degrees the notch (0, 14)
    // goes to x - 14 on the same row, so the arrow points right.
    outline[i] = TPointFIG(float(x + u * c - v * s), float(y + u * s + v * c));
  }
  // The wide line needs the first point again to close the outline; the polygon below takes just
  // the four corners.
  outline[4] = outline[0];
  // The outline must come before the fill, which covers its inner half and leaves 1.2 units
  // showing outside the edge.
  dc.SetPen(colours.arrowOutline, 1, 0);
  dc.PolylineWide(outline, 5, float(2.4 * unit));
  dc.SetBrush(fix ? colours.arrow : colours.arrowNoFix, 0);
  dc.PolygonSolid(outline, 4);
}

TRectIG ArrowBox(double x, double y, double unit) {
  int r = static_cast<int>(std::ceil(21 * unit));
  int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
  return TRectIG(cx - r, cy - r, cx + r, cy + r);
}

}  // namespace engine_map

namespace engine_map {

namespace {

// A symbol's extent in units about its point: left, top, right, bottom.
void Extent(SymbolKind kind, double box[4]) {
  // Both boxes are roomier than the drawings, 9 against a radius of 7.5. The flag's box is
  // lopsided because its point is the pole's foot, not the middle. A symbol that grows past its
  // box is cut off in its sprite.
  const double poi[4] = {-9, -9, 9, 9}, flag[4] = {-4, -18, 11, 4};
  const double* e = kind == SymbolKind::kWaypoint ? flag : poi;
  for (int i = 0; i < 4; ++i) box[i] = e[i];
}

void DrawSymbol(IDC& dc, SymbolKind kind, const std::string& category, double x, double y, double unit,
                const MapColours& colours) {
  switch (kind) {
    case SymbolKind::kPoi:
      DrawPoi(dc, x, y, unit, category, colours);
      break;
    case SymbolKind::kCamera:
      DrawCamera(dc, x, y, unit, colours);
      break;
    case SymbolKind::kWaypoint:
      DrawWaypoint(dc, x, y, unit, colours);
      break;
  }
}

// Bounds the memory taken, as sizes that change with distance in 3-D keep making new keys.
constexpr size_t kMostSprites = 512;

}  // namespace

// Drawn on black and on white: the difference is what the background shows through, and
// the drawing on black is the symbol's colour already multiplied by its opacity.
SymbolSprites::Sprite SymbolSprites::Render(SymbolKind kind, const std::string& category, double unit,
                                            const MapColours& colours) {
  double e[4];
  Extent(kind, e);
  Sprite sprite;
  // The margins leave room for soft edges and for the half pixel added when drawing. At unit 1 a
  // point of interest gets left = -10 and w = 9 + 2 + 10 = 21, with its centre in column 10.
  sprite.left = static_cast<int>(std::floor(e[0] * unit)) - 1;
  sprite.top = static_cast<int>(std::floor(e[1] * unit)) - 1;
  int w = static_cast<int>(std::ceil(e[2] * unit)) + 2 - sprite.left;
  int h = static_cast<int>(std::ceil(e[3] * unit)) + 2 - sprite.top;
  std::vector<uint32_t> onBlack(size_t(w) * size_t(h));
  for (int pass = 0; pass < 2; ++pass) {
    // On failure the sprite goes back without an image, which Draw checks for before copying.
    if (!scratch_.BeginPaintDib(TRectIG(0, 0, w, h), nullptr, 0, 0)) return sprite;
    scratch_.SetBrush(pass == 0 ? TColoresIG::F_Black : TColoresIG::F_White, 0);
    scratch_.Rectangle(0, 0, w, h);
    // The half puts the symbol's point in the middle of pixel (-left, -top), the one Draw lays
    // over the point's pixel on the screen.
    DrawSymbol(scratch_, kind, category, 0.5 - sprite.left, 0.5 - sprite.top, unit, colours);
    const TDibIG* s = scratch_.Surface();
    if (pass == 0) {
      // The first drawing has to be copied out here, because the second pass paints with the same
      // scratch_.
      for (int y = 0; y < h; ++y) std::memcpy(&onBlack[size_t(y) * w], s->Row(y), size_t(w) * 4);
      scratch_.EndPaintDib(nullptr);
      continue;
    }
    if (!sprite.image.Crea(w, -h, 32)) return sprite;
    for (int y = 0; y < h; ++y) {
      const uint32_t* white = reinterpret_cast<const uint32_t*>(s->Row(y));
      uint32_t* out = reinterpret_cast<uint32_t*>(sprite.image.Row(y));
      for (int x = 0; x < w; ++x) {
        uint32_t b = onBlack[size_t(y) * w + x];
        // Green alone stands for the three channels. Where nothing was drawn it is 0 on black and
        // 255 on white, so shown is 255 and alpha 0; a solid pixel is equal on both, giving alpha
        // 255. With 100 and 228, shown is 128 and alpha 127. The clamp absorbs rounding
        // differences between the two drawings.
        int shown = int((white[x] >> 8) & 0xFF) - int((b >> 8) & 0xFF);
        uint32_t alpha = uint32_t(255 - std::clamp(shown, 0, 255));
        out[x] = (b & 0xFFFFFFu) | (alpha << 24);
      }
    }
    scratch_.EndPaintDib(nullptr);
  }
  sprite.image.SetHasAlpha(true);
  sprite.image.Set_PreMultiplied(true);
  return sprite;
}

void SymbolSprites::Draw(IDC& dc, SymbolKind kind, const std::string& category, double x, double y,
                         double unit, const MapColours& colours) {
  // Sizes in 3-D vary smoothly; a twentieth of a unit is not seen.
  double size = std::round(unit * 20) / 20;
  // The size goes in as a count of twentieths: unit 1.33 becomes size 1.35 and the number 27. The
  // separators keep a category's end from running into the size. Only the land colour stands for
  // the colour set, so sets with different symbol colours must differ in their land colour too.
  std::string key = std::to_string(int(kind)) + category + '\x1f' + std::to_string(int(size * 20)) + '\x1f' +
                    std::to_string(colours.land.Value());
  auto found = sprites_.find(key);
  if (found == sprites_.end()) {
    // The whole cache is dropped at the limit, before the new sprite goes in, so found and the
    // reference taken from it below stay valid.
    if (sprites_.size() >= kMostSprites) sprites_.clear();
    found = sprites_.emplace(std::move(key), Render(kind, category, size, colours)).first;
  }
  const Sprite& sprite = found->second;
  if (sprite.image.IsEmpty()) return;
  // Rounding down, not to the nearest, matches the half pixel in Render: a point at 100.9 belongs
  // to pixel 100.
  int left = static_cast<int>(std::floor(x)) + sprite.left,
      top = static_cast<int>(std::floor(y)) + sprite.top;
  int w = sprite.image.Width(), h = sprite.image.AbsHeight();
  TAdvStetchDIBitsData blend;
  dc.StretchDIBits_Adv(TRectIG(left, top, left + w, top + h), TRectIG(0, 0, w, h), &sprite.image, blend);
}

}  // namespace engine_map
