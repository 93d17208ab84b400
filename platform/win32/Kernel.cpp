/*
 * Maps handle values to shared objects and builds events, waits and closing on that table, next to
 * the per-thread error code and the debug output. A call looks its object up with FindHandle and
 * works on the shared pointer, so an object being waited on outlives a CloseHandle from another
 * thread. Named events are also listed by weak pointer, which leaves their lifetime to the handles
 * and running calls. Where both are needed, the event name lock is taken before the handle table
 * lock.
 */
#include "platform/win32/Kernel.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/win32/Clock.h"
#include "platform/win32/Utf.h"

namespace platform {

namespace {

std::mutex g_handlesLock;
std::map<uintptr_t, std::shared_ptr<KernelObject>>& Handles() {
  static std::map<uintptr_t, std::shared_ptr<KernelObject>> handles;
  return handles;
}
// Values step by 4 (0x1000, 0x1004, 0x1008) and closing does not hand one back, so a stale handle
// does not reach a newer object.
uintptr_t g_nextHandle = 0x1000;

std::mutex g_debugLock;
DebugSink& Sink() {
  static DebugSink sink;
  return sink;
}

class Event : public KernelObject {
 public:
  Event(bool manualReset, bool signalled) : manualReset_(manualReset), signalled_(signalled) {}

  bool Wait(DWORD timeoutMs) override {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!signalled_) {
      if (CurrentClock().IsManual()) {
        // On the manual clock the wait only advances the time and looks at the flag once more. The
        // mutex is released meanwhile so that Set can run while the clock moves. An INFINITE wait
        // advances nothing and fails at once when unsignalled.
        lock.unlock();
        if (timeoutMs != INFINITE) CurrentClock().SleepMs(timeoutMs);
        lock.lock();
      } else if (timeoutMs == INFINITE) {
        // The predicate covers spurious wakeups and the case that another waiter has already taken
        // an auto-reset signal.
        changed_.wait(lock, [&] { return signalled_; });
      } else {
        changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return signalled_; });
      }
    }
    if (!signalled_) return false;
    // An auto-reset signal is consumed under the same lock that saw it, so one Set lets a single
    // waiter through. A manual-reset event stays signalled for the others.
    if (!manualReset_) signalled_ = false;
    return true;
  }

  void Set() {
    std::lock_guard<std::mutex> lock(mutex_);
    signalled_ = true;
    changed_.notify_all();
  }
  void Reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    signalled_ = false;
  }
  void Pulse() {
    std::lock_guard<std::mutex> lock(mutex_);
    signalled_ = true;
    changed_.notify_all();
    signalled_ = false;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool manualReset_;
  bool signalled_;
};

std::mutex g_eventNamesLock;
std::map<std::u16string, std::weak_ptr<Event>>& EventNames() {
  static std::map<std::u16string, std::weak_ptr<Event>> names;
  return names;
}

}  // namespace

HANDLE AddHandle(std::shared_ptr<KernelObject> object) {
  std::lock_guard<std::mutex> lock(g_handlesLock);
  uintptr_t value = g_nextHandle;
  g_nextHandle += 4;
  Handles()[value] = std::move(object);
  return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> FindHandle(HANDLE handle) {
  std::lock_guard<std::mutex> lock(g_handlesLock);
  auto it = Handles().find(reinterpret_cast<uintptr_t>(handle));
  return it == Handles().end() ? nullptr : it->second;
}

// Counts handles, not objects: an event opened twice counts as two.
size_t OpenHandleCount() {
  std::lock_guard<std::mutex> lock(g_handlesLock);
  return Handles().size();
}

void SetDebugSink(DebugSink sink) {
  std::lock_guard<std::mutex> lock(g_debugLock);
  Sink() = std::move(sink);
}

}  // namespace platform

namespace {
thread_local DWORD t_lastError = 0;
}

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD code) { t_lastError = code; }

BOOL CloseHandle(HANDLE handle) {
  // Takes over the table's reference so that a destructor which itself closes a handle does not
  // lock the same mutex twice.
  std::shared_ptr<platform::KernelObject> object;
  {
    std::lock_guard<std::mutex> lock(platform::g_handlesLock);
    auto& handles = platform::Handles();
    auto it = handles.find(reinterpret_cast<uintptr_t>(handle));
    if (it == handles.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    object = std::move(it->second);
    handles.erase(it);
  }
  object.reset();  // destroyed outside the table lock
  return TRUE;
}

DWORD GetTickCount() { return platform::CurrentClock().NowMs(); }

void Sleep(DWORD ms) { platform::CurrentClock().SleepMs(ms); }

void OutputDebugStringW(LPCWSTR text) {
  std::string line = platform::ToUtf8(text);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  // The sink runs with this lock held, which keeps lines whole and in order, so a sink must not
  // call OutputDebugStringW or SetDebugSink itself.
  std::lock_guard<std::mutex> lock(platform::g_debugLock);
  if (platform::Sink()) {
    platform::Sink()(line);
  } else if (std::getenv("LUMTRA_DEBUG_OUTPUT")) {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCWSTR name) {
  using platform::Event;
  // Cleared first, so that a later ERROR_ALREADY_EXISTS comes from this call and not from an
  // earlier one.
  SetLastError(ERROR_SUCCESS);
  if (name && *name) {
    // Held from lookup to registration, so two threads creating the same name cannot both make an
    // event.
    std::lock_guard<std::mutex> lock(platform::g_eventNamesLock);
    auto& names = platform::EventNames();
    // An entry whose event is gone locks to null and is replaced below. For a live event
    // manualReset and initialState are ignored.
    if (auto existing = names[name].lock()) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return platform::AddHandle(existing);
    }
    auto event = std::make_shared<Event>(manualReset != FALSE, initialState != FALSE);
    names[name] = event;
    return platform::AddHandle(event);
  }
  return platform::AddHandle(std::make_shared<Event>(manualReset != FALSE, initialState != FALSE));
}

HANDLE OpenEventW(DWORD, BOOL, LPCWSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(platform::g_eventNamesLock);
  auto it = platform::EventNames().find(name);
  auto event = it == platform::EventNames().end() ? nullptr : it->second.lock();
  if (!event) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  return platform::AddHandle(event);
}

static BOOL WithEvent(HANDLE handle, void (platform::Event::*action)()) {
  // Also null for an open handle to another kind of object, which is then reported as invalid.
  auto event = platform::FindHandleAs<platform::Event>(handle);
  if (!event) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  ((*event).*action)();
  return TRUE;
}

BOOL SetEvent(HANDLE event) { return WithEvent(event, &platform::Event::Set); }
BOOL ResetEvent(HANDLE event) { return WithEvent(event, &platform::Event::Reset); }
BOOL PulseEvent(HANDLE event) { return WithEvent(event, &platform::Event::Pulse); }

DWORD WaitForSingleObject(HANDLE handle, DWORD timeoutMs) {
  auto object = platform::FindHandle(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  // Objects that keep the default Wait give WAIT_TIMEOUT at once, even for INFINITE.
  return object->Wait(timeoutMs) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}
