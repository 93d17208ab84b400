// The system message box. It never blocks a test: an answer queued with
// QueueMessageBoxAnswer is taken first; otherwise the display back end may show a real box
// (SDL2); otherwise the box's default button answers (MB_DEFBUTTON1..3 of its buttons, so
// IDOK for MB_OK). Every box is recorded with its answer and its text also goes to the
// debug output.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/UserTypes.h"

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

namespace platform {

struct MessageBoxRecord {
  std::u16string text;
  std::u16string caption;
  UINT type;
  int answer;
};

// Told of every box after it was answered; byItself when nobody answered it (no queued
// answer, no real box) and the default button was taken.
using MessageBoxObserver = void (*)(const MessageBoxRecord& box, bool byItself);
void SetMessageBoxObserver(MessageBoxObserver observer);

void QueueMessageBoxAnswer(int answer);
std::vector<MessageBoxRecord> MessageBoxLog();
// Clears the log and any answers still queued.
void ResetMessageBoxes();

}  // namespace platform
