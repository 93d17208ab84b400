/*
 * Reaches past the exported device functions to the simulated board, moving the USB function and
 * the battery charger together when the cable changes.
 */
#include "platform/hal/Board.h"
#include "platform/hal/OrvaHAL.h"

void HALTest_SetUSBCable(int32_t connected) {
  auto& devices = orvahal::Board::Get().devices();
  devices.usbFunction().SetCable(connected != 0);
  devices.battery().SetCharger(connected != 0);
}

void HALTest_SetBatteryPercent(int32_t percent) {
  orvahal::Board::Get().devices().battery().SetPercent(percent);
}

int32_t HALTest_ShutdownCount(void) {
  return orvahal::Board::Get().Shutdowns();
}
