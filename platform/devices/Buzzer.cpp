/*
 * Answers a buzzer's control codes from state held in memory, and lets other code read that state
 * back. Handle picks the work by code and uses the out buffer both for a request's arguments and
 * for its results. The accessors take the lock and hand out copies, so a caller's list of sounds
 * does not change under it.
 */
#include "platform/devices/Buzzer.h"

namespace platform::devices {

namespace {
constexpr size_t kSoundsKept = 64;
constexpr uint8_t kHighestLevel = 5;
}  // namespace

uint8_t BuzzerDriver::Level() const {
  std::lock_guard<std::mutex> lock(lock_);
  return level_;
}

void BuzzerDriver::SetLevel(uint8_t level) {
  std::lock_guard<std::mutex> lock(lock_);
  level_ = level;
}

uint32_t BuzzerDriver::Mute() const {
  std::lock_guard<std::mutex> lock(lock_);
  return mute_;
}

std::vector<BuzzerDriver::Sound> BuzzerDriver::Sounds() const {
  std::lock_guard<std::mutex> lock(lock_);
  return sounds_;
}

bool BuzzerDriver::Handle(DWORD code, const uint8_t*, DWORD, uint8_t* out, DWORD outSize, DWORD* returned) {
  switch (code) {
    case 1:  // volume record {1, level}
      if (!Needs(out, outSize, 2)) return false;
      out[0] = 1;
      out[1] = level_;
      *returned = 2;
      return true;
    case 2:
      if (!Needs(out, outSize, 2)) return false;
      // A refused level leaves level_ as it was; 5 passes and 6 does not.
      if (out[1] > kHighestLevel) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
      }
      level_ = out[1];
      return true;
    case 3: {
      if (!Needs(out, outSize, 16)) return false;
      // The list holds the latest 64 sounds, so a 65th pushes out the oldest.
      if (sounds_.size() == kSoundsKept) sounds_.erase(sounds_.begin());
      sounds_.push_back({GetU32(out), GetU32(out + 4), GetU32(out + 8), GetU32(out + 12)});
      return true;
    }
    case 4:
      if (!Needs(out, outSize, 4)) return false;
      PutU32(out, mute_);
      *returned = 4;
      return true;
    case 5:
      if (!Needs(out, outSize, 4)) return false;
      mute_ = GetU32(out);
      return true;
    default:
      return Unsupported();
  }
}

}  // namespace platform::devices
