/*
 * Unpacks a zlib or raw deflate stream directly into a series of memory blocks and accepts it only
 * if its length matches theirs.
 */
#include "platform/engine/ByteCoding.h"

#include <zlib.h>

#include <climits>

namespace engine_bytes {

bool InflateExactly(const uint8_t* packed, size_t packedSize, bool raw, std::initializer_list<Span> spans) {
  z_stream z{};
  // zlib counts in 32-bit uInt, so larger sizes are refused rather than cut off.
  if (packedSize > UINT_MAX || inflateInit2(&z, raw ? -MAX_WBITS : MAX_WBITS) != Z_OK) return false;
  z.next_in = const_cast<Bytef*>(packed);
  z.avail_in = static_cast<uInt>(packedSize);
  int result = Z_OK;
  bool filled = true;
  for (const Span& span : spans) {
    if (span.size > UINT_MAX) filled = false;
    if (!filled || span.size == 0) continue;
    z.next_out = static_cast<Bytef*>(span.at);
    z.avail_out = static_cast<uInt>(span.size);
    while (z.avail_out > 0 && result == Z_OK) result = inflate(&z, Z_NO_FLUSH);
    filled = z.avail_out == 0;
  }
  // Nothing may follow: one spare byte must stay empty as the stream ends.
  Bytef spare = 0;
  z.next_out = &spare;
  z.avail_out = 1;
  // If the stream has not reported its end yet, this call must reach it without writing the spare
  // byte.
  if (filled && result == Z_OK) result = inflate(&z, Z_FINISH);
  inflateEnd(&z);
  return filled && result == Z_STREAM_END && z.avail_out == 1;
}

}  // namespace engine_bytes
