// The full-screen text entry typed on its own keyboard: the keys' states along the text,
// the number rules, copy and paste, cancel and answers for each kind of opener, the
// target text box of a skin page (title, write-back, password, rebuilt away) and the
// device with hardware keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/ElementoGPS.h"
#include "platform/engine/TextEntryCommands.h"
#include "platform/win32/Clipboard.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Utf.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/dialogs/PageInputBox.h"
#include "screens/dialogs/PageInputSaveFiles.h"
#include "tests/screens/dialogs/TextEntryFixture.h"
#include "uiengine/widgets/CheckBox.h"
#include "uiengine/widgets/Label.h"

namespace app_test {
namespace {

// The inherited constructor lets the derived fixtures pick another screen size.
class InputBoxTest : public TextEntryTest {
 protected:
  using TextEntryTest::TextEntryTest;

  // Opens the page the way the engine does, through its text request. The record is cleared once
  // the page is up, so EndInputTexts later lists only answers given after opening. Returns null,
  // with a failure noted, when another page is on top.
  TPageInputBox* OpenForEngine(const char* value = "", int kind = TextInput) {
    engine_test::RaiseInputText(app->engine, "Name", "Type it", value, kind, false);
    Pump();
    auto* page = dynamic_cast<TPageInputBox*>(Top());
    EXPECT_NE(page, nullptr);
    engine_test::ClearRecorded();
    return page;
  }
  static std::string Value(TPageInputBox* page) { return page->txtValue->value.c_str(); }
  // back, left and right as "blr" with '-' for a disabled key.
  static std::string ArrowKeys(TPageInputBox* page) {
    TPDAUIEngineElementKeyboardBox* k = page->kbbKeyboardBox;
    return std::string(k->backKey->enabled ? "b" : "-") + (k->leftKey->enabled ? "l" : "-") +
           (k->rightKey->enabled ? "r" : "-");
  }
};

TEST_F(InputBoxTest, TypesOnItsKeysWithTheArrowKeysFollowingTheCaret) {
  TPageInputBox* page = OpenForEngine();
  EXPECT_EQ(std::string(page->lblTitle->label.c_str()), "Name");
  EXPECT_TRUE(page->kbbKeyboardBox->visible);
  EXPECT_EQ(page->focus, page->txtValue);
  // With no text there is nothing to delete and nowhere to move, so all three keys are off.
  EXPECT_EQ(ArrowKeys(page), "---");
  Type(page->kbbKeyboardBox, "Z\xC3\xBCrich 12");
  EXPECT_EQ(Value(page), "Z\xC3\xBCrich 12");
  EXPECT_EQ(ArrowKeys(page), "bl-");
  EXPECT_TRUE(page->edited);
  SaveScreen("inputBoxTyped-240x320");
  TapKey(page->kbbKeyboardBox->backKey);
  EXPECT_EQ(Value(page), "Z\xC3\xBCrich 1");
  // "Zürich 1" has eight characters, so eight taps bring the caret to the start. There back and
  // left go off and right comes on.
  for (int i = 0; i < 8; i++) TapKey(page->kbbKeyboardBox->leftKey);
  EXPECT_EQ(page->txtValue->caret, 0);
  EXPECT_EQ(ArrowKeys(page), "--r");
  TapKey(page->kbbKeyboardBox->rightKey);
  TapKey(page->kbbKeyboardBox->rightKey);  // over the two-byte character
  // The caret counts bytes: one for "Z" and two for "ü" make 3, although only two characters were
  // passed.
  EXPECT_EQ(page->txtValue->caret, 3);
  EXPECT_EQ(ArrowKeys(page), "blr");
  // Back removes the whole character before the caret, both bytes of it, and so leaves valid text.
  TapKey(page->kbbKeyboardBox->backKey);
  EXPECT_EQ(Value(page), "Zrich 1");
  EXPECT_TRUE(EndInputTexts().empty());
  Tap(page->btnOk);
  Pump();
  // The whole list is compared, so a second answer to the same request would fail as well.
  EXPECT_EQ(EndInputTexts(), std::vector<std::string>{"EndInputText 1 \"Zrich 1\""});
  Tick();
  EXPECT_FALSE(Showing(page));
}

TEST_F(InputBoxTest, NumberInputAllowsOneLeadingMinusAndOneSeparatorAfterTheFirstCharacter) {
  // Each row gives the keys tapped, the resulting text and the number keys still enabled with the
  // caret at the end. After "-" the minus is off and both separators are on; after "12,5" both
  // separators are off, because one is already in the text.
  struct Case {
    std::string keys;     // what is tapped, in order
    std::string text;     // what results
    std::string enabled;  // the character keys enabled at the end
  };
  const std::vector<Case> cases = {
      {"", "", "0123456789-"},        {"-", "-", "0123456789.,"}, {"-1.5", "-1.5", "0123456789"},
      {"12,5", "12,5", "0123456789"}, {"1", "1", "0123456789.,"},  // no "-" after the first character
      {"1.", "1.", "0123456789"},                                  // no second separator
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TPageInputBox* page = OpenForEngine("", NumberInput);
    ASSERT_NE(page, nullptr);
    std::string allowed;
    for (char ch : c.keys) Type(page->kbbKeyboardBox, std::string(1, ch));
    EXPECT_EQ(Value(page), c.text);
    std::string enabled = EnabledKeys(page->kbbKeyboardBox);
    // Only the characters that matter for numbers are kept, so other enabled keys do not disturb
    // the comparison. Both sides are then sorted, which makes the order in the table irrelevant.
    for (char ch : std::string("0123456789-.,"))
      if (enabled.find(ch) != std::string::npos) allowed += ch;
    std::string sortedExpected = c.enabled, sortedAllowed = allowed;
    std::sort(sortedExpected.begin(), sortedExpected.end());
    std::sort(sortedAllowed.begin(), sortedAllowed.end());
    EXPECT_EQ(sortedAllowed, sortedExpected);
    // A separator first is refused: with the caret back at 0 the separators go off.
    if (!c.text.empty() && c.text[0] != '-') {
      // The caret is moved directly, so the page has to be told to work out its keys again through
      // "refreshkeys". The row "1" is the telling one: its separators were enabled at the end of
      // the text and must go off at the start. In "12,5" and "1." they were off already.
      page->txtValue->caret = 0;
      page->OnEvent(*std::make_unique<TPDAUIEngineCommand>(nullptr, "refreshkeys"));
      std::string atStart = EnabledKeys(page->kbbKeyboardBox);
      EXPECT_EQ(atStart.find('.'), std::string::npos);
      EXPECT_EQ(atStart.find(','), std::string::npos);
    }
    // OK answers this round's request before the next round raises its own.
    Tap(page->btnOk);
    Pump();
  }
}

TEST_F(InputBoxTest, CopiesAndPastesThroughTheClipboardWhenTheSettingAllows) {
  // The setting is changed while no input page is open, and each value is checked on a newly
  // opened page.
  app->engine.config.showCopyPasteButtons = false;
  TPageInputBox* page = OpenForEngine("abc");
  EXPECT_FALSE(page->btnCopy->visible);
  EXPECT_FALSE(page->btnPaste->visible);
  Tap(page->btnCancel);
  Tick();

  app->engine.config.showCopyPasteButtons = true;
  page = OpenForEngine("abc");
  ASSERT_TRUE(page->btnCopy->visible);
  EXPECT_TRUE(page->btnCopy->enabled);  // the start text comes selected
  Tap(page->btnCopy);
  Pump();
  EXPECT_EQ(std::string(ui().GetClipboardText().c_str()), "abc");
  // The left key drops the selection and puts the caret between "b" and "c". Pasting "abc" there
  // gives "ab" + "abc" + "c", the "ababcc" expected below. With the selection still in place the
  // paste would have replaced the text.
  TapKey(page->kbbKeyboardBox->leftKey);
  EXPECT_FALSE(page->btnCopy->enabled);  // nothing selected now
  RunFor(300);
  Tap(page->btnPaste);
  Pump();
  EXPECT_EQ(Value(page), "ababcc");
  EXPECT_FALSE(page->edited);  // a paste alone never asks before cancelling
  RunFor(300);
  Tap(page->btnCancel);
  Pump();
  // A cancelled request still reports the text as it stood, with 0 as the result.
  EXPECT_EQ(EndInputTexts(), std::vector<std::string>{"EndInputText 0 \"ababcc\""});
  Tick();
  EXPECT_FALSE(Showing(page));
}

// Who opened the page, what was done on it and how the "{E318}" question was answered.
enum class Opener { Engine, Screen, TextBox };
// Of these only Typed makes cancel ask; the other three close the page at once.
enum class Done { Nothing, CaretOnly, PasteOnly, Typed };

class CancelTest : public InputBoxTest {
 protected:
  // Opens the page with the start text "ab" for one of three openers: the engine's request, a
  // screen that wants a "dialogEnd" reply, or a text box on the root page. Only the last sets
  // target. The record is cleared at the end, so that only the answers to this opening are
  // counted.
  TPageInputBox* Open(Opener opener) {
    if (opener == Opener::Engine) return OpenForEngine("ab");
    if (opener == Opener::Screen) {
      TPDAUIEngineCommand reply(nullptr, "dialogEnd");
      app->ShowInputBox("T", "", "ab", TextInput, &reply, false);
    } else {
      target = static_cast<TPDAUIEngineElementTextBox*>(ui().CreateElement("textbox"));
      target->value = "ab";
      target->onCommand = "targetDone";
      root->AddChild(target, nullptr, nullptr);
      root->Relayout();
      // As a skin text box asks when tapped without hardware keys.
      ui().CallbackShowTextInputPage(ui().callbackUserData, target, 0);
    }
    Pump();
    engine_test::ClearRecorded();
    return dynamic_cast<TPageInputBox*>(Top());
  }
  // Done::Nothing matches no branch and leaves the page untouched.
  void Do(TPageInputBox* page, Done done) {
    if (done == Done::CaretOnly) TapKey(page->kbbKeyboardBox->leftKey);
    if (done == Done::PasteOnly) {
      ui().CopyToClipboard("x");
      // The paste is sent as the page's own command, so it does not depend on the paste button
      // being shown.
      page->OnEvent(*std::make_unique<TPDAUIEngineCommand>(nullptr, "paste"));
    }
    if (done == Done::Typed) Type(page->kbbKeyboardBox, "Q");
  }
  // Non-null only while a round with Opener::TextBox runs; the test uses it to decide whether
  // there is a box to check and remove.
  TPDAUIEngineElementTextBox* target = nullptr;
};

// Runs every opener with every action and both answers, 24 rounds in all. The rules it holds: the
// engine gets exactly one answer however the page was opened, a screen also gets its reply, and a
// target box changes only on OK.
TEST_F(CancelTest, AsksFirstOnlyAfterTypingAndAnswersTheEngineOnceWhenItCloses) {
  for (Opener opener : {Opener::Engine, Opener::Screen, Opener::TextBox}) {
    for (Done done : {Done::Nothing, Done::CaretOnly, Done::PasteOnly, Done::Typed}) {
      // The answer matters only after typing. In the other rounds no question appears, and both
      // values must lead to the same result.
      for (bool yes : {true, false}) {
        SCOPED_TRACE(testing::Message()
                     << "opener " << int(opener) << " done " << int(done) << " yes " << yes);
        replies.clear();
        TPageInputBox* page = Open(opener);
        ASSERT_NE(page, nullptr);
        Do(page, done);
        // Read now, because the page is closed by the time the answer is compared with it.
        std::string text = Value(page);
        RunFor(300);
        Tap(page->btnCancel);
        Pump();
        const bool asks = done == Done::Typed;
        // Without a question the top page is still the input page, so the cast gives null.
        auto* question = dynamic_cast<TPageMessageBox*>(Top());
        ASSERT_EQ(question != nullptr, asks);
        if (asks) {
          EXPECT_EQ(std::string(question->text.c_str()), "Discard the changes?");
          RunFor(300);
          Tap(yes ? question->btnYes : question->btnNo);
          Pump();
        }
        // The page stays only when it asked and the answer was no.
        const bool closes = !asks || yes;
        Tick();
        EXPECT_EQ(Showing(page), !closes);
        if (closes) {
          // The engine is told even when a screen or a text box opened the page.
          EXPECT_EQ(EndInputTexts(), std::vector<std::string>{"EndInputText 0 \"" + text + "\""});
          // Only a screen gave a reply command, so the other openers must leave the list empty.
          EXPECT_EQ(replies, opener == Opener::Screen ? std::vector<int>{0} : std::vector<int>{});
          if (target != nullptr) {
            EXPECT_EQ(std::string(target->value.c_str()), "ab");
          }
        } else {
          // After "No" nothing has been answered and the typed text is intact. OK then has to give
          // the one and only answer, which shows that the refused cancel left nothing behind.
          EXPECT_TRUE(EndInputTexts().empty());
          EXPECT_EQ(Value(page), text);
          Tap(page->btnOk);
          Pump();
          EXPECT_EQ(EndInputTexts(), std::vector<std::string>{"EndInputText 1 \"" + text + "\""});
          Tick();
          EXPECT_EQ(replies, opener == Opener::Screen ? std::vector<int>{1} : std::vector<int>{});
          if (target != nullptr) {
            EXPECT_EQ(std::string(target->value.c_str()), text);
          }
        }
        RunFor(300);
        if (target != nullptr) {
          // The root page outlives the round, so the box is taken off it. Clearing the pointer
          // makes the rounds of the other openers skip the target checks.
          root->RemoveChild(target);
          target = nullptr;
        }
      }
    }
  }
}

TEST_F(InputBoxTest, WritesTheTargetBoxAndClosesEveryPageAboveTheRootWithCloseAll) {
  // A second input page, without a target of its own, serves as the page between the root and the
  // one under test. It carries the target box, so close-all has more than one page to remove.
  auto* middle = app->CreateScreen("TPageInputBox",
                                   {DString("Middle"), DString(), DString(),
                                    static_cast<TPDAUIEngineElementTextBox*>(nullptr), 0, false, false});
  ui().ShowPage(middle, nullptr);
  Pump();
  // No title is passed below, so the page takes it from the label whose forId names the target.
  // The second label points elsewhere and must not be picked.
  auto* label = static_cast<TPDAUIEngineElementLabel*>(ui().CreateElement("label"));
  label->label = "Home: town:";
  label->forId = "txtTarget";
  auto* other = static_cast<TPDAUIEngineElementLabel*>(ui().CreateElement("label"));
  other->label = "Other";
  other->forId = "txtElse";
  auto* target = static_cast<TPDAUIEngineElementTextBox*>(ui().CreateElement("textbox"));
  target->id = "txtTarget";
  target->value = "old";
  target->onCommand = "targetDone";
  for (TPDAUIEngineElement* e :
       {static_cast<TPDAUIEngineElement*>(label), static_cast<TPDAUIEngineElement*>(other),
        static_cast<TPDAUIEngineElement*>(target)})
    middle->AddChild(e, nullptr, nullptr);
  middle->Relayout();
  int raised = 0;
  std::function<bool(TPDAUIEngineCommand&)> count = [&](TPDAUIEngineCommand& c) {
    if (c.name.Strcmp("targetDone") == 0) raised++;
    return false;
  };
  RootFake()->onEvent = count;
  // The last argument asks for every page above the root to close on OK; the next test passes
  // false.
  app->ShowInputBoxForTextBox("", "", target, TextInput, true);
  Pump();
  auto* page = dynamic_cast<TPageInputBox*>(Top());
  ASSERT_NE(page, nullptr);
  // Each colon becomes a space: "Home: town:" turns into "Home", two spaces, "town" and a final
  // space.
  EXPECT_EQ(std::string(page->lblTitle->label.c_str()), "Home  town ");
  EXPECT_EQ(Value(page), "old");
  Type(page->kbbKeyboardBox, "X");  // the start text was selected: typing replaces it
  Tap(page->btnOk);
  Pump();
  // The target sits on the middle page, which is about to close, so its value is read before time
  // runs on.
  EXPECT_EQ(std::string(target->value.c_str()), "X");
  RunFor(200);
  // Both the input page and the middle page are gone.
  EXPECT_EQ(StackDepth(), 1);
  EXPECT_EQ(Top(), root);
}

// The input page can outlive the box it was opened for. OK must then leave that box alone and
// still answer the engine and close.
TEST_F(InputBoxTest, NeverWritesATargetItsPageRebuiltAwayAndMasksAPassword) {
  auto* target = static_cast<TPDAUIEngineElementTextBox*>(ui().CreateElement("textbox"));
  target->value = "secret";
  target->showAsteriscs = true;
  root->AddChild(target, nullptr, nullptr);
  root->Relayout();
  app->ShowInputBoxForTextBox("", "", target, TextInput, false);
  Pump();
  auto* page = dynamic_cast<TPageInputBox*>(Top());
  ASSERT_NE(page, nullptr);
  // The masking is taken over from the target, so the password is not shown in clear on the
  // full-screen page either.
  EXPECT_TRUE(page->txtValue->showAsteriscs);
  // Neither a title nor a label for the box exists here, so the page falls back to the
  // application's name.
  EXPECT_EQ(std::string(page->lblTitle->label.c_str()), "Lumtra");  // "{E1}"
  EXPECT_FALSE(page->btnCopy->enabled);  // the whole text is selected, yet never copied
  root->RemoveChild(target);             // the page below rebuilds its rows
  Type(page->kbbKeyboardBox, "Q");
  Tap(page->btnOk);
  Pump();
  // The typed text still reaches the engine although there is no box left to write.
  EXPECT_EQ(EndInputTexts(), std::vector<std::string>{"EndInputText 1 \"Q\""});
  Tick();
  EXPECT_FALSE(Showing(page));
}

class SmallInputBoxTest : public InputBoxTest {
 protected:
  // A square screen; the page hides its keyboard on it, while 240x320 and 480x800 show it.
  SmallInputBoxTest() : InputBoxTest({240, 240, 96}) {}
};

TEST_F(SmallInputBoxTest, HidesTheKeyboardAndTakesTheHardwareKeys) {
  TPageInputBox* page = OpenForEngine();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->kbbKeyboardBox->visible);
  // The characters come in as platform text input, not as taps, and must reach the text box
  // without the on-screen keys.
  platform::input::Text(u"Ab1");
  Pump();
  EXPECT_EQ(Value(page), "Ab1");
}

}  // namespace
}  // namespace app_test

