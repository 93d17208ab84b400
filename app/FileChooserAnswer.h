// What a file chooser screen hands back when a file request waits for its answer: the
// application copies it into the engine's request after the chooser's modal loop.
#pragma once

#include "base/DString.h"

class TFileChooserAnswer {
 public:
  virtual ~TFileChooserAnswer() = default;
  // The close result (1 chosen, 0 cancelled), the chosen path and the filter index.
  virtual void GetFileChooserAnswer(int& result, DString& path, int& filterIndex) = 0;
};
