// A headless screen, a manual clock and windows that record what their procedure gets.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/HeadlessDisplay.h"
#include "platform/win32/Input.h"
#include "platform/win32/Win32.h"

namespace testing_support {

struct Received {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// What one window's procedure received; `handler` may answer a message itself.
struct MessageLog {
  std::vector<Received> all;
  // Returning true makes the value stored through the last argument the procedure's answer;
  // returning false goes on to DefWindowProcW.
  std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> handler;

  std::vector<Received> Only(UINT message) const {
    std::vector<Received> result;
    for (const Received& r : all) {
      if (r.message == message) result.push_back(r);
    }
    return result;
  }
  std::vector<UINT> Messages() const {
    std::vector<UINT> result;
    for (const Received& r : all) result.push_back(r.message);
    return result;
  }
};

// The log travels as the creation parameter and is put into the window's extra bytes on WM_CREATE,
// before the lookup, so WM_CREATE itself is recorded. Messages arriving earlier find no log and go
// straight to the default procedure.
inline LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* log = reinterpret_cast<MessageLog*>(GetWindowLongPtrW(hwnd, 0));
  if (log) {
    log->all.push_back({hwnd, message, wParam, lParam});
    LRESULT result = 0;
    if (log->handler && log->handler(hwnd, message, wParam, lParam, &result)) return result;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display = &platform::UseHeadlessDisplay(platform::DisplayConfig{240, 320, 96});
    platform::input::Reset();
    // The counter outlives the fixture, so consecutive tests register different class names.
    static std::atomic<int> counter{0};
    className = u"TestClass" + std::u16string(1, static_cast<char16_t>(u'A' + counter++ % 26)) +
                std::u16string(1, static_cast<char16_t>(u'a' + counter / 26 % 26));
    WNDCLASSW wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = RecordingProc;
    // Reserves room for the log pointer at offset 0; without it RecordingProc would have nowhere
    // to keep it.
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = className.c_str();
    ASSERT_NE(RegisterClassW(&wc), 0);
  }

  void TearDown() override {
    for (HWND h : windows) {
      if (!IsWindow(h)) continue;
      SetWindowLongPtrW(h, 0, 0);  // the test's logs are gone by now
      DestroyWindow(h);
    }
    // This has to follow the destruction of the windows, as a class still in use cannot be
    // unregistered.
    UnregisterClassW(className.c_str(), nullptr);
    MSG msg;
    // Drains what is left in the queue; the limit ends the loop even if messages keep coming.
    for (int i = 0; i < 10000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    }
    platform::ResetDisplay();
  }

  HWND Create(MessageLog* messages, DWORD style = WS_POPUP | WS_VISIBLE, int x = CW_USEDEFAULT, int y = 0,
              int width = CW_USEDEFAULT, int height = 0, const char16_t* title = u"Test") {
    HWND hwnd = CreateWindowExW(0, className.c_str(), title, style, x, y, width, height, nullptr, nullptr,
                                nullptr, messages);
    // Remembered so that TearDown can destroy it; handles already destroyed by the test are
    // skipped there.
    windows.push_back(hwnd);
    return hwnd;
  }

  // As a member, the manual clock is in place before SetUp and stays until after TearDown.
  platform::ScopedManualClock clock;
  platform::HeadlessDisplay* display = nullptr;
  std::u16string className;
  std::vector<HWND> windows;
};

}  // namespace testing_support
