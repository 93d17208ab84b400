// The display without a screen: the surface lives in memory, tests put input in through
// platform::input or PostMessageW, advance the clock and read pixels or write a PNG.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win32/Display.h"

namespace platform {

class HeadlessDisplay : public Display {
 public:
  explicit HeadlessDisplay(const DisplayConfig& config) : Display(config) {}
  const char* Name() const override { return "headless"; }

  // Paces presented frames on the current clock as a panel's refresh does (0, the
  // default: not paced). A program run on the manual clock then lets time pass while its
  // loop paints back to back (a held stylus, an animation), as it does in a window.
  void SetFramePeriod(uint32_t ms) { framePeriodMs_ = ms; }
  void Present(const RECT& area) override;

  // 0x00RRGGBB; 0 outside the screen.
  uint32_t Pixel(int x, int y) const;
  // The whole screen as an 8-bit RGB PNG; false with a reason in `error`.
  bool WritePng(const std::string& hostPath, std::string* error) const;

 private:
  uint32_t framePeriodMs_ = 0;
  uint32_t lastPresentMs_ = 0;
};

}  // namespace platform
