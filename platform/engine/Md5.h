// MD5 digest (RFC 1321), for the file checks of the file-name class. Internal to the
// engine library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine_md5 {

class Md5 {
 public:
  Md5();
  void Update(const void* data, size_t size);
  // Lower-case hex of the digest; the object is finished afterwards.
  std::string HexDigest();

 private:
  void Block(const uint8_t* block);

  uint32_t state_[4];
  uint64_t length_ = 0;
  uint8_t buffer_[64];
  size_t used_ = 0;
};

}  // namespace engine_md5
