// A job of the library's own whose share is unknown: the progress page shows its animation
// while it runs its steps (viewer command 2495, the maps' check).
#pragma once

#include <cstdint>

#include "platform/engine/SlowJob.h"

class TBusyJob : public TSlowJob {
 public:
  TBusyJob(TOrvaneEngineInterface& engine, const char* text, int32_t steps, uint32_t stepMs);

  int32_t StepsDone() const { return done_; }

 protected:
  bool Step() override;
  void Complete() override {}

 private:
  int32_t steps_;
  int32_t done_ = 0;
};

// Registers command 2495, which runs a busy job of ten 200 ms steps modeless.
void RegisterBusyJobCommand();
