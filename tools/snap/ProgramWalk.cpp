/*
 * Plays a script against the program in this process by turning each step into timed moves and
 * firing them from thread timers inside the program's own message loops. Run expands the script,
 * then starts the program, and starts it again after a restart; each fired move arms the next one
 * before it acts. Failures gather in errors_, and Stop is the way a failure, a restart or the
 * closing shot gets out of the running loops. The active walk, the noted message boxes and the
 * platform settings belong to the process, so the lives of two walks must not overlap.
 */
#include "tools/snap/ProgramWalk.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/LumtraAppWinCE.h"
#include "app/ScreenRegistry.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/world/WorldEngine.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/HeadlessDisplay.h"
#include "platform/win32/Input.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Messages.h"
#include "platform/win32/Process.h"
#include "platform/win32/Utf.h"
#include "platform/win32/Win32.h"
#include "tools/snap/ScreenCheck.h"
#include "tools/snap/ScreenFrame.h"
#include "uiengine/EngineWinCE.h"

namespace {

constexpr int kStepMs = 10;
constexpr int kTapHoldMs = 50;
// The panel's refresh, as the windowed program paces its frames.
constexpr uint32_t kFramePeriodMs = 16;
// The demo's day: 2024-06-03, local time, at midnight.
constexpr int64_t kDemoDay = 1717372800;

// A timer procedure receives no pointer of ours, so the running walk is found here; null between
// runs.
ProgramWalk* g_active = nullptr;
// UTF-8 texts of the boxes met since the last checked shot, empty texts included.
std::vector<std::string> g_messageBoxes;

std::string MakeTemporaryRoot() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumtra-walk-XXXXXX").string();
  // mkdtemp writes the final name over the X's, hence the writable string.
  if (mkdtemp(&pattern[0]) == nullptr) return std::string();
  return pattern;
}

// Nobody answers a system message box here: each one is told on standard error with the
// answer that was taken, and kept for the checks.
void NoteMessageBox(const platform::MessageBoxRecord& box, bool) {
  std::string caption = platform::ToUtf8(box.caption), text = platform::ToUtf8(box.text);
  std::fprintf(stderr, "snap: message box \"%s\": %s [answered %d]\n", caption.c_str(), text.c_str(),
               box.answer);
  g_messageBoxes.push_back(text);
}

std::string Join(const std::vector<std::string>& parts, const char* separator) {
  std::string all;
  // The separator goes in once something is there: "A" and "B" with " hosting " give "A hosting
  // B".
  for (const std::string& part : parts) all += (all.empty() ? "" : separator) + part;
  return all;
}

}  // namespace

ProgramWalk::ProgramWalk(const ProgramConfig& config) : config_(config) {
  root_ = config.root;
  if (root_.empty()) {
    root_ = MakeTemporaryRoot();
    // Marks the folder for removal in the destructor; a root given by the caller is left in place.
    ownRoot_ = true;
  }
  std::error_code ec;
  std::filesystem::create_directories(root_, ec);
  platform::SetDeviceRoot(root_);
  TStringNomFitx::SetProgramFolder(config.programFolder.c_str());
  platform::SetProgramFolders({config.programFolder + "/programs"});
  // Widened before the multiplication; the default 600 minutes give 1717372800 + 36000 =
  // 1717408800.
  world::WorldEngine::PinDefaultStartTime(kDemoDay + int64_t(config.clockMinutes) * 60);
  display_ = &platform::UseHeadlessDisplay(platform::DisplayConfig{config.width, config.height, config.ppi});
  display_->SetFramePeriod(kFramePeriodMs);
  platform::input::Reset();
  platform::ResetMessageBoxes();
  g_messageBoxes.clear();
  platform::SetMessageBoxObserver(&NoteMessageBox);
}

