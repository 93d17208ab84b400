// Pieces that the text renderers share: the skin values they read, the conversion of a
// text into UTF-16, break characters, the "..." cut and right-to-left reversal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/DString.h"
#include "platform/engine/GraphicTypes.h"

namespace text_support {

// The skin's right-to-left setting and layout scale (off and 1 without skin settings).
bool SkinRtl();
float SkinScale();
// Font-size increment for right-to-left skins (0 otherwise).
int RtlSizeIncrement();
// Sizes at or below this draw nothing: the skin's font-size increments plus 2.
int SizeThreshold();

// The text in UTF-16, converted from its own code page.
std::u16string ToUtf16(const DString& text);
// The same, with accents and the like simplified first.
std::u16string ToUtf16Simplified(const DString& text);

// Characters after which a line may wrap.
bool IsBreakUnit(char16_t unit);

// True when nothing but '\r' follows position `from`: a line break there ends the text
// and opens no line of its own.
bool OnlyReturnsFrom(const std::u16string& text, size_t from);

// Ends the text with "..." from position `at` (clamped to the text): what follows the dots
// is kept as blanks (line breaks for right-to-left text), so the text keeps its length when
// it was long enough, and grows by what the dots need when it was not.
void CutWithEllipsis(std::u16string& text, int at, bool rtl);

// Reverses each line (between '\n') or, when no line was broken, the whole text.
void ReverseForRtl(std::u16string& text, bool perLine);

// The whole file through the engine library's file stream; false when it cannot be read.
bool ReadWholeFile(const DString& path, std::vector<uint8_t>& bytes);
// The family a font file gives when none is said: its name cut at the first '.'.
DString FamilyOfFile(const DString& path);

// A colour counts as light when each of its three channels exceeds 125.
bool IsLight(TColorIG color);

// The rectangle with width and height exchanged about its own centre.
TRectIG TurnInPlace(const TRectIG& rect);
// The rectangle turned by a quarter turn (90 clockwise on screen, -90 the other way) about
// the centre of `about`.
TRectIG RotateAbout(const TRectIG& rect, const TRectIG& about, int turn);

// Orientation of a descriptor: 90, -90 (which the 16-bit field may hold as 65446) or 0.
int QuarterTurns(int orientation);

}  // namespace text_support
