// Image filters that themes run over skin images while they load. Each works in place on
// a 16-bit bitmap (5-6-5) with its separate 8-bit alpha plane (0 opaque, 255 transparent).
#pragma once

#include <cstdint>

class TDibIG;

class TPDAUIEngineImageFilter {
 public:
  TPDAUIEngineImageFilter();
  virtual ~TPDAUIEngineImageFilter();
  virtual void Apply(TDibIG* image) = 0;
};

class TPDAUIEngineImageFilterOpacity : public TPDAUIEngineImageFilter {
 public:
  explicit TPDAUIEngineImageFilterOpacity(int opacity);
  void Apply(TDibIG* image) override;
  int32_t opacity;  // 0...100
};

class TPDAUIEngineImageFilterBrightnessContrast : public TPDAUIEngineImageFilter {
 public:
  TPDAUIEngineImageFilterBrightnessContrast(int brightness, int contrast);
  void Apply(TDibIG* image) override;
  int32_t brightness;  // -100...100
  int32_t contrast;    // -100...100
};

class TPDAUIEngineImageFilterGrayscale : public TPDAUIEngineImageFilter {
 public:
  void Apply(TDibIG* image) override;
};

class TPDAUIEngineImageFilterFlipH : public TPDAUIEngineImageFilter {
 public:
  void Apply(TDibIG* image) override;
};

class TPDAUIEngineImageFilterInvert : public TPDAUIEngineImageFilter {
 public:
  void Apply(TDibIG* image) override;
};

class TPDAUIEngineImageFilterHSL : public TPDAUIEngineImageFilter {
 public:
  TPDAUIEngineImageFilterHSL(int hue, int saturation, int lightness);
  void Apply(TDibIG* image) override;
  int32_t hue;
  int32_t saturation;
  int32_t lightness;
};

class TPDAUIEngineImageFilterFill : public TPDAUIEngineImageFilter {
 public:
  TPDAUIEngineImageFilterFill(int first, int second, int third, int opacity);
  void Apply(TDibIG* image) override;
  int32_t first;    // lands in bits 11-15
  int32_t second;   // bits 5-10
  int32_t third;    // bits 0-4
  int32_t opacity;  // -1 = keep alpha
};

class TPDAUIEngineImageFilterColorizeRed : public TPDAUIEngineImageFilter {
 public:
  void Apply(TDibIG* image) override;
};

// Before the first filter: 16 bits per pixel with alpha, alpha not premultiplied.
void ConvertImageForFiltering(TDibIG* image);
// After the filters.
void PremultiplyImage(TDibIG* image);
