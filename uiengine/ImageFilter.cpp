/*
 * Recolours, fades, mirrors or fills a bitmap in place. ConvertImageForFiltering has to run first:
 * apart from the mirror, the filters reach the pixels through Pixels16, which stays empty for a
 * null image or a depth other than 16 bits, so the filter then does nothing. Colour filters unpack
 * a word with Widen, calculate on the three bytes and pack the result with Narrow, while opacity
 * changes touch only the alpha plane. PremultiplyImage ends the run, because the arithmetic in
 * between expects colours that are not yet multiplied by alpha.
 */
#include "uiengine/ImageFilter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "platform/engine/DibIG.h"
#include "uiengine/Saturate.h"

namespace {

// The widened colour of a 5-6-5 word: byte 0 from bits 11-15, byte 1 from 5-10, byte 2
// from 0-4, the low bits of each byte zero.
struct Rgb {
  int c0, c1, c2;
};

// The low bits stay zero, so the word 0xFFFF widens to 248, 252, 248 and not to 255 three times.
Rgb Widen(uint16_t v) {
  return {(v >> 11) << 3, ((v >> 5) & 0x3F) << 2, (v & 0x1F) << 3};
}

// The arguments must already lie in 0...255: a larger or negative value would spill into the
// neighbouring field of the word. 128, 128, 128 packs to 16, 32, 16.
uint16_t Narrow(int c0, int c1, int c2) {
  return uint16_t(((c0 >> 3) << 11) | ((c1 >> 2) << 5) | (c2 >> 3));
}

uint16_t Narrow(const Rgb& c) {
  return Narrow(c.c0, c.c1, c.c2);
}

int ClampByte(int64_t v) {
  return int(std::clamp<int64_t>(v, 0, 255));
}

// The pixels of a 16-bit bitmap as the filters walk them: BitsSize / 2 words, row padding
// included, with the alpha plane (same row layout) at the same index.
class Pixels16 {
 public:
  explicit Pixels16(TDibIG* image) {
    if (!image || image->BitsPerPixel() != 16) return;
    TGetTDibBits access(image);
    bits_ = static_cast<uint8_t*>(access.GetBits());
    alpha_ = access.GetBitsAlpha();
    count_ = bits_ ? image->BitsSize() / 2 : 0;
  }
  int Count() const { return count_; }
  // Put together from two bytes, low byte first, so the result depends neither on alignment nor on
  // the byte order of the processor.
  uint16_t Get(int i) const { return uint16_t(bits_[2 * i] | (bits_[2 * i + 1] << 8)); }
  void Set(int i, uint16_t v) {
    bits_[2 * i] = uint8_t(v);
    bits_[2 * i + 1] = uint8_t(v >> 8);
  }
  uint8_t* Alpha() const { return alpha_; }

  template <class F>
  void MapColours(F f) {
    for (int i = 0; i < count_; ++i) Set(i, f(Widen(Get(i))));
  }

