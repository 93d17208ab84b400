/*
 * Reads compiled bitmap fonts, finds their glyphs and lays text out with them. The constructor
 * reads the directory of heights and ranges from the whole file, but leaves the packed strips on
 * disk; FindGlyph has a strip unpacked when a character first needs it. Measuring, fitting and
 * drawing all go through Layout, which rewrites the text it is given with line feeds and ellipsis,
 * so callers pass a copy of their own. The range used last is remembered across calls and points
 * into the heights, so it must be cleared whenever they are.
 */
#include "uiengine/fonts/FontRendererCFONT.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/FicheroKDX.h"
#include "platform/engine/IDC.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/Unzip.h"
#include "uiengine/fonts/ArabicShaping.h"
#include "uiengine/fonts/TextSupport.h"

namespace {

constexpr char kEndMarker[] = "CFONTEND";
constexpr size_t kGlyphEntryBytes = 8;
constexpr int kStripWidth = 256;
// Glyph rows are int16 offsets: no strip needs more rows than they can reach.
constexpr int32_t kLargestUnpackedSize = kStripWidth * 32768;
// Line heights beyond this would only overflow the layout's arithmetic.
constexpr int32_t kLargestPixelHeight = 1024;
// FitFontSize lays out with this width so that, in practice, lines end just at the text's own line
// feeds.
constexpr int kNoLimitWidth = 99999;
constexpr size_t kEllipsisLookBack = 6;

// Little-endian reads that never pass the end of the block; a short read fails them all.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool ok() const { return ok_; }
  size_t position() const { return pos_; }
  size_t remaining() const { return size_ - pos_; }

