/*
 * Implements registration, creation, placement, showing, focus, capture and lookup of windows on
 * tables held in this process. A class is registered first, CreateWindowExW builds a window from
 * it, and DestroyWindow takes the window out of the tables again. One non-recursive mutex guards
 * those tables: functions copy what they need under it, release it and then send messages, because
 * window procedures call back into these same functions. Moves and visibility changes end in
 * InvalidateRect and ExposeArea, which get the affected areas drawn again.
 */
#include "platform/win32/Window.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "platform/win32/Display.h"
#include "platform/win32/Gdi.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/MessageQueue.h"
#include "platform/win32/Messages.h"
#include "platform/win32/Paint.h"
#include "platform/win32/SharedWindows.h"
#include "platform/win32/Utf.h"
#include "platform/win32/WindowObject.h"

namespace platform {

namespace {

// Guards all the variables below. Functions ending in Locked expect the caller to hold it, and so
// does RemoveFromZOrder. It must be free whenever a message is sent or a public window function is
// called, since taking it twice on one thread would deadlock.
std::mutex g_lock;
std::map<uintptr_t, std::unique_ptr<Window>> g_windows;  // by handle, i.e. in creation order
// Each handle listed here is also a key of g_windows: DestroyWindow removes both under one lock.
// Loops that use a looked-up window without a null check rely on this.
std::vector<HWND> g_zOrder;                              // top-level windows, topmost first
std::vector<std::shared_ptr<WindowClass>> g_classes;
uintptr_t g_nextHandle = 0x10000000;
// Counts up from 0xC000 and wraps to 0 after 0xFFFF, which RegisterClassW takes as the sign that
// no atoms are left.
ATOM g_nextAtom = 0xC000;
HWND g_capture = nullptr;
// May be a child window, whereas g_foreground is set only to top-level windows.
HWND g_focus = nullptr;
HWND g_foreground = nullptr;

// Folds A to Z only, independent of locale: 0x41 becomes 0x61, while accented letters stay as they
// are and must match exactly.
char16_t FoldAscii(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
}

bool SameName(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// Class by name or atom; a class of the given instance wins over one of another module.
std::shared_ptr<WindowClass> FindClassLocked(LPCWSTR name, HINSTANCE instance) {
  std::shared_ptr<WindowClass> any;
  for (const auto& c : g_classes) {
    // A name whose pointer value fits in 16 bits is an atom, not a string, and must not be read
    // through. A null name becomes atom 0, which no class has, so it finds nothing.
    bool match = IS_INTRESOURCE(name) ? c->atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(name))
                                      : SameName(c->name, name);
    if (!match) continue;
    if (c->instance == instance) return c;
    // The first match from another module is kept as a fallback while the search goes on for one
    // of the right instance.
    if (!any) any = c;
  }
  return any;
}

// A window without WS_CHILD is top-level even when it has a parent. That parent then does not
// shift its coordinates, hide it or destroy it along with itself.
bool IsTopLevel(const Window& w) {
  return !(w.style & WS_CHILD) || !w.parent;
}

void RemoveFromZOrder(HWND hwnd) {
  g_zOrder.erase(std::remove(g_zOrder.begin(), g_zOrder.end(), hwnd), g_zOrder.end());
}

// Topmost windows stay above the others: a window goes to the top of its band.
void PlaceInZOrderLocked(Window& w, HWND insertAfter) {
  RemoveFromZOrder(w.handle);
  // Searched after the window itself is removed, because the erase would invalidate the iterator.
  // If only topmost windows remain, this is the end of the list.
  auto firstNormal = std::find_if(g_zOrder.begin(), g_zOrder.end(), [](HWND h) {
    Window* o = FindWindowLocked(h);
    return o && !(o->exStyle & WS_EX_TOPMOST);
  });
  bool topmost = w.exStyle & WS_EX_TOPMOST;
  if (insertAfter == HWND_BOTTOM) {
    // The bottom of a topmost window's band is just before the first normal window, not the end of
    // the list.
    g_zOrder.insert(topmost ? firstNormal : g_zOrder.end(), w.handle);
  } else if (insertAfter && insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST &&
             insertAfter != HWND_NOTOPMOST) {
    auto it = std::find(g_zOrder.begin(), g_zOrder.end(), insertAfter);
    // A handle that is not in the list places the window at the top of the normal band.
    g_zOrder.insert(it == g_zOrder.end() ? firstNormal : it + 1, w.handle);
  } else {
    g_zOrder.insert(topmost ? g_zOrder.begin() : firstNormal, w.handle);
  }
}

// A child's rect is relative to its parent, so the parents' corners are added up to the top-level
// window: a child at (5, 6) in a window at (10, 20) starts at (15, 26). There is no frame to
// account for, as the client area fills the whole rect.
POINT ClientOriginLocked(const Window& w) {
  POINT origin{w.rect.left, w.rect.top};
  for (const Window* c = &w; !IsTopLevel(*c);) {
    const Window* p = FindWindowLocked(c->parent);
    if (!p) break;
    origin.x += p->rect.left;
    origin.y += p->rect.top;
    c = p;
  }
  return origin;
}

bool ContainsPoint(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Goes down to the deepest visible child under the point and answers the parent itself when no
// child is hit. Walking the map backwards tries newer children first, so among overlapping
// siblings the one created last wins.
HWND ChildFromPointLocked(const Window& parent, POINT screenPoint) {
  for (auto it = g_windows.rbegin(); it != g_windows.rend(); ++it) {
    Window& child = *it->second;
    if (child.parent != parent.handle || IsTopLevel(child) || child.destroying || !(child.style & WS_VISIBLE))
      continue;
    POINT origin = ClientOriginLocked(child);
    RECT onScreen{origin.x, origin.y, origin.x + child.rect.right - child.rect.left,
                  origin.y + child.rect.bottom - child.rect.top};
    if (ContainsPoint(onScreen, screenPoint)) return ChildFromPointLocked(child, screenPoint);
  }
  return parent.handle;
}

// Windows that were under a vanished area show again; where none is, the screen is
// cleared to black.
void ExposeArea(const RECT& area, HWND except) {
  if (Display* display = ExistingDisplay()) {
    {
      std::lock_guard<std::mutex> lock(display->Lock());
      Surface& screen = display->Screen();
      RECT r{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0),
             std::min<LONG>(area.right, screen.Width()), std::min<LONG>(area.bottom, screen.Height())};
      for (LONG y = r.top; y < r.bottom; ++y) std::fill(screen.Row(y) + r.left, screen.Row(y) + r.right, 0u);
    }
    display->Present(area);
  }
  std::vector<std::pair<HWND, RECT>> exposed;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    for (HWND h : g_zOrder) {
      Window* w = FindWindowLocked(h);
      if (!w || h == except || w->destroying || !(w->style & WS_VISIBLE)) continue;
      // The overlap is converted to the window's own coordinates for InvalidateRect. An area (0,
      // 0, 100, 100) and a window (40, 50, 200, 200) give the part (0, 0, 60, 50).
      RECT part{std::max(area.left, w->rect.left) - w->rect.left,
                std::max(area.top, w->rect.top) - w->rect.top,
                std::min(area.right, w->rect.right) - w->rect.left,
                std::min(area.bottom, w->rect.bottom) - w->rect.top};
      if (part.left < part.right && part.top < part.bottom) exposed.push_back({h, part});
    }
  }
  // Done from a copied list with the lock released, since InvalidateRect is a public window call.
  for (auto& [h, part] : exposed) InvalidateRect(h, &part, TRUE);
}

LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(hwnd, message, wParam, lParam);
}

