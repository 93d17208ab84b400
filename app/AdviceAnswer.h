// What the advice page answered when it closed: the root page reads it from the reply's
// sender to decide whether the start-up goes on.
#pragma once

#include "base/DString.h"

class TAdviceAnswer {
 public:
  virtual ~TAdviceAnswer() = default;
  // "ok", "cancel", or empty while the page has not been answered.
  virtual DString GetAdviceAnswer() const = 0;
};
