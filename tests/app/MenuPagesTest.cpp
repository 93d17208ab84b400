// The map's tool-bar page and the page of a menu in window mode, on the real skin pages:
// the rows they make, a chosen command and its reply on its way to the page below, quitting
// only when the viewer agrees, and the two cards of the menu page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/MenuPagesFixture.h"
#include "app/PageContextMenu.h"
#include "app/PageMapToolbar.h"
#include "platform/engine/ComandasOrvane.h"
#include "uiengine/elements/SliderBox.h"
#include "uiengine/widgets/ListBox.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/MenuItem.h"

namespace app_test {
namespace {

// The id the pages answer with a shutdown when its reply has a result; the tests use it both as a
// list entry and as the command replied to.
constexpr int kQuit = 506;

class MenuPages : public MenuPagesTest {
 protected:
  // Four entries, the separator included, which is the number of children the tool-bar page's menu
  // must have. Derived fixtures append theirs after these.
  MenuPages() {
    commands.Anyade_Comanda(9001, 0, "alpha");
    commands.Anyade_Comanda(cmdSeparator);
    commands.Anyade_Comanda(9002, 0, "beta");
    commands.Anyade_Comanda(kQuit, 0, "quit");
  }

  TPageMapToolbar* ShowToolbar() {
    // The page is handed a pointer to the fixture's list, so an entry added to it before this call
    // is part of the menu. Each call makes a new page, and toolbar then points to the latest one.
    toolbar = static_cast<TPageMapToolbar*>(app->CreateScreen("TPageMapToolbar", {&commands}));
    ui().ShowPage(toolbar, nullptr);
    RunFor(500);
    return toolbar;
  }
  TPDAUIEngineElementMenuItem* ItemFor(TPDAUIEngineElementMenu* menu, int id) {
    for (int i = 0; i < menu->children.count; i++) {
      auto* item = dynamic_cast<TPDAUIEngineElementMenuItem*>(menu->children[i]);
      // Separators fail the cast, and an item made by hand has no command entry; both are passed
      // over. The result is null when no item has the id, so callers must be sure that it's there.
      if (item != nullptr && item->commandItem != nullptr && item->commandItem->id == id) return item;
    }
    return nullptr;
  }
  TItemComanda* Entry(int id) {
    // Looks at the top level only, not into submenus. It returns the entry's own address, because
    // a reply carries that pointer.
    for (int i = 0; i < commands.Count(); i++)
      if (commands[i].id == id) return &commands[i];
    return nullptr;
  }
  // A reply of a command chosen on the page, as the command handler hands it on.
  void Reply(TPDAUIEngineElementPage* page, int id, int result, const char* name = "menuItemClickedEnd") {
    // The entry travels as the command's data, which is how the page sees that a reply belongs to
    // a command item. An id that is not in the list would give 0, a reply without one.
    TPDAUIEngineCommand reply(root, name, reinterpret_cast<intptr_t>(Entry(id)));
    reply.result = static_cast<uint8_t>(result);
    page->OnEvent(reply);
  }
  std::string LastRootEvent() { return RootEvents().empty() ? "" : RootEvents().back(); }

