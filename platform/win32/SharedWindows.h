// Top-level windows seen across the processes of one device root, so that FindWindowW and
// SetForegroundWindow reach a window of another program as they do on the device.
//
// A process that has top-level windows of a class listens on a Unix socket named after the
// class in the folder ".lumtra/windows" below the device root, folder and socket for the
// owner alone. Another process of the same user connects and writes one line
// (WindowRequests.h): "find" is answered "yes" while the process still has a top-level
// window of the class, "forward" is answered "ok" after that window has been sent
// BringForwardMessage(), which DefWindowProcW turns into SetForegroundWindow on the
// window's own thread. Anything else is answered "no". Clients are served side by side,
// each within a time limit; a process of another user is not answered. A socket left
// behind by a process that died refuses connections and is replaced by the next process
// that publishes the class.
//
// Which of two programs started at the same moment runs is not the socket's to decide: the
// first to claim the program's kind (ClaimInstance) runs.
#pragma once

#include <string>

#include "platform/win32/UserTypes.h"

namespace platform {

// Called by the window layer when the first top-level window of a class appears in this
// process and when the last one goes.
void PublishWindowClass(const std::u16string& className);
void WithdrawWindowClass(const std::u16string& className);

// One program of a kind per device root: true for the process that holds the kind's lock,
// an exclusive lock on ".lumtra/<kind>.lock" below the root that it keeps to its end,
// however it ends; false when another process holds it, or when the folder is another
// user's. A root where no lock can be made (read-only) leaves nothing to decide: true.
bool ClaimInstance(const std::u16string& kind);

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
