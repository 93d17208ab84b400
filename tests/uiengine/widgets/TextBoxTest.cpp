// Text boxes: a table of edits (typing, deletion, overwrite, selection, clipboard, caret
// moves by tap and key) on ASCII and multi-byte UTF-8 text with the caret checked after
// every step; the numeric filter and the length limit; scrolling; the password display;
// the input page reached through the engine's callback; focus, timer and compiled record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "uiengine/widgets/TextBox.h"

namespace widgets_test {
namespace {

// UTF-8 spellings used below.
#define ENYE "\xC3\xB1"      // two bytes
// These are separate literals joined by the compiler. Written in one piece, a hex escape would
// swallow the letters after it that are hex digits, such as the "b" that follows ENYE in many
// cases.
#define E_ACUTE "\xC3\xA9"   // two bytes
#define U_ACUTE "\xC3\xBA"   // two bytes
#define U_UMLAUT "\xC3\xBC"  // two bytes
#define EURO "\xE2\x82\xAC"  // three bytes

constexpr int kBack = 8;
constexpr int kLeft = 37;
constexpr int kRight = 39;
constexpr int kEnd = 35;
constexpr int kDelete = 46;

// One user action. The kind decides how the code is read: 46 is the Delete key as a Key and a full
// stop as a Type, since keys and characters reach the box through different methods.
struct Step {
  enum Kind { Type, Key, Tap, Drag } kind;
  int code;  // character, key code, or the x of a tap or of a drag's start
  bool ctrl;
  bool shift;
  int toX;  // end of a drag
};

// Takes a code point, not a byte: 0xE9 ends up as two bytes in the value and 0x20AC as three.
Step TypeChar(int character) {
  return {Step::Type, character, false, false, 0};
}
Step PressKey(int key) {
  return {Step::Key, key, false, false, 0};
}
Step CtrlKey(int key) {
  return {Step::Key, key, true, false, 0};
}
Step ShiftKey(int key) {
  return {Step::Key, key, false, true, 0};
}
Step TapAt(int x) {
  return {Step::Tap, x, false, false, 0};
}
Step DragFrom(int x, int toX) {
  return {Step::Drag, x, false, false, toX};
}

// One row of the table: the state before, the steps and the state after. Caret and anchor are byte
// offsets, and an anchor of -1 means no selection. In "a" ENYE "b" the valid positions are 0, 1, 3
// and 4; 2 is inside a character.
struct EditCase {
  const char* name;
  const char* value;
  int caret;
  int anchor;
  std::vector<Step> steps;
  const char* expected;
  int expectedCaret;
  int expectedAnchor;
  const char* clipboardBefore;
  const char* clipboardAfter;  // null: not looked at
  bool overwrite;
  // Limits typing and is the field width in overwrite mode. With 0 there is no width, so an
  // overwrite box inserts.
  int maxLength;
};

// Found by GoogleTest through the namespace of EditCase. Without it a failing case would be
// printed as the raw bytes of the structure.
void PrintTo(const EditCase& c, std::ostream* os) {
  *os << c.name;
}

// A byte is 6 pixels wide. A tap at 13 gives 13 / 6 = 2, which is inside ENYE, so the caret goes
// back to 1. An anchor inside a character moves back too: with ENYE "ab", caret 3 and anchor 1,
// Backspace removes bytes 0 to 3 and leaves "b". Overwriting "12" at width 4 first pads it to four
// characters, then replaces the second: "1X  ".
const EditCase kEdits[] = {
    {"InsertAscii", "abc", 1, -1, {TypeChar('X')}, "aXbc", 2, -1, "", nullptr, false, 0},
    {"InsertTwoByteAfterTwoByte",
     "a" ENYE "b",
     3,
     -1,
     {TypeChar(0xE9)},
     "a" ENYE E_ACUTE "b",
     5,
     -1,
     "",
     nullptr,
     false,
     0},
    {"InsertThreeByte", "ab", 1, -1, {TypeChar(0x20AC)}, "a" EURO "b", 4, -1, "", nullptr, false, 0},
    {"BackspaceAscii", "abc", 2, -1, {PressKey(kBack)}, "ac", 1, -1, "", nullptr, false, 0},
    {"BackspaceRemovesWholeCharacter",
     "a" ENYE "b",
     3,
     -1,
     {PressKey(kBack)},
     "ab",
     1,
     -1,
     "",
     nullptr,
     false,
     0},
    {"BackspaceAtStart", "abc", 0, -1, {PressKey(kBack)}, "abc", 0, -1, "", nullptr, false, 0},
    {"DeleteRemovesWholeCharacter",
     "a" ENYE "b",
     1,
     -1,
     {PressKey(kDelete)},
     "ab",
     1,
     -1,
     "",
     nullptr,
     false,
     0},
    {"DeleteAtEnd", "ab", 2, -1, {PressKey(kDelete)}, "ab", 2, -1, "", nullptr, false, 0},
    {"LeftStepsOverCharacter",
     "a" ENYE "b",
     3,
     -1,
     {PressKey(kLeft)},
     "a" ENYE "b",
     1,
     -1,
     "",
     nullptr,
     false,
     0},
    {"RightStepsOverCharacter",
     "a" ENYE "b",
     1,
     -1,
     {PressKey(kRight)},
     "a" ENYE "b",
     3,
     -1,
     "",
     nullptr,
     false,
     0},
    {"LeftAtStartStays", "ab", 0, -1, {PressKey(kLeft)}, "ab", 0, -1, "", nullptr, false, 0},
    {"RightAtEndStays", "a" ENYE, 3, -1, {PressKey(kRight)}, "a" ENYE, 3, -1, "", nullptr, false, 0},
    {"ShiftRightSelectsCharacter",
     ENYE "ab",
     0,
     -1,
     {ShiftKey(kRight)},
     ENYE "ab",
     2,
     0,
     "",
     nullptr,
     false,
     0},
    {"ShiftEndSelectsToEnd", "abc", 1, -1, {ShiftKey(kEnd)}, "abc", 3, 1, "", nullptr, false, 0},
    {"CtrlLeftToWordStarts", "abc def", 6, -1, {CtrlKey(kLeft)}, "abc def", 4, -1, "", nullptr, false, 0},
    {"CtrlLeftTwiceToStart",
     "abc def",
     6,
     -1,
     {CtrlKey(kLeft), CtrlKey(kLeft)},
     "abc def",
     0,
     -1,
     "",
     nullptr,
     false,
     0},
    {"CtrlRightToNextWord", "abc def", 0, -1, {CtrlKey(kRight)}, "abc def", 4, -1, "", nullptr, false, 0},
    {"CtrlLeftOverUtf8Words",
     ENYE "u " E_ACUTE "t" E_ACUTE,
     9,
     -1,
     {CtrlKey(kLeft)},
     ENYE "u " E_ACUTE "t" E_ACUTE,
     4,
     -1,
     "",
     nullptr,
     false,
     0},
    {"TypeReplacesSelection", "hello", 4, 1, {TypeChar('X')}, "hXo", 2, -1, "", nullptr, false, 0},
    {"BackspaceRemovesSelection",
     "h" E_ACUTE "llo",
     3,
     1,
     {PressKey(kBack)},
     "hllo",
     1,
     -1,
     "",
     nullptr,
     false,
     0},
    {"CutPutsTextOnClipboard", "hello world", 5, 0, {CtrlKey(88)}, " world", 0, -1, "", "hello", false, 0},
    {"CutUtf8Selection",
     ENYE "and" U_ACUTE " x",
     7,
     0,
     {CtrlKey('x')},
     " x",
     0,
     -1,
     "",
     ENYE "and" U_ACUTE,
     false,
     0},
    {"CutWithoutSelectionKeepsClipboard", "abc", 1, -1, {CtrlKey(88)}, "abc", 1, -1, "old", "old", false, 0},
    {"CopyLeavesValue", "hello", 1, 4, {CtrlKey(67)}, "hello", 1, 4, "", "ell", false, 0},
    {"PasteUtf8", "ab", 1, -1, {CtrlKey(86)}, "a" U_UMLAUT "b", 3, -1, U_UMLAUT, nullptr, false, 0},
    {"PasteReplacesSelection", "hello", 5, 0, {CtrlKey(86)}, "XY", 2, -1, "XY", nullptr, false, 0},
    {"TapOnFirstPixel", "abc", 3, -1, {TapAt(0)}, "abc", 0, -1, "", nullptr, false, 0},
    {"TapInSecondCharacter", "abc", 0, -1, {TapAt(7)}, "abc", 1, -1, "", nullptr, false, 0},
    {"TapPastTheEnd", "abc", 0, -1, {TapAt(100)}, "abc", 3, -1, "", nullptr, false, 0},
    {"TapInSecondHalfOfTwoByteCharacter",
     "a" ENYE "b",
     0,
     -1,
     {TapAt(13)},
     "a" ENYE "b",
     1,
     -1,
     "",
     nullptr,
     false,
     0},
    {"DragSelectsWholeCharacters",
     "a" ENYE "b",
     0,
     -1,
     {DragFrom(1, 20)},
     "a" ENYE "b",
     3,
     0,
     "",
     nullptr,
     false,
     0},
    {"OverwritePadsThenReplaces", "12", 1, -1, {TypeChar('X')}, "1X  ", 2, -1, "", nullptr, true, 4},
    {"OverwriteReplacesWholeCharacter",
     "a" ENYE "b",
     1,
     -1,
     {TypeChar('x')},
     "axb",
     2,
     -1,
     "",
     nullptr,
     true,
     4},
    {"OverwriteWithTwoByteCharacter",
     "abcd",
     1,
     -1,
     {TypeChar(0xF1)},
     "a" ENYE "cd",
     3,
     -1,
     "",
     nullptr,
     true,
     4},
    {"OverwriteWithoutWidthInserts",
     "abc",
     2,
     -1,
     {TapAt(0), TypeChar('X')},
     "Xabc",
     1,
     -1,
     "",
     nullptr,
     true,
     0},
    {"CaretPastTheEndFromScreen", "abc", 99, -1, {TypeChar('X')}, "abcX", 4, -1, "", nullptr, false, 0},
    {"NegativeCaretFromScreen", "abc", -5, -1, {PressKey(kBack)}, "abc", 0, -1, "", nullptr, false, 0},
    {"AnchorInsideCharacterFromScreen",
     ENYE "ab",
     3,
     1,
     {PressKey(kBack)},
     "b",
     0,
     -1,
     "",
     nullptr,
     false,
     0},
    {"NegativeAnchorIsNoSelection", "abc", 2, -7, {TypeChar('X')}, "abXc", 3, -1, "", nullptr, false, 0},
};

// Apply() turns the steps of a table row into the calls a box receives, and ExpectOnCharacter()
// checks a position after each of them. The other tests use the same helpers for single steps.
class TextBoxTest : public WidgetTest {
 protected:
  TPDAUIEngineElementTextBox* NewTextBox(const std::string& attributes = "") {
    auto* box =
        LoadXml<TPDAUIEngineElementTextBox>("<textbox width=\"200\" height=\"20\" " + attributes + "/>");
    return box;
  }

