/*
 * Implements GDI calls over plain memory: handles are numbers looked up in one locked table of
 * shared objects, and drawing writes into pixel views. The fill, blit and DIB calls work out an
 * area and hand a small operation to Draw, which resolves the device contexts to views, origins
 * and clips, runs the operation and presents what changed on the display. While a context is
 * painting, its changes gather in its dirty rectangle, and DeleteDC presents what is left there.
 * Draw takes the display lock before a context's mutex, and other code that needs both must keep
 * that order.
 */
#include "platform/win32/Gdi.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "platform/win32/Display.h"
#include "platform/win32/GdiObjects.h"
#include "platform/win32/PixelFormat.h"
#include "platform/win32/PopulatedMemory.h"
#include "platform/win32/Utf.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowObject.h"

namespace platform {

namespace {

// Guards g_objects, g_stock and g_nextObject. It is not recursive, so code that holds it must not
// call AddGdiObject, FindGdiObject or IsStock.
std::mutex g_objectsLock;
// The table is only one owner of an object: a call that has looked one up keeps it alive even if
// another thread deletes the handle meanwhile.
std::map<uintptr_t, std::shared_ptr<GdiObject>> g_objects;
// Handles that DeleteObject leaves in place. Only the presence of a key counts, not its value.
std::map<uintptr_t, bool> g_stock;
uintptr_t g_nextObject = 0x20000000;

std::mutex g_escapeLock;
// Grows with each ExtEscape call until ClearEscapeLog empties it.
std::vector<EscapeCall> g_escapes;

std::mutex g_resourceLock;
// The entry under the null instance serves modules that have no folder of their own.
std::map<HINSTANCE, std::string> g_resourceFolders;

// Rectangles that do not overlap give all zeros, not an inverted rectangle: {0,0,10,10} and
// {20,0,30,10} would otherwise give left 20 and right 10.
RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) return RECT{0, 0, 0, 0};
  return r;
}

bool IsEmpty(const RECT& r) {
  return r.left >= r.right || r.top >= r.bottom;
}

// An empty rectangle adds nothing. Without these tests, joining {0,0,0,0} with {50,50,60,60} would
// stretch the result to the origin, {0,0,60,60}.
RECT Union(const RECT& a, const RECT& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

HGDIOBJ StockHandle(int index);

}  // namespace

// Handle values go up by 4 and are not taken back on deletion, so a stale handle finds nothing
// instead of a newer object.
HGDIOBJ AddGdiObject(std::shared_ptr<GdiObject> object) {
  std::lock_guard<std::mutex> lock(g_objectsLock);
  uintptr_t value = g_nextObject;
  g_nextObject += 4;
  g_objects[value] = std::move(object);
  return reinterpret_cast<HGDIOBJ>(value);
}

std::shared_ptr<GdiObject> FindGdiObject(HGDIOBJ handle) {
  std::lock_guard<std::mutex> lock(g_objectsLock);
  auto it = g_objects.find(reinterpret_cast<uintptr_t>(handle));
  return it == g_objects.end() ? nullptr : it->second;
}

// Gives null both for an unknown context and for a kind of object that was not selected into it.
HGDIOBJ SelectedObject(HDC hdc, int kind) {
  auto dc = FindGdiObjectAs<DeviceContext>(hdc);
  if (!dc) return nullptr;
  std::lock_guard<std::mutex> lock(dc->mutex);
  auto it = dc->selected.find(kind);
  return it == dc->selected.end() ? nullptr : it->second;
}

std::shared_ptr<Bitmap> Bitmap::Create(const BitmapView& layout) {
  auto bitmap = std::make_shared<Bitmap>();
  bitmap->view = layout;
  // Widened to size_t before the multiplication, so that a large bitmap's byte count is not
  // computed in int.
  AssignPopulated(bitmap->pixels, static_cast<size_t>(layout.stride) * layout.height, uint8_t{0});
  // The view points into the bitmap's own pixel vector, so the vector must not be resized or
  // replaced while the bitmap is in use.
  bitmap->view.bits = bitmap->pixels.data();
  return bitmap;
}

