/*
 * Registers the viewer command that asks for the distance units and stores the answer. The command
 * collects the option texts, opens a request and calls the program's askRadio callback; the answer
 * comes back through that request to Apply, which checks it, changes and saves the setting and
 * notifies the world.
 */
#include "platform/engine/UnitsQuestion.h"

#include <string>

#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/EngineRequests.h"
#include "platform/engine/EngineWorld.h"
#include "platform/engine/ViewerCommands.h"
#include "platform/engine/Visor.h"

namespace {

// Only the answer to this question changes the setting: an answer cancelled, out of range
// or to no question leaves it (Requests::Take finds no open question then).
void Apply(TOrvaneEngineInterface& engine, const TEngineEndAnswer& answer) {
  if (!answer.ok || answer.number < 0 || answer.number >= kSistemasUnidades) return;
  engine.config.distanceUnits = answer.number;
  engine.SaveSettings(true);
  engine.Mundo().AvisaDatosModificados();
  engine.Mundo().AvisaRepintado(false);
}

// False without a callback, before anything is recorded or left open. True means that the question
// was put, not that it was answered.
bool Ask(TOrvaneEngineInterface& engine) {
  auto& cb = engine.callbacks.askRadio;
  if (cb.function == nullptr) return false;
  Vector<DString> options(kSistemasUnidades, 2);
  // Option i carries text 282 + i, in the setting's order, so the index answered is the setting's
  // new value: 1 is imperial.
  for (int32_t i = 0; i < kSistemasUnidades; ++i) {
    DString text = engine.Get_Idioma_GPS(kTextoUnidadesPrimera + i);
    options.Inserta(&text);
  }
  const int32_t current = engine.config.distanceUnits;
  engine_record::Add(engine_test::CallKind::Callback, "AskRadio", "units " + std::to_string(current));
  // The pending answer keeps this bare pointer, so the engine must outlive the open request.
  TOrvaneEngineInterface* owner = &engine;
  // Opened before the callback runs, so that an answer given from inside it already finds its
  // question.
  engine.OpenRequests().Add("AskRadio", [owner](const TEngineEndAnswer& answer) { Apply(*owner, answer); });
  cb.function(cb.user, engine.Get_Idioma_GPS(kTextoUnidadesTitulo),
              engine.Get_Idioma_GPS(kTextoUnidadesPregunta), options, current);
  return true;
}

}  // namespace

void RegisterUnitsQuestionCommand() {
  TViewerCommandEntry e;
  e.action = [](TVisor_OrvanePocket& v, const TViewerCommandCall&) { return Ask(*v.engine); };
  e.closesMenu = true;
  RegisterViewerCommand(cmdDistanceUnits, std::move(e));
}
