// The data-field screens on the real skin pages: the layout in force set by the test, the
// screens opened through the factory (and so through the command handler's rows) and
// driven by taps, long presses and keys on the manual clock.
#pragma once

#include <string>
#include <vector>

#include "app/DataFieldLayout.h"
#include "app/GadgetPolivalentDataItem.h"
#include "app/ScreenRegistry.h"
#include "screens/data/DataFixture.h"
#include "screens/data/PagePolivalentData.h"
#include "screens/data/PagePolivalentDataSelector.h"
#include "screens/data/PagePolivalentDataSelectorField.h"
#include "screens/data/PagePolivalentDataSelectorTemplate.h"
#include "screens/data/PageToolbarButtonsSelector.h"
#include "screens/dialogs/MessageBox.h"
#include "uiengine/elements/SliderBox.h"
#include "uiengine/widgets/AutoFitLabel.h"
#include "uiengine/widgets/Button.h"
#include "uiengine/widgets/CheckBox.h"
#include "uiengine/widgets/ComboBox.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/MenuItem.h"

namespace app_test {

class DataFieldTest : public DataTest {
 protected:
  explicit DataFieldTest(platform::DisplayConfig screen = {240, 320, 96}) : DataTest(screen) {
    RegisterDataFieldScreens(app->screens);
    Config().useSecondDataFieldLayout = false;
    Config().dataFieldPage = 0;
  }

  TConfiguracion& Config() { return app->engine.config; }
  void SetLayout(const std::string& text) { LayoutInForce(Config()) = text.c_str(); }
  std::string Layout() { return LayoutInForce(Config()).GetValor().c_str(); }

  // Opened as command 193 (or the row given) opens it, then laid out.
  template <class Screen>
  Screen* OpenByCommand(int command, intptr_t second = 0, intptr_t third = 0) {
    app->ExecuteCommand(command, nullptr, -1, nullptr, second, third);
    Tick();
    auto* screen = dynamic_cast<Screen*>(Top());
    EXPECT_NE(screen, nullptr) << command;
    return screen;
  }
  TPagePolivalentData* OpenPages() { return OpenByCommand<TPagePolivalentData>(193); }
  TPagePolivalentDataSelector* OpenEditor(int entry) {
    return OpenByCommand<TPagePolivalentDataSelector>(230, entry);
  }

  // The field boxes of the page shown, in slot order.
  static std::vector<TPDAUIEngineElementBox*> Fields(TPagePolivalentData* pages, int page) {
    std::vector<TPDAUIEngineElementBox*> fields;
    VectorP<TPDAUIEngineElement> all(0, 32, false);
    pages->boxSlider->children.slots[page]->CollectDescendants(all, false);
    for (int i = 0; i < all.count; i++)
      if (all.slots[i]->id.Strcmp("boxFieldTemplate") == 0)
        fields.push_back(dynamic_cast<TPDAUIEngineElementBox*>(all.slots[i]));
    return fields;
  }
  static TGadgetPolivalentDataItem* GadgetOf(TPDAUIEngineElementBox* field) {
    VectorP<TPDAUIEngineElement> all(0, 8, false);
    field->CollectDescendants(all, false);
    for (int i = 0; i < all.count; i++)
      if (auto* gadget = dynamic_cast<TGadgetPolivalentDataItem*>(all.slots[i])) return gadget;
    return nullptr;
  }
  static bool Shown(TPDAUIEngineElementBox* field, const char* id) {
    return field->FindElementById(id, false)->visible;
  }
  static std::vector<int> MenuCommands(TPDAUIEngineElementMenu* menu) {
    std::vector<int> ids;
    for (int i = 0; i < menu->children.count; i++)
      if (auto* item = dynamic_cast<TPDAUIEngineElementMenuItem*>(menu->children.slots[i]))
        if (item->commandItem != nullptr) ids.push_back(item->commandItem->id);
    return ids;
  }
  static TPDAUIEngineElementMenuItem* MenuItem(TPDAUIEngineElementMenu* menu, int command) {
    for (int i = 0; i < menu->children.count; i++)
      if (auto* item = dynamic_cast<TPDAUIEngineElementMenuItem*>(menu->children.slots[i]))
        if (item->commandItem != nullptr && item->commandItem->id == command) return item;
    return nullptr;
  }

  // The rows of a row list as "[x] name" or "[ ] name", hidden rows left out.
  static std::vector<std::string> Rows(TPDAUIEngineElementBox* rows) {
    std::vector<std::string> out;
    for (int i = 0; i < rows->children.count; i++) {
      auto* row = dynamic_cast<TPDAUIEngineElementBox*>(rows->children.slots[i]);
      if (row == nullptr || !row->visible) continue;
      auto* check = dynamic_cast<TPDAUIEngineElementCheckBox*>(row->FindElementById("chkElement", false));
      out.push_back(std::string(check->checked ? "[x] " : "[ ] ") + check->label.c_str());
    }
    return out;
  }
  static TPDAUIEngineElementCheckBox* CheckOf(TPDAUIEngineElementBox* rows, int id) {
    for (int i = 0; i < rows->children.count; i++) {
      auto* row = dynamic_cast<TPDAUIEngineElementBox*>(rows->children.slots[i]);
      auto* check =
          row != nullptr
              ? dynamic_cast<TPDAUIEngineElementCheckBox*>(row->FindElementById("chkElement", false))
              : nullptr;
      if (check != nullptr && check->userValue == id) return check;
    }
    return nullptr;
  }
  // A tap on the row's check box, scrolled into view first.
  void TapRowCheck(TPDAUIEngineElementBox* rows, int id) {
    TPDAUIEngineElementCheckBox* check = CheckOf(rows, id);
    ASSERT_NE(check, nullptr) << id;
    check->parent->EnsureVisible();
    Tick();
    Tap(check);
  }
  // Sends an event as the row element of that id would raise it.
  static void RowEvent(TPDAUIEngineElementPage* page, TPDAUIEngineElementBox* rows, int id,
                       const char* name) {
    TPDAUIEngineCommand command(CheckOf(rows, id), name);
    page->OnEvent(command);
  }
  std::string FieldName(int id) {
    DString name;
    app->engine.Nombre_Campo(static_cast<TEnumCampo>(id), name, 0);
    return name.c_str();
  }
  std::string Text(const char* key) { return ui().TranslateText(key).c_str(); }
};

}  // namespace app_test
