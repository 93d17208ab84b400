// One thread's message queue: posted messages, messages sent from other threads, the quit
// flag and the timers of the thread's windows. See Messages.h for the order and waits.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win32/UserTypes.h"

namespace platform {

class ThreadQueue {
 public:
  // The calling thread's queue, made on first use.
  static std::shared_ptr<ThreadQueue> Current();

  std::thread::id Thread() const { return thread_; }

  void Post(const MSG& msg, bool charsFollow, bool atFront = false);
  void PostQuit(int exitCode);
  // Sends from another thread and waits for the result, handling messages sent to the
  // caller's own queue meanwhile.
  LRESULT SendAndWait(const MSG& msg);
  // Wakes a waiting GetMessageW (something became ready outside the queue, e.g. painting).
  void Notify();

  UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
  bool KillTimer(HWND hwnd, UINT_PTR id);
  // A destroyed window leaves no messages or timers behind.
  void ForgetWindow(HWND hwnd);

  // The next message by the order of Messages.h; false when none (and !wait). charsFollow
  // tells whether a retrieved key message's characters come separately.
  bool Next(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove, bool wait, bool* charsFollow);
  size_t PendingCount();

 private:
  struct Entry {
    MSG msg;
    bool charsFollow;
  };
  struct Sent {
    MSG msg;
    LRESULT result = 0;
    bool done = false;
    std::shared_ptr<ThreadQueue> sender;
  };
  struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT interval;
    uint32_t due;
    TIMERPROC proc;
    uint64_t order;
  };

  bool HandleOneSent(std::unique_lock<std::mutex>& lock);
  bool TakePosted(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove, bool* charsFollow);
  bool TakeTimer(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove, uint32_t now);
  // Milliseconds until the next timer falls due, or -1 with no timer.
  int64_t NextTimerDelay(uint32_t now, HWND filter, UINT filterMin, UINT filterMax) const;
  void WaitLocked(std::unique_lock<std::mutex>& lock, int64_t delayMs);

  std::thread::id thread_ = std::this_thread::get_id();
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Entry> posted_;
  std::deque<Sent*> sent_;
  bool quit_ = false;
  int quitCode_ = 0;
  std::vector<Timer> timers_;
  uint64_t timerOrder_ = 0;
  UINT_PTR nextThreadTimerId_ = 1;
  uint64_t wakeups_ = 0;
};

}  // namespace platform
