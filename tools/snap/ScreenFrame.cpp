/*
 * Capture makes this object the font manager's text observer, forces a full repaint, then copies
 * the finished display into pixels_. During that repaint OnDrawText opens a record with the pixels
 * as they stand, and the matching OnTextDrawn closes it with the pixels the glyphs left; drawing_
 * pairs the two calls. Ink, and FindText through it, later compares a record with the finished
 * frame to tell whether the text is still visible. Pixel lists of an area run row by row, so one
 * index means the same pixel in each of them.
 */
#include "tools/snap/ScreenFrame.h"

#include <algorithm>
#include <mutex>

#include "platform/engine/DibIG.h"
#include "platform/win32/HeadlessDisplay.h"
#include "platform/win32/Utf.h"
#include "uiengine/Engine.h"
#include "uiengine/fonts/TextSupport.h"

namespace {

// Packs to 0xRRGGBB, so 0x12, 0x34, 0x56 become 0x123456, the form in which Ink compares text
// pixels with the display's.
uint32_t ToRgb(TColorIG color) {
  return (uint32_t(color.R()) << 16) | (uint32_t(color.G()) << 8) | color.B();
}

// Rectangles that do not meet give an inverted result: spans 0 to 10 and 20 to 30 yield left 20,
// right 10. OnDrawText tests for this.
TRectIG Intersection(const TRectIG& a, const TRectIG& b) {
  return TRectIG(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom));
}

}  // namespace

ScreenFrame::ScreenFrame(TPDAUIEngine& engine, platform::HeadlessDisplay& display)
    : engine_(engine), display_(display) {}

ScreenFrame::~ScreenFrame() {
  // The font manager holds a bare pointer, so it must not keep one to a destroyed frame; another
  // observer is left in place.
  if (engine_.fontManager.textObserver == this) engine_.fontManager.textObserver = nullptr;
}

void ScreenFrame::Capture() {
  texts_.clear();
  {
    // The lock covers only the size and is released before the repaint, because a std::mutex
    // cannot be taken twice by one thread.
    std::lock_guard<std::mutex> lock(display_.Lock());
    width_ = display_.Screen().Width();
    height_ = display_.Screen().Height();
  }
  // Must have the screen's size before painting starts, since the text callbacks index it by
  // screen position.
  inked_.assign(size_t(width_) * size_t(height_), 0);
  TPDAUIEngineTextObserver* before = engine_.fontManager.textObserver;
  engine_.fontManager.textObserver = this;
  recording_ = true;
  engine_.Invalidate(1);
  recording_ = false;
  engine_.fontManager.textObserver = before;

  std::lock_guard<std::mutex> lock(display_.Lock());
  platform::Surface& screen = display_.Screen();
  pixels_.assign(size_t(width_) * size_t(height_), 0);
  // The size is read anew under the second lock; copying only the common part keeps both buffers
  // in bounds, and the rest stays 0.
  for (int y = 0; y < std::min(height_, screen.Height()); y++)
    std::copy(screen.Row(y), screen.Row(y) + std::min(width_, screen.Width()),
              pixels_.begin() + size_t(y) * width_);
}

uint32_t ScreenFrame::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return 0;
  return pixels_[size_t(y) * width_ + x];
}

bool ScreenFrame::Shows(const std::string& part) const {
  for (const DrawnText& drawn : texts_)
    if (drawn.text.find(part) != std::string::npos) return true;
  return false;
}

bool ScreenFrame::FindText(const std::string& text, int& x, int& y) const {
  for (auto drawn = texts_.rbegin(); drawn != texts_.rend(); ++drawn) {
    // Going backwards finds the topmost match first. The whole text must be equal, and x and y
    // stay untouched when nothing matches.
    if (drawn->text != text || drawn->layer == nullptr || Ink(*drawn).empty()) continue;
    x = (drawn->rect.left + drawn->rect.right) / 2;
    y = (drawn->rect.top + drawn->rect.bottom) / 2;
    return true;
  }
  return false;
}

