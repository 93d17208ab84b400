// The on-screen keyboard: views built from a layouts text (digit order, the skin's letter
// setting, QWERTY rows, the table growing to hold every key), the allowed-characters
// filter, the capital key, key repeat, typing into a text box through a page double, the
// function-key widths and the compiled record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "uiengine/widgets/KeyboardBox.h"
#include "uiengine/widgets/TextBox.h"

namespace widgets_test {
namespace {

using Keyboard = TPDAUIEngineElementKeyboardBox;
using Strings = std::vector<std::string>;

// The part of the application's text input page that matters here: the keyboard's
// commands become calls on its text box.
class TypingBox : public TPDAUIEngineElementBox {
 public:
  // Records the command name first, then translates it into direct calls on target: a "key" prefix
  // or "space" becomes a typed character, anything else a key press and release. The log therefore
  // keeps the order in which the keyboard sent its commands, whatever the text box does with them.
  bool OnEvent(TPDAUIEngineCommand& command) override {
    std::string name = command.name.c_str();
    commands.push_back(name);
    bool handled = false, suppress = false;
    // The number after the prefix is the decimal character code, so "key241" calls OnKeyChar(241).
    // A name with the prefix but no digits would make std::stoi throw.
    if (name.compare(0, 3, "key") == 0) {
      target->OnKeyChar(std::stoi(name.substr(3)), &handled, &suppress, 0);
    } else if (name == "space") {
      target->OnKeyChar(32, &handled, &suppress, 0);
    } else {
      // 39, the right arrow, is the fallback: any name other than "back" and "left" that gets here
      // moves the caret right, so a command with an unexpected name shows up as a caret move as
      // well as in commands.
      int key = name == "back" ? 8 : name == "left" ? 37 : 39;
      target->OnKeyDown(key, &handled, &suppress);
      target->OnKeyUp(key, &handled, 0);
    }
    return true;
  }

  // Must be set before the first key is tapped, because OnEvent uses it without a null check. The
  // box is only referred to here, not deleted.
  TPDAUIEngineElementTextBox* target = nullptr;
  Strings commands;
};

class KeyboardTest : public WidgetTest {
 protected:
  Keyboard* NewKeyboard(const std::string& layouts, const std::string& attributes = "",
                        TPDAUIEngineElementBox* into = nullptr) {
    // The layouts go into the engine before the load because the keyboard builds its views while
    // loading. An empty string leaves the engine's current layouts alone, which is how the tests
    // get the standard views.
    if (!layouts.empty()) engine.keyboardLayouts = layouts.c_str();
    return LoadXml<Keyboard>("<keyboardbox width=\"240\" height=\"160\" " + attributes + "/>", into);
  }

