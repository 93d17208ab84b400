// Invalidation and painting. A window's update region is kept as its bounding rectangle.
// WM_PAINT is generated for a visible window that has one; UpdateWindow sends it at once,
// so that a paint happens inside the call (the paint and transition loops rely on it).
// BeginPaint answers a device context clipped to the update rectangle and validates the
// window; EndPaint shows what was drawn.
#pragma once

#include "platform/win32/UserTypes.h"

// A null window invalidates every top-level window.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
// A rectangle that does not cover the whole update rectangle leaves it as it is.
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
BOOL UpdateWindow(HWND hwnd);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
