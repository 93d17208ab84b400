// The plain menu on the real skin page: the top level chosen by the modes, the rows (cleaned
// labels, the view-mode image, check boxes, inverted ticks, hidden commands keeping a row,
// the placeholder description), a submenu as a page of its own, the commands run with the
// menu left open, "returnToMap" and the data-changed notice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MenuPagesFixture.h"
#include "platform/engine/ComandasOrvane.h"
#include "screens/dialogs/PageMenuRaw.h"
#include "uiengine/widgets/ListBox.h"

namespace app_test {
namespace {

// Fixture for tests that fill a command list, call Show() and then read the page or tap it. Modes,
// lists and command states belong before Show(), because the tests read the rows straight after
// it. Row() goes through raw and so needs an earlier Show() and means the outermost menu; Labels()
// and TapRow() take a page so that a submenu can be read and tapped too.
class MenuRaw : public MenuPagesTest {
 protected:
  TPageMenuRaw* Show() {
    raw = static_cast<TPageMenuRaw*>(app->CreateScreen("TPageMenuRaw", {TScreenArgument{}}));
    raw->closeCommand.name = "refresh";
    ui().ShowPage(raw, nullptr);
    RunFor(500);
    return raw;
  }
  std::vector<std::string> Labels(TPageMenuRaw* page) {
    std::vector<std::string> labels;
    for (int i = 0; i < page->lstItems->items.count; i++)
      labels.push_back(page->lstItems->items[i].label.c_str());
    return labels;
  }
  TPDAUIEngineElementListBox::ListBoxItem& Row(int i) { return raw->lstItems->items[i]; }
  // Scrolls the row into view, then finds its middle. The visible position, not the index, is
  // multiplied by the row pitch, so hidden rows above need not count. With itemHeight 40, inner
  // padding 2 and position 3, the row starts 126 below the first one, less the scroll offset.
  void TapRow(TPageMenuRaw* page, int index) {
    TPDAUIEngineElementListBox* list = page->lstItems;
    list->ScrollToItem(index);
    ui().Invalidate(1);
    TRectIG screen = list->GetScreenRect();
    const int v = list->GetVisiblePosition(index);
    const int top = screen.top + list->padding.top + list->itemMargin.top +
                    v * (list->itemHeight + list->padding.inner) - list->scrollBar.position;
    RunFor(500);
    Tap((screen.left + screen.right) / 2, top + list->itemHeight / 2);
  }

  TPageMenuRaw* raw = nullptr;
};

// The on-road flag wins over the routing mode: {1, 3} still gives "On road". Only with the flag at
// 0 does routing 3 pick its own list, and 0 or 1 fall to the off-road one.
TEST_F(MenuRaw, TheTopLevelFollowsTheModes) {
  struct Case {
    int onRoad, routing;
    const char* first;
  } cases[] = {
      {1, 0, "On road"}, {1, 3, "On road"}, {0, 0, "Off road"}, {0, 3, "Routing 3"}, {0, 1, "Off road"}};
  // One distinct label per list, so the single row tells which list was read.
  List(0).Vacia();
  List(0).Anyade_Comanda(9001, 0, "On road");
  List(1).Vacia();
  List(1).Anyade_Comanda(9002, 0, "Off road");
  List(2).Vacia();
  List(2).Anyade_Comanda(9003, 0, "Routing 3");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.onRoad) + " " + std::to_string(c.routing));
    Config().onRoadMode = c.onRoad;
    Config().routingMode = c.routing;
    Show();
    EXPECT_EQ(Labels(raw), std::vector<std::string>{c.first});
    EXPECT_STREQ(raw->lblTitle->label.c_str(), "Menu");
    raw->Close(0);
    RunFor(100);
  }
}

TEST_F(MenuRaw, RowsShowTheCommandsAsTheEngineReportsThem) {
  Config().onRoadMode = 0;
  Config().routingMode = 0;
  TVectorComandas& list = List(1);
  list.Vacia();
  // The key becomes "Menu" and the outer blanks and last arrow go. The inner arrow turns into a
  // blank between its two neighbours, hence three blanks in the expected label.
  list.Anyade_Comanda(9001, 0, "  {G86} > Next > ");
  list.Anyade_Comanda(9002, 0, "Ticked box");
  // The second argument 1 inverts the tick. Rows 1 and 2 share command 9002, which is ticked, so
  // one shows checked and the other unchecked.
  list.Anyade_Comanda(9002, 1, "Inverted");
  list.Anyade_Comanda(9003, 0, "Hidden");
  list.Anyade_Comanda(9004, 0, "Disabled")->hideMarker = "hidden";
  list.Anyade_Comanda(cmd3DView, 0, "View");
  list.Anyade_Comanda(9005, 0, "Own icon")->iconName = "pageMenuRoutePlanning";
  // After the identifier and the tick come visible, enabled and whether a check box shows: 9003 is
  // made invisible, 9004 disabled.
  engine_test::OverrideCommandState(9002, 1, true, true, true);
  engine_test::OverrideCommandState(9003, 0, false, true);
  engine_test::OverrideCommandState(9004, 0, true, false);
  Show();
  ASSERT_EQ(raw->lstItems->items.count, 7) << "hide markers do not apply";
  EXPECT_EQ(Labels(raw)[0], "Menu   Next");
  EXPECT_FALSE(Row(0).showCheckBox);
  EXPECT_TRUE(Row(1).showCheckBox);
  EXPECT_TRUE(Row(1).checked);
  EXPECT_FALSE(Row(2).checked);
  EXPECT_FALSE(Row(3).visible);
  EXPECT_TRUE(Row(4).visible);
  EXPECT_FALSE(Row(4).enabled);
  // A row keeps a pointer to the list's own item, so the list must not change while the page is
  // up.
  EXPECT_EQ(reinterpret_cast<TItemComanda*>(Row(5).data), &list[5]);
  EXPECT_NE(Row(6).image, nullptr);
  EXPECT_EQ(Row(0).image, nullptr) << "no picture for command 9001";
  const std::string description = Row(0).description.c_str();
  EXPECT_EQ(description.size(), 320u);
  EXPECT_EQ(description.rfind("Lorem Ipsum is simply dummy text", 0), 0u);
  SaveScreen("pageMenuRaw-rows-" + std::to_string(display->Width()));
}

