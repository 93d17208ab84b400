/*
 * Turns texts into coverage masks, keeps them by text, size, style and halo, and blends them into
 * a 32-bit surface. LabelCache draws a missing text into its own scratch context, reads the pixels
 * back as coverage and widens that into the halo. The placer works on boxes alone: a caller gets
 * the box from BoxOf, claims it with Take and then paints. PaintLabel copies the mask pixel for
 * pixel when it is level or at a quarter turn and resamples it at other angles.
 */
#include "platform/engine/map/MapLabels.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FontIG.h"
#include "platform/engine/PixelFormats.h"
#include "platform/win32/GdiText.h"

namespace engine_map {

namespace {

// A town's names at a few sizes fit many times; a cache this full is emptied.
constexpr size_t kMostImages = 1024;
constexpr int kWidest = 2048, kTallest = 256;

// Mixes a colour over the pixel with weights a and 255 - a and leaves the result opaque. Black at
// a = 128 over white gives 255 * 127 / 255 = 127 in each channel.
inline void Blend(uint32_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  if (a == 0) return;
  uint32_t p = *d;
  if (a >= 255) {
    *d = b | (g << 8) | (r << 16) | 0xFF000000u;
    return;
  }
  using engine_pixels::Div255;
  uint32_t k = 255 - a;
  *d = Div255(b * a + (p & 0xFF) * k) | (Div255(g * a + ((p >> 8) & 0xFF) * k) << 8) |
       (Div255(r * a + ((p >> 16) & 0xFF) * k) << 16) | 0xFF000000u;
}

// Each halo pixel takes the strongest coverage within a disc round it, so the halo is at least as
// strong as the glyph under it. The added radius in the limit rounds the disc out: for radius 1
// the limit is 2 and the diagonal neighbours count; for radius 2 it is 6, which takes (2, 1) but
// not (2, 2).
void Dilate(const LabelImage& image, int radius, std::vector<uint8_t>& halo) {
  int w = image.width, h = image.height;
  halo.assign(image.text.size(), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t best = 0;
      for (int dy = -radius; dy <= radius; ++dy) {
        int yy = y + dy;
        if (yy < 0 || yy >= h) continue;
        for (int dx = -radius; dx <= radius; ++dx) {
          int xx = x + dx;
          if (xx < 0 || xx >= w || dx * dx + dy * dy > radius * radius + radius) continue;
          best = std::max(best, image.text[size_t(yy) * w + xx]);
        }
      }
      halo[size_t(y) * w + x] = best;
    }
}

// The mask's value at a fractional point, zero outside.
inline double Sample(const std::vector<uint8_t>& mask, int w, int h, double u, double v) {
  // Floor, not a plain cast, is needed left of and above the mask: -0.5 must give column -1 with
  // fraction 0.5, so that the edge fades out.
  int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
  double fx = u - x0, fy = v - y0;
  auto at = [&](int x, int y) -> double {
    return x < 0 || y < 0 || x >= w || y >= h ? 0.0 : mask[size_t(y) * w + x];
  };
  double top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
  double bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
  return top * (1 - fy) + bottom * fy;
}

constexpr double kQuarterTurn = 1.57079632679489661923;

// A label turned a quarter, pixel for pixel: clockwise it reads downwards.
void PaintUpright(TDibIG& surface, const TRectIG& area, const LabelImage& image, double cx, double cy,
                  bool clockwise, TColorIG text, TColorIG halo) {
  const int w = image.width, h = image.height;
  // The box has the label's height as its width and its width as its height.
  int left = static_cast<int>(std::lround(cx - h / 2.0)), top = static_cast<int>(std::lround(cy - w / 2.0));
  TRectIG box = TRectIG(left, top, left + h, top + w).Intersect(area);
  for (int y = box.top; y < box.bottom; ++y) {
    uint32_t* d = reinterpret_cast<uint32_t*>(surface.Row(y));
    // Clockwise, the text's first column is at the top and its bottom row at the left. For a 40 by
    // 12 mask the box's top left pixel reads u = 0, v = 11; the other way it reads u = 39, v = 0.
    int u = clockwise ? y - top : w - 1 - (y - top);
    for (int x = box.left; x < box.right; ++x) {
      int v = clockwise ? h - 1 - (x - left) : x - left;
      size_t i = size_t(v) * w + u;
      Blend(d + x, halo.R(), halo.G(), halo.B(), image.halo[i]);
      Blend(d + x, text.R(), text.G(), text.B(), image.text[i]);
    }
  }
}

TRectIG PaintArea(IDC& dc) {
  TDibIG* s = dc.Surface();
  TRectIG bounds(0, 0, s->Width(), s->AbsHeight());
  TRectIG clip = dc.GetClipRect();
  // A null clip rectangle leaves the whole surface to paint on.
  return clip.IsNull() ? bounds : bounds.Intersect(clip);
}

}  // namespace

// The pointer leads into the cache: a later call that empties it, or Clear, ends its life, so use
// the image before asking for another.
const LabelImage* LabelCache::Get(IDC& dc, const std::string& text, int size, int style, int haloRadius) {
  const TFontFunctionCallbacks& callbacks = dc.FontFunctionCallbacks();
  if (!callbacks.draw || !callbacks.measure || text.empty()) return nullptr;
  // The key says nothing about the fonts, so images made for another callback user must go before
  // the lookup.
  if (callbacks.user != fontsUser_) {
    images_.clear();
    fontsUser_ = callbacks.user;
  }
  // The separator keeps the text apart from the numbers: without it "A1" at size 2 and "A" at size
  // 12 would share a key.
  std::string key =
      text + '\x1f' + std::to_string(size) + ',' + std::to_string(style) + ',' + std::to_string(haloRadius);
  auto found = images_.find(key);
  if (found == images_.end()) {
    if (images_.size() >= kMostImages) images_.clear();
    LabelImage image;
    // A failure is kept as an image of width 0, so the text is not tried again at each call. The
    // reset matters because Render has already set the size when it finds no ink.
    if (!Render(callbacks, text, size, style, haloRadius, image)) image = LabelImage();
    found = images_.emplace(std::move(key), std::move(image)).first;
  }
  return found->second.width > 0 ? &found->second : nullptr;
}

bool LabelCache::Render(const TFontFunctionCallbacks& callbacks, const std::string& text, int size, int style,
                        int haloRadius, LabelImage& image) {
  TSizeIG extent = callbacks.measure(callbacks.user, text.c_str(), size, style);
  // One pixel beyond the halo stays empty on each side. An extent of 30 by 10 with radius 2 gives
  // margin 3 and a mask of 36 by 16.
  int margin = haloRadius + 1;
  int w = extent.cx + 2 * margin, h = extent.cy + 2 * margin;
  if (extent.cx <= 0 || extent.cy <= 0 || w > kWidest || h > kTallest) return false;
  // Black glyphs on white: a pixel's darkness is the glyphs' coverage.
  scratch_.SetFontFunctionCallbacks(callbacks);
  if (!scratch_.BeginPaintDib(TRectIG(0, 0, w, h), nullptr, 0, 0)) return false;
  scratch_.SetBrush(TColoresIG::F_White, 0);
  scratch_.Rectangle(0, 0, w, h);
  scratch_.SetTextColor(TColoresIG::F_Black);
  scratch_.SetBkMode(1);
  TFontIG font("", size, style);
  scratch_.SetFont(&font);
  TRectIG where(margin, margin, margin + extent.cx, margin + extent.cy);
  scratch_.DrawTextA(text.c_str(), -1, where, DT_SINGLELINE | DT_NOPREFIX);
  // The font is local to this call while the scratch context lives on, so the context must let go
  // of it here.
  scratch_.SetFont(nullptr);
  image.width = w;
  image.height = h;
  image.text.assign(size_t(w) * size_t(h), 0);
  bool inked = false;
  const TDibIG* surface = scratch_.Surface();
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = surface->Row(y);
    for (int x = 0; x < w; ++x) {
      // The green byte alone is read: white, 255, becomes coverage 0, and black, 0, becomes 255.
      uint8_t cover = static_cast<uint8_t>(255 - row[4 * x + 1]);
      image.text[size_t(y) * w + x] = cover;
      inked = inked || cover != 0;
    }
  }
  scratch_.EndPaintDib(nullptr);
  scratch_.ClearFontFunctionCallbacks();
  // A text of blanks alone has an extent but leaves no ink, and counts as not drawn.
  if (!inked) return false;
  Dilate(image, haloRadius, image.halo);
  return true;
}

