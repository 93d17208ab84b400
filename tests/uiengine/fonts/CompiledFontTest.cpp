/*
 * Compiles fonts with chosen heights, registers them with a font manager and checks how they are
 * measured, wrapped and drawn, then damages their bytes to see what the reader refuses. Measuring
 * and drawing go through the manager, while the line breaks are read from the renderer directly,
 * which changes the text it is given. The shared font has heights 12, 16 and 20 and is used at 16,
 * so a line is 16 high and a missing character 8 wide. The damage tests compile a single height,
 * because the fixed byte offsets hold only for such a file.
 */
#include <algorithm>
#include <fstream>

#include "FontTestSupport.h"
#include "uiengine/fonts/FontManager.h"
#include "uiengine/fonts/FontRendererCFONT.h"

namespace {

using font_test::Ink;
using font_test::InkOf;
using CFONT = TPDAUIEngineFontRendererCFONT;

// Offsets in a file with one height and ranges: the first range's fields.
constexpr size_t kRangeCount = 14;
// The number of heights is at 6, the pixel height at 10 and the range count at 14, four bytes
// each. Five more bytes of the range come before its glyph entries.
constexpr size_t kFirstEntry = 23;
// The range has 256 entries of eight bytes, so 'A' (65) is at 23 + 520 = 543 and the packed size
// follows at 2071.
constexpr size_t kPackedSize = kFirstEntry + 256 * 8;
// The packed and the unpacked size take four bytes each, which puts the strip at 2079.
constexpr size_t kStrip = kPackedSize + 8;

class CompiledFontTest : public font_test::FontTest {
 protected:
  CompiledFontTest() {
    path = CompileFont("Face.cfont", "--sizes 12,16,20");
    EXPECT_TRUE(manager.AddFont(path.c_str(), dir.path().c_str()));
    // The unchecked cast relies on AddFont having chosen the compiled renderer, as it does for a
    // valid .cfont file.
    renderer = static_cast<CFONT*>(manager.renderers[0]);
    font = Font("Face", 16);
  }

  std::string Bytes(const std::string& file) {
    return dir.Read(std::filesystem::path(file).filename().string());
  }

  // Measures with the fixture's font as it is at the moment of the call, so a test that sets bold
  // changes the result.
  int Width(const char* text) { return manager.MeasureText(font, text, 0, 0).cx; }

  // The renderer writes breaks and dots into the text itself. It works on this by-value copy,
  // which is then returned.
  std::u16string Layout(std::u16string text, int flags, int maxWidth, int maxLines = -1) {
    renderer->Layout(renderer->HeightFor(font.size), font, text, flags, maxWidth, nullptr, maxLines);
    return text;
  }

  TDibIG Draw(const DString& text, int flags = 0, TRectIG rect = TRectIG(10, 0, 300, 40)) {
    return Paint(320, 60, [&](IDC& dc) {
      manager.DrawText(dc, font, TColorIG(0xFFFFFF), nullptr, text, rect, flags, -1);
    });
  }

