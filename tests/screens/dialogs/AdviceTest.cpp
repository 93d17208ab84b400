// The start-up advice on its real skin page: which file it shows, the four ways of ticking
// and answering and what they leave in showAdviceAtStart after a restart, and the answer
// its opener reads from the reply.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/EngineTest.h"
#include "screens/dialogs/PageAdvice.h"
#include "tests/screens/dialogs/ViewerFixture.h"
#include "uiengine/widgets/CheckBox.h"

namespace app_test {
namespace {

// Opens the advice page over a fake root page that stands in for its opener and writes down each
// reply. The tests vary the installed text files, the language and the stored setting, then press
// a button and compare the recorded line. What should outlast the session is checked after
// Restart(), so that it comes from the saved configuration and not from memory.
class Advice : public ViewerTest {
 protected:
  // Records each command that reaches the root page as one line: name, result and the page's
  // answer, such as "showPageAdviceEnd 1 ok". The answer is read from the sender while the command
  // is being delivered; "?" stands for a sender that is no advice page.
  Advice() {
    RootFake()->onEvent = [this](TPDAUIEngineCommand& command) {
      auto* advice = dynamic_cast<TPageAdvice*>(command.sender);
      answers.push_back(std::string(command.name.c_str()) + " " + std::to_string(command.result) + " " +
                        (advice != nullptr ? advice->answer.c_str() : "?"));
      return true;
    };
  }
  // Sets closeCommand.name before the page is shown, since that name is the first word of the
  // recorded reply. Gives null if the page could not be created or is not on top.
  TPageAdvice* OpenAdvice() {
    TLumtraScreen* page = app->CreateScreen("TPageAdvice", {});
    if (page == nullptr) return nullptr;
    page->closeCommand.name = "showPageAdviceEnd";
    ui().ShowPage(page, nullptr);
    Pump();
    return TopAs<TPageAdvice>();
  }
  // Reads the stored value first if this session has not loaded it yet, so it also works straight
  // after a restart.
  bool ShowAdvice() {
    TboolConfig& setting = app->engine.config.showAdviceAtStart;
    if (!setting.loaded) setting.ReadVal2();
    return setting;
  }
  std::vector<std::string> answers;
};

TEST_F(Advice, TheLanguagesFileElseTheEnglishOneElseNothing) {
  // Language 1 is German here, so advice_de.txt is looked for first and advice_en.txt only when
  // that is absent.
  ASSERT_TRUE(app->engine.CambiaIdioma(1));
  const std::string folder = temp / "program";
  TStringNomFitx::SetProgramFolder(folder.c_str());
  const struct {
    const char* what;
    bool german, english;
    const char* shown;
  } cases[] = {{"both", true, true, "Bitte lesen."},
               {"English only", false, true, "Please read."},
               {"neither", false, false, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the folder for each case; otherwise the German file written for "both" would still
    // be found in "English only".
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (c.german) temp.Write("program/advice_de.txt", "Bitte lesen.");
    if (c.english) temp.Write("program/advice_en.txt", "Please read.");
    answers.clear();
    TPageAdvice* page = OpenAdvice();
    ASSERT_NE(page, nullptr);
    EXPECT_STREQ(page->lblAdvice->label.c_str(), c.shown);
    Tap(page->btnOk);
    Tick();
    EXPECT_EQ(answers, std::vector<std::string>{"showPageAdviceEnd 1 ok"});
  }
}

// The code comes from a language file: one that is no plain short name names no other file,
// the English text shows. The codes below would reach "outside/secret.txt" or the German
// text through the folder "advice_" beside the texts.
TEST_F(Advice, ALanguageCodeThatIsNoPlainNameShowsTheEnglishText) {
  const std::string folder = temp / "program";
  TStringNomFitx::SetProgramFolder(folder.c_str());
  // With this folder present the paths would really resolve: "advice_" plus "/../advice_de" plus
  // ".txt" leads back to program/advice_de.txt, and "/../../outside/secret" leads to
  // outside/secret.txt. The test thus proves that the code is refused, not merely that no file was
  // found.
  std::filesystem::create_directories(folder + "/advice_");
  temp.Write("program/advice_en.txt", "Please read.");
  temp.Write("program/advice_de.txt", "Bitte lesen.");
  temp.Write("outside/secret.txt", "Secret");
  for (const char* code : {"/../../outside/secret", "/../advice_de"}) {
    SCOPED_TRACE(code);
    std::string error;
    ASSERT_TRUE(
        engine_test::LoadLanguageText(std::string("[language]\ncode=") + code + "\nname=Other\n", error))
        << error;
    TPageAdvice* page = OpenAdvice();
    ASSERT_NE(page, nullptr);
    EXPECT_STREQ(page->lblAdvice->label.c_str(), "Please read.");
    // The page is closed and removed before the next code is loaded, so each pass opens a new page
    // that picks its text anew.
    ui().CloseAllPagesToRoot();
    ui().CloseFinishedPages();
  }
}

TEST_F(Advice, TheBoxAndTheAnswerDecideTheNextStart) {
  // A ticked box means "do not show again", so it is the opposite of the setting. Only "ok" stores
  // it: ticked with "ok" turns true into false, ticked with "cancel" leaves true. In the last case
  // the box opens ticked, the tap clears it, and the setting goes from false to true.
  const struct {
    const char* what;
    bool settingBefore;
    bool tap;  // the box changed before answering
    const char* button;
    bool settingAfter;
    const char* answer;
  } cases[] = {
      {"ticked, ok", true, true, "btnOk", false, "showPageAdviceEnd 1 ok"},
      {"ticked, cancel", true, true, "btnCancel", true, "showPageAdviceEnd 0 cancel"},
      {"already clear, ok", false, false, "btnOk", false, "showPageAdviceEnd 1 ok"},
      {"already clear, unticked, ok", false, true, "btnOk", true, "showPageAdviceEnd 1 ok"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    app->engine.config.showAdviceAtStart = c.settingBefore;
    // Makes the page start from the stored setting. The handler from the constructor was set
    // before this restart, so it is set again below.
    Restart();
    RootFake()->onEvent = [this](TPDAUIEngineCommand& command) {
      auto* advice = dynamic_cast<TPageAdvice*>(command.sender);
      answers.push_back(std::string(command.name.c_str()) + " " + std::to_string(command.result) + " " +
                        (advice != nullptr ? advice->answer.c_str() : "?"));
      return true;
    };
    answers.clear();
    TPageAdvice* page = OpenAdvice();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->chkCheckBox->checked, !c.settingBefore);
    if (c.tap) Tap(page->chkCheckBox);
    // A tap flips the box from !settingBefore to settingBefore; without a tap it keeps the state
    // it opened with.
    EXPECT_EQ(page->chkCheckBox->checked, c.tap ? c.settingBefore : !c.settingBefore);
    if (c.tap && c.settingBefore) SaveScreen("advice-ticked");
    Tap(page->FindElementById(c.button, true));
    Tick();
    EXPECT_EQ(answers, std::vector<std::string>{c.answer});
    EXPECT_EQ(StackDepth(), 1);
    // A second restart, so that the value checked is the one that was written and not the one
    // still in memory.
    Restart();
    EXPECT_EQ(ShowAdvice(), c.settingAfter) << "after a restart";
  }
}

TEST_F(Advice, AFreshConfigurationShowsTheAdviceAndTheInstalledText) {
  // Nothing has been stored yet, so this is the default: the advice is shown.
  EXPECT_TRUE(ShowAdvice());
  TPageAdvice* page = OpenAdvice();
  ASSERT_NE(page, nullptr);
  EXPECT_NE(std::string(page->lblAdvice->label.c_str()).find("Please read before you set off."),
            std::string::npos);
  // A command the page does not know must stay unhandled, so that others can still act on it.
  TPDAUIEngineCommand other(nullptr, "zoomIn");
  page->OnEvent(other);
  EXPECT_FALSE(other.handled);
  SaveScreen("advice");
}

}  // namespace
}  // namespace app_test
