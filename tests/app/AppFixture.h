// The application as the navigator runs it, without a screen: the window layer on the
// headless display, the manual clock, the default skin of the source tree copied below a
// temporary device root, the engine stand-in initialised, the nineteen UI-engine callbacks
// installed and a root screen on the page stack. Screens come from the factory: the real
// message box, and fakes for every other class a test registers. Tests drive it with
// synthetic taps and keys and read element states, pixels and the engine's records.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/FakeScreens.h"
#include "app/LumtraApp.h"
#include "app/Screen.h"
#include "app/ScreenRegistry.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/WorldTest.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Display.h"
#include "platform/win32/HeadlessDisplay.h"
#include "platform/win32/Input.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Win32.h"
#include "support/TempDir.h"
#include "uiengine/EngineWinCE.h"

namespace app_test {

// What a test changes of the application it runs.
struct AppSetup {
  platform::DisplayConfig screen{240, 320, 96};
  // A subclass that watches its own operations; a plain TLumtraApp without.
  std::function<std::unique_ptr<TLumtraApp>()> makeApp;
  // The window object for a window class, for a device with other capabilities; the
  // UI engine's own without.
  std::function<TPDAUIEngineWinCE*(const std::string& windowClass)> makeWindow;
};

class AppTest : public ::testing::Test {
 protected:
  explicit AppTest(platform::DisplayConfig screen = {240, 320, 96})
      : AppTest(AppSetup{screen, nullptr, nullptr}) {}
  explicit AppTest(const AppSetup& setup) {
    platform::SetDeviceRoot(temp.path());
    engine_test::PinDriveStartTime(engine_test::kMorningStartTime);
    TStringNomFitx::SetProgramFolder(LUMTRA_BINARY_DIR);
    display = &platform::UseHeadlessDisplay(setup.screen);
    platform::input::Reset();
    platform::ResetMessageBoxes();
    engine_test::ClearRecorded();
    app = setup.makeApp ? setup.makeApp() : std::make_unique<TLumtraApp>();
    StartEngine();
    OpenWindow(setup.makeWindow);
    RegisterCoreScreens(app->screens);
    fakes.Register(app->screens, "TPageMain");
    root = app->CreateScreen("TPageMain", {});
    app->mainPage = root;
    ui().ShowPage(root, nullptr);
  }

  ~AppTest() override {
    if (app && app->uiEngine != nullptr) {
      ui().Quit();
      ui().CloseFinishedPages();
      if (ui().IsOnStack(root)) ui().ClosePage(root, false);
    }
    app.reset();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    platform::ResetDisplay();
    TStringNomFitx::SetProgramFolder(nullptr);
    platform::SetDeviceRoot("");
    engine_test::PinDriveStartTime(0);
    engine_test::ClearRecorded();
  }

  TPDAUIEngineWinCE& ui() { return *app->uiEngine; }
  FakeScreen* RootFake() { return static_cast<FakeScreen*>(root); }
  TPDAUIEngineElementPage* Top() { return ui().GetTopPage(); }
  int StackDepth() { return ui().pages.count; }
  // Whether the page is still on the stack; a closed page is freed by the UI engine's next beat,
  // so tests ask this instead of reading the page after time has passed.
  bool Showing(const TPDAUIEngineElementPage* page) {
    for (int i = 0; i < ui().pages.count; i++)
      if (ui().pages[i] == page) return true;
    return false;
  }
  // Beats the clock until the page closes (within ms) and gives its result, read before it is freed;
  // -1 when it stays open.
  int ResultWhenClosed(TPDAUIEngineElementPage* page, uint32_t ms) {
    for (uint32_t t = 0; t < ms && !page->closed; t += TPDAUIEngineWinCE::kTimerPeriodMs) Tick();
    return page->closed ? page->result : -1;
  }

  // Dispatches what is queued without letting time pass.
  void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  // Runs the message loop while the manual clock moves on by ms (timer ticks every 50 ms).
  void RunFor(uint32_t ms) {
    const uint32_t end = clock->NowMs() + ms;
    MSG message;
    while (static_cast<int32_t>(clock->NowMs() - end) < 0 && GetMessageW(&message, nullptr, 0, 0)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Pump();
  }
  void Tick() { RunFor(TPDAUIEngineWinCE::kTimerPeriodMs); }

  void Tap(int x, int y) {
    platform::input::MouseMove(x, y);
    platform::input::MouseButton(x, y, 0, true);
    Pump();
    platform::input::MouseButton(x, y, 0, false);
    Pump();
  }
  // A tap on the middle of an element as it is on the screen.
  void Tap(TPDAUIEngineElement* element) {
    ASSERT_NE(element, nullptr);
    TRectIG rect = element->GetScreenRect();
    Tap((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  }
  void Key(UINT virtualKey) {
    platform::input::Key(virtualKey, true);
    Pump();
    platform::input::Key(virtualKey, false);
    Pump();
  }

  // Writes the screen as a PNG into LUMTRA_APP_PNG_DIR when that is set (for looking at).
  void SaveScreen(const std::string& name) {
    const char* folder = std::getenv("LUMTRA_APP_PNG_DIR");
    if (folder == nullptr) return;
    ui().Invalidate(1);
    std::string error;
    EXPECT_TRUE(display->WritePng(std::string(folder) + "/" + name + ".png", &error)) << error;
  }

  platform::ScopedManualClock clock;
  testing_support::TempDir temp;
  platform::HeadlessDisplay* display = nullptr;
  std::unique_ptr<TLumtraApp> app;
  FakeScreens fakes;
  TLumtraScreen* root = nullptr;

 private:
  void StartEngine() {
    DString error;
    ASSERT_TRUE(app->engine.Inicializa0());
    ASSERT_TRUE(app->engine.Inicializa1(error)) << error.c_str();
    ASSERT_TRUE(app->engine.Inicializa2(error)) << error.c_str();
  }

  void OpenWindow(const std::function<TPDAUIEngineWinCE*(const std::string&)>& makeWindow) {
    // A window class stays registered for the process: each test gets its own.
    static int windows = 0;
    std::string className = "ORVAPOCKETMAINW" + std::to_string(++windows);
    app->uiEngine = makeWindow ? makeWindow(className)
                               : new TPDAUIEngineWinCE(nullptr, className.c_str(), "Lumtra", 2, false, 0.0f,
                                                       0, 0, -1, -1, 0, "", "");
    ASSERT_NE(ui().window, nullptr);
    app->mainWindow = ui().window;
    app->InstallUIEngineCallbacks();
    CopySourceSkin();
    ui().skinsPath = "\\skins";
    DString name = "default";
    DString error;
    ASSERT_TRUE(ui().LoadSkin(name, "day", "", "", error)) << error.c_str();
  }

  void CopySourceSkin() {
    namespace fs = std::filesystem;
    std::string skin = temp / "skins/default";
    fs::create_directories(skin);
    for (const auto& entry : fs::directory_iterator(std::string(LUMTRA_SOURCE_DIR) + "/skins/default"))
      fs::copy_file(entry.path(), skin + "/" + entry.path().filename().string());
    for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
      std::string system = std::string("/usr/share/fonts/truetype/dejavu/") + font;
      if (fs::exists(system)) fs::copy_file(system, skin + "/" + font);
    }
  }
};

}  // namespace app_test
