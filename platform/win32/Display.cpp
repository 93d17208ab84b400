/*
 * Keeps the screen's pixels, size, orientation and power state, decides which display is current,
 * and answers the Win32 metric and mode calls from it. A turn runs from ChangeDisplaySettingsExW
 * through SetOrientation to ApplyScreenSize, which resizes the surface, tells the back end and
 * then refits the windows. Each display's lock_ guards its own state, while g_displayLock guards
 * the pointer to the current one. The back end's hooks and the window code run after lock_ is
 * released, because they may ask the display for its size again.
 */
#include "platform/win32/Display.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/win32/HeadlessDisplay.h"
#include "platform/win32/PopulatedMemory.h"
#include "platform/win32/SdlModule.h"
#include "platform/win32/WindowObject.h"

namespace platform {

// Negative sizes become 0 before the cast to size_t, where they would turn into huge counts.
void Surface::Resize(int width, int height) {
  width_ = width > 0 ? width : 0;
  height_ = height > 0 ? height : 0;
  AssignPopulated(pixels_, static_cast<size_t>(width_) * height_, uint32_t{0});
}

// The surface starts with the unturned size, which agrees with orientation_ starting at DMDO_0.
Display::Display(const DisplayConfig& config) : config_(config), screen_(config.width, config.height) {}

static bool IsSideways(int orientation) {
  return orientation == DMDO_90 || orientation == DMDO_270;
}

// config_ keeps the size at orientation 0, so 240x320 gives a width of 320 at DMDO_90. The mutex
// is not recursive: a thread that holds Lock() must not call this.
int Display::Width() const {
  std::lock_guard<std::mutex> lock(lock_);
  return IsSideways(orientation_) ? config_.height : config_.width;
}

int Display::Height() const {
  std::lock_guard<std::mutex> lock(lock_);
  return IsSideways(orientation_) ? config_.width : config_.height;
}

int Display::Orientation() const {
  std::lock_guard<std::mutex> lock(lock_);
  return orientation_;
}

// The code is stored unchecked; ChangeDisplaySettingsExW validates it first. A turn from DMDO_0 to
// DMDO_180 keeps the size, so ApplyScreenSize returns early and OnScreenSizeChanged does not run.
void Display::SetOrientation(int code) {
  int width, height;
  {
    std::lock_guard<std::mutex> lock(lock_);
    orientation_ = code;
    width = IsSideways(code) ? config_.height : config_.width;
    height = IsSideways(code) ? config_.width : config_.height;
  }
  ApplyScreenSize(width, height);
}

void Display::SetScreenSize(int width, int height) {
  {
    std::lock_guard<std::mutex> lock(lock_);
    // Stored back in orientation 0 terms: 800x480 at DMDO_90 is kept as 480x800, from which
    // Width() gives 800 again.
    config_.width = IsSideways(orientation_) ? height : width;
    config_.height = IsSideways(orientation_) ? width : height;
  }
  ApplyScreenSize(width, height);
}

void Display::ApplyScreenSize(int width, int height) {
  int oldWidth, oldHeight;
  {
    std::lock_guard<std::mutex> lock(lock_);
    oldWidth = screen_.Width();
    oldHeight = screen_.Height();
    // An unchanged size keeps the surface's contents, which Resize would clear.
    if (oldWidth == width && oldHeight == height) return;
    screen_.Resize(width, height);
  }
  OnScreenSizeChanged();
  FitWindowsToScreen(RECT{0, 0, oldWidth, oldHeight}, RECT{0, 0, width, height});
}

ULONG Display::PowerState() const {
  std::lock_guard<std::mutex> lock(lock_);
  return power_;
}

void Display::SetPowerState(ULONG state) {
  {
    std::lock_guard<std::mutex> lock(lock_);
    power_ = state;
  }
  // Called without the lock, so an override can read PowerState().
  OnPowerChanged();
}

namespace {

std::mutex g_displayLock;
std::unique_ptr<Display> g_display;

// A variable set to an empty string counts as not set.
bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Null when there is no back end, which callers take as SDL being unavailable.
std::unique_ptr<Display> OpenSdlDisplay(const DisplayConfig& config) {
  const SdlBackEnd* backEnd = sdl_module::BackEnd();
  return backEnd ? backEnd->openDisplay(config) : nullptr;
}

}  // namespace

DisplayConfig DefaultDisplayConfig() {
  DisplayConfig config;
  if (const char* text = std::getenv("LUMTRA_SCREEN")) {
    int width = 0, height = 0, ppi = 0;
    // "480x800@192" yields 3 fields and "480x800" yields 2. A density out of range drops only the
    // density: "480x800@5000" keeps the size and the default ppi.
    int fields = std::sscanf(text, "%dx%d@%d", &width, &height, &ppi);
    if (fields >= 2 && width > 0 && height > 0 && width <= 8192 && height <= 8192) {
      config.width = width;
      config.height = height;
      if (fields == 3 && ppi > 0 && ppi <= 2000) config.ppi = ppi;
    }
  }
  return config;
}

// The choice is made under the lock, so two threads' first calls share one display. The reference
// is valid only until the current display is replaced or reset.
Display& CurrentDisplay() {
  std::lock_guard<std::mutex> lock(g_displayLock);
  if (!g_display) {
    DisplayConfig config = DefaultDisplayConfig();
    const char* headless = std::getenv("LUMTRA_HEADLESS");
    // Unset, empty and "0" leave SDL allowed; any other value forces headless.
    bool wantSdl = !(headless && std::strcmp(headless, "0") != 0 && *headless) &&
                   (EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY"));
    if (wantSdl) g_display = OpenSdlDisplay(config);
    if (!g_display) g_display = std::make_unique<HeadlessDisplay>(config);
  }
  return *g_display;
}

Display* ExistingDisplay() {
  std::lock_guard<std::mutex> lock(g_displayLock);
  return g_display.get();
}

HeadlessDisplay& UseHeadlessDisplay(const DisplayConfig& config) {
  auto display = std::make_unique<HeadlessDisplay>(config);
  HeadlessDisplay& result = *display;
  std::lock_guard<std::mutex> lock(g_displayLock);
  g_display = std::move(display);
  return result;
}

bool UseSdlDisplay(const DisplayConfig& config) {
  // Opened before g_display is touched, so a failure leaves the current display in place.
  std::unique_ptr<Display> display = OpenSdlDisplay(config);
  if (!display) return false;
  std::lock_guard<std::mutex> lock(g_displayLock);
  g_display = std::move(display);
  return true;
}

void ResetDisplay() {
  // Declared before the lock, so it is destroyed after it: the display's destructor runs with
  // g_displayLock released.
  std::unique_ptr<Display> old;
  std::lock_guard<std::mutex> lock(g_displayLock);
  old = std::move(g_display);
}

}  // namespace platform

int GetSystemMetrics(int index) {
  platform::Display& display = platform::CurrentDisplay();
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
      return display.Width();
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN:
      return display.Height();
    case SM_MOUSEPRESENT:
      return 1;
    default:
      return 0;
  }
}

