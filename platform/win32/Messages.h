// The message queue: posting, sending, retrieving and dispatching window messages, and
// the window timers.
//
// Each thread that creates windows or asks for messages has one queue, and a window's
// messages go to the queue of the thread that created it (with one UI thread, that is the
// window's own queue). PostMessageW may be called from any thread; messages posted by one
// thread arrive in the order that thread posted them. GetMessageW and PeekMessageW return,
// in this order: messages sent from other threads (handled inside the call), posted
// messages, WM_QUIT, WM_PAINT for a visible window with an update region, and WM_TIMER for
// the timer that fell due first.
//
// Timers read platform::CurrentClock(). A timer due at or before now yields one WM_TIMER
// (missed periods are not queued up); the next one falls due one interval after the
// message was removed. GetMessageW waits as follows:
// - under the system clock it blocks until a message is posted or sent, native input
//   arrives, or the next timer falls due (no polling);
// - under a manual clock (tests) time never passes by itself: when only a timer can end
//   the wait, the clock is advanced to that timer's due time at once, as Sleep does. With
//   no timer running it blocks until another thread posts or sends.
// PeekMessageW never waits and never moves a manual clock.
#pragma once

#include "platform/win32/UserTypes.h"

BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// WM_KEYDOWN/WM_SYSKEYDOWN of a key that gives a character posts WM_CHAR/WM_SYSCHAR
// (US layout, with the Shift, Ctrl and Caps Lock state of the keys retrieved so far) so
// that it is retrieved next. Keys whose characters the back end delivers itself as text
// input are not translated again.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);
// A null window posts a thread message to the calling thread.
BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the window procedure now on its own thread: directly on the calling thread, or by
// waiting for the window's thread to handle it inside its next message call.
LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Unique per name (compared without regard to case), 0xC000 to 0xFFFF; 0 when full.
UINT RegisterWindowMessageW(LPCWSTR name);
DWORD GetMessageTime();
// Key state as of the last key message retrieved: bit 15 down, bit 0 toggled.
SHORT GetKeyState(int virtualKey);

// A null window makes a thread timer whose id is chosen here. Intervals below 10 ms
// become 10 ms.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

#define USER_TIMER_MINIMUM 0x0000000Au

namespace platform {

// Posts input from a display back end. With charsFollow set, the back end delivers the
// key's characters itself as WM_CHAR, and TranslateMessage leaves the key alone.
BOOL PostInputMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool charsFollow);

// Messages and timers still waiting on the calling thread's queue (tests).
size_t PendingMessageCount();

}  // namespace platform
