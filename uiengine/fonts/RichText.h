// The rich-text markup of the TrueType renderer: a backslash starts a tag that runs to
// the next ';'. The layout and the drawing walk the same text and read its tags here.
#pragma once

#include <cstddef>
#include <string>

#include "base/DString.h"

class TDibIG;
class TPDAUIEngineImageCallback;

struct TRichTag {
  enum Kind {
    kChar,  // stands for a character: a line break, a tab or a backslash
    kBold,
    kBoldOff,
    kItalic,
    kItalicOff,
    kUnderline,
    kUnderlineOff,
    kFontSizeReset,
    kFontSize,
    kImage,
    kLeft,
    kRight,
    kCenter,
    kJustify,
    kColor,
    kColorReset,
    kBgColor,
    kBgColorReset,
    kOther,  // read and ignored
  };

  Kind kind = kOther;
  char16_t unit = 0;  // kChar
  DString value;      // the text after ':'
  size_t next = 0;    // where the text goes on after the tag
};

// Reads the tag that starts with the backslash at text[at]. A backslash that no ';'
// follows is no tag: it stands for itself.
TRichTag ReadRichTag(const std::u16string& text, size_t at);

// Whether the text itself asks for rich text ("\orvarichtext;" at its start).
bool StartsWithRichTextMarker(const DString& text);

// The size after a font-size tag; the size unchanged when the result would not be above 0.
int ApplyFontSizeTag(int size, const TRichTag& tag, int descriptorSize);

// An inline or floating image of an image tag.
struct TRichImage {
  TDibIG* image = nullptr;
  int width = 0;
  int height = 0;
  bool floating = false;  // align "left"
  int horizontalMargin = 10;
  int verticalMargin = 5;
};

// Resolves an image tag through the callback; false when there is no image.
bool ResolveRichImage(const TRichTag& tag, const TPDAUIEngineImageCallback& callback, TRichImage& out);
