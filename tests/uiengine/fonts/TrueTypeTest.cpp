#include <ft2build.h>
#include FT_FREETYPE_H
#include <fcntl.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "FontTestSupport.h"
#include "platform/win32/Utf.h"
#include "support/FriBidiShaping.h"
#include "uiengine/fonts/ArabicShaping.h"
#include "uiengine/fonts/FontManager.h"
#include "uiengine/fonts/FontRendererTTF.h"

namespace {

using font_test::FontTest;
using font_test::HasColor;
using TTF = TPDAUIEngineFontRendererTTF;

TEST_F(FontTest, RegularFileFindsItsStyleFilesWithoutTheRegularSuffix) {
  std::string regular = CopyFont("DejaVuSans.ttf", "Font-Regular.ttf");
  CopyFont("DejaVuSans-Bold.ttf", "Font-Bold.ttf");
  CopyFont("DejaVuSans-Oblique.ttf", "Fonti.ttf");
  TTF renderer(regular.c_str(), dir.path().c_str());
  ASSERT_TRUE(renderer.valid);
  EXPECT_STREQ(renderer.familyName.c_str(), "Font-Regular");
  ASSERT_EQ(renderer.fileList.count, 3);
  EXPECT_STREQ(renderer.fileList[1].c_str(), "Font-Bold.ttf");
  EXPECT_STREQ(renderer.fileList[2].c_str(), "Fonti.ttf");

  TPDAUIEngineFontDescriptor font = Font("Font-Regular", 12);
  font.bold = font.italic = true;  // no bold-italic file: italic comes first
  EXPECT_EQ(renderer.StyleFor(font), TTF::kItalic);
  font.italic = false;
  EXPECT_EQ(renderer.StyleFor(font), TTF::kBold);
}

TEST_F(FontTest, BoldItalicFallsBackToBoldWhenOnlyBoldExists) {
  std::string regular = CopyFont("DejaVuSans.ttf", "Face.ttf");
  CopyFont("DejaVuSans-Bold.ttf", "Face_bold.ttf");
  TTF renderer(regular.c_str(), dir.path().c_str());
  TPDAUIEngineFontDescriptor font = Font("Face", 12);
  font.bold = font.italic = true;
  EXPECT_EQ(renderer.StyleFor(font), TTF::kBold);
  EXPECT_EQ(renderer.GetSize(font)->face, TTF::kBold);
}

// Faces inside a skin package come from their copies in the temporary folder: made on the
// first start, mapped as they are on the next ones, and made again when damaged.
TEST_F(FontTest, FacesInsideASkinPackageComeFromCopiesKeptInTheTemporaryFolder) {
  std::string package = dir / "fonts.cskin";
  std::string regular = dir.Read(CopyFont("DejaVuSans.ttf", "plain.ttf"));
  std::string bold = dir.Read(CopyFont("DejaVuSans-Bold.ttf", "bold.ttf"));
  int error = 0;
  zip_t* archive = zip_open(package.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  zip_file_add(archive, "Face.ttf", zip_source_buffer(archive, regular.data(), regular.size(), 0), 0);
  zip_file_add(archive, "Face_bold.ttf", zip_source_buffer(archive, bold.data(), bold.size(), 0), 0);
  ASSERT_EQ(zip_close(archive), 0);
  std::filesystem::create_directory(dir / "temp");
  auto inode = [&](const char* name) {
    struct stat info {};
    ::stat((dir / (std::string("temp/") + name)).c_str(), &info);
    return info.st_ino;
  };
  auto draws = [&](TTF& renderer) {
    ASSERT_TRUE(renderer.valid);
    ASSERT_EQ(renderer.fileList.count, 2);
    EXPECT_STREQ(renderer.fileList[1].c_str(), "Face_bold.ttf");
    TPDAUIEngineFontDescriptor font = Font("Face", 14);
    int plainWidth = renderer.MeasureText(font, "Open on Sundays", 300, 0).cx;
    font.bold = true;
    EXPECT_EQ(renderer.GetSize(font)->face, TTF::kBold);
    EXPECT_GT(renderer.MeasureText(font, "Open on Sundays", 300, 0).cx, plainWidth);
    EXPECT_GT(plainWidth, 0);
  };
  const std::string face = package + "/Face.ttf", temp = dir / "temp";
  {
    TTF first(face.c_str(), temp.c_str());
    draws(first);
  }
  EXPECT_EQ(dir.Read("temp/Face.ttf"), regular);
  EXPECT_EQ(dir.Read("temp/Face_bold.ttf"), bold);
  const ino_t kept = inode("Face.ttf");
  dir.Write("temp/Face_bold.ttf", bold.substr(0, bold.size() / 2) + std::string(bold.size() / 2, 'x'));
  const ino_t damaged = inode("Face_bold.ttf");
  {
    TTF next(face.c_str(), temp.c_str());
    draws(next);
  }
  EXPECT_EQ(inode("Face.ttf"), kept) << "a matching copy is used as it is";
  EXPECT_NE(inode("Face_bold.ttf"), damaged) << "a damaged copy is replaced";
  EXPECT_EQ(dir.Read("temp/Face_bold.ttf"), bold);

  // A copy found sound is marked so that later starts skip reading its bytes; writing over
  // it in place, at the same size, still has it made again.
  const timespec longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
  ::utimensat(AT_FDCWD, (dir / "temp/Face.ttf").c_str(), longAgo, 0);
  for (int start = 0; start < 2; start++) {
    TTF marked(face.c_str(), temp.c_str());
    draws(marked);
  }
  EXPECT_EQ(inode("Face.ttf"), kept);
  std::fstream overwrite(dir / "temp/Face.ttf", std::ios::in | std::ios::out | std::ios::binary);
  overwrite.seekp(std::streamoff(regular.size() / 2));
  overwrite << std::string(regular.size() / 4, 'x');
  overwrite.close();
  {
    TTF after(face.c_str(), temp.c_str());
    draws(after);
  }
  EXPECT_NE(inode("Face.ttf"), kept) << "a copy written over since it was marked is replaced";
  EXPECT_EQ(dir.Read("temp/Face.ttf"), regular);
}

TEST_F(FontTest, FamilyIsTheFileNameCutAtItsFirstDot) {
  TTF renderer(CopyFont("DejaVuSans.ttf", "Sans.Book.ttf").c_str(), dir.path().c_str());
  EXPECT_TRUE(renderer.valid);
  EXPECT_STREQ(renderer.familyName.c_str(), "Sans");
}

TEST_F(FontTest, TruncatedOrFalseFontFilesLeaveTheRendererInvalid) {
  std::ifstream in(std::string(font_test::kDejaVu) + "DejaVuSans.ttf", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (size_t length : {size_t(0), size_t(12), size_t(300)}) {
    std::string path = dir.Write("cut" + std::to_string(length) + ".ttf", bytes.substr(0, length));
    TTF renderer(path.c_str(), dir.path().c_str());
    EXPECT_FALSE(renderer.valid) << length;
  }
  TTF garbage(dir.Write("noise.ttf", std::string(4096, '\x5A')).c_str(), dir.path().c_str());
  EXPECT_FALSE(garbage.valid);
  TTF missing((dir / "absent.ttf").c_str(), dir.path().c_str());
  EXPECT_FALSE(missing.valid);
}

TEST_F(FontTest, PixelSizeSearchStaysBetweenNineAndOneHundredTen) {
  TTF renderer(CopyFont("DejaVuSans.ttf", "Face.ttf").c_str(), dir.path().c_str());
  TPDAUIEngineFontDescriptor font = Font("Face", 5);
  EXPECT_EQ(renderer.GetSize(font)->pixelSize, 9);
  font.size = 500;
  EXPECT_EQ(renderer.GetSize(font)->pixelSize, 110);
  font.size = 20;
  TTF::TCachedSize* size = renderer.GetSize(font);
  EXPECT_EQ(size->lineHeight, 21);
  EXPECT_GT(size->pixelSize, 9);
  EXPECT_LT(size->pixelSize, 20);
  EXPECT_EQ(renderer.GetSize(font), size);  // one record per wanted size
}

// Each size searches upwards from the smallest pixel size over what earlier sizes probed:
// the order sizes are asked for must not change the pixel size each gets.
TEST_F(FontTest, PixelSizeSearchGivesTheSameSizeWhateverWasAskedBefore) {
  std::string file = CopyFont("DejaVuSans.ttf", "Face.ttf");
  TTF inTurn(file.c_str(), dir.path().c_str());
  for (int wanted : {20, 12, 9, 16, 11, 40, 14}) {
    TTF alone(file.c_str(), dir.path().c_str());
    TPDAUIEngineFontDescriptor font = Font("Face", wanted);
    EXPECT_EQ(inTurn.GetSize(font)->pixelSize, alone.GetSize(font)->pixelSize) << wanted;
    EXPECT_EQ(inTurn.GetSize(font)->ascender, alone.GetSize(font)->ascender) << wanted;
  }
}

TEST_F(FontTest, GlyphsAreRenderedOnceAndAtTheirRecordsSize) {
  TTF renderer(CopyFont("DejaVuSans.ttf", "Face.ttf").c_str(), dir.path().c_str());
  TPDAUIEngineFontDescriptor small = Font("Face", 12), large = Font("Face", 40);
  TTF::TCachedSize* smallSize = renderer.GetSize(small);
  TTF::TCachedChar* reference = renderer.GetGlyph(smallSize, u'H');
  EXPECT_EQ(renderer.GetGlyph(smallSize, u'H'), reference);
  int memory = renderer.GetMemoryUsed();

  // Another renderer whose face was last set to the large size, as markup leaves it, still
  // renders the small record's glyphs at the small size.
  TTF other(CopyFont("DejaVuSans.ttf", "Other.ttf").c_str(), dir.path().c_str());
  TTF::TCachedSize* first = other.GetSize(small);
  other.GetSize(large);
  TTF::TCachedChar* glyph = other.GetGlyph(first, u'H');
  EXPECT_EQ(glyph->bitmapRows, reference->bitmapRows);
  EXPECT_EQ(glyph->advance, reference->advance);
  EXPECT_EQ(renderer.GetMemoryUsed(), memory);
}

TEST_F(FontTest, MonochromeAndPaddedBitmapsAreReadRowByRow) {
  // 9 pixels wide in 1-bit rows of 4 bytes: reading `width` bytes per row would run past
  // the rows and mix them up.
  unsigned char rows[3][4] = {{0xFF, 0x80, 0, 0}, {0x00, 0x00, 0, 0}, {0x80, 0x00, 0, 0}};
  FT_Bitmap bitmap{};
  bitmap.rows = 3;
  bitmap.width = 9;
  bitmap.pitch = 4;
  bitmap.buffer = &rows[0][0];
  bitmap.pixel_mode = FT_PIXEL_MODE_MONO;
  TTF::TCachedChar glyph;
  ASSERT_TRUE(TTF::CopyCoverage(bitmap, &glyph));
  EXPECT_EQ(glyph.image.Width(), 16);
  EXPECT_EQ(glyph.image.AbsHeight(), 4);
  EXPECT_EQ(glyph.image.Row(0)[8], 0);    // ink
  EXPECT_EQ(glyph.image.Row(1)[0], 255);  // no ink
  EXPECT_EQ(glyph.image.Row(2)[0], 0);
  EXPECT_EQ(glyph.image.Row(2)[1], 255);

  // Upward rows: the first row in memory is the bottom one.
  unsigned char grey[2][2] = {{10, 20}, {200, 250}};
  bitmap.rows = 2;
  bitmap.width = 2;
  bitmap.pitch = -2;
  bitmap.buffer = &grey[0][0];
  bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
  bitmap.num_grays = 256;
  ASSERT_TRUE(TTF::CopyCoverage(bitmap, &glyph));
  EXPECT_EQ(glyph.image.Row(0)[0], 255 - 200);
  EXPECT_EQ(glyph.image.Row(1)[1], 255 - 20);
}

TEST_F(FontTest, LetterPairsMoveThePen) {
  struct Case {
    char16_t previous, code;
    bool bold;
    int move;
  } cases[] = {
      {u'd', u'o', true, -1}, {u'm', u'a', true, 1},  {u'c', u'a', true, 0},  {u'v', u'o', false, -1},
      {u'e', u's', false, 1}, {u'P', u'S', false, 1}, {u'c', u'a', false, 0}, {u'e', u's', true, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TTF::PairSpacing(c.previous, c.code, c.bold), c.move)
        << char(c.previous) << char(c.code) << c.bold;
}

TEST_F(FontTest, ArabicLettersTakeTheirFormsAndLamAlefJoins) {
  struct Case {
    std::u16string in, out;
  } cases[] = {
      {u"\u0644\u0627", u"\uFEFB "},                   // lam, alef: one ligature and a blank
      {u"\u0628\u0628\u0628", u"\uFE91\uFE92\uFE90"},  // initial, medial, final
      {u"\u0627", u"\uFE8D"},                          // isolated
      {u"a\u0644\u0627b", u"a\uFEFBb "},
      {u"\u0628\u0644\u0627", u"\uFE91\uFEFC "},  // mid-word: the final ligature
  };
  for (const Case& c : cases) {
    std::u16string text = c.in;
    ShapeArabicText(text);
    EXPECT_EQ(text, c.out);
  }
}

// Joins and lam-alef ligatures as FriBidi makes them, on words bare and vowelled.
TEST_F(FontTest, ArabicShapingJoinsAndLigatesAsFriBidiDoes) {
  for (const std::u16string& word : testing_support::ArabicWords()) {
    std::u16string text = word;
    ShapeArabicText(text);
    EXPECT_EQ(text, testing_support::FriBidiShape(word, true)) << platform::ToUtf8(word);
  }
}

// Glyphs are blended straight into 32-bit surfaces, several pixels at a time: every pixel
// must come out as the one-pixel rule gives it, wherever the glyph sits and however it is
// clipped. Clear coverage leaves the pixel alone (its alpha byte too); the rest is the
// colour mixed by coverage, rounded, and opaque.
TEST_F(FontTest, BlendedGlyphPixelsFollowTheOnePixelRule) {
  TTF renderer(CopyFont("DejaVuSans.ttf", "Face.ttf").c_str(), dir.path().c_str());
  TPDAUIEngineFontDescriptor font = Font("Face", 12);
  TTF::TCachedSize* size = renderer.GetSize(font);
  // Runs of four clear, four solid and mixed coverage, at every offset of a group of four.
  const uint8_t rows[3][13] = {{255, 255, 255, 255, 0, 0, 0, 0, 1, 128, 254, 255, 0},
                               {0, 255, 255, 255, 255, 0, 0, 0, 0, 77, 255, 0, 200},
                               {10, 0, 255, 30, 255, 255, 255, 255, 90, 0, 0, 0, 0}};
  TTF::TCachedChar glyph;
  glyph.code = u'A';
  glyph.bitmapWidth = 13;
  glyph.bitmapRows = 3;
  glyph.top = font.size + size->descender;  // the glyph's top row at the rectangle's top
  ASSERT_TRUE(glyph.image.Crea(16, -4, 8));
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 16; x++) glyph.image.Row(y)[x] = y < 3 && x < 13 ? rows[y][x] : 255;
  const TColorIG colour(0x3C9BE1);
  const uint32_t ink = colour.B() | colour.G() << 8 | colour.R() << 16;  // as the surface holds it
  struct Case {
    int left;
    TRectIG clip;  // empty: none
  } cases[] = {
      {0, TRectIG()}, {3, TRectIG()}, {7, TRectIG()}, {2, TRectIG(5, 0, 11, 4)}, {1, TRectIG(0, 1, 9, 3)}};
  for (const Case& c : cases) {
    IDCdir dc;
    dc.BeginPaintDib(TRectIG(0, 0, 20, 4), nullptr, 0, 0);
    TDibIG* surface = dc.Surface();
    ASSERT_TRUE(surface != nullptr && surface->BitsPerPixel() == 32);
    auto pixel = [&](int x, int y) -> uint32_t& { return reinterpret_cast<uint32_t*>(surface->Row(y))[x]; };
    for (int y = 0; y < 4; y++)
      for (int x = 0; x < 20; x++) pixel(x, y) = 0x01020304u * uint32_t(x * 7 + y * 13 + 5);
    TDibIG before = *surface;
    if (!c.clip.IsEmpty()) dc.SelectClipRect(c.clip);
    renderer.DrawDecoratedGlyph(dc, font, size, &glyph, TRectIG(c.left, 0, c.left + 13, 4), TColorIG(colour),
                                0, 0, nullptr);
    for (int y = 0; y < 4; y++) {
      for (int x = 0; x < 20; x++) {
        uint32_t old = reinterpret_cast<const uint32_t*>(before.Row(y))[x], expected = old;
        int gx = x - c.left;
        bool inside = y < 3 && gx >= 0 && gx < 13 && (c.clip.IsEmpty() || c.clip.Contains(x, y));
        uint32_t a = inside ? 255u - rows[y][gx] : 0;
        if (a != 0) {
          expected = 0xFF000000u;
          for (int shift : {0, 8, 16}) {
            uint32_t mixed = ((ink >> shift & 0xFF) * a + (old >> shift & 0xFF) * (255 - a) + 127) / 255;
            expected |= mixed << shift;
          }
        }
        EXPECT_EQ(pixel(x, y), expected) << "left " << c.left << " at " << x << "," << y;
      }
    }
    dc.EndPaintDib(nullptr);
  }
}

TEST_F(FontTest, ShadowColourDependsOnTheTextColour) {
  TPDAUIEngineFontManager manager;
  ASSERT_TRUE(manager.AddFont(CopyFont("DejaVuSans.ttf", "Face.ttf").c_str(), dir.path().c_str()));
  TPDAUIEngineFontDescriptor font = Font("Face", 30);
  font.shadowed = true;
  auto draw = [&](TColorIG color, uint32_t background) {
    return Paint(60, 40, [&](IDC& dc) {
      dc.SetBrush(TColorIG(background), 0);
      dc.Rectangle(TRectIG(0, 0, 60, 40));
      TRectIG rect(0, 0, 60, 40);
      manager.DrawText(dc, font, color, nullptr, "I", rect, 0, -1);
    });
  };
  TDibIG white = draw(TColorIG(0xFFFFFF), 0x808080);
  EXPECT_TRUE(HasColor(white, 0x323232));
  EXPECT_FALSE(HasColor(white, 0xE1E1E1));
  TDibIG black = draw(TColorIG(0), 0x808080);
  EXPECT_TRUE(HasColor(black, 0xE1E1E1));
}

}  // namespace

// Sizes are remembered per text; each answer must still be the one a renderer that never
// measured anything gives, whichever input or skin metric changed since.
TEST_F(FontTest, RememberedMeasuresAnswerAsAFreshRendererDoes) {
  std::string path = CopyFont("DejaVuSans.ttf", "Sans.ttf");
  CopyFont("DejaVuSans-Bold.ttf", "Sans-Bold.ttf");
  TTF shared(path.c_str(), dir.path().c_str());
  struct Case {
    const char* text;
    int size;
    bool bold;
    int maxWidth;
    int flags;
    float scale;
    bool rtl;
    int increment;
  } cases[] = {
      {"Open on Sundays", 12, false, 200, 0, 1.0f, false, 0},
      {"Open on Sundays", 12, true, 200, 0, 1.0f, false, 0},
      {"Open on Sundays", 14, false, 200, 0, 1.0f, false, 0},
      {"Open on Sundays", 12, false, 40, TextWordBreak, 1.0f, false, 0},
      {"Open on Sundays", 12, false, 40, TextWordBreak | TextWordEllipsis, 1.0f, false, 0},
      {"Open on Sundays", 12, false, 200, 0, 2.0f, false, 0},
      {"Open on Sundays", 12, false, 200, 0, 1.0f, true, 0},
      {"Open on Sundays", 12, false, 200, 0, 1.0f, false, 11},
      {"<b>Open</b> on Sundays", 12, false, 200, 0, 1.0f, false, 0},
      {"", 12, false, 200, 0, 1.0f, false, 0},
  };
  for (int round = 0; round < 2; round++) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.size) + " round " + std::to_string(round));
      settings.scale = c.scale;
      settings.rtl = c.rtl;
      settings.fontSizeIncrement = c.increment;
      TPDAUIEngineFontDescriptor font = Font("Sans", c.size);
      font.bold = c.bold;
      TTF fresh(path.c_str(), dir.path().c_str());
      TSizeIG remembered = shared.MeasureText(font, c.text, c.maxWidth, c.flags);
      TSizeIG expected = fresh.MeasureText(font, c.text, c.maxWidth, c.flags);
      EXPECT_EQ(remembered.cx, expected.cx);
      EXPECT_EQ(remembered.cy, expected.cy);
      for (int lines : {-1, 1, 2})
        EXPECT_EQ(shared.GetTextHeight(font, c.text, lines, c.maxWidth),
                  fresh.GetTextHeight(font, c.text, lines, c.maxWidth));
    }
  }
  settings.scale = 1.0f;
  settings.rtl = false;
  settings.fontSizeIncrement = 0;
  // The cases do measure differently: the key must tell them apart.
  TPDAUIEngineFontDescriptor regular = Font("Sans", 12), bold = Font("Sans", 12);
  bold.bold = true;
  EXPECT_NE(shared.MeasureText(regular, "Open on Sundays", 200, 0).cx,
            shared.MeasureText(bold, "Open on Sundays", 200, 0).cx);
  EXPECT_NE(shared.MeasureText(regular, "Open on Sundays", 40, TextWordBreak).cy,
            shared.MeasureText(regular, "Open on Sundays", 200, 0).cy);
}

