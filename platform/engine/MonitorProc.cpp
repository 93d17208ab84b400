#include "platform/engine/MonitorProc.h"

#include "platform/engine/TickCount.h"

TMonitorProc::TMonitorProc(const char* text, uint32_t durationMs, int32_t state)
    : progressState(state), text_(text), startMs_(GetTickCountAdv()), durationMs_(durationMs) {}

TMonitorProc::~TMonitorProc() = default;

uint32_t TMonitorProc::ElapsedMs() const {
  return GetTickCountAdv() - startMs_;  // wraps with the tick count
}

float TMonitorProc::GetProgress() {
  if (durationMs_ == 0 || Finished()) return 100.0f;
  return 100.0f * float(ElapsedMs()) / float(durationMs_);
}

DString TMonitorProc::Texto_Proceso(bool) {
  return text_;
}

void TMonitorProc::SetText(const char* text) {
  text_ = text;
}

bool TMonitorProc::Finished() {
  return cancelled_ || ElapsedMs() >= durationMs_;
}

void TMonitorProc::Cancel() {
  cancelled_ = true;
}