void ChangeFocus(HWND hwnd) {
  HWND old;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    old = g_focus;
    if (old == hwnd) return;
    // Stored before either message goes out, so a handler that asks GetFocus already sees the new
    // window. The loser hears first, and each message names the other window.
    g_focus = hwnd;
  }
  if (old) Send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd) Send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
}

bool FocusIsWithinLocked(HWND top) {
  // Climbs from the focus window towards its top-level window. Stopping there keeps an owned
  // top-level window from counting as part of its owner.
  for (Window* w = FindWindowLocked(g_focus); w; w = FindWindowLocked(w->parent)) {
    if (w->handle == top) return true;
    if (IsTopLevel(*w)) break;
  }
  return false;
}

void Activate(HWND hwnd) {
  HWND old;
  bool focusInside;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    Window* w = FindWindowLocked(hwnd);
    if (!w || !IsTopLevel(*w)) return;
    // Happens even when the window is already in the foreground, so activating it again still
    // raises it within its band, but sends no messages.
    PlaceInZOrderLocked(*w, HWND_TOP);
    old = g_foreground;
    if (old == hwnd) return;
    g_foreground = hwnd;
    // Decided before the messages go out. If the focus already sits on the window or one of its
    // children it stays there; otherwise the window itself receives it.
    focusInside = FocusIsWithinLocked(hwnd);
  }
  if (old) Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(hwnd));
  Send(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
  if (!focusInside) ChangeFocus(hwnd);
}

// The foreground window went away: the next visible top-level window takes its place.
void ActivateNext(HWND leaving) {
  HWND next = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_foreground != leaving) return;
    // Cleared so that Activate(next) finds no previous window. Otherwise the leaving window would
    // get its WA_INACTIVE message twice.
    g_foreground = nullptr;
    for (HWND h : g_zOrder) {
      Window* w = FindWindowLocked(h);
      if (h != leaving && w && !w->destroying && (w->style & WS_VISIBLE)) {
        next = h;
        break;
      }
    }
  }
  Send(leaving, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(next));
  if (next) Activate(next);
}

