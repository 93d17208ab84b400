// Marks a function body that its owner has not written yet: calling it reports the
// function and stops the program, so that a missing piece is never mistaken for a
// working one. Every use is replaced by the real body before the engine ships.
#pragma once

#include <cstdio>
#include <cstdlib>

#define UIENGINE_PENDING()                                            \
  do {                                                                \
    std::fprintf(stderr, "not built yet: %s\n", __PRETTY_FUNCTION__); \
    std::fflush(stderr);                                              \
    std::abort();                                                     \
  } while (0)
