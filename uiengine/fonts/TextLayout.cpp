/*
 * Breaks text into lines and measures it for the TrueType renderer. TTrueTypeLayout::Run moves a
 * pen over the units, and where a line grows too wide it writes a '\n' at the last possible break
 * or cuts the text with dots; the changed text and the recorded lines are what the painter
 * follows. Tags reach TTextStyle, which switches the size record used for later glyphs. Pen, line
 * and image positions are members that Run does not fully reset, so a layout object serves for one
 * run. The measuring operations at the end make such a layout and, except for the size search,
 * keep its result in `measured_`.
 */
#include "uiengine/fonts/TextLayout.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>

#include "platform/engine/IDC.h"
#include "uiengine/fonts/ArabicShaping.h"
#include "uiengine/fonts/TextSupport.h"

using TCachedChar = TPDAUIEngineFontRendererTTF::TCachedChar;
using TCachedSize = TPDAUIEngineFontRendererTTF::TCachedSize;

namespace {

constexpr int kNoLimitWidth = 99999;
constexpr int kMeasureHelperWidth = 999;
constexpr int kFloatRoomLeft = 50;  // pixels, times the layout scale
// At most this many glyphs are given up to make room for the dots.
constexpr size_t kEllipsisLookBack = 6;

}  // namespace

// ---------------------------------------------------------------------------------------
// Lines and styles

int TabAdvanceAt(TPDAUIEngineFontRendererTTF& renderer, TCachedSize* size, int pen) {
  // Tab stops lie four widths of 'a' apart. With an 'a' of 8 they are 32 apart: a pen at 40 moves
  // 24 to reach 64, and a pen exactly at 32 moves a full 32. Without a bitmap for 'a' the stop
  // would be 0 and the division fail, so a blank's advance is used.
  int stop = 4 * renderer.GetGlyph(size, u'a')->bitmapWidth;
  if (stop <= 0) return renderer.GetGlyph(size, u' ')->advance;
  // The pen can be negative after the first glyph's left bearing is taken off; it then goes to the
  // first stop.
  int next = pen < 0 ? stop : (pen / stop + 1) * stop;
  return next - pen;
}

// The five lists are read by the same line index, so they must grow together.
void TTextLines::Add(int lineWidth, int lineBlanks, int end, int lineHeight, int lineDescender) {
  width.push_back(lineWidth);
  blanks.push_back(lineBlanks);
  paragraphEnd.push_back(end);
  height.push_back(lineHeight);
  descender.push_back(lineDescender);
}

int TTextLines::HeightOfFirst(int n) const {
  // A limit above the number of lines counts them all, and a limit of 0 or less gives 0.
  int count = std::min(n, Count());
  return count > 0 ? std::accumulate(height.begin(), height.begin() + count, 0) : 0;
}

// Works on a copy of the caller's font, so tags do not change the original. The caller's size is
// kept for the reset tag.
TTextStyle::TTextStyle(TPDAUIEngineFontRendererTTF& renderer, const TPDAUIEngineFontDescriptor& caller)
    : font(caller), size(renderer.GetSize(caller)), renderer_(renderer), callerSize_(caller.size) {}

void TTextStyle::Apply(const TRichTag& tag) {
  switch (tag.kind) {
    case TRichTag::kBold:
    case TRichTag::kBoldOff:
      font.bold = tag.kind == TRichTag::kBold;
      break;
    case TRichTag::kItalic:
    case TRichTag::kItalicOff:
      font.italic = tag.kind == TRichTag::kItalic;
      break;
    case TRichTag::kUnderline:
    case TRichTag::kUnderlineOff:
      font.underline = tag.kind == TRichTag::kUnderline;
      break;
    case TRichTag::kFontSize:
    case TRichTag::kFontSizeReset:
      font.size = ApplyFontSizeTag(font.size, tag, callerSize_);
      break;
    default:
      return;
  }
  Reselect();
}

void TTextStyle::Reselect() {
  TCachedSize* selected = renderer_.GetSize(font);
  // Keeps the previous record when none can be had, so a size that was valid at the start does not
  // become null.
  if (selected == nullptr) return;
  size = selected;
  renderer_.SelectSize(size);
}

