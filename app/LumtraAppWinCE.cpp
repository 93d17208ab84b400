#include "app/LumtraAppWinCE.h"

#include <cstdint>

#include "app/CommandLineSwitches.h"
#include "app/QuitRequest.h"
#include "platform/engine/EngineFolders.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/QuitSignals.h"
#include "platform/win32/SharedWindows.h"
#include "platform/win32/Window.h"
#include "platform/win32/WriteWhole.h"
#include "uiengine/EngineWinCE.h"

namespace {

const char kWindowClass[] = "ORVAPOCKETMAINW";
const char16_t kWindowClassWide[] = u"ORVAPOCKETMAINW";
const char kWindowTitle[] = "Lumtra";
// The device's form of the handle that also brings the window's owned windows forward.
const uintptr_t kWithOwnedWindows = 1;

}  // namespace

TLumtraAppWinCE::TLumtraAppWinCE() = default;

TLumtraAppWinCE::~TLumtraAppWinCE() {
  platform::SetQuitSignalTarget(nullptr);
}

bool TLumtraAppWinCE::Init() {
  // Of two starts at the same moment, before either has its window, the claim lets one run.
  const bool claimed = platform::ClaimInstance(kWindowClassWide);
  if (HWND first = FindWindowW(kWindowClassWide, nullptr)) {
    SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(first) | kWithOwnedWindows));
    return false;
  }
  if (!claimed) return false;
  RemoveAbandonedWrites();
  engine.Inicializa0();
  if (!OpenWindow()) return false;
  platform::SetQuitSignalTarget([this] { PostQuitRequest(*uiEngine); });
  return TLumtraApp::Init();
}

// What writers that died left beside the files of the device's own folders; only the
// running instance may, a writer of another one could still be at work.
void TLumtraAppWinCE::RemoveAbandonedWrites() {
  const DString folders[] = {"\\", engine_folders::kDataFolder, engine_folders::kDownloadsFolder, "\\System",
                             TStringNomFitx::DocumentsFolder()};
  for (const DString& folder : folders)
    platform::RemoveStaleTemporaryFiles(platform::HostPath(folder.c_str()));
}

bool TLumtraAppWinCE::OpenWindow() {
  TConfiguracion& config = engine.config;
  const DString line = CommandLineText(commandLine);
  const bool compileSkins = ContainsText(line, "/compileskins");
  const bool inchVersion = ContainsText(line, "/inchversion");
  const float scale = compileSkins ? 1.0f : static_cast<float>(config.scale);
  uiEngine = new TPDAUIEngineWinCE(
      instance, kWindowClass, kWindowTitle, config.windowMode, false, scale, config.windowWidth,
      config.windowHeight, config.windowLeft, config.windowTop, config.hardwareKeyboard,
      config.windowGeometry.GetValor(), compileSkins ? DString() : GetSplashImagePath());
  if (uiEngine->window == nullptr) return false;
  config.scale = uiEngine->skin.scale;
  mainWindow = uiEngine->window;
  engine.Inicializa2_hWnd(mainWindow, instance, mainWindow);
  uiEngine->skinCompilingMode = compileSkins;
  uiEngine->inchVersion = inchVersion;
  if (compileSkins) uiEngine->skin.checkVersion = false;
  return true;
}

void TLumtraAppWinCE::OnModalLoopQuit() {}
