/*
 * Holds a bitmap of 8, 16, 24 or 32 bits per pixel and converts, scales and blends its alpha into
 * its colours. The pixels are its own (Crea), the caller's memory (Attach), or still to be decoded
 * on first need (Defer, then MakePixels). Alpha sits inside the pixel at 32 bits, in a separate
 * plane at 8 and 16, and nowhere at 24. Methods that change the format build a second bitmap and
 * swap it in, so a failure leaves the first as it was. Rows are counted from the top in both
 * storage orders.
 */
#include "platform/engine/DibIG.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "platform/engine/PixelFormats.h"
#include "platform/win32/PopulatedMemory.h"

using namespace engine_pixels;

namespace {

// Larger bitmaps are refused rather than risking an allocation that cannot succeed.
constexpr int64_t kMaxPixels = int64_t(1) << 26;

// The depths the pixel code handles; SetLayout and ConvertDIB refuse others, such as 1 or 4.
bool ValidDepth(int bpp) {
  return bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}

}  // namespace

TDibIG::~TDibIG() = default;

TDibIG::TDibIG(const TDibIG& other) {
  *this = other;
}

TDibIG& TDibIG::operator=(const TDibIG& other) {
  if (this == &other) return *this;
  // A deferred source is decoded first, as the copy takes real pixels and not the decoder.
  if (other.decode_) other.MakePixels();
  width_ = other.width_;
  height_ = other.height_;
  bpp_ = other.bpp_;
  stride_ = other.stride_;
  // The pixels are copied even when the source only borrows them, so the copy owns its memory and
  // does not depend on the caller's buffer.
  bits_.assign(other.data_, other.data_ + other.size_);
  data_ = bits_.data();
  size_ = bits_.size();
  alpha_ = other.alpha_;
  hasAlpha32_ = other.hasAlpha32_;
  premultiplied_ = other.premultiplied_;
  decode_ = nullptr;
  multiplyWhenMade_ = false;
  return *this;
}

// Shared start of Crea, Attach and Defer. The checks come before the first write, so a refused
// size leaves the bitmap untouched; a valid one drops the alpha, the flags and a waiting decoder,
// and the caller then supplies the pixels.
bool TDibIG::SetLayout(int width, int height, int bitsPerPixel) {
  int absHeight = height < 0 ? -height : height;
  if (width <= 0 || height == 0 || height == INT32_MIN || !ValidDepth(bitsPerPixel)) return false;
  if (int64_t(width) * absHeight > kMaxPixels) return false;
  width_ = width;
  height_ = height;
  bpp_ = bitsPerPixel;
  // Rows are padded to whole 4-byte units: 5 pixels at 24 bits are 120 bits, which makes 16 bytes.
  stride_ = ((width * bitsPerPixel + 31) / 32) * 4;
  alpha_.clear();
  hasAlpha32_ = false;
  premultiplied_ = false;
  decode_ = nullptr;
  multiplyWhenMade_ = false;
  return true;
}

bool TDibIG::Attach(int width, int height, int bitsPerPixel, void* bits) {
  if (!bits || !SetLayout(width, height, bitsPerPixel)) return false;
  // The swap frees the bitmap's own pixels, where clear would keep their memory. The attached
  // memory stays the caller's and has to outlive its use here.
  std::vector<uint8_t>().swap(bits_);
  data_ = static_cast<uint8_t*>(bits);
  size_ = static_cast<size_t>(stride_) * AbsHeight();
  return true;
}

bool TDibIG::Crea(int width, int height, int bitsPerPixel, int /*paletteColours*/,
                  const uint32_t* /*palette*/, bool withAlpha) {
  if (!SetLayout(width, height, bitsPerPixel)) return false;
  int absHeight = AbsHeight();
  platform::AssignPopulated(bits_, static_cast<size_t>(stride_) * absHeight, uint8_t{0});
  data_ = bits_.data();
  size_ = bits_.size();
  if (withAlpha) {
    if (bpp_ == 32) {
      // At 32 bits only the flag is needed, as the alpha byte is part of the pixel. The zeroed
      // pixels therefore start fully transparent.
      hasAlpha32_ = true;
    } else if (bpp_ != 24) {
      // The plane starts at 0, fully transparent. At 24 bits withAlpha has no effect and the call
      // still succeeds.
      alpha_.assign(AlphaStride() * absHeight, 0);
    }
  }
  return true;
}

