// Loading by device module names, over the system's maths library placed under the names a
// device library would have.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win32/DevicePath.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/Module.h"
#include "platform/win32/UserTypes.h"
#include "platform/win32/Utf.h"
#include "support/TempDir.h"

namespace {

// Where the loader found a library that the process has loaded.
std::string LoadedPath(const char* soname) {
  // RTLD_NOLOAD yields a handle only when the library is already in the process, so nothing is
  // loaded here. The handle still counts as a reference, which dlclose gives back.
  void* handle = dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
  if (!handle) return std::string();
  link_map* map = nullptr;
  dlinfo(handle, RTLD_DI_LINKMAP, &map);
  // The path is copied before dlclose because l_name belongs to the loader's own entry. The result
  // is empty if the library is not loaded.
  std::string path = map ? map->l_name : "";
  dlclose(handle);
  return path;
}

class ModuleTest : public ::testing::Test {
 protected:
  ModuleTest() {
    platform::SetDeviceRoot(device.path());
    platform::SetDebugSink([this](const std::string& line) { debugLines.push_back(line); });
  }
  // The sink captures this, so it has to be cleared here, before debugLines is destroyed. The
  // folders and the device root are reset so that the next test starts without them.
  ~ModuleTest() override {
    platform::SetLibraryFolders({});
    platform::SetDebugSink(nullptr);
    platform::SetDeviceRoot("");
  }

  // Puts a copy of the maths library into a folder under a built library's name (a link
  // below the device root that leads out of it would not be followed).
  std::string PlaceMaths(const std::string& folder, const std::string& fileName) {
    std::filesystem::create_directories(folder);
    std::string path = folder + "/" + fileName;
    // copy_file throws if the target exists or the source path is empty, so a test can place a
    // given name only once in a folder.
    std::filesystem::copy_file(maths, path);
    return path;
  }

  testing_support::TempDir device;
  testing_support::TempDir libraries;
  std::vector<std::string> debugLines;
  const std::string maths = LoadedPath("libm.so.6");
};

using CosFunction = double (*)(double);

// The device name Maths.dll has to become libMaths.so and be looked up in the folders given to
// SetLibraryFolders.
TEST_F(ModuleTest, DllNameLoadsTheBuiltLibraryFromARuntimeFolder) {
  ASSERT_FALSE(maths.empty());
  PlaceMaths(libraries.path(), "libMaths.so");
  platform::SetLibraryFolders({libraries.path()});

  HMODULE module = LoadLibraryW(u"Maths.dll");
  ASSERT_NE(module, nullptr);
  auto cosine = platform::FunctionCast<CosFunction>(GetProcAddressW(module, u"cos"));
  ASSERT_NE(cosine, nullptr);
  EXPECT_EQ(cosine(0.0), 1.0);
  // The device's names are not case-sensitive, and ".dll" may be left out.
  for (const char16_t* name : {u"MATHS.DLL", u"Maths"}) {
    // Each repeated load gives the same handle and is paired with its own FreeLibrary, so the
    // first reference is still there to be freed at the end.
    HMODULE again = LoadLibraryW(name);
    EXPECT_EQ(again, module) << platform::ToUtf8(name);
    FreeLibrary(again);
  }
  EXPECT_TRUE(FreeLibrary(module));
}

// The library folder also holds the file, so falling back to it would make the second load
// succeed. Null for the folder without a copy shows that a name with a path is not searched for
// elsewhere.
TEST_F(ModuleTest, DevicePathLoadsFromThatFolderOnly) {
  PlaceMaths(device / "Windows", "libMaths.so");
  PlaceMaths(libraries.path(), "libMaths.so");
  platform::SetLibraryFolders({libraries.path()});

  HMODULE module = LoadLibraryW(u"\\Windows\\Maths.dll");
  EXPECT_NE(module, nullptr);
  FreeLibrary(module);
  EXPECT_EQ(LoadLibraryW(u"\\Storage Card\\Maths.dll"), nullptr);
}

TEST_F(ModuleTest, FailuresNameTheLibraryAsAsked) {
  libraries.Write("libBroken.so", "not a library");
  platform::SetLibraryFolders({libraries.path()});

  EXPECT_EQ(LoadLibraryW(u"OrvaHAL_Absent.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(LoadLibraryW(u"Broken.dll"), nullptr);

  // One line for each failed load, in the order of the calls. Below, rfind(prefix, 0) == 0 is a
  // test that the line starts with the prefix.
  ASSERT_EQ(debugLines.size(), 2u);
  EXPECT_EQ(debugLines[0].rfind("LoadLibrary(OrvaHAL_Absent.dll) failed: ", 0), 0u) << debugLines[0];
  // A library that is there but cannot load says why, not merely that it is missing.
  EXPECT_EQ(debugLines[1].rfind("LoadLibrary(Broken.dll) failed: ", 0), 0u) << debugLines[1];
  EXPECT_NE(debugLines[1].find(libraries / "libBroken.so"), std::string::npos) << debugLines[1];
}

// A plain dlsym on a handle also searches the libraries it depends on and would find malloc there,
// so the lookup has to check which module the symbol came from.
TEST_F(ModuleTest, GetProcAddressFindsOnlyTheModulesOwnExports) {
  PlaceMaths(libraries.path(), "libMaths.so");
  platform::SetLibraryFolders({libraries.path()});
  HMODULE module = LoadLibraryW(u"Maths.dll");
  ASSERT_NE(module, nullptr);

  EXPECT_NE(GetProcAddress(module, "cos"), nullptr);
  struct Case {
    const char* what;
    LPCSTR name;
  } refused[] = {
      {"export of a library it depends on", "malloc"},
      {"no such export", "no_such_function"},
      {"ordinal", reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(7))},
  };
  for (const Case& c : refused) {
    // Cleared before each case, so that an error left by the case before cannot satisfy the check.
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(module, c.name), nullptr) << c.what;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND)) << c.what;
  }
  FreeLibrary(module);
}

