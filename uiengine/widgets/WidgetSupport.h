// What the simple widgets (labels, buttons, toggles, bars) share when they measure and
// paint: their rectangles, the text flags of an alignment, the case of a caption, the
// image scale and the drawing of skin images with the skin's transparent colour.
#pragma once

#include "base/DString.h"
#include "platform/engine/GraphicTypes.h"

class IDC;
class TDibIG;
class TPDAUIEngineElement;
class TPDAUIEngineElementPage;
class TPDAUIEngineFontDescriptor;

namespace widgets {

// The element's rectangle moved by the paint origin.
TRectIG OuterRect(const TPDAUIEngineElement& element, int x, int y);
// The outer rectangle less the Normal border width on every side and less the paddings.
TRectIG InnerRect(const TPDAUIEngineElement& element, const TRectIG& outer);

// Horizontal text flags of an alignment: Center, End and Stretch (justify); none else.
int HorizontalTextFlags(int align);
// Vertical text flags of a pack: single line at the top, centred or at the bottom.
int VerticalTextFlags(int pack);
// Auto and AutoInvert resolved by the skin's reading direction.
int EffectiveAlign(int align);
// Only Auto resolved; AutoInvert stays as it is.
int ResolveAuto(int align);
bool SkinRightToLeft();

// The caption as the font shows it: upper- or lower-cased by the font's flags.
DString DisplayText(const TPDAUIEngineFontDescriptor& font, const DString& text);

// A widget's own image factor when it is set (above 0.1) and usable, else the layout scale.
float ImageScale(float imageScale);
int ImageHeight(const TDibIG& image);

// The page's image of that name; null without a page or a name.
TDibIG* PageImage(TPDAUIEngineElementPage* page, const DString& name);

// The whole image stretched into the rectangle, leaving out the skin's key colour.
void DrawImage(IDC& dc, const TDibIG& image, const TRectIG& destination);
void DrawImagePart(IDC& dc, const TDibIG& image, const TRectIG& source, const TRectIG& destination);

// The state's background and border; with insetForBorder the background stays inside
// the border.
void PaintDecoration(IDC& dc, TPDAUIEngineElement& element, int state, const TRectIG& outer,
                     bool insetForBorder);

// The engine's text operations; neutral answers for an element that is not loaded.
TSizeIG MeasureText(TPDAUIEngineElement& element, const DString& text, int maxWidth, int flags);
int TextHeight(TPDAUIEngineElement& element, const DString& text, int maxLines, int maxWidth);
void DrawText(IDC& dc, TPDAUIEngineElement& element, TColorIG color, const DString& text, TRectIG rect,
              int flags, int maxLines);

// The bars' look before the skin speaks: no border or background, a light blue fill, no
// padding and 16 pixels (scaled) at the least each way.
void SetBarDefaults(TPDAUIEngineElement& bar);

// value bounded below and then above: the maximum wins when the limits cross.
int Clamp(int value, int minimum, int maximum);

bool IsEnterOrSpace(int key);

}  // namespace widgets