// Runs without flags, so the text is neither wrapped nor cut, and on a copy, because Run takes its
// text by reference.
int MeasurePlainWidth(TPDAUIEngineFontRendererTTF& renderer, const TPDAUIEngineFontDescriptor& font,
                      const std::u16string& text) {
  std::u16string copy = text;
  TTrueTypeLayout layout(renderer, font, false);
  return layout.Run(copy, 0, kMeasureHelperWidth, nullptr, -1).cx;
}

// ---------------------------------------------------------------------------------------
// Layout

TTrueTypeLayout::TTrueTypeLayout(TPDAUIEngineFontRendererTTF& renderer,
                                 const TPDAUIEngineFontDescriptor& font, bool rich)
    : renderer_(renderer), font_(font), rich_(rich), rtl_(text_support::SkinRtl()) {}

// Must come before StartLine, which compares the new lineTop_ with the floating image. When only
// the extent is wanted there is no list to add to.
void TTrueTypeLayout::EndLine(int lineWidth, int lineBlanks, int paragraphEnd, int lineHeight) {
  if (lines_ != nullptr) lines_->Add(lineWidth, lineBlanks, paragraphEnd, lineHeight, lineDescender_);
  textWidth_ = std::max(textWidth_, lineWidth);
  lineTop_ += lineHeight;
  lineIndex_++;
}

void TTrueTypeLayout::StartLine(const TTextStyle& style) {
  lineHeight_ = style.size->lineHeight;
  lineDescender_ = style.size->descender;
  breakAt_ = -1;
  breakWidth_ = breakHeight_ = breakBlanks_ = 0;
  blanks_ = 0;
  firstGlyph_ = true;
  previous_ = 0;
  lastGlyphs_.clear();
  // Lines beside a floating image start at its right edge.
  pen_ = lineTop_ < floatBottom_ ? floatRight_ : 0;
}

// A tab depends on pen_, so pair spacing and the left bearing must already be applied.
int TTrueTypeLayout::Advance(const TTextStyle& style, const TCachedChar* glyph, char16_t unit) {
  if (unit == u'\t') return TabAdvanceAt(renderer_, style.size, pen_);
  return glyph->advance + (style.font.bordered ? 2 : 0);
}

bool TTrueTypeLayout::PlaceImage(std::u16string& text, size_t after, const TRichTag& tag) {
  TRichImage image;
  if (!ResolveRichImage(
          tag, renderer_.manager != nullptr ? renderer_.manager->imageCallback : TPDAUIEngineImageCallback(),
          image))
    return false;
  // Beyond the right edge the image takes no room; the painter leaves it out by a matching test.
  if (maxWidth_ > 0 && pen_ > maxWidth_) return false;
  if (!image.floating) {
    pen_ += image.width;
    // An image in the line takes part in its height but leaves the descender alone.
    lineHeight_ = std::max(lineHeight_, image.height);
    return false;
  }
  floatRight_ = pen_ + image.width + image.horizontalMargin;
  floatBottom_ = lineTop_ + image.height + image.verticalMargin;
  pen_ = floatRight_;
  int room = static_cast<int>(kFloatRoomLeft * text_support::SkinScale());
  if (maxWidth_ <= 0 || maxWidth_ - floatRight_ >= room) return false;
  // Too narrow beside the image: the text goes on below it, through a line break of its own.
  text.insert(after, 1, u'\n');
  lineHeight_ = std::max(lineHeight_, floatBottom_ - lineTop_);
  floatRight_ = floatBottom_ = 0;
  return true;
}