ProgramWalk::~ProgramWalk() {
  // The program goes first, while its display, device root and clock still exist; the folder goes
  // last.
  EndProgram();
  platform::SetMessageBoxObserver(nullptr);
  platform::ResetDisplay();
  platform::input::Reset();
  world::WorldEngine::PinDefaultStartTime(0);
  TStringNomFitx::SetProgramFolder(nullptr);
  TStringNomFitx::Set_Path_AppData(nullptr);
  platform::SetProgramFolders({});
  platform::SetDeviceRoot("");
  if (ownRoot_ && !root_.empty()) {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
}

// ---------------------------------------------------------------------------------------
// The moves of a script

void ProgramWalk::Expand(const std::vector<SnapStep>& steps, const std::string& output) {
  // Moves keep pointers into `steps`, so the caller's vector must stay unchanged until Run
  // returns.
  moves_.clear();
  pendingWait_ = 0;
  for (const SnapStep& step : steps) ExpandStep(step);
  // The closing move carries a null step, by which Run tells it from a step of the script. Waits
  // at the end of the script delay it.
  Add(nullptr, [this, output] {
    Shot(nullptr, output);
    wroteOutput_ = true;
    Stop();
  });
}

// A move after the time waited since the one before it.
void ProgramWalk::Add(const SnapStep* step, std::function<void()> act) {
  moves_.push_back({pendingWait_, step, std::move(act)});
  pendingWait_ = 0;
}

// The stylus moved to a place, and pressed (kind > 0) or lifted (kind < 0) there.
void ProgramWalk::AddPointer(const SnapStep& step, int x, int y, int kind) {
  Add(&step, [x, y, kind] {
    platform::input::MouseMove(x, y);
    if (kind != 0) platform::input::MouseButton(x, y, 0, kind > 0);
  });
}

void ProgramWalk::AddDrag(const SnapStep& step) {
  const std::vector<int>& n = step.numbers;
  // The fifth number is the duration, 300 ms if absent: 300 / 10 gives 30 moves, and 5 ms, which
  // divides to 0, still gives one.
  const int count = std::max(1, (n.size() > 4 ? n[4] : 300) / kStepMs);
  AddPointer(step, n[0], n[1], 1);
  for (int i = 1; i <= count; i++) {
    pendingWait_ = kStepMs;
    // Multiplying before dividing makes the last move land exactly on the end: from 10 to 25 in 30
    // moves, i = 1 gives 10 and i = 30 gives 25.
    AddPointer(step, n[0] + (n[2] - n[0]) * i / count, n[1] + (n[3] - n[1]) * i / count, 0);
  }
  AddPointer(step, n[2], n[3], -1);
}

// The numbers are read by position without a size check, so a step must arrive with those its kind
// needs.
void ProgramWalk::ExpandStep(const SnapStep& step) {
  const std::vector<int>& n = step.numbers;
  const SnapStep* s = &step;
  switch (step.kind) {
    case SnapStep::Tap:
    case SnapStep::Hold:
      if (step.target != SnapStep::AtPoint) return Press(step);
      AddPointer(step, n[0], n[1], 1);
      // A hold at a point has its duration after the two coordinates; a hold on an element has it
      // first, as Press reads it.
      pendingWait_ = step.kind == SnapStep::Tap ? kTapHoldMs : n[2];
      return AddPointer(step, n[0], n[1], -1);
    case SnapStep::Down:
      return AddPointer(step, n[0], n[1], 1);
    case SnapStep::Move:
      return AddPointer(step, n[0], n[1], 0);
    case SnapStep::Up:
      return AddPointer(step, n[0], n[1], -1);
    case SnapStep::Drag:
      return AddDrag(step);
    case SnapStep::Wheel:
      return Add(s, [x = n[0], y = n[1], notches = n[2]] {
        platform::input::MouseMove(x, y);
        platform::input::MouseWheel(x, y, notches * WHEEL_DELTA);
      });
    case SnapStep::Key:
      return Add(s, [this, s] { Key(*s); });
    case SnapStep::Type:
      return Add(s, [s] { platform::input::Text(platform::ToUtf16(s->text)); });
    case SnapStep::Wait:
      // Waits in a row add up: 100 and 250 delay the next move by 350 ms.
      pendingWait_ += static_cast<uint32_t>(n[0]);
      return;
    case SnapStep::Shot:
      return Add(s, [this, s] { Shot(s, s->text); });
    case SnapStep::Command:
      return Add(s, [this, s] { Command(*s); });
    case SnapStep::ExpectPage:
      return Add(s, [this, s] { ExpectPage(*s); });
    case SnapStep::ExpectText:
      return Add(s, [this, s] { ExpectText(*s); });
    case SnapStep::Restart:
      return Add(s, [this] { Restart(); });
    case SnapStep::ExpectEnd:
      // Reached when the program has outlived the wait before this step. If it ends sooner, Run
      // finds this move still unplayed and accepts the end.
      return Add(s, [this, s] { Fail(s, "the program is still running"); });
    case SnapStep::Elements:
      return Add(s, [this, s] { PrintElements(*s); });
  }
}

// A tap or hold on a named element: where it lies is known when the press starts.
void ProgramWalk::Press(const SnapStep& step) {
  // Shared by the press and the lift, which run as separate moves; a negative x tells the lift
  // that no press took place.
  auto point = std::make_shared<std::pair<int, int>>(-1, -1);
  Add(&step, [this, &step, point] {
    if (!Ready(step)) return;
    // The element is looked up on a frame painted now, since earlier moves may have changed the
    // page.
    ScreenFrame frame(*app_->uiEngine, *display_);
    Capture(frame);
    if (!FindTarget(*app_->uiEngine, frame, step, point->first, point->second))
      return Fail(&step, "no such element on the screen");
    platform::input::MouseMove(point->first, point->second);
    platform::input::MouseButton(point->first, point->second, 0, true);
  });
  const uint32_t held = step.kind == SnapStep::Tap ? kTapHoldMs : static_cast<uint32_t>(step.numbers[0]);
  pendingWait_ = held;
  Add(&step, [point] {
    if (point->first < 0) return;
    platform::input::MouseMove(point->first, point->second);
    platform::input::MouseButton(point->first, point->second, 0, false);
  });
}

// ---------------------------------------------------------------------------------------
// The program's runs

bool ProgramWalk::Run(const std::vector<SnapStep>& steps, const std::string& output) {
  errors_.clear();
  wroteOutput_ = false;
  Expand(steps, output);
  // Set outside the loop, so that a restarted program goes on with the move after the restart.
  next_ = 0;
  for (;;) {
    if (!RunProgram()) return false;
    if (restarting_) {
      EndProgram();
      continue;
    }
    // Without quitting_ the loop was left by the program's own doing, not through Stop.
    if (!quitting_) {
      // It ended by itself: only a walk that expects it may go on, to write the picture.
      const Move* move = next_ < moves_.size() ? &moves_[next_] : nullptr;
      if (move != nullptr && move->step != nullptr && move->step->kind == SnapStep::ExpectEnd) {
        next_++;
      } else if (move != nullptr && move->step != nullptr) {
        Fail(move->step, "the program ended before this step");
      }
    }
    // A walk that failed or ended early still leaves its last screen.
    std::string error;
    // Must come before EndProgram, while the display still holds the last screen.
    if (!wroteOutput_ && !display_->WritePng(output, &error)) errors_.push_back(output + ": " + error);
    EndProgram();
    return errors_.empty();
  }
}

bool ProgramWalk::RunProgram() {
  quitting_ = false;
  restarting_ = false;
  app_ = std::make_unique<TLumtraAppWinCE>();
  // A window class stays registered for its module: each start is a module of its own.
  static uintptr_t modules = 0x5000;
  // Static, so the handle values also differ between walks in one process. They serve as distinct
  // numbers, not as addresses of loaded modules.
  modules += 0x10;
  app_->instance = reinterpret_cast<HINSTANCE>(modules);
  app_->commandLine = nullptr;
  RegisterCoreScreens(app_->screens);
  g_active = this;
  // Armed before Init, so that moves can already play in a loop that Init runs. The first delay
  // therefore counts from here, and Ready guards moves that come before there is an engine.
  Schedule();
  if (!app_->Init()) {
    errors_.push_back("the program did not start");
    EndProgram();
    return false;
  }
  app_->Run();
  return true;
}

// May be called again when nothing runs, as the destructor does after a finished Run.
void ProgramWalk::EndProgram() {
  if (timer_ != 0) KillTimer(nullptr, timer_);
  timer_ = 0;
  g_active = nullptr;
  app_.reset();
  MSG message;
  // Messages left in the thread's queue are dropped undispatched; a leftover quit message would
  // otherwise end the next program's loop at once.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
  platform::input::Reset();
}

void ProgramWalk::Schedule() {
  if (next_ >= moves_.size()) return;
  // With no window, SetTimer makes up a new id and returns it, which OnTimer compares.
  timer_ = SetTimer(nullptr, 0, moves_[next_].delayMs, &ProgramWalk::OnTimer);
}

void ProgramWalk::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
  // Win32 timers repeat, so this one is killed at its first tick. An id other than timer_ belongs
  // to a cancelled move and is ignored.
  KillTimer(nullptr, id);
  if (g_active != nullptr && g_active->timer_ == id) g_active->Fire();
}