// Lookup for public calls that report a bad handle through GetLastError; FindWindowLocked stays
// silent.
Window* CheckedWindowLocked(HWND hwnd) {
  Window* w = FindWindowLocked(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

// Top-level windows of the class name in this process, those being destroyed left out.
int TopLevelWindowsOfClassLocked(const std::u16string& className) {
  int count = 0;
  for (HWND h : g_zOrder) {
    Window* w = FindWindowLocked(h);
    if (w && !w->destroying && SameName(w->windowClass->name, className)) count++;
  }
  return count;
}

}  // namespace

std::mutex& WindowLock() {
  return g_lock;
}

// The pointer may be used only while the lock is held, because DestroyWindow on another thread can
// free the window afterwards. Null and unknown handles give null.
Window* FindWindowLocked(HWND hwnd) {
  auto it = g_windows.find(reinterpret_cast<uintptr_t>(hwnd));
  return it == g_windows.end() ? nullptr : it->second.get();
}

// Top-level windows come first, topmost at the front, followed by children in creation order. The
// lock must stay held while the pointers are in use.
std::vector<Window*> WindowsLocked() {
  std::vector<Window*> result;
  for (HWND h : g_zOrder) result.push_back(FindWindowLocked(h));
  for (auto& entry : g_windows) {
    if (!IsTopLevel(*entry.second)) result.push_back(entry.second.get());
  }
  return result;
}

// The window and its parents up to the top-level one must all be visible, and none may be in
// destruction. DestroyWindow uses this to tell whether the outermost window has to uncover its
// area.
bool IsVisibleLocked(const Window& window) {
  for (const Window* w = &window; w; w = IsTopLevel(*w) ? nullptr : FindWindowLocked(w->parent)) {
    if (!(w->style & WS_VISIBLE) || w->destroying) return false;
  }
  return true;
}

// Fills the rect in screen coordinates. For an unknown handle it returns false, leaves the rect
// untouched and sets no error, which is up to the caller.
bool ClientRectOnScreen(HWND hwnd, RECT* rect) {
  std::lock_guard<std::mutex> lock(g_lock);
  Window* w = FindWindowLocked(hwnd);
  if (!w) return false;
  POINT origin = ClientOriginLocked(*w);
  *rect = RECT{origin.x, origin.y, origin.x + w->rect.right - w->rect.left,
               origin.y + w->rect.bottom - w->rect.top};
  return true;
}

// Hands out shared ownership, so the queue stays alive for the caller even if the window is
// destroyed right after the lock is released.
std::shared_ptr<ThreadQueue> QueueOf(HWND hwnd) {
  std::lock_guard<std::mutex> lock(g_lock);
  Window* w = FindWindowLocked(hwnd);
  return w ? w->queue : nullptr;
}

LRESULT CallWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC proc;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    Window* w = FindWindowLocked(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    // Copied under the lock and called without it, since procedures use the window functions
    // themselves. A window in destruction is still found, so WM_DESTROY and WM_NCDESTROY can reach
    // it.
    proc = w->proc;
  }
  return proc ? proc(hwnd, message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}

// The first visible top-level window containing the point takes it, topmost first, and the search
// continues among its children. Nothing below that window is considered.
HWND WindowFromScreenPoint(POINT point) {
  std::lock_guard<std::mutex> lock(g_lock);
  for (HWND h : g_zOrder) {
    Window* w = FindWindowLocked(h);
    if (!w || w->destroying || !(w->style & WS_VISIBLE) || !ContainsPoint(w->rect, point)) continue;
    return ChildFromPointLocked(*w, point);
  }
  return nullptr;
}

// Windows that covered exactly the old screen are resized to the new one: after a turn from
// 240x320 to 320x240, a window at (0, 0, 240, 320) becomes 320x240. Others keep their place and
// size and are just repainted.
void FitWindowsToScreen(const RECT& oldScreen, const RECT& newScreen) {
  std::vector<HWND> covering, others;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    for (HWND h : g_zOrder) {
      const RECT& r = FindWindowLocked(h)->rect;
      bool covers = r.left == oldScreen.left && r.top == oldScreen.top && r.right == oldScreen.right &&
                    r.bottom == oldScreen.bottom;
      (covers ? covering : others).push_back(h);
    }
  }
  for (HWND h : covering) {
    SetWindowPos(h, nullptr, newScreen.left, newScreen.top, newScreen.right - newScreen.left,
                 newScreen.bottom - newScreen.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  for (HWND h : others) InvalidateRect(h, nullptr, TRUE);
}

// Reached through DefWindowProcW when the bring-forward message arrives. The asking process
// appears in the debug text only and does not affect the outcome.
void BringForward(HWND hwnd, DWORD asker) {
  std::u16string className;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    Window* w = FindWindowLocked(hwnd);
    if (!w || w->destroying || !IsTopLevel(*w)) return;
    className = w->windowClass->name;
  }
  Activate(hwnd);
  if (Display* display = ExistingDisplay()) display->BringToFront();
  OutputDebugStringW(
      (u"Window " + className + u" brought forward for process " + ToUtf16(std::to_string(asker))).c_str());
}

// Goes through windows in creation order. A child needs an existing parent when it is created, so
// a parent's handle is lower and it is painted before its children. A null filter accepts any
// window of the queue.
HWND WindowNeedingPaintLocked(const ThreadQueue* queue, HWND filter) {
  for (auto& entry : g_windows) {
    Window& w = *entry.second;
    if (w.queue.get() != queue || !w.invalid || (filter && w.handle != filter)) continue;
    if (IsVisibleLocked(w)) return w.handle;
  }
  return nullptr;
}

}  // namespace platform

