// The snapshot tool's input scripts: every command with its numbers, key chords, text that
// keeps its blanks and semicolons, comments, and the errors that name the line.
#include <gtest/gtest.h>

#include "platform/win32/UserTypes.h"
#include "tools/snap/SnapScript.h"

namespace {

// One script mixes both separators, a semicolon and a line end, with a trailing comment and an
// empty line, to show that neither of the last two makes a step of its own.
TEST(SnapScript, ReadsEveryCommand) {
  std::vector<SnapStep> steps;
  std::string error;
  ASSERT_TRUE(
      ParseSnapScript("tap 1 2; down 3 4\nmove 5 6 # a comment\nup 7 8\n\ndrag 1 2 3 4 250\n"
                      "drag 1 2 3 4\nwheel 10 20 -3\nwait 500\nkey Shift+Tab PgDn f3 a\n"
                      "type a; b  c\nshot out.png\n",
                      steps, error))
      << error;
  // Two steps come from the first line and one from each command after it. The indexes below
  // depend on this count, so it is asserted.
  ASSERT_EQ(steps.size(), 11u);
  EXPECT_EQ(steps[0].kind, SnapStep::Tap);
  EXPECT_EQ(steps[0].numbers, (std::vector<int>{1, 2}));
  EXPECT_EQ(steps[1].kind, SnapStep::Down);
  EXPECT_EQ(steps[2].kind, SnapStep::Move);
  EXPECT_EQ(steps[3].kind, SnapStep::Up);
  EXPECT_EQ(steps[4].numbers, (std::vector<int>{1, 2, 3, 4, 250}));
  EXPECT_EQ(steps[5].numbers.size(), 4u) << "the drag's time is optional";
  // A wheel amount may be negative, unlike a time, which NamesTheLineOfAnError shows being
  // refused.
  EXPECT_EQ(steps[6].numbers, (std::vector<int>{10, 20, -3}));
  EXPECT_EQ(steps[7].kind, SnapStep::Wait);
  // The chords lie in one flat list, each closed by a 0: Shift+Tab becomes VK_SHIFT, VK_TAB, 0.
  // Names are read without regard to case, so f3 is VK_F1 + 2, and a letter gives the code of its
  // capital.
  EXPECT_EQ(steps[8].keys, (std::vector<unsigned>{VK_SHIFT, VK_TAB, 0, VK_NEXT, 0, VK_F1 + 2, 0,
                                                  static_cast<unsigned>('A')}));
  // A type step takes the rest of its line, so the command after it has to start on a new line.
  EXPECT_EQ(steps[9].text, "a; b  c") << "typed text keeps its blanks and semicolons";
  EXPECT_EQ(steps[10].kind, SnapStep::Shot);
  EXPECT_EQ(steps[10].text, "out.png");
}

TEST(SnapScript, ReadsTheProgramWalksCommands) {
  std::vector<SnapStep> steps;
  std::string error;
  ASSERT_TRUE(
      ParseSnapScript("hold 10 20 900\ncommand 12\ncommand 2434 3\ncommand 205 0 \"a b\"\n"
                      "expect-page TPageMap; expect-text \"Drive 1;3\" # quoted\n"
                      "expect-text Drive 1/3\nrestart\nexpect-end\n",
                      steps, error))
      << error;
  ASSERT_EQ(steps.size(), 9u);
  EXPECT_EQ(steps[0].kind, SnapStep::Hold);
  EXPECT_EQ(steps[0].numbers, (std::vector<int>{10, 20, 900}));
  EXPECT_EQ(steps[1].kind, SnapStep::Command);
  // The second number is filled in by the parser, so a command step has two numbers whether or not
  // the script gave a value.
  EXPECT_EQ(steps[1].numbers, (std::vector<int>{12, -1})) << "without a value the command gets -1";
  EXPECT_FALSE(steps[1].hasText);
  EXPECT_EQ(steps[2].numbers, (std::vector<int>{2434, 3}));
  // hasText tells a command that carries a text from one that has none; steps[1] above is the
  // opposite case.
  EXPECT_TRUE(steps[3].hasText);
  EXPECT_EQ(steps[3].text, "a b");
  EXPECT_EQ(steps[4].kind, SnapStep::ExpectPage);
  EXPECT_EQ(steps[4].text, "TPageMap");
  EXPECT_EQ(steps[5].kind, SnapStep::ExpectText);
  EXPECT_EQ(steps[5].text, "Drive 1;3") << "a ';' between quotes stays in the text";
  // Both steps of a line split by a semicolon carry that line's number: expect-page and this
  // expect-text are the fifth line of the script.
  EXPECT_EQ(steps[5].line, 5);
  EXPECT_EQ(DescribeStep(steps[5]), "line 5 (expect-text \"Drive 1;3\")");
  // Without quotes the text runs on over its blanks.
  EXPECT_EQ(steps[6].text, "Drive 1/3");
  EXPECT_EQ(steps[7].kind, SnapStep::Restart);
  EXPECT_EQ(steps[8].kind, SnapStep::ExpectEnd);
  // The steps that do not need the running program are the hold at coordinates (0) and the two
  // expect-text steps (5 and 6). The command, expect-page, restart and expect-end steps do.
  for (size_t i = 0; i < steps.size(); i++)
    EXPECT_EQ(NeedsProgram(steps[i]), i != 0 && i != 5 && i != 6) << DescribeStep(steps[i]);
}

TEST(SnapScript, TapsAndHoldsNameAnElementByIdOrLabel) {
  std::vector<SnapStep> steps;
  std::string error;
  ASSERT_TRUE(ParseSnapScript(
      "tap btnOk; tap \"Search address\"\nhold boxMap 900; hold \"High Street\" 800\n", steps, error))
      << error;
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].kind, SnapStep::Tap);
  // A bare word is taken as an element's id and a quoted one as its label, with the quotes removed
  // from text.
  EXPECT_EQ(steps[0].target, SnapStep::AtId);
  EXPECT_EQ(steps[0].text, "btnOk");
  // A tap on a named element has no numbers, and a hold keeps only its time, so numbers[0] is the
  // X of a place in one form and the milliseconds in the other. Code that reads numbers must look
  // at target first.
  EXPECT_TRUE(steps[0].numbers.empty());
  EXPECT_EQ(steps[1].target, SnapStep::AtLabel);
  EXPECT_EQ(steps[1].text, "Search address");
  EXPECT_EQ(steps[2].kind, SnapStep::Hold);
  EXPECT_EQ(steps[2].target, SnapStep::AtId);
  EXPECT_EQ(steps[2].numbers, std::vector<int>{900});
  EXPECT_EQ(steps[3].target, SnapStep::AtLabel);
  EXPECT_EQ(steps[3].text, "High Street");
  EXPECT_EQ(steps[3].numbers, std::vector<int>{800});
}