bool TTrueTypeLayout::CutWithEllipsis(std::u16string& text, size_t at, const TTextStyle& style) {
  int dots = MeasurePlainWidth(renderer_, style.font, u"...");
  int padding = font_.paddingEllipsis;
  size_t cut = at;
  // With a width of 100, the pen at 95 and dots of 12, 107 is too much. If the last glyphs are 5
  // and 6 wide from the end, freeing 5 leaves 102 and freeing both leaves 96, so the cut falls on
  // the second-last glyph. If the look-back is not enough, the cut stays at `at`.
  if (pen_ + padding + dots >= maxWidth_) {
    int freed = 0;
    for (size_t k = 1; k <= std::min(kEllipsisLookBack, lastGlyphs_.size()); k++) {
      const Placed& glyph = lastGlyphs_[lastGlyphs_.size() - k];
      freed += glyph.width;
      if (pen_ + padding + dots - freed < maxWidth_) {
        cut = glyph.index;
        break;
      }
    }
  }
  text_support::CutWithEllipsis(text, static_cast<int>(cut), rtl_);
  // Left-to-right text counts as filling the whole width after a cut, whatever the dots really
  // reach.
  pen_ = rtl_ ? pen_ - padding : maxWidth_;
  textWidth_ = std::max(textWidth_, pen_);
  return true;
}

// Changes `text` in place. Shaping comes first because it can change which glyphs are measured,
// and the reversal comes last because breaking needs the reading order.
TSizeIG TTrueTypeLayout::Run(std::u16string& text, int flags, int maxWidth, TTextLines* lines, int maxLines) {
  if (rtl_) ShapeArabicText(text);
  TTextStyle style(renderer_, font_);
  if (style.size == nullptr) return TSizeIG();
  renderer_.SelectSize(style.size);
  maxWidth_ = maxWidth;
  maxLines_ = maxLines;
  lines_ = lines;
  const bool wrap = (flags & TextWordBreak) != 0;
  const bool ellipsis = (flags & TextWordEllipsis) != 0;
  StartLine(style);
  bool anyLineEnded = false;

  size_t i = 0;
  while (i < text.size()) {
    char16_t unit = text[i];
    size_t next = i + 1;
    if (rich_ && unit == u'\\') {
      TRichTag tag = ReadRichTag(text, i);
      next = tag.next;
      unit = 0;
      if (tag.kind == TRichTag::kChar) {
        unit = tag.unit;
      } else if (tag.kind == TRichTag::kImage) {
        // May insert a unit at `next`. The index stays right, and the loop reads the text's size
        // anew each time.
        PlaceImage(text, next, tag);
      } else {
        style.Apply(tag);
      }
    }
    if (unit == 0 || unit == u'\r') {
      i = next;
      continue;
    }
    if (unit == u'\n') {
      if (wrap) {
        EndLine(pen_, blanks_, 1, lineHeight_);
        anyLineEnded = true;
        // When only returns follow, the height is not raised, so they add no empty lines to the
        // measured extent.
        if (!text_support::OnlyReturnsFrom(text, next)) textHeight_ = lineTop_;
        StartLine(style);
      }
      i = next;
      continue;
    }
    TCachedChar* glyph = renderer_.GetGlyph(style.size, unit);
    pen_ += TPDAUIEngineFontRendererTTF::PairSpacing(previous_, unit, style.font.bold);
    if (firstGlyph_) pen_ -= glyph->left;
    int advance = Advance(style, glyph, unit);
    // Tests the glyph's own width and not its advance, so spacing after the last glyph may pass
    // the edge. A width of 0 or less means no limit.
    if (maxWidth_ > 0 && pen_ + glyph->width > maxWidth_) {
      bool lastLine = maxLines_ != -1 && lineIndex_ >= maxLines_ - 1;
      // The last permitted line is not broken; what remains stays on it. A word without a break
      // place also runs on, unless the dots apply below.
      if (wrap && breakAt_ >= 0 && !lastLine) {
        size_t at = static_cast<size_t>(breakAt_);
        // Uses the values saved at the break place, because the glyphs measured since then belong
        // to the next line.
        EndLine(breakWidth_, breakBlanks_, 0, breakHeight_ > 0 ? breakHeight_ : lineHeight_);
        anyLineEnded = true;
        textHeight_ = lineTop_;
        // A blank is used up by the break; any other break character stays on its line.
        if (text[at] == u' ') {
          // A blank at 2 becomes '\n' and the walk resumes at 3; another break unit at 2 gets a
          // '\n' at 3 and the walk resumes at 4. Either way the new '\n' is stepped over, since
          // its line has already been ended.
          text[at] = u'\n';
        } else {
          text.insert(at + 1, 1, u'\n');
          at++;
        }
        StartLine(style);
        i = at + 1;
        continue;
      }
      bool fewUnits = breakAt_ < 0 && static_cast<int>(text.size()) < pen_ + 5;
      // Without a line limit, any overflow that could not be broken is cut. With a limit, the text
      // must also be wrapped, and be on its last line or meet the `fewUnits` test.
      if (ellipsis && (maxLines_ == -1 || (wrap && (lastLine || fewUnits)))) {
        CutWithEllipsis(text, i, style);
        break;
      }
    }
    if (unit == u' ') blanks_++;
    pen_ += advance;
    firstGlyph_ = false;
    lineHeight_ = std::max(lineHeight_, style.size->lineHeight);
    // Descenders are compared as signed values, so the minimum is the deepest one.
    lineDescender_ = std::min(lineDescender_, style.size->descender);
    lastGlyphs_.push_back({i, glyph->width});
    if (text_support::IsBreakUnit(unit)) {
      breakAt_ = static_cast<long>(i);
      // A blank at the break disappears, so its glyph width is taken off and it is not counted
      // among the blanks that justification stretches.
      breakWidth_ = unit == u' ' ? pen_ - glyph->width : pen_;
      breakHeight_ = lineHeight_;
      breakBlanks_ = unit == u' ' ? blanks_ - 1 : blanks_;
    }
    previous_ = unit;
    i = next;
  }
  int lastHeight = breakAt_ >= 0 && breakHeight_ > 0 ? breakHeight_ : lineHeight_;
  // The last line is recorded even for an empty text, and always as a paragraph end, so it is not
  // justified.
  if (lines_ != nullptr) lines_->Add(pen_, blanks_, 1, lastHeight, lineDescender_);
  textWidth_ = std::max(textWidth_, pen_);
  // A floating image can reach further down than the text beside it.
  textHeight_ = std::max(textHeight_ + lastHeight, floatBottom_);
  if (rtl_) text_support::ReverseForRtl(text, anyLineEnded);
  return TSizeIG(textWidth_, textHeight_);
}

