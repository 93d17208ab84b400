// The map page's events: commands with their notices and refreshes, the quick zoom, the
// map cursor's cancel, the window's close rules, the menus and the menu-item clicks.
#include "app/GadgetPolivalentDataItem.h"
#include "app/GadgetVisor2D.h"
#include "app/PageMapFixture.h"
#include "app/ScreenRegistry.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/world/MapState.h"
#include "platform/win32/Display.h"
#include "uiengine/widgets/Button.h"

namespace app_test {
namespace {

// Exercises the map page by handing it events and checking what comes out: commands recorded by
// the fixture's handler, refreshes counted by the page subclass, notices, popups and engine state.
// Each test shows the map first, because raising an event goes straight to that page's handler. A
// command listed as refused answers zero and one listed as accepted answers one, both recorded
// without running; any other command really runs. Recorded calls pile up, so tests clear them
// before the step they measure. Some tests bypass the handler and drive the viewer or post real
// window messages instead.
struct CommandRow {
  const char* event;
  int command;
  const char* notice;  // language key, or null
  // Expected only on success: a refused command must leave the refresh count alone even where this
  // is true.
  bool refreshes;      // after a command that succeeded
};

// The false rows at the end are commands that must not refresh the map even when they succeed.
const CommandRow kCommandRows[] = {
    {"zoomIn", 101, nullptr, true},
    {"zoomOut", 102, nullptr, true},
    {"changePanning", 105, "{H170}", true},
    {"changeRotating", 142, "{H169}", true},
    {"changeAutoCenter", 2512, "{R153}", true},
    {"goHome", 271, "{R109}", true},
    {"stopNavigation", 235, "{R38}", true},
    {"trackStop", 708, nullptr, true},
    {"trackActivate", 202, nullptr, true},
    {"openRecentFile3", 513, nullptr, true},
    {"showPolivalentDatePage", 193, nullptr, false},
    {"showFileOpenGpx", 554, nullptr, false},
};

TEST_F(PageMapTest, EventsRunTheirCommandWithNoticeAndRefreshOnlyOnSuccess) {
  ShowMap();
  // The first pass answers every command with success, the second with failure. For changePanning,
  // 105 accepted gives a refresh and the {H170} notice; 105 refused gives neither.
  for (bool refused : {false, true}) {
    for (const CommandRow& row : kCommandRows) {
      Handler().calls.clear();
      Handler().refused.clear();
      Handler().accepted.clear();
      (refused ? Handler().refused : Handler().accepted).insert(row.command);
      // Hides the notice left by the previous row. Notice() returns an empty string for a hidden
      // box, so without this a row with no notice would read the last row's text.
      map->boxAutoHideMessage->visible = false;
      const int before = counting->refreshes;
      EXPECT_TRUE(Raise(row.event)) << row.event;
      ASSERT_FALSE(Handler().calls.empty()) << row.event;
      // Only the first recorded call is compared, so further calls after the event's own command
      // do not fail the row.
      EXPECT_EQ(Handler().calls[0].id, row.command) << row.event;
      const bool succeeded = !refused;
      // Compares whether the count rose, not by how much, so an event may refresh more than once.
      EXPECT_EQ(counting->refreshes > before, succeeded && row.refreshes)
          << row.event << " refused " << refused;
      const std::string notice =
          row.notice != nullptr && succeeded ? ui().TranslateText(row.notice).c_str() : std::string();
      EXPECT_EQ(Notice(), notice) << row.event;
    }
  }
}

TEST_F(PageMapTest, EventsThatOpenPagesPassTheirReply) {
  struct Row {
    const char* event;
    int command;
    const char* reply;
    bool fromPage;
  } rows[] = {
      {"showPageVolume", 562, "refresh", false},
      {"showSatellitesPage", 232, "showSatellitesPageEnd", true},
      {"showStatusPage", 600, "showStatusPageEnd", true},
      {"showEventsTMCPage", 2522, "showEventsTMCEnd", true},
  };
  ShowMap();
  for (const Row& row : rows) {
    Handler().calls.clear();
    // The command is refused so that no page really opens; the test plays the opened page's part
    // by raising the reply itself further down.
    Handler().refused = {row.command};
    Raise(row.event);
    ASSERT_EQ(Handler().calls.size(), 1u) << row.event;
    EXPECT_EQ(Handler().calls[0].id, row.command);
    EXPECT_EQ(Handler().calls[0].reply, row.reply);
    // The reply's sender is the map for the three rows marked fromPage and null for the volume
    // row, whose reply is the ordinary refresh event.
    EXPECT_EQ(Handler().calls[0].replySender, row.fromPage ? map : nullptr);
    // The reply refreshes the map and rebuilds the tool bar.
    const int before = counting->refreshes;
    // The reply is raised with the map as sender, whatever sender the recorded reply had, and must
    // cause at least one refresh.
    Raise(row.reply, map);
    EXPECT_GT(counting->refreshes, before);
  }
  Handler().calls.clear();
  // With the setting on, the event stops before the handler, so not even a refused call is
  // recorded.
  Config().disableStatusPage = true;
  Raise("showStatusPage");
  EXPECT_TRUE(Handler().calls.empty());
}

TEST_F(PageMapTest, NamesWithoutWorkAreHandledAndOthersAreNot) {
  ShowMap();
  // These names return true yet run nothing, which sets them apart from an unknown name, for which
  // OnEvent returns false.
  for (const char* name : {"viewTMCEvents", "viewRDSTuner", "bluetoothScan", "WM_ACTU_FRAME_GRAFICAS",
                           "WM_ACTU_PINTA_POLIVALENTE"}) {
    Handler().calls.clear();
    EXPECT_TRUE(Raise(name)) << name;
    EXPECT_TRUE(Handler().calls.empty()) << name;
  }
  TPDAUIEngineCommand unknown(nullptr, "noSuchEvent");
  EXPECT_FALSE(map->OnEvent(unknown));
}

TEST_F(PageMapTest, AHeldZoomButtonPaintsQuicklyUntilRepaint) {
  ShowMap();
  // The pressed state of the sending button decides the paint quality: pressed turns quick
  // painting on, released turns it off. The repaint event also turns it off.
  map->btnZoomIn->pressed = true;
  Raise("zoomIn", map->btnZoomIn);
  EXPECT_TRUE(ui().quickRepaint);
  Raise("repaint");
  EXPECT_FALSE(ui().quickRepaint);
  map->btnZoomIn->pressed = false;
  ui().quickRepaint = true;
  Raise("zoomIn", map->btnZoomIn);
  EXPECT_FALSE(ui().quickRepaint);
  // A zoom key (no sender) leaves the quality as it is.
  ui().quickRepaint = true;
  Raise("zoomOut");
  EXPECT_TRUE(ui().quickRepaint);
}

TEST_F(PageMapTest, CancelSwitchesTheCursorOffThenCentresTheMap) {
  ShowMap();
  world::MapState& state = app->engine.viewer->Mapa();
  // The cursor is switched on through the viewer directly, not through the handler. Cancel has two
  // stages: with the cursor on it only switches it off and runs no handler command; with it
  // already off it runs 2512 and shows the same notice as changeAutoCenter.
  app->engine.viewer->ExecuteCommandText(cmdMapCursor, 0, nullptr, -1);
  ASSERT_TRUE(state.cursorOn);
  Handler().calls.clear();
  Raise("cancel");
  EXPECT_FALSE(state.cursorOn);
  EXPECT_TRUE(Handler().calls.empty());
  Raise("cancel");
  EXPECT_EQ(Handler().Ids(), std::vector<int>{2512});
  EXPECT_EQ(Notice(), ui().TranslateText("{R153}").c_str());
}

TEST_F(PageMapTest, TheWindowsCloseBoxFollowsTheDisplayAndLockRules) {
  ShowMap();
  // These are refused so that a close is recorded without being carried out, which lets one test
  // go through all the rules on the same page.
  Handler().refused = {506, 172, 548};
  // Display off: only switched on again.
  ui().displayOff = true;
  ui().inputLocked = true;
  // Display and lock are both set here to prove the order of the rules. The display rule wins:
  // both flags are cleared and 548, the locked tap, is not sent.
  RaiseMessage("WM_CLOSE", 1, 0);
  EXPECT_FALSE(ui().displayOff);
  EXPECT_FALSE(ui().inputLocked);
  EXPECT_TRUE(Handler().calls.empty());
  // Locked: the locked tap.
  ui().inputLocked = true;
  RaiseMessage("WM_CLOSE", 1, 0);
  EXPECT_EQ(Handler().Ids(), std::vector<int>{548});
  ui().inputLocked = false;
  // The display woken by the tap: nothing more.
  Handler().calls.clear();
  // Here the video power is off while the displayOff flag is clear, a separate state from the
  // first case. The first close is used up by waking the display, so the same message sent again
  // gets through to 506.
  app->engine.SetVideoPower(false, false);
  RaiseMessage("WM_CLOSE", 1, 0);
  EXPECT_TRUE(Handler().calls.empty());
  // Else quit; another wParam is the engine's own close.
  RaiseMessage("WM_CLOSE", 1, 0);
  RaiseMessage("WM_CLOSE", 0, 0);
  // One list for both messages: wParam 1 gives 506, then wParam 0 gives 172.
  EXPECT_EQ(Handler().Ids(), (std::vector<int>{506, 172}));
}

// The same rules as in the test above, but with a real message posted to the window and pumped, so
// the registration and the message's conversion to an event are covered too.
TEST_F(PageMapTest, TheCloseRulesHoldForTheWindowsOwnCloseMessage) {
  ShowMap();
  // As the start-up registers it for the page that hosts the map.
  ui().RegisterNativeMessage(WM_CLOSE, "WM_CLOSE", map);
  Handler().refused = {506, 172, 548};
  const struct {
    const char* what;
    bool displayOff, locked, videoOff;
    WPARAM wParam;
    // The exact list of handler commands expected; empty means the close is used up without
    // running one.
    std::vector<int> commands;
    bool displayOffAfter, lockedAfter;
  } cases[] = {
      {"display off", true, true, true, 1, {}, false, false},
      {"locked", false, true, false, 1, {548}, false, true},
      {"display woken", false, false, true, 1, {}, false, false},
      {"else quit", false, false, false, 1, {506}, false, false},
      {"the engine's close", false, false, false, 0, {172}, false, false},
      {"the engine's close while locked", false, true, false, 2, {172}, false, true},
  };
  // Each case sets all of its starting state, so none depends on what the one before left. In the
  // last case wParam 2 runs 172 despite the lock and leaves the lock set: only wParam 1 is subject
  // to the lock rule.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Handler().calls.clear();
    ui().displayOff = c.displayOff;
    ui().inputLocked = c.locked;
    platform::CurrentDisplay().SetPowerState(c.videoOff ? VideoPowerOff : VideoPowerOn);
    // PostMessageW only queues the message; nothing has happened until Pump() dispatches it.
    PostMessageW(ui().window, WM_CLOSE, c.wParam, 0);
    Pump();
    EXPECT_EQ(Handler().Ids(), c.commands);
    EXPECT_EQ(ui().displayOff, c.displayOffAfter);
    EXPECT_EQ(ui().inputLocked, c.lockedAfter);
    // Checked for every case: the display ends up on whether it began off or on.
    EXPECT_EQ(platform::CurrentDisplay().PowerState(), ULONG(VideoPowerOn));
    EXPECT_TRUE(IsWindow(ui().window)) << "the window stays";
  }
  // The last case leaves input locked, so the flag is cleared before the fixture is torn down.
  ui().inputLocked = false;
}

TEST_F(PageMapTest, ForcedCloseAndCardChangePassTheMessageWords) {
  ShowMap();
  Handler().refused = {675, 2611};
  // The event carries lParam in x and wParam in y, but the command takes them the other way round:
  // x 9 and y 4 must arrive as second 4 and third 9.
  TPDAUIEngineCommand force(nullptr, "WM_CLOSE_FORCE", 9, 4);  // x is lParam, y wParam
  map->OnEvent(force);
  TPDAUIEngineCommand card(nullptr, "WM_SD_CHANGED", 1, 0);
  map->OnEvent(card);
  ASSERT_EQ(Handler().calls.size(), 2u);
  EXPECT_EQ(Handler().calls[0].id, 675);
  EXPECT_EQ(Handler().calls[0].value, 0);
  EXPECT_EQ(std::get<intptr_t>(Handler().calls[0].second), 4);
  EXPECT_EQ(std::get<intptr_t>(Handler().calls[0].third), 9);
  EXPECT_EQ(Handler().calls[1].id, 2611);
  EXPECT_EQ(std::get<intptr_t>(Handler().calls[1].second), 0);
  EXPECT_EQ(std::get<intptr_t>(Handler().calls[1].third), 1);
}

TEST_F(PageMapTest, RealTimeFixesRefreshOnlyWhenNewer) {
  ShowMap();
  // Taken once and not updated, so the later expectations are cumulative. After 5, the repeated 5
  // and the older 3 add nothing, and 6 brings the total to two.
  int before = counting->refreshes;
  RaiseMessage("WM_POSTIEMPOREAL", 5, 0);
  EXPECT_EQ(counting->refreshes, before + 1);
  RaiseMessage("WM_POSTIEMPOREAL", 5, 0);
  RaiseMessage("WM_POSTIEMPOREAL", 3, 0);
  EXPECT_EQ(counting->refreshes, before + 1);
  RaiseMessage("WM_POSTIEMPOREAL", 6, 0);
  EXPECT_EQ(counting->refreshes, before + 2);
}

TEST_F(PageMapTest, OutsideRequestsRunViewerCommandsAtFullWidth) {
  ShowMap();
  // Drops what showing the map recorded, so the counts below come from the three messages alone.
  engine_test::ClearRecorded();
  RaiseMessage("WM_ORVANE_API", 2512, 0);
  // The low 32 bits of this value are exactly 2512. Narrowing wParam to an int before checking it
  // would run that command, so this guards the full-width comparison.
  RaiseMessage("WM_ORVANE_API", (WPARAM{1} << 40) | 2512, 0);  // not a command word
  RaiseMessage("WM_ORVANE_API", 99999, 7);
  std::vector<std::string> executed = engine_test::RecordedLines(engine_test::CallKind::Execute);
  ASSERT_EQ(executed.size(), 1u);
  // rfind with position 0 matches only at the start of the line, making this a prefix test.
  EXPECT_EQ(executed[0].rfind("ExecuteCommand 2512", 0), 0u) << executed[0];
  int ignored = 0;
  for (const auto& call : engine_test::Recorded(engine_test::CallKind::Call))
    if (call.name == "Ejec_Orvane_API") ignored++;
  // The oversized word and 99999 each leave one record under this name, while the valid 2512
  // leaves none.
  EXPECT_EQ(ignored, 2);
}

TEST_F(PageMapTest, TheDemoDriveStopsUntilBackToMyPosition) {
  ShowMap();
  world::WorldEngine& world = app->engine.Mundo().motor;
  RaiseMessage("WM_CANCEL_MOVINGMAP_DEMO", 0, 0);
  EXPECT_FALSE(world.map().drivePaused);  // only under fleet control
  world.fleetControl = true;
  RaiseMessage("WM_CANCEL_MOVINGMAP_DEMO", 0, 0);
  EXPECT_TRUE(world.map().drivePaused);
  // The distance is read at the current clock time after the pause. A paused drive must not
  // advance at all, so the later comparison is for exact equality.
  const double stoppedAt = world.drive().At(clock->NowMs()).travelled;
  RunFor(3000);
  EXPECT_EQ(world.drive().At(clock->NowMs()).travelled, stoppedAt);
  // Returning to the map clears the pause, and the distance must then grow again from where it
  // stopped.
  app->engine.viewer->ExecuteCommandText(cmdReturnToMap, 0, nullptr, -1);
  EXPECT_FALSE(world.map().drivePaused);
  RunFor(3000);
  EXPECT_GT(world.drive().At(clock->NowMs()).travelled, stoppedAt);
}

TEST_F(PageMapTest, ShowMenuPicksTheMenuBySkinName) {
  struct Row {
    const char* skin;
    const char* page;
  } rows[] = {{"default", "TPageMenu"}, {"android_240", "TPageMenuRaw"}, {"tovaro_ce", "TPageMenuTovaro"}};
  // The plain and icon menus themselves, on the default skin's pages.
  RegisterMenuDialogScreens(app->screens);
  ShowMap();
  // The skin name belongs to the shared interface object and is overwritten by each row, so it is
  // kept here and put back at the end.
  const DString kept = ui().skin.name;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.skin);
    ui().skin.name = row.skin;
    Raise("showMenu");
    auto* menu = dynamic_cast<TLumtraScreen*>(Top());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(IsScreen(menu, row.page));
    // Closing the menu must send the map a refresh, whichever menu the skin selected.
    EXPECT_STREQ(menu->closeCommand.name.c_str(), "refresh");
    // Closing and then clearing finished pages removes this menu before the next row, so Top()
    // cannot return an old one.
    ui().ClosePage(menu, true);
    ui().CloseFinishedPages();
  }
  ui().skin.name = kept;
}

