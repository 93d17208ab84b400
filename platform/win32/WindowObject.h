// The window list behind HWNDs, shared by the window, message, paint and drawing parts of
// the layer. One lock guards the list and every window's fields; it is never held while a
// window procedure runs, and never taken before a message queue's own lock is released
// by code that holds the window lock.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win32/UserTypes.h"

namespace platform {

class ThreadQueue;

struct WindowClass {
  std::u16string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int wndExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  int windows = 0;
};

struct Window {
  HWND handle = nullptr;
  std::shared_ptr<WindowClass> windowClass;
  std::shared_ptr<ThreadQueue> queue;  // of the thread that created the window
  WNDPROC proc = nullptr;
  std::u16string title;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;
  HINSTANCE instance = nullptr;
  LONG_PTR id = 0;
  LONG_PTR userData = 0;
  RECT rect{};  // in the parent's client coordinates; screen coordinates for top-level windows
  std::vector<uint8_t> extra;
  bool destroying = false;
  // Update region, kept as its bounding rectangle in client coordinates.
  bool invalid = false;
  bool erase = false;
  RECT update{};
};

std::mutex& WindowLock();
// Under WindowLock(): the window object, or null for a stale or foreign handle.
Window* FindWindowLocked(HWND hwnd);
// Top-level windows, topmost first, then children in creation order.
std::vector<Window*> WindowsLocked();

// Client area in screen coordinates; false for an unknown window.
bool ClientRectOnScreen(HWND hwnd, RECT* rect);
// Visible means the window and all its ancestors are visible.
bool IsVisibleLocked(const Window& window);
std::shared_ptr<ThreadQueue> QueueOf(HWND hwnd);
// Calls the window's procedure on the calling thread; 0 for an unknown window.
LRESULT CallWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The top-level window under a screen point (children included), topmost first.
HWND WindowFromScreenPoint(POINT point);

// After a screen size change: windows that covered the old screen cover the new one (with
// WM_MOVE and WM_SIZE), the others keep their place; everything visible is repainted.
void FitWindowsToScreen(const RECT& oldScreen, const RECT& newScreen);

// FindWindowW without asking other processes.
HWND FindWindowInProcess(LPCWSTR className, LPCWSTR windowName);
// Activates a top-level window that another process (asker) brought forward, and raises
// the display's own window.
void BringForward(HWND hwnd, DWORD asker);

// Under WindowLock(): the first visible window of the queue's thread that needs painting
// and passes the filter (null = any), or null.
HWND WindowNeedingPaintLocked(const ThreadQueue* queue, HWND filter);

}  // namespace platform
