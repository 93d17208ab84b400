#include "devicelibs/PR47UpdateAPI/PR47UpdateAPI.h"

#include "devicelibs/PR47UpdateAPI/FirmwareUpdate.h"

namespace {

// Library-wide, as on the device: the session, the crystal found and the open handles
// outlive a call.
pr47::FirmwareUpdate& Updater() {
  static pr47::FirmwareUpdate updater;
  return updater;
}

}  // namespace

extern "C" BOOL PR47Update() {
  return Updater().Run();
}
