// Drawing of a laid-out text by the TrueType renderer: the walk follows the layout's line
// results and the markup in the (already broken, cut and reversed) text.
#include <algorithm>

#include "platform/engine/IDC.h"
#include "uiengine/fonts/TextLayout.h"
#include "uiengine/fonts/TextSupport.h"

using TCachedChar = TPDAUIEngineFontRendererTTF::TCachedChar;
using TCachedSize = TPDAUIEngineFontRendererTTF::TCachedSize;

namespace {

// Has to equal the constant of the same name in TextLayout.cpp: the layout decides with it whether
// text goes below a floating image, and the painter must come to the same decision.
constexpr int kFloatRoomLeft = 50;  // pixels, times the layout scale

// Gives `fallback` for a line that the layout did not record, so callers need not check the index.
int LineValue(const std::vector<int>& values, int line, int fallback) {
  return line >= 0 && line < static_cast<int>(values.size()) ? values[static_cast<size_t>(line)] : fallback;
}

// Draws the units in one pass and does not look for line breaks itself: each '\n' moves it to the
// next entry of `lines_`. Its pen therefore has to follow the same steps as TTrueTypeLayout::Run,
// with the same style changes and wrap flag, or glyphs drift from the recorded widths. It keeps
// references to the lines and the caller's font, which must outlive it.
class TTrueTypePainter {
 public:
  enum Align { kLeft, kCenter, kRight };

  TTrueTypePainter(TPDAUIEngineFontRendererTTF& renderer, IDC& dc, const TPDAUIEngineFontDescriptor& font,
                   TColorIG color, const TRectIG& area, int flags, int maxLines, const TTextLines& lines,
                   bool rich, int turn)
      : renderer_(renderer),
        dc_(dc),
        callerColor_(color),
        area_(area),
        wrap_((flags & TextWordBreak) != 0),
        maxLines_(maxLines),
        lines_(lines),
        rich_(rich),
        turn_(turn),
        style_(renderer, font),
        color_(color),
        align_((flags & TextRight)    ? kRight
               : (flags & TextCenter) ? kCenter
                                      : kLeft),
        justify_((flags & TextJustify) != 0),
        callerFont_(font) {
    TRectIG client;
    dc.GetClientRect(client);
    clientBottom_ = client.bottom;
  }

  // Without a size record there is no face to draw from, so nothing is painted.
  void Paint(const std::u16string& text) {
    if (style_.size == nullptr) return;
    x_ = FirstLineStart();
    y_ = area_.top;
    size_t i = 0;
    while (i < text.size()) {
      char16_t unit = text[i];
      size_t next = i + 1;
      if (rich_ && unit == u'\\') {
        TRichTag tag = ReadRichTag(text, i);
        next = tag.next;
        // Zero marks a tag that stands for no character. It changes the state and draws nothing.
        unit = tag.kind == TRichTag::kChar ? tag.unit : 0;
        if (unit == 0) ApplyTag(tag);
      }
      i = next;
      if (unit == 0 || unit == u'\r') continue;
      if (unit == u'\n') {
        // Without word break the layout does not end a line here either, so the text runs on along
        // the same line.
        if (!wrap_) continue;
        if (!NextLine()) return;
        continue;
      }
      // A line needs 3 pixels above the bottom edge: with the bottom at 100 it is drawn from 97
      // but not from 98. For turned text y_ is still an unturned position, so it is not compared
      // with the client area.
      if (y_ + 3 > area_.bottom || (turn_ == 0 && y_ + 3 > clientBottom_)) return;
      PaintGlyph(unit);
    }
  }

 private:
  // Measured when first needed: most texts are one line, which never asks.
  int BlankWidth() {
    if (blankWidth_ < 0) blankWidth_ = MeasurePlainWidth(renderer_, callerFont_, u" ");
    return blankWidth_;
  }

  // Used for the lines after the first, with a blank's width added to the room. In an area from 0
  // to 200 with a blank of 4, a line of 104 starts at 100 when right-aligned and at 50 when
  // centred. FirstLineStart leaves the blank out and gives 96 and 48.
  int StartFor(int lineWidth) {
    switch (align_) {
      case kRight:
        return area_.right + BlankWidth() - lineWidth;
      case kCenter:
        return area_.left + (area_.Width() + BlankWidth() - lineWidth) / 2;
      default:
        return area_.left;
    }
  }

  int FirstLineStart() const {
    int width = LineValue(lines_.width, 0, 0);
    switch (align_) {
      case kRight:
        return area_.right - width;
      case kCenter:
        return area_.left + (area_.Width() - width) / 2;
      default:
        return area_.left;
    }
  }

