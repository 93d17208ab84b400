// Top-level windows seen across the processes of one device root, so that FindWindowW and
// SetForegroundWindow reach a window of another program as they do on the device.
//
// A process that has top-level windows of a class listens on a Unix socket named after the
// class in the folder ".lumtra/windows" below the device root. Another process connects and
// writes one line: "find" is answered "yes" while the process still has a top-level window
// of the class, "forward" is answered "ok" after that window has been sent
// BringForwardMessage(), which DefWindowProcW turns into SetForegroundWindow on the
// window's own thread. Anything else is answered "no". A socket left behind by a process
// that died refuses connections and is replaced by the next process that publishes the
// class.
#pragma once

#include <string>

#include "platform/win32/UserTypes.h"

namespace platform {

// Called by the window layer when the first top-level window of a class appears in this
// process and when the last one goes.
void PublishWindowClass(const std::u16string& className);
void WithdrawWindowClass(const std::u16string& className);

// A handle that stands for the top-level window of the class in another process of the
// device root; null when no other process answers for it. The handle is valid only for
// SetForegroundWindow (and IsOtherProcessWindow).
HWND FindWindowOfOtherProcess(const std::u16string& className);
bool IsOtherProcessWindow(HWND hwnd);
// Asks the window's process to bring it forward; false when the process did not agree.
bool BringOtherProcessWindowForward(HWND hwnd);

// The message a window receives when another process brought it forward; wParam is 0 and
// lParam the asking process's id.
UINT BringForwardMessage();

}  // namespace platform
