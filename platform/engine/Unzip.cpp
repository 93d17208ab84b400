/*
 * Inflates one complete zlib stream from memory to memory in a single call, telling a full output
 * buffer apart from damaged input.
 */
#include "platform/engine/Unzip.h"

#include <zlib.h>

int Desenzipa_MEM_MEM(const void* packed, int packedSize, void* output, int* outputSize) {
  if (!packed || packedSize < 0 || !outputSize || *outputSize < 0 || (!output && *outputSize > 0)) return -1;
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return -1;
  stream.next_in = static_cast<Bytef*>(const_cast<void*>(packed));
  stream.avail_in = static_cast<uInt>(packedSize);
  stream.next_out = static_cast<Bytef*>(output);
  stream.avail_out = static_cast<uInt>(*outputSize);
  int status = inflate(&stream, Z_FINISH);
  *outputSize = static_cast<int>(stream.total_out);
  inflateEnd(&stream);
  if (status == Z_STREAM_END) return 0;
  // A stream cut short can also end in Z_BUF_ERROR, but with its input used up, so it answers -2;
  // only input left over with no room left means -3.
  if (status == Z_BUF_ERROR && stream.avail_out == 0 && stream.avail_in > 0) return -3;
  return -2;
}
