/*
 * Counts calibration calls and returns a settable answer, using two independent atomics so that
 * any thread may call it.
 */
#include "platform/win32/TouchCalibrate.h"

#include <atomic>

namespace {
std::atomic<int> g_calls{0};
std::atomic<BOOL> g_answer{TRUE};
}  // namespace

extern "C" BOOL TouchCalibrate() {
  ++g_calls;
  return g_answer.load();
}

namespace platform {

int TouchCalibrateCount() {
  return g_calls.load();
}
void SetTouchCalibrateAnswer(BOOL answer) {
  g_answer.store(answer);
}

}  // namespace platform
