// The display without a screen: the surface lives in memory, tests put input in through
// platform::input or PostMessageW, advance the clock and read pixels or write a PNG.
#pragma once

#include <string>

#include "platform/win32/Display.h"

namespace platform {

class HeadlessDisplay : public Display {
 public:
  explicit HeadlessDisplay(const DisplayConfig& config) : Display(config) {}
  const char* Name() const override { return "headless"; }

  // 0x00RRGGBB; 0 outside the screen.
  uint32_t Pixel(int x, int y) const;
  // The whole screen as an 8-bit RGB PNG; false with a reason in `error`.
  bool WritePng(const std::string& hostPath, std::string* error) const;
};

}  // namespace platform
