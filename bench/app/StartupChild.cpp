// The navigator's start as its program makes it, for the start-up bench to time from the
// outside: headless, on the device root given, on the real clock. It writes "frame" to
// standard output as soon as the root page hosts the map page and that frame is on the
// screen, then ends the program.
//
//   app_startup_child DEVICE_ROOT
#include <cstdio>
#include <memory>
#include <string>

#include "app/LumtraAppWinCE.h"
#include "app/PageMain.h"
#include "app/ScreenRegistry.h"
#include "platform/engine/CmdLine.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Display.h"
#include "platform/win32/Process.h"
#include "platform/win32/Win32.h"
#include "uiengine/EngineWinCE.h"

namespace {

TLumtraAppWinCE* g_application = nullptr;

// Paints come before timers in the message queue: when this timer runs with the map page
// in place, the frame that holds it has been drawn.
void WatchForTheMap(HWND, UINT, UINT_PTR id, DWORD) {
  auto* root = g_application != nullptr ? dynamic_cast<TPageMain*>(g_application->mainPage) : nullptr;
  if (root == nullptr || root->mapPage == nullptr || g_application->uiEngine->GetTopPage() == nullptr) return;
  KillTimer(nullptr, id);
  std::fputs("frame\n", stdout);
  std::fflush(stdout);
  g_application->uiEngine->Quit();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  platform::SetDeviceRoot(argv[1]);
  TStringNomFitx::SetProgramFolder(LUMTRA_BINARY_DIR);
  platform::SetProgramFolders({std::string(LUMTRA_BINARY_DIR) + "/programs"});
  if (!Ejecuta_CmdLine(nullptr, u"ORVAPOCKETMAINW")) return 1;
  auto application = std::make_unique<TLumtraAppWinCE>();
  g_application = application.get();
  RegisterCoreScreens(application->screens);
  SetTimer(nullptr, 0, 1, &WatchForTheMap);
  bool ran = application->Init() && application->Run();
  g_application = nullptr;
  application.reset();
  platform::ResetDisplay();
  return ran ? 1 : 0;
}
