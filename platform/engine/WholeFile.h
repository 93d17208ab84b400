// Whole host files read at their size in one buffer, without streams: a stream copied
// through a growing string touched the bytes' memory several times over, and its buffers
// and locale cost more than the read on the small files read at start.
#pragma once

#include <cstddef>
#include <string>

namespace whole_file {

// A regular file's bytes; false when it cannot be read (missing, not a regular file, a
// read error). A file that shrinks or grows while read gives what it held.
bool Read(const std::string& hostPath, std::string& bytes);
// The same, refusing a file of more than `largest` bytes unread (`tooLarge` then true).
bool Read(const std::string& hostPath, std::string& bytes, size_t largest, bool& tooLarge);

}  // namespace whole_file
