// Compass, G-sensor and step counter behind the serial-class driver "COM7:".
#include "devicelibs/PX210API/DriverTable.h"
#include "devicelibs/PX210API/PX210API.h"

using px210::Driver;

namespace {

constexpr DWORD kHeading = 0x1B2004;
constexpr DWORD kResetTilt = 0x1B2030;
constexpr DWORD kCalibrationStatus = 0x1B2034;
constexpr DWORD kRestartCalibration = 0x1B2038;
constexpr DWORD kGSensorSample = 0x1B2054;
constexpr DWORD kStart = 0x1B205C;
constexpr DWORD kStop = 0x1B2060;
constexpr DWORD kStartSteps = 0x1B2064;
constexpr DWORD kStopSteps = 0x1B2068;
constexpr DWORD kResetSteps = 0x1B206C;
constexpr DWORD kStepStatus = 0x1B2074;

// Filled directly by the driver, so the order and size of the two words must not change.
struct Calibration {
  uint32_t calibrated;
  uint32_t detail;
};

Calibration ReadCalibration() {
  // Zeroed so that a request that fails without writing reads as not calibrated.
  Calibration status{0, 0};
  px210::Request(Driver::Compass, kCalibrationStatus, nullptr, 0, &status, sizeof status);
  return status;
}

}  // namespace

// A refused start command closes the handle again and makes this return 0.
int32_t compOpenDevice(void) {
  const px210::Command start{kStart, false, 0};
  return px210::OpenFamily(Driver::Compass, &start);
}

int32_t compCloseDevice(void) {
  const px210::Command stop{kStop, false, 0};
  return px210::CloseFamily(Driver::Compass, &stop);
}

// Gives 0 when the request fails without writing, which the caller cannot tell from a direction of
// 0.
uint32_t compGetDirection(void) {
  return px210::ReadWord(Driver::Compass, kHeading);
}

int32_t compResetSlope(void) {
  return px210::SendCommand(Driver::Compass, kResetTilt);
}

// Only the value 1 counts as calibrated, not any other non-zero word.
int32_t compCalibrateOK(void) {
  return ReadCalibration().calibrated == 1;
}

// Packs both words into one: the top bit for calibrated, the low three bits for the detail.
// Calibrated with detail 5 gives 0x80000005.
uint32_t compGetCalibrateStatus(void) {
  Calibration status = ReadCalibration();
  return (status.calibrated == 1 ? 0x80000000u : 0u) | (status.detail & 7);
}

int32_t compResetCalibration(void) {
  // The request is given a four-byte output buffer, whose content is then ignored.
  uint32_t unused = 0;
  return px210::Request(Driver::Compass, kRestartCalibration, nullptr, 0, &unused, sizeof unused);
}

// The outputs are written only on success, so after a 0 the caller's variables hold what they held
// before.
int32_t compGetGSensorData(int32_t* x, int32_t* y, int32_t* z) {
  int32_t axes[3] = {0, 0, 0};
  BOOL ok = px210::Request(Driver::Compass, kGSensorSample, nullptr, 0, axes, sizeof axes);
  if (ok) {
    *x = axes[0];
    *y = axes[1];
    *z = axes[2];
  }
  return ok;
}

// Counting has its own command, apart from the one compOpenDevice sends. The handle must be open
// already, as this call does not open it.
int32_t compStartStepCount(void) {
  return px210::SendCommand(Driver::Compass, kStartSteps);
}
int32_t compStopStepCount(void) {
  return px210::SendCommand(Driver::Compass, kStopSteps);
}
int32_t compResetStepCount(void) {
  return px210::SendCommand(Driver::Compass, kResetSteps);
}

// As with the G-sensor data, a failed request leaves both outputs untouched.
int32_t compGetStepStatus(uint32_t* first, uint32_t* second) {
  uint32_t status[2] = {0, 0};
  BOOL ok = px210::Request(Driver::Compass, kStepStatus, nullptr, 0, status, sizeof status);
  if (ok) {
    *first = status[0];
    *second = status[1];
  }
  return ok;
}
