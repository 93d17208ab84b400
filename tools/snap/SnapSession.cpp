/*
 * Plays parsed steps against the UI engine inside this process and reads the result back from the
 * headless display. The constructor resets the input and message boxes, sets the device root and
 * display, and then lets Open build the engine, load the skin and show the page. Input methods
 * queue events through platform::input and call Pump to have them handled; time moves only when
 * Wait advances the manual clock. Run, Check, Shows and the input methods need an engine, so call
 * them only after Ok() is true. The platform state is reached through free functions and reset at
 * both ends, so sessions should follow one another rather than overlap.
 */
#include "tools/snap/SnapSession.h"

#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <utility>

#include "app/LanguageTexts.h"
#include "app/SkinPage.h"
#include "platform/engine/DibIGformat.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/HeadlessDisplay.h"
#include "platform/win32/Input.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Utf.h"
#include "platform/win32/Win32.h"
#include "platform/win32/WriteWhole.h"
#include "tools/snap/ScreenCheck.h"
#include "tools/snap/ScreenFrame.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/elements/Page.h"

namespace {

// The clock never moves further than this between two pumps, so timers are delivered close to
// their due time.
constexpr int kStepMs = 10;
constexpr int kTapHoldMs = 50;

// A window class of its own per session: a class stays registered for the process, and
// other engines of a test process name theirs after the device's class.
std::string NextClassName() {
  static std::atomic<int> counter{0};
  return "LumtraSnapSession" + std::to_string(counter++);
}

// mkdtemp writes the final name over the X's, hence the writable string. An empty result means
// failure, and the session then runs without a device root of its own.
std::string MakeTemporaryRoot() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumtra-snap-XXXXXX").string();
  if (mkdtemp(&pattern[0]) == nullptr) return std::string();
  return pattern;
}

// A skin name as the engine reports it back: ".cskin" may be added or dropped.
std::string BareSkinName(std::string name) {
  size_t at = name.find(".cskin");
  if (at != std::string::npos) name.erase(at, 6);
  return name;
}

}  // namespace

// A 240 x 320 screen becomes 320 x 240 for a landscape page; one already wider than high stays as
// it is.
SnapConfig ScreenForPage(SnapConfig config) {
  const std::string suffix = "Landscape";
  const std::string& page = config.page;
  // The size test comes first because the subtraction would wrap around for a name shorter than
  // the suffix.
  const bool landscapePage =
      page.size() > suffix.size() && page.compare(page.size() - suffix.size(), suffix.size(), suffix) == 0;
  if (landscapePage && config.width < config.height) std::swap(config.width, config.height);
  return config;
}

std::string ProgramOnlyNote(const std::string& page) {
  if (page != "pageMap" && page != "pageMapLandscape") return "";
  return "the map view, its panels and the tool bar are drawn by the running program: snap --program shows "
         "them";
}

// The clock member exists before this body runs, and root and display are set before Open because
// the engine opens its window there. Nothing is thrown for a bad skin; Ok() and Error() report it.
SnapSession::SnapSession(const SnapConfig& config) : config_(config) {
  platform::ResetMessageBoxes();
  platform::input::Reset();
  root_ = MakeTemporaryRoot();
  if (!root_.empty()) platform::SetDeviceRoot(root_);
  display_ = &platform::UseHeadlessDisplay(platform::DisplayConfig{config.width, config.height, config.ppi});
  Open(config);
}

// Each early return leaves ok_ false and a reason in error_. What has been built by then stays for
// the destructor to take down.
void SnapSession::Open(const SnapConfig& config) {
  std::filesystem::path skin = std::filesystem::absolute(config.skin).lexically_normal();
  // A path written with a slash at its end, "skins/day/", has an empty filename; its parent is
  // "skins/day", whose filename is the skin's name.
  if (skin.filename().empty()) skin = skin.parent_path();
  if (!std::filesystem::exists(skin)) {
    error_ = "no skin at " + skin.string();
    return;
  }
  engine_ =
      std::make_unique<TPDAUIEngineWinCE>(nullptr, NextClassName().c_str(), "Lumtra", WindowModeWindowed,
                                          false, 0.0f, 0, 0, -1, -1, HardwareKeyboardPresent, "", "");
  if (!engine_->window) {
    error_ = "the engine's window did not open";
    return;
  }
  // The engine takes folder and name apart: "/a/skins/day" gives the skins path "/a/skins" and the
  // name "day" for LoadSkin.
  engine_->skinsPath = skin.parent_path().c_str();
  engine_->tempPath = root_.c_str();
  if (!config.keyFile.empty() && !engine_->keysManager.Load(config.keyFile.c_str())) {
    error_ = "cannot read the key file " + config.keyFile;
    return;
  }
  if (!config.textsFile.empty() && !InstallLanguageTexts(*engine_, config.textsFile)) {
    error_ = "cannot read the language texts " + config.textsFile;
    return;
  }
  DString name(skin.filename().c_str()), error;
  if (!engine_->LoadSkin(name, config.theme.c_str(), "", "", error)) {
    error_ = error.c_str();
    return;
  }
  // LoadSkin can succeed with another skin and report that one's name in `name`. Without this
  // comparison the pictures would show the wrong skin.
  if (BareSkinName(name.c_str()) != BareSkinName(skin.filename().string())) {
    error_ = "the skin " + skin.string() + " did not load (the engine fell back to " + name.c_str() + ")";
    return;
  }
  // page_ owns the page and the engine gets a plain pointer, so the page must leave the engine's
  // stack before it is freed.
  page_.reset(CreateSkinPage(engine_.get(), config.page));
  engine_->ShowPage(page_.get(), nullptr);
  Pump();
  ok_ = true;
}

