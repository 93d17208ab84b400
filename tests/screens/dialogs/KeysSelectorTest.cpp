// The key assignment page on a key file of the test's own in a program folder of its own:
// row titles, combo values, the offered list, what "ok" writes (only the chosen commands
// change, and the key delivers its new command after the key file is read again), the unchanged
// saves, a refused write and the question on "cancel".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/MenuPagesFixture.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/win32/UserTypes.h"
#include "platform/win32/WriteWhole.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/dialogs/PageInputComboBox.h"
#include "screens/dialogs/PageKeysSelector.h"
#include "uiengine/KeysManager.h"
#include "uiengine/widgets/ComboBox.h"
#include "uiengine/widgets/Label.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

// Runs the key assignment page against a key file written into a temporary program folder and
// compares what the page saves with what it was given. The KeysSelector fixture passes the text
// below through the keys manager once and keeps the outcome as input, the baseline for later
// comparisons. A test calls Show, picks commands with Choose, ends the page with a tap or Raise,
// and reads LmKeys.cxml back through Saved. The helpers work on the page member, so Show has to
// come first. Since the UI engine frees a closed page, its result is also kept in freedWith.
const char kKeyText[] =
    "<keysDefinitions>\n"
    "  <keyReplace from=\"112\" to=\"193\" comments=\"F1\"/>\n"
    "  <keyDefinition key=\"193\" when=\"press\" onlyInPages=\"*\" break=\"true\" "
    "command=\"OrvaEngCommand:550\""
    " editable=\"true\" title=\"Button 1 short\"/>\n"
    "  <keyDefinition key=\"194\" when=\"longpressed\" onlyInPages=\"*\" break=\"true\" command=\"\""
    " editable=\"true\" title=\"Button 2 long\"/>\n"
    "  <keyDefinition key=\"195\" when=\"press\" onlyInPages=\"*\" break=\"true\" "
    "command=\"OrvaEngCommand:12\""
    " editable=\"false\" title=\"Fixed\"/>\n"
    "  <keyDefinition key=\"196\" when=\"press\" onlyInPages=\"*\" break=\"true\" command=\"showPageVolume\""
    " editable=\"true\" title=\"Volume\"/>\n"
    "</keysDefinitions>\n";