namespace {

bool IsStock(HGDIOBJ handle) {
  std::lock_guard<std::mutex> lock(g_objectsLock);
  return g_stock.count(reinterpret_cast<uintptr_t>(handle)) != 0;
}

// AddGdiObject takes and releases the objects lock itself, so the lock is taken here only after it
// returns; holding it across the call would deadlock.
HGDIOBJ AddStock(std::shared_ptr<GdiObject> object) {
  HGDIOBJ handle = AddGdiObject(std::move(object));
  std::lock_guard<std::mutex> lock(g_objectsLock);
  g_stock[reinterpret_cast<uintptr_t>(handle)] = true;
  return handle;
}

// The brushes are made once, on the first call, and their order is the index: 0 to 4 run from
// white to black and 5 is the hollow brush. Another index gives null. The first call takes the
// objects lock, so callers must not hold it.
HGDIOBJ StockHandle(int index) {
  static const std::vector<HGDIOBJ> brushes = [] {
    std::vector<HGDIOBJ> result;
    const COLORREF colours[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64),
                                RGB(0, 0, 0)};
    for (COLORREF c : colours) result.push_back(AddStock(std::make_shared<Brush>(c, false)));
    result.push_back(AddStock(std::make_shared<Brush>(0, true)));
    return result;
  }();
  if (index < 0 || static_cast<size_t>(index) >= brushes.size()) return nullptr;
  return brushes[static_cast<size_t>(index)];
}

// The 1 by 1 bitmap shared by the memory contexts that have no other bitmap selected. As a stock
// object it outlives DeleteObject.
HBITMAP DefaultBitmap() {
  static const HGDIOBJ bitmap = [] {
    BitmapView layout;
    layout.width = layout.height = 1;
    layout.stride = 4;
    return AddStock(Bitmap::Create(layout));
  }();
  return static_cast<HBITMAP>(bitmap);
}

// Both cursors are created on the first call, whichever id is asked for.
HGDIOBJ StockCursor(int id) {
  static const HGDIOBJ arrow = AddStock(std::make_shared<Cursor>(32512));
  static const HGDIOBJ wait = AddStock(std::make_shared<Cursor>(32514));
  return id == 32512 ? arrow : id == 32514 ? wait : nullptr;
}

HDC NewDc(DeviceContext::Target target, HWND hwnd) {
  auto dc = std::make_shared<DeviceContext>();
  dc->target = target;
  dc->hwnd = hwnd;
  dc->selected[kGdiBrush] = StockHandle(WHITE_BRUSH);
  if (target == DeviceContext::kMemory) {
    dc->selected[kGdiBitmap] = DefaultBitmap();
    // The default bitmap counts its selections as any bitmap does, so that SelectObject and
    // DeleteDC can lower the count without a special case.
    FindGdiObjectAs<Bitmap>(DefaultBitmap())->selectedCount++;
  }
  return static_cast<HDC>(AddGdiObject(std::move(dc)));
}

// Where a device context draws: pixels, the offset of its logical origin and its clip,
// all in the pixels' coordinates. For the screen the display lock must be held.
struct DrawTarget {
  BitmapView view;
  POINT origin{0, 0};
  RECT clip{0, 0, 0, 0};
  Display* display = nullptr;
};

// Call with the context's mutex held, and for a screen or window context with the display lock
// too, because the view points into the display's own pixels. `display` may be null only for a
// memory context.
bool ResolveLocked(DeviceContext& dc, Display* display, DrawTarget* out) {
  if (dc.target == DeviceContext::kMemory) {
    auto bitmap = FindGdiObjectAs<Bitmap>(dc.selected[kGdiBitmap]);
    if (!bitmap) return false;
    // The view is copied but still points at the bitmap's pixels, so drawing through it changes
    // the bitmap.
    out->view = bitmap->view;
    out->clip = RECT{0, 0, bitmap->view.width, bitmap->view.height};
    return true;
  }
  platform::Surface& screen = display->Screen();
  out->display = display;
  out->view.bits = reinterpret_cast<uint8_t*>(screen.Row(0));
  out->view.width = screen.Width();
  out->view.height = screen.Height();
  out->view.stride = screen.Width() * 4;
  out->clip = RECT{0, 0, screen.Width(), screen.Height()};
  if (dc.target == DeviceContext::kWindow) {
    RECT client;
    bool visible;
    {
      std::lock_guard<std::mutex> lock(WindowLock());
      Window* w = FindWindowLocked(dc.hwnd);
      visible = w && IsVisibleLocked(*w);
    }
    // A hidden or vanished window gets an empty client area, which makes the clip empty: the call
    // still succeeds but has nothing to draw on.
    if (!visible || !ClientRectOnScreen(dc.hwnd, &client)) client = RECT{0, 0, 0, 0};
    out->origin = POINT{client.left, client.top};
    out->clip = Intersect(out->clip, client);
  }
  if (dc.hasClip) {
    // The context's clip is in logical coordinates and moves with the origin: with a client area
    // at (100,50), a clip of {10,10,20,20} becomes {110,60,120,70}.
    RECT clip{dc.clip.left + out->origin.x, dc.clip.top + out->origin.y, dc.clip.right + out->origin.x,
              dc.clip.bottom + out->origin.y};
    out->clip = Intersect(out->clip, clip);
  }
  return true;
}

