// One run of the navigator's UI engine on the headless display and the manual clock: a
// skin loaded from a folder or package, a page shown as the program shows it, input played
// through the window's messages, and the screen written as a PNG. The snapshot tool and
// the scripted gallery tests use it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/Clock.h"
#include "tools/snap/SnapScript.h"

class TPDAUIEngineWinCE;
class TPDAUIEngineElementPage;

namespace platform {
class HeadlessDisplay;
}

struct SnapConfig {
  std::string skin;  // host path of a skin folder or ".cskin" package
  std::string page;  // page name, as the program's --page takes it
  int width = 240;
  int height = 320;
  int ppi = 96;
  std::string theme;      // empty: the skin's first theme is not applied
  std::string keyFile;    // host path of a key file; empty: none
  std::string textsFile;  // host path of the engine's language texts; empty: keys stay raw
  bool check = false;     // every shot is held to the screen rules (ScreenCheck.h)
};

// The screen a page is drawn on: a page made for landscape ("...Landscape") turns a
// portrait screen on its side, as the device does when it shows it.
SnapConfig ScreenForPage(SnapConfig config);
// What a plain rendering of the page leaves out, for pages whose content the program
// draws (the map view and its controls); empty for the others.
std::string ProgramOnlyNote(const std::string& page);

class SnapSession {
 public:
  explicit SnapSession(const SnapConfig& config);
  ~SnapSession();
  SnapSession(const SnapSession&) = delete;
  SnapSession& operator=(const SnapSession&) = delete;

  // False when the skin did not load; Error() says why.
  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }
  // Every message box shown so far, as "caption: text".
  std::vector<std::string> Messages() const;

  TPDAUIEngineWinCE& Engine() { return *engine_; }
  TPDAUIEngineElementPage* Page() { return page_.get(); }
  platform::ManualClock& Clock() { return *clock_; }

  void Tap(int x, int y);
  void Down(int x, int y);
  void Move(int x, int y);
  void Up(int x, int y);
  void Drag(int x1, int y1, int x2, int y2, int ms = 300);
  void Wheel(int x, int y, int notches);
  // One chord: the keys go down in order and up in reverse order.
  void Key(const std::vector<unsigned>& chord);
  void Key(unsigned code) { Key(std::vector<unsigned>{code}); }
  void Type(const std::string& utf8);
  // Lets time pass in 10 ms steps, delivering timers and painting as the message loop does.
  void Wait(int ms);
  // False with a reason when a step fails (a shot that cannot be written, a text not shown,
  // a step that needs the whole program, a shot that breaks a screen rule).
  bool Run(const std::vector<SnapStep>& steps, std::string& error);
  // The screen rules' findings over the screen as it is now, each "rule: page element: why".
  std::vector<std::string> Check();
  // Whether a text drawn on the screen now contains the part.
  bool Shows(const std::string& part);
  // Paints the whole screen now.
  void PaintNow();
  // A pixel of the screen as last painted, 0x00RRGGBB.
  uint32_t Pixel(int x, int y) const;
  // Paints the whole screen and writes it.
  bool WritePng(const std::string& path, std::string& error);

 private:
  void Open(const SnapConfig& config);
  void Pump();
  bool Busy();

  SnapConfig config_;
  platform::ScopedManualClock clock_;
  std::string root_;
  platform::HeadlessDisplay* display_ = nullptr;
  std::unique_ptr<TPDAUIEngineWinCE> engine_;
  std::unique_ptr<TPDAUIEngineElementPage> page_;
  bool ok_ = false;
  std::string error_;
  size_t firstMessage_ = 0;
};
