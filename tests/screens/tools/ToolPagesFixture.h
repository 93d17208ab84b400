// The volume page, where-am-I, the track graph, the skin manager and the remote data
// download on the real skin pages, headless on the manual clock, with the desktop's key
// file loaded so that the volume keys run their commands.
#pragma once

#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "app/CommandCall.h"
#include "platform/win32/Utf.h"
#include "uiengine/Command.h"
#include "uiengine/widgets/ListBox.h"

namespace app_test {

class ToolPagesTest : public AppTest {
 protected:
  explicit ToolPagesTest(platform::DisplayConfig screen = {240, 320, 96}) : AppTest(screen) {
    ui().keysManager.Load((std::string(LUMTRA_BINARY_DIR) + "/LmKeys_D.cxml").c_str());
    engine_test::ClearRecorded();
  }

  // A screen made by the factory and shown on top.
  template <class T>
  T* Open(const char* className, const TScreenArguments& arguments = {}) {
    auto* page = dynamic_cast<T*>(app->CreateScreen(className, arguments));
    EXPECT_NE(page, nullptr) << className;
    if (page == nullptr) return nullptr;
    ui().ShowPage(page, nullptr);
    Pump();
    return page;
  }
  template <class T>
  T* TopAs() {
    return dynamic_cast<T*>(Top());
  }
  int32_t Run(int id) { return app->ExecuteCommand(id, nullptr, -1, nullptr); }
  void Send(TPDAUIEngineElementPage* page, const char* name) {
    TPDAUIEngineCommand command(nullptr, name);
    page->OnEvent(command);
  }
  // The rows' labels.
  static std::vector<std::string> Labels(TPDAUIEngineElementListBox* list) {
    std::vector<std::string> labels;
    for (int i = 0; i < list->items.count; ++i) labels.push_back(list->items[i].label.c_str());
    return labels;
  }
  // The texts of the system message boxes shown so far.
  static std::vector<std::string> SystemBoxes() {
    std::vector<std::string> texts;
    for (const auto& box : platform::MessageBoxLog()) texts.push_back(platform::ToUtf8(box.text));
    return texts;
  }
  std::string Size() const {
    return std::to_string(display->Width()) + "x" + std::to_string(display->Height());
  }
};

}  // namespace app_test
