/*
 * Carries out the Win32 file, stream device and directory search calls on POSIX descriptors and a
 * table of device factories. CreateFileW looks in the table first and opens a host path only when
 * no device has the name; either way the result is a FileObject behind a handle. The calls that
 * take a file handle look that object up and pass the work to its virtual methods. A search
 * collects its matching names once in FindFirstFileW, and FindNextFileW then walks that list.
 * Failures leave their reason in SetLastError, mostly translated from errno.
 */
#include "platform/win32/Files.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "platform/win32/DevicePath.h"
#include "platform/win32/Utf.h"
#include "platform/win32/WriteWhole.h"

namespace platform {

// The base versions refuse, so a device overrides just the operations it supports. The count is
// zeroed so that a caller who ignores the result sees no stale value.
BOOL FileObject::Read(void*, DWORD, DWORD* read) {
  if (read) *read = 0;
  SetLastError(ERROR_INVALID_FUNCTION);
  return FALSE;
}

BOOL FileObject::Write(const void*, DWORD, DWORD* written) {
  if (written) *written = 0;
  SetLastError(ERROR_INVALID_FUNCTION);
  return FALSE;
}

DWORD FileObject::Seek(LONG, DWORD) {
  SetLastError(ERROR_INVALID_FUNCTION);
  return INVALID_SET_FILE_POINTER;
}

DWORD FileObject::Size() {
  SetLastError(ERROR_INVALID_FUNCTION);
  return INVALID_FILE_SIZE;
}

BOOL FileObject::Truncate() {
  SetLastError(ERROR_INVALID_FUNCTION);
  return FALSE;
}

BOOL FileObject::IoControl(DWORD, const void*, DWORD, void*, DWORD, DWORD* returned) {
  if (returned) *returned = 0;
  SetLastError(ERROR_INVALID_FUNCTION);
  return FALSE;
}

namespace {

// Pass errno straight from the failed call, before another call can change it. Values not listed
// become ERROR_GEN_FAILURE.
DWORD ErrorFromErrno(int e) {
  switch (e) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
      return ERROR_ACCESS_DENIED;
    case EEXIST:
      return ERROR_FILE_EXISTS;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case ENAMETOOLONG:
      return ERROR_INVALID_NAME;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case ENOTEMPTY:
      return ERROR_ACCESS_DENIED;
    case ENOSPC:
    case EFBIG:
      return ERROR_DISK_FULL;
    default:
      return ERROR_GEN_FAILURE;
  }
}

// Owns the descriptor and closes it on destruction. The file position is the descriptor's own, so
// Read, Write, Seek and Truncate all share it.
class HostFile : public FileObject {
 public:
  explicit HostFile(int fd) : fd_(fd) {}
  ~HostFile() override { ::close(fd_); }

  // Repeats short reads until size bytes or the end of the file. Asking for 100 bytes with 30 left
  // reads 30, then 0, and returns TRUE with a count of 30; at the very end the count is 0, still
  // with TRUE.
  BOOL Read(void* buffer, DWORD size, DWORD* read) override {
    DWORD total = 0;
    while (total < size) {
      ssize_t n = ::read(fd_, static_cast<char*>(buffer) + total, size - total);
      // A signal interrupted the call before any data moved, so it is simply repeated.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        // Bytes read before the error are still reported, as the position has moved past them.
        if (read) *read = total;
        SetLastError(ErrorFromErrno(errno));
        return FALSE;
      }
      if (n == 0) break;
      total += static_cast<DWORD>(n);
    }
    if (read) *read = total;
    return TRUE;
  }

  BOOL Write(const void* buffer, DWORD size, DWORD* written) override {
    DWORD total = 0;
    while (total < size) {
      ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + total, size - total);
      if (n < 0 && errno == EINTR) continue;
      // A write of 0 bytes counts as a failure too, or the loop would never end.
      if (n <= 0) {
        if (written) *written = total;
        SetLastError(n < 0 ? ErrorFromErrno(errno) : ERROR_WRITE_FAULT);
        return FALSE;
      }
      total += static_cast<DWORD>(n);
    }
    if (written) *written = total;
    return TRUE;
  }

  DWORD Seek(LONG distance, DWORD method) override {
    // Any method other than FILE_CURRENT and FILE_END counts from the start.
    int whence = method == FILE_CURRENT ? SEEK_CUR : method == FILE_END ? SEEK_END : SEEK_SET;
    off_t at = ::lseek(fd_, distance, whence);
    // 0xFFFFFFFF is INVALID_SET_FILE_POINTER, so 0xFFFFFFFE is the highest position that can be
    // returned.
    if (at < 0 || at > 0xFFFFFFFEll) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_SET_FILE_POINTER;
    }
    return static_cast<DWORD>(at);
  }

  DWORD Size() override {
    struct stat st;
    if (::fstat(fd_, &st) != 0) {
      SetLastError(ErrorFromErrno(errno));
      return INVALID_FILE_SIZE;
    }
    // Larger files are reported as 0xFFFFFFFE, one below INVALID_FILE_SIZE, so that a size is not
    // taken for an error.
    return static_cast<DWORD>(std::min<off_t>(st.st_size, 0xFFFFFFFEll));
  }

  // fsync gives EINVAL for a descriptor that cannot be synchronised, such as a pipe; there is
  // nothing to flush then, which counts as success.
  BOOL Flush() override { return ::fsync(fd_) == 0 || errno == EINVAL ? TRUE : FALSE; }

  // Makes the current position the end of the file. A position beyond the old end lengthens the
  // file, and the new part reads as zeros.
  BOOL Truncate() override {
    off_t at = ::lseek(fd_, 0, SEEK_CUR);
    if (at < 0 || ::ftruncate(fd_, at) != 0) {
      SetLastError(ErrorFromErrno(errno));
      return FALSE;
    }
    return TRUE;
  }

 private:
  int fd_;
};