// A null context counts as not involving the screen, so Draw can pass a missing source.
bool InvolvesScreen(const DeviceContext* dc) {
  return dc && dc->target != DeviceContext::kMemory;
}

// Runs a drawing operation with the destination (and source) resolved, then records and
// shows what changed on the screen.
template <class Operation>
bool Draw(HDC destination, HDC source, const RECT& logicalArea, Operation operation) {
  auto dst = FindGdiObjectAs<DeviceContext>(destination);
  std::shared_ptr<DeviceContext> src = source ? FindGdiObjectAs<DeviceContext>(source) : nullptr;
  if (!dst || (source && !src)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  // Reading from the screen needs the display lock as much as drawing on it does. A copy between
  // two memory contexts goes without.
  Display* display = (InvolvesScreen(dst.get()) || InvolvesScreen(src.get())) ? &CurrentDisplay() : nullptr;
  std::unique_lock<std::mutex> screenLock;
  if (display) screenLock = std::unique_lock<std::mutex>(display->Lock());
  DrawTarget d, s;
  {
    // The two contexts are locked one after the other and not together, since source and
    // destination may be the same context and its mutex cannot be taken twice.
    std::lock_guard<std::mutex> lock(dst->mutex);
    if (!ResolveLocked(*dst, display, &d)) return false;
  }
  if (src) {
    std::lock_guard<std::mutex> lock(src->mutex);
    if (!ResolveLocked(*src, display, &s)) return false;
  }
  operation(d, src ? &s : nullptr);
  // A memory destination has nothing to show, even when the source was the screen.
  if (!d.display) return true;
  // The logical area becomes screen coordinates and is cut to the clip, so that only pixels the
  // operation could reach are presented.
  RECT changed = Intersect(RECT{logicalArea.left + d.origin.x, logicalArea.top + d.origin.y,
                                logicalArea.right + d.origin.x, logicalArea.bottom + d.origin.y},
                           d.clip);
  // Released here so that Present below is called with neither the display lock nor the context's
  // mutex held.
  screenLock.unlock();
  bool presentNow;
  {
    std::lock_guard<std::mutex> lock(dst->mutex);
    dst->dirty = Union(dst->dirty, changed);
    // While the context is painting, the area stays in dirty for later. Otherwise everything
    // gathered so far is taken out and presented at once, including what an earlier paint left
    // behind.
    presentNow = !dst->painting;
    if (presentNow) {
      changed = dst->dirty;
      dst->dirty = RECT{0, 0, 0, 0};
    }
  }
  if (presentNow && !IsEmpty(changed)) display->Present(changed);
  return true;
}

// Negative sizes extend to the left or upwards: x 10 with width -4 gives left 6 and right 10.
RECT Normalised(int x, int y, int width, int height) {
  RECT r{x, y, x + width, y + height};
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

// Moves the logical area by the origin, then cuts it to the clip and to the view, so the pixels
// handed to FillPixels lie inside the surface even if the caller's rectangle is far larger.
void Fill(DrawTarget& d, const RECT& logical, uint32_t rgb) {
  RECT area = Intersect(RECT{logical.left + d.origin.x, logical.top + d.origin.y, logical.right + d.origin.x,
                             logical.bottom + d.origin.y},
                        d.clip);
  area = Intersect(area, RECT{0, 0, d.view.width, d.view.height});
  FillPixels(d.view, area, rgb);
}

// A COLORREF holds red in its lowest byte, while the pixel value wants it highest: RGB(255,128,0)
// is 0x0080FF and becomes 0xFF8000.
uint32_t ToRgb(COLORREF c) {
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

}  // namespace

// Checks the headers and the extent of the pixel data before it allocates or copies. On failure it
// returns null, with the reason in `error` if that is given, and adds no object to the table.
HBITMAP LoadBitmapFromMemory(const uint8_t* data, size_t size, std::string* error) {
  auto fail = [&](const char* why) -> HBITMAP {
    if (error) *error = why;
    return nullptr;
  };
  constexpr size_t kFileHeader = 14;
  // At least 54 bytes are needed, the file header of 14 and the info header of 40. The size is
  // tested first, so an empty buffer is not read, and the offset field at bytes 10 to 13 is then
  // known to exist.
  if (size < kFileHeader + sizeof(BITMAPINFOHEADER) || data[0] != 'B' || data[1] != 'M') {
    return fail("not a BMP file");
  }
  uint32_t offset;
  std::memcpy(&offset, data + 10, 4);
  // The header with room for the three colour masks that may follow it.
  struct {
    BITMAPINFOHEADER header;
    uint32_t masks[3];
  } info{};
  // Copies at most the 52 bytes of header and masks. A 60-byte file has only 46 left after its
  // file header, and the rest of `info` stays zero.
  size_t available = std::min(sizeof(info), size - kFileHeader);
  std::memcpy(&info, data + kFileHeader, available);
  if (info.header.biSize < sizeof(BITMAPINFOHEADER) || info.header.biSize > size - kFileHeader) {
    return fail("bad bitmap header size");
  }
  // With BI_BITFIELDS the masks define the pixel layout, so they must have been read in full and
  // not be partly the zeros set above.
  if (info.header.biCompression == BI_BITFIELDS && available < sizeof(info))
    return fail("truncated colour masks");
  if (info.header.biPlanes != 1) return fail("bad plane count");
  BitmapView layout;
  if (!DescribeDib(reinterpret_cast<const BITMAPINFO*>(&info), &layout, error)) return nullptr;
  // Computed in 64 bits, so that a large stride times height cannot wrap and pass the size test.
  uint64_t bytes = static_cast<uint64_t>(layout.stride) * layout.height;
  // The order matters: `offset > size` is ruled out before `size - offset` is formed, which would
  // otherwise wrap to a huge unsigned number. The pixels must also start after both headers.
  if (offset < kFileHeader + info.header.biSize || offset > size || bytes > size - offset) {
    return fail("truncated bitmap data");
  }
  auto bitmap = Bitmap::Create(layout);
  std::memcpy(bitmap->pixels.data(), data + offset, static_cast<size_t>(bytes));
  return static_cast<HBITMAP>(AddGdiObject(std::move(bitmap)));
}

// Reads the whole file into memory and leaves all format checks to LoadBitmapFromMemory, which
// turns down an empty file by its size.
HBITMAP LoadBitmapFile(const std::string& hostPath, std::string* error) {
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + hostPath;
    return nullptr;
  }
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadBitmapFromMemory(data.data(), data.size(), error);
}

// A second call for the same instance replaces its folder.
void SetResourceFolder(HINSTANCE instance, const std::string& hostFolder) {
  std::lock_guard<std::mutex> lock(g_resourceLock);
  g_resourceFolders[instance] = hostFolder;
}

// Returns a copy made under the lock, so the caller can go through it while other threads add
// calls.
std::vector<EscapeCall> EscapeLog() {
  std::lock_guard<std::mutex> lock(g_escapeLock);
  return g_escapes;
}

void ClearEscapeLog() {
  std::lock_guard<std::mutex> lock(g_escapeLock);
  g_escapes.clear();
}

namespace {

// The host file of a bitmap resource, or empty when the module has no resource folder.
std::string ResourcePath(HINSTANCE instance, LPCWSTR name) {
  std::lock_guard<std::mutex> lock(g_resourceLock);
  auto it = g_resourceFolders.find(instance);
  if (it == g_resourceFolders.end()) it = g_resourceFolders.find(nullptr);
  if (it == g_resourceFolders.end() || !name) return std::string();
  // A numeric resource is named by its decimal number, so resource 101 is looked for as 101.bmp,
  // and a string name is used as it is.
  std::string file = IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<uintptr_t>(name)) : ToUtf8(name);
  return it->second + "/" + file + ".bmp";
}

// The last error tells the two failures apart: no folder known for the module, or no loadable
// bitmap under that name. The detailed text from the loader is dropped.
HBITMAP LoadBitmapResource(HINSTANCE instance, LPCWSTR name) {
  std::string path = ResourcePath(instance, name);
  if (path.empty()) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  std::string error;
  HBITMAP bitmap = LoadBitmapFile(path, &error);
  if (!bitmap) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return bitmap;
}

}  // namespace

}  // namespace platform