TEST_F(MenuRaw, TheViewModeRowShowsTheImageOfTheMode) {
  Config().onRoadMode = 0;
  List(1).Vacia();
  List(1).Anyade_Comanda(cmd3DView, 0, "View");
  TDibIG* images[3] = {};
  for (int mode : {0, 1, 2}) {
    app->engine.viewer->Mapa().mode3D = mode;
    Show();
    images[mode] = Row(0).image;
    EXPECT_NE(images[mode], nullptr) << mode;
    EXPECT_EQ(images[mode], raw->resources.GetImage(mode == 0   ? "pageMenuIcon269"
                                                    : mode == 1 ? "pageMenuIcon269Checked"
                                                                : "pageMenuIcon269Checked2",
                                                    false, false));
    raw->Close(0);
    RunFor(100);
  }
  app->engine.viewer->Mapa().mode3D = 0;
  // The three looks are three pictures: compared while one page holds them all, since a
  // closed page's pictures may be freed and another take the same address.
  Show();
  // Fetched by name, so the mode the page was shown in does not matter here.
  TDibIG* looks[3] = {raw->resources.GetImage("pageMenuIcon269", false, false),
                      raw->resources.GetImage("pageMenuIcon269Checked", false, false),
                      raw->resources.GetImage("pageMenuIcon269Checked2", false, false)};
  EXPECT_NE(looks[2], nullptr);
  EXPECT_NE(looks[0], looks[1]);
  EXPECT_NE(looks[1], looks[2]);
  raw->Close(0);
  RunFor(100);
}

TEST_F(MenuRaw, ASubmenuIsAPageOfItsOwnAndCommandsLeaveTheMenuOpen) {
  Config().onRoadMode = 0;
  TVectorComandas& list = List(1);
  list.Vacia();
  list.Anyade_Comanda(9001, 0, "Plain");
  TItemComanda* group = list.Anyade_Comanda(9002, 0, "{G86} >");
  group->subItems.Anyade_Comanda(9101, 0, "Inner");
  // Both commands answer 1, and even so neither page closes after running one.
  Handler().answers[9001] = 1;
  Handler().answers[9101] = 1;
  Show();
  TapRow(raw, 0);
  EXPECT_TRUE(Ran(9001));
  EXPECT_EQ(Top(), raw) << "the menu stays open";
  TapRow(raw, 1);
  auto* inner = dynamic_cast<TPageMenuRaw*>(Top());
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(inner, raw);
  EXPECT_EQ(inner->parentItem, group);
  EXPECT_EQ(Labels(inner), std::vector<std::string>{"Inner"});
  // The title keeps the arrow that a row label loses: "{G86} >" reads "Menu >" here.
  EXPECT_STREQ(inner->lblTitle->label.c_str(), "Menu >");
  TapRow(inner, 0);
  EXPECT_TRUE(Ran(9101));
  EXPECT_EQ(Top(), inner);
  // Escape closes one level only, with result 0, and uncovers the outer menu.
  Key(VK_ESCAPE);
  EXPECT_EQ(ResultWhenClosed(inner, 200), 0);
  RunFor(100);
  EXPECT_EQ(Top(), raw);
  // Again, and this time back to the map from the inner page.
  TapRow(raw, 1);
  inner = dynamic_cast<TPageMenuRaw*>(Top());
  ASSERT_NE(inner, nullptr);
  // Sent to the inner page alone, yet the outer menu goes as well, leaving the root on top.
  TPDAUIEngineCommand toMap(nullptr, "returnToMap");
  inner->OnEvent(toMap);
  RunFor(200);
  EXPECT_EQ(Top(), root);
}

TEST_F(MenuRaw, OkWithoutARowDoesNothingAndTheNoticeRefreshesTicks) {
  Config().onRoadMode = 0;
  List(1).Vacia();
  List(1).Anyade_Comanda(9001, 0, "Tick");
  engine_test::OverrideCommandState(9001, 0, true, true, true);
  Show();
  // No row is selected, so "ok" counts as handled but no command reaches the handler.
  raw->lstItems->selectedIndex = -1;
  TPDAUIEngineCommand ok(nullptr, "ok");
  EXPECT_TRUE(raw->OnEvent(ok));
  EXPECT_TRUE(ok.handled);
  EXPECT_TRUE(Handler().ran.empty());
  EXPECT_FALSE(Row(0).checked);
  // The state changes behind the open page; the row follows only through the notice, without
  // another Show().
  engine_test::OverrideCommandState(9001, 1, true, true, true);
  TPDAUIEngineCommand notice(nullptr, "orvaEngine_datosModificados");
  raw->OnEvent(notice);
  EXPECT_TRUE(Row(0).checked);
}

}  // namespace
}  // namespace app_test
