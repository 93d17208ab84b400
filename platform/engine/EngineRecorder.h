// What the library records of the calls made to it, for the test interface. One record
// for the whole library, keeping the latest entries so that a long run stays small; safe
// from any thread.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/EngineTest.h"

namespace engine_record {

// The arguments are kept with their credentials masked (MaskCredentials).
void Add(engine_test::CallKind kind, std::string name, std::string arguments, bool result = false,
         bool ignored = false);
std::vector<engine_test::RecordedCall> Get(engine_test::CallKind kind);
void Clear();
// A text argument as records show it: quoted, or null.
std::string Quoted(const char* text);
// A command string's password never reaches a log or a record: what follows "/pwd=" up to
// the file key that ends it (or to the end of the line, a password may hold blanks)
// becomes "***".
std::string MaskCredentials(std::string line);

}  // namespace engine_record