// Fixes size and format now and leaves the pixels for later. Deferred bitmaps are always 32 bits,
// and size_ is set already, so GetMemSize counts the pixels before they exist.
bool TDibIG::Defer(int width, int height, bool withAlpha, std::function<bool(TDibIG& decoded)> decode) {
  if (!decode || !SetLayout(width, height, 32)) return false;
  std::vector<uint8_t>().swap(bits_);
  data_ = nullptr;
  size_ = static_cast<size_t>(stride_) * AbsHeight();
  hasAlpha32_ = withAlpha;
  decode_ = std::move(decode);
  return true;
}

void TDibIG::MakePixels() const {
  if (!decode_) return;
  // The decoder is taken out before it runs and before rows are touched: AlphaRow calls MakePixels
  // while decode_ is set, so the multiplication below would otherwise come back here.
  std::function<bool(TDibIG&)> decode = std::move(decode_);
  decode_ = nullptr;
  auto& self = const_cast<TDibIG&>(*this);
  TDibIG made;
  // The result must have the promised size, row order, depth and alpha and must own its pixels,
  // because the layout has already been given out. Anything else is replaced by zeroed pixels.
  if (decode(made) && made.width_ == width_ && made.height_ == height_ && made.bpp_ == bpp_ &&
      made.hasAlpha32_ == hasAlpha32_ && made.alpha_.empty() && !made.bits_.empty())
    self.bits_.swap(made.bits_);
  else
    self.bits_.assign(size_, 0);
  self.data_ = self.bits_.data();
  // Carries out the multiplication that Set_PreMultiplied put off; premultiplied_ was set at that
  // time.
  if (multiplyWhenMade_) {
    multiplyWhenMade_ = false;
    self.MultiplyAlpha(false);
  }
}

// The old contents go to the temporary and are freed with it; attached memory is only let go.
void TDibIG::Libera() {
  TDibIG empty;
  Swap(empty);
}

// Pixels per row of the alpha plane, padding included: at 16 bits, 5 pixels have a stride of 12
// bytes and so 6 alpha entries.
size_t TDibIG::AlphaStride() const {
  return bpp_ >= 8 ? static_cast<size_t>(stride_ / (bpp_ / 8)) : 0;
}

uint8_t* TDibIG::AlphaRow(int y) {
  if (decode_) MakePixels();
  if (alpha_.empty()) return nullptr;
  int line = height_ < 0 ? y : AbsHeight() - 1 - y;
  return alpha_.data() + static_cast<size_t>(line) * AlphaStride();
}

const uint8_t* TDibIG::AlphaRow(int y) const {
  return const_cast<TDibIG*>(this)->AlphaRow(y);
}

bool TDibIG::Tiene_Alphas() const {
  return !alpha_.empty() || (bpp_ == 32 && hasAlpha32_);
}

// Concerns the alpha inside 32-bit pixels only; a separate plane is neither added nor removed.
void TDibIG::SetHasAlpha(bool hasAlpha) {
  hasAlpha32_ = hasAlpha && bpp_ == 32;
}

void TDibIG::MultiplyAlpha(bool divide) {
  int h = AbsHeight();
  for (int y = 0; y < h; ++y) {
    uint8_t* row = Row(y);
    uint8_t* arow = AlphaRow(y);
    for (int x = 0; x < width_; ++x) {
      Rgba c = ReadPixel(bpp_, hasAlpha32_, row, arow, x);
      // Opaque pixels are the same in both forms and are skipped.
      if (c.a == 255) continue;
      if (divide) {
        // Alpha 0 cannot be divided by; multiplying has already turned such colours to 0, so they
        // do not come back.
        if (c.a == 0) continue;
        // Adding half the alpha rounds to nearest, and the limit catches colours larger than their
        // alpha. The way there and back can lose a step: 200 at alpha 128 becomes 100, then 25564
        // / 128 = 199.
        c.r = static_cast<uint8_t>(std::min(255u, (c.r * 255u + c.a / 2) / c.a));
        c.g = static_cast<uint8_t>(std::min(255u, (c.g * 255u + c.a / 2) / c.a));
        c.b = static_cast<uint8_t>(std::min(255u, (c.b * 255u + c.a / 2) / c.a));
      } else {
        c.r = static_cast<uint8_t>(Div255(c.r * c.a));
        c.g = static_cast<uint8_t>(Div255(c.g * c.a));
        c.b = static_cast<uint8_t>(Div255(c.b * c.a));
      }
      WritePixel(bpp_, row, arow, x, c);
    }
  }
}

