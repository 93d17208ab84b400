// Paint targets: the double buffer shown on a device context, painting into a bitmap, and
// platform drawing through the context's own device context.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/IDC.h"
#include "platform/win32/Gdi.h"
#include "platform/win32/HeadlessDisplay.h"
#include "tests/platform/engine/PixelTestSupport.h"

using namespace engine_test;

namespace {

const TColorIG kRed = TColorIG::FromRGB(255, 0, 0);

}  // namespace

// Follows one frame from the buffer to the display, then checks what the buffer holds in later
// paints. The display is a headless one, so its pixels can be read back.
TEST(IDCPaint, TheDoubleBufferIsShownOnThePaintDC) {
  platform::HeadlessDisplay& display = platform::UseHeadlessDisplay(platform::DisplayConfig{240, 320, 96});
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  IDCdir dc;
  // These two values give the size of the buffer, as the client rectangle below confirms.
  dc.scaleX = 20;
  dc.scaleY = 10;
  ASSERT_TRUE(dc.BeginPaintDBuffer(screen, nullptr, -1, true));
  TRectIG client;
  dc.GetClientRect(client);
  EXPECT_EQ(client, TRectIG(0, 0, 20, 10));
  dc.SetBrush(kRed, 0);
  dc.Rectangle(TRectIG(2, 3, 5, 6));
  // Only columns 0 to 3 are shown. The red rectangle covers columns 2 to 4, so column 4 is painted
  // in the buffer but never reaches the display.
  TRectIG part(0, 0, 4, 10);
  EXPECT_TRUE(dc.EndPaintDBuffer(&part));
  EXPECT_FALSE(dc.EndPaintDBuffer(nullptr));  // no paint running any more
  ReleaseDC(nullptr, screen);
  // Display words hold red in the high byte, unlike TColorIG, which holds it in the low one.
  EXPECT_EQ(display.Pixel(2, 3), 0xFF0000u);
  EXPECT_EQ(display.Pixel(3, 5), 0xFF0000u);
  EXPECT_EQ(display.Pixel(4, 3), 0u);  // outside the rectangle shown

  // The buffer keeps the last frame when asked to, and starts black otherwise.
  TDibIG saved;
  // A paint can run without a device context to show it on. The last argument decides whether the
  // former frame is kept.
  ASSERT_TRUE(dc.BeginPaintDBuffer(nullptr, nullptr, -1, true));
  EXPECT_EQ(ToText(SurfacePixel(*dc.Surface(), 2, 3)), "(255,0,0)");
  dc.EndPaintDBuffer(nullptr);
  ASSERT_TRUE(dc.SavePaintDBuffer(&saved, true));
  // This pixel was left out of the part shown, yet the buffer has it.
  EXPECT_EQ(saved.GetPixel(4, 5), kRed);
  ASSERT_TRUE(dc.BeginPaintDBuffer(nullptr, nullptr, -1, false));
  EXPECT_EQ(ToText(SurfacePixel(*dc.Surface(), 2, 3)), "(0,0,0)");
  dc.Cerrar();
  platform::ResetDisplay();
}

TEST(IDCPaint, PaintingIntoABitmapEndsInItsOwnFormat) {
  IDCdir dc;
  ASSERT_TRUE(dc.BeginPaintDib(TRectIG(0, 0, 6, 4), nullptr, -1, -1));
  dc.SetBrush(kRed, 0);
  dc.Rectangle(TRectIG(1, 1, 3, 3));
  TDibIG front;
  front.Crea(6, 4, 24);
  ASSERT_TRUE(dc.EndPaintDib(&front));
  EXPECT_EQ(front.BitsPerPixel(), 24);
  EXPECT_EQ(front.GetPixel(2, 2), kRed);
  // Right and bottom are exclusive, so a rectangle ending at 3 leaves (3, 3) black.
  EXPECT_EQ(front.GetPixel(3, 3), TColorIG(0));
  dc.Cerrar();
  EXPECT_FALSE(dc.IsPainting());
  EXPECT_EQ(dc.Obten_hdc(), nullptr);
}

TEST(IDCPaint, PlatformDrawingOnTheContextsDCLandsInTheSurface) {
  IDCdir dc;
  ASSERT_TRUE(dc.BeginPaintDib(TRectIG(0, 0, 8, 8), nullptr, -1, -1));
  HDC hdc = dc.Obten_hdc();
  ASSERT_NE(hdc, nullptr);
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  RECT area{1, 2, 4, 5};
  FillRect(hdc, &area, green);
  DeleteObject(green);
  // The platform's fill is visible in the surface straight away, with no call to bring it over,
  // while x = 4 is outside the filled area.
  EXPECT_EQ(ToText(SurfacePixel(*dc.Surface(), 1, 2)), "(0,255,0)");
  EXPECT_EQ(ToText(SurfacePixel(*dc.Surface(), 4, 2)), "(0,0,0)");
}

TEST(IDCPaint, StockFontsAreSharedAndTextGoesThroughTheCallbacks) {
  IDCdir dc;
  // Equal arguments give the same index; a changed bold flag alone makes another font.
  int a = dc.CreateStockFont("Liberation Sans", 12, 0, true, 1.0f);
  int b = dc.CreateStockFont("Liberation Sans", 12, 0, true, 1.0f);
  int c = dc.CreateStockFont("Liberation Sans", 12, 0, false, 1.0f);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  ASSERT_NE(dc.GetStockFont(a), nullptr);
  EXPECT_EQ(dc.GetStockFont(a)->Style(), FONT_STYLE_BOLD);
  EXPECT_EQ(dc.GetStockFont(99), nullptr);

  struct Seen {
    std::string text;
    int size = 0, style = -1;
    bool filled = false;
    uint32_t flags = 0;
  } seen;
  TFontFunctionCallbacks callbacks;
  // The callbacks capture nothing, so their results travel through this pointer, and seen must
  // outlive the draws.
  callbacks.user = &seen;
  callbacks.draw = [](void* user, IDC&, const char* text, TRectIG&, uint32_t flags, TColorIG,
                      const TColorIG* back, int size, int style) {
    Seen* s = static_cast<Seen*>(user);
    s->text = text;
    s->size = size;
    s->style = style;
    s->flags = flags;
    s->filled = back != nullptr;
    return true;
  };
  callbacks.measure = [](void*, const char*, int size, int) { return TSizeIG(30, size + 2); };
  TRectIG rect(0, 0, 40, 40);
  EXPECT_EQ(dc.DrawTextA("hello", -1, rect, 16, 0), 0);  // no callbacks yet
  dc.SetFontFunctionCallbacks(callbacks);
  dc.SetFont(dc.GetStockFont(a));
  dc.SetBkMode(2);
  // The count 5 cuts the text to "hello". The result is the measured height, 12 + 2 = 14, not the
  // draw callback's own return value.
  EXPECT_EQ(dc.DrawTextA("hello world", 5, rect, 16, 0), 14);
  EXPECT_EQ(seen.text, "hello");
  EXPECT_EQ(seen.size, 12);
  EXPECT_EQ(seen.style, FONT_STYLE_BOLD);
  EXPECT_EQ(seen.flags, 16u);
  // With the mode set above, the callback is handed a background colour instead of null.
  EXPECT_TRUE(seen.filled);
}
