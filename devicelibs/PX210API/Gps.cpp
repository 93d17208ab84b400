// GPS receiver: power, data record and start and navigation-mode commands.
#include <cstring>

#include "devicelibs/PX210API/DriverTable.h"
#include "devicelibs/PX210API/PX210API.h"

using px210::Driver;

namespace {

constexpr DWORD kRecordSize = 424;
constexpr DWORD kDataRequest = 6;
constexpr DWORD kOlderDataRequest = 1;
constexpr DWORD kCommandRequest = 2;

// Shared by the seven command exports below, which differ only in the word they send under request
// 2; power goes through request 3 instead.
int32_t SendCommand(uint32_t command) {
  return px210::SendWord(Driver::Gps, kCommandRequest, command);
}

}  // namespace

int32_t gpsOpenDevice(void) {
  // The word 1 goes out only on a fresh open: a second call finds the cached handle and returns 1
  // without sending it again.
  const px210::Command powerOn{3, true, 1};
  return px210::OpenFamily(Driver::Gps, &powerOn);
}

int32_t gpsCloseDevice(void) {
  const px210::Command powerOff{3, true, 0};
  return px210::CloseFamily(Driver::Gps, &powerOff);
}

int32_t GetGPSData(void* record) {
  DWORD returned = 0;
  BOOL result = px210::Request(Driver::Gps, kDataRequest, nullptr, 0, record, kRecordSize, &returned);
  // The byte count decides, not the result: an answer of any length but 424 leads to the older
  // request, whose result replaces the first one.
  if (returned == kRecordSize) return result;
  // A driver of the older form answers two floats where the record holds two doubles.
  result = px210::Request(Driver::Gps, kOlderDataRequest, nullptr, 0, record, kRecordSize, &returned);
  auto* bytes = static_cast<uint8_t*>(record);
  float first, second;
  // Both floats must be copied out before either double is written: the first double covers bytes
  // 0 to 7, where both floats lie, and the second fills bytes 8 to 15.
  std::memcpy(&first, bytes, 4);
  std::memcpy(&second, bytes + 4, 4);
  double wideFirst = first, wideSecond = second;
  std::memcpy(bytes, &wideFirst, 8);
  std::memcpy(bytes + 8, &wideSecond, 8);
  return result;
}

int32_t GPSColdStart(void) {
  return SendCommand(1);
}
int32_t GPSHotStart(void) {
  return SendCommand(2);
}
int32_t GPSWarmStart(void) {
  return SendCommand(3);
}
int32_t GPSDisStaticNav(void) {
  return SendCommand(4);
}
int32_t GPSEnStaticNav(void) {
  return SendCommand(5);
}
int32_t GPSDisDGPS(void) {
  return SendCommand(7);
}
int32_t GPSEnDGPS(void) {
  return SendCommand(8);
}