using platform::FindWindowLocked;
using platform::g_lock;
using platform::Window;

ATOM RegisterClassW(const WNDCLASSW* wndClass) {
  // A class needs a real string as its name, so an atom is refused here. A negative extra size is
  // refused because it is later cast to size_t.
  if (!wndClass || !wndClass->lpszClassName || IS_INTRESOURCE(wndClass->lpszClassName) ||
      wndClass->cbWndExtra < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::lock_guard<std::mutex> lock(g_lock);
  std::u16string name = wndClass->lpszClassName;
  for (const auto& c : platform::g_classes) {
    // A name must be unique within one instance, ignoring ASCII case; another instance may
    // register the same name.
    if (c->instance == wndClass->hInstance && platform::SameName(c->name, name)) {
      SetLastError(ERROR_CLASS_ALREADY_EXISTS);
      return 0;
    }
  }
  // 0xC000 to 0xFFFF allows 16384 registrations per process run. Atoms of unregistered classes are
  // not handed out again.
  if (platform::g_nextAtom == 0) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  auto c = std::make_shared<platform::WindowClass>();
  c->name = name;
  c->atom = platform::g_nextAtom++;
  c->style = wndClass->style;
  c->proc = wndClass->lpfnWndProc;
  c->wndExtra = wndClass->cbWndExtra;
  c->instance = wndClass->hInstance;
  c->icon = wndClass->hIcon;
  c->cursor = wndClass->hCursor;
  c->background = wndClass->hbrBackground;
  platform::g_classes.push_back(c);
  return c->atom;
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance) {
  std::lock_guard<std::mutex> lock(g_lock);
  auto c = platform::FindClassLocked(className, instance);
  // The lookup can fall back to another module's class, which this caller may not remove, so the
  // instance is checked again.
  if (!c || c->instance != instance) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // The count rises in CreateWindowExW and drops at the very end of DestroyWindow, so a window
  // still handling WM_DESTROY keeps its class registered.
  if (c->windows > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  auto& classes = platform::g_classes;
  classes.erase(std::remove(classes.begin(), classes.end(), c), classes.end());
  return TRUE;
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  if (!className) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  bool child = (style & WS_CHILD) != 0;
  // A default x sets y as well, whatever the caller passed for it. In the same way a default width
  // decides the height: the screen's size for a top-level window, zero for a child.
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) {
    // Read before the window lock: drawing holds the screen's lock while it takes that one.
    width = child ? 0 : platform::CurrentDisplay().Width();
    height = child ? 0 : platform::CurrentDisplay().Height();
  }
  HWND hwnd;
  std::u16string classNameCopy;
  bool firstOfClass = false;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    auto windowClass = platform::FindClassLocked(className, instance);
    if (!windowClass) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    if (child && !FindWindowLocked(parent)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    auto w = std::make_unique<Window>();
    hwnd = reinterpret_cast<HWND>(platform::g_nextHandle);
    // Steps of 8 keep the lowest bits of a handle clear, and growing values keep the map in
    // creation order.
    platform::g_nextHandle += 8;
    w->handle = hwnd;
    w->windowClass = windowClass;
    // Ties the window to the creating thread, the one that DestroyWindow will later accept.
    w->queue = platform::ThreadQueue::Current();
    w->proc = windowClass->proc;
    w->title = windowName ? windowName : u"";
    // Held back until ShowWindow at the end. With the bit already set, ShowWindow would take the
    // window for a visible one and skip WM_SHOWWINDOW and the first repaint.
    w->style = style & ~static_cast<DWORD>(WS_VISIBLE);
    w->exStyle = exStyle;
    w->parent = parent;
    w->instance = instance;
    // For a child the menu argument carries its identifier instead of a menu.
    w->id = child ? reinterpret_cast<LONG_PTR>(menu) : 0;
    w->extra.assign(static_cast<size_t>(windowClass->wndExtra), 0);
    w->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    windowClass->windows++;
    classNameCopy = windowClass->name;
    Window& ref = *w;
    platform::g_windows[reinterpret_cast<uintptr_t>(hwnd)] = std::move(w);
    if (!child) platform::PlaceInZOrderLocked(ref, HWND_TOP);
    firstOfClass = !child && platform::TopLevelWindowsOfClassLocked(classNameCopy) == 1;
  }
  if (firstOfClass) platform::PublishWindowClass(classNameCopy);
  // The fields are positional, with height before width and y before x. The name pointers belong
  // to the caller and to a local copy, so a WM_CREATE handler must copy whatever it wants to keep.
  CREATESTRUCTW create{param,
                       instance,
                       menu,
                       parent,
                       height,
                       width,
                       y,
                       x,
                       static_cast<LONG>(style),
                       windowName,
                       classNameCopy.c_str(),
                       exStyle};
  // An answer of -1 means the window refuses to be created. The error is set after DestroyWindow,
  // whose handlers could overwrite it.
  if (SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(hwnd);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!IsWindow(hwnd)) return nullptr;  // destroyed by its own WM_CREATE
  // Size and position are reported even if they are zero, and before the window is shown, so a
  // procedure can lay out its contents first.
  SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(std::max(width, 0), std::max(height, 0)));
  SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(x, y));
  if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
  RECT area;
  bool wasVisible;
  std::shared_ptr<platform::ThreadQueue> queue;
  std::vector<HWND> children;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    Window* w = platform::CheckedWindowLocked(hwnd);
    if (!w) return FALSE;
    // Only the thread that created the window may destroy it.
    if (w->queue->Thread() != std::this_thread::get_id()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    if (w->destroying) return FALSE;
    // Must be read before the destroying flag is set, because IsVisibleLocked answers false from
    // then on. For the same reason children destroyed below count as hidden, so only the outermost
    // window uncovers its area.
    wasVisible = platform::IsVisibleLocked(*w);
    // From here a second DestroyWindow, for example from a WM_DESTROY handler, returns FALSE, and
    // IsWindow no longer accepts the handle.
    w->destroying = true;
    queue = w->queue;
    POINT origin = platform::ClientOriginLocked(*w);
    area = RECT{origin.x, origin.y, origin.x + w->rect.right - w->rect.left,
                origin.y + w->rect.bottom - w->rect.top};
    // Collects direct children only; deeper levels follow through the recursive calls. Owned
    // top-level windows are left alone.
    for (auto& entry : platform::g_windows) {
      if (entry.second->parent == hwnd && !platform::IsTopLevel(*entry.second))
        children.push_back(entry.second->handle);
    }
  }
  platform::ActivateNext(hwnd);
  {
    std::unique_lock<std::mutex> lock(g_lock);
    // Checked after ActivateNext, which may already have moved the focus to the next window. What
    // is left is the case where the focus is still inside, and it is then dropped altogether.
    bool focusInside = platform::FocusIsWithinLocked(hwnd);
    if (platform::g_capture == hwnd) platform::g_capture = nullptr;
    lock.unlock();
    if (focusInside) platform::ChangeFocus(nullptr);
  }
  // The parent hears WM_DESTROY while its children still exist, and WM_NCDESTROY once they are
  // gone.
  SendMessageW(hwnd, WM_DESTROY, 0, 0);
  for (HWND c : children) DestroyWindow(c);
  SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
  queue->ForgetWindow(hwnd);
  std::u16string className;
  bool lastOfClass;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    // Needs no null check: this is the one place that erases windows, and the destroying flag lets
    // a single call get this far.
    Window* w = FindWindowLocked(hwnd);
    w->windowClass->windows--;
    // Copied because the erase frees the window, while the name is still needed to count and
    // withdraw.
    className = w->windowClass->name;
    bool topLevel = platform::IsTopLevel(*w);
    platform::RemoveFromZOrder(hwnd);
    platform::g_windows.erase(reinterpret_cast<uintptr_t>(hwnd));
    lastOfClass = topLevel && platform::TopLevelWindowsOfClassLocked(className) == 0;
  }
  if (lastOfClass) platform::WithdrawWindowClass(className);
  if (wasVisible) platform::ExposeArea(area, nullptr);
  return TRUE;
}

