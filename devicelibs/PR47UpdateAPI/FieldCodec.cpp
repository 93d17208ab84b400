/*
 * Moves integers, texts and raw bytes to and from a caller's buffer. Puts go through Reserve and
 * gets through Take, which test the room before a byte is touched and latch `ok_` to false on
 * failure. The buffer is borrowed, so it must outlive the reader or writer.
 */
#include "devicelibs/PR47UpdateAPI/FieldCodec.h"

#include <cstring>

namespace pr47 {

uint8_t* FieldWriter::Reserve(size_t count) {
  // `size_` never exceeds `capacity_`, so the subtraction cannot wrap, whereas `size_ + count`
  // could for a huge count.
  if (!ok_ || count > capacity_ - size_) {
    ok_ = false;
    return nullptr;
  }
  uint8_t* at = data_ + size_;
  size_ += count;
  return at;
}

void FieldWriter::PutU8(uint8_t value) {
  if (uint8_t* at = Reserve(1)) at[0] = value;
}

void FieldWriter::PutU16(uint16_t value) {
  if (uint8_t* at = Reserve(2)) {
    at[0] = static_cast<uint8_t>(value >> 8);
    at[1] = static_cast<uint8_t>(value);
  }
}

void FieldWriter::PutU32(uint32_t value) {
  if (uint8_t* at = Reserve(4)) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
  }
}

void FieldWriter::PutString(const char* text) {
  size_t length = std::strlen(text) + 1;
  if (uint8_t* at = Reserve(length)) std::memcpy(at, text, length);
}

void FieldWriter::PutBytes(const uint8_t* bytes, size_t count) {
  uint8_t* at = Reserve(count);
  // A zero count succeeds without touching `bytes`, which may then be null.
  if (at && count) std::memcpy(at, bytes, count);
}

const uint8_t* FieldReader::Take(size_t count) {
  if (!ok_ || count > size_ - position_) {
    ok_ = false;
    return nullptr;
  }
  const uint8_t* at = data_ + position_;
  position_ += count;
  return at;
}

bool FieldReader::GetU8(uint8_t* value) {
  const uint8_t* at = Take(1);
  if (at) *value = at[0];
  return at != nullptr;
}

bool FieldReader::GetS8(int8_t* value) {
  uint8_t raw;
  if (!GetU8(&raw)) return false;
  *value = static_cast<int8_t>(raw);
  return true;
}

bool FieldReader::GetU16(uint16_t* value) {
  const uint8_t* at = Take(2);
  if (at) *value = static_cast<uint16_t>((at[0] << 8) | at[1]);
  return at != nullptr;
}

bool FieldReader::GetU32(uint32_t* value) {
  const uint8_t* at = Take(4);
  // Each shifted byte is widened first: a promoted int shifted by 24 could run into its sign bit.
  if (at) *value = (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | at[3];
  return at != nullptr;
}

bool FieldReader::GetString(char* text, size_t capacity) {
  if (!ok_ || position_ == size_) {
    ok_ = false;
    return false;
  }
  const void* end = std::memchr(data_ + position_, 0, size_ - position_);
  // The length counts the terminator, so "AB" takes 3 bytes and needs a capacity of 3; 0 marks a
  // missing terminator.
  size_t length = end ? static_cast<const uint8_t*>(end) - (data_ + position_) + 1 : 0;
  if (!end || length > capacity) {
    ok_ = false;
    return false;
  }
  std::memcpy(text, Take(length), length);
  return true;
}

bool FieldReader::GetBytes(uint8_t* bytes, size_t count) {
  const uint8_t* at = Take(count);
  if (at && count) std::memcpy(bytes, at, count);
  return at != nullptr;
}

}  // namespace pr47
