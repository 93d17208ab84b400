// The application of AppTest for the save-files, option and combo-list dialogs: the real
// pages, an application that keeps the follow-up commands the save-files page runs (2613
// is carried out, 675 only counted unless a test lets it end the program), the replies
// that reach the root page, and changes to the data set to save.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "app/EngineStart.h"
#include "platform/engine/EngineWorld.h"
#include "platform/engine/Visor.h"
#include "uiengine/Command.h"

namespace app_test {

class WatchedApp : public TLumtraApp {
 public:
  int32_t ExecuteCommand(int id, TPDAUIEngineCommand* reply, int value, const DString* text,
                         const TCommandParameter& second, const TCommandParameter& third,
                         TPDAUIEngineElementBox* parentBox, const TCommandParameter& fourth) override {
    if (id == 2613 || id == 675) followUps.push_back(id);
    if (id == 675 && !shutdownForReal) return 0;
    return TLumtraApp::ExecuteCommand(id, reply, value, text, second, third, parentBox, fourth);
  }
  std::vector<int> followUps;
  bool shutdownForReal = false;
};

class InputDialogTest : public AppTest {
 protected:
  explicit InputDialogTest(platform::DisplayConfig screen = {240, 320, 96})
      : AppTest(AppSetup{screen, [] { return std::make_unique<WatchedApp>(); }, nullptr}) {
    RegisterEngineCallbacks(*app);
    RootFake()->onEvent = [this](TPDAUIEngineCommand& command) {
      if (command.name.Strcmp("dialogEnd") != 0) return false;
      replies.push_back(command.result);
      return true;
    };
  }

  WatchedApp& Watched() { return static_cast<WatchedApp&>(*app); }
  TVisor_OrvanePocket& Viewer() { return *app->engine.viewer; }
  TDatos_Orvane& Data() { return Viewer().datos; }
  bool Run(int id, const char* text = nullptr) { return Viewer().ExecuteCommand(id, nullptr, 0, text, -1); }

  // A screen made by the factory and shown on top, replying "dialogEnd" to the root page.
  template <class T>
  T* Open(const char* className, const TScreenArguments& arguments) {
    TLumtraScreen* page = app->CreateScreen(className, arguments);
    EXPECT_NE(page, nullptr) << className;
    if (page == nullptr) return nullptr;
    page->closeCommand.name = "dialogEnd";
    ui().ShowPage(page, nullptr);
    Pump();
    return dynamic_cast<T*>(page);
  }
  // A tap long enough after the previous one not to make a double click with it.
  void Press(TPDAUIEngineElement* element) {
    RunFor(500);
    Tap(element);
  }
  // A track recorded for a minute of the drive, then a waypoint keeping a picture.
  void RecordTrackAndKeepPicture() {
    Run(168);
    clock->Advance(5000);
    ASSERT_TRUE(Run(202, "1"));
    clock->Advance(60000);
    ASSERT_TRUE(Run(708));
    ASSERT_TRUE(Run(205, "\\My Documents\\shot.png"));
  }
  std::string DocumentsHost(const std::string& name) { return temp / ("My Documents/" + name); }

  std::vector<int> replies;  // results of the dialogs' replies, in order
};

}  // namespace app_test
