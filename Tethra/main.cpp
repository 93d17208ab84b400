// Started by the main program as "Tethra /lumtra" when the device runs on USB power. The
// hardware library and the device libraries load from beside the program or from
// LUMTRA_LIBRARY_PATH; the device's files lie below LUMTRA_DEVICE_ROOT.
#include <cstdlib>
#include <string>

#include "Tethra/Resources.h"
#include "Tethra/TethraApp.h"
#include "platform/win32/Display.h"
#include "platform/win32/Gdi.h"
#include "platform/win32/Module.h"
#include "platform/win32/Process.h"

int main(int argc, char** argv) {
  // The device's screen, unless the run asks for another.
  setenv("LUMTRA_SCREEN", "240x400", 0);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  tethra::RegisterStringResources(instance);
  platform::SetResourceFolder(instance, platform::ProgramFolder() + "/" + tethra::kResourceFolderName);
  std::u16string commandLine = platform::CommandLineFromArguments(argc, argv);
  int result = 0;
  {
    tethra::TethraApp app;
    if (app.Start(instance, commandLine.c_str())) result = app.Run();
  }
  // The screen goes while the process is whole: a GL renderer torn down during the exit
  // handlers finds its driver gone.
  platform::ResetDisplay();
  return result;
}
