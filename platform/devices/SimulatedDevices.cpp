/*
 * Builds one set of simulated drivers and connects it to the platform's device tables, keeping at
 * most one set installed in the process. Installing creates the drivers, registers each by name,
 * lists the USB controller and routes kernel requests to the simulated kernel; uninstalling undoes
 * this and drops the set. Both run under g_installLock. The registered callbacks hold weak
 * references, so registration does not keep a driver or the kernel alive.
 */
#include "platform/devices/SimulatedDevices.h"

#include <mutex>

#include "platform/win32/System.h"

namespace platform::devices {

namespace {

std::mutex g_installLock;
std::unique_ptr<SimulatedDeviceSet>& Installed() {
  static std::unique_ptr<SimulatedDeviceSet> installed;
  return installed;
}

// Folds only ASCII a to z, by subtracting 32, so "bak1:" matches "BAK1:" while other characters
// must be equal.
bool SameName(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i] >= u'a' && a[i] <= u'z' ? static_cast<char16_t>(a[i] - 32) : a[i];
    char16_t y = b[i] >= u'a' && b[i] <= u'z' ? static_cast<char16_t>(b[i] - 32) : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace

// The light sensor is built from the backlight driver, so backlight_ must be declared before
// lightSensor_; drivers_ comes last because it copies the other pointers.
SimulatedDeviceSet::SimulatedDeviceSet()
    : backlight_(std::make_shared<BacklightDriver>()),
      lightSensor_(std::make_shared<LightSensorDriver>(backlight_)),
      barometer_(std::make_shared<BarometerDriver>()),
      temperature_(std::make_shared<TemperatureDriver>()),
      battery_(std::make_shared<BatteryDriver>()),
      buzzer_(std::make_shared<BuzzerDriver>()),
      gps_(std::make_shared<GpsReceiverDriver>()),
      compass_(std::make_shared<CompassDriver>()),
      usbFunction_(std::make_shared<UsbFunctionDriver>()),
      usbBus_(std::make_shared<UsbBusDriver>()),
      ant_(std::make_shared<AntDriver>()),
      keys_(std::make_shared<KeysDriver>()),
      kernel_(std::make_shared<SimulatedKernel>()),
      drivers_{backlight_, lightSensor_, barometer_,   temperature_, battery_, buzzer_,
               gps_,       compass_,     usbFunction_, usbBus_,      ant_,     keys_} {}

SimulatedDriver* SimulatedDeviceSet::Find(const std::u16string& name) {
  for (const auto& driver : drivers_)
    if (SameName(driver->name(), name)) return driver.get();
  return nullptr;
}

void SimulatedDeviceSet::Register() {
  for (const auto& driver : drivers_) driver->Register();
  GUID usbClass{};
  ScanGuid(kUsbFunctionClass, &usbClass);
  RegisterDeviceManagerEntry({usbFunction_->name(), u"$device\\UFN1", kUsbBusName, {usbClass}});
  std::weak_ptr<SimulatedKernel> kernel = kernel_;
  SetKernelIoHandler(
      [kernel](DWORD code, const void* in, DWORD inSize, void* out, DWORD outSize, DWORD* returned) {
        // If the kernel is already gone, a late call fails as unsupported instead of touching a
        // destroyed object.
        auto k = kernel.lock();
        if (!k) {
          SetLastError(ERROR_NOT_SUPPORTED);
          return FALSE;
        }
        return k->IoControl(code, in, inSize, out, outSize, returned);
      });
}

void SimulatedDeviceSet::Unregister() {
  for (const auto& driver : drivers_) driver->Unregister();
  UnregisterDeviceManagerEntry(usbFunction_->name());
  SetKernelIoHandler(nullptr);
}

SimulatedDeviceSet& InstallSimulatedDevices() {
  std::lock_guard<std::mutex> lock(g_installLock);
  auto& installed = Installed();
  // The old set must leave before the new one registers: both use the same names, and a later
  // Unregister would clear the new kernel handler.
  if (installed) installed->Unregister();
  installed = std::make_unique<SimulatedDeviceSet>();
  installed->Register();
  return *installed;
}

void UninstallSimulatedDevices() {
  std::lock_guard<std::mutex> lock(g_installLock);
  auto& installed = Installed();
  if (installed) installed->Unregister();
  installed.reset();
}

}  // namespace platform::devices