  std::string path;
  TPDAUIEngineFontManager manager;
  CFONT* renderer = nullptr;
  TPDAUIEngineFontDescriptor font;
};

TEST_F(CompiledFontTest, PrepareFontSnapsToTheHeightsOfTheFile) {
  // 18 lies between two heights and goes down to 16. 10 is below the smallest and becomes 12, and
  // 30 is above the largest and becomes 20.
  struct Case {
    int size, snapped;
  } cases[] = {{16, 16}, {18, 16}, {10, 12}, {30, 20}, {12, 12}};
  for (const Case& c : cases) {
    TPDAUIEngineFontDescriptor f = Font("Face", c.size);
    manager.PrepareFont(f);
    EXPECT_EQ(f.size, c.snapped) << c.size;
  }
  // HeightFor rounds the other way: 13 gives 16, the next height up, although 12 is nearer. Beyond
  // the largest height it stays at 20.
  EXPECT_EQ(renderer->HeightFor(13)->pixelHeight, 16);
  EXPECT_EQ(renderer->HeightFor(99)->pixelHeight, 20);
}

TEST_F(CompiledFontTest, MeasuredWidthIsWhereTheDrawnInkEnds) {
  for (const char* text : {"Hamburg", "WWW", "a b c", "1234"}) {
    Ink ink = InkOf(Draw(text));
    ASSERT_FALSE(ink.Empty()) << text;
    // The rectangle starts at 10 and the ink is counted from 11, so 11 is taken off. Right-aligned
    // text is shifted by the same pixel, to 301 for an edge at 300. The tolerance covers the space
    // a glyph leaves at its sides.
    EXPECT_NEAR(ink.right - 11, Width(text), 3) << text;
    EXPECT_NEAR(InkOf(Draw(text, TextRight)).right, 301, 3) << text;
  }
}

TEST_F(CompiledFontTest, MissingCharactersAreCrossedBoxesThatMeasureAsDrawn) {
  // The three bytes are one character in UTF-8, so one box of half the size, 8, is added. The
  // literal is split because a "b" straight after \xAD would be read as part of the hex escape.
  EXPECT_EQ(Width("a\xE4\xB8\xAD"
                  "b"),
            Width("ab") + 8);
  Ink box = InkOf(Draw("\xE4\xB8\xAD"));
  EXPECT_EQ(box.left, 11);
  EXPECT_NEAR(box.Width(), 8, 1);
  EXPECT_EQ(box.bottom - box.top, 17);
  // Bold asks for bold ranges only: this file has none, so every character is a box.
  font.bold = true;
  // Two boxes of 8 each.
  EXPECT_EQ(Width("ab"), 16);
}

TEST_F(CompiledFontTest, BoldRangesServeBoldDescriptors) {
  std::string bold = CompileFont("Heavy.cfont", "--sizes 16 --embolden");
  ASSERT_TRUE(manager.AddFont(bold.c_str(), dir.path().c_str()));
  TPDAUIEngineFontDescriptor heavy = Font("Heavy", 16);
  int regular = manager.MeasureText(heavy, "Hamburg", 0, 0).cx;
  heavy.bold = true;
  int emboldened = manager.MeasureText(heavy, "Hamburg", 0, 0).cx;
  EXPECT_GT(emboldened, regular);
  // If no bold range were found, the seven letters would be boxes of 8 and measure 56, which could
  // also pass the comparison above.
  EXPECT_NE(emboldened, 7 * 8);
}

TEST_F(CompiledFontTest, WrapsKeepEveryVisibleCharacter) {
  struct Case {
    std::u16string text;
    const char16_t* fits;
    std::u16string expected;
  } cases[] = {
      {u"aaaa bbbb cccc", u"aaaa bbbb c", u"aaaa bbbb\ncccc"},
      {u"AAAA-BBBB", u"AAAA-BB", u"AAAA-\nBBBB"},
      {u"ab(cd", u"ab(c", u"ab(\ncd"},
  };
  for (const Case& c : cases) {
    // The width is measured from the text that should just fit, so the cases do not depend on the
    // glyph widths. With room for "aaaa bbbb c" the third word moves down and the break replaces
    // its space. After '-' or '(' the character stays and the break is inserted, making the text
    // one longer.
    std::u16string fits(c.fits);
    // Copying unit by unit is a correct conversion only because these texts are plain ASCII.
    std::string utf8(fits.begin(), fits.end());
    EXPECT_EQ(Layout(c.text, TextWordBreak, Width(utf8.c_str())), c.expected);
  }
  // A capital Z belongs to its word.
  EXPECT_EQ(Layout(u"TO ZARAGOZA", TextWordBreak, Width("TO ZARAG")), u"TO\nZARAGOZA");
}

TEST_F(CompiledFontTest, EllipsisFitsAndNeverWritesPastTheText) {
  std::u16string cut = Layout(u"abcdefghijklmnopqrstuvwxyz", TextWordEllipsis, Width("abcdefgh"));
  // The shortened text may end in spaces, so they are cut off before the dots are looked for.
  std::u16string shown = cut.substr(0, cut.find_last_not_of(u' ') + 1);
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown.substr(shown.size() - 3), u"...");
  std::string utf8(shown.begin(), shown.end());
  // The dots count towards the width: letters and dots together have to fit.
  EXPECT_LE(Width(utf8.c_str()), Width("abcdefgh"));
  // "WW" is shorter than the three dots, so the result has to grow beyond the text passed in.
  // "WWW" is just as long as the dots.
  for (const char16_t* text : {u"WW", u"WWW"}) {
    std::u16string result = Layout(text, TextWordEllipsis, Width("W") + 1);
    EXPECT_NE(result.find(u"..."), std::u16string::npos);
  }
}

