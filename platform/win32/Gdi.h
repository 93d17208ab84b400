// The drawing calls needed to put pixels on the screen: device contexts for windows, the
// screen and memory bitmaps; DIB sections and bitmaps loaded from files; solid brushes;
// the blits from a caller's 16, 24 or 32-bit DIB (StretchDIBits, SetDIBitsToDevice) and
// between device contexts (BitBlt, StretchBlt); device capabilities; display escapes.
//
// A window's device context draws into the screen surface of the current display, at the
// window's client area and clipped to it (and, from BeginPaint, to the update
// rectangle); what was drawn is shown when the context is released or the paint ends.
// Stretching takes the nearest pixel. For a bottom-up DIB (positive height) the source
// rectangle's y counts from the bottom row, as on the device.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/GdiTypes.h"
#include "platform/win32/UserTypes.h"

namespace platform {

enum GdiKind { kGdiBitmap = 1, kGdiBrush, kGdiFont, kGdiPen, kGdiDeviceContext, kGdiIcon, kGdiCursor };

// Anything behind an HGDIOBJ, HDC, HBITMAP or HBRUSH. Text support adds fonts as further
// kinds that device contexts select like the others.
class GdiObject {
 public:
  virtual ~GdiObject() = default;
  // Objects of one kind replace each other in a device context.
  virtual int Kind() const = 0;
};

HGDIOBJ AddGdiObject(std::shared_ptr<GdiObject> object);
std::shared_ptr<GdiObject> FindGdiObject(HGDIOBJ handle);
template <class T>
std::shared_ptr<T> FindGdiObjectAs(HGDIOBJ handle) {
  return std::dynamic_pointer_cast<T>(FindGdiObject(handle));
}
// The object currently selected into a device context for a kind, or null.
HGDIOBJ SelectedObject(HDC hdc, int kind);

// Reads a .bmp file of 16, 24 or 32 bits (RGB or bit fields) into a bitmap; null, with a
// reason in `error`, for anything else or a damaged file.
HBITMAP LoadBitmapFile(const std::string& hostPath, std::string* error);
// Parses .bmp file bytes into a bitmap (the part of LoadBitmapFile that checks the data).
HBITMAP LoadBitmapFromMemory(const uint8_t* data, size_t size, std::string* error);
// Where a module's bitmap and icon resources lie: resource id 108 is "<folder>/108.bmp",
// a named resource "<folder>/<name>.bmp". A null instance sets the folder for modules
// without one of their own.
void SetResourceFolder(HINSTANCE instance, const std::string& hostFolder);

// Every ExtEscape call, in order (tests).
struct EscapeCall {
  int code;
  std::vector<uint8_t> input;
};
std::vector<EscapeCall> EscapeLog();
void ClearEscapeLog();

}  // namespace platform

HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// Refuses a bitmap that is selected into a device context; stock objects stay.
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);
int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);

HBRUSH CreateSolidBrush(COLORREF color);
// The bitmap owns its pixels; *bits points at them in the header's row order.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
// 32 bits per pixel, top-down, black.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
// Raster operations: SRCCOPY from a source; BLACKNESS, WHITENESS and PATCOPY (the selected
// brush) without one. Others fail with ERROR_NOT_SUPPORTED.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop);
BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sx, int sy,
                int sourceWidth, int sourceHeight, DWORD rop);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
// Answer the number of scan lines copied, 0 on failure (DIB_RGB_COLORS and SRCCOPY only).
int StretchDIBits(HDC hdc, int x, int y, int width, int height, int sx, int sy, int sourceWidth,
                  int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int sx, int sy, UINT startScan,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);

// The display's values for every device context: HORZRES, VERTRES, BITSPIXEL (32),
// PLANES, LOGPIXELSX/Y, HORZSIZE/VERTSIZE (mm), TECHNOLOGY, RASTERCAPS, NUMCOLORS.
int GetDeviceCaps(HDC hdc, int index);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);

// QUERYESCSUPPORT, SETPOWERMANAGEMENT and GETPOWERMANAGEMENT (the video power record);
// every call is recorded. Answers > 0 done, 0 not supported, < 0 bad arguments.
int ExtEscape(HDC hdc, int escape, int inputSize, LPCSTR input, int outputSize, LPSTR output);
