// The coordinates input page on the real skin page: taps on the keyboard's keys moving the
// caret and the focus, the checks in the title with OK, the hemisphere rows and the rebuilt
// text reaching the opener.
#include <string>

#include "MapViewsFixture.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/search/PageCoordinatesInputBox.h"
#include "uiengine/widgets/ComboBox.h"
#include "uiengine/widgets/KeyboardBox.h"
#include "uiengine/widgets/ListBox.h"
#include "uiengine/widgets/TextBox.h"

namespace app_test {
namespace {

// The literal is split after the mark because a hex escape takes every hex digit that follows:
// "\xBA23" would be read as one oversized escape.
const char kDdmNorth[] =
    "41\xC2\xBA"
    "23.456'N";
const char kDmsEast[] =
    "2\xC2\xBA"
    "10'30.5\"E";

// The element below `from` that raises `command`, or null.
TPDAUIEngineElement* Raising(TPDAUIEngineElement* from, const std::string& command) {
  if (from->onCommand.c_str() == command) return from;
  // Only boxes have children. For any other element the cast gives null and the loop does not
  // start, so the search goes depth first and returns the first match.
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(from);
  for (int i = 0; box != nullptr && i < box->children.count; ++i)
    if (TPDAUIEngineElement* found = Raising(box->children[i], command)) return found;
  return nullptr;
}

class CoordinatesPage : public MapViewsTest, public testing::WithParamInterface<platform::DisplayConfig> {
 protected:
  CoordinatesPage() : MapViewsTest(GetParam()) {}

  TPageCoordinatesInputBox* OpenPage(const char* text) {
    // `page` always points to the page opened last. The pointer is dead once that page has closed
    // and a tick has run, so tests open a new page before using it again.
    page = Open<TPageCoordinatesInputBox>("TPageCoordinatesInputBox", {DString("Latitude"), DString(text)},
                                          "showCoordinatesInputBoxEnd");
    return page;
  }
  std::string Name(const std::string& what) {
    return "coordinates-" + what + "-" + std::to_string(GetParam().width) + "x" +
           std::to_string(GetParam().height);
  }
  // A tap on the keyboard's key that raises `command` ("key51", "left" ...).
  void TapKey(const std::string& command) {
    TPDAUIEngineElement* key = Raising(page->kbbKeyboardBox, command);
    ASSERT_NE(key, nullptr) << command;
    // A tap on a disabled key would do nothing and the failure would show up later as a wrong
    // caret, so the key's state is checked first. A failed ASSERT only leaves this helper, not the
    // calling test.
    ASSERT_TRUE(key->visible && key->enabled) << command;
    Tap(key);
    RunFor(100);
  }
  void TapDigits(const std::string& digits) {
    // Keys are named by character code: '3' is 51, so it is typed with "key51".
    for (char c : digits) TapKey("key" + std::to_string(static_cast<int>(c)));
  }
  // Field (1-4) and caret of the focus.
  std::pair<int, int> Where() {
    for (int i = 0; i < 4; ++i)
      if (page->focus == page->txtValue[i]) return {i + 1, page->txtValue[i]->caret};
    // Matches no real field, so a comparison fails clearly when none of the four has the focus.
    return {0, -1};
  }
  std::string Field(int field) { return page->txtValue[field - 1]->value.c_str(); }
  std::string Title() { return page->lblTitle->label.c_str(); }

