// The library error's text thrown by a call, or "" when it threw none.
#pragma once

#include <string>

namespace base_test {

template <class F>
std::string ErrorOf(F&& call) {
  try {
    call();
  } catch (const char* text) {
    return text;
  }
  return "";
}

}  // namespace base_test
