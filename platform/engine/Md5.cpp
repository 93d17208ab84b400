/*
 * Bytes fed through Update, in as many pieces as wanted, are hashed by libmd and turned into text
 * by HexDigest.
 */
#include "platform/engine/Md5.h"

#include <cstdint>

namespace engine_md5 {

Md5::Md5() {
  MD5Init(&context_);
}

void Md5::Update(const void* data, size_t size) {
  MD5Update(&context_, static_cast<const uint8_t*>(data), size);
}

std::string Md5::HexDigest() {
  uint8_t digest[MD5_DIGEST_LENGTH];
  MD5Final(digest, &context_);
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t byte : digest) {
    // High half first: 0x3f becomes "3f".
    hex += kHex[byte >> 4];
    hex += kHex[byte & 15];
  }
  return hex;
}

}  // namespace engine_md5
