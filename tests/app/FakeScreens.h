// Screens registered in the factory in place of real ones: each records the arguments it
// was made with and what reached it, and, when shown, closes with a chosen result (or
// stays open). Records outlive their screens, so a test can check that a screen was
// deleted and by whom.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/FileChooserAnswer.h"
#include "app/LumtraApp.h"
#include "app/Screen.h"
#include "app/ScreenFactory.h"
#include "app/ScreenOperations.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"

namespace app_test {

struct MadeScreen {
  std::string className;
  TScreenArguments arguments;
  class FakeScreen* screen = nullptr;  // null once deleted
  bool shown = false;
  bool modal = false;
  bool insideBox = false;
  std::string closeName;  // the close command's name when shown
  TPDAUIEngineElement* closeSender = nullptr;
  std::vector<std::string> events;  // names that reached the screen, "timer" for ticks, "Refresh()"
  // What a file chooser fake answers a waiting request.
  int fileResult = 0;
  std::string filePath;
  int fileFilter = 0;
};

class FakeScreen : public TLumtraScreen,
                   public TFileChooserAnswer,
                   public TDataFieldViews,
                   public TVolumeSteps {
 public:
  // closeResult < 0: the screen stays open until the test closes it.
  FakeScreen(TLumtraApp* owner, MadeScreen* made, int closeResult)
      : TLumtraScreen(owner, made->className.c_str()), made_(made), closeResult_(closeResult) {
    static int counter = 0;
    id = made->className.c_str();
    id << "#" << ++counter;
  }
  ~FakeScreen() override { made_->screen = nullptr; }

  void Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
            TPDAUIEngineXml*, TFicheroKDX*) override {
    TPDAUIEngineElementPage::Load(uiEngine, this, parentElement, nullptr, nullptr);
    background[StateNormal].kind = BackgroundColor;
    background[StateNormal].color = TColorIG(0x00AA8844);
  }
  bool OnEvent(TPDAUIEngineCommand& command) override {
    made_->events.push_back(command.name.c_str());
    if (command.name.Strcmp("load") == 0) {
      made_->shown = true;
      made_->modal = modal;
      made_->insideBox = parent != nullptr;
      made_->closeName = closeCommand.name.c_str();
      made_->closeSender = closeCommand.sender;
      if (closeResult_ >= 0) Close(static_cast<uint8_t>(closeResult_));
      return true;
    }
    if (onEvent && onEvent(command)) return true;
    return TLumtraScreen::OnEvent(command);
  }
  void OnTimer() override { made_->events.push_back("timer"); }
  // The operations the command handler runs on a screen on top, recorded as events.
  void ChangeView() override { made_->events.push_back("ChangeView"); }
  void VolumeUp() override { made_->events.push_back("VolumeUp"); }
  void VolumeDown() override { made_->events.push_back("VolumeDown"); }
  bool OnLongPress(int x, int y, bool* handled) override {
    made_->events.push_back("OnLongPress " + std::to_string(x) + "," + std::to_string(y));
    return TLumtraScreen::OnLongPress(x, y, handled);
  }
  void Refresh() override { made_->events.push_back("Refresh()"); }
  void GetFileChooserAnswer(int& result, DString& path, int& filterIndex) override {
    result = made_->fileResult;
    path = made_->filePath.c_str();
    filterIndex = made_->fileFilter;
  }

  // Takes an event before the screen does; true when it handled it.
  std::function<bool(TPDAUIEngineCommand&)> onEvent;

 private:
  MadeScreen* made_;
  int closeResult_;
};

class FakeScreens {
 public:
  // Every screen of the class made from now on is a fake.
  void Register(TScreenFactory& factory, const char* className, int closeResult = -1) {
    factory.Register(className, [this, className = std::string(className), closeResult](
                                    TLumtraApp* owner, const TScreenArguments& arguments) {
      made.push_back(std::make_unique<MadeScreen>());
      MadeScreen* record = made.back().get();
      record->className = className;
      record->arguments = arguments;
      record->screen = new FakeScreen(owner, record, closeResult);
      return record->screen;
    });
  }

  MadeScreen* Last() { return made.empty() ? nullptr : made.back().get(); }
  int Count(const std::string& className) const {
    int n = 0;
    for (const auto& record : made) n += record->className == className;
    return n;
  }

  std::vector<std::unique_ptr<MadeScreen>> made;
};

}  // namespace app_test