// Keys are upper-cased by UpperAscii, and each lookup must do the same. Hold lock for any use of
// factories.
struct DeviceTable {
  std::mutex lock;
  std::map<std::u16string, StreamDeviceFactory> factories;
};

// Built on first use, so a registration made during static initialisation finds it ready.
DeviceTable& Devices() {
  static DeviceTable table;
  return table;
}

// Turns "com1:" into "COM1:"; letters outside a to z stay as they are and so must match exactly.
std::u16string UpperAscii(std::u16string s) {
  for (auto& c : s)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return s;
}

// One search in progress: folder has no slash at its end unless it is "/" itself, and next is the
// index of the first name not yet tried.
class FindState : public FindObject {
 public:
  std::string folder;
  std::vector<std::string> names;
  size_t next = 0;
};

// False when stat fails, for instance on a file deleted since the names were collected or a link
// that leads nowhere; callers then go on to the next name.
bool FillFindData(const FindState& state, const std::string& name, WIN32_FIND_DATAW* data) {
  struct stat st;
  std::string full = state.folder + "/" + name;
  if (::stat(full.c_str(), &st) != 0) return false;
  *data = WIN32_FIND_DATAW{};
  data->dwFileAttributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (!(st.st_mode & S_IWUSR)) data->dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
  // The size is split into two halves: 5 GiB, 0x140000000, gives a low part of 0x40000000 and a
  // high part of 1.
  data->nFileSizeLow = static_cast<DWORD>(st.st_size & 0xFFFFFFFF);
  data->nFileSizeHigh = static_cast<DWORD>(static_cast<uint64_t>(st.st_size) >> 32);
  // FILETIME counts 100 ns steps since 1601.
  uint64_t ticks = (static_cast<uint64_t>(st.st_mtime) + 11644473600ull) * 10000000ull;
  data->ftLastWriteTime = {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  // The modification time stands in for the creation and access times as well.
  data->ftCreationTime = data->ftLastAccessTime = data->ftLastWriteTime;
  std::u16string wide = ToUtf16(name);
  // Longer names are cut to leave room for the closing zero in cFileName.
  size_t n = std::min<size_t>(wide.size(), MAX_PATH - 1);
  std::copy(wide.begin(), wide.begin() + n, data->cFileName);
  data->cFileName[n] = 0;
  return true;
}

}  // namespace

// A second registration under the same name, in whatever ASCII case, replaces the first.
void RegisterStreamDevice(const std::u16string& name, StreamDeviceFactory factory) {
  std::lock_guard<std::mutex> lock(Devices().lock);
  Devices().factories[UpperAscii(name)] = std::move(factory);
}

// Affects later opens only; objects already made by the factory live on behind their handles.
void UnregisterStreamDevice(const std::u16string& name) {
  std::lock_guard<std::mutex> lock(Devices().lock);
  Devices().factories.erase(UpperAscii(name));
}

bool IsStreamDeviceName(const std::u16string& name) {
  std::lock_guard<std::mutex> lock(Devices().lock);
  return Devices().factories.count(UpperAscii(name)) != 0;
}

}  // namespace platform

using platform::FileObject;

namespace {

// Null, with ERROR_INVALID_HANDLE set, when the handle is not a file or device. The shared pointer
// keeps the object alive during the call even if the handle is closed meanwhile.
std::shared_ptr<FileObject> FileFor(HANDLE handle) {
  auto file = platform::FindHandleAs<FileObject>(handle);
  if (!file) SetLastError(ERROR_INVALID_HANDLE);
  return file;
}

}  // namespace

HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES, DWORD creation, DWORD,
                   HANDLE) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_NAME);
    return INVALID_HANDLE_VALUE;
  }
  std::u16string wide(name);
  platform::StreamDeviceFactory factory;
  {
    // The factory is copied under the lock but called after its release, so a factory may use the
    // device table itself without a deadlock.
    std::lock_guard<std::mutex> lock(platform::Devices().lock);
    auto it = platform::Devices().factories.find(platform::UpperAscii(wide));
    if (it != platform::Devices().factories.end()) factory = it->second;
  }
  if (factory) {
    auto device = factory(access, share, creation);
    if (!device) {
      // An error the factory has set is kept; this one only fills in when there is none.
      if (GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_FILE_NOT_FOUND);
      return INVALID_HANDLE_VALUE;
    }
    SetLastError(ERROR_SUCCESS);
    return platform::AddHandle(device);
  }
  // Tested before the path is mapped, so that CREATE_ALWAYS on "COM9:" does not leave a host file
  // of that name.
  if (wide.size() >= 2 && wide.back() == u':') {
    // A device name that no driver answers to.
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }

  std::string path = platform::HostPath(name);
  // O_CLOEXEC keeps the descriptor out of programs this process starts. Access with neither read
  // nor write opens for reading, as POSIX needs one of the modes.
  int flags = O_CLOEXEC;
  if ((access & GENERIC_READ) && (access & GENERIC_WRITE))
    flags |= O_RDWR;
  else if (access & GENERIC_WRITE)
    flags |= O_WRONLY;
  else
    flags |= O_RDONLY;
  // Must be found out before open, which may create the file; afterwards old and new look alike.
  bool existed = ::access(path.c_str(), F_OK) == 0;
  switch (creation) {
    case CREATE_NEW:
      // With O_EXCL the open itself fails with EEXIST when the name is taken, so no separate check
      // is needed.
      flags |= O_CREAT | O_EXCL;
      break;
    case CREATE_ALWAYS:
      flags |= O_CREAT | O_TRUNC;
      break;
    case OPEN_ALWAYS:
      flags |= O_CREAT;
      break;
    case TRUNCATE_EXISTING:
      flags |= O_TRUNC;
      break;
    case OPEN_EXISTING:
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_HANDLE_VALUE;
  }
  struct stat st;
  // Opening a folder for reading would succeed on the host, so folders are refused here.
  if (existed && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) {
    SetLastError(platform::ErrorFromErrno(errno));
    return INVALID_HANDLE_VALUE;
  }
  // The last error is set on success too: it tells callers of CREATE_ALWAYS and OPEN_ALWAYS
  // whether the file was already there.
  SetLastError(existed && (creation == CREATE_ALWAYS || creation == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                 : ERROR_SUCCESS);
  return platform::AddHandle(std::make_shared<platform::HostFile>(fd));
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED) {
  auto object = FileFor(file);
  if (!object) {
    if (read) *read = 0;
    return FALSE;
  }
  return object->Read(buffer, size, read);
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD written, LPOVERLAPPED) {
  auto object = FileFor(file);
  if (!object) {
    if (written) *written = 0;
    return FALSE;
  }
  return object->Write(buffer, size, written);
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method) {
  auto object = FileFor(file);
  if (!object) return INVALID_SET_FILE_POINTER;
  if (distanceHigh) *distanceHigh = 0;
  return object->Seek(distance, method);
}

DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh) {
  auto object = FileFor(file);
  // The high half is always 0, because Size() returns the whole result in 32 bits.
  if (sizeHigh) *sizeHigh = 0;
  return object ? object->Size() : INVALID_FILE_SIZE;
}

BOOL SetEndOfFile(HANDLE file) {
  auto object = FileFor(file);
  return object ? object->Truncate() : FALSE;
}

BOOL FlushFileBuffers(HANDLE file) {
  auto object = FileFor(file);
  return object ? object->Flush() : FALSE;
}

// A HostFile does not override IoControl, so on an ordinary file this fails with
// ERROR_INVALID_FUNCTION.
BOOL DeviceIoControl(HANDLE device, DWORD code, LPVOID in, DWORD inSize, LPVOID out, DWORD outSize,
                     LPDWORD returned, LPOVERLAPPED) {
  auto object = FileFor(device);
  if (!object) {
    if (returned) *returned = 0;
    return FALSE;
  }
  return object->IoControl(code, in, inSize, out, outSize, returned);
}

// Reads errno, so the host call belongs directly in its argument, as the callers here do;
// temporary path strings are then destroyed only after Report has returned.
static BOOL Report(bool ok) {
  if (!ok) SetLastError(platform::ErrorFromErrno(errno));
  return ok ? TRUE : FALSE;
}

BOOL DeleteFileW(LPCWSTR name) {
  std::string path = platform::HostPath(name);
  struct stat st;
  // stat follows links, so a link to a folder is refused as well as the folder itself.
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return Report(::unlink(path.c_str()) == 0);
}

