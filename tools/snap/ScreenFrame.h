// One frame of the UI engine's screen read as it is painted: every text drawn into the
// screen with its colour, size and the page or pop-up that drew it, the pixels around it
// just before and just after it was drawn, and the finished frame. Its glyphs are the
// pixels the text changed; what lay behind them is what was there before it, an outline
// drawn for it included. The checks of snap --check and the walk's expect-text read it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/GraphicTypes.h"
#include "uiengine/fonts/FontManager.h"

class TPDAUIEngine;
class TPDAUIEngineElement;

namespace platform {
class HeadlessDisplay;
}

struct DrawnText {
  std::string text;               // UTF-8, as handed to the font manager
  uint32_t color = 0;             // 0xRRGGBB
  TRectIG rect;                   // where it was asked to go, cut to the screen
  TRectIG area;                   // the pixels read around it, screen coordinates
  std::vector<uint32_t> before;   // the area just before the text was drawn
  std::vector<uint32_t> after;    // and just after
  std::vector<uint8_t> overText;  // 1 where an earlier text had drawn (an outline of it)
  bool filled = false;            // the text's rectangle was filled with `fill` first
  uint32_t fill = 0;
  int size = 0;                          // the font's line height in screen pixels
  bool outlined = false;                 // drawn inside an outline of its own (fontBordered)
  TPDAUIEngineElement* layer = nullptr;  // the page or pop-up that painted it; null outside the stack
};

class ScreenFrame : public TPDAUIEngineTextObserver {
 public:
  ScreenFrame(TPDAUIEngine& engine, platform::HeadlessDisplay& display);
  ~ScreenFrame() override;
  ScreenFrame(const ScreenFrame&) = delete;
  ScreenFrame& operator=(const ScreenFrame&) = delete;

  // Paints the whole screen now, reading every text as it is drawn.
  void Capture();

  const std::vector<DrawnText>& Texts() const { return texts_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // 0xRRGGBB of the finished frame; 0 outside the screen.
  uint32_t Pixel(int x, int y) const;
  // Whether a text drawn on the screen contains the part.
  bool Shows(const std::string& part) const;
  // The middle of the last text drawn that reads `text` and is still seen; false when none.
  bool FindText(const std::string& text, int& x, int& y) const;
  // The text's glyph pixels (indices into its area) that the finished frame still shows:
  // those it changed and that nothing painted over afterwards; none when most of them
  // were painted over.
  std::vector<size_t> Ink(const DrawnText& drawn) const;
  // How many pixels drawing the text changed.
  size_t Changed(const DrawnText& drawn) const;

  void OnDrawText(IDC& dc, const TPDAUIEngineFontDescriptor& font, TColorIG textColor,
                  const TColorIG* backgroundColor, const DString& text, const TRectIG& rect) override;
  void OnTextDrawn(IDC& dc) override;

 private:
  void ReadArea(IDC& dc, const TRectIG& area, std::vector<uint32_t>& into) const;

  TPDAUIEngine& engine_;
  platform::HeadlessDisplay& display_;
  std::vector<DrawnText> texts_;
  std::vector<uint32_t> pixels_;
  std::vector<uint8_t> inked_;  // the screen's pixels some text has changed in this frame
  int width_ = 0;
  int height_ = 0;
  bool recording_ = false;
  bool drawing_ = false;  // between a text's OnDrawText and its OnTextDrawn
};
