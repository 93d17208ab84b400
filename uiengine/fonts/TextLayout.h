// The text engine of the TrueType renderer: one walk over a UTF-16 text that applies the
// rich-text markup, breaks lines, cuts overflowing text with "..." and reverses
// right-to-left text, and the drawing walk that follows its results.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/GraphicTypes.h"
#include "uiengine/fonts/FontRendererTTF.h"
#include "uiengine/fonts/RichText.h"

// What a layout found per line, one entry per line in order.
struct TTextLines {
  std::vector<int> width;
  std::vector<int> blanks;
  std::vector<int> paragraphEnd;  // 1: ended at '\n' or the end; 0: wrapped
  std::vector<int> height;
  std::vector<int> descender;

  int Count() const { return static_cast<int>(width.size()); }
  void Add(int lineWidth, int lineBlanks, int end, int lineHeight, int lineDescender);
  // Heights of the first n lines added up; lines that do not exist add nothing.
  int HeightOfFirst(int n) const;
};

// A text laid out for drawing in a rectangle of some width: the units as the layout left
// them (broken, cut and reversed), its lines and extent, and the flags to draw it with (a
// centred line too wide for its rectangle is drawn from the left, cut with "...").
struct TLaidOutText {
  std::u16string units;
  TTextLines lines;
  TSizeIG extent;
  int flags = 0;
};

// The descriptor and size record in force while markup switches styles and sizes; the
// caller's descriptor is never changed.
class TTextStyle {
 public:
  TTextStyle(TPDAUIEngineFontRendererTTF& renderer, const TPDAUIEngineFontDescriptor& font);
  // Applies a bold, italic, underline or size tag; other tags change nothing.
  void Apply(const TRichTag& tag);

  TPDAUIEngineFontDescriptor font;
  TPDAUIEngineFontRendererTTF::TCachedSize* size;

 private:
  void Reselect();

  TPDAUIEngineFontRendererTTF& renderer_;
  int callerSize_;
};

class TTrueTypeLayout {
 public:
  TTrueTypeLayout(TPDAUIEngineFontRendererTTF& renderer, const TPDAUIEngineFontDescriptor& font, bool rich);

  // Lays the text out (changing it in place) and answers its width and height. A max width
  // of 0 or less sets no limit; max lines -1 allows all lines.
  TSizeIG Run(std::u16string& text, int flags, int maxWidth, TTextLines* lines, int maxLines);

 private:
  struct Placed {
    size_t index;
    int width;
  };

  void EndLine(int lineWidth, int lineBlanks, int paragraphEnd, int lineHeight);
  void StartLine(const TTextStyle& style);
  bool PlaceImage(std::u16string& text, size_t after, const TRichTag& tag);
  // The pen advance of a glyph, tabs and borders included.
  int Advance(const TTextStyle& style, const TPDAUIEngineFontRendererTTF::TCachedChar* glyph, char16_t unit);
  bool CutWithEllipsis(std::u16string& text, size_t at, const TTextStyle& style);

  TPDAUIEngineFontRendererTTF& renderer_;
  const TPDAUIEngineFontDescriptor& font_;
  bool rich_;
  bool rtl_;
  int maxWidth_ = 0;
  int maxLines_ = -1;
  TTextLines* lines_ = nullptr;

  // Line state.
  int pen_ = 0;
  int lineTop_ = 0;
  int lineHeight_ = 0;
  int lineDescender_ = 0;
  int lineIndex_ = 0;
  long breakAt_ = -1;
  int breakWidth_ = 0;
  int breakHeight_ = 0;
  int breakBlanks_ = 0;
  int blanks_ = 0;
  bool firstGlyph_ = true;
  char16_t previous_ = 0;
  std::vector<Placed> lastGlyphs_;
  int floatRight_ = 0;
  int floatBottom_ = 0;
  int textWidth_ = 0;
  int textHeight_ = 0;
};

// Pen advance of a tab at a pen position counted from the line's start: to the next stop
// of four widths of the letter 'a', or a blank's advance when 'a' has no width.
int TabAdvanceAt(TPDAUIEngineFontRendererTTF& renderer, TPDAUIEngineFontRendererTTF::TCachedSize* size,
                 int pen);

// The width of a text measured without limits or flags, as the layout's own helpers need.
int MeasurePlainWidth(TPDAUIEngineFontRendererTTF& renderer, const TPDAUIEngineFontDescriptor& font,
                      const std::u16string& text);
