/*
 * Exchanges checksummed frames with the chip through a ByteChannel, using one buffer for both
 * directions. Send shifts the payload up to make room for the length, and Receive overwrites the
 * buffer with the reply, so a caller must take what it needs from Payload() before the next call.
 * A short transfer or a missing channel counts as a failure.
 */
#include "devicelibs/PR47UpdateAPI/Framing.h"

#include <algorithm>
#include <cstring>

namespace pr47 {

namespace {

// Built at compile time: entry i is the byte i after eight shifts with the reflected polynomial
// 0xA001, so each message byte costs one lookup. Entry 1 is 0xC0C1.
constexpr std::array<uint16_t, 256> MakeCrcTable() {
  std::array<uint16_t, 256> table{};
  for (unsigned i = 0; i < 256; ++i) {
    uint16_t crc = static_cast<uint16_t>(i);
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    table[i] = crc;
  }
  return table;
}

constexpr std::array<uint16_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

uint8_t Checksum(const uint8_t* bytes, size_t count) {
  unsigned sum = 0;
  for (size_t i = 0; i < count; ++i) sum += bytes[i];
  // A sum that is already a multiple of 256 gives 256, which the cast turns into 0.
  return static_cast<uint8_t>(256 - (sum & 0xFF));
}

uint16_t Crc16Modbus(uint16_t crc, const uint8_t* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i)
    crc = static_cast<uint16_t>((crc >> 8) ^ kCrcTable[(crc ^ bytes[i]) & 0xFF]);
  return crc;
}

bool FrameLink::ReadExactly(uint8_t* data, uint32_t count) {
  uint32_t moved = 0;
  return channel_ && channel_->Read(data, count, &moved) && moved == count;
}

bool FrameLink::WriteExactly(const uint8_t* data, uint32_t count) {
  uint32_t moved = 0;
  return channel_ && channel_->Write(data, count, &moved) && moved == count;
}

bool FrameLink::Send(size_t length) {
  if (length > kMaxSendPayload) return false;
  // The ranges overlap, hence memmove, and it must come before the length overwrites the first two
  // bytes. Payload 05 goes out as 00 01 05 FA.
  std::memmove(buffer_.data() + 2, buffer_.data(), length);
  buffer_[0] = static_cast<uint8_t>(length >> 8);
  buffer_[1] = static_cast<uint8_t>(length);
  buffer_[length + 2] = Checksum(buffer_.data(), length + 2);
  if (!WriteExactly(buffer_.data(), static_cast<uint32_t>(length + 3))) return false;
  uint8_t answer = 0;
  return ReadExactly(&answer, 1) && answer == kAck;
}

// Reads and drops the body of an oversized frame, a buffer at a time, so that the chip
// is not left talking into the next exchange.
void FrameLink::Drain(uint32_t count) {
  while (count > 0) {
    uint32_t piece = std::min<uint32_t>(count, kFrameBufferSize);
    uint32_t moved = 0;
    if (!channel_->Read(buffer_.data(), piece, &moved) || moved < piece) return;
    count -= piece;
  }
}

bool FrameLink::Receive(size_t* length) {
  uint8_t header[2];
  if (!ReadExactly(header, 2)) return false;
  const uint32_t payload = (uint32_t{header[0]} << 8) | header[1];
  // The extra byte is the checksum, so 1497 is the longest payload taken.
  if (payload + 1 > kFrameBufferSize) {
    Drain(payload + 1);
    WriteExactly(&kNak, 1);
    return false;
  }
  if (!ReadExactly(buffer_.data(), payload + 1)) return false;
  unsigned sum = header[0] + header[1];
  for (uint32_t i = 0; i <= payload; ++i) sum += buffer_[i];
  const uint8_t answer = (sum & 0xFF) == 0 ? kAck : kNak;
  if (!WriteExactly(&answer, 1) || answer != kAck) return false;
  *length = payload;
  return true;
}

}  // namespace pr47
