// The heading as a compass rose with the cardinal letters and the target arrow, a small
// dial whose needle turns, or a strip that scrolls like a ship's compass, whichever the
// space allows. It polls the heading and repaints when it moved or after a while.
#pragma once

#include <cstdint>

#include "app/LumtraUserControl.h"

class TDibIG;

class TUserControlCompass : public TLumtraUserControl {
 public:
  explicit TUserControlCompass(TLumtraApp* application);
  ~TUserControlCompass() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void Paint(IDC& dc, int x, int y) override;
  void OnTimer() override;

  enum class Picture { None, Rose, Dial, Strip };
  // The picture the control's size and images call for.
  Picture Choice() const;

  // Images of the skin, any of them possibly missing; the rose is the element's image.
  TDibIG* stripImage = nullptr;
  TDibIG* stripForeground = nullptr;
  TDibIG* wideStripForeground = nullptr;
  TDibIG* arrowImage = nullptr;
  TDibIG* dialBackground = nullptr;
  TDibIG* dialNeedle = nullptr;
  int32_t storedHeading = 0;  // whole degrees, at the last paint or tick
  int32_t tickCount = 0;      // ticks since the last paint

 private:
  void PaintRose(IDC& dc, const TRectIG& outer, const TRectIG& content, float angle);
  void PaintLetters(IDC& dc, const TRectIG& rose, float angle);
  void PaintTargetArrow(IDC& dc, const TRectIG& outer, const TRectIG& content);
  void PaintDial(IDC& dc, const TRectIG& content, float angle);
  void PaintStrip(IDC& dc, const TRectIG& content, float angle);
  void PaintStripForegrounds(IDC& dc, const TRectIG& content, const TRectIG& window, int top);
  // Rose and needle are turned 16-bit pictures with alpha first; the target arrow is not.
  void DrawRotated(IDC& dc, const TRectIG& destination, TDibIG* picture, float angle, bool convert);
  void DrawPlain(IDC& dc, const TRectIG& destination, const TRectIG& source, TDibIG* picture);
  TDibIG* Image(const char* name);

  bool smallFont_ = false;  // the drawing font was made smaller for a small rose
};