  bool NextLine() {
    // Read before line_ moves on, because y_ must grow by the height of the line just finished.
    int finished = LineValue(lines_.height, line_, style_.size->lineHeight);
    line_++;
    // With a limit of 2, the break after the second line makes line_ 2 and ends the painting.
    if (maxLines_ != -1 && line_ >= maxLines_) return false;
    y_ += finished;
    x_ = StartFor(LineValue(lines_.width, line_, 0));
    // Lines that start above the lower edge of a floating image are pushed to its right.
    // floatRight_ is a distance from the left edge of the area, so it can be added to the start.
    if (y_ < floatBottom_) x_ += floatRight_;
    previous_ = 0;
    firstGlyph_ = true;
    blankOnLine_ = 0;
    return true;
  }

  // A change of alignment shows from the next line on, because x_ of the current line is already
  // set. Justified text starts at the left, and its extra width goes into the blanks.
  void ApplyTag(const TRichTag& tag) {
    switch (tag.kind) {
      case TRichTag::kImage:
        return PaintImage(tag);
      case TRichTag::kLeft:
        align_ = kLeft;
        justify_ = false;
        return;
      case TRichTag::kRight:
        align_ = kRight;
        justify_ = false;
        return;
      case TRichTag::kCenter:
        align_ = kCenter;
        justify_ = false;
        return;
      case TRichTag::kJustify:
        align_ = kLeft;
        justify_ = true;
        return;
      case TRichTag::kColor:
        color_.DecodeFromString(tag.value.c_str());
        return;
      case TRichTag::kColorReset:
        color_ = callerColor_;
        return;
      case TRichTag::kBgColor:
        // A false result leaves the background as it was, so an earlier one stays switched on.
        hasBackground_ = background_.DecodeFromString(tag.value.c_str()) || hasBackground_;
        return;
      case TRichTag::kBgColorReset:
        hasBackground_ = false;
        return;
      default:
        style_.Apply(tag);
        return;
    }
  }

  // Mirrors TTrueTypeLayout::PlaceImage: the pen has to move by the same amounts, or the text
  // after the image no longer fits its line's width.
  void PaintImage(const TRichTag& tag) {
    TRichImage image;
    const TPDAUIEngineImageCallback callback =
        renderer_.manager != nullptr ? renderer_.manager->imageCallback : TPDAUIEngineImageCallback();
    if (!ResolveRichImage(tag, callback, image) || x_ > area_.right) return;
    dc_.StretchDIBits(TRectIG(x_, y_, x_ + image.width, y_ + image.height),
                      TRectIG(0, 0, image.image->Width(), image.image->AbsHeight()), image.image,
                      0x00CC0020u);
    if (!image.floating) {
      x_ += image.width;
      return;
    }
    x_ += image.width + image.horizontalMargin;
    int right = x_ - area_.left;
    int room = static_cast<int>(kFloatRoomLeft * text_support::SkinScale());
    // For an area of 300, an image of 100 with margin 10 at the left edge leaves 190, and the
    // following lines start at 110. An image of 150 leaves 140, still enough at scale 1, where 50
    // is needed; with less room no offset is kept.
    if (area_.Width() - right < room) return;  // the layout moved the text below it
    floatRight_ = right;
    floatBottom_ = y_ + image.height + image.verticalMargin;
  }

  // Extra pixels of the next blank of a justified line.
  int JustifyShare() {
    // The last line of a paragraph is not stretched. A line without a record counts as such a line
    // through the fallback of 1.
    if (!justify_ || LineValue(lines_.paragraphEnd, line_, 1) != 0) return 0;
    int n = LineValue(lines_.blanks, line_, 0);
    if (n <= 0) return 0;
    int extra = area_.Width() + BlankWidth() - LineValue(lines_.width, line_, 0);
    int share = extra / n;
    // The first blank takes the remainder so that the shares add up exactly: 17 extra pixels over
    // 3 blanks give 7, 5 and 5.
    return blankOnLine_++ == 0 ? extra - (n - 1) * share : share;
  }

