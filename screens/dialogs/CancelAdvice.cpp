/*
 * Runs the question as a chain of events on the page: cancel raises showCancelAdvice, which opens
 * a yes/no box without waiting, and showCancelAdviceEnd brings the answer. The page's OnEvent must
 * pass all three through here.
 */
#include "screens/dialogs/CancelAdvice.h"

#include "app/LumtraApp.h"
#include "screens/dialogs/MessageBox.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"

namespace {}  // namespace

bool HandleCancelAdvice(TLumtraScreen& page, TPDAUIEngineCommand& command, bool modified) {
  const DString& name = command.name;
  if (name.Strcmp("cancel") == 0) {
    if (!modified) {
      page.Close(0);
    } else {
      TPDAUIEngineCommand advice(&page, "showCancelAdvice");
      page.OnEvent(advice);
    }
  } else if (name.Strcmp("showCancelAdvice") == 0) {
    page.application->ShowMessageBox(page.engine->TranslateText("{E318}").c_str(), "",
                                     MessageBoxDoNotWait | MessageBoxButtonsYesNo, 0, nullptr,
                                     "showCancelAdviceEnd", nullptr, nullptr, nullptr, nullptr);
  } else if (name.Strcmp("showCancelAdviceEnd") == 0) {
    // The sender must be the message box; otherwise, or without a yes, the page stays open.
    auto* box = dynamic_cast<TPageMessageBox*>(command.sender);
    if (box != nullptr && box->answer == MessageBoxAnswerYes) page.Close(0);
  } else {
    return false;
  }
  return true;
}