// The next move is set going before this one runs: a move that opens a modal page runs
// that page's loop until it closes, and the walk goes on from inside it.
void ProgramWalk::Fire() {
  timer_ = 0;
  if (next_ >= moves_.size()) return;
  // The reference holds through nested calls of Fire, because moves_ changes in Expand alone,
  // before the program starts. next_ already points past this move when it acts.
  Move& move = moves_[next_++];
  Schedule();
  move.act();
}

void ProgramWalk::Fail(const SnapStep* step, const std::string& why) {
  errors_.push_back(step != nullptr ? DescribeStep(*step) + ": " + why : why);
  // Stopping drops the closing shot too; Run then writes the last screen itself.
  if (!config_.keepGoing) Stop();
}

// Ends the program from inside whatever loop runs: every loop ends on the engine's quit.
void ProgramWalk::Stop() {
  // Leaves nothing to play, and the timer that Fire armed for the following move is killed as
  // well.
  next_ = moves_.size();
  if (timer_ != 0) KillTimer(nullptr, timer_);
  timer_ = 0;
  quitting_ = true;
  if (app_ && app_->uiEngine != nullptr) app_->uiEngine->Quit();
}

void ProgramWalk::Restart() {
  // Stop moves next_ to the end, so the place to resume is saved first. No timer is armed here;
  // RunProgram does that for the new start.
  const size_t resume = next_;
  Stop();
  next_ = resume;
  restarting_ = true;
}

