/*
 * Answers numbered requests for eight simulated sensor channels, each holding a sensor and the
 * flags that earlier requests set. Apart from the wheel circumference, a request picks its channel
 * by the first input byte. Order matters: the identity can be read only after a scan that found a
 * sensor, and the value only after a connect that found one.
 */
#include "platform/devices/Ant.h"

#include <cstring>

namespace platform::devices {

AntDriver::AntDriver() : SimulatedDriver(u"ANT1:") {
  channels_[0].sensor = {true, {0x21, 0x43, 0x65, 0x87}, 120, "HRM", 72};
  channels_[1].sensor = {true, {0x10, 0x32, 0x54, 0x76}, 122, "CAD", 88};
}

// Replaces the sensor but leaves the connected and scanned flags alone, so a connected channel
// reports the new value at once. A channel outside 0 to 7 makes at() throw.
void AntDriver::SetSensor(int channel, Sensor sensor) {
  std::lock_guard<std::mutex> lock(lock_);
  channels_.at(static_cast<size_t>(channel)).sensor = std::move(sensor);
}

AntDriver::Channel AntDriver::ChannelState(int channel) const {
  std::lock_guard<std::mutex> lock(lock_);
  return channels_.at(static_cast<size_t>(channel));
}

uint32_t AntDriver::Circumference() const {
  std::lock_guard<std::mutex> lock(lock_);
  return circumferenceMm_;
}

AntDriver::Channel* AntDriver::ChannelFor(const uint8_t* in, DWORD inSize) {
  if (!Needs(in, inSize, 1)) return nullptr;
  if (in[0] >= kChannels) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return &channels_[in[0]];
}

bool AntDriver::Handle(DWORD code, const uint8_t* in, DWORD inSize, uint8_t* out, DWORD outSize,
                       DWORD* returned) {
  // Handled before the channel lookup, because here the first input byte is part of the number,
  // not a channel.
  if (code == 26) {  // wheel circumference
    if (!Needs(in, inSize, 4)) return false;
    circumferenceMm_ = GetU32(in);
    return true;
  }
  Channel* channel = ChannelFor(in, inSize);
  if (!channel) return false;
  switch (code) {
    case 20:  // connect: answer byte 1 when a sensor answered
    case 21:  // scan
      // A missing sensor is still a successful request: the answer byte is 0 and the flag is
      // cleared, even if it was set before.
      if (!Needs(out, outSize, 1)) return false;
      (code == 20 ? channel->connected : channel->scanned) = channel->sensor.present;
      out[0] = channel->sensor.present ? 1 : 0;
      *returned = 1;
      return true;
    case 22:
      if (!channel->scanned) return Unsupported();
      if (!Needs(out, outSize, kScanIdSize)) return false;
      std::memset(out, 0, kScanIdSize);
      std::memcpy(out, channel->sensor.identity.data(), 4);
      out[4] = channel->sensor.deviceType;
      // The name is cut to 28 bytes; 5 + 28 is 33, so the last of the 34 bytes stays zero and ends
      // the name.
      std::memcpy(out + 5, channel->sensor.name.data(), std::min<size_t>(channel->sensor.name.size(), 28));
      *returned = kScanIdSize;
      return true;
    case 23:
      if (!Needs(in, inSize, 5)) return false;
      std::memcpy(channel->clientId.data(), in + 1, 4);
      return true;
    case 24:
      // The scanned flag stays set, so the identity can still be read after a disconnect.
      channel->connected = false;
      return true;
    case 25:
      if (!channel->connected) return Unsupported();
      if (!Needs(out, outSize, 4)) return false;
      PutU32(out, channel->sensor.value);
      *returned = 4;
      return true;
    default:
      return Unsupported();
  }
}

}  // namespace platform::devices