TEST_F(CompiledFontTest, HeightsFollowLinesAndTheFixedRules) {
  EXPECT_EQ(manager.MeasureText(font, "ab\n", 0, TextWordBreak).cy,
            manager.MeasureText(font, "ab", 0, TextWordBreak).cy);
  EXPECT_EQ(manager.MeasureText(font, "ab\ncd\nef", 0, TextWordBreak).cy, 3 * 16);
  // Only a final break (or one followed only by '\r') adds no line.
  for (const char* text : {"Line one\nX", "ab\nc\r"})
    EXPECT_EQ(manager.MeasureText(font, text, 0, TextWordBreak).cy, 2 * 16) << text;
  EXPECT_EQ(manager.MeasureText(font, "a\nb\nc\nd\ne", 0, TextWordBreak).cy, 5 * 16);
  EXPECT_EQ(manager.MeasureText(font, "ab\n\r", 0, TextWordBreak).cy, 16);
  // The third argument is a number of lines: 3 lines of 16 give 48, although this text has only
  // one.
  EXPECT_EQ(manager.GetTextHeight(font, "anything", 3, 0), 48);
  // With ample room the answer is the largest height in the file, and when nothing fits it is the
  // smallest. The caller's font keeps its size in both cases.
  EXPECT_EQ(manager.FitFontSize(font, "ab", TRectIG(0, 0, 500, 500), 0, -1), 20);
  EXPECT_EQ(manager.FitFontSize(font, "Hamburg", TRectIG(0, 0, 5, 5), 0, -1), 12);
  EXPECT_EQ(font.size, 16);
}

TEST_F(CompiledFontTest, TextsMeasureInTheirOwnCodePage) {
  // One byte in code page 1252 and two bytes in UTF-8 stand for the same character, so width and
  // ink must agree.
  DString latin1 = "caf\xE9";
  latin1.SetCodepage(1252);
  EXPECT_EQ(manager.MeasureText(font, latin1, 0, 0), manager.MeasureText(font, "caf\xC3\xA9", 0, 0));
  EXPECT_EQ(InkOf(Draw(latin1)).Width(), InkOf(Draw("caf\xC3\xA9")).Width());
}

TEST_F(CompiledFontTest, DamagedDirectoriesAreRejected) {
  std::string good = CompileFont("One.cfont", "--sizes 12");
  std::string bytes = Bytes(good);
  CFONT probe(good.c_str(), dir.path().c_str());
  ASSERT_TRUE(probe.valid);
  // Writes a value over four bytes of a copy, lowest byte first, so each case has just one damaged
  // field.
  auto patched = [&](size_t at, uint32_t value) {
    std::string b = bytes;
    for (int i = 0; i < 4; i++) b[at + i] = static_cast<char>(value >> (8 * i));
    return b;
  };
  // The string without heights gives its length, 5 + 1 + 4 + 8 = 18, because the literal has zero
  // bytes that would otherwise end it early. Values from 0x80000000 up are negative when read as
  // signed numbers.
  std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"header only", bytes.substr(0, 10)},
      {"cut in the glyph entries", bytes.substr(0, 500)},
      {"cut in the strip", bytes.substr(0, kStrip + 3)},
      {"cut in the marker", bytes.substr(0, bytes.size() - 3)},
      {"no heights", std::string("CFONT\x01\0\0\0\0CFONTEND", 18)},
      {"negative heights", patched(6, 0xFFFFFFFFu)},
      {"ranges beyond the file", patched(kRangeCount, 0x7FFFFFFFu)},
      {"negative ranges", patched(kRangeCount, 0x80000000u)},
      {"zero pixel height", patched(10, 0)},
      {"packed size beyond the file", patched(kPackedSize, 0x7FFFFFF0u)},
      {"negative packed size", patched(kPackedSize, 0xFFFFFFF0u)},
      {"unpacked size too large", patched(kPackedSize + 4, 0x7FFFFFFFu)},
      {"wrong marker", bytes.substr(0, bytes.size() - 8) + "CFONTENX"},
  };
  for (const auto& [what, data] : cases) {
    EXPECT_FALSE(probe.ReadDirectory(reinterpret_cast<const uint8_t*>(data.data()), data.size())) << what;
    // Read from a file, the same bytes leave the renderer invalid.
    std::string file = dir.Write("damaged.cfont", data);
    CFONT renderer(file.c_str(), dir.path().c_str());
    EXPECT_FALSE(renderer.valid) << what;
  }
  // Each strict prefix tried must fail. The loop stops below the full size, where the directory
  // would be valid.
  for (size_t length = 0; length < bytes.size(); length += 97)
    EXPECT_FALSE(probe.ReadDirectory(reinterpret_cast<const uint8_t*>(bytes.data()), length)) << length;
}

