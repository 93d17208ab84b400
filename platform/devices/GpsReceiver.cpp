/*
 * Models a GPS receiver as one set of fields that tests write and read through locking accessors
 * while driver requests change and report it. Requests reach Handle with lock_ already held by the
 * base class, so Handle and its helpers take no lock of their own. Power-on and each start command
 * stamp the clock, and position requests compare that stamp with the present time to choose
 * between the stored position and zeros.
 */
#include "platform/devices/GpsReceiver.h"

#include <cstring>

#include "platform/win32/Kernel.h"

namespace platform::devices {

void GpsReceiverDriver::SetPosition(double latitude, double longitude, double altitudeM) {
  std::lock_guard<std::mutex> lock(lock_);
  latitude_ = latitude;
  longitude_ = longitude;
  altitudeM_ = altitudeM;
}

bool GpsReceiverDriver::Powered() const {
  std::lock_guard<std::mutex> lock(lock_);
  return powered_;
}

uint32_t GpsReceiverDriver::LastStart() const {
  std::lock_guard<std::mutex> lock(lock_);
  return lastStart_;
}

bool GpsReceiverDriver::StaticNavigation() const {
  std::lock_guard<std::mutex> lock(lock_);
  return staticNavigation_;
}

bool GpsReceiverDriver::Dgps() const {
  std::lock_guard<std::mutex> lock(lock_);
  return dgps_;
}

uint8_t GpsReceiverDriver::UpdateState() const {
  std::lock_guard<std::mutex> lock(lock_);
  return updateState_;
}

// Unsigned subtraction keeps the delay right when the tick count wraps: started at 0xFFFFF000 and
// read at 0x00000388, the difference is 0x1388, or 5000 ms, which counts as a fix. Call it with
// lock_ held.
bool GpsReceiverDriver::HasFix() const {
  return powered_ && GetTickCount() - poweredAtMs_ >= kFixDelayMs;
}

bool GpsReceiverDriver::NotPowered() const {
  SetLastError(ERROR_GEN_FAILURE);
  return false;
}

bool GpsReceiverDriver::Command(uint32_t command) {
  switch (command) {
    case 1:
    case 2:
    case 3:
      lastStart_ = command;
      poweredAtMs_ = GetTickCount();  // the fix is searched for again
      return true;
    case 4:
    case 5:
      staticNavigation_ = command == 5;
      return true;
    case 7:
    case 8:
      dgps_ = command == 8;
      return true;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return false;
  }
}

bool GpsReceiverDriver::Handle(DWORD code, const uint8_t*, DWORD, uint8_t* out, DWORD outSize,
                               DWORD* returned) {
  bool fix = HasFix();
  switch (code) {
    case 1:  // older record: latitude and longitude as floats
      if (!powered_) return NotPowered();
      if (!Needs(out, outSize, 8)) return false;
      PutFloat(out, fix ? static_cast<float>(latitude_) : 0.0f);
      PutFloat(out + 4, fix ? static_cast<float>(longitude_) : 0.0f);
      *returned = 8;
      return true;
    case 2:
      if (!powered_) return NotPowered();
      if (!Needs(out, outSize, 4)) return false;
      return Command(GetU32(out));
    case 3:
      if (!Needs(out, outSize, 4)) return false;
      // Only a change from off to on restarts the wait; switching on a receiver that is already
      // powered keeps its fix.
      if (GetU32(out) != 0 && !powered_) {
        poweredAtMs_ = GetTickCount();
        lastStart_ = 0;
      }
      powered_ = GetU32(out) != 0;
      return true;
    case 4:
      if (!Needs(out, outSize, 1)) return false;
      updateState_ = out[0];
      return true;
    case 6:
      if (!powered_) return NotPowered();
      if (!Needs(out, outSize, kRecordSize)) return false;
      // Without a fix the request still succeeds, with an all-zero record, so a caller has to look
      // at the fix kind at byte 44.
      std::memset(out, 0, kRecordSize);
      PutDouble(out, fix ? latitude_ : 0.0);
      PutDouble(out + 8, fix ? longitude_ : 0.0);
      PutDouble(out + 16, fix ? altitudeM_ : 0.0);
      PutU32(out + 40, fix ? 8 : 0);
      PutU32(out + 44, fix ? 3 : 0);
      *returned = kRecordSize;
      return true;
    default:
      return Unsupported();
  }
}

}  // namespace platform::devices
