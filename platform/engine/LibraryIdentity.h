// What the library reports about how it was built (the device's structure sizes, define
// mask and version), and the failures of its initialisation stages that tests ask for.
#pragma once

#include <string>

#include "platform/engine/EngineTest.h"

namespace library_identity {

engine_test::LibraryIdentity Get();
void Set(const engine_test::LibraryIdentity& identity);

// The error a stage (1 or 2) is made to fail with; empty when it works.
std::string StageFailure(int stage);
void SetStageFailure(int stage, const char* error);

}  // namespace library_identity
