// What the input box hands the screen that opened it with a reply: the text accepted with
// "ok", read from the closed box (the reply's sender) while the reply is handled.
#pragma once

#include "base/DString.h"

class TInputBoxAnswer {
 public:
  virtual ~TInputBoxAnswer() = default;
  virtual DString GetInputBoxText() = 0;
};