// False as soon as destruction begins, though the window still receives messages. CreateWindowExW
// uses this to notice a window that destroyed itself in WM_CREATE.
BOOL IsWindow(HWND hwnd) {
  std::lock_guard<std::mutex> lock(g_lock);
  Window* w = FindWindowLocked(hwnd);
  return w && !w->destroying ? TRUE : FALSE;
}

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The lParam holds the number of the asking process. A window procedure has to pass this message
  // on to the default handling for the request to work.
  if (message == platform::BringForwardMessage()) {
    platform::BringForward(hwnd, static_cast<DWORD>(lParam));
    return 0;
  }
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_ERASEBKGND: {
      HBRUSH brush;
      {
        std::lock_guard<std::mutex> lock(g_lock);
        Window* w = FindWindowLocked(hwnd);
        brush = w ? w->windowClass->background : nullptr;
      }
      // Without a class brush the answer 0 says that the background was not erased.
      if (!brush) return 0;
      RECT client;
      GetClientRect(hwnd, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
      return 1;
    }
    case WM_PAINT: {
      // The pair draws nothing but marks the window as painted. Without it the area would stay
      // invalid and WindowNeedingPaintLocked would keep choosing this window.
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      return 0;
  }
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null procedure means default handling, as in CallWindowProcedure, so a null previous
  // procedure from SetWindowLongPtrW can be passed on.
  return proc ? proc(hwnd, message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}

namespace {

// Reads or writes a window value; answers false for an index the window does not have.
bool WindowValue(HWND hwnd, int index, size_t width, const LONG_PTR* value, LONG_PTR* previous) {
  bool visibilityChanged = false;
  bool ok = true;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    Window* w = platform::CheckedWindowLocked(hwnd);
    if (!w) return false;
    auto access = [&](LONG_PTR& field) {
      *previous = field;
      if (value) field = *value;
    };
    if (index >= 0) {
      // Indexes from zero up are byte offsets into the extra bytes. With 8 of them, a 4-byte value
      // fits at 4 (4 + 4 = 8) but not at 5.
      if (static_cast<size_t>(index) + width > w->extra.size()) {
        ok = false;
      } else {
        LONG_PTR current = 0;
        // Copied bytewise because the offset need not be aligned.
        std::memcpy(&current, w->extra.data() + index, width);
        // Extends the sign of a 4-byte value: FF FF FF FF would otherwise read as 4294967295 on a
        // 64-bit system instead of -1.
        if (width == 4) current = static_cast<int32_t>(current);
        *previous = current;
        if (value) std::memcpy(w->extra.data() + index, value, width);
      }
    } else if (index == GWL_STYLE || index == GWL_EXSTYLE) {
      DWORD& field = index == GWL_STYLE ? w->style : w->exStyle;
      *previous = static_cast<LONG>(field);
      if (value) {
        DWORD next = static_cast<DWORD>(*value);
        // The XOR leaves the bits that differ, so this is true only when WS_VISIBLE itself flips.
        visibilityChanged = index == GWL_STYLE && ((field ^ next) & WS_VISIBLE);
        field = next;
      }
    } else if (index == GWL_USERDATA) {
      access(w->userData);
    } else if (index == GWL_ID) {
      access(w->id);
    } else if (index == GWL_WNDPROC && width == sizeof(LONG_PTR)) {
      *previous = reinterpret_cast<LONG_PTR>(w->proc);
      if (value) w->proc = reinterpret_cast<WNDPROC>(*value);
    } else if (index == GWL_HINSTANCE && width == sizeof(LONG_PTR) && !value) {
      *previous = reinterpret_cast<LONG_PTR>(w->instance);
    } else {
      ok = false;
    }
  }
  if (!ok) {
    SetLastError(ERROR_INVALID_INDEX);
    return false;
  }
  // Redraws what the style change uncovers or reveals. Unlike ShowWindow, this path sends no
  // WM_SHOWWINDOW and does not move the activation.
  if (visibilityChanged) {
    RECT area;
    platform::ClientRectOnScreen(hwnd, &area);
    if (IsWindowVisible(hwnd)) {
      InvalidateRect(hwnd, nullptr, TRUE);
    } else {
      platform::ExposeArea(area, hwnd);
    }
  }
  return true;
}

}  // namespace

