// Until the start-up's program launcher is in, a launch is only recorded.
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/Visor.h"

bool TVisor_OrvanePocket::LaunchProgram(const DString& path, const DString& arguments, const DString&) {
  engine_record::Add(engine_test::CallKind::Call, "LaunchProgram",
                     engine_record::Quoted(path.c_str()) + " " + engine_record::Quoted(arguments.c_str()),
                     true);
  return true;
}