  void PaintGlyph(char16_t unit) {
    TCachedSize* size = style_.size;
    const TCachedChar* glyph = renderer_.GetGlyph(size, unit);
    x_ += TPDAUIEngineFontRendererTTF::PairSpacing(previous_, unit, style_.font.bold);
    // Takes off the left bearing so that the first glyph's ink begins at the line's start. This
    // comes before the tab advance, which depends on the pen.
    if (firstGlyph_) x_ -= glyph->left;
    int advance = unit == u'\t' ? TabAdvanceAt(renderer_, size, x_ - area_.left)
                                : glyph->advance + (style_.font.bordered ? 2 : 0);
    if (unit == u' ') advance += JustifyShare();
    // A glyph that starts beyond the right edge is skipped, but the pen still moves, so the state
    // stays in step with the layout.
    if (x_ <= area_.right) {
      TRectIG glyphRect(x_, y_, x_ + glyph->width, y_ + style_.font.size);
      int lineHeight = LineValue(lines_.height, line_, size->lineHeight);
      if (rich_ && lineHeight != size->lineHeight) {
        int lineDescender = LineValue(lines_.descender, line_, size->descender);
        // Puts glyphs of different sizes on one baseline. With a line of height 30 and descender
        // -6, and a glyph size of height 20 and descender -4, the baselines lie at 24 and 16, so
        // the glyph moves down by 8.
        glyphRect.Offset(0, lineHeight + lineDescender - size->lineHeight - size->descender);
      }
      // Filled before the glyph is drawn, as it would cover it otherwise.
      if (hasBackground_) PaintBackgroundBox(glyphRect, glyph->width + advance);
      renderer_.DrawDecoratedGlyph(dc_, style_.font, size, glyph, glyphRect, color_, glyphRect.top, turn_,
                                   &area_);
    }
    x_ += advance;
    previous_ = unit;
    firstGlyph_ = false;
  }

  void PaintBackgroundBox(const TRectIG& glyphRect, int width) {
    TRectIG box(glyphRect.left, glyphRect.top, glyphRect.left + width, glyphRect.bottom);
    if (turn_ != 0) box = text_support::RotateAbout(box, area_, turn_);
    dc_.SetBrush(background_, 0);
    dc_.Rectangle(box);
  }

  TPDAUIEngineFontRendererTTF& renderer_;
  IDC& dc_;
  const TColorIG callerColor_;
  const TRectIG area_;
  const bool wrap_;
  const int maxLines_;
  const TTextLines& lines_;
  const bool rich_;
  const int turn_;
  TTextStyle style_;
  TColorIG color_;
  TColorIG background_;
  bool hasBackground_ = false;
  Align align_;
  bool justify_;
  const TPDAUIEngineFontDescriptor& callerFont_;
  // Negative until BlankWidth has measured it.
  int blankWidth_ = -1;
  int clientBottom_ = 0;
  int x_ = 0;
  int y_ = 0;
  int line_ = 0;
  int blankOnLine_ = 0;
  // Counted from the left edge of the area, while floatBottom_ is an absolute position like y_.
  int floatRight_ = 0;
  int floatBottom_ = 0;
  // Zero at the start of a line, so that no pair spacing is taken from the line before.
  char16_t previous_ = 0;
  bool firstGlyph_ = true;
};

// Vertical placement of the block in an unturned rectangle.
void PlaceVertically(TRectIG& area, const TTextLines& lines, int flags, int maxLines, int size) {
  // Only the top moves. The bottom stays where it was, since the painter uses it as the limit for
  // further lines.
  const bool wrap = (flags & TextWordBreak) != 0;
  const int height = area.Height();
  const int shown = maxLines == -1 ? lines.Count() : std::min(lines.Count(), maxLines);
  if (flags & TextVCenter) {
    if (!wrap) {
      area.top += (height - size) / 2 + 1;
    } else if (maxLines == -1) {
      // The unlimited block is centred by the font size, not by its real line heights, and may
      // start above the rectangle: 4 lines of 12 in a height of 40 give (40 - 48) / 2 + 1 = -3.
      // The limited case below uses real heights and does not go above the top.
      area.top += (height - lines.Count() * size) / 2 + 1;
    } else {
      area.top = std::max(area.top, area.top + (height - lines.HeightOfFirst(shown)) / 2);
    }
  } else if (flags & TextBottom) {
    if (!wrap) {
      area.top = area.bottom - LineValue(lines.height, 0, size);
    } else if (maxLines != -1) {
      area.top = area.bottom - lines.HeightOfFirst(shown);
    }
  }
}

// The layout of a text for drawing; a centred line too wide for its rectangle is laid out
// again from the left, cut with "...".
void LayOutForDrawing(TPDAUIEngineFontRendererTTF& renderer, const TPDAUIEngineFontDescriptor& font,
                      const std::u16string& original, bool rich, int width, int flags, int maxLines,
                      TLaidOutText& out) {
  // Run rewrites the text it is given, so it works on a copy, and `original` remains for a second
  // pass.
  out.units = original;
  out.extent = TTrueTypeLayout(renderer, font, rich).Run(out.units, flags, width, &out.lines, maxLines);
  if ((flags & TextCenter) && out.extent.cx > width && out.lines.Count() <= 3) {
    flags &= ~TextCenter;
    // When the caller already asked for an ellipsis, the first layout stands and only the centring
    // is dropped.
    if (!(flags & TextWordEllipsis)) {
      flags |= TextWordEllipsis;
      out.units = original;
      // Run appends to the lines, so those of the first pass have to go.
      out.lines = TTextLines();
      out.extent = TTrueTypeLayout(renderer, font, rich).Run(out.units, flags, width, &out.lines, maxLines);
    }
  }
  // DrawText must paint with these flags and not the caller's, because the centring may have been
  // removed.
  out.flags = flags;
}

}  // namespace

