/*
 * Runs a long job in timed steps and reports its stages to the engine. Run sets the first deadline
 * and announces the job; Advance carries out the steps that are due, and End closes the job after
 * completion or cancellation. A waiting opener gets no refresh or close report, and Run itself
 * marks the last report done once the job has finished.
 */
#include "platform/engine/SlowJob.h"

#include "platform/engine/EngineInterface.h"
#include "platform/engine/TickCount.h"
#include "platform/win32/Kernel.h"

namespace {

enum ReportMode : int32_t { kWaits = 0, kOpens = 1, kRefreshes = 2, kCloses = 3 };

}  // namespace

// An interval of 0 becomes 1, because the deadline in Advance would otherwise never move forward.
TSlowJob::TSlowJob(TOrvaneEngineInterface& engine, const char* text, const char* title, int32_t state,
                   uint32_t stepMs)
    : TMonitorProc(state, text),
      engine_(engine),
      text_(text != nullptr ? text : ""),
      title_(title != nullptr ? title : ""),
      stepMs_(stepMs > 0 ? stepMs : 1) {}

TSlowJob::~TSlowJob() = default;

void TSlowJob::Run(bool wait, bool fullScreen) {
  wait_ = wait;
  fullScreen_ = fullScreen;
  nextStepMs_ = GetTickCountAdv() + stepMs_;
  running_ = true;
  Report(wait ? kWaits : kOpens);
  if (!wait) return;
  // Without a waiting page (no modal loops, no program) the opener waits on the clock.
  while (!Finished()) Sleep(stepMs_);
  lastReportDone_ = true;
}

void TSlowJob::Advance() {
  const uint32_t now = GetTickCountAdv();
  // The signed difference survives the tick counter's wrap: now 5 against a deadline of 0xFFFFFFFB
  // gives 10, so the step is due. A late call catches up on several steps.
  while (running_ && static_cast<int32_t>(now - nextStepMs_) >= 0) {
    if (Cancelled()) {
      End(false);
      return;
    }
    nextStepMs_ += stepMs_;
    if (Step()) {
      End(true);
      return;
    }
    SetProgress(Share());
    if (!wait_) Report(kRefreshes);
  }
}

void TSlowJob::End(bool complete) {
  running_ = false;
  if (complete) {
    completed_ = true;
    // Completion work runs before the job is marked finished, so whoever waits for that mark finds
    // it done.
    Complete();
  }
  SetProgress(100.0f);
  SetFinished();
  if (wait_) return;  // the waiting opener settles it
  Report(kCloses);
  lastReportDone_ = true;
}

void TSlowJob::Report(int32_t mode) {
  engine_.ReportSlowProcess(this, text_.c_str(), title_.c_str(), mode, fullScreen_);
}