using platform::DeviceContext;
using platform::FindGdiObjectAs;

// A null window means the whole screen. Each call makes a new context with fresh settings, which
// lives in the table until ReleaseDC or DeleteDC.
HDC GetDC(HWND hwnd) {
  if (hwnd && !IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return platform::NewDc(hwnd ? DeviceContext::kWindow : DeviceContext::kScreen, hwnd);
}

// The window argument is ignored, as the context knows its own. Memory contexts are refused and
// must go to DeleteDC.
int ReleaseDC(HWND, HDC hdc) {
  auto dc = FindGdiObjectAs<DeviceContext>(hdc);
  if (!dc || dc->target == DeviceContext::kMemory) return 0;
  return DeleteDC(hdc) ? 1 : 0;
}

// The argument is ignored. The new context draws on the shared 1 by 1 bitmap until the caller
// selects a real one.
HDC CreateCompatibleDC(HDC) {
  return platform::NewDc(DeviceContext::kMemory, nullptr);
}

// Unselects the objects, removes the handle and then presents any drawing still held back. The
// local shared pointer keeps the context alive after it has left the table.
BOOL DeleteDC(HDC hdc) {
  auto dc = FindGdiObjectAs<DeviceContext>(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  RECT dirty;
  {
    std::lock_guard<std::mutex> lock(dc->mutex);
    // Lowering the count lets DeleteObject remove the bitmap afterwards; while it is above zero
    // the deletion is refused.
    if (auto bitmap = FindGdiObjectAs<platform::Bitmap>(dc->selected[platform::kGdiBitmap]))
      bitmap->selectedCount--;
    dc->selected.clear();
    dirty = dc->dirty;
  }
  {
    // The context's mutex has been released by now, so it is not held while the table is locked.
    std::lock_guard<std::mutex> lock(platform::g_objectsLock);
    platform::g_objects.erase(reinterpret_cast<uintptr_t>(hdc));
  }
  if (!platform::IsEmpty(dirty)) platform::CurrentDisplay().Present(dirty);
  return TRUE;
}

// Puts the object in the slot for its kind and returns the former occupant, which the caller
// normally selects back later. Device contexts cannot be selected.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  auto dc = FindGdiObjectAs<DeviceContext>(hdc);
  auto selected = platform::FindGdiObject(object);
  if (!dc || !selected || selected->Kind() == platform::kGdiDeviceContext) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  int kind = selected->Kind();
  std::lock_guard<std::mutex> lock(dc->mutex);
  HGDIOBJ previous = dc->selected[kind];
  if (kind == platform::kGdiBitmap) {
    auto bitmap = std::static_pointer_cast<platform::Bitmap>(selected);
    if (dc->target != DeviceContext::kMemory) return nullptr;
    // Selecting the same bitmap again must come before the count test, since its count is already
    // above zero through this very context.
    if (previous == object) return previous;
    // The default bitmap is exempt because many memory contexts may hold it at once.
    if (bitmap->selectedCount > 0 && object != platform::DefaultBitmap()) return nullptr;  // in another DC
    bitmap->selectedCount++;
    if (auto old = FindGdiObjectAs<platform::Bitmap>(previous)) old->selectedCount--;
  }
  dc->selected[kind] = object;
  return previous;
}

// Removes the handle from the table; the memory goes when the last user lets go of its shared
// pointer. Stock objects report success and stay.
BOOL DeleteObject(HGDIOBJ object) {
  auto found = platform::FindGdiObject(object);
  if (!found || found->Kind() == platform::kGdiDeviceContext) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (platform::IsStock(object)) return TRUE;
  // A selected bitmap must stay reachable, because ResolveLocked looks it up by handle at each
  // drawing call.
  if (auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(found); bitmap && bitmap->selectedCount > 0) {
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(platform::g_objectsLock);
  platform::g_objects.erase(reinterpret_cast<uintptr_t>(object));
  return TRUE;
}

HGDIOBJ GetStockObject(int index) {
  return platform::StockHandle(index);
}

// Fills a complete DIBSECTION first and then copies as much as the caller's buffer calls for. Only
// bitmaps are described; other objects fail.
int GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
  auto bitmap = FindGdiObjectAs<platform::Bitmap>(object);
  if (!bitmap) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  const platform::BitmapView& v = bitmap->view;
  DIBSECTION ds{};
  ds.dsBm = BITMAP{0, v.width, v.height, v.stride, 1, static_cast<WORD>(v.layout.bitsPerPixel), v.bits};
  ds.dsBmih = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER),
                               v.width,
                               v.bottomUp ? v.height : -v.height,
                               1,
                               static_cast<WORD>(v.layout.bitsPerPixel),
                               BI_BITFIELDS,
                               static_cast<DWORD>(v.stride) * static_cast<DWORD>(v.height),
                               0,
                               0,
                               0,
                               0};
  ds.dsBitfields[0] = v.layout.redMask;
  ds.dsBitfields[1] = v.layout.greenMask;
  ds.dsBitfields[2] = v.layout.blueMask;
  // A null buffer asks only for the size needed.
  if (!buffer) return sizeof(DIBSECTION);
  // The larger structure is tried first, since a buffer that can hold it would also pass the test
  // for BITMAP below.
  if (size >= static_cast<int>(sizeof(DIBSECTION))) {
    std::memcpy(buffer, &ds, sizeof(DIBSECTION));
    return sizeof(DIBSECTION);
  }
  if (size >= static_cast<int>(sizeof(BITMAP))) {
    std::memcpy(buffer, &ds.dsBm, sizeof(BITMAP));
    return sizeof(BITMAP);
  }
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return 0;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  return static_cast<HBRUSH>(platform::AddGdiObject(std::make_shared<platform::Brush>(color, false)));
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
  // Cleared before any check, so a failed call does not leave a stale pointer with the caller.
  if (bits) *bits = nullptr;
  if (usage != DIB_RGB_COLORS || section) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  platform::BitmapView layout;
  if (!platform::DescribeDib(info, &layout, nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto bitmap = platform::Bitmap::Create(layout);
  // The caller writes straight into the bitmap's own pixels. The pointer stays good only as long
  // as the bitmap object lives, and moving the shared pointer below does not move the pixels.
  if (bits) *bits = bitmap->pixels.data();
  return static_cast<HBITMAP>(platform::AddGdiObject(std::move(bitmap)));
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  platform::BitmapView layout;
  // If either side is zero or negative, both become 1, so 0 by 50 gives a 1 by 1 bitmap.
  layout.width = width > 0 && height > 0 ? width : 1;
  layout.height = width > 0 && height > 0 ? height : 1;
  // The limit is 2^28 pixels, 1 GiB at 4 bytes each: 16384 by 16384 just passes and 20000 by 20000
  // fails. It also keeps the stride below within int.
  if (static_cast<int64_t>(layout.width) * layout.height > (int64_t{1} << 28)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  layout.stride = layout.width * 4;
  return static_cast<HBITMAP>(platform::AddGdiObject(platform::Bitmap::Create(layout)));
}

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
  return platform::LoadBitmapResource(instance, name);
}

// Without an instance only IDI_APPLICATION is known, as one shared icon with no image. With an
// instance the icon is a new object around a bitmap loaded from the module's resource folder.
HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
  if (!instance) {
    if (name == IDI_APPLICATION) {
      static const HGDIOBJ application = platform::AddStock(std::make_shared<platform::Icon>(nullptr));
      return static_cast<HICON>(application);
    }
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  HBITMAP image = platform::LoadBitmapResource(instance, name);
  if (!image) return nullptr;
  return static_cast<HICON>(platform::AddGdiObject(std::make_shared<platform::Icon>(image)));
}

// Only the predefined cursors exist: a cursor from a module or with a string name is reported as
// not found.
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
  HGDIOBJ cursor = !instance && IS_INTRESOURCE(name)
                       ? platform::StockCursor(static_cast<int>(reinterpret_cast<uintptr_t>(name)))
                       : nullptr;
  if (!cursor) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return static_cast<HCURSOR>(cursor);
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brushHandle) {
  auto brush = FindGdiObjectAs<platform::Brush>(brushHandle);
  if (!rect || !brush) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A hollow brush paints nothing, which counts as success; the device context is not even looked
  // up.
  if (brush->hollow) return 1;
  uint32_t rgb = platform::ToRgb(brush->color);
  return platform::Draw(
             hdc, nullptr, *rect,
             [&](platform::DrawTarget& d, platform::DrawTarget*) { platform::Fill(d, *rect, rgb); })
             ? 1
             : 0;
}

