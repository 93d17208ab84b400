// The engine without a window that paints as the window layer does: Invalidate(1) paints
// into the double buffer before it returns, unless a paint is already running, so that
// transitions and paint tests see every frame. Pages of one colour stand in for screens.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/DibIG.h"
#include "platform/engine/DibIGformat.h"
#include "uiengine/TestEngine.h"
#include "uiengine/elements/Page.h"

namespace uiengine_test {

class PaintingEngine : public TestEngine {
 public:
  PaintingEngine(platform::ManualClock& clock, int screenWidth = 240, int screenHeight = 320)
      : TestEngine(clock) {
    skin.width = screenWidth;
    skin.height = screenHeight;
  }

  bool ShowMessageBox(const DString& text, const DString& caption) override {
    captions.push_back(caption.c_str());
    return TestEngine::ShowMessageBox(text, caption);
  }

  void Invalidate(int mode) override {
    TestEngine::Invalidate(mode);
    if (mode != 0 && !painting) PaintNow();
  }

  // One paint as WM_PAINT does it, then the frame hook.
  void PaintNow() {
    dc.scaleX = static_cast<float>(skin.width);
    dc.scaleY = static_cast<float>(skin.height);
    dc.BeginPaintDBuffer(nullptr, nullptr, paintBufferParameter, true);
    Paint();
    dc.EndPaintDBuffer(nullptr);
    frames++;
    if (onFrame) onFrame();
  }

  // The picture of the last paint.
  TDibIG Screen() {
    TDibIG picture;
    dc.SavePaintDBuffer(&picture, true);
    return picture;
  }

  uint32_t Pixel(int x, int y) { return Screen().GetPixel(x, y).Value() & 0xFFFFFF; }

  int frames = 0;
  std::function<void()> onFrame;
  std::vector<std::string> captions;  // of the message boxes, beside TestEngine's texts
};

// A page of one colour; a size below the screen's makes it a centred dialog. It counts
// its paints and its destruction.
class ColourPage : public TPDAUIEngineElementPage {
 public:
  ColourPage(TPDAUIEngine* owner, const char* pageId, uint32_t colour, int dialogWidth = 0,
             int dialogHeight = 0, int* deaths = nullptr)
      : TPDAUIEngineElementPage(owner),
        colour_(colour),
        dialogWidth_(dialogWidth),
        dialogHeight_(dialogHeight),
        deaths_(deaths) {
    id = pageId;
  }
  ~ColourPage() override {
    if (deaths_ != nullptr) ++*deaths_;
  }

  void Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument, TPDAUIEngineElement* parentElement,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override {
    TPDAUIEngineElementPage::Load(owner, pageArgument, parentElement, node, stream);
    background[StateNormal].kind = BackgroundColor;
    background[StateNormal].color = TColorIG(colour_);
    if (dialogWidth_ > 0) maximumWidth = minimumWidth = dialogWidth_;
    if (dialogHeight_ > 0) maximumHeight = minimumHeight = dialogHeight_;
  }
  void Paint(IDC& dc, int x, int y) override {
    paints++;
    TPDAUIEngineElementPage::Paint(dc, x, y);
  }

  int paints = 0;

 private:
  uint32_t colour_;
  int dialogWidth_;
  int dialogHeight_;
  int* deaths_;
};

}  // namespace uiengine_test
