// The demo world as the tests load it: from the source tree, user files in a fresh
// temporary folder.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/engine/world/WorldEngine.h"
#include "tests/support/TempDir.h"

namespace worldtest {

inline std::string DataFolder() {
  return std::string(LUMTRA_SOURCE_DIR) + "/platform/engine/world/data";
}

inline std::string FreshFolder() {
  return testing_support::FolderUntilExit();
}

// A loaded engine started at tick `start`, receiver on, at 10:00 on 2024-06-03.
inline void StartDemo(world::WorldEngine& e, uint32_t start = 1000) {
  std::string error;
  if (!e.Load(DataFolder(), FreshFolder(), error)) throw error;
  e.SetStartTime(1717408800);  // 2024-06-03 10:00:00
  e.ReceiverOn(start);
  e.Start(start);
}

}  // namespace worldtest
