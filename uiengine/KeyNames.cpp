/*
 * Turns the text of a shortcut into modifier flags and one key code. SetText splits the text at
 * "+" and looks the parts up in a fixed name table, and Read feeds it text from a compiled page.
 */
#include "uiengine/KeyNames.h"

#include <cstring>

#include "base/Vector.h"
#include "platform/engine/FicheroKDX.h"

namespace {

struct KeyName {
  const char* name;
  int code;
};

// VK_CANCEL deliberately gives the Escape code: skins use it for "back".
const KeyName kKeyNames[] = {
    {"VK_ADD", 107},     {"VK_SUBTRACT", 109}, {"VK_RETURN", 13},   {"VK_ESCAPE", 27},    {"VK_RIGHT", 39},
    {"VK_LEFT", 37},     {"VK_UP", 38},        {"VK_DOWN", 40},     {"VK_CLEAR", 12},     {"VK_END", 35},
    {"VK_HOME", 36},     {"VK_PRIOR", 33},     {"VK_NEXT", 34},     {"VK_NUMPAD0", 96},   {"VK_NUMPAD1", 97},
    {"VK_NUMPAD2", 98},  {"VK_NUMPAD3", 99},   {"VK_NUMPAD4", 100}, {"VK_NUMPAD5", 101},  {"VK_NUMPAD6", 102},
    {"VK_NUMPAD7", 103}, {"VK_NUMPAD8", 104},  {"VK_NUMPAD9", 105}, {"VK_MULTIPLY", 106}, {"VK_DECIMAL", 110},
    {"VK_CANCEL", 27},   {"VK_F1", 112},       {"VK_F2", 113},      {"VK_F3", 114},       {"VK_F4", 115},
    {"VK_F5", 116},      {"VK_F6", 117},       {"VK_F7", 118},      {"VK_F8", 119},       {"VK_F9", 120},
    {"VK_F10", 121},     {"VK_F11", 122},      {"VK_ACCEPT", 30},
};

}  // namespace

int TPDAUIEngineKeyCodeFromName(const char* name) {
  if (name == nullptr) return -1;
  // The comparison is exact, so callers have to pass upper case, as SetText does.
  for (const KeyName& key : kKeyNames)
    if (std::strcmp(key.name, name) == 0) return key.code;
  return -1;
}

// Flags are only ever set and a later key part wins, so "CTRL+A+B" means Ctrl+B.
void TPDAUIEngineShortcut::SetText(const DString& value) {
  text = value;
  // An empty text returns before parsing and leaves the flags and key code of an earlier call as
  // they were.
  if (text.Length() == 0) return;
  Vector<DString> parts(4, 4);
  text.Separa_En_Palabras("+", parts, 0, false, text.GetCodepage());
  // A part is tried as a modifier, then as a key name, then as a number, and last by its first
  // character. CTRL+VK_F1 gives 112, CTRL+65 gives 65 and CTRL+A also gives 65.
  for (int i = 0; i < parts.count; ++i) {
    DString& part = parts[i];
    if (part.Length() == 0) continue;
    // Needed for the exact comparisons below and for the last case, where "a" would otherwise give
    // 97 instead of 65.
    part.A_Mayusculas(true);
    if (part.Strcmp("CTRL") == 0) {
      ctrl = true;
    } else if (part.Strcmp("SHIFT") == 0) {
      shift = true;
    } else if (part.Strcmp("ALT") == 0) {
      alt = true;
    } else if (int named = TPDAUIEngineKeyCodeFromName(part.c_str()); named >= 0) {
      keyCode = named;
    } else if (int number = part.atoi(); number != 0) {
      keyCode = number;
    } else {
      // Unknown names (VK_TAB, VK_F12...) end up here too and give 'V'.
      keyCode = static_cast<signed char>(part[0]);
    }
  }
}

void TPDAUIEngineShortcut::Read(TFicheroKDX& stream) {
  DString written;
  stream >> written;
  SetText(written);
}
