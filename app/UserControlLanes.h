// The lanes of the road ahead as a row of the engine's lane pictures, drawn while a
// manoeuvre is near; it takes taps only while it shows lanes.
#pragma once

#include <string>

#include "app/LumtraUserControl.h"

class TUserControlLanes : public TLumtraUserControl {
 public:
  explicit TUserControlLanes(TLumtraApp* application);
  ~TUserControlLanes() override;

  void Paint(IDC& dc, int x, int y) override;
  TPDAUIEngineElement* HitTest(int x, int y) override;

  // The lane text as drawn: without a leading '#', and a long one cut around the lanes to
  // take, the cut side marked with '(' or ')'.
  static std::string Shown(std::string lanes);

  bool showing = false;  // lanes were drawn at the last paint
  // The lane pictures' places at the last paint, one per character drawn.
  struct Drawn {
    char character;
    TRectIG rect;
  };
  std::vector<Drawn> drawn;

 private:
  int RowWidth(const std::string& lanes) const;
  void PaintPictures(IDC& dc, const std::string& lanes, int x, int y);
};