void TDibIG::Set_PreMultiplied(bool alreadyPremultiplied) {
  // A second call must not multiply again, which would darken the colours, and without alpha there
  // is nothing to multiply.
  if (premultiplied_ || !Tiene_Alphas()) return;
  // A deferred bitmap stays deferred: the work is noted and done when its pixels are made.
  if (!alreadyPremultiplied && decode_)
    multiplyWhenMade_ = true;
  else if (!alreadyPremultiplied)
    MultiplyAlpha(false);
  premultiplied_ = true;
}

void TDibIG::Cancel_PreMultiplied() {
  if (!premultiplied_) return;
  MultiplyAlpha(true);
  premultiplied_ = false;
}

bool TDibIG::ConvertDIB(int bitsPerPixel) {
  if (IsEmpty() || !ValidDepth(bitsPerPixel)) return false;
  if (bitsPerPixel == bpp_) return true;
  // A target of 24 bits has no place for alpha, so it is dropped there, and the premultiplied mark
  // with it.
  bool keepAlpha = Tiene_Alphas() && bitsPerPixel != 24;
  TDibIG out;
  if (!out.Crea(width_, height_, bitsPerPixel, 0, nullptr, keepAlpha)) return false;
  int h = AbsHeight();
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = Row(y);
    const uint8_t* arow = AlphaRow(y);
    uint8_t* orow = out.Row(y);
    uint8_t* oarow = out.AlphaRow(y);
    for (int x = 0; x < width_; ++x)
      WritePixel(bitsPerPixel, orow, oarow, x, ReadPixel(bpp_, hasAlpha32_, row, arow, x));
  }
  out.premultiplied_ = premultiplied_ && keepAlpha;
  // The finished bitmap takes this one's place; the old pixels are freed when `out` ends.
  Swap(out);
  return true;
}

bool TDibIG::ConvertDIB_16xAlpha(bool premultiply) {
  if (IsEmpty()) return false;
  if (bpp_ != 16 && !ConvertDIB(16)) return false;
  // Alpha that the conversion carried over is kept; only a missing plane is added, filled with 0.
  if (alpha_.empty()) alpha_.assign(AlphaStride() * AbsHeight(), 0);
  if (premultiply) Set_PreMultiplied(false);
  return true;
}

bool TDibIG::ConvertDIB_Grises(TDibIG* into) {
  if (IsEmpty()) return false;
  if (into && into != this) {
    *into = *this;
    // The copy is converted and this bitmap keeps its format; without another target it is
    // converted in place.
    return into->ConvertDIB(8);
  }
  return ConvertDIB(8);
}

