/*
 * Collects the work one thread still has to handle and hands it out one message at a time. Next()
 * is the centre: it pumps the display, then under mutex_ tries sent messages, posted ones, the
 * quit flag, painting and timers, and if nothing is ready it waits and starts over. Post,
 * SendAndWait, PostQuit and SetTimer change the state under mutex_, release it, then call Notify,
 * which takes mutex_ again and wakes the waiter. mutex_ may be held while WindowLock() is taken,
 * so code holding WindowLock() must not call Notify.
 */
#include "platform/win32/MessageQueue.h"

#include <algorithm>

#include "platform/win32/Clock.h"
#include "platform/win32/Display.h"
#include "platform/win32/Input.h"
#include "platform/win32/Messages.h"
#include "platform/win32/WindowObject.h"

namespace platform {

namespace {

bool InRange(UINT message, UINT filterMin, UINT filterMax) {
  if (filterMin == 0 && filterMax == 0) return true;
  return message >= filterMin && message <= filterMax;
}

// A null filter takes every message of the thread; (HWND)-1 only thread messages.
bool PassesWindowFilter(HWND hwnd, HWND filter) {
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(static_cast<intptr_t>(-1))) return hwnd == nullptr;
  return hwnd == filter;
}

// The signed difference keeps the test right when the 32-bit millisecond count wraps, as long as
// both times are less than 2^31 ms apart. With due = 5 and now = 0xFFFFFFFB the difference is
// 0xFFFFFFF6, or -10: not due yet, though now is the larger number.
bool IsDue(uint32_t now, uint32_t due) {
  return static_cast<int32_t>(now - due) >= 0;
}

}  // namespace

// The first call must come from the thread that will own the queue, because thread_ is filled in
// by the constructor. Shared ownership lets another thread finish a Notify or a reply after the
// owner has ended.
std::shared_ptr<ThreadQueue> ThreadQueue::Current() {
  thread_local std::shared_ptr<ThreadQueue> queue = std::make_shared<ThreadQueue>();
  return queue;
}

void ThreadQueue::Post(const MSG& msg, bool charsFollow, bool atFront) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (atFront) {
      posted_.push_front({msg, charsFollow});
    } else {
      posted_.push_back({msg, charsFollow});
    }
  }
  Notify();
}

void ThreadQueue::PostQuit(int exitCode) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
    quitCode_ = exitCode;
  }
  Notify();
}

void ThreadQueue::Notify() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The counter is what WaitLocked watches: a change marks a real wake-up, so a spurious return
    // from the condition variable does not end the wait.
    ++wakeups_;
  }
  changed_.notify_all();
  Display* display = ExistingDisplay();
  if (display && display->PumpsOn(thread_)) display->Wake();
}

LRESULT ThreadQueue::SendAndWait(const MSG& msg) {
  std::shared_ptr<ThreadQueue> sender = Current();
  Sent sent;
  sent.msg = msg;
  sent.sender = sender;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Queues the address of a local, so this function must not return before done is set. Both
    // HandleOneSent and ForgetWindow set it.
    sent_.push_back(&sent);
  }
  Notify();
  std::unique_lock<std::mutex> lock(sender->mutex_);
  while (!sent.done) {
    // Serving our own queue while waiting prevents a deadlock when two threads send to each other
    // at the same time.
    if (sender->HandleOneSent(lock)) continue;
    sender->changed_.wait(lock);
  }
  return sent.result;
}

bool ThreadQueue::HandleOneSent(std::unique_lock<std::mutex>& lock) {
  if (sent_.empty()) return false;
  Sent* sent = sent_.front();
  sent_.pop_front();
  // The message is already off the queue and the lock is free while the window procedure runs, so
  // the procedure can post, set timers or enter a nested message loop without blocking here or
  // handling this message twice.
  lock.unlock();
  LRESULT result = CallWindowProcedure(sent->msg.hwnd, sent->msg.message, sent->msg.wParam, sent->msg.lParam);
  std::shared_ptr<ThreadQueue> sender = sent->sender;
  {
    std::lock_guard<std::mutex> senderLock(sender->mutex_);
    sent->result = result;
    sent->done = true;  // the sender may return from here on: `sent` is gone
  }
  sender->changed_.notify_all();
  lock.lock();
  return true;
}

UINT_PTR ThreadQueue::SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  UINT interval = std::max<UINT>(elapseMs, USER_TIMER_MINIMUM);
  uint32_t now = CurrentClock().NowMs();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!hwnd) {
      bool known =
          std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return !t.hwnd && t.id == id; });
      if (!known) id = nextThreadTimerId_++;
    }
    auto it = std::find_if(timers_.begin(), timers_.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    Timer timer{hwnd, id, interval, now + interval, proc, timerOrder_++};
    if (it != timers_.end()) {
      *it = timer;
    } else {
      timers_.push_back(timer);
    }
  }
  Notify();
  if (!hwnd) return id;
  // Zero means failure to callers of SetTimer, so a window timer with id 0 is stored under 0 but
  // answered with 1.
  return id ? id : 1;
}

bool ThreadQueue::KillTimer(HWND hwnd, UINT_PTR id) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = std::find_if(timers_.begin(), timers_.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers_.end()) return false;
  timers_.erase(it);
  return true;
}

