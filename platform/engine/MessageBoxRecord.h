// The record an engine message request may carry: the message page copies its five words
// and, when the user answers yes, no or cancel, stores the answer and calls the function
// with the address of its copy. Every word is pointer-sized, as the function and the user
// data are pointers on this platform.
#pragma once

#include <cstdint>

// The flags of a message request (the engine's and the screens' own): the buttons in the
// low four bits, as Windows numbers them, and whether the asker waits for the answer.
enum TMessageBoxFlags : int32_t {
  MessageBoxButtonsOk = 0x0,
  MessageBoxButtonsOkCancel = 0x1,
  MessageBoxButtonsAbortRetryIgnore = 0x2,
  MessageBoxButtonsYesNoCancel = 0x3,
  MessageBoxButtonsYesNo = 0x4,
  MessageBoxButtonsRetryCancel = 0x5,
  MessageBoxButtonsMask = 0xF,
  // Shown without waiting: the request returns 0 at once and the answer comes later.
  MessageBoxDoNotWait = 0x1000,
};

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
