// Barometer and temperature sensor.
#include <cstring>

#include "devicelibs/PX210API/DriverTable.h"
#include "devicelibs/PX210API/PX210API.h"

using px210::Driver;

namespace {

// Pressure and altitude both at zero stand for no measurement; see barCalibrate.
struct Sample {
  int32_t altitude = 0;
  float pressure = 0.0f;
};

// The 12-byte sample: a word the library does not use, the altitude, the pressure.
Sample ReadSample() {
  // Zeroed so that a request that fails without writing gives an altitude and a pressure of zero.
  uint8_t answer[12] = {};
  px210::Request(Driver::Barometer, 1, nullptr, 0, answer, sizeof answer);
  Sample sample;
  std::memcpy(&sample.altitude, answer + 4, 4);
  std::memcpy(&sample.pressure, answer + 8, 4);
  return sample;
}

// The temperature driver is started and stopped with the same two commands.
const px210::Command kStart{100, false, 0};
const px210::Command kStop{101, false, 0};

}  // namespace

int32_t barOpenDevice(void) {
  return px210::OpenFamily(Driver::Barometer, &kStart);
}

int32_t barCloseDevice(void) {
  return px210::CloseFamily(Driver::Barometer, &kStop);
}

// Makes a request of its own, so an altitude and a pressure fetched one after the other may come
// from different samples.
int32_t barGetAltitude(void) {
  return ReadSample().altitude;
}

float barGetPressure(void) {
  return ReadSample().pressure;
}

// Returns 1 when the reference was sent, 0 when the request failed and 2 when there is no sample,
// so a non-zero result alone does not mean success.
int32_t barCalibrate(int32_t reference) {
  Sample sample = ReadSample();
  // No measurement yet: nothing to calibrate against.
  if (sample.pressure == 0.0f && sample.altitude == 0) return 2;
  return px210::SendWord(Driver::Barometer, 2, static_cast<uint32_t>(reference)) ? 1 : 0;
}

// On failure both outputs are left untouched.
int32_t barGetHeightRange(int32_t* first, int32_t* second) {
  int32_t range[2] = {0, 0};
  if (!px210::Request(Driver::Barometer, 5, nullptr, 0, range, sizeof range)) return 0;
  *first = range[0];
  *second = range[1];
  return 1;
}

int32_t tempOpenDevice(void) {
  return px210::OpenFamily(Driver::Temperature, &kStart);
}

int32_t tempCloseDevice(void) {
  return px210::CloseFamily(Driver::Temperature, &kStop);
}

// The cast restores the sign: a word of 0xFFFFFFFF is returned as -1.
int32_t tempGetValue(void) {
  return static_cast<int32_t>(px210::ReadWord(Driver::Temperature, 3));
}