  TVectorComandas commands;
  TPageMapToolbar* toolbar = nullptr;
};

TEST_F(MenuPages, TheToolBarPageClosesAfterAnyCommandsAnswer) {
  for (int answer : {0, 1}) {
    SCOPED_TRACE(answer);
    // The handler lives as long as the fixture, so the runs noted in the first round must go
    // before the second.
    Handler().ran.clear();
    // With an answer set, the handler doesn't run the command but sends the reply itself. The page
    // then closes with result 1 for the answer 0 just as for 1.
    Handler().answers[9002] = answer;
    ShowToolbar();
    EXPECT_EQ(toolbar->mnuMenu->children.count, 4);
    EXPECT_EQ(toolbar->focus, toolbar->mnuMenu);
    TPDAUIEngineElementMenuItem* beta = ItemFor(toolbar->mnuMenu, 9002);
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(std::string(beta->label.c_str()), "Beta");
    SaveScreen("pageMapToolbar");
    Tap(beta);
    EXPECT_EQ(Handler().ran, std::vector<int>{9002});
    // Read before the clock moves on, as the closed page may be gone once time has passed.
    EXPECT_TRUE(toolbar->closed);
    EXPECT_EQ(toolbar->result, 1);
    RunFor(100);
  }
}

TEST_F(MenuPages, TheToolBarPagesOwnEvents) {
  struct Case {
    const char* event;
    bool closes;
    int result;
  } cases[] = {{"cancel", true, 0}, {"orvaEngine_datosModificados", true, 1}, {"menuItemClicked", false, 0}};
  // The sender is the cancel button in all three cases. For "menuItemClicked" that means no menu
  // item is behind the event, so no command may run and the page stays open.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    ShowToolbar();
    Raise(toolbar, c.event, toolbar->btnCancel);
    EXPECT_EQ(toolbar->closed, c.closes);
    if (c.closes) {
      EXPECT_EQ(toolbar->result, c.result);
    }
    EXPECT_TRUE(Handler().ran.empty()) << "a skin element raising the item's event runs nothing";
    // Ends the page that the third case leaves open, so that each round starts with the root page
    // on top.
    toolbar->Close(0);
    RunFor(100);
  }
  ShowToolbar();
  // Set after the page is shown, so the item was built visible and only the refresh event can hide
  // it.
  engine_test::OverrideCommandState(9002, 0, false, true);
  Raise(toolbar, "refreshMenuItems");
  EXPECT_FALSE(ItemFor(toolbar->mnuMenu, 9002)->visible);
}

TEST_F(MenuPages, TheContextMenuPageOpensForAMenuInWindowMode) {
  auto* menu = new TPDAUIEngineElementMenu();
  root->AddChild(menu, nullptr, nullptr);
  app->BuildMenu(menu, &commands, 0, "menuItemClicked", 0, 0, 0, false);
  // The mode has to be set before Show: in window mode the menu opens a page of its own, and the
  // event name given to Show becomes that page's close command.
  menu->mode = MenuModeWindow;
  menu->Show(10, 10, "menuHidden");
  RunFor(500);
  auto* page = dynamic_cast<TPageContextMenu*>(Top());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->menu, menu);
  EXPECT_EQ(std::string(page->closeCommand.name.c_str()), "menuHidden");
}

// Replies with a command item pass through both pages to the page below; the tool-bar page
// closes for one with result, the menu page too, and either quits only when the viewer
// agrees.
TEST_F(MenuPages, RepliesPassThroughToThePageBelow) {
  // With result 0 nothing closes. The third case quits while a slow process runs: the viewer
  // refuses, so the page stays and no shutdown starts. The fourth is the same reply without the
  // process, and goes through.
  struct Case {
    int id, result;
    bool slowProcess, closes, quits;
  } cases[] = {
      {9001, 0, false, false, false},
      {9001, 1, false, true, false},
      {kQuit, 1, true, false, false},
      {kQuit, 1, false, true, true},
  };
  // This menu stays empty: the replies are recognised by the entry they carry, not by a row of the
  // page.
  auto* menu = new TPDAUIEngineElementMenu();
  root->AddChild(menu, nullptr, nullptr);
  for (const char* className : {"TPageMapToolbar", "TPageContextMenu"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(className) + " " + std::to_string(c.id) + "=" + std::to_string(c.result));
      // The flag and the recorded calls outlast a case, so a quit in the last case for one page
      // would otherwise be seen in the first case for the next.
      ui().shutingDown = false;
      engine_test::ClearRecorded();
      // Lasts 2000 ms on the test's clock, well past the 500 ms given to the page to open, so it
      // is still running when the reply arrives.
      if (c.slowProcess) app->engine.StartSlowProcess("busy", "", 2000, 2);
      TLumtraScreen* page = std::string(className) == "TPageMapToolbar"
                                ? app->CreateScreen(className, {&commands})
                                : app->CreateScreen(className, {menu});
      page->closeCommand.name = "pageEnd";
      ui().ShowPage(page, nullptr);
      RunFor(500);
      // Opening the page may send events to the root too; dropping them leaves just what the reply
      // causes.
      RootEvents().clear();
      Reply(page, c.id, c.result, "someCommandEnd");
      EXPECT_EQ(LastRootEvent(), "someCommandEnd") << "the page below hears it";
      EXPECT_EQ(page->closed, c.closes);
      EXPECT_EQ(ui().shutingDown, c.quits);
      bool logged = false;
      // Both pages are expected to log this same text, so the class name in it doesn't tell which
      // of them quit.
      for (const engine_test::RecordedCall& call : engine_test::Recorded(engine_test::CallKind::Log))
        logged |= call.arguments == "----> SHUTDOWN TPageContextMenu::OnLoad";
      EXPECT_EQ(logged, c.quits);
      // Outlasts the 2000 ms process, so the next case finds the viewer willing to quit again.
      if (c.slowProcess) RunFor(2100);
      ui().shutingDown = false;
      page->Close(0);
      RunFor(100);
    }
  }
  TLumtraScreen* page = app->CreateScreen("TPageContextMenu", {menu});
  ui().ShowPage(page, nullptr);
  RunFor(500);
  RootEvents().clear();
  // Without data the command belongs to no entry: the page leaves it unhandled and passes nothing
  // to the root.
  TPDAUIEngineCommand plain(nullptr, "somethingElse");
  page->OnEvent(plain);
  EXPECT_FALSE(plain.handled) << "no command item: not the page's";
  EXPECT_TRUE(RootEvents().empty());
}

