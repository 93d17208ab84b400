// MD5 digest (RFC 1321) over libmd, for the file checks of the file-name class. Internal to
// the engine library.
#pragma once

#include <md5.h>

#include <cstddef>
#include <string>

namespace engine_md5 {

class Md5 {
 public:
  Md5();
  void Update(const void* data, size_t size);
  // Lower-case hex of the digest; the object is finished afterwards.
  std::string HexDigest();

 private:
  MD5_CTX context_;
};

}  // namespace engine_md5
