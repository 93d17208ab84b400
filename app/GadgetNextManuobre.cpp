/*
 * Draws one engine field as a manoeuvre picture. Each paint reads the field anew, and its number,
 * the road mode and the picture's width choose between the fitted picture and the corner layout
 * with the goal arrow. The arrow is a member outside the child lists, so loading, placing and
 * painting it are passed on here by hand. Paint stores the picture in image before it calls either
 * painting helper, and both read it from there.
 */
#include "app/GadgetNextManuobre.h"

#include "app/ElementRects.h"
#include "app/LumtraApp.h"
#include "platform/engine/DibIG.h"
#include "platform/engine/IDC.h"
#include "uiengine/Engine.h"

namespace {

// Pictures this wide are manoeuvres even off-road.
constexpr int kManoeuvreWidth = 48;
constexpr int kSmallestBox = 32;
// A picture may stand this much taller than the box and still keep its own size.
constexpr int kHeightAllowance = 20;
// A picture without alpha brings its own frame: it is drawn smaller and a little right.
constexpr int kFrameInset = 4;
constexpr int kFrameShift = 3;
constexpr uint32_t kSourceCopy = 0xCC0020;

// Mode 1 alone counts as on-road. The setting is read on first use, so loaded is checked before
// GetValor.
bool OnRoad(TLumtraApp* application) {
  TintConfig& mode = application->engine.config.onRoadMode;
  if (!mode.loaded) mode.ReadVal2();
  return mode.GetValor() == 1;
}

// Expects the rectangle still at the box's top-left corner, because it shifts by half the spare
// room without knowing where the box lies.
void MoveToCentre(TRectIG& rect, int width, int height) {
  rect.Offset((width - rect.Width()) / 2, (height - rect.Height()) / 2);
}

}  // namespace

TGadgetNextManuobre::TGadgetNextManuobre(TLumtraApp* owner, int field)
    : application(owner), arrow(owner), fieldId(field) {
  padding.left = padding.top = padding.right = padding.bottom = 0;
  minimumWidth = minimumHeight = 64;
  align = pack = AlignCenter;
}

TGadgetNextManuobre::~TGadgetNextManuobre() = default;

void TGadgetNextManuobre::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                               TPDAUIEngineElement* parentElement, TPDAUIEngineXml* node,
                               TFicheroKDX* stream) {
  TPDAUIEngineElement::Load(owner, pageArgument, parentElement, node, stream);
  arrow.Load(owner, page, this, nullptr, nullptr);
  // The corner case paints the arrow itself, so this mark changes nothing it draws.
  TintConfig& mode = application->engine.config.onRoadMode;
  if (!mode.loaded) mode.ReadVal2();
  arrow.visible = mode.GetValor() == 0;
}

void TGadgetNextManuobre::SetBounds(int x, int y, int w, int h) {
  TPDAUIEngineElement::SetBounds(x, y, w, h);
  // No box hands the arrow its bounds, so without this call it would keep the old ones after a
  // resize.
  arrow.SetBounds(x, y, w, h);
}

void TGadgetNextManuobre::Paint(IDC& dc, int x, int y) {
  TValCampo value;
  application->engine.Retorna_Val_Campo_Global(static_cast<TEnumCampo>(fieldId), value, false, false);
  image = value.picture;
  bool none = value.number < 0;
  // A negative number means the corner layout even on-road. Off-road, a picture 48 wide is fitted
  // and one 47 wide goes to the corner. On-road without a picture, PaintFitted is chosen and draws
  // nothing.
  bool manoeuvre = !none && (OnRoad(application) || (image != nullptr && image->Width() >= kManoeuvreWidth));
  TRectIG inner = ContentRect(*this, x, y);
  if (manoeuvre)
    PaintFitted(dc, inner);
  else
    PaintCorner(dc, inner, x, y);
}

void TGadgetNextManuobre::PaintFitted(IDC& dc, const TRectIG& inner) {
  if (image == nullptr || inner.Height() <= 0) return;
  int w = inner.Width();
  int h = inner.Height();
  int pictureWidth = image->Width();
  int pictureHeight = image->AbsHeight();
  float aspect = static_cast<float>(pictureWidth) / static_cast<float>(pictureHeight);
  float boxAspect = static_cast<float>(w) / static_cast<float>(h);
  TRectIG destination = inner;
  TRectIG source(0, 0, pictureWidth, pictureHeight);
  // In a box 64 high, a picture 84 high still takes this branch, while one 85 high is scaled to
  // the box below.
  if (h >= kSmallestBox && w >= kSmallestBox && pictureHeight <= h + kHeightAllowance) {
    if (align == AlignCenter) {
      destination = TRectIG(inner.left, inner.top, inner.left + pictureWidth, inner.top + pictureHeight);
      if (destination.Height() > h) {
        destination.bottom = inner.bottom;
        destination.right = static_cast<int>(static_cast<float>(h) * aspect + static_cast<float>(inner.left));
      }
      // Tested after the height, so it sees the width already reduced. A 96 by 48 picture in a 64
      // by 64 box passes the height test, becomes 64 wide and 64 / 2 = 32 high, and is then
      // centred 16 down.
      if (destination.Width() > w) {
        destination.right = inner.right;
        destination.bottom = static_cast<int>(static_cast<float>(w) / aspect + static_cast<float>(inner.top));
      }
      MoveToCentre(destination, w, h);
    } else if (w > h) {
      // Trims a wide box to a square about its middle: 100 by 60 loses 20 on each side. The
      // picture is stretched to that square whatever its proportions.
      destination.left += (w - h) / 2;
      destination.right -= (w - h) / 2;
    }
  } else {
    // A picture narrower in shape than the box is bound by the height, otherwise by the width. A
    // 48 by 96 picture in a 100 by 50 box (0.5 against 2) becomes 25 by 50 and moves 37 right.
    if (aspect < boxAspect) {
      destination.bottom = inner.bottom;
      destination.right = static_cast<int>(static_cast<float>(h) * aspect + static_cast<float>(inner.left));
    } else {
      destination.right = inner.right;
      destination.bottom = static_cast<int>(static_cast<float>(w) / aspect + static_cast<float>(inner.top));
    }
    MoveToCentre(destination, w, h);
  }
  if (!image->Tiene_Alphas()) {
    destination.Inflate(-kFrameInset, -kFrameInset);
    destination.Offset(kFrameShift, 0);
  }
  dc.StretchDIBits_Transparent(destination, source, image, engine->skin.keyColor);
}

void TGadgetNextManuobre::PaintCorner(IDC& dc, const TRectIG& inner, int x, int y) {
  if (image != nullptr) {
    int w = inner.Width();
    int h = inner.Height();
    // A third of the box each way: 90 by 60 gives a 30 by 20 corner. It is painted before the
    // arrow so that the arrow lies on top.
    TRectIG corner(inner.right - w / 3, inner.top, inner.right, inner.top + h / 3);
    dc.StretchDIBits(corner, TRectIG(0, 0, image->Width(), image->AbsHeight()), image, kSourceCopy);
  }
  arrow.Paint(dc, x, y);
}