class ContextMenuPage : public MenuPages {
 protected:
  // The order counts: the entries and the overrides have to be in place before the menu is built,
  // since the page makes its rows from the built items, and the page opens last. "group" has a
  // submenu that itself holds one, a level deeper than the page can show.
  ContextMenuPage() {
    // Every command of the lists has its picture in the skin: this one falls back to its
    // cell of the strip once its picture is taken away.
    for (const char* variant : {"", "Pressed", "Disabled"})
      std::filesystem::remove(temp / (std::string("skins/default/commonCommand273") + variant + ".png"));
    commands.Anyade_Comanda(cmdShowHome, 0, "home");
    commands.Anyade_Comanda(cmdShowHistory, 0, "clock");
    TItemComanda* group = commands.Anyade_Comanda(9400, 0, "group");
    group->subItems.Anyade_Comanda(9401, 0, "inner");
    TItemComanda* nested = group->subItems.Anyade_Comanda(9402, 0, "nested");
    nested->subItems.Anyade_Comanda(9403, 0, "deepest");
    engine_test::OverrideCommandState(9002, 0, false, true);
    engine_test::OverrideCommandState(9001, 1, true, true, true);
    source = new TPDAUIEngineElementMenu();
    root->AddChild(source, nullptr, nullptr);
    app->BuildMenu(source, &commands, 0, "menuItemClicked", 0, 0, 0, false);
    // Two items with the same label and no command entry, one with an event name and one without.
    // A single "Plain" in the rows shows that the one without was left out.
    for (const char* command : {"plainCommand", ""}) {
      auto* item = new TPDAUIEngineElementMenuItem();
      item->label = "plain";
      item->onCommand = command;
      source->AddChild(item, nullptr, nullptr);
    }
    page = static_cast<TPageContextMenu*>(app->CreateScreen("TPageContextMenu", {source}));
    page->closeCommand.name = "menuHidden";
    ui().ShowPage(page, nullptr);
    RunFor(500);
    RootEvents().clear();
  }
  static std::vector<std::string> Labels(TPDAUIEngineElementListBox* list) {
    std::vector<std::string> labels;
    for (int i = 0; i < list->items.count; i++) labels.push_back(list->items[i].label.c_str());
    return labels;
  }
  int Row(TPDAUIEngineElementListBox* list, const std::string& label) {
    for (int i = 0; i < list->items.count; i++)
      if (label == list->items[i].label.c_str()) return i;
    // Notes the failure and gives row 0, so the caller can still index the list, provided it has
    // any rows.
    ADD_FAILURE() << "no row " << label;
    return 0;
  }
  void Choose(TPDAUIEngineElementListBox* list, const std::string& label) {
    // The page learns which row was chosen from the list's selected index, so it is set before the
    // event is raised.
    list->selectedIndex = Row(list, label);
    Raise(page, "menuItemClicked", list);
  }

  TPDAUIEngineElementMenu* source = nullptr;
  TPageContextMenu* page = nullptr;
};

