// The record that carries every event and command through the UI: widget commands,
// engine events, a closing page's reply, native window messages, key commands and
// commands posted from other threads. Handlers get it by pointer, may change it, and the
// raiser reads back `result` and `handled`.
#pragma once

#include <cstdint>

#include "base/DString.h"
#include "platform/win32/Win32Types.h"

class TPDAUIEngineElement;

class TPDAUIEngineCommand {
 public:
  TPDAUIEngineCommand() = default;
  TPDAUIEngineCommand(TPDAUIEngineElement* sender, const char* name);
  TPDAUIEngineCommand(TPDAUIEngineElement* sender, const DString& name);
  // Coordinates are given x first, whatever the storage order.
  TPDAUIEngineCommand(TPDAUIEngineElement* sender, const char* name, int32_t x, int32_t y);
  TPDAUIEngineCommand(TPDAUIEngineElement* sender, const DString& name, int32_t x, int32_t y);
  TPDAUIEngineCommand(TPDAUIEngineElement* sender, const char* name, intptr_t data);
  TPDAUIEngineCommand(TPDAUIEngineElement* sender, const DString& name, intptr_t data);
  TPDAUIEngineCommand(const TPDAUIEngineCommand& other) = default;
  TPDAUIEngineCommand& operator=(const TPDAUIEngineCommand& other) = default;
  ~TPDAUIEngineCommand() = default;

  // A native window message delivered as an event: y takes the first parameter and x the
  // second, cut to 32 bits as the device stored them; the full values stay in
  // `nativeWParam` and `nativeLParam`, since messages handed on to the engine's viewer
  // may carry pointers.
  static TPDAUIEngineCommand FromNativeMessage(TPDAUIEngineElement* sender, const char* name, WPARAM wParam,
                                               LPARAM lParam);

  TPDAUIEngineElement* sender = nullptr;  // not owned; null when the engine raises it
  DString name;
  int32_t y = 0;
  int32_t x = 0;
  intptr_t data = 0;  // a value or a pointer, not owned
  uint8_t result = 0;
  bool handled = true;
  int32_t elapsedMs = 0;
  WPARAM nativeWParam = 0;
  LPARAM nativeLParam = 0;
};

// True when the command carries exactly this name; the screens test their events with it.
bool Is(const TPDAUIEngineCommand& command, const char* name);
