// Window classes and windows: creation and destruction, the default window procedure,
// geometry, visibility, z-order, capture, focus and activation.
//
// Windows have no non-client area: the client area is the whole window rectangle.
// CW_USEDEFAULT places a top-level window over the whole screen. Coordinates of top-level
// windows are screen coordinates; those of child windows are relative to the parent's
// client area. WM_SIZE and WM_MOVE are sent at creation and whenever the size or the
// position changes; WM_ACTIVATE when the foreground window changes.
#pragma once

#include "platform/win32/UserTypes.h"

// Class names are compared without regard to case, per instance as on the device.
ATOM RegisterClassW(const WNDCLASSW* wndClass);
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
inline HWND CreateWindowW(LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                          int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  return CreateWindowExW(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}
// Only the creating thread may destroy a window; its children go first.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
// WM_CLOSE destroys the window; WM_ERASEBKGND fills it with the class brush; WM_PAINT
// validates it; everything else answers 0.
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// GWL_WNDPROC is pointer-sized: SetWindowLongW/GetWindowLongW refuse it
// (ERROR_INVALID_INDEX); use the LONG_PTR forms. Offsets 0 and above address the class's
// extra window bytes.
LONG GetWindowLongW(HWND hwnd, int index);
LONG SetWindowLongW(HWND hwnd, int index, LONG value);
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);

int GetWindowTextW(HWND hwnd, LPWSTR text, int maxCount);
BOOL SetWindowTextW(HWND hwnd, LPCWSTR text);
HWND GetParent(HWND hwnd);

BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL GetWindowRect(HWND hwnd, LPRECT rect);
BOOL ClientToScreen(HWND hwnd, LPPOINT point);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
// Answers whether the window was visible before.
BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);

// Top-level windows only, topmost first; a null class or title matches any.
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);

HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND GetForegroundWindow();
HWND GetActiveWindow();
// Also takes the device's form with the lowest bit of the handle set (bring the window's
// owned windows forward too).
BOOL SetForegroundWindow(HWND hwnd);
