// Big-endian fields over a byte run, as the GPS chip's messages carry them. Both sides
// are bounded: a put that does not fit or a get past the end fails, and every later call
// fails too, so a message is checked once at its end.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pr47 {

class FieldWriter {
 public:
  FieldWriter(uint8_t* data, size_t capacity) : data_(data), capacity_(capacity) {}

  void PutU8(uint8_t value);
  void PutU16(uint16_t value);
  void PutU32(uint32_t value);
  // The text's bytes and its terminating zero.
  void PutString(const char* text);
  void PutBytes(const uint8_t* bytes, size_t count);

  size_t Size() const { return size_; }
  bool Ok() const { return ok_; }

 private:
  uint8_t* Reserve(size_t count);

  uint8_t* data_;
  size_t capacity_;
  size_t size_ = 0;
  bool ok_ = true;
};

class FieldReader {
 public:
  FieldReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool GetU8(uint8_t* value);
  bool GetS8(int8_t* value);
  bool GetU16(uint16_t* value);
  bool GetU32(uint32_t* value);
  // A zero-terminated text into `capacity` bytes (terminator included); a text with no
  // terminator in the data, or too long for the room, fails.
  bool GetString(char* text, size_t capacity);
  bool GetBytes(uint8_t* bytes, size_t count);

  bool Ok() const { return ok_; }
  // True when every byte was read and no get failed.
  bool AtEnd() const { return ok_ && position_ == size_; }

 private:
  const uint8_t* Take(size_t count);

  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
  bool ok_ = true;
};

}  // namespace pr47