bool TDibIG::StretchDIBits(const TRectIG& destination, const TRectIG& sourceRect, const TDibIG& source) {
  if (IsEmpty() || source.IsEmpty() || destination.IsEmpty() || sourceRect.IsEmpty()) return false;
  // Only the visible part is drawn, but the scale below still uses the whole destination, so
  // clipping does not shift the picture.
  TRectIG target = destination.Intersect(TRectIG(0, 0, width_, AbsHeight()));
  if (target.IsEmpty()) return false;
  int64_t dw = destination.Width(), dh = destination.Height();
  int64_t sw = sourceRect.Width(), sh = sourceRect.Height();
  int srcH = source.AbsHeight();
  bool copied = false;
  for (int y = target.top; y < target.bottom; ++y) {
    // Takes the source row under the centre of the target row, without blending. From 2 rows to 4,
    // rows 0 to 3 read 0, 0, 1, 1; from 4 to 2 they read 1 and 3.
    int sy = static_cast<int>(sourceRect.top + ((2 * (y - destination.top) + 1) * sh) / (2 * dh));
    // Parts of the source rectangle outside the source are passed over, and the target keeps its
    // pixels there.
    if (sy < 0 || sy >= srcH) continue;
    const uint8_t* srow = source.Row(sy);
    const uint8_t* sarow = source.AlphaRow(sy);
    uint8_t* drow = Row(y);
    uint8_t* darow = AlphaRow(y);
    for (int x = target.left; x < target.right; ++x) {
      int sx = static_cast<int>(sourceRect.left + ((2 * (x - destination.left) + 1) * sw) / (2 * dw));
      if (sx < 0 || sx >= source.width_) continue;
      WritePixel(bpp_, drow, darow, x, ReadPixel(source.bpp_, source.hasAlpha32_, srow, sarow, sx));
      copied = true;
    }
  }
  if (copied && source.Tiene_Alphas()) {
    // The target takes over the source's alpha and premultiplied state, since colours are copied
    // as stored. A target without room for alpha is marked as not premultiplied.
    if (bpp_ == 32) hasAlpha32_ = true;
    premultiplied_ = source.premultiplied_ && Tiene_Alphas();
  }
  return copied;
}

bool TDibIG::Asigna(const TDibIG* source, bool copyFormat) {
  if (!source || source->IsEmpty()) return false;
  if (source == this) return true;
  // An empty bitmap has no size or depth to keep, so it takes the source's even without
  // copyFormat.
  if (copyFormat || IsEmpty()) {
    *this = *source;
    return true;
  }
  bool alpha = source->Tiene_Alphas() && bpp_ != 24;
  TDibIG out;
  // Otherwise the source is scaled to this bitmap's size and depth, in a new bitmap that replaces
  // this one only when it could be made.
  if (!out.Crea(width_, height_, bpp_, 0, nullptr, alpha)) return false;
  out.StretchDIBits(TRectIG(0, 0, width_, AbsHeight()), TRectIG(0, 0, source->width_, source->AbsHeight()),
                    *source);
  Swap(out);
  return true;
}

void TDibIG::Swap(TDibIG& other) {
  std::swap(width_, other.width_);
  std::swap(height_, other.height_);
  std::swap(bpp_, other.bpp_);
  std::swap(stride_, other.stride_);
  bits_.swap(other.bits_);
  // Swapping vectors leaves their elements in place, so each data_ still points at the pixels that
  // moved with it. A new field must be added here too, or Libera and the conversions would leave
  // it behind.
  std::swap(data_, other.data_);
  std::swap(size_, other.size_);
  alpha_.swap(other.alpha_);
  std::swap(hasAlpha32_, other.hasAlpha32_);
  std::swap(premultiplied_, other.premultiplied_);
  std::swap(decode_, other.decode_);
  std::swap(multiplyWhenMade_, other.multiplyWhenMade_);
}

int TDibIG::GetMemSize() const {
  return static_cast<int>(sizeof(*this) + size_ + alpha_.size());
}

TColorIG TDibIG::GetPixel(int x, int y, int* opacity) const {
  // Outside the bitmap the answer is colour 0 with opacity 0, which tells it from an opaque black
  // pixel.
  if (IsEmpty() || x < 0 || y < 0 || x >= width_ || y >= AbsHeight()) {
    if (opacity) *opacity = 0;
    return TColorIG(0);
  }
  Rgba c = ReadPixel(bpp_, hasAlpha32_, Row(y), AlphaRow(y), x);
  if (opacity) *opacity = c.a;
  return TColorIG::FromRGB(c.r, c.g, c.b);
}

void TDibIG::PutPixel(int x, int y, TColorIG color, int opacity) {
  if (IsEmpty() || x < 0 || y < 0 || x >= width_ || y >= AbsHeight()) return;
  // Opacity is limited to a byte's range before the cast, so 300 becomes 255 and does not wrap to
  // 44.
  Rgba c{color.R(), color.G(), color.B(), static_cast<uint8_t>(std::clamp(opacity, 0, 255))};
  WritePixel(bpp_, Row(y), AlphaRow(y), x, c);
}
