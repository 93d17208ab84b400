/*
 * Gives tests access to the decoder's shared state, taking the same lock as the file-view calls.
 * Faults set here apply from the next call on, and the log is handed out as a copy that later
 * calls cannot change. A reset leaves open views and cached files alone, so their counts carry
 * over.
 */
#include "platform/ncsecw/Instrumentation.h"

#include "platform/ncsecw/DecoderState.h"

namespace ncsecw {

void SetFaults(const Faults& faults) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().faults = faults;
}

std::vector<std::string> CallLog() {
  std::lock_guard<std::mutex> guard(State().lock);
  return std::vector<std::string>(State().log.begin(), State().log.end());
}

void ClearCallLog() {
  std::lock_guard<std::mutex> guard(State().lock);
  State().log.clear();
}

int OpenViewCount() {
  std::lock_guard<std::mutex> guard(State().lock);
  return static_cast<int>(State().views.size());
}

int CachedFileCount() {
  std::lock_guard<std::mutex> guard(State().lock);
  return static_cast<int>(State().files.size());
}

void ResetInstrumentation() {
  std::lock_guard<std::mutex> guard(State().lock);
  State().faults = Faults();
  State().log.clear();
  State().config = DefaultConfiguration();
}

}  // namespace ncsecw
