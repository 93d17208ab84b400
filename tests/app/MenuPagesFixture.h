// The menu pages on the real skin pages, headless on the manual clock: command lists a test
// builds into the facade's lists, a command handler that answers chosen commands with a
// chosen result (their replies included) and runs the others, and helpers that read the
// main menu's tiles.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "app/PageMenu.h"
#include "platform/engine/Comandas.h"
#include "platform/engine/EngineTest.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/elements/Box.h"

namespace app_test {

class MenuApp : public TLumtraApp {
 public:
  int32_t ExecuteCommand(int id, TPDAUIEngineCommand* reply, int value, const DString* text,
                         const TCommandParameter& second, const TCommandParameter& third,
                         TPDAUIEngineElementBox* parentBox, const TCommandParameter& fourth) override {
    ran.push_back(id);
    texts.push_back(text != nullptr ? std::string("\"") + text->c_str() + "\"" : "none");
    auto answer = answers.find(id);
    if (answer == answers.end())
      return TLumtraApp::ExecuteCommand(id, reply, value, text, second, third, parentBox, fourth);
    if (reply != nullptr) {
      reply->result = static_cast<uint8_t>(answer->second);
      if (reply->sender != nullptr) reply->sender->OnEvent(*reply);
    }
    return answer->second;
  }
  std::vector<int> ran;
  std::vector<std::string> texts;  // the parameter text of each, quoted, or "none"
  std::map<int, int> answers;      // id -> result; others run for real
};

// A window that reports neither a mouse nor a touch screen: the menu then focuses tiles.
class KeyOnlyMenuWindow : public TPDAUIEngineWinCE {
 public:
  explicit KeyOnlyMenuWindow(const std::string& className)
      : TPDAUIEngineWinCE(nullptr, className.c_str(), "Lumtra", 2, false, 0.0f, 0, 0, -1, -1, 0, "", "") {}
  bool HasHardwareMouse() override { return false; }
  bool HasHardwareMouseTouchScreen() override { return false; }
};

// The main menu with its reloads counted.
class CountingMenu : public TPageMenu {
 public:
  using TPageMenu::TPageMenu;
  void Reload() override {
    reloads++;
    TPageMenu::Reload();
  }
  int reloads = 0;
};

class MenuPagesTest : public AppTest {
 protected:
  static AppSetup Setup(platform::DisplayConfig screen, bool keyOnly) {
    AppSetup setup{screen, [] { return std::unique_ptr<TLumtraApp>(new MenuApp()); }, nullptr};
    if (keyOnly) setup.makeWindow = [](const std::string& name) { return new KeyOnlyMenuWindow(name); };
    return setup;
  }
  explicit MenuPagesTest(platform::DisplayConfig screen = {240, 320, 96}, bool keyOnly = false)
      : AppTest(Setup(screen, keyOnly)) {
    engine_test::ClearCommandStateOverrides();
    app->screens.Register("TPageMenu", [](TLumtraApp* application, const TScreenArguments& arguments) {
      return new CountingMenu(application, arguments.Count() > 0 ? arguments.Int(0) : -1);
    });
  }
  ~MenuPagesTest() override { engine_test::ClearCommandStateOverrides(); }

  MenuApp& Handler() { return static_cast<MenuApp&>(*app); }
  TConfiguracion& Config() { return app->engine.config; }
  TVectorComandas& List(int i) { return app->engine.commandLists[i]; }

  // Items "<prefix> 1" to "<prefix> n" with ids from firstId.
  static void AddItems(TVectorComandas& list, int n, int firstId, const char* prefix = "Item") {
    for (int i = 1; i <= n; i++) {
      std::string name = std::string(prefix) + " " + std::to_string(i);
      list.Anyade_Comanda(firstId + i - 1, 0, name.c_str());
    }
  }

  CountingMenu* ShowMenu(int rootCommand = -1) {
    auto* page = static_cast<CountingMenu*>(app->CreateScreen("TPageMenu", {rootCommand}));
    page->closeCommand.name = "refresh";
    ui().ShowPage(page, nullptr);
    RunFor(500);
    menu = page;
    return page;
  }

  // What the tile grid shows: labels of the visible tiles, "" for a filler box.
  std::vector<std::string> Tiles() {
    std::vector<std::string> labels;
    TPDAUIEngineElementBox* box = menu->boxMenuItems;
    for (int i = 0; i < box->children.count; i++) {
      TPDAUIEngineElement* tile = box->children[i];
      if (!tile->visible) continue;
      TPDAUIEngineElement* label = Find(tile, "lblLabel");
      labels.push_back(label != nullptr ? label->label.c_str() : "");
    }
    return labels;
  }
  // The shown tile or list row with that label.
  TPDAUIEngineElement* Tile(const std::string& label) {
    for (TPDAUIEngineElementBox* box : {menu->boxMenuItems, menu->boxSubMenuItems}) {
      if (!box->visible) continue;
      for (int i = 0; i < box->children.count; i++) {
        TPDAUIEngineElement* text = Find(box->children[i], "lblLabel");
        if (text != nullptr && label == text->label.c_str()) return box->children[i];
      }
    }
    ADD_FAILURE() << "no tile " << label;
    return nullptr;
  }
  static TPDAUIEngineElement* Find(TPDAUIEngineElement* element, const char* id) {
    auto* box = dynamic_cast<TPDAUIEngineElementBox*>(element);
    return box != nullptr ? box->FindElementById(id, false) : nullptr;
  }
  void Raise(TPDAUIEngineElementPage* page, const char* name, TPDAUIEngineElement* sender = nullptr,
             intptr_t data = 0) {
    TPDAUIEngineCommand command(sender, name, data);
    page->OnEvent(command);
  }
  // What reached the fake root page below the pages.
  std::vector<std::string>& RootEvents() { return fakes.made[0]->events; }
  bool Ran(int id) {
    for (int ranId : Handler().ran)
      if (ranId == id) return true;
    return false;
  }

  CountingMenu* menu = nullptr;
};

}  // namespace app_test
