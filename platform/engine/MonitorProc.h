// A slow engine process as the program watches it (progress pages, the splash wait). The
// stand-in's processes run on the engine clock (GetTickCountAdv): one ends when its time
// has passed or when it is cancelled, so a manual clock ends it without any thread.
#pragma once

#include <cstdint>

#include "base/DString.h"

class TMonitorProc {
 public:
  // Progress states: the animation of an unknown progress, nothing to show, or a value.
  static constexpr int32_t kUnknownProgress = -2;
  static constexpr int32_t kNoProgress = -1;
  static constexpr int32_t kDeterminate = 0;

  // A process that lasts durationMs from now on the engine clock.
  TMonitorProc(const char* text, uint32_t durationMs, int32_t progressState = kDeterminate);
  virtual ~TMonitorProc();
  TMonitorProc(const TMonitorProc&) = delete;
  TMonitorProc& operator=(const TMonitorProc&) = delete;

  // Percent of the time passed, 0 to 100.
  virtual float GetProgress();
  // The process's own text.
  DString Texto_Proceso(bool current);
  void SetText(const char* text);
  bool Finished();
  // The user's cancel request: the process ends at once.
  void Cancel();
  bool Cancelled() const { return cancelled_; }

  int32_t progressState;

 private:
  uint32_t ElapsedMs() const;

  DString text_;
  uint32_t startMs_;
  uint32_t durationMs_;
  bool cancelled_ = false;
};
