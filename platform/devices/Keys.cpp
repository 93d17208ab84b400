/*
 * Keeps three on/off flags that driver requests set and tests read, both under the base class's
 * lock_.
 */
#include "platform/devices/Keys.h"

namespace platform::devices {

bool KeysDriver::ButtonsEnabled() const {
  std::lock_guard<std::mutex> lock(lock_);
  return enabled_[0];
}

bool KeysDriver::MenuButtonEnabled() const {
  std::lock_guard<std::mutex> lock(lock_);
  return enabled_[1];
}

bool KeysDriver::PowerButtonEnabled() const {
  std::lock_guard<std::mutex> lock(lock_);
  return enabled_[2];
}

bool KeysDriver::Handle(DWORD code, const uint8_t*, DWORD, uint8_t* out, DWORD outSize, DWORD*) {
  if (code < 1 || code > 3) return Unsupported();
  if (!Needs(out, outSize, 4)) return false;
  // Codes 1 to 3 map to slots 0 to 2, so request 2 with a nonzero value enables the menu button.
  enabled_[code - 1] = GetU32(out) != 0;
  return true;
}

}  // namespace platform::devices