TEST_F(ContextMenuPage, RowsStandForTheVisibleItemsWithTheirIconsAndStates) {
  EXPECT_EQ(Labels(page->lstItems),
            (std::vector<std::string>{"Alpha", "Quit", "Home", "Clock", "Group", "Plain"}))
      << "no row for the separator, the hidden command or an item without a command";
  TPDAUIEngineElementListBox::ListBoxItem& alpha = page->lstItems->items[Row(page->lstItems, "Alpha")];
  EXPECT_TRUE(alpha.showCheckBox);
  EXPECT_TRUE(alpha.checked);
  EXPECT_EQ(page->lstItems->items[Row(page->lstItems, "Home")].image,
            page->resources.GetImage("commonCommand185", false, false));
  ASSERT_NE(page->resources.GetImage("commonCommand185Pressed", false, false), nullptr);
  EXPECT_EQ(page->lstItems->items[Row(page->lstItems, "Home")].imagePressed,
            page->resources.GetImage("commonCommand185Pressed", false, false));
  // The page's cache is asked for the same cell, so the comparison below is by pointer. The assert
  // that it isn't null comes first, as a row without any icon would otherwise match a missing
  // cell.
  TDibIG* strip = page->resources.GetImageCell("toolbar_orva_lm", IDiconComanda(cmdShowHistory, false, false),
                                               16, 16, false);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(page->lstItems->items[Row(page->lstItems, "Clock")].image, strip) << "the strip's cell";
  EXPECT_EQ(page->lstItems->items[Row(page->lstItems, "Clock")].imagePressed, nullptr);
  EXPECT_TRUE(page->lstItems->items[Row(page->lstItems, "Group")].showMoreArrow);
  // A row's data is the address of the source menu's item, which is how a choice finds its way
  // back to it. The source menu has to outlive the page's rows.
  EXPECT_EQ(reinterpret_cast<TPDAUIEngineElementMenuItem*>(page->lstItems->items[0].data),
            ItemFor(source, 9001));
  EXPECT_EQ(page->slbSliderBox->layoutCardIndex, 0);
  SaveScreen("pageContextMenu");
}

TEST_F(ContextMenuPage, AChosenRowRaisesItsItemsCommandInTheItemsPage) {
  TRectIG list = page->lstItems->GetScreenRect();
  // A point 8 pixels below the top edge of the list falls in its first row, "Alpha", and this goes
  // the whole way from a touch to the event.
  Tap(list.left + 30, list.top + 8);
  ASSERT_FALSE(RootEvents().empty());
  EXPECT_EQ(LastRootEvent(), "menuItemClicked");
  Choose(page->lstItems, "Plain");
  // An item without a command entry raises the event it was given itself. It arrives at the root
  // because that is the page the source menu sits in.
  EXPECT_EQ(LastRootEvent(), "plainCommand");
  EXPECT_FALSE(page->closed) << "the reply closes it, not the choice";
}

TEST_F(ContextMenuPage, ASubmenuShowsOnTheSecondCardOneLevelDeep) {
  Choose(page->lstItems, "Group");
  EXPECT_EQ(page->slbSliderBox->layoutCardIndex, 1);
  EXPECT_EQ(Labels(page->lstSubItems), (std::vector<std::string>{"Inner", "Nested"}));
  EXPECT_EQ(std::string(page->lblSubItemsTitle->label.c_str()), "Group");
  EXPECT_EQ(page->focus, page->lstSubItems);
  // Opening a submenu is the page's own affair: the second card slides in and the root hears
  // nothing.
  EXPECT_TRUE(RootEvents().empty());
  // Gives the cards time to finish sliding before the picture is taken.
  RunFor(1000);
  SaveScreen("pageContextMenu-subItems");

  Choose(page->lstSubItems, "Nested");
  EXPECT_TRUE(RootEvents().empty()) << "a sub-item with a submenu of its own does nothing";
  Choose(page->lstSubItems, "Inner");
  EXPECT_EQ(LastRootEvent(), "menuItemClicked");

  // Cancel goes back one step at a time: from the second card to the first, with the focus back on
  // the main list, and from there it closes the page with result 0.
  Raise(page, "cancel");
  EXPECT_EQ(page->slbSliderBox->layoutCardIndex, 0);
  EXPECT_EQ(page->focus, page->lstItems);
  EXPECT_FALSE(page->closed);
  Raise(page, "cancel");
  EXPECT_TRUE(page->closed);
  EXPECT_EQ(page->result, 0);
}

TEST_F(ContextMenuPage, ChangedEngineDataClosesIt) {
  // Closes at once whichever card is shown, and with result 1, unlike a cancel.
  Raise(page, "orvaEngine_datosModificados");
  EXPECT_TRUE(page->closed);
  EXPECT_EQ(page->result, 1);
}

}  // namespace
}  // namespace app_test