void ThreadQueue::ForgetWindow(HWND hwnd) {
  std::vector<Sent*> orphans;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    posted_.erase(
        std::remove_if(posted_.begin(), posted_.end(), [&](const Entry& e) { return e.msg.hwnd == hwnd; }),
        posted_.end());
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
        timers_.end());
    for (auto it = sent_.begin(); it != sent_.end();) {
      if ((*it)->msg.hwnd == hwnd) {
        orphans.push_back(*it);
        it = sent_.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Each waiting sender gets the default result 0. Its mutex is taken after ours is released,
  // since two threads holding their own mutex and wanting the other's would lock up.
  for (Sent* sent : orphans) {
    std::shared_ptr<ThreadQueue> sender = sent->sender;
    {
      std::lock_guard<std::mutex> senderLock(sender->mutex_);
      sent->done = true;
    }
    sender->changed_.notify_all();
  }
}

bool ThreadQueue::TakePosted(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove,
                             bool* charsFollow) {
  for (auto it = posted_.begin(); it != posted_.end(); ++it) {
    if (!PassesWindowFilter(it->msg.hwnd, filter) || !InRange(it->msg.message, filterMin, filterMax))
      continue;
    *msg = it->msg;
    *charsFollow = it->charsFollow;
    if (remove) posted_.erase(it);
    return true;
  }
  return false;
}

bool ThreadQueue::TakeTimer(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove,
                            uint32_t now) {
  if (!InRange(WM_TIMER, filterMin, filterMax)) return false;
  Timer* first = nullptr;
  for (Timer& timer : timers_) {
    if (!PassesWindowFilter(timer.hwnd, filter) || !IsDue(now, timer.due)) continue;
    if (!first) {
      first = &timer;
      continue;
    }
    // The earlier due time wins; on a tie, the timer set first. Setting a timer again gives it a
    // new order number and so moves it behind its equals.
    int32_t earlier = static_cast<int32_t>(timer.due - first->due);
    if (earlier < 0 || (earlier == 0 && timer.order < first->order)) first = &timer;
  }
  if (!first) return false;
  *msg = MSG{first->hwnd, WM_TIMER, first->id, reinterpret_cast<LPARAM>(first->proc), now, CursorPosition()};
  // Counts from the removal, not from the old due time: a 100 ms timer due at 1000 and taken at
  // 1350 is next due at 1450. A peek without removal leaves it due.
  if (remove) first->due = now + first->interval;
  return true;
}

int64_t ThreadQueue::NextTimerDelay(uint32_t now, HWND filter, UINT filterMin, UINT filterMax) const {
  int64_t best = -1;
  if (!InRange(WM_TIMER, filterMin, filterMax)) return best;
  for (const Timer& timer : timers_) {
    if (!PassesWindowFilter(timer.hwnd, filter)) continue;
    // An overdue timer gives 0, not a negative delay, which the caller would read as no timer.
    int64_t delay = std::max<int32_t>(0, static_cast<int32_t>(timer.due - now));
    if (best < 0 || delay < best) best = delay;
  }
  return best;
}

void ThreadQueue::WaitLocked(std::unique_lock<std::mutex>& lock, int64_t delayMs) {
  // The caller has checked for work under this same lock, so anything announced after that check
  // changes the counter and cannot be missed.
  uint64_t seen = wakeups_;
  auto woken = [&] { return wakeups_ != seen; };
  if (delayMs < 0) {
    changed_.wait(lock, woken);
  } else {
    changed_.wait_for(lock, std::chrono::milliseconds(delayMs), woken);
  }
}

bool ThreadQueue::Next(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove, bool wait,
                       bool* charsFollow) {
  *charsFollow = false;
  for (;;) {
    Display* display = ExistingDisplay();
    bool pumps = display && display->PumpsOn(thread_);
    // Done before mutex_ is taken, because input that the display posts comes back through Post,
    // which locks it.
    if (pumps) display->PumpEvents();
    std::unique_lock<std::mutex> lock(mutex_);
    if (HandleOneSent(lock)) continue;
    if (TakePosted(msg, filter, filterMin, filterMax, remove, charsFollow)) return true;
    // A flag instead of a queue entry lets matching posted messages go first, even those posted
    // after PostQuit. The message filter is not applied to it.
    if (quit_) {
      *msg =
          MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode_), 0, CurrentClock().NowMs(), CursorPosition()};
      if (remove) quit_ = false;
      return true;
    }
    HWND paint = nullptr;
    if (InRange(WM_PAINT, filterMin, filterMax)) {
      std::lock_guard<std::mutex> windows(WindowLock());
      paint = WindowNeedingPaintLocked(this, filter);
    }
    // The update region is left alone even with remove set; BeginPaint or ValidateRect clears it.
    if (paint) {
      *msg = MSG{paint, WM_PAINT, 0, 0, CurrentClock().NowMs(), CursorPosition()};
      return true;
    }
    Clock& clock = CurrentClock();
    uint32_t now = clock.NowMs();
    if (TakeTimer(msg, filter, filterMin, filterMax, remove, now)) return true;
    if (!wait) return false;
    int64_t delay = NextTimerDelay(now, filter, filterMin, filterMax);
    if (clock.IsManual() && delay >= 0) {
      // Once the clock has moved by delay, the next pass finds the timer due, unless other work
      // has arrived and goes first.
      lock.unlock();
      clock.SleepMs(static_cast<uint32_t>(delay));
    } else if (pumps) {
      lock.unlock();
      display->WaitEvents(delay < 0 ? INFINITE : static_cast<uint32_t>(delay));
    } else {
      WaitLocked(lock, delay);
    }
  }
}

size_t ThreadQueue::PendingCount() {
  std::lock_guard<std::mutex> lock(mutex_);
  return posted_.size() + sent_.size();
}

}  // namespace platform
