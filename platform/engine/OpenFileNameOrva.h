// The engine's file request: what the file chooser shows and, when the requester waits,
// the answer copied back into it. The chosen path is a DString, never a fixed buffer.
#pragma once

#include <cstdint>

#include "base/DString.h"
#include "base/Vector.h"
#include "platform/engine/StringNomFitx.h"

struct TOpenFileNameOrva {
  // Called after each folder listing with the listed entries, before rows are built.
  using ListCallback = void (*)(void* data, VectorP<TStringNomFitx>& entries);

  uint8_t wait = 0;    // the requester waits for the answer (modal chooser, no EndFileOpen)
  uint8_t result = 0;  // the chooser's close result after a waited run
  int32_t mode = 0;    // 0 open an existing file, 3 save, other values: no existence checks
  DString path;        // the proposed file; the chosen full path on return
  DString title;
  DString roots;      // root folders separated by ";", the first is the start folder
  DString filter;     // "description|*.a;*.b|description|*.*"
  DString typeRoots;  // per file type a ";"-separated root list, the lists joined by "|"
  int32_t typeIndex = 0;
  ListCallback listCallback = nullptr;
  void* callbackData = nullptr;
  uint8_t restrictToRoots = 0;  // the user may not go above the root folders
};
