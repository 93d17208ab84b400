// The program's application running headless for a bench: a device root of its own with
// the default skin and its fonts, the engine started, the UI engine's window made and the
// manual clock in place. Whatever a bench registers or changes in the engine before the
// skin goes between the constructor and LoadSkin().
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/LumtraApp.h"
#include "platform/win32/Clock.h"
#include "support/TempDir.h"
#include "uiengine/EngineWinCE.h"

class BenchApp {
 public:
  // A non-empty `pageText` becomes the skin's page "pageBench".
  BenchApp(int width, int height, int ppi, const std::string& pageText = std::string());
  // Over a device root that already holds the default skin, for a bench that times the start.
  BenchApp(const testing_support::TempDir& root, int width, int height, int ppi);
  ~BenchApp();
  BenchApp(const BenchApp&) = delete;
  BenchApp& operator=(const BenchApp&) = delete;

  // Loads the skin "default" in its "day" style.
  bool LoadSkin();
  // Shows `page` as the application's main page, which the application owns.
  void ShowMainPage(TLumtraScreen* page);
  // A screen from the application's factory, or null; closed at the end if still shown.
  TLumtraScreen* ShowScreen(const char* className, const TScreenArguments& arguments);
  // One whole frame per iteration.
  void PaintFrames(benchmark::State& state);

  bool loaded() const { return loaded_; }
  TLumtraApp& app() { return *app_; }
  TPDAUIEngineWinCE& ui() { return *app_->uiEngine; }
  platform::ManualClock& clock() { return *clock_; }
  const testing_support::TempDir& temp() const { return temp_; }

 private:
  void Start(int width, int height, int ppi);
  void StartEngine();
  void MakeWindow();

  std::unique_ptr<testing_support::TempDir> ownTemp_;  // null over a caller's root
  const testing_support::TempDir& temp_;
  platform::ScopedManualClock clock_;
  std::unique_ptr<TLumtraApp> app_;
  std::vector<TPDAUIEngineElementPage*> screens_;
  bool loaded_ = false;
};
