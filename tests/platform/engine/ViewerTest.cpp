// The viewer: the commands of its command table (state before, command, state after and
// the command state), unknown commands, registered commands of later parts, overrides and
// the exit agreement.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EngineFixture.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/MonitorProc.h"
#include "platform/engine/Visor.h"

namespace engine_testing {
namespace {

// Runs commands through the viewer of a started engine and checks what each leaves behind: the
// setting, the command state, the notifications and the recorded calls. StartViewer points the
// engine's callbacks at the fixture's counters, so a test reads there how often the program was
// told. Tests that count or index clear the counters or the record first where earlier work could
// have filled them. Slow processes run on the fixture's clock, so exit is tested by advancing it,
// and file requests stay open until EndFileOpen answers them.
struct Notifications {
  int dataModified = 0;
  int checks = 0;
  int quits = 0;
};

class ViewerTest : public EngineFixture {
 protected:
  TVisor_OrvanePocket& StartViewer() {
    Start();
    engine->SetCallbackDatosModif([](void* u) { static_cast<Notifications*>(u)->dataModified++; }, &seen);
    engine->SetCallbackActuChecks([](void* u) { static_cast<Notifications*>(u)->checks++; }, &seen);
    engine->SetCallbackQuit([](void* u) { static_cast<Notifications*>(u)->quits++; }, &seen);
    return *engine->viewer;
  }

  // Asks for a command's state starting from values a usable command would not show, tick -1 and
  // both flags false, so that a state left unwritten fails the checks. The parameter matters to
  // commands whose state depends on their text, such as 566 with its menu name.
  TViewerCommandState State(int32_t id, const char* parameter = nullptr) {
    int32_t ignored = -1;
    TViewerCommandState state{-1, false, false};
    engine->viewer->GetCommandState(id, ignored, state.tick, state.visible, state.enabled, parameter);
    return state;
  }

