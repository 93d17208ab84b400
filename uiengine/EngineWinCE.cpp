#include "uiengine/EngineWinCE.h"

#include "uiengine/Pending.h"

TPDAUIEngineWinCE* TPDAUIEngineWinCE::Instance = nullptr;

TPDAUIEngineWinCE::TPDAUIEngineWinCE(HINSTANCE, DString, DString, int, bool, float, int, int, int, int, int,
                                     DString, DString)
    : instance(nullptr),
      window(nullptr),
      previousWindowMode(0),
      nativeMessages(5, 5, true),
      swallowRelease(false),
      fixedScale(0),
      cpu100Mode(false),
      busyPainting(false),
      startupFlag(false) {
  UIENGINE_PENDING();
}

TPDAUIEngineWinCE::~TPDAUIEngineWinCE() {
  UIENGINE_PENDING();
}

int TPDAUIEngineWinCE::RunModalLoop(int) {
  UIENGINE_PENDING();
}

bool TPDAUIEngineWinCE::ShowMessageBox(const DString&, const DString&) {
  UIENGINE_PENDING();
}

void TPDAUIEngineWinCE::Invalidate(int) {
  UIENGINE_PENDING();
}

void TPDAUIEngineWinCE::InvalidateElement(TPDAUIEngineElement*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineWinCE::Abort() {
  UIENGINE_PENDING();
}

void TPDAUIEngineWinCE::RegisterNativeMessage(int, DString, TPDAUIEngineElementPage*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineWinCE::UnregisterNativeMessage(int, TPDAUIEngineElementPage*) {
  UIENGINE_PENDING();
}

bool TPDAUIEngineWinCE::HasHardwareKeyboard() {
  UIENGINE_PENDING();
}

bool TPDAUIEngineWinCE::HasHardwareKeyboardMultiplexed() {
  return false;
}

bool TPDAUIEngineWinCE::HasHardwareMouse() {
  return true;
}

bool TPDAUIEngineWinCE::HasHardwareMouseTouchScreen() {
  return true;
}

bool TPDAUIEngineWinCE::HasHardwareMouseTouchScreenDouble() {
  return false;
}

bool TPDAUIEngineWinCE::CalibrateTouchScreen() {
  UIENGINE_PENDING();
}

bool TPDAUIEngineWinCE::CanCalibrateTouchScreen() {
  return true;
}

bool TPDAUIEngineWinCE::SetScreenOrientation(int&, int&) {
  UIENGINE_PENDING();
}

bool TPDAUIEngineWinCE::SaveScreenOrientation(int& degrees, int value) {
  TPDAUIEngine::SaveScreenOrientation(degrees, value);
  return true;
}

void TPDAUIEngineWinCE::SetWindowMode(int, bool) {
  UIENGINE_PENDING();
}

void TPDAUIEngineWinCE::SetScale(float) {
  UIENGINE_PENDING();
}

void TPDAUIEngineWinCE::RegisterClockCallback() {
  UIENGINE_PENDING();
}

void TPDAUIEngineWinCE::CopyToClipboard(const DString&) {
  UIENGINE_PENDING();
}

DString TPDAUIEngineWinCE::GetClipboardText() {
  UIENGINE_PENDING();
}

bool TPDAUIEngineWinCE::SetCpu100Mode(bool) {
  UIENGINE_PENDING();
}

LRESULT TPDAUIEngineWinCE::WindowProc(HWND, UINT, WPARAM, LPARAM) {
  UIENGINE_PENDING();
}

LRESULT TPDAUIEngineWinCE::HandleMessage(HWND, UINT, WPARAM, LPARAM) {
  UIENGINE_PENDING();
}
