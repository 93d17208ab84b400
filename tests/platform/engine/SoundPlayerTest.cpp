/*
 * Checks how the sound player depends on its SDL back end: the engine is not linked against SDL,
 * stopping loads nothing, and playing without the back end fails with a message.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/SoundPlayer.h"
#include "platform/win32/SdlModule.h"
#include "support/NeededLibraries.h"

namespace {

class SoundPlayerTest : public ::testing::Test {
 protected:
  // The chosen library outlasts a test, so it is set again after each one.
  void TearDown() override { platform::sdl_module::UseLibraryForTesting(""); }
};

TEST_F(SoundPlayerTest, TheEngineLeavesSdlToTheBackEnd) {
  // The function's address identifies the module whose needed libraries are read.
  std::vector<std::string> needed =
      testing_support::NeededLibraries(reinterpret_cast<const void*>(&sound_player::Play));
  ASSERT_FALSE(needed.empty());
  for (const std::string& name : needed) EXPECT_EQ(name.find("libSDL2"), std::string::npos) << name;
}

TEST_F(SoundPlayerTest, StoppingLoadsNoBackEnd) {
  platform::sdl_module::UseLibraryForTesting(platform::sdl_module::LibraryPath());
  sound_player::Stop();
  EXPECT_EQ(platform::sdl_module::LoadedBackEnd(), nullptr);
}

TEST_F(SoundPlayerTest, WithoutTheBackEndNothingPlays) {
  platform::sdl_module::UseLibraryForTesting("/nonexistent/libwin32_sdl.so");
  testing::internal::CaptureStderr();
  // The sound file is missing as well, so the message below has to name the library to show which
  // failure came first.
  EXPECT_FALSE(sound_player::Play(std::string(LUMTRA_SOURCE_DIR) + "/missing.wav", 50));
  sound_player::Stop();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("/nonexistent/libwin32_sdl.so"), std::string::npos);
}

}  // namespace
