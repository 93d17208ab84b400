// A simulated device for the engine stand-in's tests: its own device root, the program's
// folder at the build folder (where the engine's data files are installed), the manual
// clock, a headless display and a clean record.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/CommandFile.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/WorldTest.h"
#include "platform/engine/Language.h"
#include "platform/engine/Shell.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/ViewerCommands.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/HeadlessDisplay.h"
#include "support/TempDir.h"

namespace engine_testing {

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetDeviceRoot(device.path());
    engine_test::PinDriveStartTime(engine_test::kMorningStartTime);
    TStringNomFitx::SetProgramFolder(LUMTRA_BINARY_DIR);
    platform::UseHeadlessDisplay(platform::DisplayConfig{240, 320, 96});
    engine_test::ClearRecorded();
  }

  void TearDown() override {
    engine.reset();
    engine_test::ResetLibraryIdentity();
    engine_test::FailInicializa1(nullptr);
    engine_test::FailInicializa2(nullptr);
    engine_test::ClearCommandStateOverrides();
    engine_test::SetCommandLineAnswer(true);
    engine_shell::SetFlashCardRoots({"\\Storage Card"});
    TStringNomFitx::SetProgramFolder(nullptr);
    platform::SetDeviceRoot("");
    engine_test::PinDriveStartTime(0);
    engine_test::ClearRecorded();
  }

  // A facade started as the program starts it: configuration, then the two stages.
  TOrvaneEngineInterface& Start() {
    engine = std::make_unique<TOrvaneEngineInterface>();
    engine->Inicializa0();
    DString error;
    EXPECT_TRUE(engine->Inicializa1(error)) << error.c_str();
    EXPECT_TRUE(engine->Inicializa2(error)) << error.c_str();
    return *engine;
  }

  // The facade closed normally and a new one started on the same device.
  TOrvaneEngineInterface& Restart() {
    engine->Close(true);
    return Start();
  }

  std::string DevicePath(const std::string& name) const { return device / name; }

  testing_support::TempDir device;
  platform::ScopedManualClock clock;
  std::unique_ptr<TOrvaneEngineInterface> engine;
};

}  // namespace engine_testing
