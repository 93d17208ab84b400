// Every file the system writes (settings, registry, key file, compiled pages, user data,
// screenshots, the device files it installs) is written whole: the bytes go to a temporary
// file beside the target, which is flushed, synced and closed before it is renamed over the
// target. A full card, a write limit or a crash at any step leaves the previous file exactly
// as it was, and the caller is told.
//
// A temporary file is named after its target ("<target>.tmp-XXXXXX") and locked while its
// writer lives; one left by a writer that died is removed when the target is next written,
// or by RemoveStaleTemporaryFiles.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Writes `size` bytes to the host file `hostPath`. Returns true when the new content is in
// place; on false, `error` (when given) says which step failed, errno why, and the target
// is untouched.
bool WriteFileWhole(const std::string& hostPath, const void* data, std::size_t size,
                    std::string* error = nullptr);

inline bool WriteFileWhole(const std::string& hostPath, const std::string& bytes,
                           std::string* error = nullptr) {
  return WriteFileWhole(hostPath, bytes.data(), bytes.size(), error);
}

// The same for a file the program can make again (a copy of one of its own): not synced
// to the disk, which costs a wait per file, so a crash soon after may leave the target
// empty. Readers take an empty file for a missing one and make it again.
bool WriteRemakeableFileWhole(const std::string& hostPath, const void* data, std::size_t size,
                              std::string* error = nullptr);

inline bool WriteRemakeableFileWhole(const std::string& hostPath, const std::string& bytes,
                                     std::string* error = nullptr) {
  return WriteRemakeableFileWhole(hostPath, bytes.data(), bytes.size(), error);
}

// The same, the file readable and writable by its owner alone whatever the umask.
bool WriteFilePrivateWhole(const std::string& hostPath, const std::string& bytes,
                           std::string* error = nullptr);

// Copies the host file `from` whole over `to`, which gets the permissions of `from`.
bool CopyFileWhole(const std::string& from, const std::string& to, std::string* error = nullptr);

// Removes the temporary files that writers which died left in a host folder (not below
// it); a temporary file whose writer still runs stays. Answers how many went.
int RemoveStaleTemporaryFiles(const std::string& hostFolder);

// Test seam: called with the temporary file's path once the new content is synced there, just before it
// replaces the target, so that a test can end the process at that point. Null (the default) calls nothing.
using WriteWholeHook = void (*)(const std::string& temporaryPath);
void SetWriteWholeHookForTesting(WriteWholeHook hook);

}  // namespace platform
