// Motorola S-record text written the way the firmware images come: S3 records of up to
// 16 data bytes with correct counts and checksums, closed by an S7 record.
#pragma once

#include <cstdint>
#include <string>

namespace pr47_test {

inline std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  for (unsigned char b : bytes) {
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  return text;
}

inline std::string S3(uint32_t address, const std::string& data) {
  std::string body;
  body += static_cast<char>(data.size() + 5);
  for (int shift = 24; shift >= 0; shift -= 8) body += static_cast<char>(address >> shift);
  body += data;
  unsigned sum = 0;
  for (unsigned char b : body) sum += b;
  body += static_cast<char>(~sum & 0xFF);
  return "S3" + Hex(body) + "\r\n";
}

constexpr char kS7[] = "S70500000000FA\r\n";

inline std::string SRecordsOf(const std::string& image) {
  std::string text;
  for (size_t at = 0; at < image.size(); at += 16)
    text += S3(static_cast<uint32_t>(at), image.substr(at, 16));
  return text + kS7;
}

}  // namespace pr47_test