// Reads in binary so that comparisons see the exact bytes. A missing file gives an empty string,
// just as an empty file does.
std::string Read(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// A newline at the end of the text adds no empty last line: "a\nb\n" gives two lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// The line without its command attribute.
std::string WithoutCommand(std::string line) {
  // The searched text is 10 characters long, so at + 10 is the first character of the value and
  // the search from there finds its closing quote. That quote goes too: key="1" command="A" x="2"
  // becomes key="1" x="2".
  const size_t at = line.find(" command=\"");
  if (at == std::string::npos) return line;
  const size_t end = line.find('"', at + 10);
  return line.erase(at, end + 1 - at);
}

// Gives the value between the quotes. A line without the attribute and a line with an empty
// command both give an empty string.
std::string CommandOf(const std::string& line) {
  const size_t at = line.find(" command=\"");
  if (at == std::string::npos) return "";
  const size_t end = line.find('"', at + 10);
  return line.substr(at + 10, end - at - 10);
}

// Used as the write hook: deleting the temporary file it is handed makes the save fail, so the
// refused write needs no special file permissions.
void RemoveTemporary(const std::string& temporaryPath) {
  fs::remove(temporaryPath);
}

// The last page's close result once the UI engine freed it (-1 not closed); it outlives
// the fixture, whose end frees the pages still open.
int freedWith = -2;

// The page with its close result kept when the UI engine frees it.
class RecordingKeysSelector : public TPageKeysSelector {
 public:
  // The pointer is written when the page is destroyed, so its target has to outlive the page. The
  // parameter hides the global of the same name.
  RecordingKeysSelector(TLumtraApp* application, int* freedWith)
      : TPageKeysSelector(application), freedWith_(freedWith) {}
  // The base part is still alive in this body, so closed and result can be read here for the last
  // time.
  ~RecordingKeysSelector() override { *freedWith_ = closed ? result : -1; }

 private:
  int* freedWith_;
};

class KeysSelector : public MenuPagesTest {
 protected:
  // Sets up the folder before any page exists. LmKeys.cxml is not created here, so a test that
  // finds it knows that a save wrote it, unless the test wrote it itself.
  explicit KeysSelector(platform::DisplayConfig screen = {240, 320, 96}) : MenuPagesTest(screen) {
    folder = temp / "program";
    fs::create_directories(folder);
    // The file as the keys manager writes it, so that a save without changes is identical.
    const std::string source = temp / "source.cxml";
    std::ofstream(source) << kKeyText;
    // Load, save and load again: the handwritten text may differ in layout from what the manager
    // writes, and a byte comparison against it would then fail without any real change.
    EXPECT_TRUE(ui().keysManager.Load(source.c_str()));
    EXPECT_TRUE(ui().keysManager.Save((folder + "/LmKeys_D.cxml").c_str()));
    EXPECT_TRUE(ui().keysManager.Load((folder + "/LmKeys_D.cxml").c_str()));
    input = Read(folder + "/LmKeys_D.cxml");
    TStringNomFitx::SetProgramFolder(folder.c_str());
    // Registers the recording page under the real page's name, so the page opened by the command
    // is the recording one too.
    app->screens.Register("TPageKeysSelector", [](TLumtraApp* application, const TScreenArguments&) {
      return new RecordingKeysSelector(application, &freedWith);
    });
  }
  // The hook is not tied to a fixture object, so it is taken out here or the next test's writes
  // would fail as well.
  ~KeysSelector() override { platform::SetWriteWholeHookForTesting(nullptr); }

  // Replaces the page member with a new page. An earlier page may still be open beneath it, and a
  // closed one may already be freed.
  TPageKeysSelector* Show() {
    page = static_cast<TPageKeysSelector*>(app->CreateScreen("TPageKeysSelector", {}));
    page->closeCommand.name = "pageKeysSelectorEnd";
    ui().ShowPage(page, nullptr);
    RunFor(500);
    return page;
  }
  int Rows() { return page->rptRepeater->children.count; }
  TPDAUIEngineElement* Row(int i) { return page->rptRepeater->children[i]; }
  std::string Title(int i) { return Find(Row(i), "lblElementTitle")->label.c_str(); }
  // Null when the row has no such element or it is of another type.
  TPDAUIEngineElementComboBox* Combo(int i) {
    return dynamic_cast<TPDAUIEngineElementComboBox*>(Find(Row(i), "cbbElementCommand"));
  }
  // Opens the combo's list page as a tap would, or closes it with "cancel".
  TPageInputComboBox* OpenList(int row) {
    // Returns null if the page on top afterwards is not a combo list page, so callers check it
    // before use.
    Combo(row)->ShowList();
    RunFor(100);
    return dynamic_cast<TPageInputComboBox*>(Top());
  }
  void CloseList(TPageInputComboBox* chooser) {
    TPDAUIEngineCommand cancel(nullptr, "cancel");
    chooser->OnEvent(cancel);
    RunFor(100);
  }
  // Chooses the offered command at `index` on the combo's list page.
  void Choose(int row, int index) {
    // The index is a position in OfferedCommands, not a command number: 0 is "(none)" and 18 is
    // command 550. A failed ASSERT leaves this helper but not the test that called it.
    TPageInputComboBox* chooser = OpenList(row);
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(Combo(row)->listBox->items.count, 28);
    chooser->lstItems->selectedIndex = index;
    TPDAUIEngineCommand ok(nullptr, "ok");
    chooser->OnEvent(ok);
    RunFor(100);
    // The list page has to be gone and the choice carried over to the combo before the test goes
    // on.
    ASSERT_EQ(Top(), page);
    ASSERT_EQ(Combo(row)->GetSelectedIndex(), index);
  }
  // Hands the event straight to the page. This reaches "ok" even while btnOk is disabled, as it is
  // before anything is chosen.
  void Raise(const char* name) {
    TPDAUIEngineCommand command(nullptr, name);
    page->OnEvent(command);
  }
  std::string Saved() { return Read(folder + "/LmKeys.cxml"); }

  std::string folder;
  std::string input;
  TPageKeysSelector* page = nullptr;
};

// Four definitions give three rows, because "Fixed" is not editable. The combos show the three
// forms of a command: a name for 550, "(none)" for an empty one, and the raw text for one that is
// not among those offered.
TEST_F(KeysSelector, RowsForEditableKeysWithTheirTitlesAndCommands) {
  Show();
  ASSERT_EQ(Rows(), 3);
  EXPECT_EQ(Title(0), "Button 1 short press:");
  EXPECT_EQ(Title(1), "Button 2 long press:");
  EXPECT_EQ(Title(2), "Volume:");
  EXPECT_STREQ(Combo(0)->value.c_str(), "Screenshot");
  EXPECT_STREQ(Combo(1)->value.c_str(), "(none)");
  EXPECT_STREQ(Combo(2)->value.c_str(), "showPageVolume");
  auto* label = dynamic_cast<TPDAUIEngineElementLabel*>(Find(Row(0), "lblElementTitle"));
  ASSERT_NE(label, nullptr);
  // Two empty ids would also compare equal, so the id is first required to have a length.
  EXPECT_GT(Combo(0)->id.Length(), 0);
  EXPECT_STREQ(label->forId.c_str(), Combo(0)->id.c_str());
  EXPECT_FALSE(page->btnOk->enabled);
  SaveScreen("pageKeysSelector-" + std::to_string(display->Width()));
}

// A combo has no selected index until its list has been opened, so the selections are read after
// OpenList.
TEST_F(KeysSelector, TheListOffersEveryCommandByNameWithTheCurrentOneSelected) {
  Show();
  TPDAUIEngineElementComboBox* combo = Combo(0);
  EXPECT_EQ(combo->GetSelectedIndex(), -1) << "nothing chosen before the list opens";
  TPageInputComboBox* chooser = OpenList(0);
  ASSERT_NE(chooser, nullptr);
  TPDAUIEngineElementListBox& list = *combo->listBox;
  ASSERT_EQ(list.items.count, 28);
  EXPECT_STREQ(list.items[0].label.c_str(), "(none)");
  // Starts at 1 because entry 0 was checked above. The value of an entry is its index, which is
  // how a selection leads back to a command number.
  for (int i = 1; i < list.items.count; i++) {
    EXPECT_GT(list.items[i].label.Length(), 0) << "command " << TPageKeysSelector::OfferedCommands()[i];
    EXPECT_EQ(list.items[i].value, i);
  }
  EXPECT_EQ(TPageKeysSelector::OfferedCommands()[combo->GetSelectedIndex()], 550);
  CloseList(chooser);
  chooser = OpenList(1);
  EXPECT_EQ(Combo(1)->GetSelectedIndex(), 0);
  CloseList(chooser);
  chooser = OpenList(2);
  EXPECT_EQ(Combo(2)->GetSelectedIndex(), -1) << "no offered command has that text";
  CloseList(chooser);
}

// The choices give key 193 no command, key 194 command 550 and key 196 command 193. The changed
// lines are gathered in file order, so the expected list also shows that each choice reached its
// own key.
TEST_F(KeysSelector, OkWritesOnlyTheChosenCommandsAndTheKeyFiresThem) {
  Show();
  Choose(0, 0);   // none
  Choose(1, 18);  // 550
  Choose(2, 1);   // 193
  EXPECT_TRUE(page->btnOk->enabled);
  Tap(page->btnOk);
  EXPECT_EQ(ResultWhenClosed(page, 200), 1);
  const std::vector<std::string> before = Lines(input), after = Lines(Saved());
  ASSERT_EQ(before.size(), after.size());
  std::vector<std::string> changed;
  for (size_t i = 0; i < before.size(); i++) {
    // Apart from the command attribute, the lines have to match exactly, the line of the fixed key
    // among them.
    EXPECT_EQ(WithoutCommand(before[i]), WithoutCommand(after[i]));
    if (before[i] != after[i]) changed.push_back(CommandOf(after[i]));
  }
  EXPECT_EQ(changed, (std::vector<std::string>{"", "OrvaEngCommand:550", "OrvaEngCommand:193"}));
  // Read again as a start does, the key runs its new command.
  RunFor(100);
  ui().keysManager.definitions.Vacia(true);
  ASSERT_TRUE(ui().keysManager.Load((folder + "/LmKeys.cxml").c_str()));
  RootEvents().clear();
  // VK_F1 is 112, which the file's keyReplace turns into 193, the key whose command was emptied.
  // Command 550 now belongs to a long press of 194, so it must not run here.
  Key(VK_F1);  // its command removed
  RunFor(100);
  Key(196);
  RunFor(100);
  const std::vector<std::string>& events = RootEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), "OrvaEngCommand:193"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "OrvaEngCommand:550"), 0);
}

