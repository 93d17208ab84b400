/*
 * Free functions that turn an element's geometry, alignment and skin into rectangles, flags and
 * drawing calls. A widget typically takes its outer rectangle, paints the state's decoration on
 * it, and places text or images in the inner one. Image drawing passes through DrawImagePart,
 * which applies the key colour, while text goes to the element's engine. The current skin is
 * looked up at each call, so a change of skin shows at the next paint.
 */
#include "uiengine/widgets/WidgetSupport.h"

#include "platform/engine/DibIG.h"
#include "platform/engine/IDC.h"
#include "uiengine/Engine.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/elements/Element.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/elements/Page.h"
#include "uiengine/fonts/FontManager.h"

namespace widgets {

TRectIG OuterRect(const TPDAUIEngineElement& element, int x, int y) {
  return TRectIG(x + element.left, y + element.top, x + element.left + element.width,
                 y + element.top + element.height);
}

// The Normal border counts whatever state is painted, so content does not shift when the state
// changes. With outer.left 10, border 2 and left padding 6 the result starts at 18. Nothing stops
// a small element from giving an inverted rectangle.
TRectIG InnerRect(const TPDAUIEngineElement& element, const TRectIG& outer) {
  int b = element.border[StateNormal].width;
  const TPDAUIEnginePadding& p = element.padding;
  return TRectIG(outer.left + b + p.left, outer.top + b + p.top, outer.right - b - p.right,
                 outer.bottom - b - p.bottom);
}

// Auto and AutoInvert fall into the default and yield 0, so resolve them with EffectiveAlign
// first.
int HorizontalTextFlags(int align) {
  switch (align) {
    case AlignCenter:
      return TextCenter;
    case AlignEnd:
      return TextRight;
    case AlignStretch:
      return TextJustify;
    default:
      return 0;
  }
}

int VerticalTextFlags(int pack) {
  switch (pack) {
    case AlignStart:
      return TextSingleLine;
    case AlignCenter:
      return TextSingleLine | TextVCenter;
    case AlignEnd:
      return TextSingleLine | TextBottom;
    // Other packs leave out the single-line flag as well as the vertical position.
    default:
      return 0;
  }
}

bool SkinRightToLeft() {
  return TPDAUIEngineSkinSettings::Current != nullptr && TPDAUIEngineSkinSettings::Current->rtl;
}

// Explicit alignments pass through unchanged, even under a right-to-left skin; there AutoInvert
// becomes AlignStart.
int EffectiveAlign(int align) {
  if (align == AlignAuto) return SkinRightToLeft() ? AlignEnd : AlignStart;
  if (align == AlignAutoInvert) return SkinRightToLeft() ? AlignStart : AlignEnd;
  return align;
}

int ResolveAuto(int align) {
  return align == AlignAuto ? EffectiveAlign(align) : align;
}

// Works on a copy, and upper case wins if both flags are set. The measuring and drawing functions
// here do not change case, so give both of them this result or the widths may differ.
DString DisplayText(const TPDAUIEngineFontDescriptor& font, const DString& text) {
  DString shown = text;
  if (font.upperCase)
    shown.A_Mayusculas(true);
  else if (font.lowerCase)
    shown.A_Minusculas(true);
  return shown;
}

float ImageScale(float imageScale) {
  // A factor of 0 or 0.1 counts as unset and yields the layout scale; 2.0 is used if IsUsableScale
  // accepts it.
  return imageScale > 0.1f && IsUsableScale(imageScale) ? imageScale : CurrentLayoutScale();
}

int ImageHeight(const TDibIG& image) {
  return image.AbsHeight();
}

namespace {
TColorIG KeyColor() {
  const TPDAUIEngineSkinSettings* skin = TPDAUIEngineSkinSettings::Current;
  return skin != nullptr ? skin->keyColor : TColoresIG::F_None;
}
}  // namespace

TDibIG* PageImage(TPDAUIEngineElementPage* page, const DString& name) {
  if (page == nullptr || name.Length() == 0) return nullptr;
  return page->resources.GetImage(name, false, false);
}

void DrawImage(IDC& dc, const TDibIG& image, const TRectIG& destination) {
  DrawImagePart(dc, image, TRectIG(0, 0, image.Width(), image.AbsHeight()), destination);
}

void DrawImagePart(IDC& dc, const TDibIG& image, const TRectIG& source, const TRectIG& destination) {
  // An empty rectangle on either side leaves nothing to stretch, as when padding uses up a small
  // element.
  if (destination.IsEmpty() || source.IsEmpty()) return;
  dc.StretchDIBits_Transparent(destination, source, &image, KeyColor());
}

void PaintDecoration(IDC& dc, TPDAUIEngineElement& element, int state, const TRectIG& outer,
                     bool insetForBorder) {
  TRectIG inside = outer;
  // Just the background is inset; the border is painted afterwards on the full outer rectangle.
  if (insetForBorder) TPDAUIEngineBackground::InsetForBorder(inside, element.border[state]);
  element.background[state].Paint(dc, inside);
  element.border[state].Paint(dc, outer);
}

TSizeIG MeasureText(TPDAUIEngineElement& element, const DString& text, int maxWidth, int flags) {
  if (element.engine == nullptr) return TSizeIG();
  return element.engine->MeasureText(element.font, text, maxWidth, flags);
}

int TextHeight(TPDAUIEngineElement& element, const DString& text, int maxLines, int maxWidth) {
  if (element.engine == nullptr) return 0;
  return element.engine->GetTextHeight(element.font, text, maxLines, maxWidth);
}

void DrawText(IDC& dc, TPDAUIEngineElement& element, TColorIG color, const DString& text, TRectIG rect,
              int flags, int maxLines) {
  if (element.engine == nullptr) return;
  element.engine->DrawText(dc, element.font, color, nullptr, text, rect, flags, maxLines);
}

void SetBarDefaults(TPDAUIEngineElement& bar) {
  bar.border[StateNormal].width = 0;
  bar.border[StateNormal].style = BorderNone;
  bar.background[StateNormal].kind = BackgroundNone;
  bar.foreground[StateNormal] = TColoresIG::F_LtBlue;
  // The scale is applied once, at this call: 16 at scale 1.25 stores 20, and a later scale change
  // does not alter it.
  bar.minimumHeight = bar.minimumWidth = static_cast<int>(16.0f * CurrentLayoutScale());
  bar.padding.left = bar.padding.top = bar.padding.right = bar.padding.bottom = 0;
}

// Both limits are inclusive. With crossed limits, Clamp(5, 10, 3) rises to 10 and then drops to 3.
int Clamp(int value, int minimum, int maximum) {
  if (value < minimum) value = minimum;
  return value < maximum ? value : maximum;
}

bool IsEnterOrSpace(int key) {
  return key == 13 || key == 32;
}

}  // namespace widgets
