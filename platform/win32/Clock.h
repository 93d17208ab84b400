// The one clock that every tick count and timer of the system reads (GetTickCount, the
// engine library's GetTickCountAdv, window timers, Sleep). In production it follows a
// monotonic clock; tests install a ManualClock and advance it, so that nothing sleeps.
#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds on a 32-bit counter that wraps, as the device's tick count does.
  virtual uint32_t NowMs() = 0;
  // Lets the given time pass: really for the system clock, by advancing for a manual one.
  virtual void SleepMs(uint32_t ms) = 0;
  // True when time only moves when told to (tests): waits then must not block.
  virtual bool IsManual() const { return false; }
};

class SystemClock : public Clock {
 public:
  uint32_t NowMs() override;
  void SleepMs(uint32_t ms) override;
};

class ManualClock : public Clock {
 public:
  explicit ManualClock(uint32_t startMs = 1000) : now_(startMs) {}
  uint32_t NowMs() override { return now_.load(); }
  void SleepMs(uint32_t ms) override { Advance(ms); }
  bool IsManual() const override { return true; }
  void Advance(uint32_t ms) { now_.fetch_add(ms); }
  void Set(uint32_t ms) { now_.store(ms); }

 private:
  std::atomic<uint32_t> now_;
};

Clock& CurrentClock();
// Installs a clock (not owned); null restores the system clock.
void SetClock(Clock* clock);

// Installs a manual clock for the lifetime of the object (tests).
class ScopedManualClock {
 public:
  explicit ScopedManualClock(uint32_t startMs = 1000) : clock_(startMs) { SetClock(&clock_); }
  ~ScopedManualClock() { SetClock(nullptr); }
  ScopedManualClock(const ScopedManualClock&) = delete;
  ScopedManualClock& operator=(const ScopedManualClock&) = delete;
  ManualClock& operator*() { return clock_; }
  ManualClock* operator->() { return &clock_; }

 private:
  ManualClock clock_;
};

}  // namespace platform