// Settles on one colour and fills the area with it. Only PATCOPY consults the brush selected into
// the context, and raster operations other than these three are refused.
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  uint32_t rgb;
  if (rop == BLACKNESS) {
    rgb = 0;
  } else if (rop == WHITENESS) {
    rgb = 0xFFFFFF;
  } else if (rop == PATCOPY) {
    auto brush = FindGdiObjectAs<platform::Brush>(platform::SelectedObject(hdc, platform::kGdiBrush));
    if (!brush) return FALSE;
    if (brush->hollow) return TRUE;
    rgb = platform::ToRgb(brush->color);
  } else {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  RECT area = platform::Normalised(x, y, width, height);
  return platform::Draw(hdc, nullptr, area, [&](platform::DrawTarget& d, platform::DrawTarget*) {
    platform::Fill(d, area, rgb);
  });
}

BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sx, int sy,
                int sourceWidth, int sourceHeight, DWORD rop) {
  // Other operations go on without the source, so PatBlt either fills the area or refuses the
  // code.
  if (rop != SRCCOPY) return PatBlt(destination, x, y, width, height, rop);
  // Draw accepts a missing source and would pass the operation a null `s`, which it dereferences.
  if (!source) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  RECT area = platform::Normalised(x, y, width, height);
  return platform::Draw(destination, source, area, [&](platform::DrawTarget& d, platform::DrawTarget* s) {
    platform::BitmapView from = s->view;
    std::vector<uint8_t> copy;
    // Equal pixel pointers mean source and destination share a surface. Moving an area down by one
    // row would otherwise read rows that the same copy had already overwritten.
    if (from.bits == d.view.bits) {  // overlapping copy within one surface
      copy.assign(from.bits, from.bits + static_cast<size_t>(from.stride) * from.height);
      from.bits = copy.data();
    }
    // Width and height are passed with their signs, not in the normalised form, which serves only
    // to report the changed area.
    platform::StretchCopy(from, sx + s->origin.x, sy + s->origin.y, sourceWidth, sourceHeight, d.view,
                          x + d.origin.x, y + d.origin.y, width, height, d.clip);
  });
}