// ---------------------------------------------------------------------------------------
// The renderer's measuring operations

namespace {

bool WantsRichText(const TPDAUIEngineFontDescriptor& font, const DString& text) {
  return font.richText || StartsWithRichTextMarker(text);
}

// LaidOutForDrawing converts by the same rule; if the two differed, the measured text would not be
// the drawn one.
std::u16string TextOf(const TPDAUIEngineFontDescriptor& font, const DString& text) {
  return font.simplifyCharacters ? text_support::ToUtf16Simplified(text) : text_support::ToUtf16(text);
}

}  // namespace

int TPDAUIEngineFontRendererTTF::PrepareFont(TPDAUIEngineFontDescriptor&) {
  return 0;
}

// Everything a layout's result depends on: the text with its code page, the descriptor's
// size and style flags, the caller's limits and the skin's direction, scale and size steps.
std::string TPDAUIEngineFontRendererTTF::MeasureKey(char what, const TPDAUIEngineFontDescriptor& font,
                                                    const DString& text, int a, int b) {
  std::string key;
  MeasureKeyInto(key, what, font, text, a, b, 0);
  return key;
}

void TPDAUIEngineFontRendererTTF::MeasureKeyInto(std::string& key, char what,
                                                 const TPDAUIEngineFontDescriptor& font, const DString& text,
                                                 int a, int b, int c) {
  struct {
    int32_t size, a, b, c, codepage, threshold, rtlIncrement;
    float scale;
    int16_t paddingEllipsis, orientation;
    char what, bold, italic, underline, bordered, simplify, rich, rtl;
  } fixed;
  // The struct's raw bytes become the key, so unused padding must be zero too, or equal fonts
  // would give different keys. A new property that affects the layout has to be added here.
  std::memset(&fixed, 0, sizeof fixed);
  fixed.size = font.size;
  fixed.a = a;
  fixed.b = b;
  fixed.c = c;
  fixed.codepage = text.GetCodepage();
  fixed.threshold = text_support::SizeThreshold();
  fixed.rtlIncrement = text_support::RtlSizeIncrement();
  fixed.scale = text_support::SkinScale();
  fixed.paddingEllipsis = font.paddingEllipsis;
  fixed.orientation = font.orientation;
  fixed.what = what;
  fixed.bold = font.bold;
  fixed.italic = font.italic;
  fixed.underline = font.underline;
  fixed.bordered = font.bordered;
  fixed.simplify = font.simplifyCharacters;
  fixed.rich = font.richText;
  fixed.rtl = text_support::SkinRtl();
  key.assign(reinterpret_cast<const char*>(&fixed), sizeof fixed);
  // The length is passed so that a zero byte in the text does not cut the key short.
  key.append(text.c_str(), static_cast<size_t>(text.Length()));
}

