// The engine library's bitmap. Pixel rows are padded to 4 bytes, as device-independent
// bitmaps are; a positive height stores the rows bottom-up (first stored row = bottom
// line), a negative height top-down; callers use the absolute value as the line count.
//
// Formats:
//   8 bits  grey, one byte per pixel (0 black ... 255 white); optional alpha plane
//   16 bits 5-6-5 words, red in bits 11-15, green 5-10, blue 0-4; optional alpha plane
//   24 bits blue, green, red bytes
//   32 bits blue, green, red, alpha bytes; the alpha byte is an opacity (255 opaque) and
//           counts only when the bitmap has alpha (Tiene_Alphas)
// The alpha plane of 8- and 16-bit bitmaps holds one byte per pixel with the row layout of
// the pixels (LineSizeBytes / bytes per pixel per row) and counts transparency: 0 is opaque,
// 255 fully transparent.
//
// Premultiplied bitmaps hold colours already multiplied by their opacity, which makes
// drawing them cheaper; the flag travels with the pixels and every drawing call honours it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/GraphicTypes.h"

class TDibIG {
 public:
  TDibIG() = default;
  // Copies always own their pixels, also when the original lies on attached memory.
  TDibIG(const TDibIG& other);
  TDibIG& operator=(const TDibIG& other);
  virtual ~TDibIG();

  // Makes a blank bitmap (every byte zero). Bits per pixel: 8, 16, 24 or 32. The palette
  // arguments are accepted for the device's call form; palettes are not kept (8-bit
  // bitmaps are grey). withAlpha gives 8- and 16-bit bitmaps an alpha plane (all opaque)
  // and marks a 32-bit bitmap's alpha bytes as meaningful. False for a bad size or depth.
  bool Crea(int width, int height, int bitsPerPixel, int paletteColours = 0,
            const uint32_t* palette = nullptr, bool withAlpha = false);
  // Back to an empty bitmap.
  void Libera();
  // Makes the bitmap a view of pixels owned elsewhere (a platform bitmap that the
  // platform's drawing calls also write), laid out as Crea would lay them out. The memory
  // must outlive the view or the next Crea, Libera or Attach.
  bool Attach(int width, int height, int bitsPerPixel, void* bits);
  // Lays out a 32-bit bitmap whose pixels are made when first used, as a picture read
  // from a file is decoded only when drawn: most of a skin's pictures (pressed, disabled,
  // other pages' buttons) are never drawn in a run. `decode` makes a bitmap of this layout;
  // when it fails or makes another, the pixels stay clear. Any use of the pixels makes them,
  // a copy as well; premultiplying waits for them.
  bool Defer(int width, int height, bool withAlpha, std::function<bool(TDibIG& decoded)> decode);
  bool IsDeferred() const { return static_cast<bool>(decode_); }

  bool IsEmpty() const { return size_ == 0; }
  int Width() const { return width_; }
  // Signed: negative for a top-down bitmap.
  int Height() const { return height_; }
  int AbsHeight() const { return height_ < 0 ? -height_ : height_; }
  bool IsTopDown() const { return height_ < 0; }
  int BitsPerPixel() const { return bpp_; }
  int LineSizeBytes() const { return stride_; }
  int BitsSize() const { return static_cast<int>(size_); }

  // Row y counted from the top line, whatever the storage order.
  uint8_t* Row(int y) {
    if (decode_) MakePixels();
    return data_ + RowOffset(y);
  }
  const uint8_t* Row(int y) const {
    if (decode_) MakePixels();
    return data_ + RowOffset(y);
  }
  // Alpha plane row y from the top; null without an alpha plane.
  uint8_t* AlphaRow(int y);
  const uint8_t* AlphaRow(int y) const;
  bool HasAlphaPlane() const { return !alpha_.empty(); }

  // True when the pixels carry alpha: an alpha plane, or meaningful 32-bit alpha bytes.
  bool Tiene_Alphas() const;
  // Marks a 32-bit bitmap's alpha bytes as meaningful or not (readers and writers).
  void SetHasAlpha(bool hasAlpha);