// A stretch with equal source and destination sizes.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) {
  return StretchBlt(destination, x, y, width, height, source, sx, sy, width, height, rop);
}

namespace {

// Blits a caller's DIB whose rows from the top are `sourceTop`...; shared by both calls.
bool DrawDib(HDC hdc, const platform::BitmapView& dib, int x, int y, int width, int height, int sx,
             int sourceTop, int sourceWidth, int sourceHeight) {
  RECT area = platform::Normalised(x, y, width, height);
  return platform::Draw(hdc, nullptr, area, [&](platform::DrawTarget& d, platform::DrawTarget*) {
    platform::StretchCopy(dib, sx, sourceTop, sourceWidth, sourceHeight, d.view, x + d.origin.x,
                          y + d.origin.y, width, height, d.clip);
  });
}

bool DescribeCallerDib(const void* bits, const BITMAPINFO* info, UINT usage, platform::BitmapView* dib) {
  if (!bits || usage != DIB_RGB_COLORS || !platform::DescribeDib(info, dib, nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  dib->bits = const_cast<uint8_t*>(static_cast<const uint8_t*>(bits));  // only read
  return true;
}

}  // namespace

int StretchDIBits(HDC hdc, int x, int y, int width, int height, int sx, int sy, int sourceWidth,
                  int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  if (rop != SRCCOPY) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
  }
  platform::BitmapView dib;
  if (!DescribeCallerDib(bits, info, usage, &dib)) return 0;
  // A bottom-up DIB counts sy from its lowest row, so it is turned into a row from the top: with
  // height 100, sy 10 and 20 source rows, the top row is 70.
  int top = dib.bottomUp ? dib.height - sy - sourceHeight : sy;
  if (!DrawDib(hdc, dib, x, y, width, height, sx, top, sourceWidth, sourceHeight)) return 0;
  return std::abs(sourceHeight);
}

int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int sx, int sy, UINT startScan,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  platform::BitmapView dib;
  if (!DescribeCallerDib(bits, info, usage, &dib)) return 0;
  // Larger values would turn negative when cast to int below.
  if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) return 0;
  int w = static_cast<int>(width), h = static_cast<int>(height);
  int top;
  if (dib.bottomUp) {
    // The buffer holds scan lines startScan.. counted from the bottom row.
    if (startScan >= static_cast<UINT>(dib.height)) return 0;
    lines = std::min<UINT>(lines, static_cast<UINT>(dib.height) - startScan);
    // The buffer holds only the scan lines passed in, so the view is cut down to them and its rows
    // are counted within that band.
    dib.height = static_cast<int>(lines);
    top = static_cast<int>(startScan) + static_cast<int>(lines) - sy - h;
  } else {
    if (startScan != 0) return 0;
    lines = std::min<UINT>(lines, static_cast<UINT>(dib.height));
    dib.height = static_cast<int>(lines);
    top = sy;
  }
  if (!DrawDib(hdc, dib, x, y, w, h, sx, top, w, h)) return 0;
  return static_cast<int>(lines);
}