TEST_F(PageMapTest, TheNextManoeuvreActionFollowsItsSetting) {
  ShowMap();
  Config().nextManoeuvreAction = 1;
  // Setting 1 goes through the handler as command 193, refused here so that no page follows.
  // Settings 2 and 0 open pages directly, seen through the fixture's fakes.
  Handler().refused = {193};
  Raise("nextManuobreAction");
  EXPECT_EQ(Handler().Ids(), std::vector<int>{193});
  Config().nextManoeuvreAction = 2;
  Raise("nextManuobreAction");
  ASSERT_NE(fakes.Last(), nullptr);
  EXPECT_EQ(fakes.Last()->className, "TPageMapToolbar");
  // Compares addresses: the toolbar page must be given the map's own command list, not a copy.
  EXPECT_EQ(fakes.Last()->arguments.Object<TVectorComandas>(0), &map->ToolBarCommands());
  Config().nextManoeuvreAction = 0;
  Raise("nextManuobreAction");
  EXPECT_EQ(fakes.Last()->className, "TPageMenu");
}

// The map's long press: the map's commands and the focused element's, centring paused
// until the menu goes.
TEST_F(PageMapTest, TheMapContextMenuPausesCentringUntilItHides) {
  ShowMap();
  world::MapState& state = app->engine.viewer->Mapa();
  bool handled = false;
  // The long press must both return true and set the handled flag; the test for a held zoom button
  // checks that both stay false.
  EXPECT_TRUE(map->OnLongPress(100, 100, &handled));
  EXPECT_TRUE(handled);
  EXPECT_TRUE(MenuShown());
  EXPECT_TRUE(state.centringPaused);
  // The map's six commands: cursor, centring, 10, 188, home here and new destination here.
  EXPECT_EQ(map->contextCommands.Count(), 6);
  EXPECT_EQ(map->ctmContextMenu->children.count, 6);
  // Strcmp returns 0 for equal names. This event ends the centring pause, so a menu with another
  // hide command would leave the map paused.
  EXPECT_EQ(map->ctmContextMenu->onHideCommand.Strcmp("showGadgetVisor2DContextMenuEnd"), 0);
  SaveScreen("pageMap-contextMenu");
  map->CloseAllPopups();
  Raise("showGadgetVisor2DContextMenuEnd");
  EXPECT_FALSE(state.centringPaused);

  Config().mapContextMenuEnabled = false;
  // Emptied first, so that a count of zero proves the disabled menu added nothing rather than
  // reflecting the earlier one.
  map->contextCommands.Vacia();
  Raise("showContextMenu");
  EXPECT_EQ(map->contextCommands.Count(), 0);
  EXPECT_FALSE(state.centringPaused);
}

