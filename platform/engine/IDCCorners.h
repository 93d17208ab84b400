// The coverage of a rounded corner, for the drawing context's anti-aliased rounded shapes.
#pragma once

#include <cstdint>
#include <vector>

// The pixels of a rounded rectangle's top-left corner square, radius x radius, row by
// row; the other corners are its mirror images. With a band width it covers the outline
// band of that width inside the shape's edge, without one the filled shape. Each pixel
// counts 4 x 4 samples. A row is known by its spans: blended pixels [first, full), opaque
// pixels [full, fullEnd), blended pixels [fullEnd, end); everything else is left alone.
class IDCCornerCoverage {
 public:
  struct Row {
    int first, full, fullEnd, end;
  };

  IDCCornerCoverage(int radius, int band);
  bool Fits(int radius, int band) const { return radius == radius_ && band == band_; }
  int Radius() const { return radius_; }
  const Row& RowAt(int cy) const { return rows_[static_cast<size_t>(cy)]; }
  uint8_t At(int cx, int cy) const { return alpha_[static_cast<size_t>(cy) * radius_ + cx]; }

 private:
  static constexpr int kSamples = 4;
  uint8_t Coverage(int cx, int cy) const;

  int radius_;
  int band_;
  std::vector<uint8_t> alpha_;
  std::vector<Row> rows_;
};
