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
#pragma once

#include <string>
#include <vector>

struct SnapStep {
  enum Kind { Tap, Down, Move, Up, Drag, Wheel, Key, Type, Wait, Shot };
  Kind kind = Wait;
  std::vector<int> numbers;    // coordinates, notches, milliseconds
  std::vector<unsigned> keys;  // virtual-key codes of one key chord, modifiers first
  std::string text;            // typed text (UTF-8) or a file name
};

// Parses a script; false with the line and the reason in `error`.
bool ParseSnapScript(const std::string& script, std::vector<SnapStep>& steps, std::string& error);

// The virtual-key code of a key name ("Down", "PgDn", "F3", "A", "65"); 0 when unknown.
unsigned SnapKeyCode(const std::string& name);

// The names SnapKeyCode knows, for the usage text.
std::string SnapKeyNames();