  void Apply(TPDAUIEngineElementTextBox* box, const Step& step) {
    bool handled = false, suppress = false;
    switch (step.kind) {
      case Step::Type:
        box->OnKeyChar(step.code, &handled, &suppress, 0);
        break;
      case Step::Key:
        // The box reads the modifiers from the engine, not from the call, so they are set before
        // the key goes down and cleared after it comes up. Left set, they would turn the next
        // plain key into a shortcut or a selection.
        engine.keysManager.ctrl = step.ctrl;
        engine.keysManager.shift = step.shift;
        box->OnKeyDown(step.code, &handled, &suppress);
        box->OnKeyUp(step.code, &handled, 0);
        engine.keysManager.ctrl = engine.keysManager.shift = false;
        break;
      case Step::Tap:
        Tap(box, step.code, 5);
        break;
      case Step::Drag:
        // A drag is a press, a single move and a release at the end point. The move carries the
        // selection from the pressed position to toX.
        box->OnMouseDown(step.code, 5, 0, 0, 0);
        box->OnMouseMove(step.toX, 5, 0, &handled, 0, 0);
        box->OnMouseUp(step.toX, 5, 0, &handled);
        break;
    }
  }

  // Positions lie inside the text and on the first byte of a character.
  static void ExpectOnCharacter(const TPDAUIEngineElementTextBox& box, int position, const char* what) {
    int length = box.value.Length();
    EXPECT_GE(position, 0) << what;
    EXPECT_LE(position, length) << what;
    // Position 0 and the end of the text are valid without a look at the bytes, and at the end
    // there is no byte of the text to look at.
    if (position > 0 && position < length) {
      // In UTF-8 every byte after the first of a character has the top bits 10. In ENYE the byte
      // 0xC3 gives 0xC0 and passes, while 0xB1 gives 0x80 and fails.
      EXPECT_NE(static_cast<unsigned char>(box.value[position]) & 0xC0, 0x80)
          << what << " inside a character";
    }
  }
};

// Joins the fixture with the table rows, so that the parameterised test can use the same helpers
// as the plain ones.
class TextBoxEdits : public TextBoxTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(TextBoxEdits, KeepTheCaretOnCharacters) {
  const EditCase& c = GetParam();
  auto* box = NewTextBox(c.overwrite ? "overwrite=\"true\"" : "");
  // Set on the field after loading, like the text and the caret below, so a row can start from a
  // state the user could not type, such as caret 99 in a text of three bytes. The first step has
  // to bring such values into range before it uses them.
  box->maxLength = c.maxLength;
  box->value = c.value;
  box->caret = c.caret;
  box->selectionAnchor = c.anchor;
  engine.clipboard = c.clipboardBefore;
  for (const Step& step : c.steps) {
    EXPECT_NO_THROW(Apply(box, step));
    ExpectOnCharacter(*box, box->caret, "caret");
    ExpectOnCharacter(*box, box->scrollOffset, "scroll offset");
    // -1 is the mark for no selection and would fail the range check. Any other negative anchor
    // left after a step is an error, so a row that starts with -7 must have lost it by now.
    if (box->selectionAnchor != -1) ExpectOnCharacter(*box, box->selectionAnchor, "anchor");
  }
  EXPECT_STREQ(box->value.c_str(), c.expected);
  EXPECT_EQ(box->caret, c.expectedCaret);
  EXPECT_EQ(box->selectionAnchor, c.expectedAnchor);
  if (c.clipboardAfter != nullptr) {
    EXPECT_EQ(engine.clipboard, c.clipboardAfter);
  }
}

// The row names become test names, so they must be unique and consist of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, TextBoxEdits, ::testing::ValuesIn(kEdits),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

// Point and comma count as the same separator, so "1.2" refuses a comma and "1,2" a point. The
// minus is taken at caret 0 and refused at caret 1.
TEST_F(TextBoxTest, NumbersOnlyAcceptDigitsOneSeparatorAndALeadingMinus) {
  struct Case {
    const char* value;
    int caret;
    int character;
    const char* expected;
  } cases[] = {
      {"12", 2, '3', "123"},  {"12", 2, 'a', "12"},  {"12", 2, '.', "12."}, {"1.2", 3, ',', "1.2"},
      {"1,2", 3, '.', "1,2"}, {"12", 0, '-', "-12"}, {"12", 1, '-', "12"},  {"", 0, ' ', ""},
  };
  for (const Case& c : cases) {
    auto* box = NewTextBox("onlyAcceptKeyCharNumbers=\"true\"");
    box->value = c.value;
    box->caret = c.caret;
    bool handled = false, suppress = false;
    box->OnKeyChar(c.character, &handled, &suppress, 0);
    // A refused character is reported as handled too, so it counts as consumed although the text
    // stays the same.
    EXPECT_TRUE(handled);
    EXPECT_STREQ(box->value.c_str(), c.expected) << c.value << " + " << static_cast<char>(c.character);
  }
}

// The fifth typed character is dropped at the limit of 4. Text that comes from code or from the
// clipboard goes in at the caret, even when the value is already full.
TEST_F(TextBoxTest, LengthLimitStopsTypingButNotPastingOrInserting) {
  auto* box = NewTextBox("maxLength=\"4\"");
  for (char ch : std::string("abcde")) Apply(box, TypeChar(ch));
  EXPECT_STREQ(box->value.c_str(), "abcd");
  box->InsertText("XY");
  EXPECT_STREQ(box->value.c_str(), "abcdXY");
  engine.clipboard = "Z";
  Apply(box, CtrlKey(86));
  EXPECT_STREQ(box->value.c_str(), "abcdXYZ");
  EXPECT_TRUE(box->modified);
}

// An overwrite box pads its text to the field width on the first typed character, so the width
// read from the markup decides how much memory one key press costs. The cap of 65536 is applied
// while loading.
TEST_F(TextBoxTest, AnAbsurdFieldWidthIsCappedBeforeItIsPadded) {
  auto* box = NewTextBox("overwrite=\"true\" maxLength=\"2000000000\"");
  EXPECT_EQ(box->maxLength, 1 << 16);
  box->value = "12";
  box->caret = 1;
  Apply(box, TypeChar('X'));
  // The text "12" has been filled up to the full width and X has replaced the 2, so the length
  // equals the cap and the caret has moved by one.
  EXPECT_EQ(box->value.Length(), 1 << 16);
  EXPECT_EQ(box->value[1], 'X');
  EXPECT_EQ(box->caret, 2);
}

// The number is read as decimal in spite of its leading zeros, and written back with zeros up to
// the field width: "09" goes up to "010", and two steps down give "008". Read as octal, "010"
// would have led to 6.
TEST_F(TextBoxTest, UpAndDownStepTheNumberAndKeepAnOverwriteFieldWide) {
  auto* box = NewTextBox("overwrite=\"true\" maxLength=\"3\" useUpDownKeysToUpdateNumericValue=\"true\"");
  box->value = "09";
  Apply(box, PressKey(38));
  EXPECT_STREQ(box->value.c_str(), "010");
  Apply(box, PressKey(40));
  Apply(box, PressKey(40));
  EXPECT_STREQ(box->value.c_str(), "008");
  auto* text = NewTextBox("useUpDownKeysToUpdateNumericValue=\"true\"");
  text->value = "abc";
  // Text that is not a number counts as 0, so one step down gives -1. This box has no field width
  // and gets no zeros.
  Apply(text, PressKey(40));
  EXPECT_STREQ(text->value.c_str(), "-1");
}

// The three boxes are loaded in the order before, box, after, and this order decides who the
// neighbours are.
TEST_F(TextBoxTest, OverwriteEdgesHandTheFocusToTheNeighbours) {
  auto* before = LoadXml<TPDAUIEngineElementTextBox>("<textbox width=\"60\" height=\"20\"/>");
  auto* box = NewTextBox("overwrite=\"true\" maxLength=\"4\"");
  auto* after = LoadXml<TPDAUIEngineElementTextBox>("<textbox width=\"60\" height=\"20\"/>");
  box->value = "1234";
  page.SetFocus(box, false);
  // Offset 3 is the last of four characters. In a full overwrite field the right key leaves from
  // here instead of stepping to the end at 4. The caret is set after the focus, so the test does
  // not depend on where focusing puts it.
  box->caret = 3;
  Apply(box, PressKey(kRight));
  EXPECT_EQ(page.focus, after);
  page.SetFocus(box, false);
  box->caret = 0;
  Apply(box, PressKey(kLeft));
  EXPECT_EQ(page.focus, before);
}

TEST_F(TextBoxTest, ScrollOffsetFollowsTheCaretOnCharacterStarts) {
  auto* box = NewTextBox();
  box->width = 60;  // 54 pixels of text: nine bytes
  std::string text;
  // Twenty characters of two bytes make 40 bytes. Nine bytes fit, but a character may not be cut,
  // so with the caret at 40 the first shown byte can be no lower than 32.
  for (int i = 0; i < 20; i++) text += ENYE;
  box->value = text.c_str();
  box->caret = box->value.Length();
  box->UpdateScroll();
  EXPECT_EQ(box->scrollOffset % 2, 0);
  EXPECT_GT(box->scrollOffset, 0);
  EXPECT_LE(6 * (box->caret - box->scrollOffset), 54);
  Apply(box, PressKey(36));  // Home
  EXPECT_EQ(box->scrollOffset, 0);
  // A tap measures from the first shown byte.
  box->caret = box->value.Length();
  box->UpdateScroll();
  int first = box->scrollOffset;
  // 13 / 6 = 2 bytes from the first shown one, which is the start of the second visible character.
  // Without the scroll offset the caret would land at 2.
  Apply(box, TapAt(13));
  EXPECT_EQ(box->caret, first + 2);
}

TEST_F(TextBoxTest, PasswordShowsStarsAndTheLastTypedCharacterUntilTheBlink) {
  auto* box = NewTextBox("showAsteriscs=\"true\"");
  box->value = "abc";
  Canvas canvas(240, 40);
  PaintAt(box, canvas.dc);
  EXPECT_EQ(LastText().text, "***");
  box->caret = 3;
  Apply(box, TypeChar(0xF1));
  // The older texts are dropped, so that front() is the first text of the next painting.
  engine.drawn.clear();
  PaintAt(box, canvas.dc);
  EXPECT_EQ(engine.drawn.front().text, "***" ENYE);
  EXPECT_STREQ(box->value.c_str(), "abc" ENYE);
  // Set first, so that this one timer call is sure to switch the caret off and not on.
  box->caretVisible = true;
  box->OnTimer();  // the blink turns the caret off
  engine.drawn.clear();
  PaintAt(box, canvas.dc);
  // Five stars for four characters: the mask has a star for each byte, and the last character
  // takes two.
  EXPECT_EQ(engine.drawn.front().text, "*****");
}

// Stands in for the application's input page. It records each box it is opened for; with an empty
// answer it leaves the box alone and raises nothing, so a test can count openings without side
// effects.
struct InputPageDouble {
  std::vector<TPDAUIEngineElementTextBox*> shown;
  std::string answer;

