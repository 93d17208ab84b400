// The command handler's tests: the application (counting its skin reloads), a button that
// asks for commands and records the replies it gets (kept apart from the pages, which a
// new skin or scale rebuilds), a box of the root page to show screens in, and the message
// boxes on the stack.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "screens/dialogs/MessageBox.h"
#include "uiengine/elements/Box.h"

namespace app_test {

class CountingApp : public TLumtraApp {
 public:
  bool LoadSkinTheme() override {
    skinLoads++;
    return TLumtraApp::LoadSkinTheme();
  }
  int skinLoads = 0;
};

inline AppSetup CountingSetup(platform::DisplayConfig screen = {240, 320, 96},
                              std::function<TPDAUIEngineWinCE*(const std::string&)> makeWindow = nullptr) {
  return AppSetup{screen, [] { return std::make_unique<CountingApp>(); }, std::move(makeWindow)};
}

// An element that records the replies handed to it.
class AskingButton : public TPDAUIEngineElement {
 public:
  explicit AskingButton(std::vector<std::string>& seen) : seen_(seen) {}
  bool OnEvent(TPDAUIEngineCommand& command) override {
    seen_.push_back(std::string(command.name.c_str()) + "=" + std::to_string(command.result));
    return true;
  }

 private:
  std::vector<std::string>& seen_;
};

class CommandTest : public AppTest {
 protected:
  explicit CommandTest(const AppSetup& setup = CountingSetup()) : AppTest(setup) {
    parentBox = new TPDAUIEngineElementBox();
    root->AddChild(parentBox, nullptr, nullptr);
  }

  CountingApp& Counting() { return static_cast<CountingApp&>(*app); }
  TVisor_OrvanePocket& Viewer() { return *app->engine.viewer; }
  TConfiguracion& Config() { return app->engine.config; }

  // Runs the command as the button asks for it, with the reply "askEnd".
  int32_t Run(int id, const char* text = nullptr, TCommandParameter second = {}, TCommandParameter third = {},
              TPDAUIEngineElementBox* box = nullptr, TCommandParameter fourth = {}) {
    TPDAUIEngineCommand reply(button, "askEnd");
    DString parameter(text);
    return app->ExecuteCommand(id, &reply, -1, text != nullptr ? &parameter : nullptr, second, third, box,
                               fourth);
  }
  // The same without a reply, as the command callback and the battery watch run them.
  int32_t RunAlone(int id, const char* text = nullptr) {
    DString parameter(text);
    return app->ExecuteCommand(id, nullptr, -1, text != nullptr ? &parameter : nullptr);
  }
  // How often a closing screen handed the reply on to the root page.
  long RepliesToRoot() {
    const std::vector<std::string>& events = fakes.made[0]->events;
    return std::count(events.begin(), events.end(), "askEnd");
  }
  std::vector<std::string> Executed() { return engine_test::RecordedLines(engine_test::CallKind::Execute); }
  std::vector<std::string> Calls() { return engine_test::RecordedLines(engine_test::CallKind::Call); }

  TPageMessageBox* TopBox() { return dynamic_cast<TPageMessageBox*>(Top()); }
  int MessageBoxesOnStack() {
    int n = 0;
    for (int i = 0; i < ui().pages.count; i++) n += dynamic_cast<TPageMessageBox*>(ui().pages[i]) != nullptr;
    return n;
  }

  std::vector<std::string> replies;  // what the button got, as "name=result"
  std::unique_ptr<AskingButton> ownedButton = std::make_unique<AskingButton>(replies);
  AskingButton* button = ownedButton.get();
  TPDAUIEngineElementBox* parentBox = nullptr;  // the root page's
};

}  // namespace app_test
