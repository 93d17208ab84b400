/*
 * Hands out heap blocks whose address is the handle, and records each live one with its requested
 * size in a table behind g_lock. The table tells a live block from a foreign or freed pointer, so
 * locking, sizing and freeing consult it first. The Global functions forward to the Local ones, so
 * blocks of either family are interchangeable.
 */
#include "platform/win32/Memory.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace {

std::mutex g_lock;
std::map<void*, SIZE_T>& Blocks() {
  static std::map<void*, SIZE_T> blocks;
  return blocks;
}

SIZE_T SizeOf(HANDLE block) {
  std::lock_guard<std::mutex> lock(g_lock);
  auto it = Blocks().find(block);
  // 0 means either an unknown handle or a block requested with zero bytes.
  return it == Blocks().end() ? 0 : it->second;
}

}  // namespace

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes) {
  // A zero-sized block is still a distinct, freeable block.
  void* block = (flags & LMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
  if (!block) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(g_lock);
  Blocks()[block] = bytes;
  return block;
}

HLOCAL LocalFree(HLOCAL block) {
  if (!block) return nullptr;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    // Unregistered before it is freed: the other way round, another thread could be given the same
    // address and lose its new entry here.
    if (!Blocks().erase(block)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return block;
    }
  }
  std::free(block);
  return nullptr;
}

SIZE_T LocalSize(HLOCAL block) {
  return SizeOf(block);
}

LPVOID LocalLock(HLOCAL block) {
  return platform::IsMemoryBlock(block) ? block : nullptr;
}

// Locks are not counted: unlocking answers that the block is no longer locked.
BOOL LocalUnlock(HLOCAL block) {
  // The result is FALSE either way, so only the last error tells a live block from a bad handle.
  SetLastError(platform::IsMemoryBlock(block) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE);
  return FALSE;
}

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  return LocalAlloc(flags, bytes);
}
HGLOBAL GlobalFree(HGLOBAL block) {
  return LocalFree(block);
}
SIZE_T GlobalSize(HGLOBAL block) {
  return LocalSize(block);
}
LPVOID GlobalLock(HGLOBAL block) {
  return LocalLock(block);
}
BOOL GlobalUnlock(HGLOBAL block) {
  return LocalUnlock(block);
}

namespace platform {

bool IsMemoryBlock(HANDLE block) {
  std::lock_guard<std::mutex> lock(g_lock);
  return block && Blocks().count(block) != 0;
}

}  // namespace platform
