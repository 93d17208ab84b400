/*
 * Checks that SDL is needed only by a separately loaded back-end library, and that the display
 * falls back to headless when that library cannot be used. Addresses of known functions are turned
 * into the files that contain them, which tells the main library and the back end apart. The
 * library path, the current display and the environment are process-wide, so tests put back the
 * first two in TearDown and use a scope object for variables.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/win32/Display.h"
#include "platform/win32/SdlModule.h"
#include "platform/win32/sdl/SdlDisplay.h"
#include "support/NeededLibraries.h"

namespace {

// Finds the loaded library or program that contains the address, with symbolic links resolved so
// that paths can be compared. Returns an empty string for an address outside any of them.
std::string FileOf(const void* inside) {
  Dl_info info{};
  if (!dladdr(inside, &info) || !info.dli_fname) return "";
  return std::filesystem::canonical(info.dli_fname).string();
}

// Sets or clears an environment variable for the scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    if (old) old_ = old;
    // Remembered separately because a variable set to an empty string must be restored as such,
    // not removed.
    had_ = old != nullptr;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnvironment() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

// The path override is lifted before the display is reset, so a broken library does not carry over
// into later tests.
class SdlModuleTest : public ::testing::Test {
 protected:
  void TearDown() override {
    platform::sdl_module::UseLibraryForTesting("");
    platform::ResetDisplay();
  }
};

bool NeedsSdl(const void* inside) {
  for (const std::string& name : testing_support::NeededLibraries(inside)) {
    // A substring match, so file names with a version suffix count too.
    if (name.find("libSDL2") != std::string::npos) return true;
  }
  return false;
}

TEST_F(SdlModuleTest, OnlyTheBackEndNeedsSdl) {
  EXPECT_FALSE(NeedsSdl(reinterpret_cast<const void*>(&platform::CurrentDisplay)));
  EXPECT_TRUE(NeedsSdl(reinterpret_cast<const void*>(&platform::VirtualKeyForSdlKey)));
}

TEST_F(SdlModuleTest, TheBackEndComesFromLibwin32sFolderAndOpensTheSdlDisplay) {
  std::filesystem::path win32 = FileOf(reinterpret_cast<const void*>(&platform::CurrentDisplay));
  std::filesystem::path library = platform::sdl_module::LibraryPath();
  EXPECT_EQ(std::filesystem::canonical(library.parent_path()), win32.parent_path());
  const platform::SdlBackEnd* backEnd = platform::sdl_module::BackEnd();
  ASSERT_NE(backEnd, nullptr);
  EXPECT_EQ(platform::sdl_module::LoadedBackEnd(), backEnd);
  // The entry table must point into the library found by path, not into another copy.
  EXPECT_EQ(FileOf(reinterpret_cast<const void*>(backEnd->openDisplay)), std::filesystem::canonical(library));
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (!platform::UseSdlDisplay(platform::DisplayConfig{240, 320, 96})) GTEST_SKIP() << "no SDL video driver";
  // The display comes from the library this program links too: one object, one type.
  EXPECT_NE(dynamic_cast<platform::SdlDisplay*>(&platform::CurrentDisplay()), nullptr);
}

struct BrokenLibrary {
  const char* name;
  std::string path;
};

TEST_F(SdlModuleTest, ABackEndThatCannotBeLoadedLeavesTheHeadlessDisplayAndSaysWhyOnce) {
  std::string win32 = FileOf(reinterpret_cast<const void*>(&platform::CurrentDisplay));
  // The first path fails when loading. The second is a real library that loads but lacks the back
  // end's entry point.
  const BrokenLibrary cases[] = {
      {"missing file", "/nonexistent/libwin32_sdl.so"},
      {"no entry point", win32},
  };
  // A display is named and the headless variable removed, so that the fallback is down to the
  // library.
  ScopedEnvironment display("DISPLAY", ":0");
  ScopedEnvironment headless("LUMTRA_HEADLESS", nullptr);
  for (const BrokenLibrary& broken : cases) {
    SCOPED_TRACE(broken.name);
    platform::sdl_module::UseLibraryForTesting(broken.path);
    platform::ResetDisplay();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(platform::UseSdlDisplay(platform::DisplayConfig{240, 320, 96}));
    EXPECT_STREQ(platform::CurrentDisplay().Name(), "headless");
    EXPECT_EQ(platform::sdl_module::BackEnd(), nullptr);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(broken.path), std::string::npos) << said;
    // The first newline must be the last character, which means exactly one line although three
    // calls came across the broken library. Empty output would pass this check, but the search for
    // the path above rules it out.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  }
}

}  // namespace