namespace app_test {
namespace {

// The stand-in's rename asks through the text request; answered with taps it renames the
// element and marks it changed, so the save-files page offers it ticked.
// A skin that puts a label where a page needs a text box: the page names the element in a
// message and gives up, answering as cancelled, instead of using the label as a text box.
TEST_F(InputBoxTest, ASkinGivingAnotherKindOfElementIsRefusedWithAMessage) {
  struct Case {
    const char* pageFile;
    const char* id;
    // Each page has its own way in: the engine's text request for the first, a command with
    // parameters for the second.
    std::function<void()> open;
    // The answers expected after giving up. The text request has to be answered as cancelled with
    // its start text, or the engine would go on waiting; the login page owes no such answer.
    std::vector<std::string> ends;
  };
  const Case cases[] = {
      {"pageInputBox.xml",
       "txtValue",
       [&] { engine_test::RaiseInputText(app->engine, "Name", "Type it", "start", TextInput, false); },
       {"EndInputText 0 \"start\""}},
      {"pageLoginPasswordInputBox.xml",
       "txtPassword",
       [&] {
         DString parameters("/service=Dropbox /command=4303 /fitx=a!@");
         app->ExecuteCommand(cmdLoginPassword, nullptr, 0, &parameters);
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pageFile);
    const std::string file = temp / (std::string("skins/default/") + c.pageFile);
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    // Kept so that the skin file can be put back at the end of the round.
    const std::string original = text.str();
    std::string xml = original;
    const std::string from = std::string("<textbox id=\"") + c.id + "\"";
    ASSERT_NE(xml.find(from), std::string::npos);
    // Only the tag changes and the id stays. The page therefore finds an element under the right
    // id, but one of another kind.
    xml.replace(xml.find(from), from.size(), std::string("<label id=\"") + c.id + "\"");
    std::ofstream(file, std::ios::trunc) << xml;
    // Both logs are emptied before opening, so the single message and the answers checked below
    // belong to this round.
    platform::ResetMessageBoxes();
    engine_test::ClearRecorded();
    c.open();
    Pump();
    Tick();
    EXPECT_EQ(StackDepth(), 1) << "the page gave up";
    const std::vector<platform::MessageBoxRecord> shown = platform::MessageBoxLog();
    ASSERT_EQ(shown.size(), 1u);
    // The message has to name the element, so that whoever made the skin can find it.
    EXPECT_NE(platform::ToUtf8(shown[0].text).find(c.id), std::string::npos)
        << platform::ToUtf8(shown[0].text);
    EXPECT_EQ(EndInputTexts(), c.ends);
    // Giving up must not send the login on with missing input.
    EXPECT_TRUE(engine_test::Recorded(engine_test::CallKind::Execute).empty()) << "nothing sent";
    std::ofstream(file, std::ios::trunc) << original;
  }
}

TEST_F(InputBoxTest, TheEnginesRenameAnsweredByTapsRenamesAndMarksTheElement) {
  TElementoGPS* waypoint = Data().balizas->Child(0);
  // Every element starts unmarked, so the rename is the only thing that can tick a row on the
  // save-files page at the end.
  for (TElementoGPS* list : {Data().balizas, Data().rutas, Data().tracks})
    for (int i = 0; i < list->NumChildren(); ++i) list->Child(i)->modificado = false;
  // The rename command works on the selected element, so the selection comes first.
  Data().selectedElement = waypoint;
  const std::string before = waypoint->name.c_str();

  // Cancelled: nothing changes.
  ASSERT_TRUE(Run(cmdRename));
  Pump();
  auto* page = dynamic_cast<TPageInputBox*>(Top());
  ASSERT_NE(page, nullptr);
  // The request brings the current name as its start text.
  EXPECT_EQ(Value(page), before);
  EXPECT_EQ(std::string(page->lblTitle->label.c_str()), "Rename");
  Tap(page->btnCancel);
  Tick();
  EXPECT_EQ(std::string(waypoint->name.c_str()), before);
  EXPECT_FALSE(waypoint->modificado);

  ASSERT_TRUE(Run(cmdRename));
  Pump();
  page = dynamic_cast<TPageInputBox*>(Top());
  ASSERT_NE(page, nullptr);
  Type(page->kbbKeyboardBox, "MILL");  // replaces the selected start text
  RunFor(300);
  Tap(page->btnOk);
  Tick();
  // The new name and the mark come from the engine's handling of the answer; the page itself only
  // passes the text on.
  EXPECT_EQ(std::string(waypoint->name.c_str()), "MILL");
  EXPECT_TRUE(waypoint->modificado);
  // An answer with no request pending changes nothing.
  app->engine.EndInputText(true, "Other");
  // The request ended with the first answer, so "Other" finds nothing to rename.
  EXPECT_EQ(std::string(waypoint->name.c_str()), "MILL");

  // Opened after the rename, since the rows it offers depend on which elements are marked by then.
  auto* saveFiles = Open<TPageInputSaveFiles>("TPageInputSaveFiles", {0, DString(), DString()});
  ASSERT_NE(saveFiles, nullptr);
  std::vector<std::string> ticked;
  // If boxOptions is not a box the loop does not run, and the comparison with "MILL" fails instead
  // of a null pointer being used.
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(saveFiles->boxOptions);
  for (int i = 0; box != nullptr && i < box->children.count; ++i) {
    auto* check = dynamic_cast<TPDAUIEngineElementCheckBox*>(box->children[i]);
    // Hidden boxes and chkTemplate are left out, so the list holds just the ticked rows that a
    // user sees.
    if (check != nullptr && check != saveFiles->chkTemplate && check->visible && check->checked)
      ticked.push_back(check->label.c_str());
  }
  // Exactly one row: the renamed element under its new name, with no unmarked one ticked beside
  // it.
  EXPECT_EQ(ticked, std::vector<std::string>{"MILL"});
}

}  // namespace
}  // namespace app_test

namespace app_test {
namespace {

class LargeInputBoxTest : public InputBoxTest {
 protected:
  // Twice the density of the 96 used by the other fixtures, so the page is laid out on larger
  // measures.
  LargeInputBoxTest() : InputBoxTest({480, 800, 192}) {}
};

TEST_F(LargeInputBoxTest, TypesOnTheLargeScreenToo) {
  TPageInputBox* page = OpenForEngine("", TextInput);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->kbbKeyboardBox->visible);
  EXPECT_TRUE(page->lblMessage->visible);
  // The same text as on the small screen, with its two-byte character, so the keys must also be
  // hit correctly at this size.
  Type(page->kbbKeyboardBox, "Z\xC3\xBCrich 12");
  EXPECT_EQ(Value(page), "Z\xC3\xBCrich 12");
  SaveScreen("inputBoxTyped-480x800");
}

}  // namespace
}  // namespace app_test
