// Large buffers written whole as soon as they are made (a frame, a decoded picture, a
// table computed at start): their pages are asked of the system in one call instead of
// faulting in one at a time, which costs about twice as much per page.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Maps the whole pages of [data, data + bytes) for writing, when there are enough of them
// to matter. Without support in the system the pages fault in as they are written.
inline void PopulateForWriting(void* data, size_t bytes) {
  constexpr uintptr_t kPage = 4096;
  constexpr size_t kWorthFrom = 64 * 1024;
  if (data == nullptr || bytes < kWorthFrom) return;
  uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
  uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kPage - 1);
#ifdef MADV_POPULATE_WRITE
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#endif
}

// values.assign(count, value), with new memory populated before it is filled.
template <class T>
void AssignPopulated(std::vector<T>& values, size_t count, T value) {
  if (values.capacity() < count) {
    std::vector<T> fresh;
    fresh.reserve(count);
    PopulateForWriting(fresh.data(), count * sizeof(T));
    values.swap(fresh);
  }
  values.assign(count, value);
}

}  // namespace platform
