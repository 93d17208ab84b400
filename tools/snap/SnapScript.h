// The input script of the snapshot tool: taps, drags, wheel notches, keys and typed text
// played on the manual clock before the picture is taken.
//
// One command per line (or separated by ';'); '#' starts a comment; coordinates are
// screen pixels:
//   tap X Y                 press and release after 50 ms
//   down X Y / move X Y / up X Y
//   drag X1 Y1 X2 Y2 [MS]   press, move in 10 ms steps over MS (default 300), release
//   wheel X Y N             N notches, positive away from the user (scrolls up)
//   key NAME...             press and release each key; "Shift+Tab" holds Shift
//   type TEXT               the characters of the rest of the line
//   wait MS                 lets time pass (timers, animations)
//   shot FILE               writes the screen as it is now
//   hold X Y MS             a long press: press, hold MS, release
// tap and hold also take, instead of X Y, an element of the top page (or of its pop-ups
// and the pages it hosts) by its id or, in double quotes, by its label: the press lands
// on the element's middle, wherever the screen's size has put it.
// and, where the whole program runs (snap --program):
//   command ID [VALUE [TEXT]]  runs a command identifier through the application's command
//                              handler, as a key or a menu item does (VALUE -1 when absent)
//   expect-page CLASS       fails unless the top page is of that screen class
//   expect-text "TEXT"      fails unless a text on the screen contains TEXT
//   elements                prints the top page's visible elements (id, label, place) on
//                           standard output, for writing walks
//   restart                 ends the program and starts it again on the same device root
//   expect-end              fails unless the program has ended by itself (the last step)
#pragma once

#include <string>
#include <vector>

struct SnapStep {
  enum Kind {
    Tap,
    Down,
    Move,
    Up,
    Drag,
    Wheel,
    Key,
    Type,
    Wait,
    Shot,
    Hold,
    Command,
    ExpectPage,
    ExpectText,
    Restart,
    ExpectEnd,
    Elements,
  };
  Kind kind = Wait;
  std::vector<int> numbers;    // coordinates, notches, milliseconds, a command's id and value
  std::vector<unsigned> keys;  // virtual-key codes of one key chord, modifiers first
  std::string text;            // typed text (UTF-8), a file name, a class or an expected text
  bool hasText = false;        // a command with a text (which may be empty)
  enum Target { AtPoint, AtId, AtLabel };
  Target target = AtPoint;  // tap and hold: at X Y, or at the element named by `text`
  int line = 0;             // where the step stands in the script, from 1
  std::string source;       // the step as written, for messages
};

// "line 12 (expect-page TPageMenu)", to name a step in a message.
std::string DescribeStep(const SnapStep& step);
// Whether a step needs the whole program (snap --program) rather than one page.
bool NeedsProgram(const SnapStep& step);

// Parses a script; false with the line and the reason in `error`.
bool ParseSnapScript(const std::string& script, std::vector<SnapStep>& steps, std::string& error);

// The virtual-key code of a key name ("Down", "PgDn", "F3", "A", "65"); 0 when unknown.
unsigned SnapKeyCode(const std::string& name);

// The names SnapKeyCode knows, for the usage text.
std::string SnapKeyNames();