  TPageCoordinatesInputBox* page = nullptr;
};

TEST_P(CoordinatesPage, DigitsAndArrowsMoveTheCaretAcrossTheFields) {
  ASSERT_NE(OpenPage(kDdmNorth), nullptr);
  EXPECT_EQ(page->format, DegreesDecimalMinutes);
  EXPECT_EQ(Where(), std::make_pair(1, 0));
  EXPECT_FALSE(page->kbbKeyboardBox->leftKey->enabled) << "field 1 at its start";
  EXPECT_TRUE(page->kbbKeyboardBox->rightKey->enabled);
  EXPECT_FALSE(page->kbbKeyboardBox->backKey->enabled) << "disabled at load";

  // A digit overwrites the character at the caret and moves on, so "41" becomes "31" and then
  // "38". The caret does not rest behind the last digit of a field that has a successor: it goes
  // to the start of the next one.
  TapDigits("3");
  EXPECT_EQ(Field(1), "31");
  EXPECT_EQ(Where(), std::make_pair(1, 1));
  TapDigits("8");
  EXPECT_EQ(Field(1), "38");
  EXPECT_EQ(Where(), std::make_pair(2, 0)) << "the last digit of field 1 goes on to field 2";
  TapKey("left");
  EXPECT_EQ(Where(), std::make_pair(1, 1));
  TapKey("left");
  EXPECT_EQ(Where(), std::make_pair(1, 0));
  EXPECT_FALSE(page->kbbKeyboardBox->leftKey->enabled);
  // From field 1 at caret 0, the first step reaches its second digit and the next one the start of
  // field 2.
  TapKey("right");
  TapKey("right");
  EXPECT_EQ(Where(), std::make_pair(2, 0));
  TapDigits("15");
  EXPECT_EQ(Field(2), "15");
  EXPECT_EQ(Where(), std::make_pair(3, 0));
  TapDigits("9");
  TapKey("right");
  EXPECT_EQ(Where(), std::make_pair(3, 2));
  EXPECT_FALSE(page->kbbKeyboardBox->rightKey->enabled) << "the last field at its end";
  // In the last field the caret has nowhere to go, so it stays on the final digit, and another
  // digit would overwrite the 7.
  TapDigits("7");
  EXPECT_EQ(Field(3), "957");
  EXPECT_EQ(Where(), std::make_pair(3, 2)) << "no field after the last";
  // Three steps from caret 2 of field 3: to 1, to 0, then over to the last digit of field 2.
  TapKey("left");
  TapKey("left");
  TapKey("left");
  EXPECT_EQ(Where(), std::make_pair(2, 1)) << "left at the start of field 3";
  EXPECT_TRUE(page->kbbKeyboardBox->rightKey->enabled);
  EXPECT_EQ(std::string(page->resultText.c_str()), "38\xC2\xBA 15.957' N");
  EXPECT_TRUE(page->btnOk->enabled);
  EXPECT_EQ(Title(), "Latitude");
  SaveScreen(Name("ddm"));
}

// The keyboard's back key stays disabled; "back" reaches the page as the key raises it.
TEST_P(CoordinatesPage, BackDeletesBeforeTheCaretAndStepsOutOfAnEmptyField) {
  ASSERT_NE(OpenPage(kDmsEast), nullptr);
  EXPECT_EQ(page->format, DegreesMinutesSeconds);
  TapDigits("123");
  EXPECT_EQ(Where(), std::make_pair(2, 0));
  // TapKey would refuse the disabled key, so the command is handed to the keyboard box, which
  // passes it on to the page.
  TPDAUIEngineCommand back(page->kbbKeyboardBox->backKey, "back");
  auto raiseBack = [&] {
    page->kbbKeyboardBox->OnEvent(back);
    RunFor(100);
  };
  page->txtValue[1]->value = "";
  raiseBack();
  EXPECT_EQ(Where().first, 1) << "an empty field 2 only gives the focus back";
  EXPECT_EQ(Field(1), "123");
  // The caret is placed after the focus, so that it stands where the test wants it. At caret 1 in
  // "10" the 1 is deleted, leaving "0" with the caret at 0.
  page->txtValue[1]->value = "10";
  page->SetFocus(page->txtValue[1], true);
  page->txtValue[1]->caret = 1;
  raiseBack();
  EXPECT_EQ(Where().first, 2);
  EXPECT_EQ(Field(2), "0") << "the character before the caret goes";
  EXPECT_EQ(Where(), std::make_pair(2, 0));
}

TEST_P(CoordinatesPage, WrongValuesShowInTheTitleAndDisableOk) {
  // Each case types a value that fails, checks what the user sees, then types one that passes in
  // the same field. 59, 90 and 180 lie next to the failing 60, 91 and 181.
  struct {
    const char* text;
    int field;  // where the digits go
    const char* digits;
    const char* error;
    int mendField;
    const char* mend;
  } cases[] = {
      {kDdmNorth, 2, "60", "error in minutes", 2, "59"},
      {kDmsEast, 3, "75", "error in seconds", 3, "00"},
      {"41\xC2\xBA"
       "23.456'S",
       1, "91", "error in coordinates (latitud)", 1, "90"},
      {kDmsEast, 1, "181", "error in coordinates (longitud)", 1, "180"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    ASSERT_NE(OpenPage(c.text), nullptr);
    auto typeInto = [&](int field, const char* digits) {
      page->SetFocus(page->txtValue[field - 1], true);
      // Fields are full when the page opens and digits overwrite, so typing has to start at caret
      // 0 to replace the whole value.
      page->txtValue[field - 1]->caret = 0;
      TapDigits(digits);
    };
    typeInto(c.field, c.digits);
    EXPECT_EQ(Title(), std::string("Latitude(") + c.error + ")");
    EXPECT_FALSE(page->btnOk->enabled);
    if (c.field == 3 && page->format == DegreesMinutesSeconds) SaveScreen(Name("error"));
    Tap(page->btnOk);
    RunFor(100);
    EXPECT_EQ(Top(), page) << "a disabled OK stays shut";
    // Sent straight to the page, past the disabled button, to reach the page's own check. It must
    // show the error in a message and stay open.
    TPDAUIEngineCommand ok(page->btnOk, "ok");
    page->OnEvent(ok);
    RunFor(300);
    auto* message = dynamic_cast<TPageMessageBox*>(Top());
    ASSERT_NE(message, nullptr) << "ok with an error tells it";
    EXPECT_STREQ(message->text.c_str(), c.error);
    EXPECT_FALSE(page->closed);
    // The message lies on top and would take the taps, so it has to be gone before the value is
    // mended.
    message->Close(1);
    RunFor(300);
    ASSERT_EQ(Top(), page);

    typeInto(c.mendField, c.mend);
    EXPECT_EQ(Title(), "Latitude");
    EXPECT_TRUE(page->btnOk->enabled);
    Tap(page->btnCancel);
    RunFor(300);
  }
}

TEST_P(CoordinatesPage, SecondsErrorWinsOverMinutes) {
  ASSERT_NE(OpenPage(kDmsEast), nullptr);
  page->SetFocus(page->txtValue[1], true);
  page->txtValue[1]->caret = 0;
  // The 60 fills field 2 and the caret moves on, so 75 lands in field 3. Both values are wrong at
  // once, and the later check, on the seconds, sets the title.
  TapDigits("6075");
  EXPECT_EQ(Field(2), "60");
  EXPECT_EQ(Field(3), "75");
  EXPECT_EQ(Title(), "Latitude(error in seconds)");
}

TEST_P(CoordinatesPage, HemisphereRowsAndTheChosenRowInTheText) {
  // The third case starts on row 1, so the switch is tried in both directions. The expected texts
  // are the padded ones: degrees "2" come back as "002".
  struct {
    const char* text;
    const char* rows[2];
    int selected;
    const char* other;  // the text rebuilt with the other row
  } cases[] = {
      {kDdmNorth, {"N", "S"}, 0, "41\xC2\xBA 23.456' S"},
      {kDmsEast, {"E", "W"}, 0, "002\xC2\xBA 10' 30.5'' W"},
      {"3\xC2\xBA"
       "05'10.2\"W",
       {"E", "W"},
       1,
       "003\xC2\xBA 05' 10.2'' E"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_NE(OpenPage(c.text), nullptr);
    TPDAUIEngineElementComboBox* combo = page->cbbDirection;
    // Must hold before the two rows are read by index.
    ASSERT_EQ(combo->listBox->items.count, 2);
    EXPECT_STREQ(combo->listBox->items[0].label.c_str(), c.rows[0]);
    EXPECT_STREQ(combo->listBox->items[1].label.c_str(), c.rows[1]);
    EXPECT_EQ(combo->GetSelectedIndex(), c.selected);
    EXPECT_TRUE(combo->visible);
    // What choosing a row does: the list sets its selection and the combo raises its command.
    combo->listBox->selectedIndex = 1 - c.selected;
    TPDAUIEngineCommand changed(combo, "directionChanged");
    page->OnEvent(changed);
    EXPECT_STREQ(combo->value.c_str(), c.rows[1 - c.selected]);
    EXPECT_STREQ(page->resultText.c_str(), c.other);
    Tap(page->btnCancel);
    RunFor(300);
  }
}

TEST_P(CoordinatesPage, PlainNumberHasOneFieldAndNoHemisphere) {
  ASSERT_NE(OpenPage("-3"), nullptr);
  EXPECT_EQ(page->format, PlainNumber);
  EXPECT_EQ(Field(1), "-000003");
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(page->txtValue[i]->visible);
  EXPECT_FALSE(page->cbbDirection->visible);
  // "-000003" has seven characters, the sign included, so six steps from caret 0 reach the last
  // one, and the 7 typed there replaces the 3.
  for (int i = 0; i < 6; ++i) TapKey("right");
  EXPECT_EQ(Where(), std::make_pair(1, 6));
  EXPECT_FALSE(page->kbbKeyboardBox->rightKey->enabled);
  TapDigits("7");
  EXPECT_EQ(Field(1), "-000007");
  EXPECT_TRUE(page->btnOk->enabled) << "a plain number is never flagged";
}

TEST_P(CoordinatesPage, OkHandsTheRebuiltTextToTheOpenerAndCancelNothing) {
  std::vector<std::pair<int, std::string>> replies;
  // The text is copied while the closing page still exists, as the checks run after the page has
  // gone. Other commands return false, so the handler claims only this page's reply.
  RootFake()->onEvent = [&](TPDAUIEngineCommand& command) {
    if (command.name.Strcmp("showCoordinatesInputBoxEnd") != 0) return false;
    auto* closed = dynamic_cast<TPageCoordinatesInputBox*>(command.sender);
    replies.emplace_back(command.result, closed != nullptr ? closed->resultText.c_str() : "?");
    return true;
  };
  ASSERT_NE(OpenPage(kDdmNorth), nullptr);
  TapDigits("40");
  Tap(page->btnOk);
  RunFor(300);
  ASSERT_NE(OpenPage(kDdmNorth), nullptr);
  TapDigits("40");
  Tap(page->btnCancel);
  RunFor(300);
  // The handler holds a reference to the local `replies`, so it is removed before that goes out of
  // scope.
  RootFake()->onEvent = nullptr;
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[0], std::make_pair(1, std::string("40\xC2\xBA 23.456' N")));
  // Cancel sends a reply too. The opener tells it from OK by the result, 0 instead of 1.
  EXPECT_EQ(replies[1].first, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, CoordinatesPage,
                         testing::Values(platform::DisplayConfig{240, 320, 96},
                                         platform::DisplayConfig{480, 800, 192}));

}  // namespace
}  // namespace app_test
