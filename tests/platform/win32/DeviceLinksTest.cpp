// Links below the device root that point out of it, and names that try to climb out: every
// way the program reaches a device file (open, create, append, copy, move, delete, list,
// make a folder, the write-whole function, the registry) stays inside the root. A link that
// stays inside the root works as the folder or file it names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "platform/win32/DevicePath.h"
#include "platform/win32/Files.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/Registry.h"
#include "platform/win32/Utf.h"
#include "platform/win32/WriteWhole.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

std::string ReadHost(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every file below a folder with its content (links as their targets).
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().string().substr(folder.size());
    if (it->is_symlink())
      files[name] = "-> " + fs::read_symlink(it->path()).string();
    else if (it->is_regular_file())
      files[name] = ReadHost(it->path().string());
    else
      files[name] = "<folder>";
  }
  return files;
}

// Reads a device file through the Windows layer; empty when it cannot be opened.
std::string ReadDevice(const char16_t* name) {
  HANDLE file = CreateFileW(name, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::string();
  char buffer[256] = {};
  DWORD read = 0;
  ReadFile(file, buffer, sizeof buffer - 1, &read, nullptr);
  CloseHandle(file);
  return std::string(buffer, read);
}

bool WriteDevice(const char16_t* name, DWORD creation) {
  HANDLE file = CreateFileW(name, GENERIC_WRITE, 0, nullptr, creation, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, "written", 7, &written, nullptr);
  CloseHandle(file);
  return ok;
}

// Every way in, tried on the device path `name` (a file) and its folder `folder`.
std::string TryEverything(const std::u16string& folder, const std::u16string& name) {
  std::string read = ReadDevice(name.c_str());
  WriteDevice(name.c_str(), OPEN_EXISTING);
  WriteDevice(name.c_str(), CREATE_ALWAYS);
  WriteDevice((folder + u"\\created.txt").c_str(), CREATE_NEW);
  std::ofstream(platform::HostPath(name.c_str()), std::ios::app) << "appended";
  platform::WriteFileWhole(platform::HostPath((folder + u"\\whole.txt").c_str()), std::string("whole"));
  CopyFileW(u"\\inside.txt", (folder + u"\\copy.txt").c_str(), FALSE);
  MoveFileW(u"\\movable.txt", (folder + u"\\moved.txt").c_str());
  CreateDirectoryW((folder + u"\\made").c_str(), nullptr);
  DeleteFileW((folder + u"\\victim.txt").c_str());
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + u"\\*").c_str(), &found);
  std::string listed;
  if (search != INVALID_HANDLE_VALUE) {
    do listed += platform::ToUtf8(found.cFileName) + " ";
    while (FindNextFileW(search, &found));
    FindClose(search);
  }
  return read + "|" + listed;
}

class DeviceLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFolders();
    platform::SetDeviceRoot(root);
  }
  // The two folders as they start; a case starts from them afresh, so that what an earlier
  // case changed outside hides nothing from the next.
  void MakeFolders() {
    fs::remove_all(root);
    fs::remove_all(outside);
    temp.Write("outside/secret.txt", "secret");
    temp.Write("outside/victim.txt", "victim");
    temp.Write("device/inside.txt", "inside");
    temp.Write("device/movable.txt", "movable");
    temp.Write("device/Storage Card/Lumtra/settings.txt", "settings");
  }
  void TearDown() override { platform::SetDeviceRoot(""); }

  TempDir temp;
  const std::string root = temp / "device";
  const std::string outside = temp / "outside";
};

TEST_F(DeviceLinks, NothingIsReadOrWrittenOutsideTheRoot) {
  struct Case {
    const char* name;
    std::function<void(const std::string& root, const std::string& outside)> make;
    std::u16string folder, file;
  } cases[] = {
      {"folder link, absolute", [](auto& r, auto& o) { fs::create_directory_symlink(o, r + "/Card"); },
       u"\\Card", u"\\Card\\secret.txt"},
      {"folder link, relative", [](auto& r, auto&) { fs::create_directory_symlink("../outside", r + "/Up"); },
       u"\\Up", u"\\Up\\secret.txt"},
      {"folder link in a folder, other case",
       [](auto& r, auto& o) { fs::create_directory_symlink(o, r + "/Storage Card/Maps"); },
       u"\\storage card\\MAPS", u"\\storage card\\maps\\SECRET.TXT"},
      {"chain through a link inside",
       [](auto& r, auto& o) {
         fs::create_directory_symlink(o, r + "/Far");
         fs::create_directory_symlink("Far", r + "/Near");
       },
       u"\\Near", u"\\Near\\secret.txt"},
      {"file link",
       [](auto& r, auto& o) { fs::create_symlink(o + "/secret.txt", r + "/Storage Card/s.txt"); },
       u"\\Storage Card", u"\\Storage Card\\s.txt"},
      {"dangling file link",
       [](auto& r, auto& o) { fs::create_symlink(o + "/new.txt", r + "/Storage Card/Lumtra/Lumtra.log"); },
       u"\\Storage Card\\Lumtra", u"\\Storage Card\\Lumtra\\Lumtra.log"},
      {"loop", [](auto& r, auto&) { fs::create_symlink("loop", r + "/loop"); }, u"\\loop", u"\\loop\\x.txt"},
      {"climbing names", [](auto&, auto&) {}, u"\\..\\outside", u"\\..\\..\\outside\\secret.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeFolders();
    c.make(root, outside);
    const auto before = Snapshot(outside);
    const std::string seen = TryEverything(c.folder, c.file);
    EXPECT_EQ(Snapshot(outside), before);
    EXPECT_EQ(seen.find("secret"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("victim"), std::string::npos) << seen;
  }
}

// A link that stays below the root is followed like the folder it names.
TEST_F(DeviceLinks, ALinkInsideTheRootIsFollowed) {
  fs::create_directory_symlink("Storage Card", root + "/SD Card");
  fs::create_symlink("settings.txt", root + "/Storage Card/Lumtra/current.txt");
  EXPECT_EQ(ReadDevice(u"\\SD Card\\Lumtra\\settings.txt"), "settings");
  EXPECT_EQ(ReadDevice(u"\\Storage Card\\Lumtra\\current.txt"), "settings");
  EXPECT_TRUE(WriteDevice(u"\\SD Card\\Lumtra\\new.txt", CREATE_NEW));
  EXPECT_EQ(temp.Read("device/Storage Card/Lumtra/new.txt"), "written");
}

// The registry file is the device root's: a link of that name pointing at another root's
// registry is not read, and the next change replaces the link with the root's own file.
TEST_F(DeviceLinks, TheRegistryDoesNotFollowALinkOut) {
  auto create = [](const char16_t* name) {
    HKEY key = nullptr;
    LONG result = RegCreateKeyExW(HKEY_LOCAL_MACHINE, name, 0, nullptr, 0, 0, nullptr, &key, nullptr);
    RegCloseKey(key);
    return result;
  };
  platform::SetDeviceRoot(outside);
  ASSERT_EQ(create(u"Outside"), ERROR_SUCCESS);
  platform::SetDeviceRoot(root);
  fs::create_symlink(outside + "/registry.dat", root + "/registry.dat");
  const auto before = Snapshot(outside);
  platform::ReloadRegistry();
  HKEY key = nullptr;
  EXPECT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Outside", 0, 0, &key), ERROR_SUCCESS);
  EXPECT_EQ(create(u"Inside"), ERROR_SUCCESS);
  EXPECT_EQ(Snapshot(outside), before);
  EXPECT_FALSE(fs::is_symlink(root + "/registry.dat"));
}

}  // namespace
