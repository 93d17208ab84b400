// Device paths ("\Storage Card\Lumtra\x.txt", "\System\y") live below one device root
// folder on the host. A path that begins with a backslash is a device path, whose "." and
// ".." are resolved within it so that it never leaves the device root; any other path is
// a host path (the program's own folders lie outside the root by design and are reached
// that way) whose backslashes become slashes. Where a component does not exist as written
// it is matched without regard to case, as the device's file system does.
#pragma once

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

// Host path (UTF-8) for a device or host path given in UTF-8 or UTF-16.
std::string HostPath(const std::string& path);
std::string HostPath(const char16_t* path);

// A path as messages show it, with one kind of separator: backslashes for a device path,
// slashes for a host path.
std::string ShownPath(const std::string& path);

}  // namespace platform
