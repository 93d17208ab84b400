// The engine library's small drawing values: points, sizes, rectangles (right and bottom
// exclusive) and colours. A colour word holds red in its low byte, then green, then blue
// (0x00BBGGRR), as the device's colour references do.
#pragma once

#include <cstdint>

struct TPointIG {
  int32_t x = 0;
  int32_t y = 0;

  TPointIG() = default;
  TPointIG(int32_t px, int32_t py) : x(px), y(py) {}
  bool operator==(const TPointIG& o) const { return x == o.x && y == o.y; }
  bool operator!=(const TPointIG& o) const { return !(*this == o); }
};

struct TSizeIG {
  int32_t cx = 0;
  int32_t cy = 0;

  TSizeIG() = default;
  TSizeIG(int32_t w, int32_t h) : cx(w), cy(h) {}
  bool operator==(const TSizeIG& o) const { return cx == o.cx && cy == o.cy; }
  bool operator!=(const TSizeIG& o) const { return !(*this == o); }
};

struct TRectIG {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  TRectIG() = default;
  TRectIG(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}

  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  // True when the rectangle covers no pixel.
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool IsNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  bool Contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool Contains(const TPointIG& p) const { return Contains(p.x, p.y); }

  void Offset(int32_t dx, int32_t dy);
  // Moves every side outwards by the amounts (inwards for negative amounts).
  void Inflate(int32_t dx, int32_t dy);
  void Inflate(int32_t l, int32_t t, int32_t r, int32_t b);
  // Makes the rectangle width x height about its own centre (halves truncated).
  void Resize_Center(int32_t width, int32_t height);
  // The common part; empty (all zero) when they do not meet.
  TRectIG Intersect(const TRectIG& o) const;

  bool operator==(const TRectIG& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  bool operator!=(const TRectIG& o) const { return !(*this == o); }
};

class TColorIG {
 public:
  constexpr TColorIG() = default;
  constexpr TColorIG(uint32_t value) : value_(value) {}  // NOLINT: colour words convert both ways
  static constexpr TColorIG FromRGB(uint8_t r, uint8_t g, uint8_t b) {
    return TColorIG(r | (uint32_t(g) << 8) | (uint32_t(b) << 16));
  }

  constexpr operator uint32_t() const { return value_; }  // NOLINT
  constexpr uint32_t Value() const { return value_; }
  uint8_t R() const { return value_ & 0xFF; }
  uint8_t G() const { return (value_ >> 8) & 0xFF; }
  uint8_t B() const { return (value_ >> 16) & 0xFF; }
  // A word with bits above the three colour bytes names no colour (see TColoresIG::F_None).
  bool IsColor() const { return (value_ & 0xFF000000u) == 0; }

  // The complementary colour (each channel 255 minus itself).
  TColorIG Negative() const { return TColorIG(~value_ & 0x00FFFFFFu); }

  // Reads a colour text. Accepted forms, ignoring surrounding blanks and case:
  //   "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA"  (hex digits in reading order; alpha last)
  //   a colour name of TColoresIG ("white", "ltgray", "magenta"...) and "transparent".
  // On success the colour changes and *alpha (when given) receives the opacity, 255 when
  // the text has none. An empty or unreadable text changes neither and answers false.
  bool DecodeFromString(const char* text, int* alpha = nullptr);

 private:
  uint32_t value_ = 0;
};

// Named colours.
struct TColoresIG {
  static constexpr TColorIG F_Black{0x000000};
  static constexpr TColorIG F_White{0xFFFFFF};
  static constexpr TColorIG F_Gray{0x808080};
  static constexpr TColorIG F_LtGray{0xC0C0C0};
  static constexpr TColorIG F_DkGray{0x404040};
  static constexpr TColorIG F_Red{0x0000FF};
  static constexpr TColorIG F_LtRed{0x8080FF};
  static constexpr TColorIG F_Green{0x008000};
  static constexpr TColorIG F_LtGreen{0x80FF80};
  static constexpr TColorIG F_Blue{0xFF0000};
  static constexpr TColorIG F_LtBlue{0xFFC080};
  static constexpr TColorIG F_Yellow{0x00FFFF};
  static constexpr TColorIG F_Magenta{0xFF00FF};
  static constexpr TColorIG F_Cyan{0xFFFF00};
  static constexpr TColorIG F_Orange{0x0080FF};
  // No colour: a key colour that matches no pixel.
  static constexpr TColorIG F_None{0xFFFFFFFFu};

  // The colour of a name of the list above without its "F_" ("LtGray"), ignoring case;
  // false when the name is unknown.
  static bool Busca(const char* name, TColorIG& color);
};