TEST_F(PageMapTest, AZoomButtonHeldIsNoLongPress) {
  ShowMap();
  // A finger held on a zoom button is repeating the zoom, so the press must be turned down before
  // any menu commands are collected.
  map->btnZoomOut->pressed = true;
  bool handled = false;
  EXPECT_FALSE(map->OnLongPress(100, 100, &handled));
  EXPECT_FALSE(handled);
  EXPECT_EQ(map->contextCommands.Count(), 0);
}

TEST_F(PageMapTest, TheSelectedElementsCommandsFollowTheMapsOwn) {
  ShowMap();
  TVectorComandas commands;
  // The list without an element gives the baseline count. That count is then the index of the
  // first entry that the waypoint adds.
  app->engine.GetContextMenuMapa(commands, 1, nullptr);
  const int mapOnly = commands.Count();
  TElementoGPS waypoint(teBaliza, "Here");
  commands.Vacia();
  app->engine.GetContextMenuMapa(commands, 1, &waypoint);
  EXPECT_GT(commands.Count(), mapOnly);
  EXPECT_EQ(commands[mapOnly].id, 10);  // a separator, then the element's own
  // Command 453 is looked for only from the baseline on, so a match among the map's own commands
  // would not count.
  bool goTo = false;
  for (int i = mapOnly; i < commands.Count(); i++) goTo |= commands[i].id == 453;
  EXPECT_TRUE(goTo);
  // Other menus of an element get no map commands.
  commands.Vacia();
  app->engine.GetContextMenuMapa(commands, 0x40, &waypoint);
  for (int i = 0; i < commands.Count(); i++) EXPECT_NE(commands[i].id, 130);
}

