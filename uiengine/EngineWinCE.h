// The platform half of the UI engine: the main window and its window procedure, the 50 ms
// timer, the message loop of modal pages, window modes, rotation, touch calibration, the
// clipboard, the system message box, the busy indicator and native messages for pages.
#pragma once

#include <cstdint>

#include "base/DString.h"
#include "base/Vector.h"
#include "platform/win32/Win32Types.h"
#include "uiengine/Engine.h"

class TPDAUIEngineWinCE : public TPDAUIEngine {
 public:
  // A native window message bound by number to a command of a page.
  class NativeMessageCommand {
   public:
    int32_t message = 0;
    DString commandName;
    TPDAUIEngineElementPage* page = nullptr;  // not owned
  };

  // The engine's window timer.
  static constexpr UINT kTimerId = 6;
  static constexpr UINT kTimerPeriodMs = 50;
  // Posted by RequestTick; handled like the timer's beat, after the pending paint.
  static constexpr UINT kTickRequestMessage = 0x8000 + 0x51;  // WM_APP + 0x51

  // scale: 0 = by screen density, -1 = automatic by density, -2 = automatic by
  // resolution, any other value = that scale. The last two texts are not read.
  TPDAUIEngineWinCE(HINSTANCE instance, DString windowClass, DString windowTitle, int windowMode, bool flag,
                    float scale, int forcedWidth, int forcedHeight, int windowLeft, int windowTop,
                    int hardwareKeyboard, DString unused1, DString unused2);
  ~TPDAUIEngineWinCE() override;

  int RunModalLoop(int depth) override;
  bool ShowMessageBox(const DString& text, const DString& caption) override;
  void Invalidate(int mode) override;
  void InvalidateElement(TPDAUIEngineElement* element) override;
  void Abort() override;
  void RequestTick() override;
  void RegisterNativeMessage(int message, DString commandName, TPDAUIEngineElementPage* page) override;
  void UnregisterNativeMessage(int message, TPDAUIEngineElementPage* page) override;
  bool HasHardwareKeyboard() override;
  bool HasHardwareKeyboardMultiplexed() override;
  bool HasHardwareMouse() override;
  bool HasHardwareMouseTouchScreen() override;
  bool HasHardwareMouseTouchScreenDouble() override;
  bool CalibrateTouchScreen() override;
  bool CanCalibrateTouchScreen() override;
  bool SetScreenOrientation(int& orientation, int& previous) override;
  bool SaveScreenOrientation(int& degrees, int) override;
  void SetWindowMode(int mode, bool force) override;
  void SetScale(float scale) override;
  void RegisterClockCallback() override;
  void CopyToClipboard(const DString& text) override;
  DString GetClipboardText() override;
  bool SetCpu100Mode(bool on) override;

  // The window procedure of the engine's window class.
  static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // The one engine window object, from its construction on.
  static TPDAUIEngineWinCE* Instance;

  HINSTANCE instance;
  HWND window;
  int32_t previousWindowMode;
  VectorP<NativeMessageCommand> nativeMessages;  // owning
  bool swallowRelease;                           // the last press only woke the device
  bool tickRequested = false;                    // a RequestTick message is on its way
  int32_t fixedScale;                            // integer part of the scale given at construction
  bool cpu100Mode;
  bool busyPainting;
  bool startupFlag;  // kept as given; the application passes false

 private:
  void ApplyInitialScale(float scale);
  void OnMoved();
  void OnSized();
  void OnActivated(int state);
  void OnPaintMessage();
  void PaintBusyIndicator(HDC paintDC);
  LRESULT OnKeyUpMessage(int key);
  bool DeliverNativeMessage(UINT message, WPARAM wParam, LPARAM lParam);
  RECT PlacedRect(RECT rect);
  void ResizeForScale(float scale);
};
