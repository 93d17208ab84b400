#include "platform/engine/Visor.h"

#include "platform/engine/EngineInterface.h"
#include "platform/engine/ViewerCommands.h"

TVisor_Orvane_Comun::TVisor_Orvane_Comun(TOrvaneEngineInterface* owner) : engine(owner) {}

TVisor_Orvane_Comun::~TVisor_Orvane_Comun() = default;

TVisor_OrvanePocket::TVisor_OrvanePocket(TOrvaneEngineInterface* owner) : TVisor_Orvane_Comun(owner) {}

TVisor_OrvanePocket::~TVisor_OrvanePocket() = default;

bool TVisor_OrvanePocket::GetCommandState(int32_t, int32_t& ignored, int32_t& tick, bool& visible,
                                          bool& enabled, const char*) {
  ignored = 0;
  tick = 0;
  visible = true;
  enabled = true;
  return false;
}

bool TVisor_OrvanePocket::PrepareExit(int32_t, int32_t) {
  return true;
}

bool TVisor_OrvanePocket::ExecuteCommandText(int32_t id, int32_t flag, const char* text, int32_t value) {
  return ExecuteCommand(id, nullptr, flag, text, value);
}

bool TVisor_OrvanePocket::ExecuteCommand(int32_t, TElementoGPS*, int32_t, const char*, int32_t) {
  return false;
}
