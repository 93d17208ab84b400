#include "platform/hal/Board.h"

#include "platform/win32/Kernel.h"
#include "platform/win32/System.h"

namespace orvahal {

Board& Board::Get() {
  // Kept to the end of the process: the drivers stay registered with the platform layer
  // while any library may still reach them.
  static Board* board = new Board();
  return *board;
}

Board::Board() : devices_(platform::devices::InstallSimulatedDevices()) {
  devices_.usbFunction().SetCable(true);
  devices_.battery().SetCharger(true);
  platform::SetPowerStateHandler([this](const platform::PowerStateRequest& request) -> DWORD {
    if (request.state & POWER_STATE_OFF) {
      shutdowns_++;
      OutputDebugStringW(u"OrvaHAL: device switched off");
    }
    return ERROR_SUCCESS;
  });
}

}  // namespace orvahal