namespace {

// What one draw of the layout test asks for.
struct DrawState {
  std::string text = "Open on Sundays";
  TPDAUIEngineFontDescriptor font;
  int width = 120;
  int flags = TextVCenter;
  int maxLines = -1;
  TColorIG colour = TColorIG::FromRGB(255, 255, 255);
};

}  // namespace

// Layouts are kept between draws; each draw must still paint, pixel for pixel, what a
// renderer that never drew anything paints, whatever changed since the draw before.
TEST_F(FontTest, RememberedLayoutsDrawAsAFreshRendererDoes) {
  std::string path = CopyFont("DejaVuSans.ttf", "Sans.ttf");
  CopyFont("DejaVuSans-Bold.ttf", "Sans-Bold.ttf");
  TTF shared(path.c_str(), dir.path().c_str());
  // Each change is made on top of the ones above it.
  const std::pair<const char*, std::function<void(DrawState&)>> changes[] = {
      {"first draw", [](DrawState&) {}},
      {"another text", [](DrawState& s) { s.text = "Open on Mondays"; }},
      {"the first text again", [](DrawState& s) { s.text = "Open on Sundays"; }},
      {"bold", [](DrawState& s) { s.font.bold = true; }},
      {"larger", [](DrawState& s) { s.font.size = 14; }},
      {"bordered", [](DrawState& s) { s.font.bordered = true; }},
      {"narrower, cut with dots",
       [](DrawState& s) {
         s.width = 70;
         s.flags |= TextWordEllipsis;
       }},
      {"other dots padding", [](DrawState& s) { s.font.paddingEllipsis = 12; }},
      {"wider", [](DrawState& s) { s.width = 200; }},
      {"centred", [](DrawState& s) { s.flags |= TextCenter; }},
      {"centred but too wide", [](DrawState& s) { s.width = 60; }},
      {"right", [](DrawState& s) { s.flags = TextRight | TextVCenter; }},
      {"wrapped",
       [](DrawState& s) {
         s.width = 70;
         s.flags = TextWordBreak;
       }},
      {"two lines at most", [](DrawState& s) { s.maxLines = 2; }},
      {"one line at most", [](DrawState& s) { s.maxLines = 1; }},
      {"justified",
       [](DrawState& s) {
         s.maxLines = -1;
         s.width = 110;
         s.flags = TextWordBreak | TextJustify;
       }},
      {"another colour", [](DrawState& s) { s.colour = TColorIG::FromRGB(40, 200, 90); }},
      {"regular again", [](DrawState& s) { s.font.bold = false; }},
      {"right-to-left skin", [this](DrawState&) { settings.rtl = true; }},
  };
  auto paint = [&](TTF& renderer, DrawState& s) {
    return Paint(220, 48, [&](IDC& dc) {
      TRectIG rect(4, 2, 4 + s.width, 46);
      renderer.DrawText(dc, s.font, s.colour, nullptr, s.text.c_str(), rect, s.flags, s.maxLines);
    });
  };
  for (int round = 0; round < 2; round++) {
    DrawState state;
    state.font = Font("Sans", 12);
    settings.rtl = false;
    TDibIG previous;
    for (const auto& change : changes) {
      SCOPED_TRACE(std::string(change.first) + ", round " + std::to_string(round));
      change.second(state);
      TTF fresh(path.c_str(), dir.path().c_str());
      TDibIG expected = paint(fresh, state), got = paint(shared, state);
      int mismatches = 0;
      for (int y = 0; y < expected.AbsHeight(); y++)
        for (int x = 0; x < expected.Width(); x++)
          if (got.GetPixel(x, y).Value() != expected.GetPixel(x, y).Value()) mismatches++;
      EXPECT_EQ(mismatches, 0);
      // Every change shows: a layout kept for the draw before would be caught.
      if (previous.Width() > 0) {
        bool same = true;
        for (int y = 0; y < expected.AbsHeight() && same; y++)
          for (int x = 0; x < expected.Width() && same; x++)
            same = previous.GetPixel(x, y).Value() == expected.GetPixel(x, y).Value();
        EXPECT_FALSE(same);
      }
      previous = expected;
    }
  }
  settings.rtl = false;
}