TEST_F(PageMapTest, ADataFieldMenuPassesTheSlotAndFieldToTheCommand) {
  // The layout names three fields for the strip, 21, 300 and 86, so the strip must have three
  // children and the last one stands for field 86.
  SetLayout("Map_1:21,300,86");
  ShowMap();
  TPDAUIEngineElementBox* strip = Strip();
  ASSERT_EQ(strip->children.count, 3);
  TPDAUIEngineElement* third = strip->children[2];
  Raise("showGadgetPolivalentDataFieldContextMenu", third, 60, 30);
  ASSERT_TRUE(MenuShown());
  EXPECT_TRUE(app->engine.viewer->Mapa().centringPaused);
  EXPECT_EQ(map->ctmContextMenu->onHideCommand.Strcmp("showGadgetPolivalentDataFieldContextMenuEnd"), 0);
  std::vector<int> ids;
  TPDAUIEngineElementMenuItem* remove = nullptr;
  // Finds the menu item for command 240, which the click below needs as its sender. Children
  // without a command item are skipped.
  for (int i = 0; i < map->ctmContextMenu->children.count; i++) {
    auto* item = dynamic_cast<TPDAUIEngineElementMenuItem*>(map->ctmContextMenu->children[i]);
    if (item == nullptr || item->commandItem == nullptr) continue;
    ids.push_back(item->commandItem->id);
    if (item->commandItem->id == 240) remove = item;
  }
  EXPECT_NE(std::find(ids.begin(), ids.end(), 230), ids.end());
  ASSERT_NE(remove, nullptr);
  Handler().calls.clear();
  Handler().refused = {240};
  // The clicked item is the event's sender; the page takes the command and its parameters from it.
  Raise("menuItemClicked", remove);
  ASSERT_EQ(Handler().calls.size(), 1u);
  EXPECT_EQ(Handler().calls[0].id, 240);
  EXPECT_EQ(Handler().calls[0].reply, "menuItemClickedEnd");
  EXPECT_TRUE(Handler().calls[0].hasText) << "the item's parameter text, even empty";
  EXPECT_EQ(Handler().calls[0].text, "");
  // The slot is counted from one, so children[2] is passed as 3, and the third parameter is that
  // slot's field, 86.
  EXPECT_EQ(std::get<intptr_t>(Handler().calls[0].second), 3);
  EXPECT_EQ(std::get<intptr_t>(Handler().calls[0].third), 86);
  Raise("showGadgetPolivalentDataFieldContextMenuEnd");
  EXPECT_FALSE(app->engine.viewer->Mapa().centringPaused);

  // The distance field lies outside the strip: no menu.
  map->contextCommands.Vacia();
  Raise("showGadgetPolivalentDataFieldContextMenu", map->boxNavigationNextDistanceGadget, 0, 0);
  EXPECT_EQ(map->contextCommands.Count(), 0);
  Config().dataFieldContextMenuEnabled = false;
  Raise("showGadgetPolivalentDataFieldContextMenu", third, 60, 30);
  EXPECT_EQ(map->contextCommands.Count(), 0);
}