// Null for an empty text. Rich texts are laid out afresh each time (into `fresh`): their
// images come from the callback, which may answer otherwise from one draw to the next.
const TLaidOutText* TPDAUIEngineFontRendererTTF::LaidOutForDrawing(const TPDAUIEngineFontDescriptor& font,
                                                                   const DString& text, bool rich, int width,
                                                                   int flags, int maxLines,
                                                                   TLaidOutText& fresh) {
  if (!rich) {
    // The key is used again for the insertion at the end, so nothing in between may overwrite
    // laidOutKey_.
    MeasureKeyInto(laidOutKey_, 'd', font, text, width, flags, maxLines);
    auto known = laidOut_.find(laidOutKey_);
    if (known != laidOut_.end()) return known->second.get();
  }
  const std::u16string original =
      font.simplifyCharacters ? text_support::ToUtf16Simplified(text) : text_support::ToUtf16(text);
  if (original.empty()) return nullptr;
  LayOutForDrawing(*this, font, original, rich, width, flags, maxLines, fresh);
  if (rich) return &fresh;
  // Clearing frees every kept layout, so a pointer returned earlier is good only until the next
  // call. DrawText finishes with its pointer before then.
  if (laidOut_.size() >= kLaidOutLimit) laidOut_.clear();
  auto kept = laidOut_.emplace(laidOutKey_, std::make_unique<TLaidOutText>(std::move(fresh)));
  return kept.first->second.get();
}

int TPDAUIEngineFontRendererTTF::DrawText(IDC& dc, TPDAUIEngineFontDescriptor& font, TColorIG textColor,
                                          const TColorIG* backgroundColor, const DString& text, TRectIG& rect,
                                          int flags, int maxLines) {
  if (font.size <= text_support::SizeThreshold()) return 0;
  // Only measures: the rectangle takes the text's size from its top left corner, and nothing is
  // drawn.
  if (flags & TextCalcRect) {
    TSizeIG extent = MeasureText(font, text, rect.Width(), flags);
    rect.right = rect.left + extent.cx;
    rect.bottom = rect.top + extent.cy;
    return extent.cy;
  }
  const bool rich = font.richText || StartsWithRichTextMarker(text);
  const int turn = text_support::QuarterTurns(font.orientation);
  TRectIG area = turn != 0 ? text_support::TurnInPlace(rect) : rect;
  // Holds the layout of a rich text, to which `laid` then points, so it has to live until painting
  // is done.
  TLaidOutText fresh;
  const TLaidOutText* laid = LaidOutForDrawing(font, text, rich, area.Width(), flags, maxLines, fresh);
  if (laid == nullptr) return 0;
  flags = laid->flags;
  const TSizeIG extent = laid->extent;
  if (turn != 0) {
    // Turned text is centred by the height of one line, and the bottom edge then follows from the
    // measured height.
    if (flags & TextVCenter) {
      TCachedSize* size = GetSize(font);
      area.top += (area.Height() - (size != nullptr ? size->lineHeight : font.size)) / 2;
      area.bottom = area.top + extent.cy;
    }
  } else {
    PlaceVertically(area, laid->lines, flags, maxLines, font.size);
  }
  // Fills the caller's rectangle, not the moved area, and comes before the text so as not to hide
  // it.
  if (backgroundColor != nullptr) {
    dc.SetBrush(*backgroundColor, 0);
    dc.Rectangle(rect);
  }
  TTrueTypePainter painter(*this, dc, font, textColor, area, flags, maxLines, laid->lines, rich, turn);
  painter.Paint(laid->units);
  return extent.cy;
}
