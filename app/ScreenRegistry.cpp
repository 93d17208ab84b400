#include "app/ScreenRegistry.h"

#include "app/ScreenFactory.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/search/PageChooseCountry.h"
#include "screens/search/PageMenuAddress.h"

void RegisterCoreScreens(TScreenFactory& factory) {
  factory.Register("TPageMessageBox", [](TLumtraApp* application, const TScreenArguments& arguments) {
    return new TPageMessageBox(application, arguments.Int(0));
  });
  // The program's start makes this one call: the groups below join it here.
  RegisterSearchScreens(factory);
}

void RegisterSearchScreens(TScreenFactory& factory) {
  // (title, purpose)
  factory.Register("TPageMenuAddress", [](TLumtraApp* application, const TScreenArguments& arguments) {
    return new TPageMenuAddress(application, arguments.Text(0), arguments.Int(1));
  });
  factory.Register("TPageChooseCountry", [](TLumtraApp* application, const TScreenArguments&) {
    return new TPageChooseCountry(application);
  });
}
