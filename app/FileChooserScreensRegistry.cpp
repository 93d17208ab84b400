// The file and folder choosers.
#include "app/ScreenFactory.h"
#include "app/ScreenRegistry.h"
#include "screens/dialogs/PageFileOpen.h"
#include "screens/dialogs/PageFolderOpen.h"

// Ties each screen name to a function that creates the screen with new and returns it. Arguments
// are read by position, so the request or the start folder must come first.
void RegisterFileChooserScreens(TScreenFactory& factory) {
  // (request) copied
  factory.Register("TPageFileOpen", [](TLumtraApp* application, const TScreenArguments& arguments) {
    return new TPageFileOpen(application, arguments.Object<TOpenFileNameOrva>(0));
  });
  // (start folder)
  factory.Register("TPageFolderOpen", [](TLumtraApp* application, const TScreenArguments& arguments) {
    return new TPageFolderOpen(application, arguments.Text(0));
  });
}