 private:
  uint8_t* bits_ = nullptr;
  uint8_t* alpha_ = nullptr;
  int count_ = 0;
};

int Lightness(const Rgb& c) {
  int high = std::max({c.c0, c.c1, c.c2});
  int low = std::min({c.c0, c.c1, c.c2});
  return (high + low) >> 1;
}

// All three inputs use 256 as their full scale. With h = 85, s = 256, l = 128: v = 256, m = 0,
// sextant 1, fraction 254 and x = 254, which gives 2, 256, 0 and after clamping 2, 255, 0.
Rgb HslToRgb(int64_t h, int64_t s, int64_t l) {
  int gray = ClampByte(l);
  // v is the strongest channel and m below the weakest; they lie equally far above and below l.
  // With s = 0 both equal l and the colour is grey.
  int64_t v = l <= 128 ? (l * (s + 256)) >> 8 : l + s - ((l * s) >> 8);
  if (v <= 0) return {gray, gray, gray};
  int64_t m = 2 * l - v;
  int64_t sextant = (6 * h) >> 8;
  int64_t fraction = 6 * h - sextant * 256;
  int64_t sv = ((v - m) * 256) / v;
  int64_t x = (fraction * sv * v) >> 16;
  int64_t r, g, b;
  switch (sextant) {
    case 0:
      r = v, g = m + x, b = m;
      break;
    case 1:
      r = v - x, g = v, b = m;
      break;
    case 2:
      r = m, g = v, b = m + x;
      break;
    case 3:
      r = m, g = v - x, b = v;
      break;
    case 4:
      r = m + x, g = m, b = v;
      break;
    case 5:
      r = v, g = m, b = v - x;
      break;
    default:
      // A hue outside 0...255 falls in none of the six sextants and gives the plain grey of the
      // lightness.
      return {gray, gray, gray};
  }
  return {ClampByte(r), ClampByte(g), ClampByte(b)};
}

// 255 - (255 - a) * factor / 100, with the factor taken as the filters give it.
void ScaleOpacity(Pixels16& pixels, int64_t factor) {
  uint8_t* alpha = pixels.Alpha();
  if (!alpha) return;
  // At factor 50 an opaque pixel (0) becomes 255 - 127 = 128, while a fully transparent one (255)
  // stays 255 at whatever factor.
  for (int i = 0; i < pixels.Count(); ++i)
    alpha[i] = uint8_t(ClampByte(255 - (255 - alpha[i]) * factor / 100));
}

}  // namespace

TPDAUIEngineImageFilter::TPDAUIEngineImageFilter() = default;

TPDAUIEngineImageFilter::~TPDAUIEngineImageFilter() = default;

TPDAUIEngineImageFilterOpacity::TPDAUIEngineImageFilterOpacity(int value) : opacity(value) {}

void TPDAUIEngineImageFilterOpacity::Apply(TDibIG* image) {
  Pixels16 pixels(image);
  ScaleOpacity(pixels, opacity);
}

TPDAUIEngineImageFilterBrightnessContrast::TPDAUIEngineImageFilterBrightnessContrast(int b, int c)
    : brightness(b), contrast(c) {}

void TPDAUIEngineImageFilterBrightnessContrast::Apply(TDibIG* image) {
  Pixels16 pixels(image);
  // Channels are measured from the middle value 127, which is added back after scaling. Brightness
  // 0 gives a shift of -127 and so no change; brightness 50 gives 63 - 127 = -64, and at contrast
  // 0 a channel of 100 becomes 36 + 127 = 163.
  int shift = SaturatedInt(std::floor(brightness * 1.27)) - 127;
  float factor = float((int64_t(contrast) + 100) * 0.01);
  // Contrast from 0 up is cubed, so 50 gives 1.5 * 1.5 * 1.5 = 3.375. Below 0 it stays linear: -50
  // halves the distance from the middle and -100 turns all channels into 127.
  if (int64_t(contrast) + 100 >= 100) factor = factor * factor * factor;
  auto channel = [&](int v) {
    return ClampByte(int64_t(SaturatedInt(std::floor(double(float(int64_t(v) + shift) * factor)))) + 127);
  };
  pixels.MapColours([&](Rgb c) { return Narrow(channel(c.c0), channel(c.c1), channel(c.c2)); });
}

void TPDAUIEngineImageFilterGrayscale::Apply(TDibIG* image) {
  Pixels16 pixels(image);
  pixels.MapColours([](Rgb c) {
    int g = (c.c0 + c.c1 + c.c2) / 3;
    return Narrow(g, g, g);
  });
}

