// Keyboard shortcuts written as modifier words and a key joined by "+" (CTRL+VK_F1), and
// the key-name table they are parsed with.
#pragma once

#include <cstdint>

#include "base/DString.h"
#include "platform/engine/FontIG.h"

class TFicheroKDX;

// The virtual-key code of a key name such as "VK_F1" (upper case), or -1 when the name
// is not one of the known names.
int TPDAUIEngineKeyCodeFromName(const char* name);

// Parsed "shortcut" attribute of an element; stored, copied and saved, never consulted by
// key handling.
class TPDAUIEngineShortcut {
 public:
  void SetText(const DString& text);
  // Reads the text from a compiled page and parses it.
  void Read(TFicheroKDX& stream);

  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  int32_t keyCode = 0;
  DString text;
  TFontIG font;
};
