// A slow engine process as the program watches it (progress pages, the splash wait). The
// stand-in's processes run on the engine clock (GetTickCountAdv), without threads: a timed
// process ends when its time has passed or when it is cancelled; a job (SlowJob.h) does
// its work in steps whenever its monitor is read. State, progress and the finished flag
// are atomic, so a monitor stays sound when a worker thread writes it while the UI thread
// reads it, as the device's engine did.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "base/DString.h"

class TMonitorProc {
 public:
  // Progress states: the animation of an unknown share, nothing to show, or a share.
  static constexpr int32_t kUnknownProgress = -2;
  static constexpr int32_t kNoProgress = -1;
  static constexpr int32_t kDeterminate = 0;

  // A process that lasts durationMs from now on the engine clock.
  TMonitorProc(const char* text, uint32_t durationMs, int32_t progressState = kDeterminate);
  virtual ~TMonitorProc();
  TMonitorProc(const TMonitorProc&) = delete;
  TMonitorProc& operator=(const TMonitorProc&) = delete;

  // Percent done, 0 to 100 (a job may report more).
  virtual float GetProgress();
  // The process's own text.
  DString Texto_Proceso(bool current);
  void SetText(const char* text);
  bool Finished();
  // The user's cancel request: a timed process ends at once, a job at its next step.
  void Cancel();
  bool Cancelled() const { return cancelled_; }
  // Finished, and nothing more will be reported about it: only then may its keeper drop it.
  bool Settled();

  std::atomic<int32_t> progressState;

 protected:
  // A job's monitor: the job sets progress and the end itself.
  TMonitorProc(int32_t progressState, const char* text);
  // Brings the work up to the engine clock. Reads of the monitor made while it runs (the
  // job's own reports reach the progress page, which reads it) do not run it again.
  virtual void Advance();
  virtual bool LastReportDone() { return true; }
  void SetProgress(float percent) { progress_ = percent; }
  void SetFinished() { finished_ = true; }

 private:
  void Update();

  std::mutex textLock_;
  DString text_;
  const bool timed_;
  uint32_t startMs_ = 0;
  uint32_t durationMs_ = 0;
  std::atomic<float> progress_{0.0f};
  std::atomic<bool> finished_{false};
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> advancing_{false};
};