void TPDAUIEngineImageFilterFlipH::Apply(TDibIG* image) {
  // Works on whole bytes per pixel, so depths from 8 bits up are mirrored without conversion to 16
  // bits.
  if (!image || image->IsEmpty() || image->BitsPerPixel() < 8) return;
  int bytesPerPixel = image->BitsPerPixel() / 8;
  int width = image->Width();
  int rows = image->AbsHeight();
  // Counted in pixels, because the same step also finds the row in the alpha plane, which has one
  // byte per pixel.
  int stride = image->LineSizeBytes() / bytesPerPixel;
  TGetTDibBits access(image);
  auto* bits = static_cast<uint8_t*>(access.GetBits());
  uint8_t* alpha = access.GetBitsAlpha();
  for (int y = 0; y < rows; ++y) {
    uint8_t* row = bits + size_t(y) * stride * bytesPerPixel;
    // Stops at half the width, or the pixels would be swapped back. With a width of 5, pixels 0
    // and 4 and pixels 1 and 3 change places and pixel 2 stays.
    for (int j = 0; j < width / 2; ++j) {
      std::swap_ranges(row + j * bytesPerPixel, row + (j + 1) * bytesPerPixel,
                       row + (width - 1 - j) * bytesPerPixel);
      if (alpha) std::swap(alpha[size_t(y) * stride + j], alpha[size_t(y) * stride + width - 1 - j]);
    }
  }
}

void TPDAUIEngineImageFilterInvert::Apply(TDibIG* image) {
  Pixels16 pixels(image);
  // The zero low bits do no harm here: a full five-bit field widens to 248, 255 - 248 is 7, and
  // Narrow drops that to 0.
  pixels.MapColours([](Rgb c) { return Narrow(255 - c.c0, 255 - c.c1, 255 - c.c2); });
}

TPDAUIEngineImageFilterHSL::TPDAUIEngineImageFilterHSL(int h, int s, int l)
    : hue(h), saturation(s), lightness(l) {}

void TPDAUIEngineImageFilterHSL::Apply(TDibIG* image) {
  Pixels16 pixels(image);
  // Brings the settings to the 256 scale of HslToRgb: a hue of 360, a saturation of 100 and a
  // lightness change of 200 would each span 256.
  int h = SaturatedInt((double(hue) * 256) * (1.0 / 360));
  int s = SaturatedInt((double(saturation) * 256) * 0.01);
  int dl = SaturatedInt((double(lightness) * 256) * 0.005);
  pixels.MapColours([&](Rgb c) {
    // Only the lightness of the old pixel survives, moved by dl; hue and saturation come from the
    // filter alone, so the whole image ends up in one tint.
    int64_t l = std::clamp<int64_t>(int64_t(Lightness(c)) + dl, 0, 256);
    return Narrow(HslToRgb(h, s, l));
  });
}

TPDAUIEngineImageFilterFill::TPDAUIEngineImageFilterFill(int a, int b, int c, int o)
    : first(a), second(b), third(c), opacity(o) {}

void TPDAUIEngineImageFilterFill::Apply(TDibIG* image) {
  Pixels16 pixels(image);
  uint16_t colour = Narrow(first & 0xFF, second & 0xFF, third & 0xFF);
  for (int i = 0; i < pixels.Count(); ++i) pixels.Set(i, colour);
  // This opacity runs to 255 and is turned into the per cent that ScaleOpacity takes: 128 * 100 /
  // 255 = 50. It scales the alpha already there, so transparent parts of the image stay
  // transparent after a fill.
  if (opacity != -1) ScaleOpacity(pixels, int64_t(opacity) * 100 / 255);
}

void TPDAUIEngineImageFilterColorizeRed::Apply(TDibIG* image) {
  Pixels16 pixels(image);
  // The grey goes into the red field (bits 11-15): the goal arrow is drawn red off course.
  pixels.MapColours([](Rgb c) { return Narrow((c.c0 + c.c1 + c.c2) / 3, 0, 0); });
}

void ConvertImageForFiltering(TDibIG* image) {
  if (!image) return;
  // The depth is converted only when it differs, but premultiplication is cancelled in both cases,
  // since a 16-bit image may arrive premultiplied.
  if (image->BitsPerPixel() != 16) image->ConvertDIB_16xAlpha(false);
  image->Cancel_PreMultiplied();
}

void PremultiplyImage(TDibIG* image) {
  if (image) image->Set_PreMultiplied(false);
}