// A save happens in both passes, and its bytes equal the input. In the second pass even the choice
// made in row 0 is not written, because with row 2 disabled the rows no longer match the editable
// keys.
TEST_F(KeysSelector, SavesUnchangedWithoutChoicesOrWhenRowsAndKeysDoNotPair) {
  for (bool disableRow : {false, true}) {
    SCOPED_TRACE(disableRow ? "a row disabled by the skin" : "nothing chosen");
    // Removes the first pass's file, so that the second pass cannot succeed by reading it.
    fs::remove(folder + "/LmKeys.cxml");
    Show();
    if (disableRow) {
      Choose(0, 1);
      Combo(2)->enabled = false;
    }
    Raise("ok");
    EXPECT_EQ(ResultWhenClosed(page, 200), 1);
    EXPECT_EQ(Saved(), input);
  }
}

// The page closes with 1 although the write failed; the warning is how the user learns of it. The
// closed page is examined before time runs on, as the UI engine may free it after that.
TEST_F(KeysSelector, ARefusedWriteWarnsClosesWithOneAndKeepsTheOldFile) {
  std::ofstream(folder + "/LmKeys.cxml") << input;
  platform::SetWriteWholeHookForTesting(&RemoveTemporary);
  Show();
  Choose(0, 2);
  Raise("ok");
  EXPECT_TRUE(page->closed);
  EXPECT_EQ(page->result, 1);
  EXPECT_EQ(Saved(), input);
  RunFor(200);
  auto* box = dynamic_cast<TPageMessageBox*>(Top());
  ASSERT_NE(box, nullptr) << "a warning";
  EXPECT_EQ(box->kind, MessageBoxWarning);
  EXPECT_NE(std::string(box->text.c_str()).find("LmKeys.cxml"), std::string::npos);
  // Cleared just before the answer, so an End call found below could only come from closing this
  // box.
  engine_test::ClearRecorded();
  Tap(box->FindElementById("btnYes", true));
  RunFor(100);
  EXPECT_NE(Top(), box);
  EXPECT_TRUE(engine_test::RecordedLines(engine_test::CallKind::End).empty())
      << "the page's own warning answers nobody in the engine";
}

