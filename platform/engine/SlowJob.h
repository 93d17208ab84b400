// A slow job of the stand-in: work done a step at a time as the engine clock moves on,
// without threads. The work advances whenever the job's monitor is read (the progress
// page does so every second) or the engine's timer beat runs. An opener that goes on at
// once has the job reported in mode 1 at the start, in mode 2 after every step and in
// mode 3 at the end; an opener that waits has it reported once in mode 0 and waits until
// it ends. A cancel stops the job at its next step: what it did so far is dropped and the
// data set stays as it was. The job is its own monitor and stays valid after its last
// report (the facade keeps it with its slow processes).
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/MonitorProc.h"

class TOrvaneEngineInterface;

class TSlowJob : public TMonitorProc {
 public:
  // Each step takes stepMs of engine time.
  TSlowJob(TOrvaneEngineInterface& engine, const char* text, const char* title, int32_t progressState,
           uint32_t stepMs);
  ~TSlowJob() override;

  // Starts the job and reports it (see above). With `wait`, returns once the job has
  // ended: after the program's waiting page, or by waiting on the clock when it has
  // none.
  void Run(bool wait, bool fullScreen);
  bool Completed() const { return completed_; }

 protected:
  // One step of the work; true when the work is done.
  virtual bool Step() = 0;
  // The work is done and not cancelled: the result joins the data set.
  virtual void Complete() = 0;
  // The share done so far, in percent (for determinate jobs).
  virtual float Share() { return 0.0f; }

  TOrvaneEngineInterface& engine_;

 private:
  void Advance() override;
  bool LastReportDone() override { return lastReportDone_; }
  void End(bool complete);
  void Report(int32_t mode);

  std::string text_;
  std::string title_;
  uint32_t stepMs_;
  uint32_t nextStepMs_ = 0;
  bool running_ = false;
  bool wait_ = false;
  bool fullScreen_ = false;
  bool completed_ = false;
  std::atomic<bool> lastReportDone_{false};
};
