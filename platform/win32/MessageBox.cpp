/*
 * Answers a message box by trying one source after another while the answer is still 0, then
 * records the outcome. The queue, log and observer share g_lock, which is released while a real
 * box is shown and while the observer runs, so the observer may call back into these functions.
 */
#include "platform/win32/MessageBox.h"

#include <deque>
#include <mutex>

#include "platform/win32/Display.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/Utf.h"

namespace {

std::mutex g_lock;
std::deque<int> g_answers;
std::vector<platform::MessageBoxRecord> g_log;
platform::MessageBoxObserver g_observer = nullptr;

int DefaultAnswer(UINT type) {
  static const std::vector<int> kButtons[] = {
      {IDOK},        {IDOK, IDCANCEL},    {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL},
      {IDYES, IDNO}, {IDRETRY, IDCANCEL},
  };
  UINT kind = type & MB_TYPEMASK;
  const std::vector<int>& buttons = kind < 6 ? kButtons[kind] : kButtons[0];
  // MB_YESNOCANCEL | MB_DEFBUTTON2 gives index 1, which is IDNO. An index past the end of the row
  // falls back to its first button, so MB_YESNO | MB_DEFBUTTON3 gives IDYES.
  size_t index = (type & MB_DEFMASK) >> 8;
  return buttons[index < buttons.size() ? index : 0];
}

}  // namespace

int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
  std::u16string body = text ? text : u"", title = caption ? caption : u"Error";
  OutputDebugStringW((u"MessageBox: " + title + u": " + body).c_str());
  int answer = 0;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    if (!g_answers.empty()) {
      // A queued 0 is used up but counts as no answer.
      answer = g_answers.front();
      g_answers.pop_front();
    }
  }
  if (!answer) {
    if (platform::Display* display = platform::ExistingDisplay()) {
      answer = display->ShowMessageBox(platform::ToUtf8(body), platform::ToUtf8(title), type);
    }
  }
  bool byItself = !answer;
  if (byItself) answer = DefaultAnswer(type);
  platform::MessageBoxRecord record{body, title, type, answer};
  platform::MessageBoxObserver observer;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    // Logged before the observer is called, so the observer already finds this box in
    // MessageBoxLog.
    g_log.push_back(record);
    observer = g_observer;
  }
  if (observer) observer(record, byItself);
  return answer;
}

namespace platform {

void SetMessageBoxObserver(MessageBoxObserver observer) {
  std::lock_guard<std::mutex> lock(g_lock);
  g_observer = observer;
}

void QueueMessageBoxAnswer(int answer) {
  std::lock_guard<std::mutex> lock(g_lock);
  g_answers.push_back(answer);
}

std::vector<MessageBoxRecord> MessageBoxLog() {
  std::lock_guard<std::mutex> lock(g_lock);
  return g_log;
}

void ResetMessageBoxes() {
  std::lock_guard<std::mutex> lock(g_lock);
  // The observer stays set.
  g_log.clear();
  g_answers.clear();
}

}  // namespace platform
