/*
 * Paints a vertical bar from the viewer's radar bar state, with the state's reference value at
 * mid-height. Load looks up the images once and sets the flag that lets Paint use them unchecked.
 * Each Paint first stores the scale taken from the content rectangle, then draws the column, the
 * pointer, the marker and its text in that order, so later pieces lie over earlier ones.
 * ScalePosition reads that stored scale, so it has no useful answer before the first full paint.
 */
#include "app/UserControlRadarBar.h"

#include <algorithm>

#include "app/ElementRects.h"
#include "app/LumtraApp.h"
#include "platform/engine/DibIG.h"
#include "platform/engine/IDC.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Page.h"

namespace {
// The scale spans 100 units over the content's height.
constexpr float kUnitsShown = 100.0f;
constexpr int kPointerOverhang = 6;
constexpr int kMarkerReach = 16;
constexpr int kTextBox = 40;
constexpr int kWordBreak = 16;
constexpr int kOpaque = 2;

TRectIG Whole(const TDibIG* picture) {
  return TRectIG(0, 0, picture->Width(), picture->AbsHeight());
}

}  // namespace

TUserControlRadarBar::TUserControlRadarBar(TLumtraApp* owner)
    : TLumtraUserControl(owner, "usercontrolRadarBar") {}

TUserControlRadarBar::~TUserControlRadarBar() = default;

void TUserControlRadarBar::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                                TPDAUIEngineElement* parentElement, TPDAUIEngineXml* node,
                                TFicheroKDX* stream) {
  TLumtraUserControl::Load(owner, pageArgument, parentElement, node, stream);
  baseImage = Image("userControlRadaBarBase");
  distanceImage = Image("userControlRadaBarDist");
  pointerImage = Image("userControlRadaBarPointer1");
  pointer2Image = Image("userControlRadaBarPointer2");
  markerImage = Image("userControlRadaBarRadar");
  complete = baseImage != nullptr && distanceImage != nullptr && pointerImage != nullptr &&
             pointer2Image != nullptr && markerImage != nullptr;
}

TDibIG* TUserControlRadarBar::Image(const char* name) {
  // Reads the members, not Load's arguments, so the base Load has to run first. With neither a
  // page nor an engine the answer is null and the bar stays blank.
  if (page != nullptr) return page->resources.GetImage(name, false, false);
  return engine != nullptr ? engine->imageCache.GetImage(name, false, false) : nullptr;
}

int TUserControlRadarBar::ScalePosition(int value) const {
  // Larger values lie higher up. With content from 0 to 200, middle is 100 and a unit is 2 pixels:
  // at reference 50, value 70 gives 100 - 20 * 2 = 60, while 120 gives -40 and is held at 0.
  int y =
      static_cast<int>(static_cast<float>(middle) - static_cast<float>(value - reference) * pixelsPerUnit);
  return std::min(std::max(y, topLimit), bottomLimit);
}

void TUserControlRadarBar::Paint(IDC& dc, int x, int y) {
  // Cleared before the early return, so a paint that draws nothing leaves no stale rectangles
  // behind.
  pointerRect = markerRect = TRectIG();
  TRectIG content = ContentRect(*this, x, y);
  TVisor_OrvanePocket* viewer = application->engine.viewer;
  if (viewer == nullptr || !application->engine.SpeedRadarBar_Visible() || !complete) return;
  const world::RadarBar& state = viewer->RadarBarState();
  middle = (content.top + content.bottom) / 2;
  reference = state.reference;
  pixelsPerUnit = static_cast<float>(content.bottom - content.top) * (1.0f / kUnitsShown);
  topLimit = content.top;
  bottomLimit = content.bottom;
  PaintColumn(dc, content);

  // Equal values take the first pointer image.
  TDibIG* pointer = state.reference < state.pointer ? pointer2Image : pointerImage;
  int w = pointer->Width(), h = pointer->AbsHeight();
  int at = ScalePosition(state.pointer);
  // The picture is stretched 6 pixels wider than it is, to hang over the column's left edge.
  // Halving drops the odd row: a height of 15 is drawn as 14.
  pointerRect = TRectIG(content.left - kPointerOverhang, at - h / 2, content.left + w, at + h / 2);
  dc.StretchDIBits_Transparent(pointerRect, Whole(pointer), pointer, TColoresIG::F_None);

  w = markerImage->Width();
  h = markerImage->AbsHeight();
  int markerAt = ScalePosition(state.marker);
  // The marker keeps its own width and lies left of the column, except for its last 16 pixels; the
  // text starts where it ends.
  markerRect = TRectIG(content.left - w + kMarkerReach, markerAt - h / 2, content.left + kMarkerReach,
                       markerAt + h / 2);
  dc.StretchDIBits_Transparent(markerRect, Whole(markerImage), markerImage, TColoresIG::F_None);
  PaintMarkerText(dc, state.text.c_str(), content.left + kMarkerReach, markerAt - h / 2);
}

// The column is the base image stretched as a nine-slice over the content's height.
void TUserControlRadarBar::PaintColumn(IDC& dc, const TRectIG& content) {
  // Overwrites the control's own normal background at each paint, so a picture set there by other
  // code does not last.
  TPDAUIEngineBackground& column = background[StateNormal];
  column.kind = BackgroundNineSlice;
  column.image = baseImage;
  column.sourceX = column.sourceY = 0;
  // Both sides come from the width: a base 40 pixels wide gives a 20 by 20 source, whatever its
  // height.
  column.sourceWidth = column.sourceHeight = baseImage->Width() / 2;
  column.Paint(dc, TRectIG(content.left, content.top, content.left + baseImage->Width(), content.bottom));
}

// The text goes through the drawing context's selected font: the control's.
void TUserControlRadarBar::PaintMarkerText(IDC& dc, const char* text, int left, int top) {
  TRectIG box(left, top, left + kTextBox, top + kTextBox);
  TFontIG* previous = dc.GetFont();
  dc.SetFont(font.stockFont);
  dc.SetTextColor(foreground[StateNormal]);
  dc.SetBkColor(TColoresIG::F_Yellow);
  dc.SetBkMode(kOpaque);
  dc.DrawTextA(text, -1, box, kWordBreak, 0);
  dc.SetFont(previous);
}
