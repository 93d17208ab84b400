#include "tools/snap/ScreenFrame.h"

#include <algorithm>
#include <mutex>

#include "platform/win32/HeadlessDisplay.h"
#include "platform/win32/Utf.h"
#include "uiengine/Engine.h"
#include "uiengine/fonts/TextSupport.h"

namespace {

uint32_t ToRgb(TColorIG color) {
  return (uint32_t(color.R()) << 16) | (uint32_t(color.G()) << 8) | color.B();
}

TRectIG Intersection(const TRectIG& a, const TRectIG& b) {
  return TRectIG(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom));
}

}  // namespace

ScreenFrame::ScreenFrame(TPDAUIEngine& engine, platform::HeadlessDisplay& display)
    : engine_(engine), display_(display) {}

ScreenFrame::~ScreenFrame() {
  if (engine_.fontManager.textObserver == this) engine_.fontManager.textObserver = nullptr;
}

void ScreenFrame::Paint(bool record, bool drawText) {
  recording_ = record;
  drawText_ = drawText;
  TPDAUIEngineTextObserver* before = engine_.fontManager.textObserver;
  engine_.fontManager.textObserver = this;
  engine_.Invalidate(1);
  engine_.fontManager.textObserver = before;
  recording_ = false;
  drawText_ = true;
}

std::vector<uint32_t> ScreenFrame::CopyScreen() const {
  std::lock_guard<std::mutex> lock(display_.Lock());
  platform::Surface& screen = display_.Screen();
  std::vector<uint32_t> copy(size_t(screen.Width()) * size_t(screen.Height()));
  for (int y = 0; y < screen.Height(); y++)
    std::copy(screen.Row(y), screen.Row(y) + screen.Width(), copy.begin() + size_t(y) * screen.Width());
  return copy;
}

void ScreenFrame::Capture(bool withBackground) {
  texts_.clear();
  {
    std::lock_guard<std::mutex> lock(display_.Lock());
    width_ = display_.Screen().Width();
    height_ = display_.Screen().Height();
  }
  Paint(true, true);
  pixels_ = CopyScreen();
  background_.clear();
  if (!withBackground) return;
  Paint(false, false);
  background_ = CopyScreen();
  Paint(false, true);
}

uint32_t ScreenFrame::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return 0;
  return pixels_[size_t(y) * width_ + x];
}

uint32_t ScreenFrame::Background(int x, int y) const {
  if (background_.empty()) return Pixel(x, y);
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return background_[size_t(y) * width_ + x];
}

bool ScreenFrame::Shows(const std::string& part) const {
  for (const DrawnText& drawn : texts_)
    if (drawn.text.find(part) != std::string::npos) return true;
  return false;
}

// Only texts painted into the engine's own screen count: the map's labels are drawn into
// bitmaps of their own first, and a page transition renders pages apart.
bool ScreenFrame::OnDrawText(IDC& dc, const TPDAUIEngineFontDescriptor& font, TColorIG textColor,
                             const DString& text, const TRectIG& rect, int) {
  if (&dc != &engine_.dc) return true;
  if (recording_) {
    DrawnText drawn;
    drawn.text = platform::ToUtf8(text_support::ToUtf16(text));
    drawn.color = ToRgb(textColor);
    TRectIG area = Intersection(rect, TRectIG(0, 0, width_, height_));
    TRectIG clip = dc.GetClipRect();
    if (clip.right > clip.left && clip.bottom > clip.top) area = Intersection(area, clip);
    drawn.rect = area;
    drawn.size = font.size;
    drawn.outlined = font.bordered;
    drawn.layer = engine_.paintLayer;
    texts_.push_back(std::move(drawn));
  }
  return drawText_;
}
