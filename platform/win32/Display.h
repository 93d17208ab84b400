// The device screen and the back end that shows it. Windows draw into one 32-bit screen
// surface through their device contexts; a back end decides where that surface goes
// (nowhere for the headless back end, a real window for SDL2) and turns native input into
// window messages. Exactly one display is current; the program takes the default choice,
// tests pick the headless one explicitly.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/GdiTypes.h"
#include "platform/win32/UserTypes.h"

namespace platform {

// 32-bit pixels 0x00RRGGBB (B, G, R, X in memory), rows top-down, no padding.
class Surface {
 public:
  Surface(int width, int height) { Resize(width, height); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  uint32_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const uint32_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
  // New contents are black.
  void Resize(int width, int height);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
};

struct DisplayConfig {
  int width = 240;  // at orientation 0 (the panel's natural portrait size)
  int height = 320;
  int ppi = 96;
};

class Display {
 public:
  explicit Display(const DisplayConfig& config);
  virtual ~Display() = default;
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  virtual const char* Name() const = 0;

  // Current screen size (swapped while the orientation is 90 or 270 degrees).
  int Width() const;
  int Height() const;
  int Ppi() const { return config_.ppi; }

  // The screen surface; hold Lock() while reading or writing it.
  Surface& Screen() { return screen_; }
  std::mutex& Lock() const { return lock_; }

  // Shows a screen area after drawing into it.
  virtual void Present(const RECT& /*area*/) {}

  // Native input to window messages. Only the thread that opened the back end pumps; its
  // message waits go through WaitEvents so that native input wakes them, and Wake() (from
  // any thread) ends such a wait.
  bool PumpsOn(std::thread::id thread) const { return HasNativeEvents() && thread == thread_; }
  virtual void PumpEvents() {}
  virtual void WaitEvents(uint32_t /*timeoutMs*/) {}
  virtual void Wake() {}

  // DMDO_0/90/180/270. Changing between portrait and landscape swaps the screen size, and
  // every top-level window that covered the whole screen is resized to cover it again.
  int Orientation() const;
  void SetOrientation(int code);
  // A new screen size at the current orientation (a resized SDL window); windows that
  // covered the screen follow as above.
  void SetScreenSize(int width, int height);

  // Display power from the SETPOWERMANAGEMENT escape (VideoPowerOn ... VideoPowerOff).
  ULONG PowerState() const;
  void SetPowerState(ULONG state);

  // The system clipboard's text, where the back end has one (UTF-8).
  virtual void ExportClipboardText(const std::string& /*utf8*/) {}
  virtual bool ImportClipboardText(std::string* /*utf8*/) { return false; }

  // Raises the back end's own window above the desktop's other windows, where it has one.
  virtual void BringToFront() {}

  // A real message box, where the back end can show one: the pressed button's id, or 0
  // when it cannot.
  virtual int ShowMessageBox(const std::string& /*text*/, const std::string& /*caption*/, UINT /*type*/) {
    return 0;
  }

 protected:
  virtual bool HasNativeEvents() const { return false; }
  virtual void OnScreenSizeChanged() {}
  virtual void OnPowerChanged() {}

 private:
  void ApplyScreenSize(int width, int height);

  DisplayConfig config_;
  mutable std::mutex lock_;
  Surface screen_;
  int orientation_ = DMDO_0;
  ULONG power_ = VideoPowerOn;
  std::thread::id thread_ = std::this_thread::get_id();
};

// The current display. Until one is chosen, the first use picks the default: SDL2 when a
// display server is there (DISPLAY or WAYLAND_DISPLAY set) and SDL opens (its back end is
// loaded only then, see SdlModule.h), headless otherwise or when LUMTRA_HEADLESS=1. The
// size comes from LUMTRA_SCREEN ("480x800", optionally "@192" for the pixel density), else
// 240x320 at 96 ppi.
Display& CurrentDisplay();
// The current display when one has been chosen, without choosing one.
Display* ExistingDisplay();
DisplayConfig DefaultDisplayConfig();
class HeadlessDisplay;
HeadlessDisplay& UseHeadlessDisplay(const DisplayConfig& config = DisplayConfig());
// False (and the display unchanged) when SDL cannot open a window.
bool UseSdlDisplay(const DisplayConfig& config = DisplayConfig());
// Drops the current display; the next use picks the default again.
void ResetDisplay();

}  // namespace platform

int GetSystemMetrics(int index);
LONG ChangeDisplaySettingsExW(LPCWSTR deviceName, DEVMODEW* mode, HWND hwnd, DWORD flags, LPVOID param);
inline LONG ChangeDisplaySettingsEx(LPCWSTR deviceName, DEVMODEW* mode, HWND hwnd, DWORD flags,
                                    LPVOID param) {
  return ChangeDisplaySettingsExW(deviceName, mode, hwnd, flags, param);
}
