// "UFN1:" USB function driver and the USB function controller's bus. The function driver
// reports the connection status (bit 0 cable attached, bit 1 configured by the host,
// bit 2 function enabled) and keeps the enable and mass-storage object words; the bus,
// found through the device manager by its class, switches the current and default client.
#pragma once

#include <memory>
#include <string>

#include "platform/devices/SimulatedDriver.h"

namespace platform::devices {

// Class identifier of the USB function controller, as the device manager lists it.
extern const char16_t kUsbFunctionClass[];
// Name under which the controller's bus opens.
extern const char16_t kUsbBusName[];
extern const char16_t kSerialClient[];
extern const char16_t kMassStorageClient[];

class UsbFunctionDriver : public SimulatedDriver {
 public:
  UsbFunctionDriver() : SimulatedDriver(u"UFN1:") {}

  void SetCable(bool connected);
  bool Enabled() const;
  uint32_t Status() const;
  uint32_t MassStorageObject() const;

 protected:
  bool Handle(DWORD code, const uint8_t* in, DWORD inSize, uint8_t* out, DWORD outSize,
              DWORD* returned) override;

 private:
  uint32_t StatusNow() const;

  bool cable_ = false;
  bool enabled_ = true;
  uint32_t massStorageObject_ = 0;
};

class UsbBusDriver : public SimulatedDriver {
 public:
  static constexpr DWORD kClientInfoSize = 756;
  static constexpr DWORD kClientNameSize = 256;

  UsbBusDriver();

  std::u16string CurrentClient() const;
  std::u16string DefaultClient() const;

 protected:
  bool Handle(DWORD code, const uint8_t* in, DWORD inSize, uint8_t* out, DWORD outSize,
              DWORD* returned) override;

 private:
  std::u16string current_;
  std::u16string default_;
};

}  // namespace platform::devices
