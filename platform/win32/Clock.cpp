/*
 * Serves time from the steady clock unless another clock is installed; g_clock is never null.
 */
#include "platform/win32/Clock.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {
SystemClock g_systemClock;
std::atomic<Clock*> g_clock{&g_systemClock};
}  // namespace

uint32_t SystemClock::NowMs() {
  using namespace std::chrono;
  // The cast keeps the low 32 bits: 4294967295 is followed by 0, after about 49.7 days.
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SystemClock::SleepMs(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

Clock& CurrentClock() { return *g_clock.load(); }

void SetClock(Clock* clock) { g_clock.store(clock ? clock : &g_systemClock); }

}  // namespace platform
