// What a window class's listener (SharedWindows.h) reads from a client and answers: one
// request line, "find" or "forward", of at most kLongestRequest characters.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

constexpr size_t kLongestRequest = 64;

// One line as its bytes come in, in pieces of any size.
class RequestLine {
 public:
  enum State { kWaiting, kComplete, kRefused };
  // kComplete once the line's end came (what follows it is not read), kRefused when the line
  // grows past kLongestRequest or holds a zero byte. Once it is no longer kWaiting the state
  // stays, whatever comes.
  State Add(const char* bytes, size_t count);
  State Current() const { return state_; }
  // The line without its end; whole only when complete.
  const std::string& Line() const { return line_; }

 private:
  std::string line_;
  State state_ = kWaiting;
};

// "yes" to "find" while the class has a window, "ok" to "forward" when the window was asked
// to come forward, "no" to anything else.
const char* AnswerTo(const std::string& request, bool hasWindow, bool broughtForward);

}  // namespace platform
