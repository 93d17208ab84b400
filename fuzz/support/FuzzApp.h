// The navigator on a headless screen for fuzz targets that drive real pages: a device root
// in a temporary folder holding the default skin (and what the target puts there first),
// the engine stand-in started, the screens registered, the skin loaded and the manual
// clock. Include it where LUMTRA_BINARY_DIR names the build folder.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/LumtraApp.h"
#include "app/ScreenRegistry.h"
#include "bench/support/DefaultSkin.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Display.h"
#include "platform/win32/HeadlessDisplay.h"
#include "support/TempDir.h"
#include "uiengine/EngineWinCE.h"

namespace fuzz_support {

struct FuzzApp {
  // prepare gets the device root's host folder before the program starts on it.
  explicit FuzzApp(const std::function<void(const std::string&)>& prepare = nullptr) : clock(1000) {
    bench_support::CopyDefaultSkin(temp.path());
    if (prepare) prepare(temp.path());
    platform::SetDeviceRoot(temp.path());
    TStringNomFitx::SetProgramFolder(LUMTRA_BINARY_DIR);
    platform::UseHeadlessDisplay(platform::DisplayConfig{240, 320, 96});
    app = std::make_unique<TLumtraApp>();
    DString error;
    app->engine.Inicializa0();
    app->engine.Inicializa1(error);
    app->engine.Inicializa2(error);
    app->uiEngine =
        new TPDAUIEngineWinCE(nullptr, "ORVAPOCKETFUZZ", "Lumtra", 2, false, 0.0f, 0, 0, -1, -1, 0, "", "");
    app->InstallUIEngineCallbacks();
    RegisterCoreScreens(app->screens);
    app->uiEngine->skinsPath = "\\skins";
    DString name = "default";
    loaded = app->uiEngine->LoadSkin(name, "day", "", "", error);
  }
  testing_support::TempDir temp;
  platform::ScopedManualClock clock;
  std::unique_ptr<TLumtraApp> app;
  bool loaded = false;
};

}  // namespace fuzz_support
