/*
 * Counts off a fixed number of timed steps for a job that does no other work, and registers the
 * viewer command that starts it. The command's action builds the job and hands it over to the
 * engine, which runs it.
 */
#include "platform/engine/BusyJob.h"

#include <memory>

#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/ViewerCommands.h"
#include "platform/engine/Visor.h"

namespace {

constexpr int32_t kCheckSteps = 10;
constexpr uint32_t kCheckStepMs = 200;

}  // namespace

TBusyJob::TBusyJob(TOrvaneEngineInterface& engine, const char* text, int32_t steps, uint32_t stepMs)
    : TSlowJob(engine, text, "", kUnknownProgress, stepMs), steps_(steps) {}

bool TBusyJob::Step() {
  // With 10 steps the tenth call is the first to answer true.
  return ++done_ >= steps_;
}

void RegisterBusyJobCommand() {
  TViewerCommandEntry e;
  e.action = [](TVisor_OrvanePocket& v, const TViewerCommandCall&) {
    TOrvaneEngineInterface& engine = *v.engine;
    engine.RunSlowJob(std::make_unique<TBusyJob>(engine, "Checking the maps", kCheckSteps, kCheckStepMs),
                      false);
    return true;
  };
  RegisterViewerCommand(cmdCheckMaps, std::move(e));
}