int GetDeviceCaps(HDC hdc, int index) {
  if (!FindGdiObjectAs<DeviceContext>(hdc)) return 0;
  platform::Display& display = platform::CurrentDisplay();
  int ppi = display.Ppi();
  switch (index) {
    case DRIVERVERSION:
      return 0x0400;
    case TECHNOLOGY:
      return DT_RASDISPLAY;
    case HORZSIZE:
      // Pixels times 25.4 over ppi gives millimetres, kept in integers by scaling with 10: 800
      // pixels at 96 ppi give 203200 / 960 = 211. Ppi must not be zero.
      return display.Width() * 254 / (ppi * 10);
    case VERTSIZE:
      return display.Height() * 254 / (ppi * 10);
    case HORZRES:
      return display.Width();
    case VERTRES:
      return display.Height();
    case BITSPIXEL:
      return 32;
    case PLANES:
      return 1;
    case NUMCOLORS:
      return -1;
    case RASTERCAPS:
      return RC_BITBLT | RC_STRETCHBLT | RC_DIBTODEV | RC_STRETCHDIB;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return ppi;
    default:
      return 0;
  }
}

namespace {

// Swaps one field under the context's mutex and returns the old value. `failure` is returned for
// an unknown context, so it should be a value the field does not normally hold.
template <class T>
T Exchange(HDC hdc, T DeviceContext::*field, T value, T failure) {
  auto dc = FindGdiObjectAs<DeviceContext>(hdc);
  if (!dc) return failure;
  std::lock_guard<std::mutex> lock(dc->mutex);
  T previous = (*dc).*field;
  (*dc).*field = value;
  return previous;
}

template <class T>
T Read(HDC hdc, T DeviceContext::*field, T failure) {
  auto dc = FindGdiObjectAs<DeviceContext>(hdc);
  if (!dc) return failure;
  std::lock_guard<std::mutex> lock(dc->mutex);
  return (*dc).*field;
}

}  // namespace

