/*
 * Stateless helpers for drawing text read the skin, convert and edit UTF-16 strings, read font
 * files and turn rectangles. The skin readers go through the current settings on each call, so a
 * skin change shows at the next call and nothing is cached. The string edits work in place on the
 * caller's text.
 */
#include "uiengine/fonts/TextSupport.h"

#include <algorithm>

#include "platform/engine/FicheroKDX.h"
#include "platform/engine/StringNomFitx.h"
#include "uiengine/SkinSettings.h"

namespace text_support {

bool SkinRtl() {
  return TPDAUIEngineSkinSettings::Current != nullptr && TPDAUIEngineSkinSettings::Current->rtl;
}

float SkinScale() {
  return TPDAUIEngineSkinSettings::Current != nullptr ? TPDAUIEngineSkinSettings::Current->scale : 1.0f;
}

int RtlSizeIncrement() {
  // SkinRtl is true only when skin settings exist, so this branch may read them without a null
  // check of its own.
  return SkinRtl() ? TPDAUIEngineSkinSettings::Current->fontSizeIncrementRTL : 0;
}

int SizeThreshold() {
  int increment =
      TPDAUIEngineSkinSettings::Current != nullptr ? TPDAUIEngineSkinSettings::Current->fontSizeIncrement : 0;
  // With increments of 3 and, for a right-to-left skin, 1, the threshold is 3 + 1 + 2 = 6.
  return increment + RtlSizeIncrement() + 2;
}

std::u16string ToUtf16(const DString& text) {
  if (text.Length() == 0) return std::u16string();
  DUString wide(text.c_str(), -1, text.GetCodepage());
  return std::u16string(wide.c_str());
}

std::u16string ToUtf16Simplified(const DString& text) {
  DString simple = text;
  simple.SimplificaAcentosEnyesEtc();
  return ToUtf16(simple);
}

bool IsBreakUnit(char16_t unit) {
  switch (unit) {
    case u' ':
    case u'(':
    case u')':
    case u'+':
    case u'-':
    case u'.':
    case u'[':
    case u']':
    case u'_':
      return true;
    default:
      return false;
  }
}

// A position at or past the end gives true, since no unit is left to object.
bool OnlyReturnsFrom(const std::u16string& text, size_t from) {
  for (size_t i = from; i < text.size(); i++)
    if (text[i] != u'\r') return false;
  return true;
}

void CutWithEllipsis(std::u16string& text, int at, bool rtl) {
  size_t from = static_cast<size_t>(std::clamp(at, 0, static_cast<int>(text.size())));
  // Ten units cut at 4 keep 4, add 3 dots and 3 fillers, ten again. Five units cut at 4 have no
  // rest and grow to 7.
  size_t rest = text.size() > from + 3 ? text.size() - from - 3 : 0;
  text.resize(from);
  text += u"...";
  text.append(rest, rtl ? u'\n' : u' ');
}

void ReverseForRtl(std::u16string& text, bool perLine) {
  if (!perLine) {
    std::reverse(text.begin(), text.end());
    return;
  }
  size_t start = 0;
  // The search restarts after each line feed, which stays in place: "ab\ncd" becomes "ba\ndc". The
  // last line sets start past the size, which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    std::reverse(text.begin() + static_cast<ptrdiff_t>(start), text.begin() + static_cast<ptrdiff_t>(end));
    start = end + 1;
  }
}

bool ReadWholeFile(const DString& path, std::vector<uint8_t>& bytes) {
  TFicheroKDX file;
  DString error;
  if (!file.Abre(path, KDX_BINARY_READ, error)) return false;
  int size = file.FileSize();
  bool ok = size >= 0;
  if (ok) {
    bytes.resize(static_cast<size_t>(size));
    // An empty file is a success without a read; a short read is a failure, though bytes keeps its
    // new size.
    ok = size == 0 || file.Lee(bytes.data(), size) == size;
  }
  file.CierraEx();
  return ok;
}

DString FamilyOfFile(const DString& path) {
  DString name = TStringNomFitx(path).nom_fitx_ext();
  int dot = name.strchr('.');
  return dot < 0 ? name : name.SubString(0, dot);
}

bool IsLight(TColorIG color) {
  return color.R() > 125 && color.G() > 125 && color.B() > 125;
}

TRectIG TurnInPlace(const TRectIG& rect) {
  TRectIG turned = rect;
  turned.Resize_Center(rect.Height(), rect.Width());
  return turned;
}

TRectIG RotateAbout(const TRectIG& rect, const TRectIG& about, int turn) {
  // Centre coordinates doubled, so that odd sizes turn without losing half pixels.
  int cx2 = about.left + about.right, cy2 = about.top + about.bottom;
  // With about (0, 0, 10, 4), sum is 7 and diff is -3. Turning that same rectangle by 90 gives (3,
  // -3, 7, 7): 4 wide, 10 high, still centred on (5, 2).
  int sum = (cx2 + cy2) / 2, diff = (cy2 - cx2) / 2;
  if (turn == 90) return TRectIG(sum - rect.bottom, rect.left + diff, sum - rect.top, rect.right + diff);
  if (turn == -90) return TRectIG(rect.top - diff, sum - rect.right, rect.bottom - diff, sum - rect.left);
  return rect;
}

int QuarterTurns(int orientation) {
  // Narrowing to 16 bits makes 65446 equal -90 before the comparison; angles such as 180 count as
  // unturned.
  int16_t value = static_cast<int16_t>(orientation);
  if (value == 90) return 90;
  if (value == -90) return -90;
  return 0;
}

}  // namespace text_support
