/*
 * Timed processes move only when looked at: reading the progress, the text or the finished flag
 * first runs Update, which sets the figures from the tick count.
 */
#include "platform/engine/MonitorProc.h"

#include "platform/engine/TickCount.h"

TMonitorProc::TMonitorProc(const char* text, uint32_t durationMs, int32_t state)
    : progressState(state), text_(text), timed_(true), startMs_(GetTickCountAdv()), durationMs_(durationMs) {
  Update();
}

TMonitorProc::TMonitorProc(int32_t state, const char* text)
    : progressState(state), text_(text), timed_(false) {}

TMonitorProc::~TMonitorProc() = default;

void TMonitorProc::Advance() {
  if (!timed_) return;
  const uint32_t elapsed = GetTickCountAdv() - startMs_;  // wraps with the tick count
  // The zero test comes first, so the division below never sees a zero duration.
  if (durationMs_ == 0 || elapsed >= durationMs_ || cancelled_) {
    progress_ = 100.0f;
    finished_ = true;
  } else {
    // 250 ms into a 1000 ms process gives 25.
    progress_ = 100.0f * float(elapsed) / float(durationMs_);
  }
}

void TMonitorProc::Update() {
  // The exchange lets one caller in; a nested or simultaneous read returns here and sees the
  // figures stored so far.
  if (advancing_.exchange(true)) return;
  Advance();
  advancing_ = false;
}

float TMonitorProc::GetProgress() {
  Update();
  return progress_;
}

DString TMonitorProc::Texto_Proceso(bool) {
  Update();
  std::lock_guard<std::mutex> guard(textLock_);
  return text_;
}

void TMonitorProc::SetText(const char* text) {
  std::lock_guard<std::mutex> guard(textLock_);
  text_ = text;
}

bool TMonitorProc::Finished() {
  Update();
  return finished_;
}

void TMonitorProc::Cancel() {
  cancelled_ = true;
  if (timed_) Update();
}

bool TMonitorProc::Settled() {
  return Finished() && LastReportDone();
}
