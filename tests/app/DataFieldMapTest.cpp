// The map page follows what the data-field screens store: the strip after a field was
// chosen, the tool bar after the tool-bar buttons were chosen (its items read after the
// list was rewritten: the sanitizer build says whether they still live).
#include <gtest/gtest.h>

#include <vector>

#include "app/DataFieldLayout.h"
#include "app/GadgetPolivalentDataItem.h"
#include "app/PageMapFixture.h"
#include "platform/engine/ComandasOrvane.h"
#include "screens/data/PagePolivalentDataSelector.h"
#include "screens/data/PagePolivalentDataSelectorField.h"
#include "screens/data/PageToolbarButtonsSelector.h"
#include "uiengine/widgets/ListBox.h"
#include "uiengine/widgets/MenuItem.h"
#include "uiengine/widgets/ToolBar.h"

namespace app_test {
namespace {

using DataFieldMapTest = PageMapTest;

// Field ids of the data gadgets at any depth under the strip, in the order the engine collects
// them. Descendants of other types fail the cast and are passed over; a field shown twice would be
// listed twice.
std::vector<int> StripFields(TPDAUIEngineElementBox* strip) {
  std::vector<int> ids;
  VectorP<TPDAUIEngineElement> all(0, 16, false);
  strip->CollectDescendants(all, false);
  for (int i = 0; i < all.count; i++)
    if (auto* gadget = dynamic_cast<TGadgetPolivalentDataItem*>(all.slots[i])) ids.push_back(gadget->fieldId);
  return ids;
}

TEST_F(DataFieldMapTest, AFieldChosenForTheStripShowsOnTheMap) {
  SetLayout("Map_1:21,300;A_1:21");
  ShowMap();
  ASSERT_NE(Strip(), nullptr);
  EXPECT_EQ(StripFields(Strip()), (std::vector<int>{21, 300}));
  app->ExecuteCommand(cmdSelectDataField, nullptr, -1, nullptr, intptr_t{2}, intptr_t{300});
  Tick();
  auto* chooser = dynamic_cast<TPagePolivalentDataSelectorField*>(Top());
  ASSERT_NE(chooser, nullptr);
  DString altitude;
  // The engine supplies the field's name, so the row is found by the label it shows and not by a
  // fixed text or position. Without a match the page's own selection would stay.
  app->engine.Nombre_Campo(kCampoAltitud, altitude, 0);
  for (int i = 0; i < chooser->lstItems->items.count; i++)
    if (chooser->lstItems->items[i].label.Strcmp(altitude.c_str()) == 0) chooser->lstItems->selectedIndex = i;
  TPDAUIEngineCommand ok(nullptr, "ok");
  chooser->OnEvent(ok);
  Tick();
  EXPECT_STREQ(LayoutInForce(Config()).GetValor().c_str(), "Map_1:21,41;A_1:21");
  // Asked for again instead of keeping the pointer from before the choice, which would dangle if
  // the map had rebuilt its strip.
  ASSERT_NE(Strip(), nullptr);
  EXPECT_EQ(StripFields(Strip()), (std::vector<int>{21, 41}));
}

// A strip whose header names no template takes eight fields in the editor, and the map
// shows all eight.
TEST_F(DataFieldMapTest, EightFieldsStoredInAStripWithoutTemplateAllShowOnTheMap) {
  // Seven fields to begin with: of the two ticked below, 379 takes the eighth place and 330 is one
  // too many.
  SetLayout("Map:21,300,86,98,41,47,363;A_1:21");
  ShowMap();
  app->ExecuteCommand(cmdSelectDataFieldTemplate, nullptr, -1, nullptr, intptr_t{0});
  Tick();
  auto* editor = dynamic_cast<TPagePolivalentDataSelector*>(Top());
  ASSERT_NE(editor, nullptr);
  for (int field : {379, 330}) {
    TPDAUIEngineCommand tick(nullptr, "fieldChecked");
    TPDAUIEngineElement sender;
    // The editor takes the field from the sender's userValue, so a bare element can act as the
    // ticked row. It need only live until OnEvent returns.
    sender.userValue = field;
    tick.sender = &sender;
    editor->OnEvent(tick);
  }
  EXPECT_EQ(editor->ids[0], "21,300,86,98,41,47,363,379") << "the ninth is refused";
  // The notice lies over the editor and has to go before the editor is the top page again.
  ui().ClosePage(Top(), true);  // the refusal's notice
  Tick();
  ASSERT_EQ(Top(), editor);
  TPDAUIEngineCommand ok(nullptr, "ok");
  editor->OnEvent(ok);
  Tick();
  EXPECT_STREQ(LayoutInForce(Config()).GetValor().c_str(), "Map:21,300,86,98,41,47,363,379;A_1:21");
  ASSERT_NE(Strip(), nullptr);
  EXPECT_EQ(StripFields(Strip()), (std::vector<int>{21, 300, 86, 98, 41, 47, 363, 379}));
}

TEST_F(DataFieldMapTest, TheToolBarRebuiltAfterTheButtonsWereChosenUsesLiveItems) {
  Config().onRoadMode = 0;
  Config().routingMode = 0;
  ShowMap();
  // Counted before the choice, so the checks below ask for one item more and do not depend on how
  // many buttons the bar starts with.
  const int before = ToolBarItems();
  ASSERT_GT(before, 0);
  app->ExecuteCommand(cmdSelectToolbarButtons, nullptr, -1);
  Tick();
  auto* selector = dynamic_cast<TPageToolbarButtonsSelector*>(Top());
  ASSERT_NE(selector, nullptr);
  TPDAUIEngineCommand tick(nullptr, "fieldChecked");
  TPDAUIEngineElement sender;
  sender.userValue = 550;
  tick.sender = &sender;
  selector->OnEvent(tick);
  TPDAUIEngineCommand ok(nullptr, "ok");
  selector->OnEvent(ok);
  Tick();
  EXPECT_EQ(ToolBarItems(), before + 1);
  // Items may sit in the bar or in its overflow menu, so both are walked. Reading each id goes
  // through the item's commandItem pointer, which is where a command item freed by the rewrite
  // would be touched.
  TPDAUIEngineElementToolBar* bar = map->tlbMainToolBar;
  int ids = 0;
  for (TPDAUIEngineElementBox* box : {static_cast<TPDAUIEngineElementBox*>(bar),
                                      static_cast<TPDAUIEngineElementBox*>(bar->GetOverflowMenu())}) {
    if (box == nullptr) continue;
    for (int i = 0; i < box->children.count; i++)
      if (auto* item = dynamic_cast<TPDAUIEngineElementMenuItem*>(box->children[i]))
        if (item->commandItem != nullptr) ids += item->commandItem->id > 0 ? 1 : 0;
  }
  EXPECT_EQ(ids, before + 1);
}

}  // namespace
}  // namespace app_test
