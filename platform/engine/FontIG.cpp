/*
 * Keeps a font as name, size and style, and makes the GDI handle when Prepare is called. Each
 * object owns its handle, so copies take the description alone and make their own.
 */
#include "platform/engine/FontIG.h"

#include <algorithm>
#include <string>

#include "platform/win32/Gdi.h"
#include "platform/win32/GdiText.h"
#include "platform/win32/Utf.h"

TFontIG& TFontIG::operator=(const TFontIG& other) {
  if (this != &other) {
    // The old handle would still draw the previous font; the other's is not taken over, as both
    // objects would delete it.
    ReleaseHandle();
    name_ = other.name_;
    size_ = other.size_;
    style_ = other.style_;
  }
  return *this;
}

TFontIG::~TFontIG() {
  ReleaseHandle();
}

void TFontIG::ReleaseHandle() {
  if (handle_) DeleteObject(handle_);
  handle_ = nullptr;
  preparedScale_ = 0.0f;
}

// The platform font of the name, the size times the scale (cell height in pixels) and the
// style; made once per scale.
bool TFontIG::Prepare(float scale) {
  if (handle_ && preparedScale_ == scale) return true;
  ReleaseHandle();
  LOGFONTW logFont{};
  // The cast drops the fraction: size 13 at scale 1.5 is 19.5 and gives 19.
  logFont.lfHeight = static_cast<LONG>(static_cast<float>(size_) * scale);
  logFont.lfWeight = (style_ & FONT_STYLE_BOLD) ? FW_BOLD : FW_NORMAL;
  logFont.lfItalic = (style_ & FONT_STYLE_ITALIC) ? 1 : 0;
  logFont.lfUnderline = (style_ & FONT_STYLE_UNDERLINE) ? 1 : 0;
  logFont.lfCharSet = DEFAULT_CHARSET;
  std::u16string face = platform::ToUtf16(name_);
  // Leaves room for the terminating zero, which the zeroed structure already holds.
  face.resize(std::min<size_t>(face.size(), LF_FACESIZE - 1));
  std::copy(face.begin(), face.end(), logFont.lfFaceName);
  handle_ = CreateFontIndirectW(&logFont);
  if (handle_) preparedScale_ = scale;
  return handle_ != nullptr;
}