bool ProgramWalk::Ready(const SnapStep& step) {
  if (app_ && app_->uiEngine != nullptr) return true;
  Fail(&step, "the program has no screen yet");
  return false;
}

// ---------------------------------------------------------------------------------------
// The moves that look at the program

// A frame painted for looking at lets no time pass: the panel's pacing waits meanwhile.
void ProgramWalk::Capture(ScreenFrame& frame) {
  display_->SetFramePeriod(0);
  frame.Capture();
  display_->SetFramePeriod(kFramePeriodMs);
}

void ProgramWalk::PrintElements(const SnapStep& step) {
  if (!Ready(step)) return;
  std::printf("%s:\n", DescribeStep(step).c_str());
  for (const std::string& line : DescribeElements(*app_->uiEngine)) std::printf("  %s\n", line.c_str());
  std::fflush(stdout);
}

void ProgramWalk::Shot(const SnapStep* step, const std::string& file) {
  // A scripted shot without a screen is a failure; the closing one, with no step, is passed over
  // quietly.
  if (step != nullptr && !Ready(*step)) return;
  if (!app_ || app_->uiEngine == nullptr) return;
  ScreenFrame frame(*app_->uiEngine, *display_);
  Capture(frame);
  std::string error;
  if (!display_->WritePng(file, &error)) return Fail(step, file + ": " + error);
  if (config_.check) {
    std::vector<std::string> problems;
    for (const ScreenFinding& finding : CheckScreen(*app_->uiEngine, frame))
      problems.push_back(DescribeFinding(finding));
    for (const std::string& text : g_messageBoxes)
      if (text.empty()) problems.push_back("empty-box: system message box: no text in the message");
    // Cleared so that a box is reported with one shot, not again with the next.
    g_messageBoxes.clear();
    // Broken rules bypass Fail: they make Run return false but do not stop the walk, even without
    // keepGoing.
    for (const std::string& problem : problems) errors_.push_back("shot " + file + ": " + problem);
  }
  if (onShot) onShot(file, *app_);
}

void ProgramWalk::Key(const SnapStep& step) {
  std::vector<unsigned> chord;
  auto press = [&chord] {
    for (unsigned code : chord) platform::input::Key(code, true);
    // Released in reverse order. Codes 17, 67, 0, 13 press 17 and 67, release 67 and 17, then
    // press and release 13.
    for (auto code = chord.rbegin(); code != chord.rend(); ++code) platform::input::Key(*code, false);
    chord.clear();
  };
  for (unsigned code : step.keys) {
    // A zero ends one chord and begins the next.
    if (code == 0) {
      press();
      continue;
    }
    chord.push_back(code);
  }
  press();
}

void ProgramWalk::Command(const SnapStep& step) {
  if (!Ready(step)) return;
  DString text(step.text.c_str());
  // A null text tells a command without text from one whose text is empty. The string lives for
  // this call alone.
  app_->ExecuteCommand(step.numbers[0], nullptr, step.numbers[1], step.hasText ? &text : nullptr);
}

void ProgramWalk::ExpectPage(const SnapStep& step) {
  if (!Ready(step)) return;
  std::vector<std::string> classes = TopPageClasses(*app_->uiEngine);
  // The list has the top page first, then the pages hosted in its visible iframes; a match with
  // any of them will do.
  if (std::find(classes.begin(), classes.end(), step.text) != classes.end()) return;
  Fail(&step, "the top page is " + (classes.empty() ? std::string("none") : Join(classes, " hosting ")));
}

void ProgramWalk::ExpectText(const SnapStep& step) {
  if (!Ready(step)) return;
  ScreenFrame frame(*app_->uiEngine, *display_);
  Capture(frame);
  if (frame.Shows(step.text)) return;
  std::vector<std::string> shown;
  // The message lists at most 40 texts and leaves out those made of spaces.
  for (const DrawnText& drawn : frame.Texts())
    if (shown.size() < 40 && drawn.text.find_first_not_of(" ") != std::string::npos)
      shown.push_back("\"" + drawn.text + "\"");
  Fail(&step, "no text on the screen contains \"" + step.text + "\"; it shows " + Join(shown, ", "));
}
