/*
 * Gives the core's own commands their entries: an action that carries the command out, an optional
 * state function that works out the menu tick, and a flag that closes the menu. The setting
 * commands write straight into the engine's configuration and then notify the program, so the
 * state functions, which read the same settings, show the new value. An action returns false when
 * it did not carry the command out. None of these commands has an entry until
 * RegisterCoreViewerCommands has run.
 */
#include "platform/engine/CoreViewerCommands.h"

#include <cstring>

#include "platform/engine/Comandas.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/EngineRequests.h"
#include "platform/engine/FileRequestCommands.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/ViewerCommands.h"

using engine_test::CallKind;

namespace {

// The parameter of command 566 that makes it switch the menus between tiles and lists.
constexpr const char kMenusAsListParameter[] = "Windows|WindowsMenus_Rtng";
// The routing-profile commands, in profile order.
constexpr int32_t kProfileCommands[] = {cmdRoadProfile, cmdCyclingProfile, cmdHikingProfile,
                                        cmdStraightLineProfile};

// Hands out the engine's own configuration by reference, so a write through it takes effect at
// once and needs no storing back.
TConfiguracion& Config(TVisor_OrvanePocket& viewer) {
  return viewer.engine->config;
}

// A setting changed: the program refreshes what it shows of it.
void SettingChanged(TVisor_OrvanePocket& viewer) {
  // Callers write the setting before they call this, so whoever is notified already reads the new
  // value.
  viewer.engine->NotifyDataModified();
  viewer.engine->NotifyChecksChanged();
}

// A missing text and an empty one count as the same: no parameter given.
bool IsEmpty(const char* text) {
  return text == nullptr || *text == 0;
}

// 129: no text toggles; "0" is day, another number night.
bool NightColours(TVisor_OrvanePocket& viewer, const TViewerCommandCall& call) {
  TboolConfig& night = Config(viewer).nightColours;
  bool wanted = IsEmpty(call.text) ? !night : DString(call.text).atoi() != 0;
  // Asking for the colours already in force succeeds without a notification: "1" while night is on
  // changes nothing and still returns true.
  if (wanted != night) {
    night = wanted;
    SettingChanged(viewer);
  }
  return true;
}

// 172: the window asks to close.
bool CloseRequest(TVisor_OrvanePocket& viewer, const TViewerCommandCall& call) {
  // PrepareExit can refuse the exit; the quit callback is then neither recorded nor called, and
  // the command reports false.
  if (!viewer.PrepareExit(1, call.id)) return false;
  TEngineCallback<TCallbackQuit>& quit = viewer.engine->callbacks.quit;
  // The record is made even when no callback is set; its last argument tells the two cases apart.
  engine_record::Add(CallKind::Callback, "Quit", "", quit.function != nullptr);
  if (quit.function != nullptr) quit.function(quit.user);
  return true;
}

// 276: on-road and off-road mode in turn.
bool OnRoadMode(TVisor_OrvanePocket& viewer, const TViewerCommandCall&) {
  TintConfig& onRoad = Config(viewer).onRoadMode;
  // Any value but 0 counts as on-road, so a stored 2 goes to 0 and the next call gives 1.
  onRoad = onRoad != 0 ? 0 : 1;
  SettingChanged(viewer);
  return true;
}

// The match is exact, case included; a null parameter is no match.
bool IsMenusAsList(const char* parameter) {
  return parameter != nullptr && std::strcmp(parameter, kMenusAsListParameter) == 0;
}

// 566 with its parameter: the menus' submenus as lists or as tiles, per routing mode.
bool MenusAsList(TVisor_OrvanePocket& viewer, const TViewerCommandCall& call) {
  // With another parameter, or none, the command is declined and the setting stays as it is.
  if (!IsMenusAsList(call.text)) return false;
  TintConfigRtng& asList = Config(viewer).menuSubmenusAsList;
  // Only 1 means lists; 0 or any other stored value turns to 1.
  asList = asList.GetValor() == 1 ? 0 : 1;
  SettingChanged(viewer);
  return true;
}

// 595: every setting back to its default and the command lists read again.
bool ResetSettings(TVisor_OrvanePocket& viewer, const TViewerCommandCall&) {
  TOrvaneEngineInterface& engine = *viewer.engine;
  // The defaults are in place before the command lists are read, and the ticks are announced last,
  // when both are settled.
  engine.config.ResetToDefaults();
  engine.ReadCommandLists();
  engine.NotifyChecksChanged();
  return true;
}

// Both functions capture the profile number by value, so each entry keeps its own after the
// registering loop has moved on.
TViewerCommandEntry ProfileEntry(int profile) {
  TViewerCommandEntry entry;
  entry.action = [profile](TVisor_OrvanePocket& viewer, const TViewerCommandCall&) {
    TintConfig& current = Config(viewer).routingProfile;
    // Choosing the profile already in force sends no notification but still counts as done.
    if (current != profile) {
      current = profile;
      SettingChanged(viewer);
    }
    return true;
  };
  entry.state = [profile](TVisor_OrvanePocket& viewer, const char*, TViewerCommandState& state) {
    state.tick = Config(viewer).routingProfile == profile ? 1 : 0;
  };
  entry.closesMenu = true;
  return entry;
}

// A command without a state function passes nullptr, which leaves the entry's state empty.
void Register(int32_t id, TViewerCommandEntry::Action action, TViewerCommandEntry::State state = nullptr,
              bool closesMenu = false) {
  TViewerCommandEntry entry;
  entry.action = std::move(action);
  entry.state = std::move(state);
  entry.closesMenu = closesMenu;
  RegisterViewerCommand(id, std::move(entry));
}

}  // namespace

void RegisterCoreViewerCommands() {
  Register(cmdChangeNightDay, NightColours,
           [](TVisor_OrvanePocket& viewer, const char*, TViewerCommandState& state) {
             state.tick = Config(viewer).nightColours ? 1 : 0;
           });
  Register(cmdClose, CloseRequest);
  Register(cmdSetModeOnRoad, OnRoadMode,
           [](TVisor_OrvanePocket& viewer, const char*, TViewerCommandState& state) {
             state.tick = Config(viewer).onRoadMode != 0 ? 1 : 0;
           });
  RegisterFileRequestCommands();
  Register(cmdMenusAsLists, MenusAsList,
           [](TVisor_OrvanePocket& viewer, const char* parameter, TViewerCommandState& state) {
             // The tick needs the parameter too: the same command with another parameter shows
             // none, even while the submenus are lists.
             state.tick =
                 IsMenusAsList(parameter) && Config(viewer).menuSubmenusAsList.GetValor() == 1 ? 1 : 0;
           });
  Register(cmdResetAll, ResetSettings, nullptr, true);
  // The index in kProfileCommands is the value stored in routingProfile, so index 2, the hiking
  // command, stores 2. The bound must match the length of that array.
  for (int profile = 0; profile < 4; profile++)
    RegisterViewerCommand(kProfileCommands[profile], ProfileEntry(profile));
}
