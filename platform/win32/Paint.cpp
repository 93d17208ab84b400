/*
 * Keeps one update rectangle per window and turns it into painting. InvalidateRect grows the
 * rectangle and wakes the window's thread, whose queue then reports WM_PAINT; UpdateWindow sends
 * that message at once instead. BeginPaint takes the rectangle over as the clip of the device
 * context and clears it, and EndPaint releases the context. The window state is guarded by
 * WindowLock(), which is released before any message is sent or queue notified.
 */
#include "platform/win32/Paint.h"

#include <algorithm>

#include "platform/win32/Display.h"
#include "platform/win32/Gdi.h"
#include "platform/win32/GdiObjects.h"
#include "platform/win32/MessageQueue.h"
#include "platform/win32/Messages.h"
#include "platform/win32/WindowObject.h"

namespace {

using platform::FindWindowLocked;
using platform::Window;

// The whole window rectangle moved to the origin: {10, 20, 110, 70} gives {0, 0, 100, 50}.
RECT ClientArea(const Window& w) {
  return RECT{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
}

bool Covers(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

bool InvalidateOne(HWND hwnd, const RECT* rect, BOOL erase) {
  std::shared_ptr<platform::ThreadQueue> queue;
  {
    std::lock_guard<std::mutex> lock(platform::WindowLock());
    Window* w = FindWindowLocked(hwnd);
    if (!w) return false;
    RECT client = ClientArea(*w);
    RECT area = rect ? RECT{std::max(rect->left, client.left), std::max(rect->top, client.top),
                            std::min(rect->right, client.right), std::min(rect->bottom, client.bottom)}
                     : client;
    // Nothing visible to repaint is still a success; false is kept for a window that does not
    // exist.
    if (area.left >= area.right || area.top >= area.bottom) return true;
    if (w->invalid) {
      // The region is a single bounding box: {0, 0, 10, 10} and {90, 90, 100, 100} together become
      // {0, 0, 100, 100}. A request to erase also stays until the region is cleared.
      w->update = RECT{std::min(w->update.left, area.left), std::min(w->update.top, area.top),
                       std::max(w->update.right, area.right), std::max(w->update.bottom, area.bottom)};
    } else {
      w->update = area;
    }
    w->invalid = true;
    w->erase = w->erase || erase;
    queue = w->queue;
  }
  // Notify takes the queue's mutex, and a thread in Next() takes WindowLock() while holding that
  // mutex; calling it under WindowLock() could deadlock.
  queue->Notify();
  return true;
}

}  // namespace

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (hwnd) {
    if (InvalidateOne(hwnd, rect, erase)) return TRUE;
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  std::vector<HWND> all;
  {
    std::lock_guard<std::mutex> lock(platform::WindowLock());
    for (Window* w : platform::WindowsLocked()) all.push_back(w->handle);
  }
  // Works from copied handles because InvalidateOne takes WindowLock() itself. A window destroyed
  // in between is passed over.
  for (HWND h : all) InvalidateOne(h, nullptr, erase);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  std::lock_guard<std::mutex> lock(platform::WindowLock());
  Window* w = FindWindowLocked(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // All or nothing: with an update of {0, 0, 100, 100}, validating {0, 0, 100, 50} changes nothing
  // and the whole box is painted later.
  if (!rect || Covers(*rect, w->update)) {
    w->invalid = false;
    w->erase = false;
    w->update = RECT{0, 0, 0, 0};
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  std::lock_guard<std::mutex> lock(platform::WindowLock());
  Window* w = FindWindowLocked(hwnd);
  if (!w) return FALSE;
  if (rect) *rect = w->invalid ? w->update : RECT{0, 0, 0, 0};
  return w->invalid ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
  bool needsPaint;
  {
    std::lock_guard<std::mutex> lock(platform::WindowLock());
    Window* w = FindWindowLocked(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    needsPaint = w->invalid && platform::IsVisibleLocked(*w);
  }
  // Sent without the lock, as the window procedure will normally call BeginPaint, which takes it.
  if (needsPaint) SendMessageW(hwnd, WM_PAINT, 0, 0);
  return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  if (!paint) return nullptr;
  *paint = PAINTSTRUCT{};
  RECT update;
  bool erase;
  {
    std::lock_guard<std::mutex> lock(platform::WindowLock());
    Window* w = FindWindowLocked(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    update = w->invalid ? w->update : RECT{0, 0, 0, 0};
    erase = w->invalid && w->erase;
    // Cleared before any drawing, so an InvalidateRect made during painting starts a new region
    // and brings another WM_PAINT.
    w->invalid = false;
    w->erase = false;
    w->update = RECT{0, 0, 0, 0};
  }
  HDC hdc = GetDC(hwnd);
  if (auto dc = platform::FindGdiObjectAs<platform::DeviceContext>(hdc)) {
    std::lock_guard<std::mutex> lock(dc->mutex);
    dc->painting = true;
    dc->hasClip = true;
    dc->clip = update;
  }
  paint->hdc = hdc;
  paint->rcPaint = update;
  // The erase message goes out only if an erase was asked for. A result of 0 means the procedure
  // did not erase, so fErase leaves that to the caller.
  paint->fErase = erase && SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) == 0;
  return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  ReleaseDC(hwnd, paint->hdc);
  return TRUE;
}
