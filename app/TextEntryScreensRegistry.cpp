#include "app/ScreenFactory.h"
#include "app/ScreenRegistry.h"
#include "screens/dialogs/PageInputBox.h"
#include "screens/dialogs/PageLoginPasswordInputBox.h"
#include "uiengine/widgets/TextBox.h"

void RegisterTextEntryScreens(TScreenFactory& factory) {
  // (title, prompt, start value, target text box or null, kind, select all, close all)
  factory.Register("TPageInputBox", [](TLumtraApp* application, const TScreenArguments& arguments) {
    return new TPageInputBox(application, arguments.Text(0), arguments.Text(1), arguments.Text(2),
                             arguments.Object<TPDAUIEngineElementTextBox>(3), arguments.Int(4),
                             arguments.Bool(5), arguments.Bool(6));
  });
  // (the engine's parameter string)
  factory.Register("TPageLoginPasswordInputBox",
                   [](TLumtraApp* application, const TScreenArguments& arguments) {
                     return new TPageLoginPasswordInputBox(application, arguments.Text(0));
                   });
}