TEST(SnapScript, NamesTheLineOfAnError) {
  // Tap and hold have two forms, and the message depends on the form: "tap 1" starts with a number
  // and is told how many numbers it takes, while "tap btnOk 3" names an element and is told both
  // forms. A number can also be refused for its size, as 99999999 is.
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"tap 1", "line 1: tap takes 2 numbers"},
      {"wait 10\ndrag 1 2 3", "line 2: drag takes 4-5 numbers"},
      {"wheel 1 two 3", "line 1: 'two' is not a number"},
      {"jump 1 2", "line 1: unknown command 'jump'"},
      {"key Hyper", "line 1: unknown key 'Hyper'"},
      {"key", "line 1: key needs a key name"},
      {"type", "line 1: type needs a text"},
      {"wait -5", "line 1: a time cannot be negative"},
      {"tap 1 99999999", "line 1: '99999999' is not a number"},
      {"hold 1 2 -3", "line 1: a time cannot be negative"},
      {"hold 1 2", "line 1: hold takes 3 numbers"},
      {"command", "line 1: command needs a command id"},
      {"command twelve", "line 1: 'twelve' is not a number"},
      {"expect-page", "line 1: expect-page needs a class name"},
      {"expect-page TPageMap TPageMain", "line 1: expect-page takes one class name"},
      {"expect-text", "line 1: expect-text needs a text"},
      {"restart now", "line 1: 'now' is not a number"},
      {"tap btnOk 3", "line 1: tap takes X Y or one element"},
      {"hold btnOk", "line 1: hold takes X Y MS or an element and MS"},
      {"hold \"Map 800", "line 1: hold: the label has no closing quote"},
      {"hold btnOk -1", "line 1: a time cannot be negative"},
  };
  for (const auto& c : cases) {
    // Both are made anew for each script, so no message can be left over from the case before.
    std::vector<SnapStep> steps;
    std::string error;
    EXPECT_FALSE(ParseSnapScript(c.script, steps, error)) << c.script;
    EXPECT_EQ(error, c.error) << c.script;
  }
}

TEST(SnapScript, KnowsKeysByNameLetterAndCode) {
  // A single digit is the key of that digit, so "7" gives '7', which is 55, while a longer number
  // is the code itself, so "65" gives 65. The result 0 means that no key was found: there is no
  // F25, and 300 is above the largest key code, 255.
  const struct {
    const char* name;
    unsigned code;
  } cases[] = {{"Down", VK_DOWN},
               {"pgdn", VK_NEXT},
               {"Return", VK_RETURN},
               {"Backspace", VK_BACK},
               {"F12", VK_F1 + 11},
               {"z", 'Z'},
               {"7", '7'},
               {"65", 65},
               {"F25", 0},
               {"", 0},
               {"300", 0}};
  for (const auto& c : cases) EXPECT_EQ(SnapKeyCode(c.name), c.code) << c.name;
}

}  // namespace
