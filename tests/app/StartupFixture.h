// The navigator started as the program starts it, in this process: the device form of the
// application on the headless display and the manual clock, over the engine stand-in and
// the skin, key file, pictures and engine files the build installs beside the program,
// with a device root of its own. Screens that later steps open are fakes. Tests run the
// start-up, act from inside its message loops at chosen times (At) and read what the
// program did.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/FakeScreens.h"
#include "app/LumtraAppWinCE.h"
#include "app/PageMain.h"
#include "app/ScreenRegistry.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/Shell.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/WorldTest.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Display.h"
#include "platform/win32/HeadlessDisplay.h"
#include "platform/win32/Input.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Messages.h"
#include "platform/win32/Utf.h"
#include "platform/win32/Win32.h"
#include "screens/dialogs/PageSplash.h"
#include "support/TempDir.h"
#include "uiengine/EngineWinCE.h"

namespace app_test {

// Actions run by a thread timer on the UI thread, from whatever message loop is running.
class TimedActions {
 public:
  ~TimedActions() {
    for (auto& entry : Actions()) KillTimer(nullptr, entry.first);
    Actions().clear();
  }
  void At(uint32_t delayMs, std::function<void()> action) {
    UINT_PTR id = SetTimer(nullptr, 0, delayMs, &Fire);
    Actions()[id] = std::move(action);
  }

 private:
  static std::map<UINT_PTR, std::function<void()>>& Actions() {
    static std::map<UINT_PTR, std::function<void()>> actions;
    return actions;
  }
  static void Fire(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    auto it = Actions().find(id);
    if (it == Actions().end()) return;
    std::function<void()> action = std::move(it->second);
    Actions().erase(it);
    action();
  }
};

// The device form of the application, watching what the splash's status line shows each
// time the engine reports a slow process, and able to act before the engine starts.
class StartupApp : public TLumtraAppWinCE {
 public:
  int ShowSlowProcess(TMonitorProc* monitor, const char* text, const char* title, bool* cancel, int mode,
                      bool last) override {
    int answer = TLumtraAppWinCE::ShowSlowProcess(monitor, text, title, cancel, mode, last);
    auto* splash = dynamic_cast<TPageSplash*>(uiEngine->GetTopPage());
    if (splash != nullptr && splash->lblStatus != nullptr) {
      statusTexts.push_back(splash->lblStatus->label.c_str());
      if (onSplashStatus) onSplashStatus();
    }
    return answer;
  }
  bool LoadSkinTheme() override {
    if (onLoadSkinTheme) onLoadSkinTheme();
    return TLumtraAppWinCE::LoadSkinTheme();
  }
  bool InitEngine() override {
    initEngineRuns++;
    if (beforeInitEngine) beforeInitEngine();
    return TLumtraAppWinCE::InitEngine();
  }
  std::vector<std::string> statusTexts;
  std::function<void()> onSplashStatus;
  std::function<void()> beforeInitEngine;
  std::function<void()> onLoadSkinTheme;
  int initEngineRuns = 0;
};

class StartupTest : public ::testing::Test {
 protected:
  explicit StartupTest(platform::DisplayConfig screen = {240, 320, 96}) {
    platform::SetDeviceRoot(temp.path());
    engine_test::PinDriveStartTime(engine_test::kMorningStartTime);
    TStringNomFitx::SetProgramFolder(LUMTRA_BINARY_DIR);
    display = &platform::UseHeadlessDisplay(screen);
    platform::input::Reset();
    platform::ResetMessageBoxes();
    engine_test::ClearRecorded();
    engine_test::ResetLibraryIdentity();
    engine_test::RecordLaunchesOnly(true);
    engine_test::WriteSettingsText(engine_test::kFirstRunDoneSettings);
    Restart();
  }

  // A new application, as a new start of the program on the same device; the timed actions
  // of the last one are dropped.
  void Restart() {
    actions = std::make_unique<TimedActions>();
    app.reset();
    app = std::make_unique<StartupApp>();
    // A window class stays registered for its module: each start is a module of its own.
    static uintptr_t modules = 0x1000;
    modules += 0x10;
    app->instance = reinterpret_cast<HINSTANCE>(modules);
    RegisterCoreScreens(app->screens);
    rootOnTopWhenQuitting = false;
    stackDepthWhenQuitting = 0;
  }

