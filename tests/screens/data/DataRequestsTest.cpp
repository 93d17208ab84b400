// The engine's list requests answered by the data screens: the request's flags choose the
// data tree's mode, OK button and listing, or the lists page; every answer (and the tree's
// extra one from its destructor) reaches the engine's End log; a choice in mode 2 takes
// only active elements of the accepted types; commands that lead to the map close every
// page down to the root.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Comandas.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/WorldTest.h"
#include "screens/data/DataFixture.h"
#include "uiengine/widgets/MenuItem.h"

namespace app_test {
namespace {

// Forwards the engine's list request to the application, which comes back as the user pointer
// given at registration. The tests raise a request or run a command, let a Tick bring the page up,
// cast the top page to the expected class and drive it with named events. Answers are read from
// the recorded End calls, after two ticks where a page has to close first. Elements belong to the
// fixture and outlive the pages, so marks left on them carry over from one round to the next.
int ListsCallback(void* user, TElementoGPS* element, int32_t flags, const int32_t* types, int32_t menuFlags,
                  const DString& title) {
  return static_cast<TLumtraApp*>(user)->ShowLists(element, flags, types, menuFlags, title.c_str());
}

class DataRequests : public DataTest {
 protected:
  // A callback that is already registered stays. The pointer handed over must be the application
  // itself, because ListsCallback casts it back without a check.
  DataRequests() {
    // The application registers its own when it starts; tests that start it alone do so here.
    if (app->engine.callbacks.listas.function == nullptr)
      app->engine.SetCallbackListas(&ListsCallback, app.get());
  }
  // Returns whatever page is on top after the Tick. Callers cast it dynamically, so a wrong page
  // fails their null check.
  TPDAUIEngineElementPage* Raise(TElementoGPS* element, int flags, const int32_t* types = nullptr,
                                 int menuFlags = 0, const char* title = "Choose") {
    engine_test::RaiseListas(app->engine, element, flags, types, menuFlags, title);
    Tick();
    return Top();
  }
  // Setting the index alone tells the page nothing; the event makes it take the selection. An
  // element that is not listed gives -1, which selects no row.
  void Choose(TPageArbolDeDatos* tree, TElementoGPS* element) {
    tree->lstItems->selectedIndex = RowOf(tree->lstItems, element->name.c_str());
    SendEvent(tree, "listboxSelectedIndexChanged");
  }
};

TEST_F(DataRequests, TheTreesFlagsGiveItsModeOkButtonAndListing) {
  // 0x10 gives mode 1 and its absence mode 2, 0x01 shows OK, and 0x04 lists attachments. The last
  // row, 0x85, therefore expects mode 2 with both the button and the photo.
  const struct {
    int flags;
    int mode;
    bool okShown;
    bool include;
  } cases[] = {
      {0x80 | 0x10, 1, false, false},
      {0x80 | 0x10 | 0x01, 1, true, false},
      {0x80, 2, false, false},
      {0x80 | 0x01 | 0x04, 2, true, true},
  };
  for (const auto& c : cases) {
    // The expanded mark sits on the element, not on the page. Left over from an earlier round, it
    // would make the tap below close the row instead of listing the photo.
    mill->flags &= ~kElementoExpandido;
    auto* tree = dynamic_cast<TPageArbolDeDatos*>(Raise(fixture, c.flags, nullptr, 0x08));
    ASSERT_NE(tree, nullptr) << c.flags;
    EXPECT_EQ(tree->mode, c.mode);
    EXPECT_EQ(tree->btnOk->visible, c.okShown);
    EXPECT_EQ(tree->btnOk->enabled, c.mode == 1) << "mode 1 starts on the first row; mode 2 on none";
    // The request's 0x08 arrives with 2 added, so the tree holds 0x0A.
    EXPECT_EQ(tree->contextMenuFlags, 0x08 | 2);
    EXPECT_FALSE(tree->showRootRow);
    EXPECT_STREQ(tree->lblTitle->label.c_str(), "Choose");
    Choose(tree, mill);
    SendEvent(tree, "listBoxElementSelected");
    const bool photoListed = RowOf(tree->lstItems, "mill.png") >= 0;
    EXPECT_EQ(photoListed, c.include) << c.flags << ": attachments only with the include flag";
    EXPECT_EQ(tree->lstItems->items[0].showCheckBox, false) << "folders have none";
    EXPECT_EQ(tree->lstItems->items[RowOf(tree->lstItems, "MILL LANE")].showCheckBox, c.mode == 2);
    SendEvent(tree, "cancel");
    Tick();
    Tick();
  }
}

TEST_F(DataRequests, ModeTwoAcceptsOnlyActiveElementsOfTheAcceptedTypes) {
  // The types travel as a bare pointer without a count, so -1 ends the list.
  const int32_t waypointsOnly[] = {teBaliza, -1};
  auto* tree = dynamic_cast<TPageArbolDeDatos*>(Raise(fixture, 0x80 | 0x01, waypointsOnly));
  ASSERT_NE(tree, nullptr);
  // Ridge and alpha fail on their type, and locked is a waypoint but not active. Mill has to come
  // last, because the accepted OK closes the tree that the other rows still need.
  const struct {
    TElementoGPS* element;
    bool accepted;
  } cases[] = {{ridge, false}, {alpha, false}, {locked, false}, {mill, true}};
  for (const auto& c : cases) {
    Choose(tree, c.element);
    EXPECT_EQ(tree->btnOk->enabled, c.accepted) << c.element->name.c_str();
    SendEvent(tree, "ok");
    EXPECT_EQ(tree->closed, c.accepted) << c.element->name.c_str();
  }
  // Read before the two ticks, since the tree is destroyed during them.
  EXPECT_EQ(tree->chosenElement, mill);
  Tick();
  Tick();
  EXPECT_EQ(Ends(), (std::vector<std::string>{"EndLists null 0 element", "EndLists null 0 null ignored"}))
      << "the choice, then the destructor's answer that nobody waits for";
  EXPECT_EQ(StackDepth(), 1);
}

TEST_F(DataRequests, ChoosingAnyNodeTakesFoldersToo) {
  auto* tree = dynamic_cast<TPageArbolDeDatos*>(Raise(fixture, 0x80 | 0x10 | 0x01));
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->lstItems->selectedIndex, 0) << "the first row, focused, on load";
  EXPECT_EQ(tree->focus, tree->lstItems);
  EXPECT_TRUE(tree->btnOk->enabled);
  SendEvent(tree, "ok");
  EXPECT_EQ(tree->chosenElement, alpha);
  EXPECT_EQ(tree->boxButtons->children.count, 3) << "no command buttons while choosing";
}

// With the menu flag 0x10 OK shows the element on the map and the tree stays.
TEST_F(DataRequests, OkWithTheZoomFlagShowsTheElementAndStays) {
  // The two 0x10 values are separate settings: the one among the request's flags selects mode 1,
  // the one passed as menu flags changes what OK does.
  auto* tree = dynamic_cast<TPageArbolDeDatos*>(Raise(fixture, 0x80 | 0x10 | 0x01, nullptr, 0x10));
  ASSERT_NE(tree, nullptr);
  Choose(tree, mill);
  SendEvent(tree, "ok");
  EXPECT_FALSE(tree->closed);
  EXPECT_EQ(viewer->datos.selectedElement, mill);
  Tick();
  ASSERT_FALSE(fakes.made.empty()) << "157 opens the show-in-map page";
  EXPECT_EQ(fakes.Last()->className, "TPageShowInMap");
  EXPECT_EQ(fakes.Last()->arguments, (TScreenArguments{TScreenObject(mill)}));
  EXPECT_FALSE(tree->closed);
  // Nothing has been answered, because the request stays open as long as the tree does.
  EXPECT_TRUE(Ends().empty());
}

TEST_F(DataRequests, ARequestWithoutTheTreeFlagOpensTheListsPage) {
  // None of these values contains 0x80, the bit that asks for the tree.
  const int flags[] = {0, 1, 3, 5};
  for (int f : flags) {
    auto* lists = dynamic_cast<TPageListas*>(Raise(fixture, f));
    ASSERT_NE(lists, nullptr) << f;
    EXPECT_EQ(lists->listFlags, f);
    EXPECT_EQ(lists->contextMenuKind, 0);
    EXPECT_EQ(lists->parentElement, fixture);
    SendEvent(lists, "cancel");
    Tick();
    Tick();
  }
  // The lists page answers once per request, without the tree's extra answer from the destructor:
  // four rounds give four lines, none of them ignored.
  EXPECT_EQ(Ends(), (std::vector<std::string>{"EndLists element 0 null", "EndLists element 0 null",
                                              "EndLists element 0 null", "EndLists element 0 null"}));
  EXPECT_EQ(engine_test::OpenRequestCount(app->engine, "Lists"), 0);
}

TEST_F(DataRequests, AListsChoiceAnswersWithTheRowsElement) {
  auto* lists = dynamic_cast<TPageListas*>(Raise(fixture, 1));
  ASSERT_NE(lists, nullptr);
  lists->lstItems->selectedIndex = RowOf(lists->lstItems, "MILL LANE");
  SendEvent(lists, "listBoxElementSelected");
  EXPECT_TRUE(lists->closed);
  EXPECT_EQ(lists->result, 1);
  Tick();
  Tick();
  // The choice puts the page's result 1 and an element where a cancel leaves 0 and null.
  EXPECT_EQ(Ends(), (std::vector<std::string>{"EndLists element 1 element"}));
}

// Every list the main menu shows has the "My data" group: tracks, routes, waypoints, all
// data as a tree and the open files; each entry opens its page and closes the menu.
TEST_F(DataRequests, TheMenusMyDataGroupOpensTheTreesAndTheFiles) {
  for (int list = 0; list < 3; list++) {
    TVectorComandas& commands = app->engine.commandLists[list];
    DString error;
    ASSERT_TRUE(commands.Lee(error)) << error.c_str();  // as the start-up reads them
    TItemComanda* group = nullptr;
    for (int i = 0; i < commands.Count(); i++)
      if (commands[i].id == 3002) group = &commands[i];
    ASSERT_NE(group, nullptr) << "list " << list;
    EXPECT_STREQ(group->Nombre.c_str(), "&My data");
    std::vector<int> ids;
    for (int i = 0; i < group->subItems.Count(); i++) ids.push_back(group->subItems[i].id);
    EXPECT_EQ(ids, (std::vector<int>{802, 702, 405, 126, 247})) << "list " << list;
  }
  const struct {
    int32_t id;
    const char* page;
    TElementoGPS* root;
  } cases[] = {{802, "TPageArbolDeDatos", viewer->datos.tracks},
               {702, "TPageArbolDeDatos", viewer->datos.rutas},
               {405, "TPageArbolDeDatos", viewer->datos.balizas},
               {126, "TPageArbolDeDatos", viewer->datos.raiz},
               {247, "TPageListas", app->engine.archivos.lista}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Closing the menu is asked of the command's id alone. The command then runs directly, with no
    // menu on the screen.
    EXPECT_TRUE(ComandaCierraMenu(c.id));
    app->ExecuteCommand(c.id, nullptr, -1);
    Tick();
    ASSERT_TRUE(IsScreen(Top(), c.page));
    if (auto* tree = dynamic_cast<TPageArbolDeDatos*>(Top())) {
      EXPECT_EQ(tree->root, c.root);
      EXPECT_EQ(tree->mode, 0);
      EXPECT_GT(tree->lstItems->items.count, 0);
    } else {
      auto* lists = dynamic_cast<TPageListas*>(Top());
      ASSERT_NE(lists, nullptr);
      EXPECT_EQ(lists->parentElement, c.root);
    }
    // Brings the stack back to the root, so that the next command's page is the one found on top.
    ui().CloseAllPagesToRoot();
    Tick();
  }
}

// The commands that go to an element close everything down to the root page: the map
// takes over.
TEST_F(DataRequests, CommandsThatGoToAnElementCloseEveryPageToTheRoot) {
  engine_test::PlaceDrive(app->engine, 100.0, false);
  const struct {
    int32_t id;
    TElementoGPS* list;
  } cases[] = {{cmdGoToIt, viewer->datos.balizas},
               {cmdFollowRoute, viewer->datos.rutas},
               {cmdFollowTrack, viewer->datos.tracks}};
  for (const auto& c : cases) {
    // Emptied in each round, so the last executed line can only come from this round's command.
    engine_test::ClearRecorded();
    // Two trees above the root make a depth of 3. Ending at 1 then shows that the lower tree went
    // too, not just the page that took the click.
    auto* tree = OpenTree(viewer->datos.raiz, 0, nullptr, false, "Data");
    auto* above = OpenTree(c.list, 0, nullptr, false, "List");
    ASSERT_EQ(StackDepth(), 3) << c.id;
    above->lstItems->selectedIndex = 0;
    // No selection event is sent here, so the engine's selected element is set by hand to match
    // row 0.
    viewer->datos.selectedElement = c.list->Child(0);
    // The menu item only points to this command, and the event only points to the item. Both are
    // locals that must live until the ticks below have run.
    TItemComanda go;
    go.id = c.id;
    TPDAUIEngineElementMenuItem item;
    item.commandItem = &go;
    TPDAUIEngineCommand clicked(&item, "menuItemClicked");
    above->OnEvent(clicked);
    Tick();
    Tick();
    ASSERT_FALSE(Executed().empty()) << c.id;
    EXPECT_EQ(Executed().back(), std::to_string(c.id) + " \"\" -1");
    EXPECT_EQ(StackDepth(), 1) << c.id;
    // The tree may be destroyed by now, so the test uses its pointer only to ask about the stack
    // and reads nothing through it.
    EXPECT_FALSE(ui().IsOnStack(tree)) << c.id;
  }
  EXPECT_TRUE(app->engine.Navegacion_Activada());
}

}  // namespace
}  // namespace app_test
