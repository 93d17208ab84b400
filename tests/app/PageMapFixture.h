// The map page on the real skin pages, headless: shown above the fixture's fake root,
// with field values a test chooses over the demo world's, command states it forces and
// the menu pages as fakes.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/ControlsFixture.h"
#include "app/PageMap.h"
#include "platform/engine/EngineTest.h"
#include "uiengine/elements/SliderBox.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/MenuItem.h"
#include "uiengine/widgets/ToolBar.h"

namespace app_test {

class PageMapTest : public ControlsTest {
 protected:
  explicit PageMapTest(platform::DisplayConfig screen = {240, 320, 96}) : ControlsTest(screen) {
    engine_test::ClearCommandStateOverrides();
    for (const char* name : {"TPageMenu", "TPageMenuRaw", "TPageMenuTovaro", "TPageMapToolbar", "TPageRadars"})
      fakes.Register(app->screens, name, -1);
    // The program fills the lists as the engine starts.
    app->engine.ReloadMenus();
    engine_test::ClearRecorded();
  }
  ~PageMapTest() override { engine_test::ClearCommandStateOverrides(); }

  TConfiguracion& Config() { return app->engine.config; }

  TPageMap* ShowMap() {
    map = new TPageMap(app.get());
    ui().ShowPage(map, nullptr);
    Pump();
    return map;
  }
  // Raises an event on the page as its buttons and the root page do.
  bool Raise(const char* name, TPDAUIEngineElement* sender = nullptr, int x = 0, int y = 0) {
    TPDAUIEngineCommand command(sender, name, x, y);
    return map->OnEvent(command);
  }
  bool RaiseMessage(const char* name, WPARAM wParam, LPARAM lParam) {
    TPDAUIEngineCommand command = TPDAUIEngineCommand::FromNativeMessage(nullptr, name, wParam, lParam);
    return map->OnEvent(command);
  }
  // The engine's records since the last call.
  std::vector<std::string> Executed() {
    std::vector<std::string> lines = engine_test::RecordedLines(engine_test::CallKind::Execute);
    engine_test::ClearRecorded();
    return lines;
  }
  bool Ran(int id) {
    for (const engine_test::RecordedCall& call : engine_test::Recorded(engine_test::CallKind::Execute))
      if (call.arguments.rfind(std::to_string(id) + " ", 0) == 0) return true;
    return false;
  }
  std::string Notice() { return map->boxAutoHideMessage->visible ? map->lblAutoHideMessage->label.c_str() : ""; }
  // The strip's clone of the skin's container: the last child of the strip's parent.
  TPDAUIEngineElementBox* Strip() {
    TPDAUIEngineElementBox* parent = map->boxPolivalentDataTemplate;
    if (parent->children.count < 2) return nullptr;
    return dynamic_cast<TPDAUIEngineElementBox*>(parent->children[parent->children.count - 1]);
  }
  // The tool bar's command items, those moved to its overflow menu included.
  int ToolBarItems() {
    int items = 0;
    TPDAUIEngineElementToolBar* bar = map->tlbMainToolBar;
    TPDAUIEngineElementMenu* overflow = bar->GetOverflowMenu();
    for (TPDAUIEngineElementBox* box : {static_cast<TPDAUIEngineElementBox*>(bar),
                                        static_cast<TPDAUIEngineElementBox*>(overflow)}) {
      if (box == nullptr) continue;
      for (int i = 0; i < box->children.count; i++) {
        auto* item = dynamic_cast<TPDAUIEngineElementMenuItem*>(box->children[i]);
        if (item != nullptr && item->commandItem != nullptr) items++;
      }
    }
    return items;
  }
  void SetLayout(const char* text) {
    Config().useSecondDataFieldLayout = false;
    Config().dataFieldLayout = text;
  }

  TPageMap* map = nullptr;
};

}  // namespace app_test
