/*
 * Checks that text measuring, text drawing and font lookup agree, using real pixels as evidence.
 * The fixture selects a 32-bit bitmap into a memory device context and keeps a pointer to its
 * pixels, so a test draws through the context and then reads the result straight from memory.
 * Measuring calls supply the expected sizes, and the bounding box of the non-black pixels tells
 * where the drawing landed. Pixels stay from one draw to the next, so a test that looks at them
 * again clears the bitmap in between.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/win32/DevicePath.h"
#include "platform/win32/GdiText.h"
#include "platform/win32/Utf.h"
#include "support/TempDir.h"

namespace {

// A memory device context over a 32-bit DIB, black, with white text on a transparent
// background unless a test changes it.
class GdiTextTest : public ::testing::Test {
 protected:
  GdiTextTest() {
    dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kWidth;
    // The negative height stores the rows from the top down, so row y starts at pixels[y *
    // kWidth]. With a positive height the first row in memory would be the bottom one, and Ink
    // would measure upside down.
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels = static_cast<uint32_t*>(bits);
    previous = SelectObject(dc, bitmap);
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
  }
  ~GdiTextTest() override {
    // The first bitmap goes back before the deletes, because a bitmap still selected into a device
    // context cannot be deleted. Deleting the bitmap also frees the memory behind pixels.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }

  HFONT MakeFont(const char* face, int height, int weight = FW_NORMAL) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::u16string name = platform::ToUtf16(face);
    // The copy brings no terminator; the zeroed structure supplies it. A face name may therefore
    // have at most 31 UTF-16 units.
    std::copy(name.begin(), name.end(), lf.lfFaceName);
    return CreateFontIndirectW(&lf);
  }

  // Bounding box of the pixels that are not black, with right and bottom one past the last of
  // them: a single lit pixel at (5, 7) gives {5, 7, 6, 8}. The box starts inverted so that the
  // first lit pixel sets all four sides; on an empty bitmap right and bottom stay -1. The mask
  // leaves out the top byte, which holds no colour.
  RECT Ink() const {
    RECT ink{kWidth, kHeight, -1, -1};
    for (int y = 0; y < kHeight; y++)
      for (int x = 0; x < kWidth; x++)
        if (pixels[y * kWidth + x] & 0xFFFFFF) {
          ink.left = std::min<LONG>(ink.left, x);
          ink.top = std::min<LONG>(ink.top, y);
          ink.right = std::max<LONG>(ink.right, x + 1);
          ink.bottom = std::max<LONG>(ink.bottom, y + 1);
        }
    return ink;
  }
  void Clear() { std::memset(pixels, 0, sizeof(uint32_t) * kWidth * kHeight); }

  static constexpr int kWidth = 200;
  static constexpr int kHeight = 100;
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ previous;
  // Memory of the bitmap, not owned separately; valid until the bitmap is deleted.
  uint32_t* pixels;
};

TEST_F(GdiTextTest, DrawsIntoTheSelectedBitmapWhereItMeasures) {
  HFONT font = MakeFont("Tahoma", 16);
  HGDIOBJ old = SelectObject(dc, font);
  RECT rect{10, 10, 190, 90};
  // DT_CALCRECT overwrites the rectangle with the text's size and draws nothing, so it gets a copy
  // and rect keeps its place for the draws below.
  RECT measured = rect;
  int height = DrawTextW(dc, u"Hamburg", -1, &measured, DT_CALCRECT);
  EXPECT_GT(height, 0);
  EXPECT_EQ(measured.bottom - measured.top, height);
  SIZE extent{};
  ASSERT_TRUE(GetTextExtentPoint32W(dc, u"Hamburg", 7, &extent));
  EXPECT_EQ(extent.cx, measured.right - measured.left);

  EXPECT_EQ(DrawTextW(dc, u"Hamburg", -1, &rect, DT_LEFT), height);
  RECT ink = Ink();
  EXPECT_GE(ink.left, 10);
  // A glyph's ink need not reach the edges of its advance width, hence the tolerance of 2 pixels.
  EXPECT_NEAR(ink.right, measured.right, 2);
  Clear();
  DrawTextW(dc, u"Hamburg", -1, &rect, DT_RIGHT);
  EXPECT_NEAR(Ink().right, 190, 2);
  Clear();
  DrawTextW(dc, u"Hamburg", -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  RECT centred = Ink();
  // Compares the gap above the ink with the gap below it: ink from 42 to 56 gives 32 - 34 = -2.
  // The vertical tolerance is wider because the line is centred by its full height, not by the ink
  // of these letters.
  EXPECT_NEAR((centred.top - 10) - (90 - centred.bottom), 0, 6);
  EXPECT_NEAR((centred.left - 10) - (190 - centred.right), 0, 3);
  SelectObject(dc, old);
  DeleteObject(font);
}

TEST_F(GdiTextTest, FormatsBreakWrapCutAndClip) {
  SelectObject(dc, MakeFont("Arial", 16));
  RECT one{0, 0, 60, 100}, wrapped{0, 0, 60, 100};
  int single = DrawTextW(dc, u"one two three four", -1, &one, DT_CALCRECT);
  int several = DrawTextW(dc, u"one two three four", -1, &wrapped, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_GT(several, single);
  EXPECT_LE(wrapped.right, 60);
  RECT lines{0, 0, 200, 100};
  // A lone line feed and a carriage return with line feed both count as one break, so this text
  // has three lines.
  EXPECT_EQ(DrawTextW(dc, u"a\nb\r\nc", -1, &lines, DT_CALCRECT), 3 * single);
  RECT flat{0, 0, 200, 100};
  EXPECT_EQ(DrawTextW(dc, u"a\nb", -1, &flat, DT_CALCRECT | DT_SINGLELINE), single);

  RECT cut{0, 0, 50, 20};
  DrawTextW(dc, u"a very long line", -1, &cut, DT_END_ELLIPSIS | DT_SINGLELINE);
  EXPECT_LE(Ink().right, 50);  // clipped to the rectangle and cut with dots
  Clear();
  RECT prefix{0, 0, 200, 100}, plain{0, 0, 200, 100};
  DrawTextW(dc, u"&File", -1, &prefix, DT_CALCRECT);
  DrawTextW(dc, u"File", -1, &plain, DT_CALCRECT);
  // The ampersand marks the next letter and takes no width itself, until DT_NOPREFIX makes it an
  // ordinary character.
  EXPECT_EQ(prefix.right, plain.right);
  RECT literal{0, 0, 200, 100};
  DrawTextW(dc, u"&File", -1, &literal, DT_CALCRECT | DT_NOPREFIX);
  EXPECT_GT(literal.right, plain.right);
}

TEST_F(GdiTextTest, OpaqueBackgroundFillsTheTextCells) {
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(0, 0, 255));
  RECT rect{0, 0, 100, 40};
  DrawTextW(dc, u"ab", -1, &rect, 0);
  // Row 2, column 1 lies in the text cell beside the glyphs' ink. A COLORREF keeps blue in its
  // high colour byte while the bitmap keeps it in the low one, so this also checks the conversion.
  EXPECT_EQ(pixels[2 * kWidth + 1] & 0xFFFFFF, 0x0000FFu);
}

TEST_F(GdiTextTest, SystemFontPathsAndInstalledFilesServeFaces) {
  testing_support::TempDir dir;
  platform::SetDeviceRoot(dir.path());
  // The new root holds no such file, yet the path is accepted as a system font. One add is undone
  // by one remove, so the second remove fails.
  EXPECT_EQ(AddFontResourceW(u"\\windows\\fonts\\arial.ttf"), 1);
  EXPECT_TRUE(RemoveFontResourceW(u"\\windows\\fonts\\arial.ttf"));
  EXPECT_FALSE(RemoveFontResourceW(u"\\windows\\fonts\\arial.ttf"));
  EXPECT_EQ(AddFontResourceW(u"\\nowhere\\missing.ttf"), 0);
  EXPECT_NE(platform::SystemFontFile("Courier New", false, false).find("DejaVuSansMono.ttf"),
            std::string::npos);
  EXPECT_NE(platform::SystemFontFile("Arial", true, true).find("DejaVuSans-BoldOblique.ttf"),
            std::string::npos);

  // An installed file is found by its file name as a face name.
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", dir / "Narrow.ttf");
  std::u16string path = platform::ToUtf16(dir / "Narrow.ttf");
  ASSERT_EQ(AddFontResourceW(path.c_str()), 1);
  SelectObject(dc, MakeFont("Narrow", 16));
  SIZE mono{}, wide{};
  GetTextExtentPoint32W(dc, u"iiii", 4, &mono);
  GetTextExtentPoint32W(dc, u"WWWW", 4, &wide);
  // Equal widths for the narrowest and the widest letters show that the fixed-width file was used
  // and not a proportional fallback.
  EXPECT_EQ(mono.cx, wide.cx);
  EXPECT_TRUE(RemoveFontResourceW(path.c_str()));
  platform::SetDeviceRoot("");
}

// Null arguments give the failure value of the call instead of being dereferenced.
TEST_F(GdiTextTest, BadArgumentsFail) {
  RECT rect{0, 0, 10, 10};
  EXPECT_EQ(DrawTextW(dc, nullptr, -1, &rect, 0), 0);
  EXPECT_EQ(DrawTextW(dc, u"a", -1, nullptr, 0), 0);
  EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
  EXPECT_EQ(AddFontResourceW(nullptr), 0);
  SIZE size;
  EXPECT_FALSE(GetTextExtentPoint32W(dc, nullptr, 1, &size));
}

}  // namespace