TEST_F(CompiledFontTest, NoHeightsFallsBackToTheTrueTypeFile) {
  dir.Write("Empty.cfont", std::string("CFONT\x01\0\0\0\0CFONTEND", 18));
  CopyFont("DejaVuSans.ttf", "Empty.ttf");
  TPDAUIEngineFontManager other;
  ASSERT_TRUE(other.AddFont((dir / "Empty.cfont").c_str(), dir.path().c_str()));
  // AddFont succeeds through Empty.ttf, found beside the compiled file under the same base name.
  EXPECT_EQ(dynamic_cast<CFONT*>(other.renderers[0]), nullptr);
}

TEST_F(CompiledFontTest, LyingGlyphEntriesAndStripsDrawWithinBounds) {
  std::string good = CompileFont("One.cfont", "--sizes 12");
  std::string bytes = Bytes(good);
  // The entry of 'A' claims a glyph far outside the strip; 'B' has negative sizes.
  size_t a = kFirstEntry + 8 * 'A', b = kFirstEntry + 8 * 'B';
  // The first four bytes of the entry become 250 and 32767, low byte first, and both sizes become
  // 127, the largest signed byte.
  bytes[a] = static_cast<char>(250), bytes[a + 1] = 0;
  bytes[a + 2] = static_cast<char>(0xFF), bytes[a + 3] = 0x7F;
  bytes[a + 4] = 127, bytes[a + 5] = 127;
  bytes[b + 4] = static_cast<char>(-5), bytes[b + 5] = static_cast<char>(-9);
  std::string file = dir.Write("Liar.cfont", bytes);
  TPDAUIEngineFontManager other;
  // The directory is accepted with such entries, so the bounds have to hold at drawing time.
  ASSERT_TRUE(other.AddFont(file.c_str(), dir.path().c_str()));
  TPDAUIEngineFontDescriptor liar = Font("Liar", 12);
  Paint(200, 40, [&](IDC& dc) {
    TRectIG rect(0, 0, 200, 40);
    other.DrawText(dc, liar, TColorIG(0xFFFFFF), nullptr, "ABAB", rect, 0, -1);
  });

  // A strip that does not unpack leaves its characters missing: boxes half the size wide.
  std::string broken = Bytes(good);
  // The size fields before the strip stay as they were, so the file is still accepted and the
  // damage shows only on unpacking.
  for (size_t i = kStrip + 2; i < kStrip + 40; i++) broken[i] = static_cast<char>(broken[i] ^ 0x5A);
  std::string brokenFile = dir.Write("Broken.cfont", broken);
  ASSERT_TRUE(other.AddFont(brokenFile.c_str(), dir.path().c_str()));
  TPDAUIEngineFontDescriptor damaged = Font("Broken", 12);
  // Two boxes of 12 / 2 = 6 each.
  EXPECT_EQ(other.MeasureText(damaged, "ab", 0, 0).cx, 12);
}

}  // namespace