namespace {

bool IsOrientationCode(DWORD code) {
  return code == DMDO_0 || code == DMDO_90 || code == DMDO_180 || code == DMDO_270;
}

// The smallest dmSize that covers dmDisplayQueryOrientation to its last byte.
constexpr size_t kOrientationFieldsEnd = offsetof(DEVMODEW, dmDisplayQueryOrientation) + sizeof(DWORD);

// Answers orientation queries by writing into mode, then compares the requested size and depth
// with the current screen. The orientation field is overwritten with the current one, not tested.
LONG TestMode(platform::Display& display, DEVMODEW* mode) {
  if (mode->dmFields & DM_DISPLAYQUERYORIENTATION) {
    mode->dmDisplayQueryOrientation = DMDO_90 | DMDO_180 | DMDO_270;  // 0 is always there
  }
  if (mode->dmFields & DM_DISPLAYORIENTATION) {
    mode->dmDisplayOrientation = static_cast<DWORD>(display.Orientation());
  }
  if ((mode->dmFields & DM_PELSWIDTH) && mode->dmPelsWidth != static_cast<DWORD>(display.Width())) {
    return DISP_CHANGE_BADMODE;
  }
  if ((mode->dmFields & DM_PELSHEIGHT) && mode->dmPelsHeight != static_cast<DWORD>(display.Height())) {
    return DISP_CHANGE_BADMODE;
  }
  if ((mode->dmFields & DM_BITSPERPEL) && mode->dmBitsPerPel != 32) return DISP_CHANGE_BADMODE;
  return DISP_CHANGE_SUCCESSFUL;
}

}  // namespace

// The one display is addressed by a null device name. Only the orientation can change;
// a size or depth other than the current one is refused.
LONG ChangeDisplaySettingsExW(LPCWSTR deviceName, DEVMODEW* mode, HWND, DWORD flags, LPVOID) {
  platform::Display& display = platform::CurrentDisplay();
  if (deviceName) return DISP_CHANGE_BADPARAM;
  if (!mode) {
    if (flags & CDS_TEST) return DISP_CHANGE_SUCCESSFUL;
    // No mode means a return to the default, which is the unturned screen.
    display.SetOrientation(DMDO_0);
    return DISP_CHANGE_SUCCESSFUL;
  }
  // Checked before the orientation fields are first read, since a caller with a shorter structure
  // does not have them.
  if ((mode->dmFields & (DM_DISPLAYORIENTATION | DM_DISPLAYQUERYORIENTATION)) &&
      mode->dmSize < kOrientationFieldsEnd) {
    return DISP_CHANGE_BADPARAM;
  }
  if (flags & CDS_TEST) return TestMode(display, mode);
  if (mode->dmFields & DM_DISPLAYQUERYORIENTATION) return DISP_CHANGE_BADPARAM;
  DWORD orientation = static_cast<DWORD>(display.Orientation());
  if (mode->dmFields & DM_DISPLAYORIENTATION) {
    if (!IsOrientationCode(mode->dmDisplayOrientation)) return DISP_CHANGE_BADPARAM;
    orientation = mode->dmDisplayOrientation;
  }
  // A copy, because the swap below must not show in the caller's structure. With the orientation
  // bits cleared, TestMode checks only size and depth.
  DEVMODEW check = *mode;
  check.dmFields &= ~(DM_DISPLAYORIENTATION | DM_DISPLAYQUERYORIENTATION);
  // Size fields are checked against the screen as it will be after the turn.
  bool sideways = orientation == DMDO_90 || orientation == DMDO_270;
  // TestMode compares with the screen before the turn. From 240x320 at DMDO_0 to DMDO_90 the
  // caller passes 320x240, which is swapped to 240x320 and matches.
  bool sidewaysNow = display.Orientation() == DMDO_90 || display.Orientation() == DMDO_270;
  if (sideways != sidewaysNow) std::swap(check.dmPelsWidth, check.dmPelsHeight);
  LONG result = TestMode(display, &check);
  if (result != DISP_CHANGE_SUCCESSFUL) return result;
  display.SetOrientation(static_cast<int>(orientation));
  return DISP_CHANGE_SUCCESSFUL;
}
