/*
 * Builds and tears down a whole application around process-wide settings: the device root, the
 * program folder and the display are set by Start() before TLumtraApp exists and reset by the
 * destructor after it is gone. Both constructors end in Start(), which brings up the engine and
 * then the window; the skin and the screens follow when the bench asks for them. Since those
 * settings are shared, two instances must not be alive at once in a process.
 */
#include "bench/app/BenchApp.h"

#include <fstream>

#include "app/Screen.h"
#include "bench/support/DefaultSkin.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Display.h"
#include "platform/win32/HeadlessDisplay.h"

// temp_ refers to the object that ownTemp_ holds, so ownTemp_ must stay declared before it in the
// class.
BenchApp::BenchApp(int width, int height, int ppi, const std::string& pageText)
    : ownTemp_(std::make_unique<testing_support::TempDir>()), temp_(*ownTemp_), clock_(1000) {
  std::string skin = bench_support::CopyDefaultSkin(temp_.path());
  // The stream is a temporary, so the page is flushed and closed here, well before LoadSkin() can
  // look for it.
  if (!pageText.empty()) std::ofstream(skin + "/pageBench.xml") << pageText;
  Start(width, height, ppi);
}

BenchApp::BenchApp(const testing_support::TempDir& root, int width, int height, int ppi)
    : temp_(root), clock_(1000) {
  Start(width, height, ppi);
}

BenchApp::~BenchApp() {
  TPDAUIEngineWinCE* ui = app_->uiEngine;
  ui->Quit();
  ui->CloseFinishedPages();
  // Newest first, so a screen goes before those shown earlier; one that has already left the stack
  // is skipped.
  for (auto screen = screens_.rbegin(); screen != screens_.rend(); ++screen)
    if (ui->IsOnStack(*screen)) ui->ClosePage(*screen, true);
  if (app_->mainPage != nullptr && ui->IsOnStack(app_->mainPage)) ui->ClosePage(app_->mainPage, false);
  app_.reset();
  platform::ResetDisplay();
  TStringNomFitx::SetProgramFolder(nullptr);
  platform::SetDeviceRoot("");
}

bool BenchApp::LoadSkin() {
  app_->uiEngine->skinsPath = "\\skins";
  DString name = "default", error;
  loaded_ = app_->uiEngine->LoadSkin(name, "day", "", "", error);
  return loaded_;
}

void BenchApp::ShowMainPage(TLumtraScreen* page) {
  app_->mainPage = page;
  app_->uiEngine->ShowPage(page, nullptr);
}

TLumtraScreen* BenchApp::ShowScreen(const char* className, const TScreenArguments& arguments) {
  TLumtraScreen* screen = app_->CreateScreen(className, arguments);
  if (screen == nullptr) return nullptr;
  app_->uiEngine->ShowPage(screen, nullptr);
  screens_.push_back(screen);
  return screen;
}

void BenchApp::PaintFrames(benchmark::State& state) {
  for (auto _ : state) app_->uiEngine->Invalidate(1);
}

void BenchApp::Start(int width, int height, int ppi) {
  platform::SetDeviceRoot(temp_.path());
  TStringNomFitx::SetProgramFolder(LUMTRA_BINARY_DIR);
  platform::UseHeadlessDisplay(platform::DisplayConfig{width, height, ppi});
  app_ = std::make_unique<TLumtraApp>();
  StartEngine();
  MakeWindow();
}

void BenchApp::StartEngine() {
  DString error;
  app_->engine.Inicializa0();
  app_->engine.Inicializa1(error);
  app_->engine.Inicializa2(error);
}

// A window class stays registered for the process: each application gets its own.
void BenchApp::MakeWindow() {
  static int windows = 0;
  std::string className = "ORVAPOCKETMAINW" + std::to_string(++windows);
  app_->uiEngine =
      new TPDAUIEngineWinCE(nullptr, className.c_str(), "Lumtra", 2, false, 0.0f, 0, 0, -1, -1, 0, "", "");
  app_->InstallUIEngineCallbacks();
}
