#include "platform/engine/FontIG.h"

#include "platform/win32/Gdi.h"

TFontIG& TFontIG::operator=(const TFontIG& other) {
  if (this != &other) {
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

// The Windows layer has no font objects yet, so no platform font can be made: the answer
// stays false and text goes through the font callbacks of the drawing context.
bool TFontIG::Prepare(float scale) {
  if (handle_ && preparedScale_ == scale) return true;
  ReleaseHandle();
  return false;
}
