// SIGINT and SIGTERM as a request to quit. No signal handler runs: the signals are blocked
// and a thread of ours waits for them, so the request reaches the program as an ordinary
// call on that thread. The first signal calls the program's quit target (at once, or as
// soon as a target is set); later signals are ignored, so a second one during the close
// changes nothing.
#pragma once

#include <functional>
#include <thread>

namespace platform {

class QuitSignalWatcher {
 public:
  // Blocks SIGINT and SIGTERM for the calling thread, and so for every thread it starts
  // afterwards, and starts waiting for them. Make it before any other thread exists.
  QuitSignalWatcher();
  // Stops waiting; the signals stay blocked.
  ~QuitSignalWatcher();
  QuitSignalWatcher(const QuitSignalWatcher&) = delete;
  QuitSignalWatcher& operator=(const QuitSignalWatcher&) = delete;

  bool Ok() const { return signalFd_ >= 0 && stopFd_ >= 0; }

 private:
  void Run();

  int signalFd_ = -1;
  int stopFd_ = -1;
  std::thread thread_;
};

// What the first signal does (null: nothing yet). Safe on any thread; the target runs on
// the watcher's thread, never after it has been replaced.
void SetQuitSignalTarget(std::function<void()> target);

}  // namespace platform
