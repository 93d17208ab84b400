/*
 * Paints a sky plot with the zenith in the middle and the horizon near the rim. Paint lays down
 * the background and the sky picture, then walks the satellite records; for each one SkyPoint
 * turns azimuth and elevation into a pixel and Label makes the number drawn there. While no
 * satellite map is set, only the sky is shown.
 */
#include "app/GadgetMapaSatelites.h"

#include <algorithm>
#include <cmath>

#include "app/ElementRects.h"
#include "app/LumtraApp.h"
#include "platform/engine/DibIG.h"
#include "platform/engine/IDC.h"
#include "platform/engine/painters/MapaSatelites.h"
#include "uiengine/Engine.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// The horizon lies this far inside the plot's radius, so labels there stay inside.
constexpr int kHorizonInset = 7;
constexpr uint32_t kUsedFill = 0xB3574B;
constexpr uint32_t kUsedText = 0xFFFFFF;
constexpr uint32_t kText = 0x000000;
constexpr int kLabelPadding = 3;
constexpr int kLabelRise = 2;
constexpr int kMeasureWidth = 100;

}  // namespace

TGadgetMapaSatelites::TGadgetMapaSatelites(TLumtraApp* owner) : application(owner) {}

TGadgetMapaSatelites::~TGadgetMapaSatelites() = default;

void TGadgetMapaSatelites::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                                TPDAUIEngineElement* parentElement, TPDAUIEngineXml* node,
                                TFicheroKDX* stream) {
  TPDAUIEngineElementCanvas::Load(owner, pageArgument, parentElement, node, stream);
  // Without this picture the satellites are still shown by their numbers.
  satelliteImage =
      owner != nullptr ? owner->imageCache.GetImage("pageSatellitesSkySatellite", false, false) : nullptr;
}

void TGadgetMapaSatelites::Paint(IDC& dc, int x, int y) {
  TRectIG outer = OuterRect(*this, x, y);
  background[StateNormal].Paint(dc, outer);
  border[StateNormal].Paint(dc, outer);
  if (image != nullptr) PaintSky(dc, outer);
  if (satelliteMap == nullptr) return;
  TRectIG inner = ContentRect(*this, x, y);
  // The centre comes from the outer rectangle, as it does for the sky picture, so the two stay
  // aligned even with uneven paddings. Only the radius depends on the content rectangle.
  int cx = (outer.left + outer.right) / 2;
  int cy = (outer.top + outer.bottom) / 2;
  int r = std::min(inner.Width(), inner.Height()) / 2;
  const VectorP<TSateliteGPS>& records = satelliteMap->satelites;
  // Indexes start at the vector's base index, not at zero, and an entry that yields null is
  // skipped.
  for (int i = records.baseIndex; i < records.baseIndex + records.count; i++)
    if (const TSateliteGPS* satellite = satelliteMap->Satelite(i)) PaintSatellite(dc, *satellite, cx, cy, r);
}

void TGadgetMapaSatelites::PaintSky(IDC& dc, const TRectIG& outer) {
  float s = engine != nullptr ? engine->skin.scale : 1.0f;
  int w = static_cast<int>(static_cast<float>(image->Width()) * s);
  int h = static_cast<int>(static_cast<float>(image->AbsHeight()) * s);
  // A picture 200 wide at scale 1.5 becomes 300; in an element 320 wide it starts 10 pixels from
  // the left edge.
  int skyLeft = outer.left + outer.Width() / 2 - w / 2;
  int skyTop = outer.top + outer.Height() / 2 - h / 2;
  dc.StretchDIBits_Transparent(TRectIG(skyLeft, skyTop, skyLeft + w, skyTop + h),
                               TRectIG(0, 0, image->Width(), image->AbsHeight()), image,
                               engine->skin.keyColor);
}

TPointIG TGadgetMapaSatelites::SkyPoint(const TSateliteGPS& satellite, int cx, int cy, int r) {
  // Azimuth runs clockwise from north, the angle here anticlockwise from the right: azimuth 0
  // gives 90 degrees, straight up, and azimuth 90 gives 0, to the right.
  double a = kPi / 2 - satellite.azimut * kPi / 180.0;
  // Distance falls evenly with height: with r = 107, elevation 0 lies 100 pixels out, 45 lies 50
  // out and 90 at the centre.
  double d = (90.0f - satellite.elevacion) * static_cast<float>(r - kHorizonInset) * (1.0f / 90.0f);
  return TPointIG(static_cast<int>(cx + d * std::cos(a)), static_cast<int>(cy - d * std::sin(a)));
}

// Pads to two digits: 7 becomes "07", while 12 stays as it is.
DString TGadgetMapaSatelites::Label(int number) {
  DString label;
  if (number < 10) label << "0";
  label << number;
  return label;
}

void TGadgetMapaSatelites::PaintSatellite(IDC& dc, const TSateliteGPS& satellite, int cx, int cy, int r) {
  TPointIG at = SkyPoint(satellite, cx, cy, r);
  DString label = Label(satellite.numero);
  TSizeIG size = engine->fontManager.MeasureText(font, label, kMeasureWidth, 0);
  // The label is centred on the point by its measured size; the satellite picture starts at the
  // label's corner, in its own unscaled size.
  int labelLeft = at.x - size.cx / 2;
  int labelTop = at.y - size.cy / 2;
  if (satelliteImage != nullptr)
    dc.StretchDIBits_Transparent(TRectIG(labelLeft, labelTop, labelLeft + satelliteImage->Width(),
                                         labelTop + satelliteImage->AbsHeight()),
                                 TRectIG(0, 0, satelliteImage->Width(), satelliteImage->AbsHeight()),
                                 satelliteImage, engine->skin.keyColor);
  // The padding is added on the right only, after the centring.
  TRectIG box(labelLeft, labelTop, labelLeft + size.cx + kLabelPadding, labelTop + size.cy);
  TColorIG text(kText);
  if (satellite.enUso) {
    dc.SetBrush(TColorIG(kUsedFill), 0);
    // The fill reaches a little above the measured line: small fonts' digits rise past its
    // top, and their tops would stand white on the sky.
    dc.Rectangle(TRectIG(box.left, box.top - kLabelRise, box.right, box.bottom));
    text = TColorIG(kUsedText);
  }
  // Drawn last, so that the number lies on top of the picture and the fill.
  engine->DrawText(dc, font, text, nullptr, label, box, 0, -1);
}