  ~StartupTest() override {
    actions.reset();
    app.reset();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    engine_test::FailInicializa1(nullptr);
    engine_test::FailInicializa2(nullptr);
    engine_test::ResetLibraryIdentity();
    engine_test::RecordLaunchesOnly(false);
    engine_shell::SetFlashCardRoots({"\\Storage Card"});
    platform::ResetDisplay();
    TStringNomFitx::SetProgramFolder(nullptr);
    TStringNomFitx::Set_Path_AppData(nullptr);
    platform::SetDeviceRoot("");
    engine_test::PinDriveStartTime(0);
    engine_test::ClearRecorded();
  }

  void SetCommandLine(const std::string& line) {
    commandLine = platform::ToUtf16(line);
    app->commandLine = commandLine.c_str();
  }
  // The start-up chain's screens as fakes that close at once with the given result.
  void FakeStartupScreens() {
    fakes.Register(app->screens, "TPageAdvice", 1);
    fakes.Register(app->screens, "TPageRadars", 0);
    fakes.Register(app->screens, "TPageInitialSteps", 1);
  }
  // Init, then Run; the root page's main loop is ended quitMs after it starts.
  bool StartAndQuitAfter(uint32_t quitMs) {
    if (!app->Init()) return false;
    return RunAndQuitAfter(quitMs);
  }
  bool RunAndQuitAfter(uint32_t quitMs) {
    actions->At(quitMs, [this] {
      rootOnTopWhenQuitting = ui().GetTopPage() == app->mainPage;
      stackDepthWhenQuitting = ui().pages.count;
      if (!rootScreenName.empty()) SaveScreen(rootScreenName);
      ui().Quit();
    });
    return app->Run();
  }

  TPDAUIEngineWinCE& ui() { return *app->uiEngine; }
  TPageSplash* Splash() { return static_cast<TPageSplash*>(app->splashPage); }
  TPageMain* Root() { return static_cast<TPageMain*>(app->mainPage); }
  std::vector<std::string> Calls(const char* prefix) {
    std::vector<std::string> names;
    for (const engine_test::RecordedCall& call : engine_test::Recorded(engine_test::CallKind::Call))
      if (call.name.rfind(prefix, 0) == 0)
        names.push_back(call.name + (call.arguments.empty() ? "" : " " + call.arguments));
    return names;
  }
  int CallCount(const std::string& name) {
    int n = 0;
    for (const engine_test::RecordedCall& call : engine_test::Recorded(engine_test::CallKind::Call))
      n += call.name == name;
    return n;
  }
  std::vector<std::string> Launches() {
    std::vector<std::string> launches;
    for (const engine_test::RecordedCall& call : engine_test::Recorded(engine_test::CallKind::Call))
      if (call.name == "LaunchProgram") launches.push_back(call.arguments);
    return launches;
  }
  std::vector<std::string> Logs() {
    std::vector<std::string> lines;
    for (const engine_test::RecordedCall& call : engine_test::Recorded(engine_test::CallKind::Log))
      lines.push_back(call.arguments);
    return lines;
  }
  bool OpenedStartFiles() {
    for (const std::string& line : Logs())
      if (line.rfind("Opening the files of the command line", 0) == 0) return true;
    return false;
  }
  std::vector<std::string> MessageBoxTexts() {
    std::vector<std::string> texts;
    for (const platform::MessageBoxRecord& box : platform::MessageBoxLog())
      texts.push_back(platform::ToUtf8(box.text));
    return texts;
  }

  // Writes the screen as a PNG for looking at: into LUMTRA_APP_PNG_DIR when that is set,
  // else beside the skin's page snapshots, as "app-" + name.
  void SaveScreen(const std::string& name) {
    const char* folder = std::getenv("LUMTRA_APP_PNG_DIR");
    std::string target = folder != nullptr ? folder : LUMTRA_SNAPSHOT_DIR;
    std::error_code ec;
    std::filesystem::create_directories(target, ec);
    std::string error;
    EXPECT_TRUE(display->WritePng(target + "/app-" + name + ".png", &error)) << error;
  }

  platform::ScopedManualClock clock;
  testing_support::TempDir temp;
  platform::HeadlessDisplay* display = nullptr;
  std::unique_ptr<StartupApp> app;
  std::unique_ptr<TimedActions> actions;
  FakeScreens fakes;
  std::u16string commandLine;
  bool rootOnTopWhenQuitting = false;
  int stackDepthWhenQuitting = 0;
  std::string rootScreenName;  // the root page's PNG when the main loop is ended, if set
};

}  // namespace app_test
