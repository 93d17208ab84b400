/*
 * Checks the path from a device name to a host file, and the kernel-style calls built around it:
 * files, searches, stream devices, events, ticks and waits. Path tests compare the mapped string
 * with the expected host path, while file tests write through one spelling and read through
 * another. The device root is shared state, so a test that sets it empties it again at its end.
 * Clock tests replace real time with a manual clock, which makes sleeps and timeouts exact and
 * immediate.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Files.h"
#include "platform/win32/Kernel.h"
#include "support/TempDir.h"

using testing_support::TempDir;

namespace {

// Gives a test its own temporary folder as the device root. The folder is a member, so it exists
// before SetUp and is destroyed after TearDown; the root is emptied before its folder goes away.
class DeviceRootTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetDeviceRoot(dir.path()); }
  void TearDown() override { platform::SetDeviceRoot(""); }
  TempDir dir;
};

// Components that exist take the host's spelling, and those that do not, such as new.txt or
// System, keep the spelling they came with. A trailing separator survives, and a host path may
// contain backslashes too.
TEST_F(DeviceRootTest, DevicePathsMapBelowTheRootIgnoringCase) {
  dir.Write("Storage Card/Lumtra/LmKeys.cxml", "x");
  struct Case {
    std::string in, out;
  } cases[] = {
      {"\\Storage Card\\Lumtra\\LmKeys.cxml", dir / "Storage Card/Lumtra/LmKeys.cxml"},
      {"\\storage card\\LUMTRA\\lmkeys.CXML", dir / "Storage Card/Lumtra/LmKeys.cxml"},
      {"\\Storage Card\\Lumtra\\new.txt", dir / "Storage Card/Lumtra/new.txt"},
      {"\\System\\", dir / "System/"},
      {dir / "Storage Card\\Lumtra", dir / "Storage Card/Lumtra"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::HostPath(c.in), c.out) << c.in;
}

// HostPath and StatHostPath must agree on the mapped path, also when nothing is found. Matching
// without regard to case goes component by component, and from the first missing one the rest
// stays as given. The two cases with None and ".." differ on purpose: in a device path the pair is
// folded away before the lookup, so the file is found; in a host path it stays, and the host fails
// on the missing folder.
TEST_F(DeviceRootTest, HostPathsMatchNamesOfAnotherCaseAndStatWhatTheyMapTo) {
  std::string keys = dir.Write("Storage Card/Lumtra/LmKeys.cxml", "abc");
  struct Case {
    std::string in, out;
    bool found;
  } cases[] = {
      {keys, keys, true},
      {dir / "Storage Card/Lumtra/lmkeys.CXML", keys, true},
      {dir / "storage card/Lumtra/LMKEYS.cxml", keys, true},
      {dir / "Storage Card/Lumtra/new.txt", dir / "Storage Card/Lumtra/new.txt", false},
      {dir / "Storage Card/Lumtra/LmKeys.cxml/x", keys + "/x", false},
      {dir / "Storage Card/Lumtra/", dir / "Storage Card/Lumtra/", true},
      {"\\storage card\\LUMTRA\\lmkeys.CXML", keys, true},
      {dir / "Storage Card/LUMTRA/lmkeys.cxml", keys, true},
      {dir / "Storage Card/None/x.txt", dir / "Storage Card/None/x.txt", false},
      {dir / "Storage Card/None/Deeper/x.txt", dir / "Storage Card/None/Deeper/x.txt", false},
      {dir / "Storage Card/None/../Lumtra/lmkeys.cxml", dir / "Storage Card/None/../Lumtra/lmkeys.cxml",
       false},
      {"\\Storage Card\\None\\Deeper\\x.txt", dir / "Storage Card/None/Deeper/x.txt", false},
      {"\\STORAGE CARD\\Lumtra\\None\\..\\LmKeys.cxml", keys, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::HostPath(c.in), c.out) << c.in;
    std::string host;
    struct stat info;
    EXPECT_EQ(platform::StatHostPath(c.in, host, info), c.found) << c.in;
    EXPECT_EQ(host, c.out) << c.in;
    // The content "abc" makes the size 3. A folder's size depends on the host's file system, so it
    // is not compared.
    if (c.found && S_ISREG(info.st_mode)) {
      EXPECT_EQ(info.st_size, 3) << c.in;
    }
  }
}

// A fresh root gets the device's fixed folders, with the root itself; a folder already
// there in another case is the device's and stays the only one.
TEST_F(DeviceRootTest, AFreshRootGetsTheDeviceFolders) {
  namespace fs = std::filesystem;
  // Made under the fixture's own folder for the second half of the test; the first half works on
  // another root, whose parent folder does not exist yet either.
  fs::create_directories(dir / "storage card/Lumtra");
  platform::SetDeviceRoot(dir / "fresh/device");
  std::error_code ec;
  EXPECT_TRUE(platform::MakeDeviceFolders(ec)) << ec.message();
  for (const char* folder : {"System", "Storage Card", "My Documents", "Temp"})
    EXPECT_TRUE(fs::is_directory(dir / (std::string("fresh/device/") + folder))) << folder;

  platform::SetDeviceRoot(dir.path());
  EXPECT_TRUE(platform::MakeDeviceFolders(ec)) << ec.message();
  EXPECT_TRUE(fs::is_directory(dir / "storage card/Lumtra"));
  // Means something only on a host whose file system tells case apart.
  EXPECT_FALSE(fs::exists(dir / "Storage Card")) << "matched without regard to case";

  dir.Write("file", "x");
  // A regular file as the root: no folder can be made below it, and both the result and the error
  // code must say so.
  platform::SetDeviceRoot(dir / "file");
  EXPECT_FALSE(platform::MakeDeviceFolders(ec));
  EXPECT_TRUE(ec);
}

// Messages show a path with one kind of separator, the kind its form calls for.
TEST(ShownPath, UsesOneKindOfSeparator) {
  // A leading backslash marks a device path, which is shown with backslashes; anything else is
  // shown with forward slashes, relative names included.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"/opt/lumtra/symbols/skins\\default\\skin.xml", "/opt/lumtra/symbols/skins/default/skin.xml"},
      {"\\Storage Card/Lumtra\\x.txt", "\\Storage Card\\Lumtra\\x.txt"},
      {"skins\\default", "skins/default"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::ShownPath(c.in), c.out) << c.in;
}

// Names from skins, pages and typed file names: whatever their "..", separators and case,
// a device path maps at or below the device root. Host paths (the program's folders) map
// as they are given.
TEST(DevicePath, DotDotNeverLeavesTheDeviceRoot) {
  TempDir dir;
  // The outside folder is a real sibling of the root with a file in it, so one ".." too many would
  // reach something that exists.
  dir.Write("device/Storage Card/Lumtra/LmKeys.cxml", "keys");
  dir.Write("outside/secret.txt", "secret");
  const std::string root = dir / "device";
  platform::SetDeviceRoot(root);
  // A ".." removes the component before it and does nothing at the root. In \Storage
  // Card\..\..\outside\secret.txt the first one removes Storage Card, the second finds nothing
  // left, and the rest lands at outside/secret.txt below the root.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"\\..\\..\\etc\\passwd", root + "/etc/passwd"},
      {"\\..\\outside\\secret.txt", root + "/outside/secret.txt"},
      {"\\Storage Card\\..\\..\\outside\\secret.txt", root + "/outside/secret.txt"},
      {"\\Storage Card/../../../outside/secret.txt", root + "/outside/secret.txt"},
      {"\\STORAGE CARD\\lumtra\\..\\..\\..\\..", root},
      {"\\.\\..\\.\\..\\", root + "/"},
      {"\\..", root},
      {"\\/..//..\\x", root + "/x"},
      {"\\Storage Card\\Lumtra\\..\\LUMTRA\\lmkeys.cxml", root + "/Storage Card/Lumtra/LmKeys.cxml"},
      {"\\storage card\\.\\Lumtra/LmKeys.cxml", root + "/Storage Card/Lumtra/LmKeys.cxml"},
      {"\\Storage Card\\Lumtra\\new\\..\\..\\Lumtra", root + "/Storage Card/Lumtra"},
      {dir / "outside/secret.txt", dir / "outside/secret.txt"},
  };
  // Both sides of the comparison are resolved, since the temporary folder may itself be reached
  // through a link. The weak form also accepts paths whose last parts do not exist.
  const std::string canonicalRoot = std::filesystem::weakly_canonical(root).string();
  for (const auto& c : cases) {
    std::string host = platform::HostPath(c.in);
    EXPECT_EQ(host, c.out) << c.in;
    // The last case is a host path that lies outside the root on purpose, so the prefix check does
    // not apply to it.
    if (c.in[0] != '\\') continue;
    std::string resolved = std::filesystem::weakly_canonical(host).string();
    EXPECT_EQ(resolved.compare(0, canonicalRoot.size(), canonicalRoot), 0) << c.in;
  }
  // The file exists beside the root, but this name maps to outside/secret.txt below the root,
  // where there is none.
  EXPECT_EQ(GetFileAttributesW(u"\\..\\outside\\secret.txt"), INVALID_FILE_ATTRIBUTES);
  platform::SetDeviceRoot("");
}

// One file goes through its whole life: written, closed, reopened under another case, read from an
// offset, and then a second one is found by pattern.
TEST_F(DeviceRootTest, FilesWriteReadSeekAndFind) {
  CreateDirectoryW(u"\\Data", nullptr);
  HANDLE f = CreateFileW(u"\\Data\\a.bin", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  EXPECT_TRUE(WriteFile(f, "hello", 5, &n, nullptr));
  EXPECT_EQ(n, 5u);
  EXPECT_TRUE(CloseHandle(f));
  // A closed handle must be known as invalid, so closing it again fails with an error code rather
  // than touching a freed object.
  EXPECT_FALSE(CloseHandle(f));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

  f = CreateFileW(u"\\DATA\\A.BIN", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetFileSize(f, nullptr), 5u);
  EXPECT_EQ(SetFilePointer(f, 1, nullptr, FILE_BEGIN), 1u);
  char buf[8] = {};
  // Four bytes remain after offset 1 and the buffer holds eight: a short read is a success, and n
  // tells how much of the buffer counts.
  EXPECT_TRUE(ReadFile(f, buf, sizeof buf, &n, nullptr));
  EXPECT_EQ(std::string(buf, n), "ello");
  CloseHandle(f);

  EXPECT_EQ(CreateFileW(u"\\Data\\missing", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  dir.Write("Data/01028-x.s", "");
  WIN32_FIND_DATAW fd;
  // The pattern's extension differs in case from the file's. One file matches, so the next step of
  // the search has to fail.
  HANDLE find = FindFirstFileW(u"\\Data\\01028-*.S", &fd);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_EQ(std::u16string(fd.cFileName), u"01028-x.s");
  EXPECT_FALSE(FindNextFileW(find, &fd));
  EXPECT_TRUE(FindClose(find));
}

// Answers a control call with the control code itself, so the caller can see that its code
// arrived. An output buffer under 4 bytes makes the call fail with nothing written.
class EchoDevice : public platform::FileObject {
 public:
  BOOL IoControl(DWORD code, const void*, DWORD, void* out, DWORD outSize, DWORD* returned) override {
    if (outSize < 4) return FALSE;
    std::memcpy(out, &code, 4);
    *returned = 4;
    return TRUE;
  }
};

// The registered function makes the device object when the name is opened, and the name matches
// without regard to case. After unregistering, the same name no longer opens.
TEST(StreamDevices, RegisteredNamesOpenTheirDevice) {
  platform::RegisterStreamDevice(u"TST1:",
                                 [](DWORD, DWORD, DWORD) { return std::make_shared<EchoDevice>(); });
  HANDLE h = CreateFileW(u"tst1:", 0, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD out = 0, got = 0;
  EXPECT_TRUE(DeviceIoControl(h, 0x1234, nullptr, 0, &out, 4, &got, nullptr));
  EXPECT_EQ(out, 0x1234u);
  CloseHandle(h);
  platform::UnregisterStreamDevice(u"TST1:");
  EXPECT_EQ(CreateFileW(u"TST1:", 0, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
}

// Sleeping and waiting move the manual clock instead of blocking: 500 + 250 gives 750, and the
// wait that times out adds its full 1000 to reach 1750.
TEST(Clock, ManualClockDrivesTicksSleepAndWaits) {
  platform::ScopedManualClock clock(500);
  EXPECT_EQ(GetTickCount(), 500u);
  Sleep(250);
  EXPECT_EQ(GetTickCount(), 750u);
  HANDLE e = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  EXPECT_EQ(WaitForSingleObject(e, 1000), WAIT_TIMEOUT);
  EXPECT_EQ(GetTickCount(), 1750u);
  // Set before the wait, so the wait returns at once. That successful wait uses up the signal, and
  // the next one times out.
  SetEvent(e);
  EXPECT_EQ(WaitForSingleObject(e, 1000), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);  // auto-reset
  CloseHandle(e);
}

TEST(Events, NamedEventsAreSharedAcrossThreads) {
  HANDLE a = CreateEventW(nullptr, TRUE, FALSE, u"BackLightChangeEvent");
  HANDLE b = CreateEventW(nullptr, TRUE, FALSE, u"BackLightChangeEvent");
  // Read directly after the second create, before another call can change the last error. The
  // create still succeeds and returns a handle to the existing event, which is why setting b
  // releases the wait on a.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  std::thread t([&] { SetEvent(b); });
  EXPECT_EQ(WaitForSingleObject(a, INFINITE), WAIT_OBJECT_0);
  t.join();
  CloseHandle(a);
  CloseHandle(b);
}

}  // namespace