// A text mostly painted over or veiled afterwards is not read: a few of its pixels may
// still match by chance (a border of the colour of the text drawn across it).
std::vector<size_t> ScreenFrame::Ink(const DrawnText& drawn) const {
  std::vector<size_t> ink;
  size_t changed = 0;
  const TRectIG& a = drawn.area;
  size_t i = 0;
  for (int y = a.top; y < a.bottom; y++) {
    for (int x = a.left; x < a.right; x++, i++) {
      uint32_t ground = drawn.filled ? drawn.fill : drawn.before[i];
      if (drawn.after[i] == ground) continue;
      changed++;
      if (Pixel(x, y) == drawn.after[i]) ink.push_back(i);
    }
  }
  // With 40 changed pixels, 19 survivors are discarded and 20 are kept.
  if (ink.size() * 2 < changed) ink.clear();
  return ink;
}

size_t ScreenFrame::Changed(const DrawnText& drawn) const {
  size_t changed = 0;
  for (size_t i = 0; i < drawn.after.size(); i++)
    changed += drawn.after[i] != (drawn.filled ? drawn.fill : drawn.before[i]);
  return changed;
}

void ScreenFrame::ReadArea(IDC& dc, const TRectIG& area, std::vector<uint32_t>& into) const {
  into.clear();
  const TDibIG* surface = dc.Surface();
  if (surface == nullptr) return;
  into.reserve(size_t(area.Width()) * size_t(area.Height()));
  for (int y = area.top; y < area.bottom; y++)
    for (int x = area.left; x < area.right; x++) into.push_back(ToRgb(surface->GetPixel(x, y)));
}

// Only texts painted into the engine's own screen count: the map's labels are drawn into
// bitmaps of their own first, and a page transition renders pages apart. The area read
// reaches half a line beyond the text's rectangle, where glyphs may stand out.
void ScreenFrame::OnDrawText(IDC& dc, const TPDAUIEngineFontDescriptor& font, TColorIG textColor,
                             const TColorIG* backgroundColor, const DString& text, const TRectIG& rect) {
  drawing_ = recording_ && &dc == &engine_.dc && dc.IsPainting();
  if (!drawing_) return;
  DrawnText drawn;
  drawn.text = platform::ToUtf8(text_support::ToUtf16(text));
  drawn.color = ToRgb(textColor);
  const TRectIG screen(0, 0, width_, height_);
  drawn.rect = Intersection(rect, screen);
  // A 12 pixel font reads 6 pixels further on each side; very small fonts still get 2.
  const int margin = std::max(2, font.size / 2);
  TRectIG area(rect.left - margin, rect.top - margin, rect.right + margin, rect.bottom + margin);
  area = Intersection(area, screen);
  TRectIG clip = dc.GetClipRect();
  // An empty clip rectangle is not applied, as it would wipe out the area.
  if (clip.right > clip.left && clip.bottom > clip.top) area = Intersection(area, clip);
  if (area.right < area.left || area.bottom < area.top) area = TRectIG(0, 0, 0, 0);
  drawn.area = area;
  drawn.filled = backgroundColor != nullptr;
  if (drawn.filled) drawn.fill = ToRgb(*backgroundColor);
  drawn.size = font.size;
  drawn.outlined = font.bordered;
  drawn.layer = engine_.paintLayer;
  ReadArea(dc, area, drawn.before);
  // Copied before this text marks its own pixels, so it holds earlier texts only.
  drawn.overText.reserve(drawn.before.size());
  for (int y = area.top; y < area.bottom; y++)
    for (int x = area.left; x < area.right; x++) drawn.overText.push_back(inked_[size_t(y) * width_ + x]);
  texts_.push_back(std::move(drawn));
}

void ScreenFrame::OnTextDrawn(IDC& dc) {
  if (!drawing_) return;
  drawing_ = false;
  DrawnText& drawn = texts_.back();
  ReadArea(dc, drawn.area, drawn.after);
  // Lists of different length cannot be compared by index, so the text then marks nothing in
  // inked_.
  if (drawn.after.size() != drawn.before.size()) drawn.after = drawn.before;
  size_t i = 0;
  for (int y = drawn.area.top; y < drawn.area.bottom; y++)
    for (int x = drawn.area.left; x < drawn.area.right; x++, i++)
      if (drawn.after[i] != drawn.before[i]) inked_[size_t(y) * width_ + x] = 1;
}
