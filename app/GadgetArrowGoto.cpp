/*
 * Paints an arrow towards the goal. Load looks up the picture once in the shared image cache; each
 * Paint then asks the engine for the bearing and either rotates that picture or, without one,
 * draws lines with the element's foreground colour. Paint reads the values afresh and keeps none
 * of them between calls.
 */
#include "app/GadgetArrowGoto.h"

#include <algorithm>
#include <cmath>

#include "app/ElementRects.h"
#include "app/LumtraApp.h"
#include "platform/engine/DibIGformat.h"
#include "platform/engine/EnumCampo.h"
#include "platform/engine/IDC.h"
#include "uiengine/Engine.h"
#include "uiengine/ImageFilter.h"

namespace {

// Below this bearing there is no goal.
constexpr double kNoGoal = -360.0;
// Heading further off the goal than this turns the arrow red.
constexpr double kOffCourseDegrees = 50.0;
constexpr int kDegreesUnit = 40;
constexpr double kPi = 3.14159265358979323846;

}  // namespace

TGadgetArrowGoto::TGadgetArrowGoto(TLumtraApp* owner) : application(owner) {
  float scale =
      TPDAUIEngineSkinSettings::Current != nullptr ? TPDAUIEngineSkinSettings::Current->scale : 1.0f;
  // The fraction is cut off: a scale of 1.5 gives a gap of 1, and a scale below 1 gives none.
  int gap = static_cast<int>(scale);
  padding.left = padding.top = padding.right = padding.bottom = gap;
}

TGadgetArrowGoto::~TGadgetArrowGoto() = default;

void TGadgetArrowGoto::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                            TPDAUIEngineElement* parentElement, TPDAUIEngineXml* node, TFicheroKDX* stream) {
  TPDAUIEngineElement::Load(owner, pageArgument, parentElement, node, stream);
  image = owner != nullptr ? owner->imageCache.GetImage("commonArrowGoto", false, false) : nullptr;
}

void TGadgetArrowGoto::Paint(IDC& dc, int x, int y) {
  TRectIG outer = OuterRect(*this, x, y);
  background[StateNormal].Paint(dc, outer);
  border[StateNormal].Paint(dc, outer);
  TValCampo bearing;
  application->engine.Retorna_Val_Campo_Global(kCampoRumboObjetivo, bearing, false, false);
  // Written as a negated comparison so that a bearing that is not a number also ends here. Exactly
  // -360 is still painted.
  if (!(bearing.number >= kNoGoal)) return;
  if (image != nullptr)
    PaintPicture(dc, outer, bearing.number, bearing.unit);
  else
    PaintDrawnArrow(dc, ContentRect(*this, x, y), bearing.number);
}

void TGadgetArrowGoto::PaintPicture(IDC& dc, const TRectIG& outer, double bearing, int unit) {
  // Cuts a wide element down to a centred square: 100 by 60 gives 20 off each side and a target 60
  // wide. A tall element gives 0 and keeps its full rectangle.
  int half = std::max(outer.Width() - outer.Height(), 0) / 2;
  TRectIG destination(outer.left + half, outer.top, outer.right - half, outer.bottom);
  padding.left = padding.right = half;
  TRectIG source(0, 0, image->Width(), image->AbsHeight());
  auto angle = static_cast<float>(bearing);
  // The matrix takes radians, so 90 degrees becomes about 1.571. A value in any other unit is
  // passed on unchanged.
  if (unit == kDegreesUnit) angle = static_cast<float>(bearing * kPi / 180.0);
  TMatriz3RodAdv matrix(destination, source, angle);
  TAdvStetchDIBitsData data;
  data.flags = TAdvStetchDIBitsData::MODE_ROTATE | TAdvStetchDIBitsData::MODE_ALPHA;
  data.alpha = 255;
  // Only the address is stored, so the matrix must live until the drawing call is done.
  data.matrix = &matrix;
  TValCampo offCourse;
  application->engine.Retorna_Val_Campo_Global(kCampoDesvio, offCourse, false, false);
  if (offCourse.number > kOffCourseDegrees) {
    DrawRedCopy(dc, destination, source, data);
    return;
  }
  // The cached picture is turned into the form rotated drawing is quickest with, for good.
  if (image->BitsPerPixel() != 16) image->ConvertDIB_16xAlpha(true);
  dc.StretchDIBits_Adv(destination, source, image, data);
}

void TGadgetArrowGoto::DrawRedCopy(IDC& dc, const TRectIG& destination, const TRectIG& source,
                                   const TAdvStetchDIBitsData& data) {
  // If the 32-bit copy cannot be made or filled, no arrow appears in this paint.
  TDibIGformat copy;
  if (!copy.Crea(image->Width(), image->AbsHeight(), 32, 0, nullptr, true) || !copy.Asigna(image, false))
    return;
  ConvertImageForFiltering(&copy);
  // The colour is changed before alpha is multiplied in; afterwards the half-transparent edge
  // pixels would already be darkened.
  TPDAUIEngineImageFilterColorizeRed().Apply(&copy);
  PremultiplyImage(&copy);
  dc.StretchDIBits_Adv(destination, source, &copy, data);
}

// b is taken as degrees whatever its unit; b = 0 points up, positive b turns clockwise.
void TGadgetArrowGoto::PaintDrawnArrow(IDC& dc, const TRectIG& inner, double bearing) {
  int cx = (inner.left + inner.right) / 2;
  int cy = (inner.top + inner.bottom) / 2;
  // Five twelfths of the shorter side: 120 pixels give a radius of 50 and an arrow 100 long.
  double r = std::min(inner.Width(), inner.Height()) * 0.41666666666666669;
  // Screen y grows downwards, hence the added 90: bearing 0 puts the tail below the centre and the
  // tip above, bearing 90 puts the tip on the right.
  double a = (bearing + 90.0) * kPi / 180.0;
  TPointIG tail(static_cast<int>(cx + r * std::cos(a)), static_cast<int>(cy + r * std::sin(a)));
  TPointIG tip(static_cast<int>(cx - r * std::cos(a)), static_cast<int>(cy - r * std::sin(a)));
  TColorIG colour = foreground[StateNormal];
  dc.SetBrush(colour, 0);
  dc.SetPen(colour, 1, 0);
  dc.Flecha(tail, tip, 10, 10, true, 0, -1, 0.25f);
}
