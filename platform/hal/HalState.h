// What this library remembers between calls.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/win32/UserTypes.h"

namespace orvahal {

struct HalState {
  std::atomic<int32_t> batteryType{0};
  std::atomic<bool> staticNavigation{false};
  std::atomic<uint32_t> wheelMm{2096};
  std::atomic<HWND> sleepWindow{nullptr};
  std::atomic<UINT> sleepMessage{0};
  // Set while the registered window is asked before the system sleeps; its answer, -1
  // while it has given none.
  std::atomic<bool> askingSleep{false};
  std::atomic<int32_t> sleepAnswer{-1};
};

inline HalState& State() {
  static HalState state;
  return state;
}

}  // namespace orvahal
