/*
 * Lets an element show its own colour, line style or symbol as a small sample with an optional
 * label. PintaPropiedad is the way in: it checks that the element's type has the field, clips to
 * the rectangle, picks the value, and has SampleBox and PaintSample place and draw it. The choice
 * tables give both the values offered and the names that NameOf looks up. Samples are drawn in a
 * picture of their own and then copied to the drawing context.
 */
#include "platform/engine/painters/PropertyPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/IDC.h"
#include "platform/engine/Language.h"
#include "platform/engine/ValCampo.h"
#include "platform/engine/painters/CoverageCanvas.h"
#include "platform/engine/painters/PainterText.h"

namespace {

// As a background this colour means that nothing is filled and what lies beneath stays.
constexpr TColorIG kNoBackground = 0xFF00FF;

constexpr int32_t Rgb(uint8_t r, uint8_t g, uint8_t b) {
  // Red sits in the lowest byte, so Rgb(0xD3, 0x2F, 0x2F) is 0x2F2FD3. The top byte stays zero,
  // which keeps the result from being negative and leaves -1 free for automatic.
  return int32_t(r | (uint32_t(g) << 8) | (uint32_t(b) << 16));
}

// ColourSample picks red, green and blue from this table by position, so moving rows changes its
// three dots.
const PropertyChoice kColours[] = {
    {-1, "Automatic"},
    {Rgb(0xD3, 0x2F, 0x2F), "Red"},
    {Rgb(0xF5, 0x7C, 0x00), "Orange"},
    {Rgb(0xFB, 0xC0, 0x2D), "Yellow"},
    {Rgb(0x38, 0x8E, 0x3C), "Green"},
    {Rgb(0x00, 0x97, 0xA7), "Cyan"},
    {Rgb(0x19, 0x76, 0xD2), "Blue"},
    {Rgb(0x7B, 0x1F, 0xA2), "Purple"},
    {Rgb(0x75, 0x75, 0x75), "Grey"},
    {Rgb(0x21, 0x21, 0x21), "Black"},
    {Rgb(0xFF, 0xFF, 0xFF), "White"},
};
// These numbers are compared with what elements hold in estiloLinea, so a new style belongs at the
// end; one put in the middle would shift the meaning of the values after it.
enum LineStyle { kSolid, kThick, kDashed, kDotted, kDashDot };
const PropertyChoice kLineStyles[] = {
    {kSolid, "Solid"}, {kThick, "Thick"}, {kDashed, "Dashed"}, {kDotted, "Dotted"}, {kDashDot, "Dash-dot"},
};
enum Symbol { kNone = -1, kDot, kSquare, kTriangle, kDiamond, kStar, kFlag, kPin, kHouse };
const PropertyChoice kSymbols[] = {
    {kNone, ""},     {kDot, "Dot"},   {kSquare, "Square"}, {kTriangle, "Triangle"}, {kDiamond, "Diamond"},
    {kStar, "Star"}, {kFlag, "Flag"}, {kPin, "Pin"},       {kHouse, "House"},
};

// Tracks and routes have a colour and a line style, teBaliza a colour and a symbol, and teMuestra
// a colour alone.
bool Paints(uint8_t type, int field) {
  bool line = type == teTrack || type == teRuta;
  switch (field) {
    case kCampoColor:
      return line || type == teBaliza || type == teMuestra;
    case kCampoEstiloLinea:
      return line;
    case kCampoSimbolo:
      return type == teBaliza;
  }
  return false;
}

// A field that is neither colour nor line style yields the symbol, so callers check
// HayPintaPropiedad first.
int32_t OwnValue(const TElementoGPS& e, int field) {
  return field == kCampoColor ? e.color : field == kCampoEstiloLinea ? e.estiloLinea : e.simbolo;
}

std::string NameOf(int field, int32_t value) {
  int count = 0;
  const PropertyChoice* choices = PropertyChoices(field, count);
  for (int i = 0; i < count; ++i)
    if (choices[i].value == value) return choices[i].name;
  // A colour outside the table is named by its hex digits, red first: 0x030201 gives "#010203". An
  // unlisted style or symbol has an empty name.
  if (field != kCampoColor) return std::string();
  char text[16];
  TColorIG c(uint32_t(value) & 0xFFFFFF);
  std::snprintf(text, sizeof text, "#%02X%02X%02X", c.R(), c.G(), c.B());
  return text;
}

// ---- Samples, drawn in a canvas of their box's size ----

const TColorIG kEdge = TColorIG::FromRGB(0x30, 0x30, 0x30);

void ColourSample(CoverageCanvas& canvas, float w, float h, int32_t value) {
  float r = std::min(w, h) * 0.18f;
  VectorPath edge, inside;
  edge.AddRoundRect(0, 0, w, h, r);
  // One pixel in on each side with a radius one smaller, so the edge keeps an even width round the
  // corners.
  inside.AddRoundRect(1, 1, w - 1, h - 1, std::max(0.0f, r - 1));
  canvas.Fill(edge, kEdge, 200);
  if (value >= 0) {
    canvas.Fill(inside, TColorIG(uint32_t(value) & 0xFFFFFF));
    return;
  }
  // Automatic: the engine picks, so three of its colours side by side on white.
  canvas.Fill(inside, TColorIG::FromRGB(0xFF, 0xFF, 0xFF));
  // Three dots 2.2 radii apart span 6.4 radii, so a seventh of the width as radius keeps them
  // inside the box.
  float dot = std::min(w / 7.0f, h * 0.3f);
  const int spots[3] = {1, 4, 6};  // red, green, blue
  for (int i = 0; i < 3; ++i) {
    VectorPath spot;
    spot.AddCircle({w / 2 + (i - 1) * dot * 2.2f, h / 2}, dot);
    canvas.Fill(spot, TColorIG(uint32_t(kColours[spots[i]].value)));
  }
}

void LineSample(CoverageCanvas& canvas, float w, float h, int32_t style, TColorIG colour) {
  // The measures below are multiples of this unit, so the pattern grows with the box; a box 28
  // high gives 2, and low boxes stay at 1.
  float u = std::max(1.0f, h / 14.0f), y = h / 2.0f;
  VectorPath::Contour line{{u * 2, y}, {w - u * 2, y}};
  VectorPath path;
  switch (style) {
    case kThick:
      path.AddStroke(line, 5 * u, false);
      break;
    case kDashed:
      path.AddDashedStroke(line, 2.5f * u, 7 * u, 4 * u);
      break;
    case kDotted:
      for (float x = u * 3; x < w - u * 2; x += 5 * u) path.AddCircle({x, y}, 1.4f * u);
      break;
    case kDashDot:
      // The pattern repeats every 16 units: a dash of 8, then a dot centred in the gap at 12. The
      // last dash is cut at the right margin, and a dot whose centre would reach the margin is
      // left out.
      for (float x = u * 2; x < w - u * 2; x += 16 * u) {
        path.AddRect(x, y - 1.25f * u, std::min(x + 8 * u, w - u * 2), y + 1.25f * u);
        if (x + 12 * u < w - u * 2) path.AddCircle({x + 12 * u, y}, 1.3f * u);
      }
      break;
    // An unknown style is drawn as a solid line.
    default:
      path.AddStroke(line, 2 * u, false);
  }
  canvas.Fill(path, colour);
}

VectorPath::Contour Star(float cx, float cy, float outer, float inner) {
  VectorPath::Contour c;
  for (int i = 0; i < 10; ++i) {
    // Starts at the top and steps 36 degrees, with even points on the outer radius and odd ones on
    // the inner, which makes five tips.
    float a = -1.5707963f + float(i) * 3.14159265f / 5.0f;
    float r = i % 2 ? inner : outer;
    c.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return c;
}

// The symbol's shape in a box of side s, and its colour.
VectorPath SymbolShape(int32_t symbol, float s, TColorIG& colour) {
  VectorPath p;
  float c = s / 2.0f, m = s * 0.12f;
  switch (symbol) {
    case kSquare:
      colour = TColorIG::FromRGB(0x38, 0x8E, 0x3C);
      p.AddRect(m * 1.6f, m * 1.6f, s - m * 1.6f, s - m * 1.6f);
      break;
    case kTriangle:
      colour = TColorIG::FromRGB(0xF5, 0x7C, 0x00);
      p.AddPolygon({{c, m}, {s - m, s - m * 1.5f}, {m, s - m * 1.5f}});
      break;
    case kDiamond:
      colour = TColorIG::FromRGB(0x7B, 0x1F, 0xA2);
      p.AddPolygon({{c, m}, {s - m, c}, {c, s - m}, {m, c}});
      break;
    case kStar:
      colour = TColorIG::FromRGB(0xFB, 0xC0, 0x2D);
      p.AddPolygon(Star(c, c + s * 0.04f, c - m * 0.7f, (c - m * 0.7f) * 0.42f));
      break;
    case kFlag:
      colour = TColorIG::FromRGB(0xD3, 0x2F, 0x2F);
      p.AddRect(s * 0.24f, m, s * 0.32f, s - m);
      p.AddPolygon({{s * 0.32f, m}, {s - m, s * 0.3f}, {s * 0.32f, s * 0.55f}});
      break;
    case kPin:
      colour = TColorIG::FromRGB(0xE5, 0x39, 0x35);
      p.AddCircle({c, s * 0.38f}, s * 0.26f);
      p.AddPolygon({{c - s * 0.22f, s * 0.5f}, {c + s * 0.22f, s * 0.5f}, {c, s - m}});
      // The last argument makes this circle a hole, so the pin's head is a ring.
      p.AddCircle({c, s * 0.38f}, s * 0.1f, true);
      break;
    case kHouse:
      colour = TColorIG::FromRGB(0x6D, 0x4C, 0x41);
      p.AddPolygon({{c, m}, {s - m, c}, {m, c}});
      // The walls begin half a pixel above the base of the roof, so the two smoothed edges overlap
      // without a seam.
      p.AddRect(s * 0.24f, c - 0.5f, s * 0.76f, s - m);
      p.AddRect(s * 0.43f, s * 0.66f, s * 0.57f, s - m, true);
      break;
    default:  // kDot
      colour = TColorIG::FromRGB(0x19, 0x76, 0xD2);
      p.AddCircle({c, c}, c - m * 1.5f);
  }
  return p;
}

void SymbolSample(CoverageCanvas& canvas, float s, int32_t symbol) {
  if (symbol < 0) return;
  TColorIG colour;
  VectorPath shape = SymbolShape(symbol, s, colour);
  // An outline beneath the shape, so it stands out on any ground.
  VectorPath halo;
  for (const auto& c : shape.Contours()) {
    VectorPath::Contour loop = c;
    // The first point is repeated to close the line; without it the shape's last side would get no
    // outline.
    loop.push_back(c.front());
    halo.AddStroke(loop, std::max(1.5f, s / 12.0f), true);
  }
  canvas.Fill(halo, kEdge, 190);
  canvas.Fill(shape, colour);
}

// Where the sample goes in the rectangle: a box on the left, or the whole width without
// a label (a centred square for symbols).
TRectIG SampleBox(const TRectIG& r, int field, bool label) {
  // A row 24 high gives a margin of 3 and a sample 18 high: 54 wide for a line, 28 for a colour
  // and 18 for a symbol.
  int pad = std::max(1, r.Height() / 8), h = r.Height() - 2 * pad;
  int wide = field == kCampoEstiloLinea ? h * 3 : field == kCampoColor ? h * 8 / 5 : h;
  if (!label && field != kCampoSimbolo) wide = r.Width() - 2 * pad;
  // The inner maximum keeps the upper limit from going below zero in a very narrow rectangle,
  // where std::clamp would be undefined.
  wide = std::clamp(wide, 0, std::max(0, r.Width() - 2 * pad));
  int left = label || field != kCampoSimbolo ? r.left + pad : r.left + (r.Width() - wide) / 2;
  return TRectIG(left, r.top + pad, left + wide, r.top + pad + h);
}

void PaintSample(IDC& idc, const TRectIG& box, int field, int32_t value, TColorIG ink) {
  if (box.IsEmpty()) return;
  TDibIG picture;
  // The negative height makes the picture top-down. It has the size of the box, so the copy below
  // does not scale it.
  CoverageCanvas::MakeTransparent(picture, box.Width(), -box.Height());
  CoverageCanvas canvas(picture);
  float w = float(box.Width()), h = float(box.Height());
  if (field == kCampoColor)
    ColourSample(canvas, w, h, value);
  else if (field == kCampoEstiloLinea)
    LineSample(canvas, w, h, value, ink);
  else
    SymbolSample(canvas, std::min(w, h), value);
  idc.StretchDIBits_Transparent(box, TRectIG(0, 0, box.Width(), box.Height()), &picture, TColoresIG::F_None);
}

// Drawing limited to the rectangle for the object's life, within any clip already set.
class ScopedClip {
 public:
  // The old clip is read before the new one is set. A null one means that none was set, so the
  // destructor ends clipping and does not restore a rectangle.
  ScopedClip(IDC& idc, const TRectIG& rect) : idc_(idc), previous_(idc.GetClipRect()) {
    clip_ = previous_.IsNull() ? rect : rect.Intersect(previous_);
    idc.SelectClipRect(clip_);
  }
  ~ScopedClip() {
    if (previous_.IsNull())
      idc_.Fin_SelectClipRgn();
    else
      idc_.SelectClipRect(previous_);
  }
  bool Empty() const { return clip_.IsEmpty(); }

 private:
  IDC& idc_;
  TRectIG previous_, clip_;
};

}  // namespace

bool IsSelfPaintingField(int field) {
  return field == kCampoColor || field == kCampoEstiloLinea || field == kCampoSimbolo;
}

const PropertyChoice* PropertyChoices(int field, int& count) {
  switch (field) {
    case kCampoColor:
      count = int(std::size(kColours));
      return kColours;
    case kCampoEstiloLinea:
      count = int(std::size(kLineStyles));
      return kLineStyles;
    case kCampoSimbolo:
      count = int(std::size(kSymbols));
      return kSymbols;
  }
  // Other fields get a null table with a count of zero, so a loop over the choices simply does not
  // run.
  count = 0;
  return nullptr;
}

bool ReadSelfPaintingField(TElementoGPS& element, int field, world::FieldValue& value) {
  // On false, `value` is left as it was.
  if (!element.HayPintaPropiedad(field)) return false;
  value.number = OwnValue(element, field);
  value.text = NameOf(field, OwnValue(element, field));
  return true;
}

bool TElementoGPS::HayPintaPropiedad(int field) {
  return Paints(tipo, field);
}

bool TElementoGPS::PintaPropiedad(IDC& idc, const TRectIG& rect, TColorIG background, TColorIG foreground,
                                  int field, const TValCampo* option, bool showLabel) {
  if (!HayPintaPropiedad(field)) return false;
  // True tells the caller that the element handles this field, even when an empty rectangle or
  // clip leaves nothing to draw.
  if (rect.IsEmpty()) return true;
  ScopedClip clip(idc, rect);
  if (clip.Empty()) return true;
  if (background != kNoBackground) {
    idc.SetBrush(background, 0);
    idc.Rectangle(rect);
  }
  // An option is one entry of a list of choices, shown in place of the element's own value.
  int32_t value = option ? int32_t(std::lround(option->number)) : OwnValue(*this, field);
  // The element's own line style is shown in its own colour when it has one; options and automatic
  // colours use the foreground.
  TColorIG ink = field == kCampoEstiloLinea && !option && color >= 0 ? TColorIG(uint32_t(color)) : foreground;
  TRectIG box = SampleBox(rect, field, showLabel);
  PaintSample(idc, box, field, value, ink);
  if (!showLabel) return true;
  // The option's text takes precedence, and an empty one falls back to the name in the table.
  DString label = option && option->text.c_str()[0] ? option->text : DString(NameOf(field, value).c_str());
  // The table's name for no symbol is empty, so the label comes from the language texts, replacing
  // an option's text as well.
  if (field == kCampoSimbolo && value < 0) {
    label = "{E54}";
    TLanguageTexts::Current().Substitute(label);
  }
  int gap = std::max(2, rect.Height() / 4);
  painter_text::Draw(idc, label.c_str(), TRectIG(box.right + gap, rect.top, rect.right, rect.bottom),
                     painter_text::kVCenter, foreground);
  return true;
}