// A skin's own button raising the menu-item event carries no command item.
TEST_F(PageMapTest, AMenuItemEventFromAnotherElementIsIgnored) {
  // Three senders without a usable command item follow: another kind of element, a null sender and
  // a menu item whose command was not set. Each event must be reported as handled without running
  // anything.
  ShowMap();
  Handler().calls.clear();
  EXPECT_TRUE(Raise("menuItemClicked", map->btnMute));
  EXPECT_TRUE(Raise("menuItemClicked", nullptr));
  TPDAUIEngineElementMenuItem bare;
  EXPECT_TRUE(Raise("menuItemClicked", &bare));
  EXPECT_TRUE(Handler().calls.empty());
}

TEST_F(PageMapTest, AfterAMenuCommandThePageRefreshesRebuildsOrQuits) {
  ShowMap();
  TItemComanda item;
  item.id = 129;
  // Imitates the reply sent when a menu command finishes: the item's address travels in x as an
  // integer and the outcome in result. The page needs both an item and a non-zero result before it
  // acts.
  auto end = [&](TItemComanda* entry, uint8_t result) {
    TPDAUIEngineCommand command(map, "menuItemClickedEnd", reinterpret_cast<intptr_t>(entry));
    command.result = result;
    map->OnEvent(command);
  };
  int before = counting->refreshes;
  end(nullptr, 1);
  end(&item, 0);
  EXPECT_EQ(counting->refreshes, before);
  end(&item, 1);
  EXPECT_EQ(counting->refreshes, before + 1);
  // A command that changed the skin's scale: the page is made again.
  const void* oldView = map->mapView;
  // Makes the scale the page was loaded with differ from the skin's, which is what tells the page
  // to rebuild itself instead of just refreshing.
  map->loadedScale = ui().skin.scale + 1.0f;
  end(&item, 1);
  EXPECT_NE(static_cast<const void*>(map->mapView), oldView);
  // Quit: only when the engine agrees.
  item.id = 506;
  engine_test::ClearRecorded();
  end(&item, 1);
  EXPECT_TRUE(ui().shutingDown);
  std::vector<std::string> logs = engine_test::RecordedLines(engine_test::CallKind::Log);
  ASSERT_FALSE(logs.empty());
  // The quit must also leave its shutdown line as the last log entry.
  EXPECT_NE(logs.back().find("----> SHUTDOWN TPageMap::OnCommand menuItemClickedEnd"), std::string::npos);
}

}  // namespace
}  // namespace app_test

