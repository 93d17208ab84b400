// The decoder's process-wide state, shared by the file-view calls and the instrumentation.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/ncsecw/Instrumentation.h"
#include "platform/ncsecw/NCSEcw.h"
#include "platform/ncsecw/RasterFile.h"
#include "platform/win32/System.h"

namespace ncsecw {

// Views of one file share it; it stays cached after its last view closes unless that close
// asks to free it.
struct CachedFile {
  RasterFile file;
  int users = 0;
};

struct DecoderState {
  // Keeps the latest platform::kRecordLimit calls, as the other simulated logs do, so a
  // long run reading zones line by line stays small.
  void Record(std::string call) {
    log.push_back(std::move(call));
    if (log.size() > platform::kRecordLimit) log.pop_front();
  }

  std::mutex lock;
  std::deque<std::string> log;
  Faults faults;
  std::map<std::string, std::unique_ptr<CachedFile>> files;  // by host path
  std::set<NCSFileView*> views;
  std::map<int, int32_t> config;
};

DecoderState& State();
std::map<int, int32_t> DefaultConfiguration();

}  // namespace ncsecw
