// The whole navigator run headless in this process as its program starts it (the splash
// while the engine stand-in starts, the root page, the first-run chain, the map page with
// the demo drive), on the manual clock and a device root of its own, with a script played
// from inside the program's own message loops: each move of the script is a thread timer,
// so that it runs in whatever loop is running then, a modal page's as well as the main one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/Clock.h"
#include "platform/win32/UserTypes.h"
#include "tools/snap/SnapScript.h"

class ScreenFrame;
class TLumtraApp;
class TLumtraAppWinCE;

namespace platform {
class HeadlessDisplay;
}

struct ProgramConfig {
  std::string programFolder;  // the build's top: the skins, key file and engine files lie there
  int width = 240;
  int height = 320;
  int ppi = 96;
  int clockMinutes = 10 * 60;  // the demo drive's local time of day at its start
  std::string root;            // the device root; empty: a new temporary one, removed at the end
  bool check = false;          // hold every shot to the screen rules (ScreenCheck.h)
  bool keepGoing = false;      // a failed step is told and the walk goes on to its end
};

class ProgramWalk {
 public:
  explicit ProgramWalk(const ProgramConfig& config);
  ~ProgramWalk();
  ProgramWalk(const ProgramWalk&) = delete;
  ProgramWalk& operator=(const ProgramWalk&) = delete;

  // Starts the program, plays the steps, writes the last screen to `output` and ends the
  // program. False when the program did not start, a step or an expectation failed or a
  // shot broke a rule; Errors() says what, naming the step or the shot.
  bool Run(const std::vector<SnapStep>& steps, const std::string& output);
  const std::vector<std::string>& Errors() const { return errors_; }
  // Told of every shot once it is written, with the running program (tests read it there).
  std::function<void(const std::string& file, TLumtraApp& app)> onShot;

 private:
  struct Move {
    uint32_t delayMs;  // after the move before it
    const SnapStep* step;
    std::function<void()> act;
  };

  void Expand(const std::vector<SnapStep>& steps, const std::string& output);
  void ExpandStep(const SnapStep& step);
  void Add(const SnapStep* step, std::function<void()> act);
  void AddPointer(const SnapStep& step, int x, int y, int kind);
  void AddDrag(const SnapStep& step);
  void Press(const SnapStep& step);
  bool RunProgram();
  void EndProgram();
  void Schedule();
  // The thread timer's procedure: plays the next move of the walk that set it.
  static void OnTimer(HWND window, UINT message, UINT_PTR id, DWORD time);
  void Fire();
  void Fail(const SnapStep* step, const std::string& why);
  void Stop();
  bool Ready(const SnapStep& step);

  void Capture(ScreenFrame& frame);
  void PrintElements(const SnapStep& step);
  void Shot(const SnapStep* step, const std::string& file);
  void Key(const SnapStep& step);
  void Command(const SnapStep& step);
  void ExpectPage(const SnapStep& step);
  void ExpectText(const SnapStep& step);
  void Restart();

  ProgramConfig config_;
  platform::ScopedManualClock clock_;
  std::string root_;
  bool ownRoot_ = false;
  platform::HeadlessDisplay* display_ = nullptr;
  std::unique_ptr<TLumtraAppWinCE> app_;
  std::vector<Move> moves_;
  size_t next_ = 0;
  uint32_t pendingWait_ = 0;  // waited while expanding, before the next move
  uintptr_t timer_ = 0;
  bool quitting_ = false;
  bool restarting_ = false;
  bool wroteOutput_ = false;
  std::vector<std::string> errors_;
};
