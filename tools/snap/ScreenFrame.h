// One frame of the UI engine's screen read as it is painted: every text drawn into the
// screen with its colour, size, place and the page or pop-up that drew it, and the pixels
// of the frame with and without its texts. The checks of snap --check and the walk's
// expect-text read it.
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
  std::string text;                      // UTF-8, as handed to the font manager
  uint32_t color = 0;                    // 0xRRGGBB
  TRectIG rect;                          // screen pixels, cut to the clip and the screen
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

  // Paints the whole screen now and records its texts. With the background, the screen is
  // painted a second time without any text (backgrounds the texts fill stay), then once
  // more as it was, so that the pixels behind every text are known.
  void Capture(bool withBackground);

  const std::vector<DrawnText>& Texts() const { return texts_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // 0xRRGGBB of the frame, and of the frame without its texts (the frame itself when the
  // background was not captured); 0 outside the screen.
  uint32_t Pixel(int x, int y) const;
  uint32_t Background(int x, int y) const;
  // Whether a text drawn on the screen contains the part.
  bool Shows(const std::string& part) const;

  bool OnDrawText(IDC& dc, const TPDAUIEngineFontDescriptor& font, TColorIG textColor, const DString& text,
                  const TRectIG& rect, int flags) override;

 private:
  void Paint(bool record, bool drawText);
  std::vector<uint32_t> CopyScreen() const;

  TPDAUIEngine& engine_;
  platform::HeadlessDisplay& display_;
  std::vector<DrawnText> texts_;
  std::vector<uint32_t> pixels_;
  std::vector<uint32_t> background_;
  int width_ = 0;
  int height_ = 0;
  bool recording_ = false;
  bool drawText_ = true;
};
