// The country chooser on its skin page: the current country checked and selected, one
// check mark following the selection, OK only for another country, the chosen name for
// the opener, and an empty list that can only be cancelled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AddressFixture.h"
#include "platform/engine/WorldTest.h"

namespace app_test {
namespace {

// Opens the country chooser through the app's screen factory and checks how the selected row
// drives the check marks, the ok button and the name left for the opener. The current country's
// row is remembered as initialIndex when the page opens, and ok is enabled only on a different
// row. WatchChoice has to be called before the page closes, since it reads the result and the name
// from the page while that still exists.
class CountryChooser : public AddressTest {
 protected:
  TPageChooseCountry* Show() {
    auto* page = dynamic_cast<TPageChooseCountry*>(app->CreateScreen("TPageChooseCountry", {}));
    EXPECT_NE(page, nullptr);
    page->closeCommand.name = "chooseCountryEnd";
    ui().ShowPage(page, nullptr);
    RunFor(300);
    return page;
  }
  // Returns the marks of all rows, so a mark left behind on the old row fails the comparison too.
  static std::vector<bool> Checks(TPageChooseCountry* page) {
    std::vector<bool> checks;
    for (int i = 0; i < page->lstItems->items.count; i++) checks.push_back(page->lstItems->items[i].checked);
    return checks;
  }
  void WatchChoice() {
    RootFake()->onEvent = [this](TPDAUIEngineCommand& command) {
      // Recognises the chooser by the sender's class. An entry is the result, a space and the
      // name, so a close without a choice reads "0 " with the space at its end.
      if (auto* page = dynamic_cast<TPageChooseCountry*>(command.sender))
        choices.push_back(std::to_string(command.result) + " " + page->chosenCountry.c_str());
      return false;
    };
  }
  std::vector<std::string> choices;
};

TEST_F(CountryChooser, ChecksFollowTheSelectionAndOkTakesAnotherCountry) {
  WatchChoice();
  // Must come before Show, because the page takes its initial row from the engine's current
  // country: index 1 here.
  ASSERT_TRUE(app->engine.SetDefaultCountry("Valmérie"));
  TPageChooseCountry* page = Show();
  EXPECT_EQ(Rows(page->lstItems), (std::vector<std::string>{"Marendia", "Valmérie"}));
  EXPECT_EQ(page->initialIndex, 1);
  EXPECT_EQ(page->lstItems->selectedIndex, 1);
  EXPECT_EQ(Checks(page), (std::vector<bool>{false, true}));
  EXPECT_FALSE(page->btnOk->enabled);
  TapRow(page->lstItems, 0);
  EXPECT_EQ(Checks(page), (std::vector<bool>{true, false}));
  EXPECT_TRUE(page->btnOk->enabled);
  TapRow(page->lstItems, 1);
  EXPECT_EQ(Checks(page), (std::vector<bool>{false, true}));
  EXPECT_FALSE(page->btnOk->enabled) << "the current country again is no choice";
  // Back to row 0, since ok is disabled on row 1.
  TapRow(page->lstItems, 0);
  Tap(page->btnOk);
  RunFor(300);
  EXPECT_EQ(StackDepth(), 1);
  EXPECT_EQ(choices, std::vector<std::string>{"1 Marendia"});
}

TEST_F(CountryChooser, CancelAndEscapeCloseWithoutAChoice) {
  WatchChoice();
  TPageChooseCountry* page = Show();
  // Selecting a row does not set chosenCountry, so the cancelled page still reports an empty name.
  TapRow(page->lstItems, 1);
  Tap(page->btnCancel);
  RunFor(300);
  Show();
  Key(VK_ESCAPE);
  RunFor(300);
  EXPECT_EQ(choices, (std::vector<std::string>{"0 ", "0 "}));
}

TEST_F(CountryChooser, AnEmptyListCanOnlyBeCancelled) {
  WatchChoice();
  engine_test::HideCountryList(app->engine, true);
  TPageChooseCountry* page = Show();
  EXPECT_EQ(page->lstItems->items.count, 0);
  EXPECT_EQ(page->initialIndex, -1);
  EXPECT_FALSE(page->btnOk->enabled);
  // Sent straight to the page, past the disabled button, so the page's own handler has to refuse
  // ok when there is no row.
  TPDAUIEngineCommand ok(page->btnOk, "ok");
  page->OnEvent(ok);
  EXPECT_FALSE(page->closed);
  Tap(page->btnCancel);
  RunFor(300);
  EXPECT_EQ(choices, std::vector<std::string>{"0 "});
}

TEST_F(CountryChooser, AnEngineWithoutACurrentCountryMarksTheFirstRow) {
  engine_test::WorldOf(app->engine).world().Addresses().defaultCountry = -1;
  TPageChooseCountry* page = Show();
  // Row 0 and not -1, which is kept for a list without rows.
  EXPECT_EQ(page->initialIndex, 0);
  EXPECT_EQ(Checks(page), (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace app_test
