// The speed-camera bar: a vertical scale with a pointer and the camera's marker and text,
// placed by the viewer's speed-camera bar state. Blank without all five of its images.
#pragma once

#include "app/LumtraUserControl.h"

class TDibIG;

class TUserControlRadarBar : public TLumtraUserControl {
 public:
  explicit TUserControlRadarBar(TLumtraApp* application);
  ~TUserControlRadarBar() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void Paint(IDC& dc, int x, int y) override;

  // The y of a value on the scale of the last paint, held between its ends.
  int ScalePosition(int value) const;

  TDibIG* baseImage = nullptr;
  TDibIG* distanceImage = nullptr;  // loaded, not drawn
  TDibIG* pointerImage = nullptr;
  TDibIG* pointer2Image = nullptr;  // while the pointer is above the reference
  TDibIG* markerImage = nullptr;
  bool complete = false;
  // The scale of the last paint.
  int middle = 0;
  int reference = 0;
  float pixelsPerUnit = 0.0f;
  int topLimit = 0;
  int bottomLimit = 0;
  // Where the pointer and the marker went at the last paint; empty when nothing was drawn.
  TRectIG pointerRect;
  TRectIG markerRect;

 private:
  TDibIG* Image(const char* name);
  void PaintColumn(IDC& dc, const TRectIG& content);
  void PaintMarkerText(IDC& dc, const char* text, int left, int top);
};
