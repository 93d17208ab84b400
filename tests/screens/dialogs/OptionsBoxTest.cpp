// The option question: the engine's units question answered by taps, the preselection
// cases, the answers OK and Escape give the engine, the short and the long layout, and a
// skin that keeps the template among the options.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/UnitsQuestion.h"
#include "platform/engine/world/Fields.h"
#include "screens/dialogs/PageInputOptionsBox.h"
#include "tests/screens/dialogs/InputDialogFixture.h"
#include "uiengine/widgets/RadioButton.h"

namespace app_test {
namespace {

class OptionsBox : public InputDialogTest {
 protected:
  explicit OptionsBox(platform::DisplayConfig screen = {240, 320, 96}) : InputDialogTest(screen) {}

  TPageInputOptionsBox* Ask(const std::string& text, int count, int selected, int optionBytes = 6) {
    Vector<DString> options(4, 4);
    for (int i = 0; i < count; ++i) {
      DString option = (std::to_string(i) + std::string(optionBytes - 1, 'o')).c_str();
      options.Inserta(&option);
    }
    engine_test::RaiseAskRadio(app->engine, "Question", text.c_str(), Texts(options), selected);
    Pump();
    return dynamic_cast<TPageInputOptionsBox*>(Top());
  }
  static std::vector<std::string> Texts(const Vector<DString>& options) {
    std::vector<std::string> texts;
    for (int i = 0; i < options.count; ++i) texts.push_back(options[i].c_str());
    return texts;
  }
  std::vector<TPDAUIEngineElementRadioButton*> Buttons(TPageInputOptionsBox* page) {
    std::vector<TPDAUIEngineElementRadioButton*> buttons;
    auto* box = dynamic_cast<TPDAUIEngineElementBox*>(page->boxOptions);
    for (int i = 0; box != nullptr && i < box->children.count; ++i) {
      auto* button = dynamic_cast<TPDAUIEngineElementRadioButton*>(box->children[i]);
      if (button != nullptr && button != page->rbtTemplate) buttons.push_back(button);
    }
    return buttons;
  }
  std::vector<std::string> Answers() {
    std::vector<std::string> answers;
    for (const std::string& line : engine_test::RecordedLines(engine_test::CallKind::End))
      if (line.rfind("EndAskRadio", 0) == 0) answers.push_back(line);
    return answers;
  }
  TValCampo Distance() {
    TValCampo value;
    app->engine.Retorna_Val_Campo_Global(kCampoEscala, value, true, true);
    return value;
  }
};

TEST_F(OptionsBox, TheUnitsQuestionAnsweredByTapsChangesEveryDistance) {
  const TValCampo before = Distance();
  ASSERT_TRUE(Run(cmdDistanceUnits));
  Pump();
  auto* page = dynamic_cast<TPageInputOptionsBox*>(Top());
  ASSERT_NE(page, nullptr);
  EXPECT_STREQ(page->lblTitle->label.c_str(), "Distance units");
  auto buttons = Buttons(page);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_STREQ(buttons[1]->label.c_str(), "Feet and miles");
  EXPECT_TRUE(buttons[0]->checked) << "the current units";
  EXPECT_TRUE(page->btnOk->enabled);
  SaveScreen("optionsUnits");
  Press(buttons[1]);
  EXPECT_TRUE(buttons[1]->checked);
  EXPECT_FALSE(buttons[0]->checked);
  Press(page->btnOk);
  Tick();
  EXPECT_EQ(Answers(), std::vector<std::string>{"EndAskRadio 1 1"});
  EXPECT_EQ(app->engine.config.distanceUnits, 1);
  const TValCampo after = Distance();
  EXPECT_EQ(after.number, before.number);
  EXPECT_NE(after.unit, before.unit);
  EXPECT_TRUE(after.unit == uPies || after.unit == uMillas) << after.unit;
  EXPECT_STRNE(after.text.c_str(), before.text.c_str());
  EXPECT_EQ(StackDepth(), 1);
}

TEST_F(OptionsBox, PreselectionDecidesWhatIsCheckedAndWhetherOkWaits) {
  const struct {
    int selected;
    int checked;  // -1 none
  } cases[] = {{-1, -1}, {1, 1}, {3, -1}, {7, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selected);
    TPageInputOptionsBox* page = Ask("Which one?", 3, c.selected);
    ASSERT_NE(page, nullptr);
    auto buttons = Buttons(page);
    ASSERT_EQ(buttons.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(buttons[i]->checked, i == c.checked) << i;
    EXPECT_EQ(page->btnOk->enabled, c.checked >= 0);
    if (c.checked < 0) {
      Press(page->btnOk);  // a disabled OK does nothing
      EXPECT_EQ(StackDepth(), 2);
    }
    Press(buttons[2]);
    EXPECT_TRUE(page->btnOk->enabled);
    engine_test::ClearRecorded();
    Press(page->btnOk);
    Tick();
    EXPECT_EQ(Answers(), std::vector<std::string>{"EndAskRadio 1 2"});
    EXPECT_EQ(StackDepth(), 1);
  }
}

// The engine's title stands in the title bar as given, an empty one included.
TEST_F(OptionsBox, TheTitleIsTheRequestsEvenWhenEmpty) {
  for (const char* title : {"Units", ""}) {
    SCOPED_TRACE(title);
    engine_test::RaiseAskRadio(app->engine, title, "Which one?", {"one", "two"}, 0);
    Pump();
    auto* page = dynamic_cast<TPageInputOptionsBox*>(Top());
    ASSERT_NE(page, nullptr);
    EXPECT_STREQ(page->lblTitle->label.c_str(), title);
    Press(page->btnCancel);
    Tick();
  }
}

TEST_F(OptionsBox, OkWithNoneCheckedAndEscapeAnswerAsTheyMay) {
  TPageInputOptionsBox* page = Ask("Which one?", 2, -1);
  ASSERT_NE(page, nullptr);
  TPDAUIEngineCommand ok(page->btnOk, "ok");  // Enter, or a skin whose OK is never disabled
  page->OnEvent(ok);
  Tick();
  EXPECT_EQ(Answers(), std::vector<std::string>{"EndAskRadio 1 -1"});
  EXPECT_EQ(replies, std::vector<int>{});  // the engine asked: nobody waits for a reply

  engine_test::ClearRecorded();
  ASSERT_TRUE(Run(cmdDistanceUnits));
  Pump();
  ASSERT_NE(dynamic_cast<TPageInputOptionsBox*>(Top()), nullptr);
  Press(Buttons(dynamic_cast<TPageInputOptionsBox*>(Top()))[1]);
  Key(VK_ESCAPE);
  Tick();
  EXPECT_EQ(Answers(), std::vector<std::string>{"EndAskRadio 0 0"});
  EXPECT_EQ(app->engine.config.distanceUnits, 0);
  EXPECT_EQ(StackDepth(), 1);
}

TEST_F(OptionsBox, LongQuestionsFillTheScreen) {
  const std::string fifty(50, 'x');
  const struct {
    int options;
    std::string text;
    bool fills;
  } cases[] = {{4, fifty, false}, {5, "short", true}, {4, fifty + "y", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.options) + " options, " + std::to_string(c.text.size()) + " bytes");
    TPageInputOptionsBox* page = Ask(c.text, c.options, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->longLayout, c.fills);
    const TRectIG rect = page->GetScreenRect();
    EXPECT_EQ(rect.Height() > 260, c.fills) << rect.Height();  // the short layout stops at 248
    EXPECT_EQ(Buttons(page).size(), size_t(c.options));
    if (c.fills) SaveScreen("optionsLong");
    Key(VK_ESCAPE);
    Tick();
  }
}

// A skin that keeps the template inside the list: the answer still counts the options.
TEST_F(OptionsBox, ATemplateAmongTheOptionsStillAnswersTheTappedIndex) {
  const std::string file = temp / "skins/default/pageInputOptionsBox.xml";
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::string xml = text.str();
  const std::string templ = "<radiobutton id=\"rbtTemplate\" class=\"inputDialogRadio\" visible=\"false\"/>";
  const std::string list = "<box id=\"boxOptions\" class=\"inputDialogOptions\" flex=\"1\"/>";
  ASSERT_NE(xml.find(templ), std::string::npos);
  ASSERT_NE(xml.find(list), std::string::npos);
  xml.erase(xml.find(templ), templ.size());
  xml.replace(xml.find(list), list.size(),
              "<box id=\"boxOptions\" class=\"inputDialogOptions\" flex=\"1\">" + templ + "</box>");
  std::ofstream(file) << xml;

  TPageInputOptionsBox* page = Ask("Which one?", 3, -1);
  ASSERT_NE(page, nullptr);
  Press(Buttons(page)[1]);
  Press(page->btnOk);
  Tick();
  EXPECT_EQ(Answers(), std::vector<std::string>{"EndAskRadio 1 1"});
}

class OptionsBoxLarge : public OptionsBox {
 protected:
  OptionsBoxLarge() : OptionsBox({480, 800, 192}) {}
};

TEST_F(OptionsBoxLarge, TheUnitsQuestionOnALargeScreen) {
  ASSERT_TRUE(Run(cmdDistanceUnits));
  Pump();
  auto* page = dynamic_cast<TPageInputOptionsBox*>(Top());
  ASSERT_NE(page, nullptr);
  SaveScreen("optionsUnitsLarge");
  Press(Buttons(page)[1]);
  Press(page->btnOk);
  Tick();
  EXPECT_EQ(app->engine.config.distanceUnits, 1);
}

}  // namespace
}  // namespace app_test