  Notifications seen;
};

// One row: a setting read before and after a command, and the command's tick.
struct Row {
  const char* what;
  int32_t id;
  const char* text;
  std::function<void(TConfiguracion&)> prepare;
  std::function<int(TConfiguracion&)> read;
  int before;
  int after;
  // Not always equal to the setting: a routing profile command shows 1 when its own profile is in
  // force, so hiking sets the profile to 2 and ticks 1, and road sets it to 0 and also ticks 1.
  int tickAfter;
};

TEST_F(ViewerTest, RegisteredCommandsChangeTheirSettingsAndTellTheProgramOnce) {
  auto night = [](TConfiguracion& c) { return int(c.nightColours); };
  auto onRoad = [](TConfiguracion& c) { return int(c.onRoadMode); };
  auto asList = [](TConfiguracion& c) { return c.menuSubmenusAsList.GetValor(); };
  auto profile = [](TConfiguracion& c) { return int(c.routingProfile); };
  auto none = [](TConfiguracion&) {};
  // Command 129 toggles on null or empty text, while "0" asks for day and "2" for night. Rows
  // without preparation rely on the defaults: the first row leaves night on, yet the second
  // expects 0 before its command, so each start has to bring the settings back.
  const Row rows[] = {
      {"night toggles", 129, nullptr, none, night, 0, 1, 1},
      {"night by text", 129, "2", none, night, 0, 1, 1},
      {"day by text", 129, "0", [](TConfiguracion& c) { c.nightColours = true; }, night, 1, 0, 0},
      {"day toggles", 129, "", [](TConfiguracion& c) { c.nightColours = true; }, night, 1, 0, 0},
      {"off-road", 276, nullptr, none, onRoad, 1, 0, 0},
      {"on-road", 276, nullptr, [](TConfiguracion& c) { c.onRoadMode = 0; }, onRoad, 0, 1, 1},
      {"menus as lists", 566, "Windows|WindowsMenus_Rtng", none, asList, 0, 1, 1},
      {"menus as tiles", 566, "Windows|WindowsMenus_Rtng",
       [](TConfiguracion& c) { c.menuSubmenusAsList = 1; }, asList, 1, 0, 0},
      {"cycling", 2507, nullptr, none, profile, 0, 1, 1},
      {"hiking", 2510, nullptr, none, profile, 0, 2, 1},
      {"straight line", 2511, nullptr, none, profile, 0, 3, 1},
      {"road", 2506, nullptr, [](TConfiguracion& c) { c.routingProfile = 3; }, profile, 3, 0, 1},
  };
  for (const Row& row : rows) {
    TVisor_OrvanePocket& viewer = StartViewer();
    // The counters belong to the fixture and outlive a row, so without this the second row would
    // count 2 where 1 is expected.
    seen = Notifications();
    // Writes the setting directly rather than by a command, so the single notification checked
    // below comes from the command alone.
    row.prepare(engine->config);
    EXPECT_EQ(row.read(engine->config), row.before) << row.what;
    EXPECT_TRUE(viewer.ExecuteCommand(row.id, nullptr, 0, row.text, -1)) << row.what;
    EXPECT_EQ(row.read(engine->config), row.after) << row.what;
    TViewerCommandState state = State(row.id, row.text);
    EXPECT_EQ(state.tick, row.tickAfter) << row.what;
    EXPECT_TRUE(state.visible && state.enabled) << row.what;
    EXPECT_EQ(seen.dataModified, 1) << row.what;
    EXPECT_EQ(seen.checks, 1) << row.what;
  }
}

TEST_F(ViewerTest, ACommandThatChangesNothingTellsNothing) {
  TVisor_OrvanePocket& viewer = StartViewer();
  // True means the command was carried out, not that something changed; only the unknown menu name
  // below is answered with false.
  EXPECT_TRUE(viewer.ExecuteCommandText(cmdChangeNightDay, 0, "0", -1));        // day already
  EXPECT_TRUE(viewer.ExecuteCommand(cmdRoadProfile, nullptr, 0, nullptr, -1));  // the profile in force
  EXPECT_FALSE(viewer.ExecuteCommand(cmdMenusAsLists, nullptr, 0, "other", -1));
  EXPECT_EQ(seen.dataModified, 0);
  EXPECT_EQ(seen.checks, 0);
}

TEST_F(ViewerTest, ProfilesCarryTheirThemes) {
  TVisor_OrvanePocket& viewer = StartViewer();
  EXPECT_STREQ(engine->config.themeName.GetValor().c_str(), "road");
  viewer.ExecuteCommand(cmdCyclingProfile, nullptr, 0, nullptr, -1);
  EXPECT_STREQ(engine->config.themeName.GetValor().c_str(), "outdoor");
  // The ticks of the profiles exclude each other: choosing cycling ticks 2507 and takes the tick
  // from 2506.
  EXPECT_EQ(State(2507).tick, 1);
  EXPECT_EQ(State(2506).tick, 0);
}

TEST_F(ViewerTest, ResetBringsTheDefaultsBackAndReadsTheListsAgain) {
  TVisor_OrvanePocket& viewer = StartViewer();
  DString error;
  ASSERT_TRUE(engine->commandLists[0].Lee(error));
  // Kept to show that the reset builds new items. The address comparison below means something
  // only while the old item is still allocated, as freed memory could be handed out again at the
  // same address.
  TItemComanda* before = engine->commandLists[0].Item(0);
  engine->config.nightColours = true;
  engine->config.volume = 5;
  engine->config.showAdviceAtStart = false;
  seen = Notifications();
  EXPECT_TRUE(viewer.ExecuteCommand(cmdResetAll, nullptr, 0, nullptr, 0));
  EXPECT_FALSE(engine->config.nightColours);
  EXPECT_EQ(engine->config.volume, 70);
  EXPECT_TRUE(engine->config.showAdviceAtStart);
  EXPECT_EQ(seen.dataModified, 1);
  EXPECT_EQ(seen.checks, 1);
  EXPECT_NE(engine->commandLists[0].Item(0), before);
  EXPECT_EQ(before->id, engine->commandLists[0][0].id);  // the old item lives on
  EXPECT_EQ(viewer.menusNeedReload, 1);
}

TEST_F(ViewerTest, UnknownCommandsAnswerFalseAndAreRecorded) {
  TVisor_OrvanePocket& viewer = StartViewer();
  // The checks below index the record from 0, so calls recorded during the start must be gone.
  engine_test::ClearRecorded();
  EXPECT_FALSE(viewer.ExecuteCommand(4242, nullptr, 0, "x", 7));
  EXPECT_TRUE(viewer.ExecuteCommandText(cmdChangeNightDay, 0, nullptr, -1));
  auto calls = engine_test::Recorded(engine_test::CallKind::Execute);
  ASSERT_EQ(calls.size(), 2u);
  // A recorded call lists id, text and value; text is quoted, so a missing one, written as a bare
  // null, differs from the word "null".
  EXPECT_EQ(calls[0].arguments, "4242 \"x\" 7");
  EXPECT_FALSE(calls[0].result);
  EXPECT_TRUE(calls[0].ignored);
  EXPECT_EQ(calls[1].arguments, "129 null -1");
  EXPECT_TRUE(calls[1].result);
  EXPECT_FALSE(calls[1].ignored);
  int32_t ignored, tick = 5;
  bool visible = false, enabled = false;
  // An unknown id is answered with false but still gets a full state: the tick goes from 5 to 0
  // and both flags from false to true.
  EXPECT_FALSE(viewer.GetCommandState(4242, ignored, tick, visible, enabled, nullptr));
  EXPECT_EQ(tick, 0);
  EXPECT_TRUE(visible && enabled);
}

TEST_F(ViewerTest, LaterPartsRegisterTheirCommandsAndTestsOverrideStates) {
  TVisor_OrvanePocket& viewer = StartViewer();
  int ran = 0;
  TViewerCommandEntry entry;
  // The action's own result becomes the answer of ExecuteCommand, and the value given there, 42,
  // arrives as call.value.
  entry.action = [&ran](TVisor_OrvanePocket& v, const TViewerCommandCall& call) {
    ran = call.value;
    return v.datos.selectedElement == nullptr;
  };
  // Sets only the enabled flag.
  entry.state = [](TVisor_OrvanePocket&, const char*, TViewerCommandState& state) { state.enabled = false; };
  entry.closesMenu = true;
  entry.repeats = true;
  RegisterViewerCommand(9001, entry);
  EXPECT_TRUE(viewer.ExecuteCommand(9001, nullptr, 0, nullptr, 42));
  EXPECT_EQ(ran, 42);
  EXPECT_FALSE(State(9001).enabled);
  EXPECT_TRUE(ComandaCierraMenu(9001));
  EXPECT_TRUE(ComandaRepetitiva(9001));
  // An override replaces the whole state and wins over the entry's own state function, which would
  // leave 9001 disabled. The one for 101 shows that a command not registered here can be
  // overridden too, and clearing gives its usual state back.
  engine_test::OverrideCommandState(9001, 1, false, true);
  engine_test::OverrideCommandState(101, 1, true, false);
  TViewerCommandState overridden = State(9001);
  EXPECT_EQ(overridden.tick, 1);
  EXPECT_FALSE(overridden.visible);
  EXPECT_TRUE(overridden.enabled);
  EXPECT_FALSE(State(101).enabled);
  engine_test::ClearCommandStateOverrides();
  EXPECT_TRUE(State(101).enabled);
}

TEST_F(ViewerTest, ExitWaitsForSlowProcessesOnTheEngineClock) {
  TVisor_OrvanePocket& viewer = StartViewer();
  TMonitorProc* monitor = nullptr;
  engine_test::RaiseSlowProcess(*engine, "Reading", "Maps", 1000, 1, false, &monitor);
  ASSERT_NE(monitor, nullptr);
  // The process needs 1000 ms and the clock has not moved, so it cannot have finished and the exit
  // is refused.
  EXPECT_FALSE(viewer.PrepareExit(1, 506));
  EXPECT_FALSE(viewer.ExecuteCommand(cmdClose, nullptr, 0, nullptr, -1));  // the window's close waits too
  EXPECT_EQ(seen.quits, 0);
  // 500 of 1000 ms makes 50 percent; the second step reaches the full time and ends the process,
  // after which both ways out agree.
  clock->Advance(500);
  EXPECT_FLOAT_EQ(monitor->GetProgress(), 50.0f);
  clock->Advance(500);
  EXPECT_TRUE(monitor->Finished());
  EXPECT_TRUE(viewer.PrepareExit(1, 506));
  EXPECT_TRUE(viewer.ExecuteCommand(cmdClose, nullptr, 0, nullptr, -1));
  // Counts over both agreed calls: the program is told to quit once, not once for each.
  EXPECT_EQ(seen.quits, 1);
}

TEST_F(ViewerTest, ACancelledProcessEndsAtOnce) {
  TVisor_OrvanePocket& viewer = StartViewer();
  TMonitorProc* monitor = engine->StartSlowProcess("Reading", "", 60000, 1);
  // The clock stands still, so of the 60000 ms none has passed and only the cancel can have ended
  // the process.
  monitor->Cancel();
  EXPECT_TRUE(monitor->Finished());
  EXPECT_TRUE(viewer.PrepareExit(1, 675));
}

struct FileRequests {
  int asked = 0;
  std::string roots;
  std::string filter;
};

TEST_F(ViewerTest, TheFileCommandAsksTheProgramAndTakesItsAnswerOnce) {
  TVisor_OrvanePocket& viewer = StartViewer();
  FileRequests requests;
  engine->SetCallbackFileOpen(
      [](void* u, TOpenFileNameOrva& request) {
        auto* seen = static_cast<FileRequests*>(u);
        seen->asked++;
        // Copied into strings, so the checks after the command do not depend on the request
        // outliving the handler.
        seen->roots = request.roots.c_str();
        seen->filter = request.filter.c_str();
        return 0;
      },
      &requests);
  EXPECT_TRUE(viewer.ExecuteCommand(cmdOpenFile, nullptr, 0, nullptr, -1));
  EXPECT_EQ(requests.asked, 1);
  EXPECT_EQ(requests.roots, "\\My Documents");
  EXPECT_EQ(requests.filter, "GPX files|*.gpx|All files|*.*");
  // The command has returned but its request is still open, since the handler only notes the
  // question and the answer comes later through EndFileOpen.
  EXPECT_EQ(engine_test::OpenRequestCount(*engine, "FileOpen"), 1);
  engine->EndFileOpen(true, "\\My Documents\\a.gpx", 0);
  // The first answer closed the request, so this one finds none waiting; it is still recorded, but
  // marked as ignored.
  engine->EndFileOpen(false, "", 0);
  auto ends = engine_test::Recorded(engine_test::CallKind::End);
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[0].name + " " + ends[0].arguments, "EndFileOpen 1 \"\\My Documents\\a.gpx\" 0");
  EXPECT_FALSE(ends[0].ignored);
  EXPECT_TRUE(ends[1].ignored);
}

TEST_F(ViewerTest, TheFileCommandWithoutAHandlerAnswersFalse) {
  EXPECT_FALSE(StartViewer().ExecuteCommand(cmdOpenFile, nullptr, 0, nullptr, -1));
  // A request left open here would wait for an answer that no handler could give.
  EXPECT_EQ(engine_test::OpenRequestCount(*engine, "FileOpen"), 0);
}

}  // namespace
}  // namespace engine_testing
