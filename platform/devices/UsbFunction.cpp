/*
 * Simulates two sides of the USB device port: a controller that reports cable and enable state,
 * and a bus driver that holds the current and the default client. The controller's requests read
 * or set single 32-bit values. The bus accepts just the serial and mass storage names and keeps
 * the two choices apart, so changing the default leaves the current client as it is. Both rely on
 * the base class to hold lock_ while Handle runs.
 */
#include "platform/devices/UsbFunction.h"

#include <cstring>

namespace platform::devices {

const char16_t kUsbFunctionClass[] = u"E2BDC372-598F-4619-BC50-54B3F7848D35";
const char16_t kUsbBusName[] = u"$bus\\USBFN_0";
const char16_t kSerialClient[] = u"Serial_Class";
const char16_t kMassStorageClient[] = u"Mass_Storage_Class";

namespace {

constexpr DWORD kDescriptionOffset = 256;
constexpr size_t kDescriptionUnits = 250;

// Copies a text into a UTF-16 field of the given units, zero-filled.
void PutText(uint8_t* field, size_t units, const std::u16string& text) {
  // Clearing first and copying at most units - 1 characters keeps a terminator: a 250-unit field
  // takes up to 249 characters, or 498 bytes, and ends in a zero unit.
  std::memset(field, 0, units * 2);
  std::memcpy(field, text.data(), std::min(text.size(), units - 1) * 2);
}

// Any name but the serial client's is described as mass storage, which holds because the bus
// driver's Handle admits only these two.
std::u16string ClientDescription(const std::u16string& client) {
  return client == kSerialClient ? u"USB serial connection" : u"USB mass storage";
}

}  // namespace

void UsbFunctionDriver::SetCable(bool connected) {
  std::lock_guard<std::mutex> lock(lock_);
  cable_ = connected;
}

bool UsbFunctionDriver::Enabled() const {
  std::lock_guard<std::mutex> lock(lock_);
  return enabled_;
}

uint32_t UsbFunctionDriver::Status() const {
  std::lock_guard<std::mutex> lock(lock_);
  return StatusNow();
}

uint32_t UsbFunctionDriver::MassStorageObject() const {
  std::lock_guard<std::mutex> lock(lock_);
  return massStorageObject_;
}

uint32_t UsbFunctionDriver::StatusNow() const {
  // The cable sets the two low bits and enabling sets the third: 3 with the cable alone, 4 when
  // only enabled, 7 with both. Call it with lock_ held.
  return (cable_ ? 3u : 0u) | (enabled_ ? 4u : 0u);
}

bool UsbFunctionDriver::Handle(DWORD code, const uint8_t*, DWORD, uint8_t* out, DWORD outSize,
                               DWORD* returned) {
  switch (code) {
    case 3:
      if (!Needs(out, outSize, 4)) return false;
      PutU32(out, StatusNow());
      *returned = 4;
      return true;
    case 4:
      if (!Needs(out, outSize, 4)) return false;
      enabled_ = GetU32(out) != 0;
      return true;
    case 9:
      if (!Needs(out, outSize, 4)) return false;
      PutU32(out, massStorageObject_);
      *returned = 4;
      return true;
    case 10:
      if (!Needs(out, outSize, 4)) return false;
      massStorageObject_ = GetU32(out);
      return true;
    default:
      return Unsupported();
  }
}

UsbBusDriver::UsbBusDriver()
    : SimulatedDriver(kUsbBusName), current_(kSerialClient), default_(kSerialClient) {}

std::u16string UsbBusDriver::CurrentClient() const {
  std::lock_guard<std::mutex> lock(lock_);
  return current_;
}

std::u16string UsbBusDriver::DefaultClient() const {
  std::lock_guard<std::mutex> lock(lock_);
  return default_;
}

bool UsbBusDriver::Handle(DWORD code, const uint8_t* in, DWORD inSize, uint8_t* out, DWORD outSize,
                          DWORD* returned) {
  switch (code) {
    case 0x22000C:  // current client: name, then description
      if (!Needs(out, outSize, kClientInfoSize)) return false;
      PutText(out, kClientNameSize / 2, current_);
      PutText(out + kDescriptionOffset, kDescriptionUnits, ClientDescription(current_));
      *returned = kClientInfoSize;
      return true;
    case 0x220010:
    case 0x220018: {  // change the current or the default client, named in the input
      if (!in || inSize < 2) return Needs(nullptr, 0, 2);
      std::u16string name;
      // Reads little-endian pairs up to a zero unit, the name limit or the end of the input; of 5
      // bytes, the odd last one is ignored.
      for (DWORD i = 0; i + 1 < inSize && i < kClientNameSize; i += 2) {
        char16_t c = static_cast<char16_t>(in[i] | in[i + 1] << 8);
        if (!c) break;
        name += c;
      }
      // Checked before the assignment, so a refused name leaves both clients unchanged; the
      // comparison is case-sensitive.
      if (name != kSerialClient && name != kMassStorageClient) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
      }
      (code == 0x220010 ? current_ : default_) = name;
      return true;
    }
    default:
      return Unsupported();
  }
}

}  // namespace platform::devices
