#include "platform/engine/ViewerCommands.h"

#include <map>
#include <mutex>

namespace {

struct Table {
  std::mutex lock;
  std::map<int32_t, TViewerCommandEntry> entries;
};

Table& State() {
  static Table table;
  return table;
}

}  // namespace

void RegisterViewerCommand(int32_t id, TViewerCommandEntry entry) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().entries[id] = std::move(entry);
}

const TViewerCommandEntry* FindViewerCommand(int32_t id) {
  std::lock_guard<std::mutex> guard(State().lock);
  auto found = State().entries.find(id);
  return found == State().entries.end() ? nullptr : &found->second;
}

void ClearViewerCommands() {
  std::lock_guard<std::mutex> guard(State().lock);
  State().entries.clear();
}