namespace app_test {
namespace {

TEST_F(PageMapTest, ViewModeNoticesFollowTheButtonNowShown) {
  ShowMap();
  world::MapState& state = app->engine.viewer->Mapa();
  // Starts from a known mode, since the event steps through a cycle of three. The first two steps
  // share one notice because both show the 3D button; the third returns to 2D.
  state.mode3D = 0;
  Raise("change3Dmode");  // to 3D
  EXPECT_TRUE(map->btn3D->visible);
  EXPECT_EQ(Notice(), ui().TranslateText("{R156}").c_str());
  Raise("change3Dmode");  // 3D plus
  EXPECT_EQ(Notice(), ui().TranslateText("{R156}").c_str());
  Raise("change3Dmode");  // back to 2D
  EXPECT_TRUE(map->btn2D->visible);
  EXPECT_EQ(Notice(), ui().TranslateText("{G134}").c_str());
}

TEST_F(PageMapTest, PanningAndRotatingSwitchToTheOther) {
  ShowMap();
  world::MapState& state = app->engine.viewer->Mapa();
  // The event picks the opposite of the present state: north up switches to rotating with {H169},
  // and the next one switches back to panning with {H170}.
  state.northUp = true;
  Raise("changePanningRotating");
  EXPECT_FALSE(state.northUp);
  EXPECT_EQ(Notice(), ui().TranslateText("{H169}").c_str());
  Raise("changePanningRotating");
  EXPECT_TRUE(state.northUp);
  EXPECT_EQ(Notice(), ui().TranslateText("{H170}").c_str());
}

TEST_F(PageMapTest, NightColoursAndRoadModeReloadThePage) {
  ShowMap();
  // Kept only as an address to compare with; a different mapView afterwards shows that the page
  // was reloaded.
  const void* view = map->mapView;
  Raise("changeNightDay");
  EXPECT_NE(static_cast<const void*>(map->mapView), view);
  const bool onRoad = Config().onRoadMode != 0;
  view = map->mapView;
  Raise("changeOnRoadOffRoad");
  EXPECT_NE(static_cast<const void*>(map->mapView), view);
  EXPECT_NE(Config().onRoadMode != 0, onRoad);
  // changeNightDay runs 129. When that is refused the page must keep its view, so the reload
  // depends on the command's success.
  Handler().refused = {129};
  view = map->mapView;
  Raise("changeNightDay");
  EXPECT_EQ(static_cast<const void*>(map->mapView), view);
}

TEST_F(PageMapTest, TheArrowsKeySwitchesTheCursorOnThenTapsAtThePointer) {
  ShowMap();
  world::MapState& state = app->engine.viewer->Mapa();
  Raise("changeMovingMapArrows");
  EXPECT_TRUE(state.cursorOn);
  const TRectIG view = map->mapView->GetScreenRect();
  // The pointer is placed inside the map view, 40 across and 50 down from its corner, in screen
  // coordinates.
  state.pointerX = view.left + 40;
  state.pointerY = view.top + 50;
  Paint();
  // Read after the paint, so that the change checked below comes from the second key press alone.
  const TPuntoCoord before = state.cursor;
  Raise("changeMovingMapArrows");
  EXPECT_TRUE(state.cursorOn);
  // A change in either coordinate is enough to show that the cursor moved.
  EXPECT_FALSE(state.cursor.lat == before.lat && state.cursor.lon == before.lon);
}

TEST_F(PageMapTest, ARefreshWhileQuittingClosesThePage) {
  ShowMap();
  // With this flag set, a refresh closes the page with result 1. The flag is on the shared
  // interface object, so it is cleared again before teardown.
  ui().shutingDown = true;
  Raise("refresh");
  EXPECT_TRUE(map->closed);
  EXPECT_EQ(map->result, 1);
  ui().shutingDown = false;
}

}  // namespace
}  // namespace app_test