  bool Is_PreMultiplied() const { return premultiplied_; }
  // Marks the bitmap as premultiplied. With false the colours are multiplied by their
  // opacity now; with true they are taken to be so already. Nothing for a bitmap without
  // alpha or already premultiplied.
  void Set_PreMultiplied(bool alreadyPremultiplied);
  // Divides premultiplied colours by their opacity again and clears the flag.
  void Cancel_PreMultiplied();

  // To 16-bit 5-6-5 pixels with an alpha plane (created opaque when the source had no
  // alpha). With premultiply the result is premultiplied. False on an empty bitmap.
  bool ConvertDIB_16xAlpha(bool premultiply);
  // To 8-bit grey (luma 0.299 R + 0.587 G + 0.114 B, rounded), keeping the alpha as an
  // alpha plane. Into another bitmap when one is given (this one is left alone), else in
  // place. False on an empty bitmap.
  bool ConvertDIB_Grises(TDibIG* into = nullptr);
  // To another depth (8, 16, 24 or 32) keeping row order and, where the target can hold
  // it, alpha (24 bits cannot). Premultiplied colours stay premultiplied.
  bool ConvertDIB(int bitsPerPixel);

  // Takes the pixels of another bitmap. With copyFormat this bitmap becomes an exact copy;
  // without, the other's pixels are stretched into this bitmap's own size and depth (an
  // empty bitmap then takes the other's size and depth). False for a null or empty source.
  bool Asigna(const TDibIG* source, bool copyFormat);
  // Copies the source rectangle of `source` onto the destination rectangle of this bitmap
  // (nearest pixel), converting the depth and carrying alpha; nothing is blended. Parts of
  // either rectangle outside its bitmap are left out. False when nothing could be copied.
  bool StretchDIBits(const TRectIG& destination, const TRectIG& sourceRect, const TDibIG& source);
  // Exchanges the whole contents (pixels, size, depth, flags) with another bitmap.
  void Swap(TDibIG& other);

  // Bytes held by the bitmap object and its pixels.
  virtual int GetMemSize() const;

  // Reads one pixel (x, y from the top-left): its colour word and opacity (255 opaque).
  // Premultiplied colours are returned as stored. Out of range: black, opacity 0.
  TColorIG GetPixel(int x, int y, int* opacity = nullptr) const;
  // Writes one pixel as stored (no blending); opacity goes to the alpha where there is one.
  void PutPixel(int x, int y, TColorIG color, int opacity = 255);

 private:
  friend class TGetTDibBits;
  size_t RowOffset(int y) const {
    int line = height_ < 0 ? y : AbsHeight() - 1 - y;
    return static_cast<size_t>(line) * static_cast<size_t>(stride_);
  }
  size_t AlphaStride() const;
  bool SetLayout(int width, int height, int bitsPerPixel);
  void MultiplyAlpha(bool divide);
  // Runs the deferred decoding (Defer), once.
  void MakePixels() const;

  int width_ = 0;
  int height_ = 0;
  int bpp_ = 0;
  int stride_ = 0;
  std::vector<uint8_t> bits_;  // own pixels; empty for an attached view
  uint8_t* data_ = nullptr;    // the pixels: bits_.data() or attached memory
  size_t size_ = 0;
  std::vector<uint8_t> alpha_;
  bool hasAlpha32_ = false;
  bool premultiplied_ = false;
  // Deferred pixels: what makes them, and whether they are premultiplied once made.
  mutable std::function<bool(TDibIG&)> decode_;
  mutable bool multiplyWhenMade_ = false;
};

// Raw access to a bitmap's stored pixels and alpha plane, in storage order.
class TGetTDibBits {
 public:
  explicit TGetTDibBits(TDibIG* dib) : dib_(dib) {}
  void* GetBits() const {
    if (dib_ && dib_->decode_) dib_->MakePixels();
    return dib_ && dib_->size_ ? dib_->data_ : nullptr;
  }
  // Null when the bitmap has no alpha plane.
  uint8_t* GetBitsAlpha() const {
    if (dib_ && dib_->decode_) dib_->MakePixels();
    return dib_ && !dib_->alpha_.empty() ? dib_->alpha_.data() : nullptr;
  }

 private:
  TDibIG* dib_;
};
