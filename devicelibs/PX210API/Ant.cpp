// ANT wireless sensors. Unlike the other drivers, "ANT1:" takes its arguments in the
// input buffer.
#include "devicelibs/PX210API/DriverTable.h"
#include "devicelibs/PX210API/PX210API.h"

using px210::Driver;

namespace {

// Only the low eight bits reach the driver: 0x101 is sent as channel 1.
uint8_t ChannelOf(int32_t channel) {
  return static_cast<uint8_t>(channel & 0xFF);
}

// Requests that answer one byte, non-zero for success.
int32_t AskChannel(DWORD code, int32_t channel) {
  uint8_t in = ChannelOf(channel);
  // Starts at zero so that a request that fails without writing an answer counts as failure.
  uint8_t answer = 0;
  px210::Request(Driver::Ant, code, &in, 1, &answer, 1);
  return answer != 0;
}

// Returns whether the request itself went through, not an answer byte from the driver as
// AskChannel does.
BOOL ChannelRequest(DWORD code, int32_t channel, void* out, DWORD outSize) {
  uint8_t in = ChannelOf(channel);
  return px210::Request(Driver::Ant, code, &in, 1, out, outSize);
}

}  // namespace

int32_t antOpenDevice(void) {
  return px210::OpenFamily(Driver::Ant);
}

int32_t antCloseDevice(void) {
  return px210::CloseFamily(Driver::Ant);
}

int32_t antConnectClient(int32_t channel) {
  return AskChannel(20, channel);
}

int32_t antScanClient(int32_t channel) {
  return AskChannel(21, channel);
}

// The caller's buffer must have room for 34 bytes.
int32_t antGetScanID(int32_t channel, uint8_t* identity34) {
  return ChannelRequest(22, channel, identity34, 34);
}

// Sends the channel byte followed by the four identity bytes. The request's result is dropped, so
// the caller does not learn of a failure.
void antSetClientID(int32_t channel, const uint8_t* identity4) {
  uint8_t record[5] = {ChannelOf(channel), identity4[0], identity4[1], identity4[2], identity4[3]};
  px210::Request(Driver::Ant, 23, record, sizeof record, nullptr, 0);
}

int32_t antDisConnectClient(int32_t channel) {
  return ChannelRequest(24, channel, nullptr, 0);
}

int32_t antGetClientValue(int32_t channel, uint8_t* value4) {
  return ChannelRequest(25, channel, value4, 4);
}

// The value goes as a whole 32-bit word with no channel byte in front, unlike the channel requests
// above.
int32_t antSetCircumference(uint32_t circumference) {
  return px210::Request(Driver::Ant, 26, &circumference, sizeof circumference, nullptr, 0);
}
