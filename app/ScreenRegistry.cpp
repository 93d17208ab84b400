#include "app/ScreenRegistry.h"

#include "app/ScreenFactory.h"
#include "screens/dialogs/MessageBox.h"

void RegisterCoreScreens(TScreenFactory& factory) {
  factory.Register("TPageMessageBox", [](TLumtraApp* application, const TScreenArguments& arguments) {
    return new TPageMessageBox(application, arguments.Int(0));
  });
}
