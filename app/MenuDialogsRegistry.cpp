// The plain and icon menus of the skins that ask for them, and the key assignment page.
#include <variant>

#include "app/ScreenFactory.h"
#include "app/ScreenRegistry.h"
#include "platform/engine/Comandas.h"
#include "screens/dialogs/PageKeysSelector.h"
#include "screens/dialogs/PageMenuRaw.h"
#include "screens/dialogs/PageMenuTovaro.h"

void RegisterMenuDialogScreens(TScreenFactory& factory) {
  // (parent item: nothing or null for the top level)
  factory.Register("TPageMenuRaw", [](TLumtraApp* application, const TScreenArguments& arguments) {
    TItemComanda* parent = nullptr;
    if (arguments.Count() > 0 && std::holds_alternative<TScreenObject>(arguments[0]))
      parent = arguments.Object<TItemComanda>(0);
    return new TPageMenuRaw(application, parent);
  });
  // (start command: -1 for the whole menu)
  factory.Register("TPageMenuTovaro", [](TLumtraApp* application, const TScreenArguments& arguments) {
    return new TPageMenuTovaro(application, arguments.Count() > 0 ? arguments.Int(0) : -1);
  });
  factory.Register("TPageKeysSelector", [](TLumtraApp* application, const TScreenArguments&) {
    return new TPageKeysSelector(application);
  });
}