BOOL MoveFileW(LPCWSTR from, LPCWSTR to) {
  std::string target = platform::HostPath(to);
  // rename would silently replace an existing file, so a taken target is refused first.
  if (::access(target.c_str(), F_OK) == 0) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  return Report(::rename(platform::HostPath(from).c_str(), target.c_str()) == 0);
}

// Written whole, as every file: a full card or a crash during the copy leaves the previous file.
BOOL CopyFileW(LPCWSTR from, LPCWSTR to, BOOL failIfExists) {
  std::string source;
  struct stat st;
  bool found = platform::StatHostPath(platform::ToUtf8(from), source, st);
  std::string target = platform::HostPath(to);
  // A folder or other special file as the source is also reported as not found.
  if (!found || !S_ISREG(st.st_mode)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  // lstat does not follow links, so a link that leads nowhere still counts as existing. st is
  // reused here; the source's details are no longer needed.
  if (failIfExists && ::lstat(target.c_str(), &st) == 0) {
    SetLastError(ERROR_FILE_EXISTS);
    return FALSE;
  }
  if (!platform::CopyFileWhole(source, target)) {
    // The source was there: a name that is missing now is the target's folder.
    SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : platform::ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

BOOL CreateDirectoryW(LPCWSTR name, LPSECURITY_ATTRIBUTES) {
  std::string path = platform::HostPath(name);
  if (::mkdir(path.c_str(), 0755) == 0) return TRUE;
  // An existing name gives ERROR_ALREADY_EXISTS here, where ErrorFromErrno would say
  // ERROR_FILE_EXISTS.
  SetLastError(errno == EEXIST ? ERROR_ALREADY_EXISTS : platform::ErrorFromErrno(errno));
  return FALSE;
}

BOOL RemoveDirectoryW(LPCWSTR name) {
  return Report(::rmdir(platform::HostPath(name).c_str()) == 0);
}

// Every failure, a null name included, is reported as ERROR_FILE_NOT_FOUND.
DWORD GetFileAttributesW(LPCWSTR name) {
  struct stat st;
  std::string path;
  if (!name || !platform::StatHostPath(platform::ToUtf8(name), path, st)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (!(st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes;
}

HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data) {
  if (!pattern || !*pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string text = platform::ToUtf8(pattern);
  // "\Temp\*.txt" splits into "\Temp\" and "*.txt". The folder keeps its separator, so "\*" gives
  // "\", the device root, and not an empty string, which would mean the current folder.
  size_t cut = text.find_last_of("\\/");
  std::string folderPart = cut == std::string::npos ? std::string() : text.substr(0, cut + 1);
  std::string mask = cut == std::string::npos ? text : text.substr(cut + 1);
  // fnmatch would demand a dot in the name, but "*.*" stands for all files, those without an
  // extension included.
  if (mask == "*.*") mask = "*";
  auto state = std::make_shared<platform::FindState>();
  state->folder = folderPart.empty() ? "." : platform::HostPath(folderPart);
  if (!state->folder.empty() && state->folder.size() > 1 && state->folder.back() == '/')
    state->folder.pop_back();
  // With ec passed, a folder that cannot be opened gives an empty loop instead of an exception,
  // and ec selects the error reported at the end.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(state->folder, ec)) {
    std::string name = entry.path().filename().string();
    // Case is ignored, so "*.TXT" finds "a.txt", and a backslash in the mask is an ordinary
    // character.
    if (::fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD | FNM_NOESCAPE) == 0) state->names.push_back(name);
  }
  // The host lists entries in no fixed order; sorting makes the results repeatable.
  std::sort(state->names.begin(), state->names.end());
  // Names whose details can no longer be read are skipped, so a handle is returned only with data
  // filled in.
  while (state->next < state->names.size()) {
    if (platform::FillFindData(*state, state->names[state->next++], data)) {
      SetLastError(ERROR_SUCCESS);
      return platform::AddHandle(state);
    }
  }
  SetLastError(ec ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND);
  return INVALID_HANDLE_VALUE;
}

BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW data) {
  auto state = platform::FindHandleAs<platform::FindState>(find);
  if (!state || !data) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // next moves on even for a skipped name, so each name is tried once. After the last one, further
  // calls keep failing with ERROR_NO_MORE_FILES.
  while (state->next < state->names.size())
    if (platform::FillFindData(*state, state->names[state->next++], data)) return TRUE;
  SetLastError(ERROR_NO_MORE_FILES);
  return FALSE;
}

BOOL FindClose(HANDLE find) {
  // A handle of another kind, such as an open file, is refused and stays open.
  if (!platform::FindHandleAs<platform::FindObject>(find)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return CloseHandle(find);
}