LONG GetWindowLongW(HWND hwnd, int index) {
  LONG_PTR previous = 0;
  return WindowValue(hwnd, index, sizeof(LONG), nullptr, &previous) ? static_cast<LONG>(previous) : 0;
}

// Returns the previous value. Zero can also mean failure, so a caller that must know clears the
// last error first and reads it afterwards.
LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
  LONG_PTR wide = value, previous = 0;
  return WindowValue(hwnd, index, sizeof(LONG), &wide, &previous) ? static_cast<LONG>(previous) : 0;
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
  LONG_PTR previous = 0;
  return WindowValue(hwnd, index, sizeof(LONG_PTR), nullptr, &previous) ? previous : 0;
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  LONG_PTR previous = 0;
  return WindowValue(hwnd, index, sizeof(LONG_PTR), &value, &previous) ? previous : 0;
}

int GetWindowTextW(HWND hwnd, LPWSTR text, int maxCount) {
  std::lock_guard<std::mutex> lock(g_lock);
  Window* w = platform::CheckedWindowLocked(hwnd);
  if (!w || !text || maxCount <= 0) return 0;
  // One place is kept for the terminator: with a title of 5 units and maxCount 4, it copies 3,
  // ends with a zero and returns 3.
  int count = static_cast<int>(std::min<size_t>(w->title.size(), static_cast<size_t>(maxCount - 1)));
  std::copy(w->title.begin(), w->title.begin() + count, text);
  text[count] = 0;
  return count;
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  std::lock_guard<std::mutex> lock(g_lock);
  Window* w = platform::CheckedWindowLocked(hwnd);
  if (!w) return FALSE;
  // A null text clears the title. No message is sent and nothing is repainted.
  w->title = text ? text : u"";
  return TRUE;
}

