/*
 * A single mutex guards both the identity and the stage failures, and getters return copies, so no
 * caller holds a reference into the shared state.
 */
#include "platform/engine/LibraryIdentity.h"

#include <mutex>

namespace library_identity {
namespace {

struct State {
  std::mutex lock;
  engine_test::LibraryIdentity identity;
  std::string failures[2];
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

engine_test::LibraryIdentity Get() {
  std::lock_guard<std::mutex> guard(Current().lock);
  return Current().identity;
}

void Set(const engine_test::LibraryIdentity& identity) {
  std::lock_guard<std::mutex> guard(Current().lock);
  Current().identity = identity;
}

std::string StageFailure(int stage) {
  std::lock_guard<std::mutex> guard(Current().lock);
  // Stages count from 1 and the array from 0; any other stage reads as empty.
  return stage == 1 || stage == 2 ? Current().failures[stage - 1] : std::string();
}

void SetStageFailure(int stage, const char* error) {
  std::lock_guard<std::mutex> guard(Current().lock);
  // Null clears the failure, and other stage numbers are ignored.
  if (stage == 1 || stage == 2) Current().failures[stage - 1] = error != nullptr ? error : "";
}

}  // namespace library_identity
