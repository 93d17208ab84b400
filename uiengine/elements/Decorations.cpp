/*
 * Turns skin text or compiled records into borders, backgrounds, margins, padding and fonts, and
 * draws the first two. Parse or ReadCompiled fills a record, and Paint then works from the stored
 * fields alone. Border, margin and padding sizes read from a stream are multiplied by the current
 * skin's scale and divided by it again when written, while source rectangles stay in image pixels.
 * The image painters all end in BlitImage, which cuts the source to the image and passes on the
 * key colour. A background stream holds the image's name but not its pointer, so whoever reads one
 * must look the image up before painting.
 */
#include "uiengine/elements/Decorations.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/Vector.h"
#include "platform/engine/FicheroKDX.h"
#include "platform/engine/IDC.h"
#include "uiengine/ResourceCache.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/elements/CompiledStream.h"
#include "uiengine/elements/ScopedClip.h"

namespace {

// Without skin settings the factor is 1, so sizes pass through unchanged.
float LayoutScale() {
  return TPDAUIEngineSkinSettings::Current != nullptr ? TPDAUIEngineSkinSettings::Current->scale : 1.0f;
}

// BlitImage passes this colour to the transparent stretch and CoversWholly compares pixels with
// it. Both have to use the same value, or a background with see-through pixels could be reported
// as covering.
TColorIG KeyColor() {
  return TPDAUIEngineSkinSettings::Current != nullptr ? TPDAUIEngineSkinSettings::Current->keyColor
                                                      : TColoresIG::F_Magenta;
}

// The cast cuts toward zero: 3 at scale 1.5 is 4.5 and becomes 4, and -3 becomes -4.
int Scaled(int value, float scale) {
  return static_cast<int>(static_cast<float>(value) * scale);
}

// Turns a scaled size back into skin units for the compiled form: 6 at scale 1.5 gives 4. A scale
// of 0 returns the value as it is, since there is nothing to divide by.
int Unscaled(int value) {
  float scale = LayoutScale();
  return scale != 0.0f ? static_cast<int>(static_cast<float>(value) / scale) : value;
}

// Words of a skin text split at blanks, at most `max` of them.
int SplitWords(const DString& text, Vector<DString>& words, int max) {
  text.Separa_En_Palabras(" ", words, max, false, text.GetCodepage());
  return words.count;
}

// Skin texts name source rectangles that may lie partly or wholly outside the image: the
// part inside is drawn onto the matching part of the destination, and nothing when none is.
void BlitImage(IDC& dc, TRectIG dst, TRectIG src, const TDibIG* image) {
  // An empty source has to be turned away before the divisions by its width and height below.
  if (dst.IsEmpty() || src.IsEmpty()) return;
  TRectIG inside = src.Intersect(TRectIG(0, 0, image->Width(), image->AbsHeight()));
  if (inside.IsEmpty()) return;
  // The destination shrinks in the same proportion as the source; otherwise the part that is left
  // would be stretched over the whole target. A source of 0 to 20 on an image 10 wide, drawn to 0
  // to 40, has sx = 2 and is cut to 0 to 20.
  if (inside != src) {
    float sx = static_cast<float>(dst.Width()) / static_cast<float>(src.Width());
    float sy = static_cast<float>(dst.Height()) / static_cast<float>(src.Height());
    // Offsets are measured from the source's own corner, so a source that starts at -5 moves the
    // destination right by 5 * sx.
    TRectIG cut(dst.left + static_cast<int>((inside.left - src.left) * sx),
                dst.top + static_cast<int>((inside.top - src.top) * sy),
                dst.left + static_cast<int>((inside.right - src.left) * sx),
                dst.top + static_cast<int>((inside.bottom - src.top) * sy));
    dst = cut;
    src = inside;
    // A thin slice can be cut to zero width or height by the casts above.
    if (dst.IsEmpty()) return;
  }
  dc.StretchDIBits_Transparent(dst, src, image, KeyColor());
}

struct StyleWord {
  const char* word;
  int32_t style;
};

// The style value is stored as a byte in compiled skins, so renumbering a style changes what
// existing streams mean. Words are matched with strcmp, so capitals count.
constexpr StyleWord kBorderStyles[] = {
    {"None", BorderNone},
    {"Solid", BorderSolid},
    {"Round", BorderRound},
    {"Outset", BorderOutset},
    {"Dotted", BorderDotted},
    {"Groove", BorderGroove},
    {"Top", BorderTop},
    {"Left", BorderLeft},
    {"Right", BorderRight},
    {"Bottom", BorderBottom},
    {"BottomOutset", BorderBottomOutset},
    {"LeftRightBottom", BorderLeftRightBottom},
    {"LeftRightTop", BorderLeftRightTop},
    {"RightBottom", BorderRightBottom},
    {"LeftBottom", BorderLeftBottom},
    {"LeftTop", BorderLeftTop},
};

// An unknown word, or a known one with other capitals, gives a solid border rather than none.
int32_t StyleOfWord(const DString& word) {
  for (const StyleWord& s : kBorderStyles)
    if (std::strcmp(word.c_str(), s.word) == 0) return s.style;
  return BorderSolid;
}

bool StyleIn(int32_t style, std::initializer_list<int32_t> styles) {
  return std::find(styles.begin(), styles.end(), style) != styles.end();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Border

TPDAUIEngineBorder::TPDAUIEngineBorder()
    : width(0), style(BorderNone), color(TColoresIG::F_Black), color2(0), alpha(255), radius(4) {}

// Expects a style, a width and a colour, then an optional fourth word. Empty text or fewer than
// three words changes nothing, which lets a state that was copied from another keep its look. At
// scale 1.5, "Round 2 #FF0000 6" gives a width of 3 and a radius of 9.
void TPDAUIEngineBorder::Parse(const DString& text) {
  if (text.Length() == 0) return;
  if (text.Strcmp("None") == 0) {
    // The width keeps its old value. Paint and the four side getters go by the style, so they
    // still treat the border as absent.
    style = BorderNone;
    return;
  }
  Vector<DString> words(4, 4);
  int count = SplitWords(text, words, 0);
  if (count < 3) return;
  float scale = LayoutScale();
  style = StyleOfWord(words[0]);
  // The fourth word serves twice: here as the radius of a round border, and below as the second
  // colour. Round borders are painted with the first colour alone, so the second reading does not
  // show.
  if (style == BorderRound && count >= 4) radius = Scaled(words[3].atoi(), scale);
  width = Scaled(words[1].atoi(), scale);
  // The local starts from the present alpha, so the old value is put back if the decoder writes
  // none.
  int decodedAlpha = alpha;
  color.DecodeFromString(words[2].c_str(), &decodedAlpha);
  alpha = decodedAlpha;
  // With one colour given, its negative becomes the second tone that Outset, Groove and
  // BottomOutset draw with.
  if (count == 3) {
    color2 = color.Negative();
  } else {
    color2.DecodeFromString(words[3].c_str());
  }
}

// Builds the border from repeated strokes, pass i lying i pixels further in; Dotted is drawn once
// whatever its width. The styles with their own pens or shapes return from the first switch, and
// the one-sided and combined ones go on to the loop below it, which shares a single pen.
void TPDAUIEngineBorder::Paint(IDC& dc, const TRectIG& rect) const {
  const int n = width;
  if (style == BorderNone || n <= 0) return;
  const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
  switch (style) {
    case BorderSolid:
      dc.SetPen(color, 1, 0);
      // Right and bottom are exclusive edges, hence the -1. For a rectangle from 0 to 10 the first
      // ring gets the corners 0 and 9, the second 1 and 8.
      for (int i = 0; i < n; i++) dc.Rectangle_Vacio(L + i, T + i, R - i - 1, B - i - 1);
      return;
    case BorderRound:
      dc.SetPen(color, 2, 0);
      // The radius shrinks along with the ring so that the corner arcs keep a common centre:
      // radius 4 and width 3 draw radii 4, 3 and 2.
      for (int i = 0; i < n; i++)
        dc.Rectangle_Arrodonit_Vacio(TRectIG(L + i, T + i, R - i, B - i), radius - i);
      return;
    case BorderDotted:
      dc.SetBrush(color, 0);
      dc.SetPen(color, 1, 0);
      dc.SetHatchBrush(color, 2);
      dc.Rectangle_Vacio(rect);
      return;
    case BorderOutset:
      for (int i = 0; i < n; i++) {
        // The first colour takes the left and top edges and the second the right and bottom ones.
        // This split gives the raised look, so the pen has to change twice in each ring.
        dc.SetPen(color, 1, 0);
        dc.Line(L + i, B - i - 1, L + i, T + i);
        dc.Line(L + i, T + i, R - i - 1, T + i);
        dc.SetPen(color2, 1, 0);
        dc.Line(R - i - 1, T + i, R - i - 1, B - i - 1);
        dc.Line(R - i - 1, B - i - 1, L + i, B - i - 1);
      }
      return;
    case BorderGroove:
      for (int i = 0; i < n; i++) {
        // The outer half uses the first colour and the inner half the second. Width 4 splits into
        // two and two, width 3 into one and two, and width 1 uses the second colour alone, as 1 /
        // 2 is 0.
        dc.SetPen(i < n / 2 ? color : color2, 1, 0);
        dc.Rectangle_Vacio(L + i, T + i, R - i - 1, B - i - 1);
      }
      return;
    case BorderBottomOutset:
      // Each pass paints over the second-colour line of the pass before it. With width 2 the rows
      // counted from the bottom are first colour, first colour, second colour.
      for (int i = 0; i < n; i++) {
        dc.SetPen(color, 1, 0);
        dc.Line(L, B - i - 1, R, B - i - 1);
        dc.SetPen(color2, 1, 0);
        dc.Line(L, B - i - 2, R, B - i - 2);
      }
      return;
    default:
      break;
  }
  dc.SetPen(color, 1, 0);
  for (int i = 0; i < n; i++) {
    switch (style) {
      case BorderTop:
        dc.Line(L, T + i, R, T + i);
        break;
      case BorderLeft:
        dc.Line(L + i, T, L + i, B);
        break;
      case BorderRight:
        dc.Line(R - i, T, R - i, B);
        break;
      case BorderBottom:
        dc.Line(L, B - i, R, B - i);
        break;
      case BorderLeftRightBottom:
        dc.Line(L + i, T, L + i, B);
        dc.Line(R - i, T, R - i, B);
        dc.Line(L, B - i, R, B - i);
        break;
      case BorderLeftRightTop:
        dc.Line(L + i, T, L + i, B);
        dc.Line(R - i, T, R - i, B);
        dc.Line(L, T + i, R, T + i);
        break;
      case BorderRightBottom:
        dc.Line(R - i, T, R - i, B);
        dc.Line(L, B - i, R - 1, B - i);
        break;
      case BorderLeftBottom:
        dc.Line(L + i, T, L + i, B);
        dc.Line(L, B - i, R - 1, B - i);
        break;
      case BorderLeftTop:
        dc.Line(L + i, T, L + i, B);
        dc.Line(L, T + i, R - 1, T + i);
        break;
      default:
        return;
    }
  }
}

// The style lists in the four side getters have to match the edges that Paint draws. A style added
// to Paint but not here would report no room for its top edge.
int TPDAUIEngineBorder::GetTopWidth() const {
  return StyleIn(style, {BorderSolid, BorderRound, BorderOutset, BorderDotted, BorderGroove, BorderTop,
                         BorderLeftRightTop, BorderLeftTop})
             ? width
             : 0;
}

int TPDAUIEngineBorder::GetBottomWidth() const {
  // At width 1 this style draws two rows, one in each colour, so it takes up twice its width.
  if (style == BorderBottomOutset) return 2 * width;
  return StyleIn(style, {BorderSolid, BorderRound, BorderOutset, BorderDotted, BorderGroove, BorderBottom,
                         BorderLeftRightBottom, BorderRightBottom, BorderLeftBottom})
             ? width
             : 0;
}

int TPDAUIEngineBorder::GetLeftWidth() const {
  return StyleIn(style, {BorderSolid, BorderRound, BorderOutset, BorderDotted, BorderGroove, BorderLeft,
                         BorderLeftRightBottom, BorderLeftRightTop, BorderLeftBottom, BorderLeftTop})
             ? width
             : 0;
}

int TPDAUIEngineBorder::GetRightWidth() const {
  return StyleIn(style, {BorderSolid, BorderRound, BorderOutset, BorderDotted, BorderGroove, BorderRight,
                         BorderLeftRightBottom, BorderLeftRightTop, BorderRightBottom})
             ? width
             : 0;
}

// Reads the fields by position in the order WriteCompiled stores them. Width and radius are stored
// unscaled, so one compiled skin serves several scales: a stored 3 becomes 6 at scale 2.
void TPDAUIEngineBorder::ReadCompiled(TFicheroKDX& stream) {
  float scale = LayoutScale();
  width = Scaled(compiled::ReadByte(stream), scale);
  style = compiled::ReadByte(stream);
  unsigned long value = 0;
  stream >> value;
  color = TColorIG(static_cast<uint32_t>(value));
  stream >> value;
  color2 = TColorIG(static_cast<uint32_t>(value));
  alpha = compiled::ReadByte(stream);
  radius = Scaled(compiled::ReadByte(stream), scale);
}

// Width, style, alpha and radius get one byte each, so their stored values have to lie between 0
// and 255.
void TPDAUIEngineBorder::WriteCompiled(TFicheroKDX& stream) const {
  stream << static_cast<unsigned char>(static_cast<unsigned>(Unscaled(width)));
  stream << static_cast<unsigned char>(style);
  // Both sides use unsigned long for colours. Another type on one side could pick a stream
  // operator of another size and shift all that follows.
  stream << static_cast<unsigned long>(color.Value()) << static_cast<unsigned long>(color2.Value());
  stream << static_cast<unsigned char>(alpha);
  stream << static_cast<unsigned char>(static_cast<unsigned>(Unscaled(radius)));
}

// ---------------------------------------------------------------------------------------
// Background

TPDAUIEngineBackground::TPDAUIEngineBackground()
    : kind(BackgroundNone),
      color(TColoresIG::F_White),
      image(nullptr),
      alpha(255),
      sourceX(0),
      sourceY(0),
      sourceWidth(0),
      sourceHeight(0),
      capWidth(0),
      offsetX(0),
      offsetY(0) {}

namespace {

// The text up to the first '(' (the whole text without one), from a start position.
DString NameBeforeParenthesis(const DString& text, int from) {
  int open = text.strchr('(');
  return open < 0 ? text.SubString(from) : text.SubString(from, open);
}

// The blank-separated numbers between the first '(' and the first ')'; -1 without a ')'.
int ParenthesisNumbers(const DString& text, int numbers[5]) {
  int open = text.strchr('(');
  int close = text.strchr(')');
  if (open < 0 || close < 0) return -1;
  Vector<DString> words(5, 5);
  int count = close > open ? SplitWords(text.SubString(open + 1, close), words, 5) : 0;
  // The array holds five numbers, so the count is capped even if the split yields more words.
  // Entries past the count are not written, which is why Parse fills the array with zeros first.
  count = std::min(count, 5);
  for (int i = 0; i < count; i++) numbers[i] = words[i].atoi();
  return count;
}

}  // namespace

// The leading characters choose the kind; failing that, an '=', '(' or '_' anywhere in the text
// does. The order of the tests matters: a doubled '%' or '?' has to be tried before the single
// one, and '=' before '(' because a nine-slice text may carry parentheses too. Empty text changes
// nothing, so a copied state keeps its background.
void TPDAUIEngineBackground::Parse(const DString& text, TPDAUIEngineResourceCache* cache) {
  if (text.Length() == 0) return;
  if (text.Strcmp("None") == 0) {
    kind = BackgroundNone;
    return;
  }
  const char first = text[0];
  const char second = text[1];
  if (first == '#') {
    kind = BackgroundColor;
    int decodedAlpha = alpha;
    color.DecodeFromString(text.c_str(), &decodedAlpha);
    alpha = decodedAlpha;
    return;
  }
  if (first == '!') return SetImageKind(BackgroundTile, text.SubString(1), cache);
  if (first == '%' && second == '%') return SetImageKind(BackgroundTopLeftScaled, text.SubString(2), cache);
  if (first == '%') return SetImageKind(BackgroundTopLeft, text.SubString(1), cache);
  if (first == '$') return SetImageKind(BackgroundCenterScaled, text.SubString(1), cache);
  if (first == '?' && second == '?')
    return SetImageKind(BackgroundBottomLeftScaled, text.SubString(2), cache);
  if (first == '?') return SetImageKind(BackgroundBottomLeft, text.SubString(1), cache);
  if (first == '\\') return SetImageKind(BackgroundTopLeftExtended, text.SubString(1), cache);

  int numbers[5] = {0, 0, 0, 0, 0};
  if (first == '-') {
    SetImageKind(BackgroundHorizontalThreePart, NameBeforeParenthesis(text, 1), cache);
    int count = ParenthesisNumbers(text, numbers);
    // Without parentheses the whole image is used with 16-pixel caps. Four numbers give the source
    // rectangle and a cap of 8, and a fifth replaces that cap: "-bar(0 0 40 12 6)" takes a 40 by
    // 12 source with caps of 6. Fewer than four numbers leave the source as it was.
    if (count < 0) {
      if (image != nullptr) SetWholeImageSource(16);
    } else if (count > 3) {
      SetSource(numbers);
      capWidth = count == 5 ? numbers[4] : 8;
    }
    return;
  }
  if (text.strchr('=') >= 0) {
    SetImageKind(BackgroundNineSlice, NameBeforeParenthesis(text, 1), cache);
    if (image == nullptr) return;
    int count = ParenthesisNumbers(text, numbers);
    if (count < 0) {
      // For a nine-slice the last two numbers are the corner width and height, 16 by 16 by
      // default. PaintNineSlice reads just those two and takes the slices from the whole image.
      int corners[4] = {0, 0, 16, 16};
      SetSource(corners);
    } else if (count == 4) {
      SetSource(numbers);
    }
    return;
  }
  if (text.strchr('(') >= 0) {
    SetImageKind(BackgroundImageRect, NameBeforeParenthesis(text, 0), cache);
    // The numbers are x, y, width and height: "icons(16 0 16 16)" shows the second 16-pixel cell
    // of a strip. With another count of numbers the former source stays.
    if (ParenthesisNumbers(text, numbers) == 4) SetSource(numbers);
    return;
  }
  // A name that holds an underscore goes on to the vertical three-part kind, so a plain image has
  // to be named without one.
  if (text.strchr('_') < 0) {
    SetImageKind(BackgroundImage, text, cache);
    if (image != nullptr) SetWholeImageSource(capWidth);
    return;
  }
  SetImageKind(BackgroundVerticalThreePart, NameBeforeParenthesis(text, 1), cache);
  if (ParenthesisNumbers(text, numbers) == 4) SetSource(numbers);
}

void TPDAUIEngineBackground::SetImageKind(int32_t newKind, const DString& name,
                                          TPDAUIEngineResourceCache* cache) {
  kind = newKind;
  imageName = name;
  // Kind and name are recorded even without a cache, so the record can still be written to a
  // stream. The image pointer is then left as it was.
  if (cache == nullptr) return;
  if (name.Length() > 0) {
    image = cache->GetImage(name, false, false);
  } else if (newKind != BackgroundImage && newKind != BackgroundNineSlice &&
             newKind != BackgroundVerticalThreePart) {
    image = nullptr;
  }
}

void TPDAUIEngineBackground::SetSource(const int numbers[4]) {
  sourceX = numbers[0];
  sourceY = numbers[1];
  sourceWidth = numbers[2];
  sourceHeight = numbers[3];
}

// Reads the image's size, so callers check first that the image is not null.
void TPDAUIEngineBackground::SetWholeImageSource(int cap) {
  int whole[4] = {0, 0, image->Width(), image->AbsHeight()};
  SetSource(whole);
  capWidth = cap;
}

// Draws a colour directly and hands images to the painter for their kind. Those painters divide,
// step and cut by the image size, so they rely on the size check made here.
void TPDAUIEngineBackground::Paint(IDC& dc, const TRectIG& rect) const {
  if (rect.IsEmpty() || kind == BackgroundNone) return;
  if (kind == BackgroundColor) {
    dc.SetBrush(color, 0);
    dc.SetPen(color, 1, 0);
    // Full alpha takes the plain fill, and lower values take the call that is given the alpha. The
    // field has no effect on images, as it is not passed to their painters.
    if (alpha == 255) {
      dc.Rectangle(rect);
    } else {
      dc.RectangleA(rect, alpha);
    }
    return;
  }
  // An image without pixels has nothing to show (and a tile of it would never advance).
  if (image == nullptr || image->Width() <= 0 || image->AbsHeight() <= 0) return;
  switch (kind) {
    case BackgroundImage:
      return BlitImage(dc, rect, TRectIG(0, 0, image->Width(), image->AbsHeight()), image);
    case BackgroundImageRect:
      // The stored width and height are turned into edges: 16, 0, 16, 16 becomes the rectangle 16,
      // 0, 32, 16.
      return BlitImage(dc, rect, TRectIG(sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight),
                       image);
    case BackgroundTile:
      return PaintTile(dc, rect);
    case BackgroundTopLeft:
    case BackgroundTopLeftScaled:
    case BackgroundCenterScaled:
    case BackgroundBottomLeft:
    case BackgroundBottomLeftScaled:
      return PaintPlaced(dc, rect);
    case BackgroundTopLeftExtended:
      return PaintExtended(dc, rect);
    case BackgroundHorizontalThreePart:
      return PaintHorizontalThreePart(dc, rect);
    case BackgroundNineSlice:
      return PaintNineSlice(dc, rect);
    case BackgroundVerticalThreePart:
      return PaintVerticalThreePart(dc, rect);
    default:
      return;
  }
}

bool TPDAUIEngineBackground::CoversWholly() const {
  if (kind == BackgroundColor) return alpha == 255;
  if (kind != BackgroundImage || image == nullptr) return false;
  const int W = image->Width(), H = image->AbsHeight();
  // False here means unproven, not that the image has clear pixels. A 32 by 32 image has exactly
  // 1024 pixels and is read; one of 33 by 32 is not.
  if (W <= 0 || H <= 0 || W * H > kCheckedImagePixels) return false;
  const TColorIG key = KeyColor();
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++) {
      int opacity = 255;
      TColorIG pixel = image->GetPixel(x, y, &opacity);
      // Opacity counts only when the image says it has alphas, whereas the key colour counts for
      // any image. The first pixel that fails ends the scan.
      if ((image->Tiene_Alphas() && opacity != 255) || pixel == key) return false;
    }
  return true;
}

void TPDAUIEngineBackground::PaintTile(IDC& dc, const TRectIG& rect) const {
  const int W = image->Width(), H = image->AbsHeight();
  const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
  // An image this large needs a single unscaled copy of its top left part. Source and destination
  // have equal size, so no clip is needed.
  if (W >= R - L && H > B - T) return BlitImage(dc, rect, TRectIG(0, 0, R - L, B - T), image);
  // The tiles are clipped to the rectangle inside whatever clip the caller had set, which
  // is given back afterwards; a rectangle wholly outside that clip draws nothing.
  ScopedClip clip(dc, rect);
  if (clip.IsEmpty()) return;
  for (int y = T; y < B; y += H) {
    // A rectangle 100 wide with a 30-pixel image gets tiles at 0, 30, 60 and 90, the last one cut
    // by the clip. When the image is at least as wide as the rectangle, one column is enough and
    // the source is cut to the rectangle's width instead.
    if (W < R - L) {
      for (int x = L; x < R; x += W) BlitImage(dc, TRectIG(x, y, x + W, y + H), TRectIG(0, 0, W, H), image);
    } else {
      BlitImage(dc, TRectIG(L, y, R, y + H), TRectIG(0, 0, R - L, H), image);
    }
  }
}

// The destination size comes from the image, not from the rectangle, so a large image reaches past
// the rectangle unless the context is clipped. The Scaled kinds multiply that size by the layout
// scale.
void TPDAUIEngineBackground::PaintPlaced(IDC& dc, const TRectIG& rect) const {
  const int W = image->Width(), H = image->AbsHeight();
  const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
  const float s = LayoutScale();
  const int Ws = static_cast<int>(static_cast<float>(W) * s),
            Hs = static_cast<int>(static_cast<float>(H) * s);
  const TRectIG whole(0, 0, W, H);
  switch (kind) {
    case BackgroundTopLeft:
      return BlitImage(dc, TRectIG(L, T, L + W, T + H), whole, image);
    case BackgroundTopLeftScaled:
      return BlitImage(dc, TRectIG(L, T, L + Ws, T + Hs), whole, image);
    case BackgroundCenterScaled: {
      // Half of the free space goes on each side: a width of 100 and a scaled image of 60 give dx
      // = 20. For an image larger than the rectangle the value is negative and the overhang is
      // shared in the same way.
      int dx = static_cast<int>(static_cast<float>(R - L - Ws) * 0.5f);
      int dy = static_cast<int>(static_cast<float>(B - T - Hs) * 0.5f);
      return BlitImage(dc, TRectIG(L + dx, T + dy, L + Ws + dx, T + Hs + dy), whole, image);
    }
    case BackgroundBottomLeft: {
      TRectIG dst(L, B - H, L + W, B);
      TRectIG src = whole;
      // The image stands on the bottom edge, so its top is what gets cut. With H = 50 in a
      // rectangle from 0 to 30, src.top is 20 and the lower 30 rows are shown.
      if (B - H < T) {
        dst.top = T;
        src.top = T + H - B;
      }
      return BlitImage(dc, dst, src, image);
    }
    case BackgroundBottomLeftScaled: {
      TRectIG dst(L, B - Hs, L + Ws, B);
      TRectIG src = whole;
      if (dst.top < T) {
        // The overhang is in scaled pixels and has to be brought back to image rows. At scale 2 an
        // image of 50 rows is 100 high; in a rectangle from 0 to 60 it starts at -40, so 20 rows
        // are skipped.
        src.top = static_cast<int>(static_cast<float>(T - dst.top) / s);
        dst.top = T;
      }
      return BlitImage(dc, dst, src, image);
    }
    default:
      return;
  }
}

// Fills the rectangle by stretching the image's last column to the right, its last row downward
// and its last pixel over the remaining corner. With a 20 by 10 image on a 50 by 30 area, column
// 19 covers x from 20 to 50, row 9 covers y from 10 to 30, and pixel (19, 9) fills the rest.
void TPDAUIEngineBackground::PaintExtended(IDC& dc, const TRectIG& rect) const {
  const int W = image->Width(), H = image->AbsHeight();
  const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
  const int bottom = std::min(T + H, B);
  BlitImage(dc, TRectIG(L, T, std::min(L + W, R), bottom), TRectIG(0, 0, W, H), image);
  if (L + W < R) BlitImage(dc, TRectIG(L + W, T, R, bottom), TRectIG(W - 1, 0, W, H), image);
  if (T + H < B) BlitImage(dc, TRectIG(L, T + H, L + W, B), TRectIG(0, H - 1, W, H), image);
  if (L + W < R && T + H < B) BlitImage(dc, TRectIG(L + W, T + H, R, B), TRectIG(W - 1, H - 1, W, H), image);
}

// The source is split into a left part and a right cap of c columns, and the c columns before the
// cap are stretched between them. At scale 1 a 40-wide source with cap 8 in a rectangle from 0 to
// 100 puts columns 0 to 32 at the left and 32 to 40 at 92 to 100, and stretches columns 24 to 32
// in the middle. The height follows the source, not the rectangle.
void TPDAUIEngineBackground::PaintHorizontalThreePart(IDC& dc, const TRectIG& rect) const {
  const int W = image->Width(), H = image->AbsHeight();
  const int L = rect.left, T = rect.top, R = rect.right;
  const float s = LayoutScale();
  // Skin numbers are kept inside the image.
  const int x = std::clamp(sourceX, 0, W), y = std::clamp(sourceY, 0, H);
  // Each limit rests on the one before it: the width on what is left after x, the cap on the
  // width. On an image 32 wide, x = 20 and a width of 40 give w = 12.
  const int w = std::clamp(sourceWidth, 0, W - x), h = std::clamp(sourceHeight, 0, H - y);
  const int c = std::clamp(capWidth, 0, w);
  const int E = L + static_cast<int>(static_cast<float>(w - c) * s);
  const int bottom = T + static_cast<int>(static_cast<float>(h) * s);
  BlitImage(dc, TRectIG(L, T, E, bottom), TRectIG(x, y, x + w - c, y + h), image);
  if ((R - c - 1) - (E + 1) > 0)
    BlitImage(dc, TRectIG(E + 1, T, R - c - 1, bottom), TRectIG(x + w - 2 * c, y, x + w - c, y + h), image);
  BlitImage(dc, TRectIG(R - c, T, R, bottom), TRectIG(x + w - c, y, x + w, y + h), image);
}

void TPDAUIEngineBackground::PaintNineSlice(IDC& dc, const TRectIG& area) const {
  const int W = image->Width(), H = image->AbsHeight();
  int cw = sourceWidth, ch = sourceHeight;
  // An image of at most 32 pixels in either direction gets 10-pixel corners, whatever the skin
  // asked for.
  if (W <= 32 || H <= 32) cw = ch = 10;
  TRectIG rect = area;
  // The offset moves the whole drawing; the other painters do not apply it.
  rect.Offset(offsetX, offsetY);
  const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
  // Corners that would meet are made smaller so that a middle remains: a height of 20 with corners
  // of 16 gives 9, leaving 2 rows.
  if ((B - T) / 2 < ch) ch = (B - T) / 2 - 1;
  if ((R - L) / 2 < cw) cw = (R - L) / 2 - 1;
  // In a rectangle one pixel across the step above yields -1, which becomes 0 here, so the corners
  // drop out.
  cw = std::clamp(cw, 0, W);
  ch = std::clamp(ch, 0, H);
  // The top and bottom edges stretch sideways, the left and right ones up and down, the centre
  // both ways, and the corners keep their size.
  BlitImage(dc, TRectIG(L + cw, T, R - cw, T + ch), TRectIG(cw, 0, W - cw, ch), image);
  BlitImage(dc, TRectIG(L + cw, B - ch, R - cw, B), TRectIG(cw, H - ch, W - cw, H), image);
  BlitImage(dc, TRectIG(L, T + ch, L + cw, B - ch), TRectIG(0, ch, cw, H - ch), image);
  BlitImage(dc, TRectIG(R - cw, T + ch, R, B - ch), TRectIG(W - cw, ch, W, H - ch), image);
  BlitImage(dc, TRectIG(L, T, L + cw, T + ch), TRectIG(0, 0, cw, ch), image);
  BlitImage(dc, TRectIG(R - cw, T, R, T + ch), TRectIG(W - cw, 0, W, ch), image);
  BlitImage(dc, TRectIG(L, B - ch, L + cw, B), TRectIG(0, H - ch, cw, H), image);
  BlitImage(dc, TRectIG(R - cw, B - ch, R, B), TRectIG(W - cw, H - ch, W, H), image);
  BlitImage(dc, TRectIG(L + cw, T + ch, R - cw, B - ch), TRectIG(cw, ch, W - cw, H - ch), image);
}

void TPDAUIEngineBackground::PaintVerticalThreePart(IDC& dc, const TRectIG& rect) const {
  const int W = image->Width(), H = image->AbsHeight();
  const int L = rect.left, T = rect.top, B = rect.bottom;
  // The caps take nearly half the image each: H = 20 gives 9 rows per cap and 2 to stretch, H = 21
  // gives 9 and 3. A single-row image has no caps and its one row is stretched. The width stays
  // that of the image.
  const int c = std::max(0, H / 2 - 1);
  BlitImage(dc, TRectIG(L, T, L + W, T + c), TRectIG(0, 0, W, c), image);
  BlitImage(dc, TRectIG(L, T + c, L + W, B - c), TRectIG(0, c, W, c + std::max(1, H - 2 * c)), image);
  BlitImage(dc, TRectIG(L, B - c, L + W, B), TRectIG(0, H - c, W, H), image);
}

void TPDAUIEngineBackground::InsetForBorder(TRectIG& rect, const TPDAUIEngineBorder& border) {
  if (border.style == BorderNone && border.width == 0) return;
  static constexpr int kInsets[] = {0, 1, 1, 2, 2, 3, 4};
  // The inset grows more slowly than the width, so a thicker border still overlaps the
  // background's edge and no gap shows between them: width 3 insets by 2 and width 6 by 4. Widths
  // outside 1 to 6 give no inset.
  const int n = border.width >= 1 && border.width <= 6 ? kInsets[border.width] : 0;
  switch (border.style) {
    case BorderTop:
    case BorderLeftTop:
      return;
    case BorderLeft:
      rect.left += n;
      return;
    case BorderRight:
      rect.right -= n;
      return;
    case BorderBottom:
      rect.bottom -= n;
      return;
    case BorderLeftRightTop:
      rect.top += n;
      return;
    case BorderLeftBottom:
      rect.left += n;
      rect.bottom -= n;
      return;
    default:
      rect.Inflate(-n, -n);
      return;
  }
}

// The offsets are not part of the record and keep their present values. Source numbers and cap are
// image pixels, so unlike border sizes they are not scaled.
void TPDAUIEngineBackground::ReadCompiled(TFicheroKDX& stream) {
  kind = compiled::ReadByte(stream);
  unsigned long value = 0;
  stream >> value;
  color = TColorIG(static_cast<uint32_t>(value));
  stream >> imageName;
  alpha = compiled::ReadByte(stream);
  stream >> sourceX >> sourceY >> sourceWidth >> sourceHeight >> capWidth;
}

void TPDAUIEngineBackground::WriteCompiled(TFicheroKDX& stream) const {
  stream << static_cast<unsigned char>(kind) << static_cast<unsigned long>(color.Value());
  stream << compiled::ImageName(imageName);
  stream << static_cast<unsigned char>(alpha);
  stream << sourceX << sourceY << sourceWidth << sourceHeight << capWidth;
}

// ---------------------------------------------------------------------------------------
// Margins and padding

void TPDAUIEngineMargins::ReadCompiled(TFicheroKDX& stream) {
  float scale = LayoutScale();
  for (int32_t* side : {&left, &top, &right, &bottom}) {
    // A side may be negative, and whether plain char is signed depends on the platform, hence the
    // signed cast before scaling: a stored -3 becomes -6 at scale 2.
    char value = 0;
    stream >> value;
    *side = Scaled(static_cast<signed char>(value), scale);
  }
}

// Unscaled sides have to fit a signed byte, -128 to 127, and go out in the order ReadCompiled
// takes them.
void TPDAUIEngineMargins::WriteCompiled(TFicheroKDX& stream) const {
  for (int32_t side : {left, top, right, bottom}) stream << static_cast<char>(Unscaled(side));
}

// The gap between children grows along with the four sides.
void TPDAUIEnginePadding::Grow(int n) {
  left += n;
  top += n;
  right += n;
  bottom += n;
  inner += n;
}

void TPDAUIEnginePadding::ReadCompiled(TFicheroKDX& stream) {
  float scale = LayoutScale();
  // Padding has five values where margins have four, so the two records cannot be read in place of
  // each other.
  for (int32_t* side : {&left, &top, &right, &bottom, &inner}) {
    char value = 0;
    stream >> value;
    *side = Scaled(static_cast<signed char>(value), scale);
  }
}

void TPDAUIEnginePadding::WriteCompiled(TFicheroKDX& stream) const {
  for (int32_t side : {left, top, right, bottom, inner}) stream << static_cast<char>(Unscaled(side));
}

// ---------------------------------------------------------------------------------------
// Font descriptor

TPDAUIEngineFontDescriptor::TPDAUIEngineFontDescriptor()
    : size(12),
      bold(false),
      italic(false),
      underline(false),
      upperCase(false),
      lowerCase(false),
      simplifyCharacters(false),
      bordered(false),
      shadowed(false),
      richText(false),
      paddingEllipsis(0),
      orientation(0),
      stockFont(nullptr),
      stockFontHandle(0) {
  if (TPDAUIEngineSkinSettings::Current != nullptr) name = TPDAUIEngineSkinSettings::Current->fontName;
  // A font is made at once, so a descriptor has a handle and a pointer even before any skin data
  // reaches it.
  CreateStockFont(nullptr);
}

// Stock fonts live in a drawing context; without one given, in the library's shared one.
void TPDAUIEngineFontDescriptor::CreateStockFont(IDC* dc) {
  // Built on the first call and kept until the program ends, so the stock behind fonts made
  // without a context outlives the descriptors that use them during the run.
  static IDCdir shared;
  if (dc != nullptr)
    dc->RestoreFont();
  else
    dc = &shared;
  // Of the descriptor's fields only name, size and weight go into the stock font. A change to one
  // of them takes effect once this has run again.
  stockFontHandle = dc->CreateStockFont(name.c_str(), size, 0, bold, 1.0f);
  stockFont = dc->GetStockFont(stockFontHandle);
}

void TPDAUIEngineFontDescriptor::ReadCompiled(TFicheroKDX& stream) {
  stream >> name;
  size = compiled::ReadByte(stream);
  stream >> bold >> italic >> underline >> upperCase >> lowerCase >> simplifyCharacters;
  stream >> orientation;
  stream >> bordered >> shadowed >> richText;
  stream >> paddingEllipsis;
  CreateStockFont(nullptr);
}

// The stock font's handle and pointer are left out, as they have meaning only in the running
// program; ReadCompiled makes new ones.
void TPDAUIEngineFontDescriptor::WriteCompiled(TFicheroKDX& stream) const {
  stream << name << static_cast<unsigned char>(size);
  stream << bold << italic << underline << upperCase << lowerCase << simplifyCharacters;
  stream << orientation;
  stream << bordered << shadowed << richText;
  stream << paddingEllipsis;
}
