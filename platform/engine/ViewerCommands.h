// The one table of commands the engine viewer carries out. This library registers its own
// at Inicializa1 (CoreViewerCommands.h); the demo world, the map and later parts register
// theirs with RegisterViewerCommand, by explicit calls from the facade's initialisation
// (no static initialisers). A command without an entry is not carried out: the viewer
// answers false and records it.
#pragma once

#include <cstdint>
#include <functional>

#include "base/DString.h"

class TElementoGPS;
class TVisor_OrvanePocket;

// One call of ExecuteCommand as the action sees it.
struct TViewerCommandCall {
  int32_t id = 0;
  TElementoGPS* element = nullptr;
  int32_t flag = 0;
  const char* text = nullptr;  // may be null
  int32_t value = -1;
};

// What GetCommandState answers; an entry without a state function answers the defaults.
struct TViewerCommandState {
  int32_t tick = 0;
  bool visible = true;
  bool enabled = true;
  int32_t showCheck = 0;  // the command shows a check box
};

struct TViewerCommandEntry {
  using Action = std::function<bool(TVisor_OrvanePocket& viewer, const TViewerCommandCall& call)>;
  using State =
      std::function<void(TVisor_OrvanePocket& viewer, const char* parameter, TViewerCommandState& state)>;

  Action action;  // null: the command is known (state, flags) but not carried out
  State state;    // null: ticked 0, visible, enabled
  bool closesMenu = false;
  bool repeats = false;
};

// Adds or replaces the entry of a command identifier.
void RegisterViewerCommand(int32_t id, TViewerCommandEntry entry);
// The entry of an identifier, or null. Valid until the table changes.
const TViewerCommandEntry* FindViewerCommand(int32_t id);
// Empties the table (the facade does so before it registers the commands again).
void ClearViewerCommands();

// States set by tests, which win over the table (EngineTest.h).
void SetCommandStateOverride(int32_t id, const TViewerCommandState& state);
bool FindCommandStateOverride(int32_t id, TViewerCommandState& state);
void ClearCommandStateOverrides();
