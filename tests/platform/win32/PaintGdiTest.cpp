/*
 * Checks painting, bitmap drawing, device contexts and the display by drawing into windows on a
 * headless 240 by 320 screen and reading the pixels back. Most drawing tests create a window, pump
 * the messages left from its creation, draw a Dib through a device context and compare the screen
 * with Dib::Colour. Since the colour depends on the position, a shifted, flipped or wrongly
 * clipped picture gives other values. Screen takes screen coordinates while the drawing calls take
 * client ones, so expected positions add the window's origin. The pixel format and frame pacing
 * tests need no window.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

#include "WindowTestSupport.h"
#include "platform/win32/Clock.h"
#include "platform/win32/PixelFormat.h"
#include "support/TempDir.h"

using testing_support::MessageLog;
using testing_support::TempDir;

namespace {

class PaintGdiTest : public testing_support::WindowTest {
 protected:
  // A window stays due for WM_PAINT until its update area is validated, so this loop ends only if
  // the window procedure or the test's handler validates it, as BeginPaint does.
  void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  uint32_t Screen(int x, int y) { return display->Pixel(x, y); }
};

// A DIB made in the test: pixel (x, y) from the top has colour Colour(x, y).
struct Dib {
  // Describes the picture in the header first, then writes every pixel in the chosen depth and row
  // order. A 16-bit Dib needs rgb565 set: its pixels are packed 5-6-5, while BI_RGB at 16 bits
  // means 5-5-5.
  Dib(int w, int h, int bits, bool topDown, bool rgb565 = false) : width(w), height(h), bpp(bits) {
    std::memset(&header, 0, sizeof(header));
    header.info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.info.bmiHeader.biWidth = w;
    // A negative height marks the rows as stored from the top down.
    header.info.bmiHeader.biHeight = topDown ? -h : h;
    header.info.bmiHeader.biPlanes = 1;
    header.info.bmiHeader.biBitCount = static_cast<WORD>(bits);
    header.info.bmiHeader.biCompression = rgb565 ? BI_BITFIELDS : BI_RGB;
    // The masks are written for every depth but count only with BI_BITFIELDS.
    uint32_t masks[3] = {0xF800, 0x07E0, 0x001F};
    std::memcpy(header.info.bmiColors, masks, sizeof(masks));
    // Rows are padded to whole 32-bit words: 7 pixels of 24 bits are 168 bits, (168 + 31) / 32 is
    // 6 words, so 24 bytes hold 21 bytes of pixels.
    stride = ((w * bits + 31) / 32) * 4;
    bytes.assign(static_cast<size_t>(stride) * h, 0);
    for (int y = 0; y < h; ++y) {
      // In a bottom-up picture the top row is stored last: with h = 5, y = 0 goes to stored row 4.
      uint8_t* row = bytes.data() + static_cast<size_t>(topDown ? y : h - 1 - y) * stride;
      for (int x = 0; x < w; ++x) {
        uint32_t c = Colour(x, y);
        uint8_t r = c >> 16, g = c >> 8, b = c;
        if (bits == 32) {
          // The fourth byte is filler that is not zero, so a drawing path that let it through to
          // the screen would fail the comparison.
          row[x * 4] = b, row[x * 4 + 1] = g, row[x * 4 + 2] = r, row[x * 4 + 3] = 0xAB;
        } else if (bits == 24) {
          row[x * 3] = b, row[x * 3 + 1] = g, row[x * 3 + 2] = r;
        } else {
          uint16_t v = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
          std::memcpy(row + x * 2, &v, 2);
        }
      }
    }
  }
  // Colours exact in 5-6-5 so that every depth compares equal.
  static uint32_t Colour(int x, int y) {
    // Repeating the high bits in the low ones maps 31 to 255 and 3 to 24. Shifting back gives the
    // same 5 or 6 bits, so Colour(1, 0) is 0x180008 at each depth.
    auto expand5 = [](int v) { return (v << 3) | (v >> 2); };
    auto expand6 = [](int v) { return (v << 2) | (v >> 4); };
    return (expand5((x * 3) & 31) << 16) | (expand6((y * 5) & 63) << 8) | expand5((x + y) & 31);
  }
  const BITMAPINFO* Info() const { return &header.info; }

  // BITMAPINFO has room for one colour entry, and the two extra words behind it hold the second
  // and third mask.
  struct {
    BITMAPINFO info;
    uint32_t extra[2];
  } header;
  int width, height, bpp, stride;
  std::vector<uint8_t> bytes;
};

TEST_F(PaintGdiTest, UpdateWindowPaintsInsideTheCallAndPaintComesAfterPosts) {
  MessageLog log;
  HWND hwnd = Create(&log);
  Pump();
  int paintsDuringUpdate = 0;
  log.all.clear();
  // Invalidated before the post, yet the posted message must come out first: WM_PAINT is reported
  // only when no posted message is waiting.
  InvalidateRect(hwnd, nullptr, FALSE);
  PostMessageW(hwnd, WM_APP, 0, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP));
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
  // The peek above neither removed nor dispatched the paint, so the one counted next was sent by
  // UpdateWindow before it returned.
  UpdateWindow(hwnd);
  paintsDuringUpdate = static_cast<int>(log.Only(WM_PAINT).size());
  EXPECT_EQ(paintsDuringUpdate, 1);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));  // validated
  UpdateWindow(hwnd);                                            // nothing to paint
  EXPECT_EQ(log.Only(WM_PAINT).size(), 1u);
}

TEST_F(PaintGdiTest, BeginPaintReportsTheUpdateRectangleAndErasesWithTheClassBrush) {
  MessageLog log;
  HWND hwnd = Create(&log, WS_POPUP | WS_VISIBLE, 10, 10, 100, 100);
  RECT update{};
  log.handler = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m != WM_PAINT) return false;
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    update = ps.rcPaint;
    EndPaint(h, &ps);
    return true;
  };
  Pump();
  HDC hdc = GetDC(hwnd);
  RECT all{0, 0, 100, 100};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(hdc, &all, red);
  ReleaseDC(hwnd, hdc);
  // The screen holds 0x00RRGGBB, the reverse of the byte order RGB() makes, so red is 0xFF0000
  // here.
  EXPECT_EQ(Screen(10, 10), 0xFF0000u);
  RECT a{5, 5, 10, 10}, b{20, 30, 25, 40};
  // The two areas join into the rectangle 5,5 to 25,40 that encloses both. The erase asked for
  // with the first one also holds for the second, which passes FALSE.
  InvalidateRect(hwnd, &a, TRUE);
  InvalidateRect(hwnd, &b, FALSE);
  UpdateWindow(hwnd);
  EXPECT_EQ(update.left, 5);
  EXPECT_EQ(update.top, 5);
  EXPECT_EQ(update.right, 25);
  EXPECT_EQ(update.bottom, 40);
  // The black class brush erased the update rectangle only.
  EXPECT_EQ(Screen(10 + 5, 10 + 5), 0u);
  // Right and bottom edges are exclusive: client point (24, 39) is the last one erased and (25,
  // 40) the first that keeps its red.
  EXPECT_EQ(Screen(10 + 24, 10 + 39), 0u);
  EXPECT_EQ(Screen(10 + 25, 10 + 40), 0xFF0000u);
  DeleteObject(red);
}

TEST_F(PaintGdiTest, StretchDIBitsDrawsEveryDepthAndOrientationAtTheClientOrigin) {
  MessageLog log;
  HWND hwnd = Create(&log, WS_POPUP | WS_VISIBLE, 30, 40, 100, 100);
  Pump();
  struct Case {
    int bits;
    bool topDown, rgb565;
  } cases[] = {{32, true, false},  {32, false, false}, {24, true, false},
               {24, false, false}, {16, true, true},   {16, false, true}};
  for (const Case& c : cases) {
    Dib dib(7, 5, c.bits, c.topDown, c.rgb565);
    HDC hdc = GetDC(hwnd);
    // The result is the number of scan lines drawn, not a plain success flag.
    EXPECT_EQ(
        StretchDIBits(hdc, 2, 3, 7, 5, 0, 0, 7, 5, dib.bytes.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY), 5);
    ReleaseDC(hwnd, hdc);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 7; ++x) {
        ASSERT_EQ(Screen(30 + 2 + x, 40 + 3 + y), Dib::Colour(x, y))
            << c.bits << (c.topDown ? " top-down " : " bottom-up ") << x << "," << y;
      }
    }
  }
}

TEST_F(PaintGdiTest, BlitsAreClippedToTheClientAreaAndTheScreenAtEveryEdge) {
  MessageLog log;
  // The window hangs over the left and top of the screen.
  HWND hwnd = Create(&log, WS_POPUP | WS_VISIBLE, -5, -5, 20, 20);
  Pump();
  Dib dib(40, 40, 32, true);
  HDC hdc = GetDC(hwnd);
  // The picture starts 10 pixels left of and above the client area, so client point (c, c) shows
  // picture point (c + 10, c + 10).
  StretchDIBits(hdc, -10, -10, 40, 40, 0, 0, 40, 40, dib.bytes.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
  ReleaseDC(hwnd, hdc);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      bool inside = x < 15 && y < 15;  // client (5..19) lies on screen 0..14
      // Screen x is client x + 5, which is picture x + 15: the screen's corner (0, 0) shows
      // Colour(15, 15). Beyond 14 the window has ended and the screen stays black.
      uint32_t expected = inside ? Dib::Colour(x + 5 + 10, y + 5 + 10) : 0u;
      ASSERT_EQ(Screen(x, y), expected) << x << "," << y;
    }
  }
  // Right and bottom edges of the screen.
  MoveWindow(hwnd, 230, 310, 20, 20, FALSE);
  hdc = GetDC(hwnd);
  StretchDIBits(hdc, 0, 0, 20, 20, 0, 0, 20, 20, dib.bytes.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
  ReleaseDC(hwnd, hdc);
  // With the window at (230, 310), the last screen pixel is client point (9, 9); the other half of
  // the picture in each direction falls off the screen.
  EXPECT_EQ(Screen(239, 319), Dib::Colour(9, 9));
  EXPECT_EQ(Screen(229, 319), 0u);
}

TEST_F(PaintGdiTest, SourceRectanglesOfBottomUpDibsCountFromTheBottomAndStretchPicksTheNearest) {
  MessageLog log;
  HWND hwnd = Create(&log);
  Pump();
  Dib up(8, 8, 24, false), down(8, 8, 24, true);
  // For the bottom-up picture the source y is height - top - rows, so 8 - 2 - 3 = 3 below, while
  // the top-down one takes the top row, 2, as it is.
  HDC hdc = GetDC(hwnd);
  // The same picture area, rows 2..4 from the top, addressed both ways.
  StretchDIBits(hdc, 0, 0, 4, 3, 1, 8 - 2 - 3, 4, 3, up.bytes.data(), up.Info(), DIB_RGB_COLORS, SRCCOPY);
  StretchDIBits(hdc, 10, 0, 4, 3, 1, 2, 4, 3, down.bytes.data(), down.Info(), DIB_RGB_COLORS, SRCCOPY);
  // Twice the size, and mirrored left to right (a negative width runs leftwards from x).
  StretchDIBits(hdc, 20, 0, 16, 16, 0, 0, 8, 8, down.bytes.data(), down.Info(), DIB_RGB_COLORS, SRCCOPY);
  // Starting at 48 and running left, the copy covers columns 40 to 47, so column 40 + x shows
  // source column 7 - x.
  StretchDIBits(hdc, 40 + 8, 0, -8, 8, 0, 0, 8, 8, down.bytes.data(), down.Info(), DIB_RGB_COLORS, SRCCOPY);
  ReleaseDC(hwnd, hdc);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(Screen(x, y), Dib::Colour(1 + x, 2 + y));
      EXPECT_EQ(Screen(10 + x, y), Dib::Colour(1 + x, 2 + y));
    }
  }
  for (int y = 0; y < 16; ++y) {
    // At twice the size, target pixels 0 and 1 both come from source pixel 0, hence the division
    // by two with no blending.
    for (int x = 0; x < 16; ++x) ASSERT_EQ(Screen(20 + x, y), Dib::Colour(x / 2, y / 2));
  }
  for (int x = 0; x < 8; ++x) EXPECT_EQ(Screen(40 + x, 0), Dib::Colour(7 - x, 0));
}

TEST_F(PaintGdiTest, SetDIBitsToDeviceTakesABandOfScanLines) {
  MessageLog log;
  HWND hwnd = Create(&log);
  Pump();
  Dib whole(6, 10, 32, false);
  // Scan lines 3..6 from the bottom: rows 3..6 from the top of a 10-row picture.
  const uint8_t* band = whole.bytes.data() + static_cast<size_t>(3) * whole.stride;
  HDC hdc = GetDC(hwnd);
  EXPECT_EQ(SetDIBitsToDevice(hdc, 0, 0, 6, 10, 0, 0, 3, 4, band, whole.Info(), DIB_RGB_COLORS), 4);
  ReleaseDC(hwnd, hdc);
  for (int y = 0; y < 10; ++y) {
    bool inBand = y >= 3 && y <= 6;
    EXPECT_EQ(Screen(2, y), inBand ? Dib::Colour(2, y) : 0u) << y;
  }
}

TEST_F(PaintGdiTest, MemoryDcBitmapsBlitOntoTheWindowAndKeepTheirPixels) {
  MessageLog log;
  HWND hwnd = Create(&log, WS_POPUP | WS_VISIBLE, 50, 50, 60, 60);
  Pump();
  Dib source(10, 10, 24, false);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, source.Info(), DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(section, nullptr);
  // A plain copy works because the section was made from the same header, so its stride and row
  // order match the source.
  std::memcpy(bits, source.bytes.data(), source.bytes.size());
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, section);
  ASSERT_NE(old, nullptr);
  EXPECT_FALSE(DeleteObject(section));  // still selected
  HDC hdc = GetDC(hwnd);
  EXPECT_TRUE(BitBlt(hdc, 1, 2, 10, 10, memory, 0, 0, SRCCOPY));
  EXPECT_TRUE(PatBlt(hdc, 20, 20, 3, 3, WHITENESS));
  EXPECT_FALSE(BitBlt(hdc, 0, 0, 1, 1, memory, 0, 0, SRCINVERT));
  ReleaseDC(hwnd, hdc);
  EXPECT_EQ(Screen(51, 52), Dib::Colour(0, 0));
  // The picture's last pixel (9, 9) lies at 50 + 1 + 9 across and 50 + 2 + 9 down.
  EXPECT_EQ(Screen(60, 61), Dib::Colour(9, 9));
  EXPECT_EQ(Screen(70, 70), 0xFFFFFFu);
  BITMAP bm{};
  EXPECT_EQ(GetObjectW(section, sizeof(bm), &bm), static_cast<int>(sizeof(BITMAP)));
  EXPECT_EQ(bm.bmWidth, 10);
  EXPECT_EQ(bm.bmHeight, 10);
  EXPECT_EQ(bm.bmBitsPixel, 24);
  // Putting the old bitmap back releases the section, so the DeleteObject refused earlier now
  // succeeds.
  SelectObject(memory, old);
  EXPECT_TRUE(DeleteObject(section));
  DeleteDC(memory);
}

TEST_F(PaintGdiTest, HiddenWindowsDrawNothingAndBadDibsAreRefused) {
  MessageLog log;
  HWND hwnd = Create(&log, WS_POPUP, 0, 0, 20, 20);
  Dib dib(4, 4, 32, true);
  HDC hdc = GetDC(hwnd);
  StretchDIBits(hdc, 0, 0, 4, 4, 0, 0, 4, 4, dib.bytes.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
  // Colour(1, 1) is not black, so a black pixel here shows that nothing was drawn.
  EXPECT_EQ(Screen(1, 1), 0u);
  BITMAPINFO bad = *dib.Info();
  // Depths of 1 and 8 bits are refused as well as the meaningless 0; a refusal shows as 0 lines
  // drawn.
  for (int bits : {1, 8, 0}) {
    bad.bmiHeader.biBitCount = static_cast<WORD>(bits);
    EXPECT_EQ(StretchDIBits(hdc, 0, 0, 4, 4, 0, 0, 4, 4, dib.bytes.data(), &bad, DIB_RGB_COLORS, SRCCOPY), 0);
  }
  bad = *dib.Info();
  bad.bmiHeader.biWidth = 0;
  EXPECT_EQ(StretchDIBits(hdc, 0, 0, 4, 4, 0, 0, 4, 4, dib.bytes.data(), &bad, DIB_RGB_COLORS, SRCCOPY), 0);
  ReleaseDC(hwnd, hdc);
}

// Masks as wide as the pixel are legal bit fields; such channels keep their top eight bits.
TEST(PixelFormatTest, ChannelsAsWideAsThePixelReadAndWriteTheirTopByte) {
  struct {
    BITMAPINFO info;
    uint32_t extra[2];
  } header{};
  header.info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  header.info.bmiHeader.biWidth = 2;
  header.info.bmiHeader.biHeight = -1;
  header.info.bmiHeader.biPlanes = 1;
  header.info.bmiHeader.biBitCount = 32;
  header.info.bmiHeader.biCompression = BI_BITFIELDS;
  uint32_t masks[3] = {0xFFFFFFFF, 0xFFFFFFFF, 0x000000FF};
  std::memcpy(header.info.bmiColors, masks, sizeof(masks));
  platform::BitmapView view;
  std::string error;
  ASSERT_TRUE(platform::DescribeDib(&header.info, &view, &error)) << error;
  uint32_t bits[2] = {0xAB000042, 0x00FFFFFF};
  // DescribeDib works from the header alone; the caller supplies the pixel memory before anything
  // is read through the view.
  view.bits = reinterpret_cast<uint8_t*>(bits);
  uint32_t out[2];
  platform::ReadPixels(view, 0, 0, 2, out);
  // Red and green both take the top byte, 0xAB, and blue takes the low byte, 0x42. In the second
  // pixel the top byte is 0, which leaves only blue.
  EXPECT_EQ(out[0], 0xABAB42u);
  EXPECT_EQ(out[1], 0x0000FFu);
}

TEST_F(PaintGdiTest, DeviceCapsDescribeTheScreen) {
  HDC hdc = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 240);
  EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), 320);
  EXPECT_EQ(GetDeviceCaps(hdc, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), 96);
  // The setters return the value they replace, so these two lines also check that a new device
  // context starts opaque with black text.
  EXPECT_EQ(SetBkMode(hdc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetTextColor(hdc, RGB(1, 2, 3)), RGB(0, 0, 0));
  EXPECT_EQ(GetTextColor(hdc), RGB(1, 2, 3));
  ReleaseDC(nullptr, hdc);
  EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 0);  // released
}

TEST_F(PaintGdiTest, DisplayPowerEscapeIsRecordedAndApplied) {
  platform::ClearEscapeLog();
  HDC hdc = GetDC(nullptr);
  DWORD code = SETPOWERMANAGEMENT;
  // This escape asks whether the code passed as its input is supported; 1 means yes.
  EXPECT_EQ(ExtEscape(hdc, QUERYESCSUPPORT, sizeof(code), reinterpret_cast<LPCSTR>(&code), 0, nullptr), 1);
  VIDEO_POWER_MANAGEMENT off{sizeof(VIDEO_POWER_MANAGEMENT), 1, VideoPowerOff};
  EXPECT_EQ(ExtEscape(hdc, SETPOWERMANAGEMENT, sizeof(off), reinterpret_cast<LPCSTR>(&off), 0, nullptr), 1);
  EXPECT_EQ(display->PowerState(), static_cast<ULONG>(VideoPowerOff));
  // An input shorter than the structure gives -1, whereas an unknown code gives 0.
  EXPECT_EQ(ExtEscape(hdc, SETPOWERMANAGEMENT, 4, reinterpret_cast<LPCSTR>(&off), 0, nullptr), -1);
  EXPECT_EQ(ExtEscape(hdc, 0x1234, 0, nullptr, 0, nullptr), 0);
  ReleaseDC(nullptr, hdc);
  auto calls = platform::EscapeLog();
  // Refused calls are recorded too, so the log holds all four since it was cleared.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[1].code, SETPOWERMANAGEMENT);
  ASSERT_EQ(calls[1].input.size(), 12u);
  // The structure is three 4-byte fields, so the power state starts at byte 8 with its low byte
  // first.
  EXPECT_EQ(calls[1].input[8], VideoPowerOff);
  EXPECT_EQ(TouchCalibrate(), TRUE);
  EXPECT_GE(platform::TouchCalibrateCount(), 1);
}

// Reads a PNG back to 0x00RRGGBB pixels.
std::vector<uint32_t> ReadPng(const std::string& path, int* width, int* height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::vector<uint32_t> pixels;
  // On failure the result is empty and width and height are left as the caller set them.
  if (!png_image_begin_read_from_file(&image, path.c_str())) return pixels;
  // Bytes in the order B, G, R, A read as 0xAARRGGBB on a little-endian machine; masking off the
  // alpha below gives the form that Colour returns.
  image.format = PNG_FORMAT_BGRA;
  pixels.resize(static_cast<size_t>(image.width) * image.height);
  png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  for (uint32_t& p : pixels) p &= 0x00FFFFFF;
  return pixels;
}

TEST_F(PaintGdiTest, TheHeadlessScreenWritesAPng) {
  MessageLog log;
  HWND hwnd = Create(&log, WS_POPUP | WS_VISIBLE, 3, 4, 8, 8);
  Pump();
  Dib dib(8, 8, 32, true);
  HDC hdc = GetDC(hwnd);
  StretchDIBits(hdc, 0, 0, 8, 8, 0, 0, 8, 8, dib.bytes.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
  ReleaseDC(hwnd, hdc);
  TempDir dir;
  std::string error;
  ASSERT_TRUE(display->WritePng(dir / "screen.png", &error)) << error;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels = ReadPng(dir / "screen.png", &width, &height);
  ASSERT_EQ(width, 240);
  ASSERT_EQ(height, 320);
  EXPECT_EQ(pixels[4 * 240 + 3], Dib::Colour(0, 0));
  // Pixels are indexed by row * 240 + column; the window at (3, 4) puts its point (7, 7) at column
  // 10, row 11.
  EXPECT_EQ(pixels[11 * 240 + 10], Dib::Colour(7, 7));
  EXPECT_FALSE(display->WritePng(dir / "missing/x.png", &error));
}

// A .bmp file in memory: 14-byte file header, 40-byte info header, the pixels.
std::string BmpFile(const Dib& dib) {
  std::string file(14, '\0');
  file[0] = 'B';
  file[1] = 'M';
  // The pixels start at byte 54, or at 66 when the three masks follow the info header.
  uint32_t offset = 14 + 40 + (dib.Info()->bmiHeader.biCompression == BI_BITFIELDS ? 12 : 0);
  std::memcpy(&file[10], &offset, 4);
  // Copies 40 or 52 bytes from the header, so the masks go along only when the format uses them.
  file.append(reinterpret_cast<const char*>(dib.Info()), offset - 14);
  file.append(reinterpret_cast<const char*>(dib.bytes.data()), dib.bytes.size());
  return file;
}

TEST_F(PaintGdiTest, BitmapResourcesLoadFromBmpFilesAndDamagedOnesAreRefused) {
  TempDir dir;
  Dib logo(12, 9, 24, false);
  dir.Write("res/108.bmp", BmpFile(logo));
  std::string good = BmpFile(logo);
  // Rows of 12 pixels at 24 bits are exactly 36 bytes with no padding, so the 5 missing bytes are
  // real pixel data.
  dir.Write("res/1.bmp", good.substr(0, good.size() - 5));  // truncated pixels
  dir.Write("res/2.bmp", "BM not really");
  HINSTANCE module = reinterpret_cast<HINSTANCE>(0x400000);
  platform::SetResourceFolder(module, dir / "res");
  HBITMAP bitmap = LoadBitmapW(module, MAKEINTRESOURCEW(108));
  ASSERT_NE(bitmap, nullptr);
  BITMAP bm{};
  GetObjectW(bitmap, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidth, 12);
  EXPECT_EQ(bm.bmHeight, 9);
  MessageLog log;
  HWND hwnd = Create(&log);
  Pump();
  HDC memory = CreateCompatibleDC(nullptr);
  SelectObject(memory, bitmap);
  HDC hdc = GetDC(hwnd);
  BitBlt(hdc, 0, 0, 12, 9, memory, 0, 0, SRCCOPY);
  ReleaseDC(hwnd, hdc);
  // Deleting the device context also lets go of the bitmap still selected into it, which
  // DeleteObject below depends on.
  DeleteDC(memory);
  EXPECT_EQ(Screen(0, 0), Dib::Colour(0, 0));
  EXPECT_EQ(Screen(11, 8), Dib::Colour(11, 8));
  EXPECT_TRUE(DeleteObject(bitmap));
  // Number 3 has no file at all; 1 is cut short and 2 has only the first two letters right.
  for (int id : {1, 2, 3}) {
    EXPECT_EQ(LoadBitmapW(module, MAKEINTRESOURCEW(id)), nullptr) << id;
  }
  std::string error;
  EXPECT_EQ(platform::LoadBitmapFile(dir / "res/1.bmp", &error), nullptr);
  EXPECT_EQ(error, "truncated bitmap data");
}

}  // namespace

namespace {

// Paced like a panel, back-to-back frames on the manual clock let a frame's time pass, so
// that a loop painting while the stylus is held moves on; unpaced, no time passes.
TEST(HeadlessDisplayPacing, BackToBackFramesLetAFramePeriodPass) {
  platform::ScopedManualClock clock(1000);
  platform::HeadlessDisplay& display = platform::UseHeadlessDisplay(platform::DisplayConfig{240, 320, 96});
  const RECT all{0, 0, 240, 320};
  display.Present(all);
  EXPECT_EQ(clock->NowMs(), 1000u) << "not paced by default";
  display.SetFramePeriod(16);
  display.Present(all);
  // Taken as the base for the later checks, so the test does not fix how long the first paced
  // frame waits.
  const uint32_t first = clock->NowMs();
  display.Present(all);
  EXPECT_EQ(clock->NowMs(), first + 16) << "a frame right after another waits a whole period";
  // Time is now first + 21, 5 ms into the period, so the next frame waits the remaining 11 and
  // ends at first + 32.
  clock->Advance(5);
  display.Present(all);
  EXPECT_EQ(clock->NowMs(), first + 32) << "and one 5 ms later the rest of it";
  clock->Advance(40);
  display.Present(all);
  EXPECT_EQ(clock->NowMs(), first + 72) << "a frame after a longer pause does not wait";
  platform::ResetDisplay();
}

}  // namespace