  // The application's page: the whole text is edited, "ok" writes it back and raises the
  // box's command.
  static int Show(void* user, TPDAUIEngineElementTextBox* box, int) {
    // The pointer comes from callbackUserData and is cast without a check, so a test must set it
    // to an InputPageDouble together with the callback.
    auto* self = static_cast<InputPageDouble*>(user);
    self->shown.push_back(box);
    if (!self->answer.empty()) {
      box->value = self->answer.c_str();
      box->RaiseCommand(box->onCommand, 0, 0, true);
    }
    return 1;
  }
};

// Three taps, one opening: the first has neither obstacle, the second meets a hardware keyboard,
// and the third a box that turns the virtual keyboard off. The count stays at 1 after the last
// two.
TEST_F(TextBoxTest, TapOpensTheInputPageOnlyWithoutAHardwareKeyboard) {
  InputPageDouble input;
  input.answer = "Zaragoza";
  engine.callbackUserData = &input;
  engine.CallbackShowTextInputPage = &InputPageDouble::Show;
  auto* box = NewTextBox("onCommand=\"cityChosen\"");
  Tap(box, 5, 5);
  ASSERT_EQ(input.shown.size(), 1u);
  EXPECT_EQ(input.shown[0], box);
  EXPECT_STREQ(box->value.c_str(), "Zaragoza");
  EXPECT_EQ(log.back(), "cityChosen");

  engine.hardwareKeyboard = true;
  Tap(box, 5, 5);
  EXPECT_EQ(input.shown.size(), 1u);
  engine.hardwareKeyboard = false;
  auto* noKeyboard = NewTextBox("showVirtualKeyboard=\"false\"");
  Tap(noKeyboard, 5, 5);
  EXPECT_EQ(input.shown.size(), 1u);
}

// The change command comes with each edit, the other one when the focus leaves. The second visit
// changes nothing and therefore adds no "done". The blink timer starts with the focus and stops
// when it goes.
TEST_F(TextBoxTest, LosingTheFocusRaisesTheCommandOnceAfterAnEdit) {
  auto* box = NewTextBox("onCommand=\"done\" onCommandValueChanged=\"changed\"");
  auto* other = NewTextBox();
  page.SetFocus(box, false);
  EXPECT_TRUE(box->timerRunning);
  Apply(box, TypeChar('a'));
  EXPECT_EQ(log, (Log{"changed"}));
  page.SetFocus(other, false);
  page.SetFocus(box, false);
  page.SetFocus(other, false);
  EXPECT_EQ(log, (Log{"changed", "done"}));
  EXPECT_FALSE(box->timerRunning);
}

TEST_F(TextBoxTest, LoadForcesTheBlinkPeriodAndKeepsTheCompiledRecord) {
  auto* box = NewTextBox(
      "value=\"abc\" timerInterval=\"200\" showVirtualKeyboard=\"false\" "
      "showVirtualKeyboardOnlyOnClick=\"false\" "
      "onlyAllowAppend=\"true\" onlyAcceptKeyCharNumbers=\"true\" overwrite=\"true\" "
      "overwriteSimple=\"true\" "
      "onCommandValueChanged=\"v\" maxLength=\"7\" onCommandCursorChanged=\"c\" alwaysShowCursor=\"true\" "
      "useUpDownKeysToUpdateNumericValue=\"true\" showAsteriscs=\"true\"");
  // The markup asks for 200, but loading sets the blink period to 750.
  EXPECT_EQ(box->timerInterval, 750);
  EXPECT_TRUE(box->timerRunning);
  auto* copy = RoundTrip<TPDAUIEngineElementTextBox>(box);
  // The same checks run on the box read from markup and on its copy, so a field lost in either way
  // of loading shows up.
  for (TPDAUIEngineElementTextBox* b : {box, copy}) {
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(b->value.c_str(), "abc");
    EXPECT_FALSE(b->showVirtualKeyboard);
    EXPECT_FALSE(b->showVirtualKeyboardOnlyOnClick);
    EXPECT_TRUE(b->onlyAllowAppend && b->onlyAcceptKeyCharNumbers && b->overwrite && b->overwriteSimple);
    EXPECT_STREQ(b->onCommandValueChanged.c_str(), "v");
    EXPECT_EQ(b->maxLength, 7);
    EXPECT_STREQ(b->onCommandCursorChanged.c_str(), "c");
    EXPECT_TRUE(b->alwaysShowCursor && b->useUpDownKeysToUpdateNumericValue && b->showAsteriscs);
    EXPECT_EQ(b->timerInterval, 750);
  }
  // A copy takes the look and the modes, not the text or the caret commands.
  auto* plain = NewTextBox();
  // The copy is made into a fresh box, so the empty text and the unset cursor options below are
  // its own defaults, left untouched by the copy.
  plain->CopyFrom(box);
  EXPECT_STREQ(plain->value.c_str(), "");
  EXPECT_TRUE(plain->overwrite);
  EXPECT_STREQ(plain->onCommandCursorChanged.c_str(), "");
  EXPECT_FALSE(plain->alwaysShowCursor);
}

// Without a keyboard Enter opens the page and clears the modified flag, but raises no command. The
// double has no answer here, so the single "go" in the final log can come only from the second
// Enter, with the keyboard present.
TEST_F(TextBoxTest, EnterRaisesTheCommandWithAKeyboardAndOpensThePageWithout) {
  InputPageDouble input;
  engine.callbackUserData = &input;
  engine.CallbackShowTextInputPage = &InputPageDouble::Show;
  auto* box = NewTextBox("onCommand=\"go\"");
  box->modified = true;
  bool handled = false, suppress = false;
  box->OnKeyChar(13, &handled, &suppress, 0);
  EXPECT_EQ(input.shown.size(), 1u);
  EXPECT_FALSE(box->modified);
  engine.hardwareKeyboard = true;
  box->OnKeyChar(13, &handled, &suppress, 0);
  EXPECT_EQ(log, (Log{"go"}));
  EXPECT_EQ(input.shown.size(), 1u);
}

}  // namespace
}  // namespace widgets_test
