// The display on a real window through SDL2: the screen surface is copied into the window's
// own surface (shared memory on X11), so that no GPU renderer and no GL stack is loaded
// for a picture that is drawn in software; mouse, wheel, keys (as Windows virtual-key
// codes), text input, resizing, focus and closing become window messages through
// platform::input.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/win32/Display.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

class SdlDisplay : public Display {
 public:
  // Null when SDL cannot open a window (no video driver, no display server).
  static std::unique_ptr<Display> Open(const DisplayConfig& config);
  ~SdlDisplay() override;

  const char* Name() const override { return "sdl2"; }
  void Present(const RECT& area) override;
  void PumpEvents() override;
  void WaitEvents(uint32_t timeoutMs) override;
  void Wake() override;
  void ExportClipboardText(const std::string& utf8) override;
  bool ImportClipboardText(std::string* utf8) override;
  int ShowMessageBox(const std::string& text, const std::string& caption, UINT type) override;
  void BringToFront() override;

  // The SDL window's id, for tests that push native events.
  uint32_t WindowId() const;

 protected:
  bool HasNativeEvents() const override { return true; }
  void OnScreenSizeChanged() override;
  void OnPowerChanged() override;

 private:
  explicit SdlDisplay(const DisplayConfig& config);
  bool Create();
  bool OnPumpThread() const;
  void Handle(const SDL_Event& event);
  void HandleWindowEvent(const SDL_Event& event);
  void MatchScreenSize();
  void Render();

  static constexpr uint32_t kFramePeriodMs = 16;

  SDL_Window* window_ = nullptr;
  uint32_t lastPresentMs_ = 0;
  uint32_t wakeEvent_ = 0;
  bool videoStarted_ = false;
  bool resizingFromWindow_ = false;
  std::atomic<bool> renderPending_{false};
  std::atomic<bool> sizePending_{false};
};

// The Windows virtual-key code of an SDL key, or 0.
UINT VirtualKeyForSdlKey(int32_t sdlKeycode);

}  // namespace platform