// Half the extents of the turned rectangle, rounded outwards so that no part of the label sticks
// out. A 41 by 10 label at (100, 50) and angle 0 spans 79.5 to 120.5 and gets the box 79 to 121 by
// 45 to 55.
TRectIG LabelPlacer::BoxOf(double cx, double cy, double angle, int width, int height) {
  double c = std::fabs(std::cos(angle)), s = std::fabs(std::sin(angle));
  double hw = (width * c + height * s) / 2, hh = (width * s + height * c) / 2;
  return TRectIG(static_cast<int>(std::floor(cx - hw)), static_cast<int>(std::floor(cy - hh)),
                 static_cast<int>(std::ceil(cx + hw)), static_cast<int>(std::ceil(cy + hh)));
}

bool LabelPlacer::Take(const TRectIG& box) {
  // A label that would be cut by the area's edge is refused whole, and a refusal leaves the taken
  // boxes unchanged.
  if (box.left < area_.left || box.top < area_.top || box.right > area_.right || box.bottom > area_.bottom)
    return false;
  for (const TRectIG& t : taken_)
    if (!box.Intersect(t).IsEmpty()) return false;
  taken_.push_back(box);
  return true;
}

void PaintLabel(IDC& dc, const LabelImage& image, double cx, double cy, double angle, TColorIG text,
                TColorIG halo) {
  TDibIG* surface = dc.Surface();
  // The loops below write whole 32-bit pixels, so other surface formats are left alone.
  if (!surface || surface->BitsPerPixel() != 32 || image.width <= 0) return;
  TRectIG area = PaintArea(dc);
  const int w = image.width, h = image.height;
  // Rounding to whole pixels here keeps the glyphs as sharp as they were drawn.
  if (std::fabs(angle) < 1e-3) {
    int left = static_cast<int>(std::lround(cx - w / 2.0)), top = static_cast<int>(std::lround(cy - h / 2.0));
    TRectIG box = TRectIG(left, top, left + w, top + h).Intersect(area);
    for (int y = box.top; y < box.bottom; ++y) {
      uint32_t* d = reinterpret_cast<uint32_t*>(surface->Row(y));
      // The offset from the unclipped top skips the mask rows that the clip has cut away.
      const uint8_t* hr = image.halo.data() + size_t(y - top) * w;
      const uint8_t* tr = image.text.data() + size_t(y - top) * w;
      for (int x = box.left; x < box.right; ++x) {
        Blend(d + x, halo.R(), halo.G(), halo.B(), hr[x - left]);
        Blend(d + x, text.R(), text.G(), text.B(), tr[x - left]);
      }
    }
    return;
  }
  if (std::fabs(std::fabs(angle) - kQuarterTurn) < 1e-3) {
    PaintUpright(*surface, area, image, cx, cy, angle > 0, text, halo);
    return;
  }
  TRectIG box = LabelPlacer::BoxOf(cx, cy, angle, w, h).Intersect(area);
  double c = std::cos(angle), s = std::sin(angle);
  for (int y = box.top; y < box.bottom; ++y) {
    uint32_t* d = reinterpret_cast<uint32_t*>(surface->Row(y));
    double dy = y + 0.5 - cy;
    for (int x = box.left; x < box.right; ++x) {
      double dx = x + 0.5 - cx;
      // Turns the pixel's centre back into the upright mask, so each target pixel is filled once
      // and no holes appear. The last 0.5 goes from pixel centres to indices: at the centre of a
      // mask 40 wide u is 19.5, halfway between columns 19 and 20.
      double u = dx * c + dy * s + w / 2.0 - 0.5, v = -dx * s + dy * c + h / 2.0 - 0.5;
      // Further out than this all four samples are zero.
      if (u < -1 || v < -1 || u > w || v > h) continue;
      uint32_t ha = static_cast<uint32_t>(Sample(image.halo, w, h, u, v) + 0.5);
      uint32_t ta = static_cast<uint32_t>(Sample(image.text, w, h, u, v) + 0.5);
      Blend(d + x, halo.R(), halo.G(), halo.B(), ha);
      Blend(d + x, text.R(), text.G(), text.B(), ta);
    }
  }
}

}  // namespace engine_map
