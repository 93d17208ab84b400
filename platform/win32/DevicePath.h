// Device paths ("\Storage Card\Lumtra\x.txt", "\System\y") live below one device root
// folder on the host. A path that begins with a backslash is a device path, whose "." and
// ".." are resolved within it so that it never leaves the device root, nor does a link
// below the root that points out of it; any other path is a host path (the program's own
// folders lie outside the root by design and are reached that way) whose backslashes
// become slashes. Where a component does not exist as written it is matched without regard
// to case, as the device's file system does.
#pragma once

#include <sys/stat.h>

#include <string>
#include <system_error>

namespace platform {

// The root comes from SetDeviceRoot, else the LUMTRA_DEVICE_ROOT environment variable,
// else "./device".
void SetDeviceRoot(const std::string& hostFolder);
std::string DeviceRoot();

// The folders every device has from its first start: the root and "\System",
// "\Storage Card", "\My Documents" and "\Temp" below it, each made where missing. False,
// with the reason in ec, when one cannot be made.
bool MakeDeviceFolders(std::error_code& ec);

// Host path (UTF-8) for a device or host path given in UTF-8 or UTF-16. A device path
// through a link that leads out of the root maps to a path below /dev/null, which no
// read, write or listing gets through.
//
// Only the program's own names (its folders, the command line's files) may be host paths:
// a name read from data (skins, pages, GPX, places, catalogues, settings) reaches here
// with its leading backslash, or joined to a folder of the program's, never alone.
std::string HostPath(const std::string& path);
std::string HostPath(const char16_t* path);

// HostPath and what stat says of the host path, looked up once where the path exists as
// written; false (with errno set) when stat fails.
bool StatHostPath(const std::string& path, std::string& host, struct stat& info);

// Opens a host path for reading where it exists as written, as most of the program's own
// paths do: one lookup instead of StatHostPath's and then the open's. The descriptor (with
// `host`, what HostPath gives then, and fstat's `info`), or -1 for a device path, a path
// ending with a separator, or one that does not open as written, which callers then map.
int OpenAsWritten(const std::string& path, std::string& host, struct stat& info);

// A device path begins with a backslash.
inline bool IsDevicePath(const std::string& path) {
  return !path.empty() && path[0] == '\\';
}

// True when the host path, its links followed, stays at or below the host folder
// `rootFolder` (its links followed too).
bool StaysBelow(const std::string& rootFolder, const std::string& hostPath);

// A path as messages show it, with one kind of separator: backslashes for a device path,
// slashes for a host path.
std::string ShownPath(const std::string& path);

}  // namespace platform
