/*
 * Keeps two maps keyed by command identifier, the registered entries and the states set over them,
 * behind one mutex that each registry function takes. The maps are cleared separately, so emptying
 * the table leaves the overrides standing.
 */
#include "platform/engine/ViewerCommands.h"

#include <map>
#include <mutex>

namespace {

struct Table {
  std::mutex lock;
  std::map<int32_t, TViewerCommandEntry> entries;
  std::map<int32_t, TViewerCommandState> overrides;
};

// Built on first use, so registering does not depend on the order in which files initialise their
// statics.
Table& State() {
  static Table table;
  return table;
}

}  // namespace

void RegisterViewerCommand(int32_t id, TViewerCommandEntry entry) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().entries[id] = std::move(entry);
}

// The lock covers the search only; the pointer is used outside it. Replacing the entry changes
// what it points to, and clearing the table leaves it dangling.
const TViewerCommandEntry* FindViewerCommand(int32_t id) {
  std::lock_guard<std::mutex> guard(State().lock);
  auto found = State().entries.find(id);
  return found == State().entries.end() ? nullptr : &found->second;
}

void ClearViewerCommands() {
  std::lock_guard<std::mutex> guard(State().lock);
  State().entries.clear();
}

void SetCommandStateOverride(int32_t id, const TViewerCommandState& state) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().overrides[id] = state;
}

// When nothing is found, state stays as the caller passed it in; GetCommandState relies on this
// for its defaults.
bool FindCommandStateOverride(int32_t id, TViewerCommandState& state) {
  std::lock_guard<std::mutex> guard(State().lock);
  auto found = State().overrides.find(id);
  if (found == State().overrides.end()) return false;
  state = found->second;
  return true;
}

void ClearCommandStateOverrides() {
  std::lock_guard<std::mutex> guard(State().lock);
  State().overrides.clear();
}
