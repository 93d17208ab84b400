// Whole host files read at their size in one buffer, without streams: a stream copied
// through a growing string touched the bytes' memory several times over, and its buffers
// and locale cost more than the read on the small files read at start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace whole_file {

// A regular file's bytes; false when it cannot be read (missing, not a regular file, a
// read error). A file that shrinks or grows while read gives what it held.
bool Read(const std::string& hostPath, std::string& bytes);
// The same, refusing a file of more than `largest` bytes unread (`tooLarge` then true).
bool Read(const std::string& hostPath, std::string& bytes, size_t largest, bool& tooLarge);

// Reads an open file from where it stands to its end. `sizeAtOpen` (what stat said) plus
// one byte is asked first, so that a regular file that has not grown takes one read. False
// on a read error, or, with `tooLarge` set, once more than `largest` bytes came.
bool ReadOpen(int fd, bool regular, size_t sizeAtOpen, size_t largest, std::string& bytes, bool& tooLarge);
bool ReadOpen(int fd, bool regular, size_t sizeAtOpen, size_t largest, std::vector<uint8_t>& bytes,
              bool& tooLarge);

}  // namespace whole_file
