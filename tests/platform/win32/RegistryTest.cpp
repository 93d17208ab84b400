/*
 * Exercises the Win32 registry calls against a store kept in registry.dat under a temporary device
 * root, and checks the parser of that file on hand-built byte images. Tests of persistence write
 * through the API, call platform::ReloadRegistry and open the key again, so the answers have to
 * come from the file and not from memory. The device root, flush observer and debug sink are
 * process-wide, which is why the fixture sets the root before each test and clears all three
 * afterwards. The image helpers further down put a file together field by field, so that a single
 * field can be wrong at a time.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/win32/DevicePath.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/Registry.h"
#include "platform/win32/Utf.h"
#include "support/TempDir.h"

using testing_support::TempDir;

namespace {

// Every test starts with its own empty folder as device root, so keys made by one test cannot be
// found by the next. The folder is a member and outlives TearDown, so the root is moved away
// before the folder object is destroyed.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetDeviceRoot(dir.path()); }
  void TearDown() override {
    // Observer and sink lambdas capture locals of the test body by reference, and those are gone
    // by now. Both are removed before SetDeviceRoot runs, so nothing it does can reach them.
    platform::SetRegistryFlushObserver(nullptr);
    platform::SetDebugSink(nullptr);
    platform::SetDeviceRoot("");
  }

  // Opens the key if it is already there. A failure is recorded without ending the test, so the
  // caller may carry on with a null key.
  HKEY Create(HKEY root, const char16_t* path) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    return key;
  }

  // Asks for the size with a null buffer, then reads into a vector of just that size. A missing
  // value and a value of zero length both come back empty; only the type tells them apart, since
  // the caller's variable is set only when the value exists.
  static std::vector<uint8_t> Query(HKEY key, const char16_t* name, DWORD* type = nullptr) {
    DWORD size = 0;
    if (RegQueryValueExW(key, name, nullptr, type, nullptr, &size) != ERROR_SUCCESS) return {};
    std::vector<uint8_t> data(size);
    EXPECT_EQ(RegQueryValueExW(key, name, nullptr, type, data.data(), &size), ERROR_SUCCESS);
    return data;
  }

  TempDir dir;
};

std::vector<uint8_t> Bytes(const void* data, size_t size) {
  auto p = static_cast<const uint8_t*>(data);
  return std::vector<uint8_t>(p, p + size);
}

TEST_F(RegistryTest, ValuesOfEveryTypeRoundTripAndSurviveAReload) {
  const DWORD word = 4150;
  const char16_t text[] = u"\\Storage Card\\Lumtra";
  // The written \0 after "two" and the literal's own terminator together form the double null that
  // ends a REG_MULTI_SZ: 3+1+3+1+1 = 9 units, 18 bytes. Sizes are in bytes and include
  // terminators, so u"default" is 8 units and 16 bytes.
  const char16_t multi[] = u"one\0two\0";
  const uint8_t binary[] = {0, 1, 2, 0xFF};
  struct Case {
    const char16_t* name;
    DWORD type;
    std::vector<uint8_t> data;
  } cases[] = {
      {u"MaxBatVol", REG_DWORD, Bytes(&word, 4)},
      {u"Folder", REG_SZ, Bytes(text, sizeof text)},
      {u"List", REG_MULTI_SZ, Bytes(multi, sizeof multi)},
      {u"Blob", REG_BINARY, Bytes(binary, sizeof binary)},
      {u"", REG_SZ, Bytes(u"default", 16)},
      {u"Empty", REG_BINARY, {}},
  };
  HKEY key = Create(HKEY_LOCAL_MACHINE, u"Drivers\\BuiltIn\\PWRVOL");
  for (const auto& c : cases)
    EXPECT_EQ(RegSetValueExW(key, c.name, 0, c.type, c.data.data(), static_cast<DWORD>(c.data.size())),
              ERROR_SUCCESS);
  RegCloseKey(key);

  // From here on the values must come from the file. The key is opened again in different letter
  // case, which also shows that key names ignore case.
  platform::ReloadRegistry();
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"drivers\\BUILTIN\\pwrvol", 0, 0, &key), ERROR_SUCCESS);
  for (const auto& c : cases) {
    // Starts at 0 so that the type check proves the zero-length "Empty" value was found: its data
    // alone would look the same as a missing value.
    DWORD type = 0;
    EXPECT_EQ(Query(key, c.name, &type), c.data) << platform::ToUtf8(c.name);
    EXPECT_EQ(type, c.type);
  }
  // Value names ignore case too, and a rewrite replaces type and size.
  EXPECT_EQ(RegSetValueExW(key, u"MAXBATVOL", 0, REG_BINARY, binary, 2), ERROR_SUCCESS);
  DWORD type = 0;
  EXPECT_EQ(Query(key, u"maxbatvol", &type), Bytes(binary, 2));
  EXPECT_EQ(type, REG_BINARY);
  RegCloseKey(key);
}

TEST_F(RegistryTest, QueryAnswersSizesAndErrorsAsWindowsDoes) {
  HKEY key = Create(HKEY_CURRENT_USER, u"ControlPanel\\Alarm");
  const DWORD one = 1;
  RegSetValueExW(key, u"PowerOffAlarm", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4);

  // A null buffer makes this a pure size query: it succeeds and reports 4 bytes and the type
  // without copying anything.
  DWORD size = 0, type = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"PowerOffAlarm", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(type, REG_DWORD);

  // Two bytes cannot hold the four of the DWORD. The call must report the needed size, 4, and copy
  // no part of the value, which the 0xAA filler would reveal.
  uint8_t small[2] = {0xAA, 0xAA};
  size = sizeof small;
  EXPECT_EQ(RegQueryValueExW(key, u"PowerOffAlarm", nullptr, nullptr, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(small[0], 0xAA);

  EXPECT_EQ(RegQueryValueExW(key, u"Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  // A buffer without a size pointer is refused, because the call could not know how much room it
  // has. Likewise, a null data pointer with a length of 3 is refused when setting.
  EXPECT_EQ(RegQueryValueExW(key, u"PowerOffAlarm", nullptr, nullptr, small, nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegSetValueExW(key, u"x", 0, REG_BINARY, nullptr, 3), ERROR_INVALID_PARAMETER);

  HKEY missing = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"ControlPanel\\Nothing", 0, 0, &missing), ERROR_FILE_NOT_FOUND);
  // The same path exists under HKEY_CURRENT_USER, so this shows that the roots do not share keys.
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"ControlPanel\\Alarm", 0, 0, &missing), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
  // A closed handle stays invalid for a second close and for queries, whereas closing a predefined
  // root succeeds and does nothing harmful to report.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegQueryValueExW(key, u"PowerOffAlarm", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
}

TEST_F(RegistryTest, CreateReportsDispositionAndHandlesAreCounted) {
  // Counts are compared with this starting value, so handles left open elsewhere in the process do
  // not matter.
  size_t before = platform::OpenRegistryKeyCount();
  HKEY a = nullptr, b = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Hardware\\Devicemap\\Touch", 0, nullptr, 0, 0, nullptr, &a,
                            &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"HARDWARE\\devicemap\\touch", 0, nullptr, 0, 0, nullptr, &b,
                            &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  // Two opens of one key give two distinct handles, each counted and each needing its own close.
  EXPECT_NE(a, b);
  EXPECT_EQ(platform::OpenRegistryKeyCount(), before + 2);
  RegCloseKey(a);
  RegCloseKey(b);
  EXPECT_EQ(platform::OpenRegistryKeyCount(), before);
}

TEST_F(RegistryTest, DeletingAKeyTakesItsSubkeysAndStalesOpenHandles) {
  HKEY inner = Create(HKEY_LOCAL_MACHINE, u"A\\B\\C");
  // "A" already exists as the parent made on the way to A\B\C, so this opens it instead of
  // creating it.
  HKEY a = Create(HKEY_LOCAL_MACHINE, u"A");
  const DWORD v = 7;
  RegSetValueExW(a, u"v", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4);
  EXPECT_EQ(RegDeleteValueW(a, u"V"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueW(a, u"v"), ERROR_FILE_NOT_FOUND);

  // Deleting B through its parent also removes C below it. The handle to C stays open but answers
  // ERROR_KEY_DELETED, not ERROR_INVALID_HANDLE, and still has to be closed.
  EXPECT_EQ(RegDeleteKeyW(a, u"b"), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExW(inner, u"v", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4),
            ERROR_KEY_DELETED);
  HKEY reopened = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"A\\B\\C", 0, 0, &reopened), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyW(a, u"b"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyW(a, u""), ERROR_INVALID_PARAMETER);

  // Shows that the deletion reached the file, and that A itself was left alone.
  platform::ReloadRegistry();
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"A\\B", 0, 0, &reopened), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"A", 0, 0, &reopened), ERROR_SUCCESS);
  RegCloseKey(reopened);
  RegCloseKey(inner);
  RegCloseKey(a);
}

TEST_F(RegistryTest, EachDeviceRootHasItsOwnRegistry) {
  HKEY key = Create(HKEY_USERS, u"Default");
  const DWORD v = 1;
  RegSetValueExW(key, u"v", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4);
  // No flush was asked for: setting a value is enough to have the file written.
  EXPECT_TRUE(std::filesystem::exists(dir / "registry.dat"));

  TempDir other;
  platform::SetDeviceRoot(other.path());
  HKEY probe = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_USERS, u"Default", 0, 0, &probe), ERROR_FILE_NOT_FOUND);
  // A handle from the other registry does not reach into this one.
  EXPECT_EQ(RegSetValueExW(key, u"w", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4),
            ERROR_INVALID_HANDLE);

  // Going back to the first root finds its data again, and the handle opened before the switch can
  // be closed as usual.
  platform::SetDeviceRoot(dir.path());
  ASSERT_EQ(RegOpenKeyExW(HKEY_USERS, u"Default", 0, 0, &probe), ERROR_SUCCESS);
  EXPECT_EQ(Query(probe, u"v"), Bytes(&v, 4));
  RegCloseKey(probe);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryTest, FlushWritesTheFileAndIsObserved) {
  std::vector<HKEY> flushed;
  platform::SetRegistryFlushObserver([&](HKEY key) { flushed.push_back(key); });
  EXPECT_EQ(RegFlushKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  EXPECT_EQ(RegFlushKey(HKEY_CLASSES_ROOT), ERROR_SUCCESS);
  // The observer must get the handles exactly as passed to RegFlushKey, and in call order.
  EXPECT_EQ((std::vector<HKEY>{HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT}), flushed);
  EXPECT_TRUE(std::filesystem::exists(platform::RegistryFilePath()));
  std::string error;
  EXPECT_TRUE(platform::CheckRegistryImage(dir.Read("registry.dat"), &error)) << error;
}

TEST_F(RegistryTest, AMalformedFileIsSetAsideAndTheRegistryStartsEmpty) {
  // The length is given because the text holds null bytes: 4 for the tag, 4 for the version, 4 for
  // a count of five keys and 7 for "garbage". A key record starts with a 4-byte root and a 4-byte
  // path length, so 7 bytes run out within the length and the reason is a truncated key.
  dir.Write("registry.dat", std::string("LREG\x01\x00\x00\x00\x05\x00\x00\x00garbage", 19));
  std::vector<std::string> lines;
  platform::SetDebugSink([&](const std::string& line) { lines.push_back(line); });
  platform::ReloadRegistry();
  HKEY key = Create(HKEY_LOCAL_MACHINE, u"X");
  RegCloseKey(key);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("not loaded: truncated key"), std::string::npos) << lines[0];
  EXPECT_TRUE(std::filesystem::exists(dir / "registry.dat.bad"));

  // A later damaged file is kept beside the earlier one, which stays as it was.
  std::string first = dir.Read("registry.dat.bad");
  dir.Write("registry.dat", "second damage");
  // No key is touched before the checks below, so the reload itself must read the file and set it
  // aside.
  platform::ReloadRegistry();
  EXPECT_EQ(dir.Read("registry.dat.bad"), first);
  EXPECT_EQ(dir.Read("registry.dat.bad2"), "second damage");
  EXPECT_NE(lines.back().find("kept as " + dir / "registry.dat.bad2"), std::string::npos) << lines.back();
}

// With the device root taken away underneath it (a file where the folder was), no change
// reaches the file: every changing call says so, and the change stays in memory.
TEST_F(RegistryTest, ChangesThatCannotBeSavedAnswerAWriteFault) {
  HKEY key = Create(HKEY_LOCAL_MACHINE, u"Kept");
  const DWORD v = 7;
  ASSERT_EQ(RegSetValueExW(key, u"old", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4), ERROR_SUCCESS);
  std::string saved = dir.Read("registry.dat");
  // A sibling name, so the folder can be renamed away with its contents and put back later.
  std::string moved = dir.path() + ".away";
  std::filesystem::rename(dir.path(), moved);
  std::ofstream(dir.path()) << "not a folder";

  const DWORD w = 8;
  EXPECT_EQ(RegSetValueExW(key, u"new", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&w), 4),
            ERROR_WRITE_FAULT);
  EXPECT_EQ(Query(key, u"new"), Bytes(&w, 4));
  EXPECT_EQ(RegDeleteValueW(key, u"old"), ERROR_WRITE_FAULT);
  EXPECT_TRUE(Query(key, u"old").empty());
  HKEY child = nullptr;
  // No handle is given out when saving fails, yet the key exists in memory. That is why deleting
  // it below answers a write fault and not ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(RegCreateKeyExW(key, u"Child", 0, nullptr, 0, 0, nullptr, &child, nullptr), ERROR_WRITE_FAULT);
  EXPECT_EQ(child, nullptr);
  EXPECT_EQ(RegDeleteKeyW(key, u"Child"), ERROR_WRITE_FAULT);
  EXPECT_EQ(RegFlushKey(key), ERROR_WRITE_FAULT);

  std::filesystem::remove(dir.path());
  std::filesystem::rename(moved, dir.path());
  // The failed calls left the old file byte for byte as it was. The flush then writes what had
  // only been held in memory, and the reload proves it by finding "new" with the value 8.
  EXPECT_EQ(dir.Read("registry.dat"), saved);
  EXPECT_EQ(RegFlushKey(key), ERROR_SUCCESS);
  RegCloseKey(key);
  platform::ReloadRegistry();
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Kept", 0, 0, &key), ERROR_SUCCESS);
  EXPECT_EQ(Query(key, u"new"), Bytes(&w, 4));
  RegCloseKey(key);
}

// Copies the number in the machine's own byte order.
std::string U32(uint32_t v) {
  return std::string(reinterpret_cast<const char*>(&v), 4);
}
// The length prefix counts UTF-16 units, not bytes, and no terminator follows: Text(u"v") is 4 + 2
// = 6 bytes.
std::string Text(const std::u16string& s) {
  return U32(static_cast<uint32_t>(s.size())) +
         std::string(reinterpret_cast<const char*>(s.data()), s.size() * 2);
}
// The count is passed separately from the records, so a test can make the two disagree.
std::string Image(uint32_t count, const std::string& keys) {
  return "LREG" + U32(1) + U32(count) + keys;
}
// The values part begins with its own count; the default is a count of zero. An empty path stands
// for the root itself.
std::string KeyRecord(uint32_t root, const std::u16string& path, const std::string& values = U32(0)) {
  return U32(root) + Text(path) + values;
}

TEST(RegistryImage, MalformedImagesAreRejectedWithAReason) {
  // One complete values part: count, name, type, data size and four data bytes. The cases cut off
  // its last byte to get a truncated value, and use substr(4) to skip the count and list the same
  // record twice.
  std::string value = U32(1) + Text(u"v") + U32(REG_DWORD) + U32(4) + "abcd";
  struct Case {
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"", "not a registry file"},
      {"REGL" + U32(1) + U32(0), "not a registry file"},
      {"LREG" + U32(2) + U32(0), "unknown registry file version"},
      {Image(1, U32(0)), "truncated key"},
      {Image(1, KeyRecord(4, u"")), "unknown root"},
      {Image(1, KeyRecord(2, u"A\\B")), "key listed before its parent"},
      {Image(2, KeyRecord(2, u"A") + KeyRecord(2, u"a")), "duplicate key"},
      {Image(2, KeyRecord(2, u"") + KeyRecord(2, u"")), "duplicate root"},
      {Image(1, KeyRecord(2, u"A\\\\B")), "malformed key path"},
      {Image(1, KeyRecord(2, u"\\A")), "malformed key path"},
      {Image(1, KeyRecord(2, std::u16string(u"A\0B", 3))), "malformed key path"},
      {Image(1, U32(2) + U32(0x7FFFFFFF)), "truncated key"},
      {Image(1, KeyRecord(2, u"", value.substr(0, value.size() - 1))), "truncated value"},
      {Image(1, KeyRecord(2, u"", U32(2) + value.substr(4) + value.substr(4))), "duplicate value name"},
      {Image(1, KeyRecord(2, u"")) + "x", "bytes after the last key"},
  };
  // The exact reason matters, since it shows which check caught the image. For instance, "A"
  // followed by "a" is reported as a duplicate and not as an orphan, so a top-level key needs no
  // record for its root.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(platform::CheckRegistryImage(c.bytes, &error)) << c.reason;
    EXPECT_EQ(error, c.reason);
  }
  // The counterpart that must pass: all four roots, 0 to 3, one of them with a value, and a key
  // "A" listed after its root.
  std::string error;
  EXPECT_TRUE(
      platform::CheckRegistryImage(Image(5, KeyRecord(0, u"") + KeyRecord(1, u"") + KeyRecord(2, u"", value) +
                                                KeyRecord(2, u"A") + KeyRecord(3, u"")),
                                   &error))
      << error;
}

TEST_F(RegistryTest, ConcurrentWritersLoseNothing) {
  std::vector<std::thread> threads;
  for (DWORD t = 0; t < 4; ++t) {
    // The thread number is captured by value because the loop goes on changing it while the
    // threads run.
    threads.emplace_back([t] {
      HKEY key = nullptr;
      RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Threads", 0, nullptr, 0, 0, nullptr, &key, nullptr);
      for (DWORD i = 0; i < 20; ++i) {
        std::u16string name = u"t" + std::u16string(1, static_cast<char16_t>(u'0' + t)) + u"-" +
                              std::u16string(1, static_cast<char16_t>(u'A' + i));
        RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&i), 4);
      }
      RegCloseKey(key);
    });
  }
  for (auto& t : threads) t.join();
  platform::ReloadRegistry();
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Threads", 0, 0, &key), ERROR_SUCCESS);
  // The last value of the last thread: 'A' + 19 is 'T', and the data is the loop index 19.
  DWORD i = 19;
  EXPECT_EQ(Query(key, u"t3-T"), Bytes(&i, 4));
  DWORD size = 0;
  int found = 0;
  // Results inside the threads are not checked, so a lost write shows up here: 4 threads with 20
  // names each must leave 80 values after the reload.
  for (char16_t t = u'0'; t < u'4'; ++t)
    for (char16_t c = u'A'; c < u'A' + 20; ++c) {
      std::u16string name = std::u16string(u"t") + t + u"-" + c;
      found += RegQueryValueExW(key, name.c_str(), nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS;
    }
  EXPECT_EQ(found, 80);
  RegCloseKey(key);
}

}  // namespace