int SetBkMode(HDC hdc, int mode) {
  // Zero is neither mode, so it can stand for failure here and for an unknown context in Exchange.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return Exchange(hdc, &DeviceContext::bkMode, mode, 0);
}
int GetBkMode(HDC hdc) {
  return Read(hdc, &DeviceContext::bkMode, 0);
}
COLORREF SetTextColor(HDC hdc, COLORREF color) {
  return Exchange(hdc, &DeviceContext::textColor, color, CLR_INVALID);
}
COLORREF GetTextColor(HDC hdc) {
  return Read(hdc, &DeviceContext::textColor, CLR_INVALID);
}
COLORREF SetBkColor(HDC hdc, COLORREF color) {
  return Exchange(hdc, &DeviceContext::bkColor, color, CLR_INVALID);
}
COLORREF GetBkColor(HDC hdc) {
  return Read(hdc, &DeviceContext::bkColor, CLR_INVALID);
}

int ExtEscape(HDC hdc, int escape, int inputSize, LPCSTR input, int outputSize, LPSTR output) {
  {
    // The call is logged before any check, so refused and unknown escapes appear in the log too,
    // with no bytes if the input is null or its size is not positive.
    std::lock_guard<std::mutex> lock(platform::g_escapeLock);
    const auto* bytes = reinterpret_cast<const uint8_t*>(input);
    platform::g_escapes.push_back({escape, input && inputSize > 0
                                               ? std::vector<uint8_t>(bytes, bytes + inputSize)
                                               : std::vector<uint8_t>()});
  }
  if (!FindGdiObjectAs<DeviceContext>(hdc) || inputSize < 0 || outputSize < 0) return -1;
  platform::Display& display = platform::CurrentDisplay();
  switch (escape) {
    case QUERYESCSUPPORT: {
      if (!input || inputSize < static_cast<int>(sizeof(DWORD))) return -1;
      DWORD asked;
      // Copied out with memcpy because a char pointer promises no alignment for a DWORD.
      std::memcpy(&asked, input, sizeof(asked));
      return asked == QUERYESCSUPPORT || asked == SETPOWERMANAGEMENT || asked == GETPOWERMANAGEMENT ? 1 : 0;
    }
    case SETPOWERMANAGEMENT: {
      VIDEO_POWER_MANAGEMENT power;
      if (!input || inputSize < static_cast<int>(sizeof(power))) return -1;
      std::memcpy(&power, input, sizeof(power));
      // The caller must fill in Length, and a state outside the range is refused before it reaches
      // the display.
      if (power.Length < sizeof(power) || power.PowerState < VideoPowerOn || power.PowerState > VideoPowerOff)
        return -1;
      display.SetPowerState(power.PowerState);
      return 1;
    }
    case GETPOWERMANAGEMENT: {
      if (!output || outputSize < static_cast<int>(sizeof(VIDEO_POWER_MANAGEMENT))) return -1;
      VIDEO_POWER_MANAGEMENT power{sizeof(VIDEO_POWER_MANAGEMENT), 1, display.PowerState()};
      std::memcpy(output, &power, sizeof(power));
      return 1;
    }
    default:
      // Zero says that the escape is not supported, as distinct from -1 for a bad call.
      return 0;
  }
}