// Gives the parent from creation, which for a top-level window is its owner. Null means either no
// parent or a bad handle.
HWND GetParent(HWND hwnd) {
  std::lock_guard<std::mutex> lock(g_lock);
  Window* w = platform::CheckedWindowLocked(hwnd);
  return w ? w->parent : nullptr;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  std::lock_guard<std::mutex> lock(g_lock);
  Window* w = platform::CheckedWindowLocked(hwnd);
  if (!w || !rect) return FALSE;
  *rect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  return TRUE;
}

// Windows have no frame here, so this is the client area in screen coordinates, the same size as
// GetClientRect reports.
BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  if (!platform::ClientRectOnScreen(hwnd, rect)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return TRUE;
}

// Sign 1 adds the window's screen corner and -1 subtracts it: in a window at (15, 26), the client
// point (1, 2) is (16, 28) on the screen, and back.
static BOOL MovePoint(HWND hwnd, LPPOINT point, int sign) {
  RECT client;
  if (!point || !platform::ClientRectOnScreen(hwnd, &client)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  point->x += sign * client.left;
  point->y += sign * client.top;
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  return MovePoint(hwnd, point, 1);
}
BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  return MovePoint(hwnd, point, -1);
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : static_cast<UINT>(SWP_NOREDRAW)));
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  RECT oldArea, newRect;
  bool moved, resized, shown = false, hidden = false, topLevel;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    Window* w = platform::CheckedWindowLocked(hwnd);
    if (!w) return FALSE;
    topLevel = platform::IsTopLevel(*w);
    POINT origin = platform::ClientOriginLocked(*w);
    // Taken in screen coordinates before the rect changes, because this is the area to uncover
    // after a move.
    oldArea = RECT{origin.x, origin.y, origin.x + w->rect.right - w->rect.left,
                   origin.y + w->rect.bottom - w->rect.top};
    // Starts from the current rect, so each flag keeps its part. With SWP_NOMOVE and a size of
    // 50x30, (10, 20, 110, 70) becomes (10, 20, 60, 50).
    newRect = w->rect;
    if (!(flags & SWP_NOMOVE)) {
      newRect = RECT{x, y, x + (w->rect.right - w->rect.left), y + (w->rect.bottom - w->rect.top)};
    }
    if (!(flags & SWP_NOSIZE)) {
      newRect.right = newRect.left + std::max(cx, 0);
      newRect.bottom = newRect.top + std::max(cy, 0);
    }
    moved = newRect.left != w->rect.left || newRect.top != w->rect.top;
    resized = (newRect.right - newRect.left) != (w->rect.right - w->rect.left) ||
              (newRect.bottom - newRect.top) != (w->rect.bottom - w->rect.top);
    w->rect = newRect;
    if (topLevel && !(flags & SWP_NOZORDER)) {
      // The style bit must change before the placement, which reads it to choose the band. A null
      // insertAfter without SWP_NOZORDER raises the window to the top of its band.
      if (insertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
      if (insertAfter == HWND_NOTOPMOST) w->exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
      platform::PlaceInZOrderLocked(*w, insertAfter);
    }
    if ((flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE)) {
      w->style |= WS_VISIBLE;
      shown = true;
    }
    if ((flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE)) {
      w->style &= ~static_cast<DWORD>(WS_VISIBLE);
      hidden = true;
    }
  }
  // Sent after the new state is stored, so handlers that query the rect see the final values, and
  // only for what really changed.
  if (moved) SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(newRect.left, newRect.top));
  if (resized) {
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(newRect.right - newRect.left, newRect.bottom - newRect.top));
  }
  if (!(flags & SWP_NOREDRAW) && (moved || resized || shown || hidden || (flags & SWP_FRAMECHANGED))) {
    // The old area is cleared and the other windows there are invalidated; the window itself is
    // left out and invalidated separately below unless it is now hidden.
    if (moved || resized || hidden) platform::ExposeArea(oldArea, hwnd);
    if (!hidden) InvalidateRect(hwnd, nullptr, TRUE);
  }
  if (hidden) platform::ActivateNext(hwnd);
  if (topLevel && !hidden && !(flags & SWP_NOACTIVATE) && IsWindowVisible(hwnd)) platform::Activate(hwnd);
  return TRUE;
}