  // The position never passes the size, so remaining() cannot wrap below zero. A failed skip moves
  // nothing.
  bool Skip(size_t n) {
    if (!ok_ || n > remaining()) return ok_ = false;
    pos_ += n;
    return true;
  }
  // The first byte is the lowest: 34 12 gives 0x1234. After a failure it keeps answering 0, which
  // lets callers read several fields and test ok() once.
  uint32_t Unsigned(size_t bytes) {
    uint32_t value = 0;
    if (!ok_ || bytes > remaining()) {
      ok_ = false;
      return 0;
    }
    for (size_t i = 0; i < bytes; i++) value |= uint32_t(data_[pos_ + i]) << (8 * i);
    pos_ += bytes;
    return value;
  }
  int32_t Int32() { return static_cast<int32_t>(Unsigned(4)); }
  // The narrowing cast brings the sign back: bytes FF FF read as 65535 and become -1.
  int16_t Int16() { return static_cast<int16_t>(Unsigned(2)); }
  int8_t Int8() { return static_cast<int8_t>(Unsigned(1)); }
  const uint8_t* Here() const { return data_ + pos_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace

TPDAUIEngineFontRendererCFONT::TPDAUIEngineFontRendererCFONT(const DString& fontPath, const DString& temp)
    : heights(10, 10, true), tempFolder(temp) {
  TStringNomFitx path(fontPath);
  familyName = text_support::FamilyOfFile(path);
  std::vector<uint8_t> bytes;
  if (!text_support::ReadWholeFile(path, bytes)) {
    // When the path cannot be read, the file is looked for once more after stepping up and into
    // "base". If that fails too, the early return leaves valid false and the font manager drops
    // the renderer.
    path.cd("..");
    path.cd("base");
    if (!text_support::ReadWholeFile(path, bytes)) return;
  }
  // Keeps the path that was really read, since Unpack opens the file again by this name.
  fileName = path;
  valid = ReadDirectory(bytes.data(), bytes.size());
  DString nameWithExtension = path.nom_fitx_ext();
  fileList.Inserta(&nameWithExtension);
}

TPDAUIEngineFontRendererCFONT::~TPDAUIEngineFontRendererCFONT() = default;

bool TPDAUIEngineFontRendererCFONT::ReadDirectory(const uint8_t* data, size_t size) {
  heights.Vacia(true);
  // Must go together with the heights, because it points to a range that one of them owns.
  lastRange_ = nullptr;
  ByteReader in(data, size);
  in.Skip(5);
  headerFlag = in.Int8() != 0;
  int32_t heightCount = in.Int32();
  // A font without heights could not answer any size.
  if (!in.ok() || heightCount <= 0) return false;
  for (int32_t h = 0; h < heightCount; h++) {
    auto height = std::make_unique<Height>();
    height->pixelHeight = in.Int32();
    int32_t rangeCount = in.Int32();
    if (!in.ok() || rangeCount < 0 || height->pixelHeight <= 0 || height->pixelHeight > kLargestPixelHeight)
      return false;
    // Each range takes at least its fixed part: a count the file cannot hold is a lie.
    const size_t fixedRangeBytes = 4 + 1 + 256 * kGlyphEntryBytes + 8;
    // The fixed part is 2061 bytes, so with 10000 bytes left a count above 4 is refused before any
    // range is allocated. Dividing the bytes left, rather than multiplying the count, keeps the
    // test free of overflow.
    if (static_cast<size_t>(rangeCount) > in.remaining() / fixedRangeBytes) return false;
    for (int32_t r = 0; r < rangeCount; r++) {
      auto range = std::make_unique<Range>();
      range->firstCode = in.Int32();
      range->bold = in.Int8() != 0;
      for (TGlyphEntry& g : range->glyphs) {
        g.x = in.Int16();
        g.y = in.Int16();
        g.w = in.Int8();
        g.h = in.Int8();
        g.a = in.Int8();
        g.b = in.Int8();
      }
      range->packedSize = in.Int32();
      range->unpackedSize = in.Int32();
      // The position now stands at the packed strip. Its bytes are skipped here, and Unpack later
      // seeks to this place.
      range->filePosition = static_cast<int32_t>(in.position());
      if (!in.ok() || range->packedSize < 0 || range->unpackedSize < 0 ||
          range->unpackedSize > kLargestUnpackedSize || !in.Skip(static_cast<size_t>(range->packedSize)))
        return false;
      height->ranges.Inserta(range.release());
    }
    heights.Inserta(height.release());
  }
  // The comparison leaves out the terminating zero of the marker. Bytes after the marker are
  // accepted.
  if (in.remaining() < 8 || std::memcmp(in.Here(), kEndMarker, 8) != 0) return false;
  return true;
}

// Blocks are tried in file order and the size is rounded up: with 12, 16 and 24, a size of 14 gets
// 16 and a size of 30 gets 24.
TPDAUIEngineFontRendererCFONT::Height* TPDAUIEngineFontRendererCFONT::HeightFor(int size) {
  if (heights.count == 0) return nullptr;
  for (int i = 0; i < heights.count; i++)
    if (heights.slots[i]->pixelHeight >= size) return heights.slots[i];
  return heights.slots[heights.count - 1];
}

void TPDAUIEngineFontRendererCFONT::Unpack(Range* range) {
  // Set before anything can fail, so a damaged or unreadable strip costs one attempt and not one
  // per character.
  range->unpackTried = true;
  TFicheroKDX file;
  DString error;
  if (!file.Abre(fileName, KDX_BINARY_READ, error) || !file.Seek(range->filePosition)) return;
  std::vector<uint8_t> packed(static_cast<size_t>(range->packedSize));
  bool read = range->packedSize == 0 || file.Lee(packed.data(), range->packedSize) == range->packedSize;
  file.CierraEx();
  if (!read) return;
  std::unique_ptr<uint8_t[]> strip(new uint8_t[static_cast<size_t>(std::max(range->unpackedSize, 1))]);
  // Goes in as the expected size and must come back the same. The strip is stored only after that
  // check, so a non-null strip holds unpackedSize bytes, which the drawing relies on for its row
  // count.
  int produced = range->unpackedSize;
  if (Desenzipa_MEM_MEM(packed.data(), range->packedSize, strip.get(), &produced) != 0 ||
      produced != range->unpackedSize)
    return;
  range->strip = std::move(strip);
}

// Neighbouring characters tend to share a range, so the last one is tried before the search. The
// weight must match exactly: a bold request never falls back to a regular range, and its character
// counts as missing.
const TPDAUIEngineFontRendererCFONT::TGlyphEntry* TPDAUIEngineFontRendererCFONT::FindGlyph(Height* height,
                                                                                           char16_t code,
                                                                                           bool bold,
                                                                                           Range** found) {
  Range* range = nullptr;
  if (lastRange_ != nullptr && lastRange_->Covers(code) && lastRange_->bold == bold) {
    range = lastRange_;
  }
  // The range used last may belong to another height: it only serves when it is this one's.
  if (range != nullptr) {
    bool ours = false;
    for (int i = 0; i < height->ranges.count && !ours; i++) ours = height->ranges.slots[i] == range;
    if (!ours) range = nullptr;
  }
  for (int i = 0; range == nullptr && i < height->ranges.count; i++) {
    Range* candidate = height->ranges.slots[i];
    if (candidate->Covers(code) && candidate->bold == bold) range = candidate;
  }
  if (range == nullptr) return nullptr;
  lastRange_ = range;
  if (!range->unpackTried) Unpack(range);
  // A strip that could not be unpacked leaves its characters missing.
  if (!range->strip) return nullptr;
  if (found != nullptr) *found = range;
  // Covers() keeps this index within 0 to 255: code 0x410 in a range that starts at 0x400 is entry
  // 16.
  return &range->glyphs[code - range->firstCode];
}

// Width 0 means no limit, so this call cannot reach the ellipsis branch of Layout and recurse.
int TPDAUIEngineFontRendererCFONT::DotsWidth(Height* height, const TPDAUIEngineFontDescriptor& font) {
  std::u16string dots = u"...";
  return Layout(height, font, dots, 0, 0, nullptr, -1).cx;
}

// Adds up advances in one pass and, on overflow, breaks at the last break character or cuts with
// an ellipsis. Breaks are written into the text as line feeds, and lineWidths receives one width
// per line, so that DrawText can follow the same lines without measuring again. A maxWidth of 0 or
// less means no limit, and a maxLines of -1 means any number of lines.
TSizeIG TPDAUIEngineFontRendererCFONT::Layout(Height* height, const TPDAUIEngineFontDescriptor& font,
                                              std::u16string& text, int flags, int maxWidth,
                                              std::vector<int>* lineWidths, int maxLines) {
  const bool rtl = text_support::SkinRtl();
  if (rtl) ShapeArabicText(text);
  const bool wrap = (flags & TextWordBreak) != 0;
  const bool ellipsis = (flags & TextWordEllipsis) != 0;
  int pen = 0, textWidth = 0, countedLines = 1, lineIndex = 0;
  long breakAt = -1;
  int breakWidth = 0;
  bool anyLineEnded = false;
  std::vector<std::pair<size_t, int>> placed;  // index and advance of the glyphs on the line
  auto endLine = [&](int width) {
    if (lineWidths != nullptr) lineWidths->push_back(width);
    textWidth = std::max(textWidth, width);
    pen = 0;
    breakAt = -1;
    placed.clear();
    lineIndex++;
    anyLineEnded = true;
  };

  size_t i = 0;
  while (i < text.size()) {
    char16_t unit = text[i];
    // Without word break, line feeds are dropped too and the text stays on one line.
    if (unit == u'\r' || (unit == u'\n' && !wrap)) {
      i++;
      continue;
    }
    if (unit == u'\n') {
      endLine(pen);
      // A line feed followed by nothing but returns ends its line without adding to the height.
      if (!text_support::OnlyReturnsFrom(text, i + 1)) countedLines++;
      i++;
      continue;
    }
    const TGlyphEntry* glyph = FindGlyph(height, unit, font.bold, nullptr);
    // A missing character takes the room of its crossed box, as the drawing gives it.
    int advance = glyph != nullptr ? glyph->Advance() : font.size / 2;
    if (maxWidth > 0 && pen + advance > maxWidth) {
      // Lines count from 0, so with maxLines 2 the line with index 1 is the last and may not wrap.
      bool lastLine = maxLines != -1 && lineIndex >= maxLines - 1;
      if (wrap && breakAt >= 0 && !lastLine) {
        // Goes back to the break and lays the rest out again. With 10-pixel glyphs and maxWidth
        // 40, the "d" of "ab cd" overflows: the line ends with width 20, the blank becomes a line
        // feed and the next line starts at "c".
        size_t at = static_cast<size_t>(breakAt);
        endLine(breakWidth);
        countedLines++;
        // A blank is used up by the break; any other break character stays on its line.
        if (text[at] == u' ') {
          text[at] = u'\n';
        } else {
          text.insert(at + 1, 1, u'\n');
          at++;
        }
        i = at + 1;
        continue;
      }
      bool fewUnits = breakAt < 0 && static_cast<int>(text.size()) < pen + 5;
      if (ellipsis && (maxLines == -1 || (wrap && (lastLine || fewUnits)))) {
        int dots = DotsWidth(height, font);
        int padding = font.paddingEllipsis;
        size_t cut = i;
        // Gives up glyphs from the end until the dots fit. With maxWidth 100, pen 95, padding 0,
        // dots 15 and advances of 10, one glyph leaves 100, which is not below the limit; two
        // leave 90, so the cut falls at the second last. If the look-back is not enough, the cut
        // stays at the overflowing character.
        if (pen + padding + dots >= maxWidth) {
          int freed = 0;
          for (size_t k = 1; k <= std::min(kEllipsisLookBack, placed.size()); k++) {
            freed += placed[placed.size() - k].second;
            if (pen + padding + dots - freed < maxWidth) {
              cut = placed[placed.size() - k].first;
              break;
            }
          }
        }
        text_support::CutWithEllipsis(text, static_cast<int>(cut), rtl);
        // A cut left-to-right line reports the full width, so centring or right alignment does not
        // shift it.
        pen = rtl ? pen - padding : maxWidth;
        break;
      }
    }
    // A character that could neither wrap nor be cut is still placed, so a line can come out wider
    // than maxWidth.
    pen += advance;
    placed.push_back({i, advance});
    if (text_support::IsBreakUnit(unit)) {
      breakAt = static_cast<long>(i);
      // The width of a trailing blank is left out, so it does not disturb the alignment of a
      // wrapped line.
      breakWidth = unit == u' ' ? pen - advance : pen;
    }
    i++;
  }
  // The last line does not pass through endLine, so its width is added here. An empty text thus
  // still gives one line of width 0.
  if (lineWidths != nullptr) lineWidths->push_back(pen);
  textWidth = std::max(textWidth, pen);
  // Reversal has to wait until the breaks are settled, as the loop works on indexes in reading
  // order.
  if (rtl) text_support::ReverseForRtl(text, anyLineEnded);
  return TSizeIG(textWidth, countedLines * height->pixelHeight);
}

// Rounds down, unlike HeightFor, and writes the result into the descriptor: with 12, 16 and 24,
// size 20 becomes 16, size 30 becomes 24 and size 10 becomes 12. Afterwards HeightFor finds the
// block with exactly that height.
int TPDAUIEngineFontRendererCFONT::PrepareFont(TPDAUIEngineFontDescriptor& font) {
  if (font.size <= text_support::SizeThreshold() || heights.count == 0) return 0;
  int s = font.size;
  for (int i = 0; i < heights.count; i++)
    if (heights.slots[i]->pixelHeight == s) return s;
  for (int i = 0; i < heights.count; i++) {
    if (heights.slots[i]->pixelHeight > s) {
      font.size = heights.slots[i > 0 ? i - 1 : 0]->pixelHeight;
      return font.size;
    }
  }
  font.size = heights.slots[heights.count - 1]->pixelHeight;
  return font.size;
}

TSizeIG TPDAUIEngineFontRendererCFONT::MeasureText(TPDAUIEngineFontDescriptor& font, const DString& text,
                                                   int maxWidth, int flags) {
  if (font.size <= text_support::SizeThreshold()) return TSizeIG();
  Height* height = HeightFor(font.size);
  if (height == nullptr) return TSizeIG();
  std::u16string units =
      font.simplifyCharacters ? text_support::ToUtf16Simplified(text) : text_support::ToUtf16(text);
  TSizeIG size = Layout(height, font, units, flags, maxWidth, nullptr, -1);
  // For text turned by a quarter, the run of the line is the vertical extent.
  if (text_support::QuarterTurns(font.orientation) != 0) std::swap(size.cx, size.cy);
  return size;
}

// Tries the blocks in file order and answers the one before the first that does not fit, or the
// first block itself when even that is too large. This relies on the file listing its heights from
// small to large. The width may exceed the rectangle by one pixel.
int TPDAUIEngineFontRendererCFONT::FitFontSize(TPDAUIEngineFontDescriptor& font, const DString& text,
                                               const TRectIG& rect, int flags, int maxLines) {
  if (heights.count == 0) return font.size;
  std::u16string units = text_support::ToUtf16(text);
  for (int i = 0; i < heights.count; i++) {
    // Layout changes its text, so each block needs an untouched copy.
    std::u16string copy = units;
    TSizeIG extent = Layout(heights.slots[i], font, copy, flags, kNoLimitWidth, nullptr, maxLines);
    if (extent.cx > rect.Width() + 1 || extent.cy > rect.Height())
      return heights.slots[i > 0 ? i - 1 : 0]->pixelHeight;
  }
  return heights.slots[heights.count - 1]->pixelHeight;
}

// Uses the descriptor's size and the line limit, not the text: size 20 with 3 lines gives 60.
int TPDAUIEngineFontRendererCFONT::GetTextHeight(TPDAUIEngineFontDescriptor& font, const DString&,
                                                 int maxLines, int) {
  return font.size * maxLines;
}

int TPDAUIEngineFontRendererCFONT::GetMemoryUsed() {
  int total = 84;
  for (int h = 0; h < heights.count; h++) {
    const Height* height = heights.slots[h];
    total += 32;
    for (int r = 0; r < height->ranges.count; r++) {
      const Range* range = height->ranges.slots[r];
      // A strip counts only once it is unpacked, so the figure grows as more characters are used.
      total += 2072 + (range->strip ? range->unpackedSize : 0);
    }
  }
  return total;
}