TSizeIG TPDAUIEngineFontRendererTTF::MeasureText(TPDAUIEngineFontDescriptor& font, const DString& text,
                                                 int maxWidth, int flags) {
  if (font.size <= text_support::SizeThreshold()) return TSizeIG();
  // The letter keeps these entries apart from those of GetTextHeight, which share the map but give
  // the two numbers another meaning.
  std::string key = MeasureKey('m', font, text, maxWidth, flags);
  auto known = measured_.find(key);
  if (known != measured_.end()) return known->second;
  std::u16string units = TextOf(font, text);
  TTrueTypeLayout layout(*this, font, WantsRichText(font, text));
  TSizeIG size = layout.Run(units, flags, maxWidth, nullptr, -1);
  // Swapped before it is stored, so a cached size is already turned: 100 by 20 becomes 20 by 100.
  if (text_support::QuarterTurns(font.orientation) != 0) std::swap(size.cx, size.cy);
  if (measured_.size() >= kMeasuredLimit) measured_.clear();
  measured_.emplace(std::move(key), size);
  return size;
}

int TPDAUIEngineFontRendererTTF::GetTextHeight(TPDAUIEngineFontDescriptor& font, const DString& text,
                                               int maxLines, int maxWidth) {
  if (maxLines == 0) return 0;
  std::string key = MeasureKey('h', font, text, maxLines, maxWidth);
  auto known = measured_.find(key);
  if (known != measured_.end()) return known->second.cy;
  std::u16string units = TextOf(font, text);
  TTextLines lines;
  TTrueTypeLayout layout(*this, font, WantsRichText(font, text));
  TSizeIG size = layout.Run(units, TextWordBreak, maxWidth, &lines, maxLines);
  // A limited height adds up only the first lines, because breaks in the text itself can produce
  // more than `maxLines`. The unlimited height also covers a floating image below the text.
  int height = maxLines < 0 ? size.cy : lines.HeightOfFirst(maxLines);
  if (measured_.size() >= kMeasuredLimit) measured_.clear();
  measured_.emplace(std::move(key), TSizeIG(0, height));
  return height;
}

int TPDAUIEngineFontRendererTTF::FitFontSize(TPDAUIEngineFontDescriptor& font, const DString& text,
                                             const TRectIG& rect, int flags, int maxLines) {
  std::u16string units = TextOf(font, text);
  bool rich = WantsRichText(font, text);
  TPDAUIEngineFontDescriptor trial = font;
  // Tries 8, 10 and so on up to 98 and returns the step before the first that does not fit: 12 if
  // 14 is too big, 6 if even 8 is. If all fit, the answer is 99.
  for (int size = 8; size < 100; size += 2) {
    trial.size = size;
    // Each trial needs the untouched text, since Run may have altered the last copy.
    std::u16string copy = units;
    TTrueTypeLayout layout(*this, trial, rich);
    TSizeIG extent = layout.Run(copy, flags, kNoLimitWidth, nullptr, maxLines);
    if (extent.cx > rect.Width() + 1 || extent.cy > rect.Height()) return size == 8 ? 6 : size - 2;
  }
  return 99;
}