BOOL ShowWindow(HWND hwnd, int command) {
  bool wasVisible;
  // There is no minimized state: the minimizing commands simply hide the window.
  bool hide = command == SW_HIDE || command == SW_MINIMIZE || command == SW_SHOWMINIMIZED ||
              command == SW_SHOWMINNOACTIVE;
  bool activate = !hide && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE;
  RECT area;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    Window* w = platform::CheckedWindowLocked(hwnd);
    if (!w) return FALSE;
    // Looks at the window's own bit, not its parents', and becomes the return value. FALSE
    // therefore means it was hidden before or the handle is bad, not that showing failed.
    wasVisible = (w->style & WS_VISIBLE) != 0;
    if (hide) {
      w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    } else {
      w->style |= WS_VISIBLE;
    }
  }
  platform::ClientRectOnScreen(hwnd, &area);
  if (hide && wasVisible) {
    SendMessageW(hwnd, WM_SHOWWINDOW, FALSE, 0);
    platform::ExposeArea(area, hwnd);
    // Does nothing unless the hidden window was in the foreground.
    platform::ActivateNext(hwnd);
  } else if (!hide && !wasVisible) {
    SendMessageW(hwnd, WM_SHOWWINDOW, TRUE, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  if (!hide && command == SW_SHOWMAXIMIZED) {
    platform::Display& display = platform::CurrentDisplay();
    SetWindowPos(hwnd, nullptr, 0, 0, display.Width(), display.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Activate ignores child windows, so showing a child does not change the foreground.
  if (activate) platform::Activate(hwnd);
  return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
  std::lock_guard<std::mutex> lock(g_lock);
  Window* w = FindWindowLocked(hwnd);
  return w && platform::IsVisibleLocked(*w) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  std::lock_guard<std::mutex> lock(g_lock);
  Window* w = platform::CheckedWindowLocked(hwnd);
  if (!w) return FALSE;
  // The answer is the former state, TRUE if the window was disabled. The call changes just the
  // style bit and sends no message.
  BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  if (enable) {
    w->style &= ~static_cast<DWORD>(WS_DISABLED);
  } else {
    w->style |= WS_DISABLED;
  }
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  std::lock_guard<std::mutex> lock(g_lock);
  Window* w = FindWindowLocked(hwnd);
  // Tests the window's own bit only; a disabled parent does not count.
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
  // Windows of this process take precedence. Atoms are not passed on because each process counts
  // its own.
  HWND local = platform::FindWindowInProcess(className, windowName);
  // Another process is asked for a class only: its window titles are its own.
  if (local || !className || IS_INTRESOURCE(className) || windowName) return local;
  return platform::FindWindowOfOtherProcess(className);
}

HWND platform::FindWindowInProcess(LPCWSTR className, LPCWSTR windowName) {
  std::lock_guard<std::mutex> lock(g_lock);
  // The topmost match wins, and hidden windows are found as well. Null arguments match anything;
  // class names ignore ASCII case, but titles must be equal exactly.
  for (HWND h : platform::g_zOrder) {
    Window* w = FindWindowLocked(h);
    if (!w || w->destroying) continue;
    if (className) {
      bool match = IS_INTRESOURCE(className)
                       ? w->windowClass->atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(className))
                       : platform::SameName(w->windowClass->name, className);
      if (!match) continue;
    }
    if (windowName && w->title != windowName) continue;
    return h;
  }
  return nullptr;
}

HWND SetCapture(HWND hwnd) {
  HWND previous;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    // A null handle fails here, so ending a capture takes ReleaseCapture.
    if (!platform::CheckedWindowLocked(hwnd)) return nullptr;
    previous = platform::g_capture;
    platform::g_capture = hwnd;
  }
  // The former holder is told after the change, and not when it captures again itself.
  if (previous && previous != hwnd)
    SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return previous;
}

BOOL ReleaseCapture() {
  HWND previous;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    previous = platform::g_capture;
    platform::g_capture = nullptr;
  }
  if (previous) SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  std::lock_guard<std::mutex> lock(g_lock);
  return platform::g_capture;
}

HWND SetFocus(HWND hwnd) {
  HWND previous;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    // Null is accepted and takes the focus away from all windows. Setting the focus does not
    // activate the top-level window around it.
    if (hwnd && !platform::CheckedWindowLocked(hwnd)) return nullptr;
    previous = platform::g_focus;
  }
  platform::ChangeFocus(hwnd);
  return previous;
}

HWND GetFocus() {
  std::lock_guard<std::mutex> lock(g_lock);
  return platform::g_focus;
}

HWND GetForegroundWindow() {
  std::lock_guard<std::mutex> lock(g_lock);
  return platform::g_foreground;
}

HWND GetActiveWindow() {
  return GetForegroundWindow();
}

BOOL SetForegroundWindow(HWND hwnd) {
  // Windows CE programs may set the lowest bit in this handle. It is cleared before any lookup,
  // and since local handles step by 8, none of them loses anything.
  hwnd = reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(hwnd) & ~static_cast<uintptr_t>(1));
  if (platform::IsOtherProcessWindow(hwnd))
    return platform::BringOtherProcessWindowForward(hwnd) ? TRUE : FALSE;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    Window* w = platform::CheckedWindowLocked(hwnd);
    // A child is refused, and without an error code of its own.
    if (!w || !platform::IsTopLevel(*w)) return FALSE;
  }
  platform::Activate(hwnd);
  return TRUE;
}
