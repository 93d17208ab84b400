// The text entry and login pages on the real skin, headless on the manual clock: the
// keyboard typed with synthetic taps on its keys, the engine's End calls read from its
// records, and a device whose keyboard the skin's size decides (a 240x240 skin has keys).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/EngineTest.h"
#include "tests/screens/KeyboardKeys.h"
#include "tests/screens/dialogs/InputDialogFixture.h"
#include "uiengine/widgets/KeyboardBox.h"
#include "uiengine/widgets/TextBox.h"

namespace app_test {

class TextEntryTest : public InputDialogTest {
 protected:
  explicit TextEntryTest(platform::DisplayConfig screen = {240, 320, 96}) : InputDialogTest(screen) {
    ui().hardwareKeyboard = HardwareKeyboardAutomatic;
    // A letter view of a language's own, with a two-byte character.
    ui().keyboardLayouts << "|@\xC3\x9C\xC3\x96\xC3\x84";
  }

  // Taps the keys of a UTF-8 text: a blank is the space key; a letter in the other case
  // first taps the capital key, a character of another view the view key until it shows.
  void Type(TPDAUIEngineElementKeyboardBox* keyboard, const std::string& text) {
    DUString units(text.c_str(), -1, 65001);
    for (int i = 0; i < units.strlen(); i++) {
      char16_t unit = units.c_str()[i];
      TPDAUIEngineElement* key = unit == u' ' ? keyboard->spaceKey : Find(keyboard, unit);
      ASSERT_NE(key, nullptr) << "no key for unit " << int(unit);
      ASSERT_TRUE(key->enabled) << "key " << int(unit) << " is disabled";
      TapKey(key);
    }
  }
  TPDAUIEngineElement* Find(TPDAUIEngineElementKeyboardBox* keyboard, char16_t unit) {
    for (int turn = 0; turn < 2 * keyboard->views.count + 2; turn++) {
      if (TPDAUIEngineElement* key = KeyOf(keyboard, unit)) return key;
      if (turn % 2 == 0 && keyboard->capitalKey->visible)
        TapKey(keyboard->capitalKey);
      else
        TapKey(keyboard->changeViewKey);
    }
    return nullptr;
  }
  void TapKey(TPDAUIEngineElement* key) {
    RunFor(300);  // never a double click with the tap before
    Tap(key);
    Tick();
  }

  std::vector<std::string> EndInputTexts() {
    std::vector<std::string> lines;
    for (const std::string& line : engine_test::RecordedLines(engine_test::CallKind::End))
      if (line.rfind("EndInputText", 0) == 0) lines.push_back(line);
    return lines;
  }
};

}  // namespace app_test
