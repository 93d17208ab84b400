// The engine without its window, for tests of the page stack, the tick and the input
// routing: the modal loop runs timer ticks on the manual clock, invalidations are counted.
#pragma once

#include <functional>
#include <vector>

#include "platform/win32/Clock.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Page.h"

namespace uiengine_test {

class TestEngine : public TPDAUIEngine {
 public:
  explicit TestEngine(platform::ManualClock& clock) : clock_(clock) {}

  // Ticks every 50 ms until the stack is no deeper than depth or the quit flag is set.
  int RunModalLoop(int depth) override {
    loopDepths.push_back(depth);
    for (int guard = 0; guard < 1000 && pages.count > depth && !shutingDown; guard++) {
      clock_.Advance(50);
      OnTimer();
      if (onLoopTick) onLoopTick();
    }
    return 1;
  }
  bool ShowMessageBox(const DString& text, const DString&) override {
    messages.push_back(text.c_str());
    return true;
  }
  void Invalidate(int mode) override { invalidations[mode == 0 ? 0 : 1]++; }
  void InvalidateElement(TPDAUIEngineElement*) override { elementInvalidations++; }
  bool HasHardwareKeyboard() override { return false; }
  bool HasHardwareKeyboardMultiplexed() override { return false; }
  bool HasHardwareMouse() override { return true; }
  bool HasHardwareMouseTouchScreen() override { return true; }
  bool HasHardwareMouseTouchScreenDouble() override { return false; }
  void SetWindowMode(int mode, bool) override { windowStatus = mode; }

  // Lets time pass and runs one tick.
  void Tick(uint32_t ms) {
    clock_.Advance(ms);
    OnTimer();
  }

  std::vector<int> loopDepths;
  std::vector<std::string> messages;
  int invalidations[2] = {0, 0};
  int elementInvalidations = 0;
  std::function<void()> onLoopTick;

 private:
  platform::ManualClock& clock_;
};

}  // namespace uiengine_test