  // The captions of the keys, spacers as "_", row boxes separated by "|".
  static std::string Captions(const Keyboard& keyboard) {
    std::string text;
    for (int i = 0; i < keyboard.keysBox->children.count; i++) {
      TPDAUIEngineElement* child = keyboard.keysBox->children[i];
      // Rows occur only in layouts split by spaces, such as QWERTY; other layouts put their keys
      // straight into keysBox.
      if (auto* row = dynamic_cast<TPDAUIEngineElementBox*>(child)) {
        if (!text.empty()) text += "|";
        // Inside a row the labels are joined as they are, so the "_" mark for a spacer applies
        // only to direct children of keysBox.
        for (int k = 0; k < row->children.count; k++) text += row->children[k]->label.c_str();
      } else {
        text += dynamic_cast<TPDAUIEngineElementButton*>(child) != nullptr ? child->label.c_str() : "_";
      }
    }
    return text;
  }
  // Reads only the direct children of keysBox. With a row layout the children are boxes rather
  // than buttons and the result would be empty, so the tests that use it set keyboardLayout to 0.
  static std::string EnabledCaptions(const Keyboard& keyboard) {
    std::string text;
    for (int i = 0; i < keyboard.keysBox->children.count; i++) {
      TPDAUIEngineElement* child = keyboard.keysBox->children[i];
      if (dynamic_cast<TPDAUIEngineElementButton*>(child) != nullptr && child->enabled)
        text += child->label.c_str();
    }
    return text;
  }
  // The caption must match the case now shown: after the capital key is released, "b" finds the
  // key and "B" gives null. Look keys up again after a case or view change rather than keeping the
  // pointer.
  static TPDAUIEngineElement* KeyCaptioned(const Keyboard& keyboard, const std::string& caption) {
    for (int i = 0; i < keyboard.keysBox->children.count; i++)
      if (caption == keyboard.keysBox->children[i]->label.c_str()) return keyboard.keysBox->children[i];
    return nullptr;
  }
  static int Cells(const Keyboard& keyboard) {
    return keyboard.keysBox->layoutColumns * keyboard.keysBox->layoutRows;
  }
  void ChangeView(Keyboard* keyboard) { Tap(keyboard->changeViewKey); }
};

TEST_F(KeyboardTest, EachViewIsBuiltFromTheLayoutsText) {
  engine.skin.keyboardLayout = 0;
  auto* keyboard = NewKeyboard("@ABC|#0123456789|!?.,");
  ASSERT_EQ(keyboard->views.count, 3);
  // The plain digit list is put into keypad order, 789 first, and gains "-" and "+". The leading
  // "#" marks the kind of view and gets no key, as the captions below show.
  EXPECT_STREQ(keyboard->views[1].c_str(), "#7894561230-+");
  struct View {
    const char* captions;
    const char* firstCommand;
    int columns, rows;
    bool capital;
    const char* nextPreview;
  } views[] = {
      {"ABC", "key65", 7, 4, true, "123 "},
      {"7894561230-+", "key55", 3, 4, false, "!#@"},
      {"?.,", "key63", 8, 4, false, "abc"},
  };
  // Each round checks the current view and then steps to the next, so the table must follow the
  // order of the layouts text. The previews are not cut from the next view: "!#@" announces a view
  // that holds only "?.,".
  for (const View& v : views) {
    EXPECT_EQ(Captions(*keyboard), v.captions);
    EXPECT_STREQ(keyboard->keysBox->children[0]->onCommand.c_str(), v.firstCommand);
    EXPECT_EQ(keyboard->keysBox->layoutColumns, v.columns) << v.captions;
    EXPECT_EQ(keyboard->keysBox->layoutRows, v.rows) << v.captions;
    EXPECT_EQ(keyboard->capitalKey->visible, v.capital);
    EXPECT_STREQ(keyboard->changeViewKey->label.c_str(), v.nextPreview);
    ChangeView(keyboard);
  }
  EXPECT_EQ(keyboard->currentView, 0);  // round again
  // The change-view command stays with the keyboard.
  EXPECT_EQ(std::count(log.begin(), log.end(), "changeview"), 0);
}

TEST_F(KeyboardTest, TheSkinSettingKeepsOneStandardLetterView) {
  struct Case {
    int setting;
    const char* letters;
  } cases[] = {
      {0, "@ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {1, "@QWERTYUIOP ASDFGHJKL ZXCVBNM"},
      {2, "@AZERTYUIOP QSDFGHJKLM WXCVBN"},
  };
  for (const Case& c : cases) {
    // The setting has to be in place before the keyboard is loaded, since it decides which letter
    // view is kept. The count stays at three: one letter view, the digits and the symbols.
    engine.skin.keyboardLayout = c.setting;
    auto* keyboard = NewKeyboard("");
    ASSERT_EQ(keyboard->views.count, 3) << c.setting;
    EXPECT_STREQ(keyboard->views[0].c_str(), c.letters);
    EXPECT_STREQ(keyboard->views[1].c_str(), "#7894561230-+");
  }
}

TEST_F(KeyboardTest, QwertyIsThreeCentredRowsOfEqualColumns) {
  engine.skin.keyboardLayout = 1;
  auto* keyboard = NewKeyboard("");
  EXPECT_EQ(Captions(*keyboard), "QWERTYUIOP|ASDFGHJKL|ZXCVBNM");
  EXPECT_EQ(keyboard->keysBox->layoutColumns, 1);
  EXPECT_EQ(keyboard->keysBox->layoutRows, 3);
  // The rows hold 10, 9 and 7 keys, yet each is given 10 columns, so a key is equally wide in all
  // of them and the shorter rows are centred.
  for (int r = 0; r < 3; r++) {
    auto* row = dynamic_cast<TPDAUIEngineElementBox*>(keyboard->keysBox->children[r]);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->layoutColumns, 10);
    EXPECT_EQ(row->align, AlignCenter);
  }
  // The copies in the rows keep their codes, which the filter reads.
  auto* rowA = dynamic_cast<TPDAUIEngineElementBox*>(keyboard->keysBox->children[1]);
  // On a key, focusToRestore holds the character code.
  EXPECT_EQ(rowA->children[0]->focusToRestore, 'A');
  keyboard->SetAllowedChars("S");
  EXPECT_FALSE(rowA->children[0]->enabled);
  EXPECT_TRUE(rowA->children[1]->enabled);
}

TEST_F(KeyboardTest, TheDefaultSymbolsTypeTheInvertedQuestionMark) {
  auto* keyboard = NewKeyboard("");
  keyboard->ShowSymbolsView();
  // The caption is the two UTF-8 bytes of U+00BF, while the command carries the code point, 191.
  auto* key = KeyCaptioned(*keyboard, "\xC2\xBF");
  ASSERT_NE(key, nullptr) << Captions(*keyboard);
  EXPECT_STREQ(key->onCommand.c_str(), "key191");
}

TEST_F(KeyboardTest, TheTableGrowsUntilEveryKeyHasACell) {
  struct Case {
    const char* layout;
    int keys;
    int columns, rows;
  } cases[] = {
      {"#1234567890123", 13, 4, 5},               // one key more than 3 x 4
      {"#123456789012", 12, 3, 4},                // exactly 3 x 4
      {"@ABCDEFGHIJKLMNOPQRSTUVWXYZ", 26, 7, 4},  // 28 cells
      {"@ABCDEFGHIJKLMNOPQRSTUVWXYZ0", 27, 7, 4},
      {"@ABCDEFGHIJKLMNOPQRSTUVWXYZ012", 29, 8, 5},
  };
  engine.skin.keyboardLayout = 0;
  // When the keys do not fit, columns and rows both grow by one: 13 digits exceed 3 x 4 = 12 and
  // get 4 x 5 = 20 cells, and 29 letters exceed 7 x 4 = 28 and get 8 x 5 = 40.
  for (const Case& c : cases) {
    auto* keyboard = NewKeyboard(c.layout);
    EXPECT_EQ(keyboard->keysBox->children.count, c.keys) << c.layout;
    EXPECT_GE(Cells(*keyboard), c.keys) << c.layout;
    EXPECT_EQ(keyboard->keysBox->layoutColumns, c.columns) << c.layout;
    EXPECT_EQ(keyboard->keysBox->layoutRows, c.rows) << c.layout;
    EXPECT_FALSE(keyboard->changeViewKey->visible);  // a single view
  }
}

TEST_F(KeyboardTest, AllowedCharactersEnableKeysWhateverTheCaseShown) {
  engine.skin.keyboardLayout = 0;
  auto* keyboard = NewKeyboard("@ABCDEFG|#123");
  // The focus starts on a key that the filter is about to disable. It must then move to C, the
  // enabled key next to D, and not to B, the first enabled one.
  page.SetFocus(KeyCaptioned(*keyboard, "D"), false);
  keyboard->SetAllowedChars("BC");
  EXPECT_EQ(EnabledCaptions(*keyboard), "BC");
  EXPECT_FALSE(keyboard->spaceKey->enabled);
  EXPECT_EQ(page.focus, KeyCaptioned(*keyboard, "C"));
  // The filter survives the case change and the view change.
  Tap(keyboard->capitalKey);
  EXPECT_FALSE(keyboard->capitalKey->pressed);
  EXPECT_EQ(EnabledCaptions(*keyboard), "bc");
  ChangeView(keyboard);
  EXPECT_EQ(EnabledCaptions(*keyboard), "");
  keyboard->SetAllowedChars("1 ");
  EXPECT_EQ(EnabledCaptions(*keyboard), "1");
  EXPECT_TRUE(keyboard->spaceKey->enabled);
  // "*" stands for every character, so all three digits are enabled although none of them is a
  // "*".
  keyboard->SetAllowedChars("*");
  EXPECT_EQ(EnabledCaptions(*keyboard), "123");
}

TEST_F(KeyboardTest, RebuiltKeysFollowTheSameRuleAsTheFilter) {
  engine.skin.keyboardLayout = 0;
  // U+0100 has a low byte of 0, which a byte search would always find.
  auto* keyboard = NewKeyboard(
      "@\xC4\x80"
      "BC");
  keyboard->SetAllowedChars("B");
  keyboard->RefreshKeys();
  EXPECT_EQ(EnabledCaptions(*keyboard), "B");
  // Setting the flag directly, without a tap, leaves the keys as they were until RefreshKeys
  // rebuilds them, so this checks the filter on new keys in lower case.
  keyboard->capitalKey->pressed = false;
  keyboard->RefreshKeys();
  // The literal is split because a hex escape takes in all the hex digits that follow it, and "b"
  // and "c" are hex digits.
  EXPECT_EQ(Captions(*keyboard),
            "\xC4\x81"
            "bc");
  EXPECT_EQ(EnabledCaptions(*keyboard), "b");
  EXPECT_EQ(Keyboard::UpperCaseWideChar(u'\u0101'), u'\u0100');
  EXPECT_EQ(Keyboard::UpperCaseWideChar(u'1'), u'1');
}

TEST_F(KeyboardTest, TypedKeysReachTheTextBox) {
  engine.skin.keyboardLayout = 0;
  auto* box = LoadXml<TPDAUIEngineElementTextBox>("<textbox width=\"200\" height=\"20\"/>");
  auto* form = new TypingBox();
  form->target = box;
  page.AddChild(form, nullptr, nullptr);
  // The keyboard is loaded into the form so that its key commands arrive at TypingBox::OnEvent.
  auto* keyboard = NewKeyboard("@AB\xC3\x91", "", form);
  Tap(KeyCaptioned(*keyboard, "A"));
  Tap(keyboard->capitalKey);
  Tap(KeyCaptioned(*keyboard, "b"));
  Tap(keyboard->spaceKey);
  Tap(KeyCaptioned(*keyboard, "\xC3\xB1"));
  Tap(keyboard->leftKey);
  Tap(keyboard->backKey);
  // The keys type "Ab ñ", left puts the caret before the ñ, and back deletes the space, which
  // leaves the caret at 2. The capital key adds nothing to the commands, as it only changes the
  // keyboard.
  EXPECT_STREQ(box->value.c_str(), "Ab\xC3\xB1");
  EXPECT_EQ(box->caret, 2);
  EXPECT_EQ(form->commands, (Strings{"key65", "key98", "space", "key241", "left", "back"}));
}

TEST_F(KeyboardTest, AHeldKeyRepeatsAfterAPauseAndStartsOverOnRelease) {
  engine.skin.keyboardLayout = 0;
  auto* form = new TypingBox();
  auto* box = LoadXml<TPDAUIEngineElementTextBox>("<textbox width=\"200\" height=\"20\"/>");
  form->target = box;
  page.AddChild(form, nullptr, nullptr);
  auto* keyboard = NewKeyboard("@AB", "", form);
  TPDAUIEngineElement* key = KeyCaptioned(*keyboard, "A");
  EXPECT_EQ(key->timerInterval, 10);
  key->OnMouseDown(1, 1, 0, 0, 0);
  // The timer interval doubles as the repeat state: 10 ms until the first character, 500 ms for
  // the pause, then 50 ms between repeats. These 30 ms cover the first step only.
  for (int t = 0; t < 30; t += 10) engine.Tick(10);
  EXPECT_EQ(form->commands.size(), 1u);
  EXPECT_EQ(key->timerInterval, 500);
  // Another 510 ms pass, just over the pause, so exactly one more character is typed.
  for (int t = 30; t < 540; t += 10) engine.Tick(10);
  EXPECT_EQ(form->commands.size(), 2u);
  EXPECT_EQ(key->timerInterval, 50);
  // 260 ms at 50 ms each leaves room for about five repeats; the check asks for three, so it does
  // not depend on the exact tick.
  for (int t = 540; t < 800; t += 10) engine.Tick(10);
  EXPECT_GE(form->commands.size(), 5u);
  bool handled = false;
  key->OnMouseUp(1, 1, 0, &handled);
  EXPECT_EQ(key->timerInterval, 10);
  EXPECT_EQ(box->value.Length(), static_cast<int>(form->commands.size()));
}

TEST_F(KeyboardTest, FunctionKeysTakeTheirWidthsFromTheKeyColumns) {
  engine.skin.keyboardLayout = 0;
  auto* keyboard = NewKeyboard("#123456789012|!?");
  int k = (keyboard->keysBox->width - 3) / 3;
  ASSERT_GT(k, 0);
  EXPECT_EQ(keyboard->changeViewKey->minimumWidth, k / 2);
  EXPECT_EQ(keyboard->leftKey->minimumWidth, k / 2);
  // Rounding up here makes up for the halves rounded down above, so a half of each kind adds up to
  // k. With k = 79 the halves are 39 and 40, and the back key takes 80.
  EXPECT_EQ(keyboard->rightKey->minimumWidth, (k + 1) / 2);
  EXPECT_EQ(keyboard->backKey->minimumWidth, k + 1);
  // 160 is the height that NewKeyboard sets, so the result is 155 / 5 + 1 = 32.
  EXPECT_EQ(keyboard->bottomBox->minimumHeight, (160 - 5) / 5 + 1);
}

TEST_F(KeyboardTest, ViewChoiceByKind) {
  struct Case {
    const char* layout;
    int language;
    char view;
    int expected;
  } cases[] = {
      {"@ABC|#12|!?", 0, '!', 2},
      {"@ABC|#12", 0, '!', 1},  // no symbols: the digits serve
      {"@ABC|#12", 0, '#', 1},
      {"@\xD0\x96\xD0\x97|@ABC|#1", 14, '@', 0},  // the language's own letters
      {"@\xD0\x96\xD0\x97|@ABC|#1", 0, '@', 1},   // otherwise the last letter view
      {"#1|@ABC", 0, 'x', 0},
  };
  engine.skin.keyboardLayout = 0;
  // The last case shows that an unknown kind selects view 0, even when that is the digits and a
  // letter view follows.
  for (const Case& c : cases) {
    engine.skin.idLang = c.language;
    auto* keyboard = NewKeyboard(c.layout, std::string("view=\"") + c.view + "\"");
    EXPECT_EQ(keyboard->currentView, c.expected) << c.layout << " " << c.view;
  }
  engine.skin.idLang = 0;
}

TEST_F(KeyboardTest, SmallSquareSkinAndCompiledRecord) {
  engine.skin.width = engine.skin.height = 240;
  engine.skin.name = "brisolaNight";
  auto* small = NewKeyboard("@AB");
  // On this skin the height is fixed at 80 from both sides, although NewKeyboard asks for 160.
  EXPECT_EQ(small->minimumHeight, 80);
  EXPECT_EQ(small->maximumHeight, 80);
  engine.skin.height = 320;
  // Compiling a skin builds no keys, so the record holds the keyboard alone.
  engine.skinCompilingMode = true;
  auto* keyboard =
      NewKeyboard("@AB", "showBackKey=\"false\" view=\"#\" showCapitalLettersAsDefault=\"false\"");
  EXPECT_EQ(keyboard->keysBox, nullptr);
  EXPECT_EQ(keyboard->children.count, 0);
  // Compiling mode is still on, so the copy has only its attributes to compare. The second round
  // trip runs with the mode off, builds the keys and shows the same attributes at work on them.
  auto* copy = RoundTrip<Keyboard>(keyboard);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->showBackKey);
  EXPECT_EQ(copy->initialView, '#');
  EXPECT_FALSE(copy->showCapitalLettersAsDefault);
  engine.skinCompilingMode = false;
  auto* shown = RoundTrip<Keyboard>(keyboard);
  ASSERT_NE(shown->keysBox, nullptr);
  EXPECT_FALSE(shown->backKey->visible);
  EXPECT_FALSE(shown->capitalKey->pressed);
}

}  // namespace
}  // namespace widgets_test
