#include "platform/engine/SkinPackage.h"

#include <strings.h>
#include <sys/stat.h>
#include <zip.h>

#include "platform/win32/DevicePath.h"

namespace {

constexpr char kPackageExtension[] = ".cskin";

bool EndsWithPackageExtension(const std::string& component) {
  size_t n = sizeof(kPackageExtension) - 1;
  return component.size() > n && strcasecmp(component.c_str() + component.size() - n, kPackageExtension) == 0;
}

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

bool StatRegularFile(const std::string& host, struct stat& info) {
  return stat(host.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string ZipError(zip_t* archive) {
  return zip_error_strerror(zip_get_error(archive));
}

}  // namespace

TSkinPackageReader::~TSkinPackageReader() {
  for (auto& entry : archives_) zip_discard(entry.second.handle);
}

TSkinPackageReader& TSkinPackageReader::Default() {
  // Never destroyed: file streams may still be opened while the process winds down.
  static auto* reader = new TSkinPackageReader();
  return *reader;
}

bool TSkinPackageReader::Locate(const std::string& path, Location& where) {
  if (!MentionsPackage(path)) return false;
  std::vector<std::string> parts = NormalComponents(path);
  std::string prefix = !path.empty() && (path[0] == '\\' || path[0] == '/') ? std::string(1, path[0]) : "";
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    if (i > 0) prefix += '\\';
    prefix += parts[i];
    if (!EndsWithPackageExtension(parts[i])) continue;
    std::string host = platform::HostPath(prefix);
    struct stat info;
    if (!StatRegularFile(host, info)) continue;
    where.package = host;
    where.member.clear();
    for (size_t j = i + 1; j < parts.size(); ++j) where.member += (j > i + 1 ? "/" : "") + parts[j];
    return true;
  }
  return false;
}

zip* TSkinPackageReader::OpenArchive(const std::string& package, std::string& error) {
  struct stat info;
  if (!StatRegularFile(package, info)) {
    error = "package not found";
    return nullptr;
  }
  Archive& cached = archives_[package];
  if (cached.handle && cached.modified == int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec &&
      cached.size == int64_t(info.st_size))
    return cached.handle;
  zip_discard(cached.handle);
  cached = Archive{};
  int code = 0;
  zip_t* archive = zip_open(package.c_str(), ZIP_RDONLY, &code);
  if (!archive) {
    zip_error_t why;
    zip_error_init_with_code(&why, code);
    error = std::string("not a skin package: ") + zip_error_strerror(&why);
    zip_error_fini(&why);
    archives_.erase(package);
    return nullptr;
  }
  cached.handle = archive;
  cached.modified = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  cached.size = int64_t(info.st_size);
  return archive;
}

int64_t TSkinPackageReader::FindMember(zip* archive, const std::string& member) {
  zip_int64_t index = zip_name_locate(archive, member.c_str(), 0);
  if (index < 0) index = zip_name_locate(archive, member.c_str(), ZIP_FL_NOCASE);
  return index;
}

bool TSkinPackageReader::Owns(const std::string& path) {
  Location where;
  return Locate(path, where);
}

bool TSkinPackageReader::Exists(const std::string& path) {
  Location where;
  if (!Locate(path, where)) return false;
  std::lock_guard<std::mutex> hold(lock_);
  std::string error;
  zip* archive = OpenArchive(where.package, error);
  return archive && FindMember(archive, where.member) >= 0;
}

bool TSkinPackageReader::Read(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  Location where;
  if (!Locate(path, where)) {
    error = "not inside a skin package";
    return false;
  }
  std::lock_guard<std::mutex> hold(lock_);
  zip* archive = OpenArchive(where.package, error);
  if (!archive) return false;
  int64_t index = FindMember(archive, where.member);
  zip_stat_t info;
  if (index < 0 || zip_stat_index(archive, zip_uint64_t(index), 0, &info) != 0 ||
      !(info.valid & ZIP_STAT_SIZE)) {
    error = "no such file in the package";
    return false;
  }
  if (info.size > zip_uint64_t(kMaxMemberBytes)) {
    error = "file too large";
    return false;
  }
  zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(index), 0);
  if (!file) {
    error = ZipError(archive);
    return false;
  }
  bytes.resize(size_t(info.size));
  zip_int64_t got = info.size ? zip_fread(file, bytes.data(), info.size) : 0;
  bool whole = got == zip_int64_t(info.size);
  if (!whole) error = zip_error_strerror(zip_file_get_error(file));
  zip_fclose(file);
  if (!whole) bytes.clear();
  return whole;
}
