/*
 * Runs the application once the command line is accepted; screens are registered before Init, and
 * a refused command line ends with 0 before any application is made.
 */
#include "app/ProgramEntry.h"

#include <memory>

#include "app/LumtraAppWinCE.h"
#include "app/ScreenRegistry.h"
#include "platform/engine/CmdLine.h"

int LumtraWinMain(HINSTANCE instance, const char16_t* commandLine) {
  if (!Ejecuta_CmdLine(commandLine, u"ORVAPOCKETMAINW")) return 0;
  auto application = std::make_unique<TLumtraAppWinCE>();
  application->instance = instance;
  application->commandLine = commandLine;
  application->mainWindow = nullptr;
  RegisterCoreScreens(application->screens);
  bool ran = application->Init() && application->Run();
  return ran ? 1 : 0;
}
