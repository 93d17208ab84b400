// The frame every exchange with the GPS chip travels in, boot ROM and flash loader alike:
// a big-endian 16-bit payload length, the payload, and a checksum byte that brings the
// byte sum of the whole frame to zero. Each frame is answered by one acknowledgement byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pr47 {

constexpr size_t kFrameBufferSize = 1498;
// A payload is moved up by the two length bytes and followed by the checksum.
constexpr size_t kMaxSendPayload = kFrameBufferSize - 3;
// A received payload sits at the buffer's start, followed by its checksum.
constexpr size_t kMaxReceivePayload = kFrameBufferSize - 1;
constexpr uint8_t kAck = 0x06;
constexpr uint8_t kNak = 0x15;

// A byte stream to the chip. Both calls set `moved` to the bytes actually moved and
// answer false only when the system call itself failed; a time-out moves fewer bytes.
class ByteChannel {
 public:
  virtual ~ByteChannel() = default;
  virtual bool Read(uint8_t* data, uint32_t count, uint32_t* moved) = 0;
  virtual bool Write(const uint8_t* data, uint32_t count, uint32_t* moved) = 0;
};

// The two's-complement negation of the byte sum, modulo 256.
uint8_t Checksum(const uint8_t* bytes, size_t count);

// CRC-16/MODBUS carried on from `crc`: start with 0xFFFF, no final inversion.
uint16_t Crc16Modbus(uint16_t crc, const uint8_t* bytes, size_t count);

class FrameLink {
 public:
  explicit FrameLink(ByteChannel* channel = nullptr) : channel_(channel) {}

  void SetChannel(ByteChannel* channel) { channel_ = channel; }

  // Request payloads are built here, replies are received here.
  uint8_t* Payload() { return buffer_.data(); }
  const uint8_t* Payload() const { return buffer_.data(); }

  // Frames the first `length` bytes of Payload() and sends them; true when the chip
  // acknowledged. Nothing is retried.
  bool Send(size_t length);

  // Receives one frame into Payload() and answers it; true when its checksum held.
  // A length the buffer cannot hold is drained and answered with a NAK.
  bool Receive(size_t* length);

 private:
  bool ReadExactly(uint8_t* data, uint32_t count);
  bool WriteExactly(const uint8_t* data, uint32_t count);
  void Drain(uint32_t count);

  ByteChannel* channel_;
  std::array<uint8_t, kFrameBufferSize> buffer_{};
};

}  // namespace pr47
