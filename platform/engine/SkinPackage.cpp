/*
 * Lets files inside a zip package be read through ordinary device paths. Locate splits a path into
 * the package file on the host and the member below it; OpenArchive then supplies a cached
 * archive, in which the member is looked up. Locate touches no shared state and runs before the
 * lock is taken, but the lock must be held from OpenArchive until the last use of its pointer. The
 * answers keep a path that lies in no package apart from a member that is missing or unreadable.
 */
#include "platform/engine/SkinPackage.h"

#include <strings.h>
#include <sys/stat.h>

#include <memory>

#include "platform/win32/DevicePath.h"

namespace {

constexpr char kPackageExtension[] = ".cskin";

bool EndsWithPackageExtension(const std::string& component) {
  size_t n = sizeof(kPackageExtension) - 1;
  // The strict comparison refuses a component that is nothing but the extension.
  return component.size() > n && strcasecmp(component.c_str() + component.size() - n, kPackageExtension) == 0;
}

// A cheap text test that spares ordinary paths the splitting and the file lookups. It may match in
// the middle of a name; Locate makes the real decision.
bool MentionsPackage(const std::string& path) {
  size_t n = sizeof(kPackageExtension) - 1;
  for (size_t i = 0; i + n <= path.size(); ++i)
    if (strncasecmp(path.c_str() + i, kPackageExtension, n) == 0) return true;
  return false;
}

// The components of a path with "." dropped and ".." taking back the one before it
// (never above the start).
std::vector<std::string> NormalComponents(const std::string& path) {
  std::vector<std::string> parts;
  size_t i = 0;
  // Runs once more when i equals the size; the empty part found there is skipped, and end + 1 then
  // ends the loop.
  while (i <= path.size()) {
    size_t end = path.find_first_of("\\/", i);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(i, end - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = end + 1;
  }
  return parts;
}

}  // namespace

TSkinPackageReader::~TSkinPackageReader() = default;

TSkinPackageReader& TSkinPackageReader::Default() {
  // Never destroyed: file streams may still be opened while the process winds down.
  static auto* reader = new TSkinPackageReader();
  return *reader;
}

bool TSkinPackageReader::Locate(const std::string& path, Location& where) {
  if (!MentionsPackage(path)) return false;
  std::vector<std::string> parts = NormalComponents(path);
  std::string prefix = !path.empty() && (path[0] == '\\' || path[0] == '/') ? std::string(1, path[0]) : "";
  // The last component is not tried as a package, so a path to the package file itself is not
  // owned and a located member is never empty.
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    if (i > 0) prefix += '\\';
    prefix += parts[i];
    if (!EndsWithPackageExtension(parts[i])) continue;
    std::string host;
    struct stat info;
    // A real folder named like a package is passed over and the search goes on deeper; the first
    // regular file with the extension wins.
    if (!platform::StatHostPath(prefix, host, info) || !S_ISREG(info.st_mode)) continue;
    where.package = host;
    where.modified = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    where.size = int64_t(info.st_size);
    where.member.clear();
    // For "\skins\a.cskin\icons\b.png" the package is found at i = 1, and parts 2 and 3 join to
    // "icons/b.png".
    for (size_t j = i + 1; j < parts.size(); ++j) where.member += (j > i + 1 ? "/" : "") + parts[j];
    return true;
  }
  return false;
}

// The map owns the archive, and a later call may replace or erase it, so the pointer must not
// outlive the caller's hold on the lock.
TZipArchive* TSkinPackageReader::OpenArchive(const Location& where, std::string& error) {
  Archive& cached = archives_[where.package];
  // Time and size must both match, so a package replaced on disk is opened again instead of being
  // read with the old directory.
  if (cached.archive && cached.modified == where.modified && cached.size == where.size)
    return cached.archive.get();
  auto archive = std::make_unique<TZipArchive>();
  std::string why;
  if (!archive->Open(where.package, why)) {
    error = "not a skin package: " + why;
    // Removes the entry that the lookup above may just have created, or the outdated archive. The
    // reference "cached" dangles from here on.
    archives_.erase(where.package);
    return nullptr;
  }
  cached.archive = std::move(archive);
  cached.modified = where.modified;
  cached.size = where.size;
  return cached.archive.get();
}

bool TSkinPackageReader::Owns(const std::string& path) {
  Location where;
  return Locate(path, where);
}

bool TSkinPackageReader::Exists(const std::string& path) {
  return ExistsOwned(path) == Answer::kYes;
}

TPackageReaderKDX::Answer TSkinPackageReader::ExistsOwned(const std::string& path) {
  Location where;
  if (!Locate(path, where)) return Answer::kOutside;
  std::lock_guard<std::mutex> hold(lock_);
  std::string error;
  TZipArchive* archive = OpenArchive(where, error);
  // A package that cannot be opened answers kNo, not kOutside, because the path still belongs to
  // it.
  return archive && archive->Find(where.member) >= 0 ? Answer::kYes : Answer::kNo;
}

bool TSkinPackageReader::Read(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  Answer read = ReadOwned(path, bytes, error);
  if (read == Answer::kOutside) error = "not inside a skin package";
  return read == Answer::kYes;
}

TPackageReaderKDX::Answer TSkinPackageReader::ReadOwned(const std::string& path, std::vector<uint8_t>& bytes,
                                                        std::string& error) {
  Location where;
  if (!Locate(path, where)) return Answer::kOutside;
  // Held during the read too, since another thread could otherwise replace the archive in use.
  std::lock_guard<std::mutex> hold(lock_);
  return ReadMember(where, bytes, error) ? Answer::kYes : Answer::kNo;
}

bool TSkinPackageReader::ReadMember(const Location& where, std::vector<uint8_t>& bytes, std::string& error) {
  TZipArchive* archive = OpenArchive(where, error);
  if (!archive) return false;
  int64_t index = archive->Find(where.member);
  if (index < 0) {
    error = "no such file in the package";
    return false;
  }
  // Checked before reading, so a damaged size entry does not lead to a huge read; exactly 64 MiB
  // still passes.
  if (archive->SizeOf(index) > uint64_t(kMaxMemberBytes)) {
    error = "file too large";
    return false;
  }
  if (archive->Read(index, bytes, error)) return true;
  // Drops whatever a failed read left behind, so callers do not see partial contents.
  bytes.clear();
  return false;
}

bool TSkinPackageReader::Checksum(const std::string& path, uint64_t& size, uint32_t& crc) {
  Location where;
  if (!Locate(path, where)) return false;
  std::lock_guard<std::mutex> hold(lock_);
  std::string error;
  TZipArchive* archive = OpenArchive(where, error);
  int64_t index = archive != nullptr ? archive->Find(where.member) : -1;
  if (index < 0) return false;
  // The outputs are written on success alone.
  size = archive->SizeOf(index);
  crc = archive->CrcOf(index);
  return true;
}
