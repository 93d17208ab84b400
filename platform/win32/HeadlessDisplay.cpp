/*
 * Paces presented frames on the shared clock and reads the in-memory screen back, as single pixels
 * or as a PNG. Present works only with the two timing fields, while the readers hold the display
 * lock as long as they look at the surface. WritePng copies the pixels under that lock and encodes
 * the copy after releasing it, so slow file output does not hold up other users of the screen.
 */
#include "platform/win32/HeadlessDisplay.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/win32/Clock.h"

namespace platform {

void HeadlessDisplay::Present(const RECT&) {
  if (framePeriodMs_ == 0) return;
  Clock& clock = CurrentClock();
  uint32_t since = clock.NowMs() - lastPresentMs_;
  // With a period of 16 and 5 ms since the last frame this sleeps 11 ms. The unsigned subtraction
  // above stays right when the millisecond counter wraps.
  if (since < framePeriodMs_) clock.SleepMs(framePeriodMs_ - since);
  lastPresentMs_ = clock.NowMs();
}

uint32_t HeadlessDisplay::Pixel(int x, int y) const {
  std::lock_guard<std::mutex> lock(Lock());
  Surface& screen = const_cast<HeadlessDisplay*>(this)->Screen();
  if (x < 0 || y < 0 || x >= screen.Width() || y >= screen.Height()) return 0;
  return screen.Pixel(x, y);
}

namespace {

struct PngFile {
  FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngFile() {
    // The write struct goes before the file it writes to. Either can still be null after an early
    // return.
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    if (file) std::fclose(file);
  }
};

}  // namespace

bool HeadlessDisplay::WritePng(const std::string& hostPath, std::string* error) const {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::vector<uint8_t> rgb;
  int width, height;
  {
    std::lock_guard<std::mutex> lock(Lock());
    const Surface& screen = const_cast<HeadlessDisplay*>(this)->Screen();
    width = screen.Width();
    height = screen.Height();
    rgb.reserve(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        uint32_t p = screen.Pixel(x, y);
        rgb.push_back(static_cast<uint8_t>(p >> 16));
        rgb.push_back(static_cast<uint8_t>(p >> 8));
        rgb.push_back(static_cast<uint8_t>(p));
      }
    }
  }
  if (width <= 0 || height <= 0) return fail("empty screen");
  PngFile out;
  out.file = std::fopen(hostPath.c_str(), "wb");
  if (!out.file) return fail("cannot create " + hostPath);
  out.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!out.png) return fail("libpng failed");
  out.info = png_create_info_struct(out.png);
  if (!out.info) return fail("libpng failed");
  // libpng reports errors by jumping back here, so objects with destructors, such as rgb and out,
  // must be constructed before this line and not between the calls below.
  if (setjmp(png_jmpbuf(out.png))) return fail("cannot write " + hostPath);
  png_init_io(out.png, out.file);
  png_set_IHDR(out.png, out.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(out.png, out.info);
  for (int y = 0; y < height; ++y) png_write_row(out.png, rgb.data() + static_cast<size_t>(y) * width * 3);
  png_write_end(out.png, nullptr);
  return true;
}

}  // namespace platform
