// Draws the program's bitmap resources into a folder, at build time: the logo (108), the
// charging screen (106) and the charge-complete screen (103), 240 x 400 at 24 bits per
// pixel, and the 32 x 32 program icon (101), as uncompressed bottom-up .bmp files.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Colour {
  uint8_t r, g, b;
};

struct Point {
  double x, y;
};

// A picture held row by row from the top, with y growing downwards. Shapes overwrite what lies
// beneath without blending, so the order of drawing decides what is on top.
class Image {
 public:
  Image(int width, int height, Colour fill) : width_(width), height_(height), pixels_(width * height, fill) {}

  int width() const { return width_; }
  int height() const { return height_; }

  void Set(int x, int y, Colour c) {
    // Pixels outside the picture are dropped, so shapes may reach over the edge. At width 240,
    // pixel (3, 2) is element 483.
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[y * width_ + x] = c;
  }

  // Paints every pixel whose centre the predicate accepts.
  template <class Inside>
  void Fill(Colour c, Inside inside) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (inside(x + 0.5, y + 0.5)) Set(x, y, c);
  }

  // Right and bottom are exclusive: 95 to 145 paints columns 95 to 144, 50 in all. A right edge
  // not beyond the left paints nothing.
  void Rect(int left, int top, int right, int bottom, Colour c) {
    Fill(c, [&](double x, double y) { return x >= left && x < right && y >= top && y < bottom; });
  }

  // The thickness grows inwards, so the outer size stays as given: 60 to 180 with 8 leaves 68 to
  // 172 free.
  void Frame(int left, int top, int right, int bottom, int thickness, Colour c) {
    Rect(left, top, right, top + thickness, c);
    Rect(left, bottom - thickness, right, bottom, c);
    Rect(left, top, left + thickness, bottom, c);
    Rect(right - thickness, top, right, bottom, c);
  }

  void Ring(Point centre, double inner, double outer, Colour c) {
    Fill(c, [&](double x, double y) {
      double d = std::hypot(x - centre.x, y - centre.y);
      return d >= inner && d < outer;
    });
  }

  // Even-odd rule.
  void Polygon(const std::vector<Point>& points, Colour c) {
    Fill(c, [&](double x, double y) {
      bool inside = false;
      // j trails i and starts at the last point, which closes the outline without repeating the
      // first point.
      for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Point& a = points[i];
        const Point& b = points[j];
        // The first test skips horizontal edges, so the division never meets zero. For the
        // triangle (120,112), (136,170), (104,170) at y = 141 the edges cross at x = 112 and 128:
        // x = 120 has one crossing to its right and is inside, x = 100 has two and is outside.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
      }
      return inside;
    });
  }

  void Line(Point a, Point b, double width, Colour c) {
    Fill(c, [&](double x, double y) {
      double dx = b.x - a.x, dy = b.y - a.y;
      // t is the nearest place along the segment, 0 at a and 1 at b. Clamping it gives round ends.
      // The points must differ, or 0/0 makes every comparison false and nothing is painted.
      double t = ((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy);
      t = t < 0 ? 0 : (t > 1 ? 1 : t);
      return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy)) <= width / 2;
    });
  }

  void VerticalGradient(Colour top, Colour bottom) {
    for (int y = 0; y < height_; ++y) {
      // Dividing by height - 1 lets the last row reach the bottom colour exactly; the height must
      // be at least 2.
      double t = static_cast<double>(y) / (height_ - 1);
      Colour c{Mix(top.r, bottom.r, t), Mix(top.g, bottom.g, t), Mix(top.b, bottom.b, t)};
      for (int x = 0; x < width_; ++x) Set(x, y, c);
    }
  }

  bool WriteBmp(const std::string& path) const {
    // Rows in a .bmp file are padded to a multiple of four bytes: width 5 needs 15 and takes 16.
    // Widths 240 and 32 give 720 and 96, with no padding.
    int stride = (width_ * 3 + 3) & ~3;
    uint32_t imageSize = static_cast<uint32_t>(stride * height_);
    std::vector<uint8_t> file;
    // Shifting out the bytes writes the low one first, as the format requires, whatever the byte
    // order of the build machine.
    auto u16 = [&](uint32_t v) { file.insert(file.end(), {uint8_t(v), uint8_t(v >> 8)}); };
    auto u32 = [&](uint32_t v) {
      file.insert(file.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
    };
    // The 14-byte file header starts here with the bytes "BM". For 240 x 400 the size field
    // becomes 54 + 288000 = 288054.
    u16(0x4D42);
    u32(14 + 40 + imageSize);
    u32(0);
    u32(14 + 40);
    // The 40-byte information header starts here. Its positive height declares the rows bottom-up,
    // so the loop below has to begin with the last one.
    u32(40);
    u32(static_cast<uint32_t>(width_));
    u32(static_cast<uint32_t>(height_));
    u16(1);
    u16(24);
    u32(0);
    u32(imageSize);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    for (int y = height_ - 1; y >= 0; --y) {
      for (int x = 0; x < width_; ++x) {
        const Colour& c = pixels_[y * width_ + x];
        // The format stores blue first.
        file.insert(file.end(), {c.b, c.g, c.r});
      }
      file.resize(file.size() + static_cast<size_t>(stride - width_ * 3), 0);
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // A file that could not be opened makes the write fail too, so this one test covers both.
    return static_cast<bool>(out);
  }

 private:
  static uint8_t Mix(uint8_t a, uint8_t b, double t) {
    // b - a is computed as int, so falling channels work too. From 31 to 94 in row 200 of 400, t
    // is 200/399 and the result 62.6 rounds to 63. t has to stay within 0 to 1.
    return static_cast<uint8_t>(std::lround(a + (b - a) * t));
  }

  int width_, height_;
  std::vector<Colour> pixels_;
};

constexpr int kWidth = 240;
constexpr int kHeight = 400;
constexpr Colour kNight{11, 31, 58};
constexpr Colour kTeal{14, 94, 111};
constexpr Colour kSlate{27, 31, 36};
constexpr Colour kWhite{245, 245, 240};
constexpr Colour kOrange{242, 107, 56};
constexpr Colour kGreen{60, 179, 113};
constexpr Colour kYellow{255, 210, 63};

// Block letters, 5 x 7, for the maker's name under the emblem.
void Letter(Image& image, char letter, int left, int top, int scale, Colour c) {
  static const struct {
    char letter;
    const char* rows[7];
  } kGlyphs[] = {
      {'L', {"1....", "1....", "1....", "1....", "1....", "1....", "11111"}},
      {'U', {"1...1", "1...1", "1...1", "1...1", "1...1", "1...1", ".111."}},
      {'M', {"1...1", "11.11", "1.1.1", "1.1.1", "1...1", "1...1", "1...1"}},
      {'T', {"11111", "..1..", "..1..", "..1..", "..1..", "..1..", "..1.."}},
      {'R', {"1111.", "1...1", "1...1", "1111.", "1.1..", "1..1.", "1...1"}},
      {'A', {".111.", "1...1", "1...1", "11111", "1...1", "1...1", "1...1"}},
  };
  // A letter without a glyph paints nothing.
  for (const auto& glyph : kGlyphs) {
    if (glyph.letter != letter) continue;
    for (int row = 0; row < 7; ++row)
      for (int column = 0; column < 5; ++column)
        if (glyph.rows[row][column] == '1')
          image.Rect(left + column * scale, top + row * scale, left + (column + 1) * scale,
                     top + (row + 1) * scale, c);
  }
}

Image Logo() {
  Image image(kWidth, kHeight, kNight);
  // The gradient covers the whole picture, so it has to come before the emblem and the letters.
  image.VerticalGradient(kNight, kTeal);
  Point centre{120, 170};
  image.Ring(centre, 62, 72, kWhite);
  image.Polygon({{120, 112}, {136, 170}, {104, 170}}, kOrange);
  image.Polygon({{120, 228}, {136, 170}, {104, 170}}, kWhite);
  const char name[] = "LUMTRA";
  const int scale = 5;
  // A step of 6 x 5 = 30 pixels leaves one empty column between letters; the six run from x = 30
  // to 205.
  for (int i = 0; name[i]; ++i) Letter(image, name[i], 30 + i * 6 * scale, 290, scale, kWhite);
  return image;
}

// A battery standing upright, filled from the bottom to `fill` (0 to 1).
Image Battery(double fill) {
  Image image(kWidth, kHeight, kSlate);
  image.Rect(95, 92, 145, 110, kWhite);
  image.Frame(60, 108, 180, 320, 8, kWhite);
  // The height inside the frame less a 6-pixel gap at both ends: 306 - 122 = 184. A fill of 0.55
  // gives 101 pixels, so the green starts at 306 - 101 = 205; a fill of 1 starts at 122.
  int inside = 320 - 8 - 6 - (108 + 8 + 6);
  int top = 320 - 14 - static_cast<int>(inside * fill);
  image.Rect(74, top, 166, 306, kGreen);
  return image;
}

Image Charging() {
  Image image = Battery(0.55);
  image.Polygon({{132, 150}, {96, 222}, {118, 222}, {106, 280}, {146, 198}, {122, 198}}, kYellow);
  return image;
}

Image ChargeComplete() {
  Image image = Battery(1.0);
  image.Line({92, 214}, {114, 240}, 14, kWhite);
  // Both strokes share the point (114, 240), where their round ends join without a notch.
  image.Line({114, 240}, {150, 182}, 14, kWhite);
  return image;
}

Image Icon() {
  Image image(32, 32, kSlate);
  image.Rect(12, 3, 20, 6, kWhite);
  image.Frame(8, 5, 24, 29, 2, kWhite);
  image.Rect(11, 14, 21, 26, kGreen);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  std::string folder = argv[1];
  // The file names are the resource ids from Resources.h. Writing stops at the first failure, and
  // files already written remain.
  bool ok = Logo().WriteBmp(folder + "/108.bmp") && Charging().WriteBmp(folder + "/106.bmp") &&
            ChargeComplete().WriteBmp(folder + "/103.bmp") && Icon().WriteBmp(folder + "/101.bmp");
  if (!ok) std::fprintf(stderr, "cannot write the bitmaps into %s\n", folder.c_str());
  return ok ? 0 : 1;
}
