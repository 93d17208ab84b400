// The map page on the real skin pages, headless: shown above the fixture's fake root,
// with field values a test chooses over the demo world's, command states it forces and
// the menu pages as fakes.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/ControlsFixture.h"
#include "app/PageMap.h"
#include "platform/engine/EngineTest.h"
#include "uiengine/elements/SliderBox.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/MenuItem.h"
#include "uiengine/widgets/ToolBar.h"

namespace app_test {

// The application with its command handler watched: every call is kept, and the commands
// a test refuses answer false without running.
class RecordingApp : public TLumtraApp {
 public:
  struct Call {
    int id;
    std::string reply;
    TPDAUIEngineElement* replySender;
    int value;
    std::string text;
    TCommandParameter second, third, fourth;
    bool hasText;  // a text was given, empty or not
  };
  int32_t ExecuteCommand(int id, TPDAUIEngineCommand* reply, int value, const DString* text,
                         const TCommandParameter& second, const TCommandParameter& third,
                         TPDAUIEngineElementBox* parentBox, const TCommandParameter& fourth) override {
    calls.push_back({id, reply != nullptr ? reply->name.c_str() : "",
                     reply != nullptr ? reply->sender : nullptr, value, text != nullptr ? text->c_str() : "",
                     second, third, fourth, text != nullptr});
    if (refused.count(id) != 0) return 0;
    if (accepted.count(id) != 0) return 1;
    return TLumtraApp::ExecuteCommand(id, reply, value, text, second, third, parentBox, fourth);
  }
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const Call& c : calls) ids.push_back(c.id);
    return ids;
  }
  std::vector<Call> calls;
  std::set<int> refused;
  std::set<int> accepted;  // answered true without running
};

// The map page with its refreshes and relayouts counted.
class CountingMap : public TPageMap {
 public:
  using TPageMap::TPageMap;
  void Refresh() override {
    refreshes++;
    TPageMap::Refresh();
  }
  void Relayout() override {
    relayouts++;
    TPageMap::Relayout();
  }
  int refreshes = 0;
  int relayouts = 0;
};

class PageMapTest : public ControlsTest {
 protected:
  static AppSetup Setup(platform::DisplayConfig screen) {
    return AppSetup{screen, [] { return std::unique_ptr<TLumtraApp>(new RecordingApp()); }, nullptr};
  }
  explicit PageMapTest(platform::DisplayConfig screen = {240, 320, 96}) : ControlsTest(Setup(screen)) {
    engine_test::ClearCommandStateOverrides();
    for (const char* name :
         {"TPageMenu", "TPageMenuRaw", "TPageMenuTovaro", "TPageMapToolbar", "TPageRadars", "TPageBlocker"})
      fakes.Register(app->screens, name, -1);
    // The program fills the lists as the engine starts.
    app->engine.ReloadMenus();
    engine_test::ClearRecorded();
  }
  ~PageMapTest() override { engine_test::ClearCommandStateOverrides(); }

  TConfiguracion& Config() { return app->engine.config; }
  RecordingApp& Handler() { return *static_cast<RecordingApp*>(app.get()); }

  TPageMap* ShowMap() {
    map = counting = new CountingMap(app.get());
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
  bool MenuShown() {
    VectorP<TPDAUIEngineElement>& popups = map->Outermost()->popups;
    for (int i = 0; i < popups.count; i++)
      if (popups[i] == map->ctmContextMenu) return true;
    return false;
  }
  std::string Notice() {
    return map->boxAutoHideMessage->visible ? map->lblAutoHideMessage->label.c_str() : "";
  }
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
    for (TPDAUIEngineElementBox* box :
         {static_cast<TPDAUIEngineElementBox*>(bar), static_cast<TPDAUIEngineElementBox*>(overflow)}) {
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
  CountingMap* counting = nullptr;
};

}  // namespace app_test