// The order matters: the page is closed while the engine lives, then freed, then the engine goes.
// The tests allow for an Open that stopped halfway.
SnapSession::~SnapSession() {
  if (engine_ && page_ && engine_->IsOnStack(page_.get())) engine_->ClosePage(page_.get(), false);
  page_.reset();
  engine_.reset();
  MSG message;
  // What is left in the queue is dropped without dispatch, since its engine is gone and a later
  // session would otherwise receive it.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
  platform::ResetDisplay();
  platform::input::Reset();
  if (!root_.empty()) {
    platform::SetDeviceRoot("");
    // With an error code, a folder that cannot be removed does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
}

std::vector<std::string> SnapSession::Messages() const {
  std::vector<std::string> texts;
  for (const platform::MessageBoxRecord& box : platform::MessageBoxLog())
    texts.push_back(platform::ToUtf8(box.caption) + ": " + platform::ToUtf8(box.text));
  return texts;
}

// Peeking returns at once on an empty queue, so this cannot block. Messages that handlers post
// meanwhile are handled in the same loop.
void SnapSession::Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// As the modal loop: while the stylus is down or the page animates, every idle moment
// paints a frame.
bool SnapSession::Busy() {
  TPDAUIEngineElementPage* top = engine_->GetTopPage();
  if (top == nullptr) return false;
  return engine_->stylusDown || top->animating || (engine_->cpu100Mode && top->IsAnimating());
}

// The first Pump handles waiting messages at the old time. Wait(25) then advances by 10, 10 and 5
// ms, with a Pump after each; Wait(0) only pumps.
void SnapSession::Wait(int ms) {
  Pump();
  for (int passed = 0; passed < ms; passed += kStepMs) {
    clock_->Advance(static_cast<uint32_t>(std::min(kStepMs, ms - passed)));
    Pump();
    if (Busy()) engine_->Invalidate(1);
  }
}

// The pointer is moved first so that the press happens where it already stands. The button stays
// down until Up.
void SnapSession::Down(int x, int y) {
  platform::input::MouseMove(x, y);
  platform::input::MouseButton(x, y, 0, true);
  Pump();
}

void SnapSession::Move(int x, int y) {
  platform::input::MouseMove(x, y);
  Pump();
}

void SnapSession::Up(int x, int y) {
  platform::input::MouseMove(x, y);
  platform::input::MouseButton(x, y, 0, false);
  Pump();
}

void SnapSession::Tap(int x, int y) {
  Down(x, y);
  Wait(kTapHoldMs);
  Up(x, y);
}

// A drag from 0 to 100 over 300 ms takes 30 steps: x is 3 after the first, 66 after the twentieth
// and exactly 100 at the last.
void SnapSession::Drag(int x1, int y1, int x2, int y2, int ms) {
  Down(x1, y1);
  // At least one step, so that MS 0 does not divide by zero. Times are cut to whole steps: 25 ms
  // gives two.
  int steps = std::max(1, ms / kStepMs);
  for (int i = 1; i <= steps; i++) {
    Wait(kStepMs);
    // Multiplying first keeps the fractions until the division. With numbers bounded by the script
    // parser the product reaches at most 200000 * 10000, which fits a 32-bit int.
    Move(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
  }
  Up(x2, y2);
}

void SnapSession::Wheel(int x, int y, int notches) {
  platform::input::MouseMove(x, y);
  platform::input::MouseWheel(x, y, notches * WHEEL_DELTA);
  Pump();
}

// Each event is pumped by itself, so one key's handling is over before the next key changes.
void SnapSession::Key(const std::vector<unsigned>& chord) {
  for (unsigned code : chord) {
    platform::input::Key(code, true);
    Pump();
  }
  for (auto code = chord.rbegin(); code != chord.rend(); ++code) {
    platform::input::Key(*code, false);
    Pump();
  }
}

void SnapSession::Type(const std::string& utf8) {
  platform::input::Text(platform::ToUtf16(utf8));
  Pump();
}

// Stops at the first failing step. The indexes into `n` rely on the counts checked by the script
// parser, so steps built by hand must keep them.
bool SnapSession::Run(const std::vector<SnapStep>& steps, std::string& error) {
  for (const SnapStep& step : steps) {
    std::vector<int> n = step.numbers;
    if (step.target != SnapStep::AtPoint) {
      int x = 0, y = 0;
      // The screen is captured anew for each such step, because earlier steps may have moved the
      // element or changed the page.
      ScreenFrame frame(*engine_, *display_);
      frame.Capture();
      if (!FindTarget(*engine_, frame, step, x, y)) {
        error = DescribeStep(step) + ": no such element on the screen";
        return false;
      }
      // Puts the found point in front: a hold with {800} becomes {x, y, 800}, the same form as
      // "hold X Y MS".
      n.insert(n.begin(), {x, y});
    }
    switch (step.kind) {
      case SnapStep::Tap:
        Tap(n[0], n[1]);
        break;
      case SnapStep::Down:
        Down(n[0], n[1]);
        break;
      case SnapStep::Move:
        Move(n[0], n[1]);
        break;
      case SnapStep::Up:
        Up(n[0], n[1]);
        break;
      case SnapStep::Drag:
        Drag(n[0], n[1], n[2], n[3], n.size() > 4 ? n[4] : 300);
        break;
      case SnapStep::Wheel:
        Wheel(n[0], n[1], n[2]);
        break;
      case SnapStep::Key: {
        std::vector<unsigned> chord;
        for (unsigned code : step.keys) {
          if (code != 0) {
            chord.push_back(code);
            continue;
          }
          Key(chord);
          chord.clear();
        }
        // The last chord has no 0 after it, so it is played here.
        if (!chord.empty()) Key(chord);
        break;
      }
      case SnapStep::Type:
        Type(step.text);
        break;
      case SnapStep::Wait:
        Wait(n[0]);
        break;
      case SnapStep::Hold:
        Down(n[0], n[1]);
        Wait(n[2]);
        Up(n[0], n[1]);
        break;
      case SnapStep::ExpectText:
        if (!Shows(step.text)) {
          error = DescribeStep(step) + ": no text on the screen contains \"" + step.text + "\"";
          return false;
        }
        break;
      case SnapStep::Shot:
        if (!WritePng(step.text, error)) return false;
        // The picture is already written at this point, so a shot that breaks a rule can still be
        // looked at.
        if (config_.check) {
          std::vector<std::string> findings = Check();
          if (!findings.empty()) {
            error = "shot " + step.text + ": " + findings.front();
            for (size_t i = 1; i < findings.size(); i++) error += "\nshot " + step.text + ": " + findings[i];
            return false;
          }
        }
        break;
      default:
        error = DescribeStep(step) + ": needs the whole program (--program)";
        return false;
    }
  }
  return true;
}

std::vector<std::string> SnapSession::Check() {
  ScreenFrame frame(*engine_, *display_);
  frame.Capture();
  std::vector<std::string> findings;
  for (const ScreenFinding& finding : CheckScreen(*engine_, frame))
    findings.push_back(DescribeFinding(finding));
  return findings;
}

bool SnapSession::Shows(const std::string& part) {
  ScreenFrame frame(*engine_, *display_);
  frame.Capture();
  return frame.Shows(part);
}

void SnapSession::PaintNow() {
  engine_->Invalidate(1);
  Pump();
}

uint32_t SnapSession::Pixel(int x, int y) const {
  return display_->Pixel(x, y);
}

// Pixels are copied under the display's lock; encoding and writing happen after it is released.
// The PNG is built in memory first, so a failed encoding does not touch the file.
bool SnapSession::WritePng(const std::string& path, std::string& error) {
  PaintNow();
  TDibIGformat picture;
  {
    std::lock_guard<std::mutex> lock(display_->Lock());
    platform::Surface& screen = display_->Screen();
    if (!picture.Crea(screen.Width(), screen.Height(), 24)) {
      error = "no memory for the picture";
      return false;
    }
    for (int y = 0; y < screen.Height(); y++)
      for (int x = 0; x < screen.Width(); x++) {
        uint32_t p = screen.Pixel(x, y);
        // A pixel is 0x00RRGGBB: 0x00FF8000 gives red 255, green 128 and blue 0, the casts
        // dropping the higher bits.
        picture.PutPixel(x, y, TColorIG::FromRGB(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)));
      }
  }
  std::vector<uint8_t> png;
  DString reason;
  if (!picture.WriteToMemory(TImageFormatIG::Png, png, reason)) {
    error = reason.c_str();
    return false;
  }
  return platform::WriteFileWhole(path, png.data(), png.size(), &error);
}
