// The USB-connection program: while the device runs on USB power it waits for the main
// program to end, shows the logo and then the charging or charge-complete screen, switches
// the device off when the cable is pulled, and starts the main program again on request.
// Only when started by the main program ("/lumtra") does it switch off or restart.
#pragma once

#include "Tethra/HalBinding.h"
#include "platform/win32/UserTypes.h"

namespace tethra {

class TethraApp {
 public:
  static constexpr DWORD kLogoMs = 6000;
  static constexpr int kMainProgramLooks = 6;
  static constexpr DWORD kMainProgramWaitMs = 4000;
  static constexpr UINT_PTR kTimerId = 1;
  static constexpr UINT kTimerMs = 1000;

  TethraApp() = default;
  ~TethraApp();
  TethraApp(const TethraApp&) = delete;
  TethraApp& operator=(const TethraApp&) = delete;

  // Everything before the message loop. False when the program ends at once with result 0:
  // the window class or window cannot be made, or the hardware library cannot be bound
  // (after telling so in a message box). The window is shown with the process's start-up
  // show mode.
  bool Start(HINSTANCE instance, const char16_t* commandLine);
  // The message loop; answers the quit message's value.
  int Run();

  HWND window() const { return window_; }
  const HalBinding& hal() const { return hal_; }
  bool startedByMainProgram() const { return startedByMainProgram_; }
  bool inLogoPhase() const { return logoPhase_; }
  bool closing() const { return closing_; }
  UINT restartMessage() const { return restartMessage_; }
  HBITMAP drawnBitmap() const { return drawn_; }
  HBITMAP logoBitmap() const { return logo_; }
  HBITMAP chargingBitmap() const { return charging_; }
  HBITMAP chargeCompleteBitmap() const { return chargeComplete_; }

 private:
  static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  bool RegisterWindowClass();
  void LoadBitmaps();
  bool CreateMainWindow(int showCommand);
  void WaitForMainProgram();
  void SwitchDisplayOn();

  void Paint(HWND hwnd);
  void OnTimer();
  void OnClose();
  void RestartOnRequest(HWND hwnd);

  HINSTANCE instance_ = nullptr;
  HalBinding hal_;
  bool startedByMainProgram_ = false;
  DWORD startTime_ = 0;
  WCHAR title_[100] = {};
  WCHAR className_[100] = {};
  bool classRegistered_ = false;
  HWND window_ = nullptr;
  HBITMAP charging_ = nullptr;
  HBITMAP chargeComplete_ = nullptr;
  HBITMAP logo_ = nullptr;
  SIZE bitmapSize_ = {};
  RECT paintRect_ = {};
  HBITMAP drawn_ = nullptr;
  HBITMAP lastState_ = nullptr;
  bool logoPhase_ = true;
  bool closing_ = false;
  UINT restartMessage_ = 0;
};

}  // namespace tethra
