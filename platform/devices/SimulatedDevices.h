// The whole simulated device: every stream driver of the hardware library registered
// under its name, the USB function controller listed with the device manager, and the
// kernel's device-specific requests. Tests and the desktop run install it; tests reach
// each driver's model, script and log through the returned set.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/devices/Ant.h"
#include "platform/devices/Backlight.h"
#include "platform/devices/Barometer.h"
#include "platform/devices/Battery.h"
#include "platform/devices/Buzzer.h"
#include "platform/devices/Compass.h"
#include "platform/devices/GpsReceiver.h"
#include "platform/devices/Keys.h"
#include "platform/devices/SimulatedKernel.h"
#include "platform/devices/Temperature.h"
#include "platform/devices/UsbFunction.h"

namespace platform::devices {

class SimulatedDeviceSet {
 public:
  SimulatedDeviceSet();
  SimulatedDeviceSet(const SimulatedDeviceSet&) = delete;
  SimulatedDeviceSet& operator=(const SimulatedDeviceSet&) = delete;

  BacklightDriver& backlight() { return *backlight_; }
  LightSensorDriver& lightSensor() { return *lightSensor_; }
  BarometerDriver& barometer() { return *barometer_; }
  TemperatureDriver& temperature() { return *temperature_; }
  BatteryDriver& battery() { return *battery_; }
  BuzzerDriver& buzzer() { return *buzzer_; }
  GpsReceiverDriver& gps() { return *gps_; }
  CompassDriver& compass() { return *compass_; }
  UsbFunctionDriver& usbFunction() { return *usbFunction_; }
  UsbBusDriver& usbBus() { return *usbBus_; }
  AntDriver& ant() { return *ant_; }
  KeysDriver& keys() { return *keys_; }
  SimulatedKernel& kernel() { return *kernel_; }

  // Any driver by its name ("BAK1:"), compared without regard to case; null when none.
  SimulatedDriver* Find(const std::u16string& name);
  const std::vector<std::shared_ptr<SimulatedDriver>>& drivers() const { return drivers_; }

 private:
  friend SimulatedDeviceSet& InstallSimulatedDevices();
  friend void UninstallSimulatedDevices();
  void Register();
  void Unregister();

  std::shared_ptr<BacklightDriver> backlight_;
  std::shared_ptr<LightSensorDriver> lightSensor_;
  std::shared_ptr<BarometerDriver> barometer_;
  std::shared_ptr<TemperatureDriver> temperature_;
  std::shared_ptr<BatteryDriver> battery_;
  std::shared_ptr<BuzzerDriver> buzzer_;
  std::shared_ptr<GpsReceiverDriver> gps_;
  std::shared_ptr<CompassDriver> compass_;
  std::shared_ptr<UsbFunctionDriver> usbFunction_;
  std::shared_ptr<UsbBusDriver> usbBus_;
  std::shared_ptr<AntDriver> ant_;
  std::shared_ptr<KeysDriver> keys_;
  std::shared_ptr<SimulatedKernel> kernel_;
  std::vector<std::shared_ptr<SimulatedDriver>> drivers_;
};

// Installs a fresh device set (replacing one installed before) and returns it; it stays
// valid until the next install or uninstall. Handles opened on a replaced set keep working
// on the old drivers.
SimulatedDeviceSet& InstallSimulatedDevices();
void UninstallSimulatedDevices();

}  // namespace platform::devices
