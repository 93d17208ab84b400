/*
 * Answers command states, carries out commands and decides whether the program may end. A state
 * comes from an override, else from the entry's state function, else from the defaults; a command
 * runs through its entry's action. Executions and exit questions are recorded with their result,
 * while state queries are not recorded here.
 */
#include "platform/engine/Visor.h"

#include "platform/engine/ElementoGPS.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/ViewerCommands.h"

using engine_test::CallKind;

TVisor_Orvane_Comun::TVisor_Orvane_Comun(TOrvaneEngineInterface* owner) : engine(owner) {
  datos.engine = owner;
}

TVisor_Orvane_Comun::~TVisor_Orvane_Comun() = default;

TVisor_OrvanePocket::TVisor_OrvanePocket(TOrvaneEngineInterface* owner) : TVisor_Orvane_Comun(owner) {}

TVisor_OrvanePocket::~TVisor_OrvanePocket() = default;

bool TVisor_OrvanePocket::GetCommandState(int32_t id, int32_t& showCheck, int32_t& tick, bool& visible,
                                          bool& enabled, const char* parameter) {
  TViewerCommandState state;
  // An override skips the table altogether, so its command counts as known even without an entry.
  bool known = FindCommandStateOverride(id, state);
  const TViewerCommandEntry* entry = known ? nullptr : FindViewerCommand(id);
  if (entry != nullptr) {
    known = true;
    if (entry->state) entry->state(*this, parameter, state);
  }
  showCheck = state.showCheck;
  tick = state.tick;
  visible = state.visible;
  enabled = state.enabled;
  return known;
}

bool TVisor_OrvanePocket::PrepareExit(int32_t flag, int32_t askingId) {
  // Without an engine there is no slow process to wait for, so the exit is agreed to.
  bool agreed = engine == nullptr || !engine->SlowProcessRunning();
  engine_record::Add(CallKind::Call, "PrepareExit", std::to_string(flag) + " " + std::to_string(askingId),
                     agreed);
  return agreed;
}

bool TVisor_OrvanePocket::ExecuteCommandText(int32_t id, int32_t flag, const char* text, int32_t value) {
  return ExecuteCommand(id, nullptr, flag, text, value);
}

bool TVisor_OrvanePocket::ExecuteCommand(int32_t id, TElementoGPS* element, int32_t flag, const char* text,
                                         int32_t value) {
  const TViewerCommandEntry* entry = FindViewerCommand(id);
  // The arguments are copied into a string before the action runs, so the record does not need the
  // caller's text to be still valid afterwards.
  std::string arguments =
      std::to_string(id) + " " + engine_record::Quoted(text) + " " + std::to_string(value);
  // Decided once here, because entry must not be read again after the action, which may have
  // changed the table.
  bool carriedOut = entry != nullptr && entry->action;
  bool result = false;
  if (carriedOut) {
    TViewerCommandEntry::Action action = entry->action;  // the table may change while it runs
    result = action(*this, TViewerCommandCall{id, element, flag, text, value});
  }
  // Recorded after the action, so commands that it executes itself come earlier in the record. The
  // last argument tells a command without an action from one whose action answered false.
  engine_record::Add(CallKind::Execute, "ExecuteCommand", arguments, result, !carriedOut);
  return result;
}
