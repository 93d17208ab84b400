// The record an engine message request may carry: the message page copies its five words
// and, when the user answers yes, no or cancel, stores the answer and calls the function
// with the address of its copy. Every word is pointer-sized, as the function and the user
// data are pointers on this platform.
#pragma once

#include <cstdint>

struct TMessageBoxCallbackRecord {
  using Function = void (*)(TMessageBoxCallbackRecord* record);

  // Stores the answer (6 yes, 7 no, 2 cancel) and calls the function, when there is one.
  void Answer(intptr_t value) {
    answer = value;
    if (function != nullptr) function(this);
  }

  intptr_t answer = 0;
  Function function = nullptr;
  intptr_t userData = 0;
  intptr_t value1 = 0;
  intptr_t value2 = 0;
};

static_assert(sizeof(TMessageBoxCallbackRecord) == 5 * sizeof(intptr_t), "five pointer-sized words");
