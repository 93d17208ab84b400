// Shortcut texts: modifier words and a key joined by "+", key names, numbers and the
// first-character rule.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/FicheroKDX.h"
#include "uiengine/KeyNames.h"

namespace {

struct NameCase {
  const char* name;
  int code;
};

// Each name is tried twice: by direct lookup, and as a whole shortcut text, which must give the
// same code and set no modifier. Two names may share a code, as VK_ESCAPE and VK_CANCEL do with
// 27. The lookup answers -1 for a name it does not hold, and is case sensitive.
TEST(KeyNames, EveryKnownNameGivesItsCode) {
  const NameCase cases[] = {
      {"VK_ADD", 107},     {"VK_SUBTRACT", 109}, {"VK_RETURN", 13},   {"VK_ESCAPE", 27},
      {"VK_RIGHT", 39},    {"VK_LEFT", 37},      {"VK_UP", 38},       {"VK_DOWN", 40},
      {"VK_CLEAR", 12},    {"VK_END", 35},       {"VK_HOME", 36},     {"VK_PRIOR", 33},
      {"VK_NEXT", 34},     {"VK_NUMPAD0", 96},   {"VK_NUMPAD1", 97},  {"VK_NUMPAD2", 98},
      {"VK_NUMPAD3", 99},  {"VK_NUMPAD4", 100},  {"VK_NUMPAD5", 101}, {"VK_NUMPAD6", 102},
      {"VK_NUMPAD7", 103}, {"VK_NUMPAD8", 104},  {"VK_NUMPAD9", 105}, {"VK_MULTIPLY", 106},
      {"VK_DECIMAL", 110}, {"VK_CANCEL", 27},    {"VK_F1", 112},      {"VK_F2", 113},
      {"VK_F3", 114},      {"VK_F4", 115},       {"VK_F5", 116},      {"VK_F6", 117},
      {"VK_F7", 118},      {"VK_F8", 119},       {"VK_F9", 120},      {"VK_F10", 121},
      {"VK_F11", 122},     {"VK_ACCEPT", 30},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(TPDAUIEngineKeyCodeFromName(c.name), c.code) << c.name;
    TPDAUIEngineShortcut shortcut;
    shortcut.SetText(c.name);
    EXPECT_EQ(shortcut.keyCode, c.code) << c.name;
    EXPECT_FALSE(shortcut.ctrl || shortcut.alt || shortcut.shift) << c.name;
  }
  // The table is in capitals; shortcut texts are upper-cased before the lookup.
  for (const char* unknown : {"VK_F12", "VK_TAB", "vk_f1", "", "F1"})
    EXPECT_EQ(TPDAUIEngineKeyCodeFromName(unknown), -1) << unknown;
}

// The text to parse and the state expected afterwards.
struct ShortcutCase {
  const char* text;
  bool ctrl;
  bool alt;
  bool shift;
  int keyCode;
};

// A key part is tried as a name, then as a number, and last by its first character. "5" gives 5,
// but "0" reads as zero, which counts as no number, so it gives the character code 48. "VK_F12" is
// no known name and gives 'V', 86. With several key parts the last one wins: "A+B" gives 66. Empty
// parts are skipped, as in "CTRL++A".
TEST(KeyNames, ShortcutTextsParseIntoFlagsAndKeyCode) {
  // keyCode starts at 7 so that a text without a key part shows it is left alone.
  const ShortcutCase cases[] = {
      {"CTRL+VK_F1", true, false, false, 112},
      {"ctrl+vk_f1", true, false, false, 112},
      {"CTRL+ALT+SHIFT+VK_NEXT", true, true, true, 34},
      {"Shift", false, false, true, 7},
      {"ALT", false, true, false, 7},
      {"CTRL++A", true, false, false, 65},
      {"CTRL+", true, false, false, 7},
      {"5", false, false, false, 5},
      {"0", false, false, false, 48},
      {"a", false, false, false, 65},
      {"-3", false, false, false, -3},
      {"12abc", false, false, false, 12},
      {"VK_F12", false, false, false, 86},
      {"VK_TAB", false, false, false, 86},
      {"VK_CANCEL", false, false, false, 27},
      {"A+B", false, false, false, 66},
      {"CONTROL+X", false, false, false, 88},
      {"\xC3\xA9", false, false, false, static_cast<signed char>(0xC3)},
  };
  for (const ShortcutCase& c : cases) {
    // A new object for each case, because flags set by one text would still be set for the next.
    TPDAUIEngineShortcut shortcut;
    shortcut.keyCode = 7;
    shortcut.SetText(c.text);
    // The text is kept as given; upper-casing is applied only for the parsing.
    EXPECT_STREQ(shortcut.text.c_str(), c.text);
    EXPECT_EQ(shortcut.ctrl, c.ctrl) << c.text;
    EXPECT_EQ(shortcut.alt, c.alt) << c.text;
    EXPECT_EQ(shortcut.shift, c.shift) << c.text;
    EXPECT_EQ(shortcut.keyCode, c.keyCode) << c.text;
  }
}

// Parsing a second text adds to the first: "B" replaces the key code but leaves ctrl and shift on.
// Code that reuses a shortcut therefore has to clear the flags itself.
TEST(KeyNames, FlagsAreOnlyEverSetAndEmptyTextChangesNothing) {
  TPDAUIEngineShortcut shortcut;
  shortcut.SetText("CTRL+SHIFT+VK_F2");
  shortcut.SetText("B");
  EXPECT_TRUE(shortcut.ctrl);
  EXPECT_TRUE(shortcut.shift);
  EXPECT_EQ(shortcut.keyCode, 66);
  EXPECT_STREQ(shortcut.text.c_str(), "B");

  // An empty text still replaces the stored text, though it has no part that could change the key
  // code or the flags.
  shortcut.SetText("");
  EXPECT_TRUE(shortcut.ctrl);
  EXPECT_EQ(shortcut.keyCode, 66);
  EXPECT_STREQ(shortcut.text.c_str(), "");
}

TEST(KeyNames, ReadTakesTheTextFromACompiledPage) {
  const std::string text = "alt+VK_RETURN";
  // The record starts with a four-byte length, low byte first. Setting just the first byte is
  // enough for a text of 13 characters.
  std::string record(4, '\0');
  record[0] = static_cast<char>(text.size());
  // There is no terminator between the text and the bytes after it, so only the length can tell
  // Read where to stop.
  record += text + "trailing";
  TFicheroKDXdatos stream(KDX_BINARY_READ, record.data(), static_cast<int>(record.size()));
  TPDAUIEngineShortcut shortcut;
  shortcut.Read(stream);
  EXPECT_STREQ(shortcut.text.c_str(), "alt+VK_RETURN");
  EXPECT_TRUE(shortcut.alt);
  EXPECT_EQ(shortcut.keyCode, 13);
  // Read must consume exactly 4 + 13 = 17 bytes, or whatever follows in the page would be read
  // from the wrong place.
  EXPECT_EQ(stream.Tell(), static_cast<int>(4 + text.size()));
}

}  // namespace
