/*
 * Gathers a client's request line piece by piece and picks the fixed answer to it.
 */
#include "platform/win32/WindowRequests.h"

namespace platform {

RequestLine::State RequestLine::Add(const char* bytes, size_t count) {
  for (size_t i = 0; i < count && state_ == kWaiting; ++i) {
    if (bytes[i] == '\n') {
      state_ = kComplete;
    } else if (bytes[i] == '\0' || line_.size() == kLongestRequest) {
      state_ = kRefused;
    } else {
      line_ += bytes[i];
    }
  }
  return state_;
}

const char* AnswerTo(const std::string& request, bool hasWindow, bool broughtForward) {
  if (hasWindow && request == "find") return "yes";
  if (hasWindow && request == "forward" && broughtForward) return "ok";
  return "no";
}

}  // namespace platform