TEST_F(ModuleTest, GetModuleHandleFindsLoadedModulesWithoutLoading) {
  EXPECT_NE(GetModuleHandleW(nullptr), nullptr);
  EXPECT_EQ(GetModuleHandleW(u"NeverLoaded.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));

  PlaceMaths(libraries.path(), "libMaths.so");
  platform::SetLibraryFolders({libraries.path()});
  HMODULE module = LoadLibraryW(u"Maths.dll");
  // GetModuleHandleW adds no reference, so the single FreeLibrary below balances the single load.
  EXPECT_EQ(GetModuleHandleW(u"Maths.dll"), module);
  FreeLibrary(module);
}

// bufferMax counts the terminator: 10 just holds the nine characters and the null, 5 leaves room
// for "Teth", and 1 for the null alone. The returned count leaves the null out.
TEST_F(ModuleTest, LoadStringCopiesTheModulesStringCutToTheBuffer) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  platform::SetStringResource(instance, 7, u"Tethrasol");
  struct Case {
    int bufferMax;
    std::u16string text;
    int copied;
  } cases[] = {{100, u"Tethrasol", 9}, {10, u"Tethrasol", 9}, {5, u"Teth", 4}, {1, u"", 0}};
  for (const Case& c : cases) {
    WCHAR buffer[100];
    // The filler makes a missing terminator show up as extra characters in the comparison.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(LoadStringW(instance, 7, buffer, c.bufferMax), c.copied) << c.bufferMax;
    EXPECT_EQ(std::u16string(buffer), c.text) << c.bufferMax;
  }
  WCHAR buffer[10] = u"old";
  // No string was set for number 8, so the result is 0 and the old text is replaced by an empty
  // string.
  EXPECT_EQ(LoadStringW(instance, 8, buffer, 10), 0);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(LoadStringW(reinterpret_cast<HINSTANCE>(0x1234), 7, buffer, 10), 0);
}

TEST_F(ModuleTest, FoldersComeFromTheEnvironmentUntilSetAtRunTime) {
  ::setenv("LUMTRA_LIBRARY_PATH", "/a::/b/c:", 1);
  // Splitting "/a::/b/c:" at the colons gives two empty pieces, which are dropped. The list set
  // next wins although the variable is still there.
  EXPECT_EQ(platform::LibraryFolders(), (std::vector<std::string>{"/a", "/b/c"}));
  platform::SetLibraryFolders({"/x"});
  EXPECT_EQ(platform::LibraryFolders(), std::vector<std::string>{"/x"});
  ::unsetenv("LUMTRA_LIBRARY_PATH");

  char exe[4096];
  // readlink writes no terminator, so the string below is built from the returned length.
  ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  EXPECT_EQ(platform::ProgramFolder(),
            std::filesystem::path(std::string(exe, size_t(n))).parent_path().string());
}

}  // namespace
