// The language chooser over a language table of the test's own and over the shipped one:
// rows and flag cells aligned with the engine's indexes, the current language chosen and
// in view, the row marks, and what "ok" and "cancel" change, also after a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/DibIGformat.h"
#include "platform/engine/EngineFolders.h"
#include "screens/dialogs/PageChooseLanguage.h"
#include "screens/dialogs/PageUIEngineStatus.h"
#include "tests/screens/dialogs/ViewerFixture.h"
#include "uiengine/widgets/ListBox.h"

namespace app_test {
namespace {

// Runs the language chooser against tables whose languages, text files and flag images the tests
// control. A row's index is also the engine's language number and the number of its flag cell, so
// most checks compare these by index. Each test installs its table before it opens the page, then
// picks rows by real taps and looks at the replies, the recorded engine calls and the
// configuration. The colours here are those of the flag cells, one per language in table order.
const TColorIG kCellColours[] = {TColorIG(0x0000C0), TColorIG(0x00C000), TColorIG(0xC00000),
                                 TColorIG(0x00C0C0)};

class ChooseLanguage : public ViewerTest {
 protected:
  // English, German, a language whose texts are not installed and one of the test's own,
  // with a flag strip of one plain colour per language.
  void UseFourLanguages() {
    std::string own = temp.Write("lang_xx.txt", "[language]\ncode=xx\nname=Testish\n[keys]\nV450=Tongue\n");
    // The file named for "Missing" is not written, which makes it the language without texts. It
    // sits between two usable ones, so a row or flag that slipped by one would show.
    engine_test::SetLanguageTable({{"English", "en", "lang_en.txt"},
                                   {"Deutsch", "de", "lang_de.txt"},
                                   {"Missing", "mi", temp / "lang_mi.txt"},
                                   {"Testish", "xx", own}});
    TDibIGformat strip;
    ASSERT_TRUE(strip.Crea(32 * 4, 32, 24));
    // Cell n covers x from 32 * n to 32 * n + 31, so the cell of language 2 spans 64 to 95.
    for (int cell = 0; cell < 4; cell++)
      for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) strip.PutPixel(32 * cell + x, y, kCellColours[cell]);
    DString error;
    // Written into the skin folder before the page is opened, as the page takes its flags from
    // there.
    ASSERT_TRUE(strip.Guarda((temp / "skins/default/languageFlags.png").c_str(), error)) << error.c_str();
  }
  TPageChooseLanguage* OpenChooser() {
    Open("TPageChooseLanguage");
    return TopAs<TPageChooseLanguage>();
  }
  // Taps the middle of a row given by its language index. The index is first turned into a
  // position among the visible rows: with "Missing" hidden, index 3 is at position 2, two row
  // steps below the first. A hidden row has no position and fails the check. The scroll position
  // is subtracted, and the row must already be in view.
  void TapRow(TPageChooseLanguage* page, int index) {
    TPDAUIEngineElementListBox* list = page->lstItems;
    TRectIG rect = list->GetScreenRect();
    int row = list->GetVisiblePosition(index);
    ASSERT_GE(row, 0);
    int y = rect.top + list->padding.top + row * (list->itemHeight + list->padding.inner) +
            list->itemHeight / 2 - list->scrollBar.position;
    RunFor(500);
    Tap((rect.left + rect.right) / 2, y);
  }
  // Counts the recorded language switches; each comparison adds 1 or 0.
  int CambiaIdiomaCalls() {
    int calls = 0;
    for (const auto& call : engine_test::Recorded(engine_test::CallKind::Call))
      calls += call.name == "CambiaIdioma";
    return calls;
  }
};

TEST_F(ChooseLanguage, RowsAndFlagsStayAlignedAndALanguageWithoutTextsIsHidden) {
  UseFourLanguages();
  TPageChooseLanguage* page = OpenChooser();
  ASSERT_NE(page, nullptr);
  Vector<TPDAUIEngineElementListBox::ListBoxItem>& rows = page->lstItems->items;
  // The language without texts keeps its row, empty and hidden. Dropping it would shift "Testish"
  // to index 2 and make it choose the wrong language.
  ASSERT_EQ(rows.count, 4);
  const char* names[] = {"English", "Deutsch", "", "Testish"};
  for (int i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(rows[i].label.c_str(), names[i]);
    EXPECT_EQ(rows[i].visible, i != 2);
    EXPECT_TRUE(rows[i].enabled);
    EXPECT_EQ(rows[i].description.Length(), 0);
    EXPECT_EQ(rows[i].data, 0);
    ASSERT_NE(rows[i].image, nullptr);
    // The middle of a 32 by 32 cell, well away from its edges.
    EXPECT_EQ(rows[i].image->GetPixel(16, 16), kCellColours[i]);
  }
  EXPECT_EQ(page->lstItems->GetVisiblePosition(3), 2);
  SaveScreen("chooseLanguage-four");
}

TEST_F(ChooseLanguage, TheCurrentLanguageOpensChosenTickedAndInView) {
  std::vector<TLanguageEntry> many;
  // All twelve share an installed text file, so none is hidden and the list is long enough to
  // scroll.
  for (int i = 0; i < 12; i++)
    many.push_back({"Language " + std::to_string(i), "l" + std::to_string(i), "lang_en.txt"});
  engine_test::SetLanguageTable(many);
  ASSERT_TRUE(app->engine.CambiaIdioma(10));
  TPageChooseLanguage* page = OpenChooser();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->lstItems->selectedIndex, 10);
  EXPECT_EQ(page->currentLanguage, 10);
  // Ticked as well, as a row the user picks is: the page never opens with no language ticked.
  for (int i = 0; i < 12; i++) EXPECT_EQ(page->lstItems->items[i].checked, i == 10) << i;
  EXPECT_TRUE(page->btnOk->enabled);
  TPDAUIEngineElementListBox* list = page->lstItems;
  // Top of row 10 relative to the list. The index can be used as the position here because no row
  // is hidden. The row must lie wholly between the top and bottom of the list.
  const int top = 10 * (list->itemHeight + list->padding.inner) - list->scrollBar.position;
  EXPECT_GT(list->scrollBar.position, 0);
  EXPECT_GE(top, 0);
  EXPECT_LE(top + list->itemHeight, list->height);
}

