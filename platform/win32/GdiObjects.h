// The objects behind GDI handles, shared by the drawing and painting parts of the layer.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/win32/Gdi.h"
#include "platform/win32/PixelFormat.h"

namespace platform {

class Bitmap : public GdiObject {
 public:
  // Black pixels in the given layout (its bits pointer is replaced).
  static std::shared_ptr<Bitmap> Create(const BitmapView& layout);
  int Kind() const override { return kGdiBitmap; }

  std::vector<uint8_t> pixels;
  BitmapView view;
  int selectedCount = 0;  // device contexts it is selected into
};

class Brush : public GdiObject {
 public:
  Brush(COLORREF colour, bool isHollow) : color(colour), hollow(isHollow) {}
  int Kind() const override { return kGdiBrush; }

  COLORREF color;
  bool hollow;
};

class Icon : public GdiObject {
 public:
  explicit Icon(HBITMAP picture) : image(picture) {}
  int Kind() const override { return kGdiIcon; }

  HBITMAP image;  // null for the system's application icon
};

class Cursor : public GdiObject {
 public:
  explicit Cursor(int systemId) : id(systemId) {}
  int Kind() const override { return kGdiCursor; }

  int id;
};

class DeviceContext : public GdiObject {
 public:
  enum Target { kWindow, kScreen, kMemory };
  int Kind() const override { return kGdiDeviceContext; }

  std::mutex mutex;
  Target target = kScreen;
  HWND hwnd = nullptr;
  std::map<int, HGDIOBJ> selected;  // by kind
  bool hasClip = false;
  RECT clip{};  // client coordinates
  // Inside BeginPaint/EndPaint the screen is shown at the end; otherwise after each call.
  bool painting = false;
  RECT dirty{};  // screen coordinates drawn but not shown yet
  int bkMode = OPAQUE;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
};

}  // namespace platform
