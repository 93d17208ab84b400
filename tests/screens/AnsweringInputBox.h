// The real input box for tests of the screens that ask for a text.
#pragma once

#include <string>
#include <utility>

#include "app/ScreenFactory.h"
#include "screens/dialogs/PageInputBox.h"
#include "uiengine/Command.h"
#include "uiengine/widgets/TextBox.h"

namespace app_test {

// The real input box, answered as soon as it shows: the test's text is put in its text box
// and its "ok" (or "cancel") pressed.
class AnsweringInputBox : public TPageInputBox {
 public:
  AnsweringInputBox(TLumtraApp* owner, const TScreenArguments& a, int answer, std::string text)
      : TPageInputBox(owner, a.Text(0), a.Text(1), a.Text(2), a.Object<TPDAUIEngineElementTextBox>(3),
                      a.Int(4), a.Bool(5), a.Bool(6)),
        answer_(answer),
        text_(std::move(text)) {}
  bool OnEvent(TPDAUIEngineCommand& command) override {
    bool handled = TPageInputBox::OnEvent(command);
    if (command.name.Strcmp("load") == 0) {
      txtValue->value = text_.c_str();
      txtValue->caret = txtValue->value.Length();
      txtValue->selectionAnchor = -1;
      TPDAUIEngineCommand press(answer_ == 1 ? btnOk : btnCancel, answer_ == 1 ? "ok" : "cancel");
      TPageInputBox::OnEvent(press);
    }
    return handled;
  }

 private:
  int answer_;
  std::string text_;
};

}  // namespace app_test