TEST_F(ChooseLanguage, MarksFollowTheSelection) {
  UseFourLanguages();
  TPageChooseLanguage* page = OpenChooser();
  ASSERT_NE(page, nullptr);
  // Goes to the last row, the first and one between, so the old mark has to be cleared in both
  // directions.
  for (int chosen : {3, 0, 1}) {
    SCOPED_TRACE(chosen);
    TapRow(page, chosen);
    EXPECT_EQ(page->lstItems->selectedIndex, chosen);
    for (int i = 0; i < 4; i++) EXPECT_EQ(page->lstItems->items[i].checked, i == chosen) << i;
    EXPECT_TRUE(page->btnOk->enabled);
  }
  SaveScreen("chooseLanguage-marked");
}

TEST_F(ChooseLanguage, OkWithoutARowDoesNothingAndCancelChangesNothing) {
  UseFourLanguages();
  TPageChooseLanguage* page = OpenChooser();
  ASSERT_NE(page, nullptr);
  // Sets the index directly to get a state without a chosen row. "ok" is then sent straight to the
  // page, whatever state its button is in.
  page->lstItems->selectedIndex = -1;
  TPDAUIEngineCommand ok(nullptr, "ok");
  page->OnEvent(ok);
  EXPECT_FALSE(page->closed);
  // Picks a language other than the current one first, so that "cancel" has a choice to discard.
  TapRow(page, 1);
  Press(page->btnCancel);
  Tick();
  EXPECT_EQ(StackDepth(), 1);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].result, 0);
  EXPECT_EQ(CambiaIdiomaCalls(), 0);
  EXPECT_STREQ(app->engine.NomCurtIdioma2().c_str(), "en");
  EXPECT_EQ(app->engine.config.language, 0);
}

TEST_F(ChooseLanguage, OkSwitchesEveryPageAndTheNextStart) {
  // A page below the chooser shows whether the switch also reaches pages that were already open.
  Open("TPageUIEngineStatus");
  TPDAUIEngineElement* title = Top()->FindElementById("lblTitle", true);
  EXPECT_STREQ(title->label.c_str(), "Interface status");
  TPageChooseLanguage* page = OpenChooser();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->lstItems->selectedIndex, 0);
  TapRow(page, 1);
  Press(page->btnOk);
  Tick();
  EXPECT_EQ(CambiaIdiomaCalls(), 1);
  ASSERT_EQ(replies.size(), 0u) << "the chooser replied to the status page below it";
  ASSERT_NE(TopAs<TPageUIEngineStatus>(), nullptr);
  EXPECT_STREQ(app->engine.NomCurtIdioma2().c_str(), "de");
  EXPECT_EQ(ui().skin.idLang, 1);
  // The title is looked up again, because the element found before the switch belonged to the page
  // as it was before the rebuild.
  title = Top()->FindElementById("lblTitle", true);
  EXPECT_STREQ(title->label.c_str(), "Oberflächenstatus") << "the page below was rebuilt";
  SaveScreen("status-german");

  // From here on the language can only come from the saved configuration.
  Restart();
  EXPECT_STREQ(app->engine.NomCurtIdioma2().c_str(), "de");
  EXPECT_EQ(app->engine.config.language, 1);
  page = OpenChooser();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->lstItems->selectedIndex, 1);
  EXPECT_STREQ(Top()->FindElementById("lblTitle", true)->label.c_str(), "Sprache");
  SaveScreen("chooseLanguage-german");
}

}  // namespace
}  // namespace app_test
