/*
 * Implements the window message calls on top of ThreadQueue. Each call picks a queue, the one of
 * the window's thread or the caller's own for a null window, and leaves ordering and waiting to
 * it. Retrieval goes through Retrieve, which also records per thread the last message time and the
 * last key message removed; TranslateMessage relies on that record, so it belongs between
 * retrieval and dispatch on the same thread. Registered message names are shared by all threads
 * under their own lock.
 */
#include "platform/win32/Messages.h"

#include <map>
#include <mutex>

#include "platform/win32/Clock.h"
#include "platform/win32/Input.h"
#include "platform/win32/MessageQueue.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowObject.h"

namespace {

// The last key message retrieved on this thread, for TranslateMessage to tell whether its
// characters come separately.
struct RetrievedKey {
  MSG msg{};
  bool charsFollow = false;
};
thread_local RetrievedKey t_lastKey;
thread_local DWORD t_lastMessageTime = 0;

bool IsKeyMessage(UINT message) {
  return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

// The time tells two presses of the same key apart. The cursor position is left out of the
// comparison.
bool SameMessage(const MSG& a, const MSG& b) {
  return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam &&
         a.time == b.time;
}

BOOL Retrieve(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove, bool wait) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  bool charsFollow = false;
  if (!platform::ThreadQueue::Current()->Next(msg, hwnd, filterMin, filterMax, remove, wait, &charsFollow)) {
    return FALSE;
  }
  t_lastMessageTime = msg->time;
  // A peek that leaves the message queued must not change the key state, or the same key press
  // would be counted again when it is removed.
  if (remove && IsKeyMessage(msg->message)) {
    platform::NoteKeyMessageRetrieved(*msg);
    t_lastKey = RetrievedKey{*msg, charsFollow};
  }
  return TRUE;
}

// Time and cursor position are those of the moment of posting or sending, not of retrieval.
MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return MSG{hwnd, message, wParam, lParam, platform::CurrentClock().NowMs(), platform::CursorPosition()};
}

std::mutex g_registeredLock;
std::map<std::u16string, UINT>& RegisteredMessages() {
  static std::map<std::u16string, UINT> messages;
  return messages;
}

}  // namespace

BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (hwnd && hwnd != reinterpret_cast<HWND>(static_cast<intptr_t>(-1)) && !IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return -1;
  }
  // With wait set, Retrieve fails on a null msg alone. The result therefore has three values, and
  // a loop that tests just for non-zero would take -1 for a message.
  if (!Retrieve(msg, hwnd, filterMin, filterMax, true, true)) return -1;
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  return Retrieve(msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0, false);
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || !IsKeyMessage(msg->message)) return FALSE;
  if (msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP) return TRUE;
  // The back end posts the characters of this key itself; translating it too would enter them
  // twice.
  if (t_lastKey.charsFollow && SameMessage(t_lastKey.msg, *msg)) return TRUE;
  WCHAR character = platform::CharacterForKey(static_cast<UINT>(msg->wParam));
  if (!character) return TRUE;
  UINT charMessage = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  std::shared_ptr<platform::ThreadQueue> queue =
      msg->hwnd ? platform::QueueOf(msg->hwnd) : platform::ThreadQueue::Current();
  // Goes to the front so that the character comes before messages already waiting, such as the
  // key's own WM_KEYUP. If the window is gone, the character is dropped.
  if (queue) queue->Post(MakeMessage(msg->hwnd, charMessage, character, msg->lParam), false, true);
  return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg) return 0;
  // TakeTimer puts the timer's callback in lParam. This is tested before the window, since a
  // thread timer has a callback but no window.
  if (msg->message == WM_TIMER && msg->lParam) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam,
                                             platform::CurrentClock().NowMs());
    return 0;
  }
  if (!msg->hwnd) return 0;
  return platform::CallWindowProcedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return platform::PostInputMessage(hwnd, message, wParam, lParam, false);
}

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<platform::ThreadQueue> queue = platform::QueueOf(hwnd);
  if (!queue) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // On the window's own thread the procedure runs at once, ahead of everything queued.
  if (queue->Thread() == std::this_thread::get_id()) {
    return platform::CallWindowProcedure(hwnd, message, wParam, lParam);
  }
  return queue->SendAndWait(MakeMessage(hwnd, message, wParam, lParam));
}

void PostQuitMessage(int exitCode) {
  platform::ThreadQueue::Current()->PostQuit(exitCode);
}

UINT RegisterWindowMessageW(LPCWSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string key = name;
  for (char16_t& c : key) {
    // Folds ASCII letters only: "Abc" and "ABC" share an id, while accented letters keep their
    // case and stay distinct.
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  }
  std::lock_guard<std::mutex> lock(g_registeredLock);
  auto& messages = RegisteredMessages();
  auto it = messages.find(key);
  if (it != messages.end()) return it->second;
  // Names are not removed, so the map's size gives the next free id: the first name gets 0xC000
  // and the 16384th gets 0xFFFF. Known names are looked up before this test and still resolve when
  // the table is full.
  if (messages.size() >= 0x4000) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  UINT id = 0xC000 + static_cast<UINT>(messages.size());
  messages[key] = id;
  return id;
}

DWORD GetMessageTime() {
  return t_lastMessageTime;
}

SHORT GetKeyState(int virtualKey) {
  return platform::KeyState(virtualKey);
}

// The timer lives in the queue of the window's thread, so its WM_TIMER arrives there whichever
// thread sets it.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  std::shared_ptr<platform::ThreadQueue> queue =
      hwnd ? platform::QueueOf(hwnd) : platform::ThreadQueue::Current();
  if (!queue) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return queue->SetTimer(hwnd, id, elapseMs, proc);
}

// Timer messages are made at retrieval, so a killed timer leaves none waiting in the queue. A
// thread timer can be killed only from its own thread.
BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  std::shared_ptr<platform::ThreadQueue> queue =
      hwnd ? platform::QueueOf(hwnd) : platform::ThreadQueue::Current();
  if (!queue || !queue->KillTimer(hwnd, id)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

namespace platform {

BOOL PostInputMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool charsFollow) {
  std::shared_ptr<ThreadQueue> queue = hwnd ? QueueOf(hwnd) : ThreadQueue::Current();
  if (!queue) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  queue->Post(MakeMessage(hwnd, message, wParam, lParam), charsFollow);
  return TRUE;
}

size_t PendingMessageCount() {
  return ThreadQueue::Current()->PendingCount();
}

}  // namespace platform