// With "No" the page stays open, and the next round shows a new page above it.
TEST_F(KeysSelector, CancelAfterAChangeAsks) {
  Show();
  Raise("cancel");
  EXPECT_EQ(ResultWhenClosed(page, 200), 0) << "nothing changed: closes at once";
  for (int answer : {MessageBoxAnswerNo, MessageBoxAnswerYes}) {
    SCOPED_TRACE(answer);
    Show();
    Choose(1, 3);
    Raise("cancel");
    RunFor(200);
    auto* box = dynamic_cast<TPageMessageBox*>(Top());
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->text.c_str(), "Discard the changes?");
    box->answer = answer;
    box->CloseWithAnswer(static_cast<uint8_t>(answer));
    RunFor(200);
    if (answer == MessageBoxAnswerYes) {
      EXPECT_FALSE(Showing(page));
      // The page may be freed by now, so the result comes from freedWith and not from the page.
      EXPECT_EQ(freedWith, 0);
    } else {
      EXPECT_TRUE(Showing(page));
    }
  }
  EXPECT_FALSE(fs::exists(folder + "/LmKeys.cxml")) << "cancel writes nothing";
}

class KeysSelectorLarge : public KeysSelector {
 protected:
  // The same setup on a screen of 480 by 800.
  KeysSelectorLarge() : KeysSelector({480, 800, 192}) {}
};

TEST_F(KeysSelectorLarge, RowsAndTheListPageFitTheLargeScreen) {
  Show();
  ASSERT_EQ(Rows(), 3);
  const TRectIG list = page->rptRepeater->GetScreenRect();
  // Checks that the combos lie within the list's height, so no row is cut off at the top or
  // bottom.
  for (int i = 0; i < Rows(); i++) {
    const TRectIG row = Combo(i)->GetScreenRect();
    EXPECT_GE(row.top, list.top);
    EXPECT_LE(row.bottom, list.bottom);
  }
  SaveScreen("pageKeysSelector-480");
  TPageInputComboBox* chooser = OpenList(0);
  ASSERT_NE(chooser, nullptr);
  SaveScreen("pageKeysSelector-list-480");
  CloseList(chooser);
}

TEST_F(KeysSelector, CommandFiveFortySixOpensThePage) {
  app->ExecuteCommand(cmdSelectKeys, nullptr, -1);
  RunFor(300);
  // Stored in the member because Rows and Raise work on it; this page was not made by Show.
  page = dynamic_cast<TPageKeysSelector*>(Top());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Rows(), 3);
  Raise("cancel");
  EXPECT_EQ(ResultWhenClosed(page, 200), 0);
}

}  // namespace
}  // namespace app_test
