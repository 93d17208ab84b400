// The data tree's rows on the real page: what a fill lists, expanding and collapsing, the
// filter, the selected path across refreshes, the count, the check states, and the two
// faults of the page's arithmetic and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "screens/data/DataFixture.h"
#include "screens/dialogs/MessageBox.h"

namespace app_test {
namespace {

using Lines = std::vector<std::string>;

class DataTreeRows : public DataTest {
 protected:
  TPDAUIEngineElementListBox* List() { return tree->lstItems; }
  int Row(const char* label) { return RowOf(List(), label); }
  // A tap's event on a row, as the list raises it.
  void Select(const char* label) {
    List()->selectedIndex = Row(label);
    SendEvent(tree, "listboxSelectedIndexChanged");
  }
  void Tapped(const char* label) {
    Select(label);
    SendEvent(tree, "listBoxElementSelected");
  }
  void Filter(const char* typed) {
    inputBoxText = typed;
    SendEvent(tree, "filterSelect");
    Tick();
    Tick();
  }
  std::string Count() { return tree->lblInfo->label.c_str(); }

  TPageArbolDeDatos* tree = nullptr;
};

TEST_F(DataTreeRows, AFillListsTheChildrenWithTheirChecksAndLeavesHiddenOnesOut) {
  tree = OpenTree(fixture);
  EXPECT_EQ(Rows(List()),
            (Lines{"Alpha", "[x] MILL LANE", "[ ] Hidden spring (hidden)", "[ ] Ridge walk", "Locked"}));
  EXPECT_EQ(Count(), "(4 elements)") << "hidden rows are not counted";
  EXPECT_TRUE(fixture->flags & kElementoExpandido);
  EXPECT_EQ(List()->items[Row("MILL LANE")].image,
            tree->resources.GetImageCell("toolbar_orva_lm2", kIconoBaliza, 32, 32, false));
}

TEST_F(DataTreeRows, TheRootRowAndTheTitleComeFromTheOpener) {
  tree = OpenTree(fixture, 0, nullptr, false, "", true);
  EXPECT_EQ(Rows(List())[0], "Fixture +");
  EXPECT_EQ(Rows(List())[1], "  Alpha");
  EXPECT_STREQ(tree->lblTitle->label.c_str(), "GPS data");
  ui().ClosePage(tree, true);
  tree = OpenTree(fixture, 0, nullptr, false, "Waypoints");
  EXPECT_STREQ(tree->lblTitle->label.c_str(), "Waypoints");
}

TEST_F(DataTreeRows, TapsExpandAndCollapseAndCollapsingStopsAtTheSameLevel) {
  tree = OpenTree(fixture);
  Tapped("Alpha");
  Tapped("Beta");
  Tapped("Gamma");
  EXPECT_EQ(Rows(List()), (Lines{"Alpha +", "  Beta +", "    Gamma +", "      [ ] Delta", "[x] MILL LANE",
                                 "[ ] Hidden spring (hidden)", "[ ] Ridge walk", "Locked"}));
  Tapped("Beta");
  EXPECT_EQ(Rows(List()), (Lines{"Alpha +", "  Beta", "[x] MILL LANE", "[ ] Hidden spring (hidden)",
                                 "[ ] Ridge walk", "Locked"}));
  EXPECT_FALSE(beta->flags & kElementoExpandido);
  EXPECT_TRUE(gamma->flags & kElementoExpandido) << "kept for the next expansion";
  EXPECT_EQ(Count(), "(5 elements)");
  Tapped("Beta");
  EXPECT_EQ(Rows(List())[3], "      [ ] Delta") << "the nested node opens with it again";
}

// Expanding a node near the bottom scrolls so that the node and the children that fit
// (the fit less two rows below it) come into view.
TEST_F(DataTreeRows, ExpandingScrollsTheChildrenIntoView) {
  auto* many = fixture->AddChild(new TElementoGPS(teLista, "Many"));
  for (int i = 0; i < 20; ++i)
    many->AddChild(new TBaliza(("Point " + std::to_string(i)).c_str(), TPuntoCoord()));
  tree = OpenTree(fixture);
  auto* list = List();
  const int row = Row("Many");
  const int pitch = list->itemHeight + list->padding.inner;
  const int fit =
      (list->height - 2 * list->border[StateNormal].width - list->padding.top - list->padding.bottom) / pitch;
  ASSERT_GT(fit, 3);
  Tapped("Many");
  const int firstShown = list->scrollBar.position / pitch;
  const int lastShown = (list->scrollBar.position + list->scrollBar.pageSize) / pitch - 1;
  EXPECT_LE(firstShown, list->GetVisiblePosition(row));
  EXPECT_EQ(lastShown, list->GetVisiblePosition(row + fit - 2));
}

TEST_F(DataTreeRows, TheFilterMatchesNamesWithoutRegardToCase) {
  alpha->flags |= kElementoExpandido;
  beta->flags |= kElementoExpandido;
  gamma->flags |= kElementoExpandido;
  const struct {
    const char* typed;
    const char* stored;
    Lines rows;
  } cases[] = {
      {"  mi ",
       "mi",
       {"Alpha + (hidden)", "  Beta + (hidden)", "    Gamma + (hidden)", "      [ ] Delta (hidden)",
        "[x] MILL LANE +", "  mill.png", "  ****", "[ ] Hidden spring (hidden)", "[ ] Ridge walk (hidden)",
        "Locked (hidden)"}},
      {"del",
       "del",
       {"Alpha +", "  Beta +", "    Gamma +", "      [ ] Delta", "[x] MILL LANE +", "  mill.png", "  ****",
        "[ ] Hidden spring (hidden)", "[ ] Ridge walk (hidden)", "Locked (hidden)"}},
      {"spr",
       "spr",
       {"Alpha + (hidden)", "  Beta + (hidden)", "    Gamma + (hidden)", "      [ ] Delta (hidden)",
        "[x] MILL LANE +", "  mill.png", "  ****", "[ ] Hidden spring (hidden)", "[ ] Ridge walk (hidden)",
        "Locked (hidden)"}},
  };
  for (const auto& c : cases) {
    tree = OpenTree(fixture);
    Filter(c.typed);
    EXPECT_EQ(Rows(List()), c.rows) << c.typed;
    EXPECT_STREQ(app->engine.config.dataTreeFilterText.GetValor().c_str(), c.stored) << "kept trimmed";
    ui().CloseAllPagesToRoot();
    Tick();
  }
}

// After a refresh the selection goes back to its element through the names of the path,
// opening each node on the way that the engine no longer marks as expanded.
TEST_F(DataTreeRows, ARefreshReselectsThePathThreeLevelsDown) {
  tree = OpenTree(fixture, 0, nullptr, false, "", true);
  Tapped("Alpha");
  Tapped("Beta");
  Tapped("Gamma");
  Select("Delta");
  EXPECT_STREQ(tree->selectedPath.c_str(), "/Fixture/Alpha/Beta/Gamma/Delta");
  for (TElementoGPS* node : {alpha, beta, gamma}) node->flags &= ~kElementoExpandido;
  SendEvent(tree, "orvaEngine_datosModificados");
  EXPECT_EQ(Rows(List())[1], "  Alpha +");
  EXPECT_EQ(Rows(List())[3], "      Gamma +");
  EXPECT_EQ(List()->selectedIndex, Row("Delta"));
  EXPECT_EQ(List()->items[0].image, nullptr) << "the root row comes back without its icon";
}

TEST_F(DataTreeRows, RowsShowCheckedForTheActiveAndTheMarkedBit) {
  auto* root = fixture->AddChild(new TElementoGPS(teLista, "Checks"));
  const struct {
    const char* name;
    uint32_t flags;
    bool checked;
  } cases[] = {{"none", 0, false},
               {"active", kElementoActivo, true},
               {"marked", kElementoMarcado, true},
               {"both", kElementoActivo | kElementoMarcado, true}};
  for (const auto& c : cases) root->AddChild(new TBaliza(c.name, TPuntoCoord()))->flags = c.flags;
  tree = OpenTree(root);
  for (const auto& c : cases) EXPECT_EQ(List()->items[Row(c.name)].checked, c.checked) << c.name;
  ui().ClosePage(tree, true);
  tree = OpenTree(root, 1);
  EXPECT_FALSE(List()->items[0].showCheckBox) << "choosing any node shows no check boxes";
}

TEST_F(DataTreeRows, CheckingActivatesAndClearsTheFilterWithANotice) {
  tree = OpenTree(fixture);
  Filter("l");
  ASSERT_EQ(Rows(List())[Row("Ridge walk")], "[ ] Ridge walk");
  Select("Ridge walk");
  SendEvent(tree, "listBoxElementCheckedUnchecked");
  EXPECT_TRUE(ridge->flags & kElementoActivo);
  EXPECT_EQ(tree->filterText.Length(), 0);
  EXPECT_EQ(Rows(List())[Row("Alpha")], "Alpha") << "listed again without the filter";
  auto* notice = dynamic_cast<TPageMessageBox*>(Top());
  ASSERT_NE(notice, nullptr);
  EXPECT_STREQ(notice->text.c_str(), "The filter was cleared.");
  EXPECT_EQ(notice->countdownSeconds, 1);
  RunFor(1200);
  EXPECT_EQ(Top(), tree) << "the notice goes by itself";
  Select("Ridge walk");
  SendEvent(tree, "listBoxElementCheckedUnchecked");
  EXPECT_FALSE(ridge->flags & kElementoActivo);
  EXPECT_EQ(Rows(List())[Row("Ridge walk")], "[ ] Ridge walk");
}

// The tap checks the row and leaves it open, its children listed below it.
TEST_F(DataTreeRows, ATapOnAnUncheckedRowChecksItAndListsItsChildren) {
  mill->flags &= ~kElementoActivo;
  const struct {
    const char* tapped;
    TElementoGPS* element;
    Lines rows;  // the tapped row and the rows below it
  } cases[] = {
      {"Ridge walk", ridge, {"[x] Ridge walk +", "Locked"}},
      {"MILL LANE", mill, {"[x] MILL LANE +", "  mill.png", "  ****", "[ ] Hidden spring (hidden)"}},
  };
  for (const auto& c : cases) {
    tree = OpenTree(fixture);
    Tapped(c.tapped);
    EXPECT_TRUE(c.element->flags & kElementoActivo) << c.tapped;
    const Lines rows = Rows(List());
    const int at = Row(c.tapped);
    ASSERT_GE(at, 0) << c.tapped;
    EXPECT_EQ(Lines(rows.begin() + at, rows.begin() + std::min(rows.size(), at + c.rows.size())), c.rows)
        << c.tapped;
    ui().CloseAllPagesToRoot();
    Tick();
  }
  tree = OpenTree(fixture);
  Tapped("Locked");
  EXPECT_EQ(Rows(List())[Row("Locked")], "Locked +") << "no check box: opened at once";
  Tapped("MILL LANE");
  EXPECT_EQ(Rows(List())[Row("MILL LANE")], "[x] MILL LANE") << "a checked row closes at the next tap";
}

// Filtering and clearing the filter keep the root's own row on top.
TEST_F(DataTreeRows, TheRootRowStaysWhileFiltering) {
  tree = OpenTree(fixture, 0, nullptr, false, "", true);
  for (const char* typed : {"del", ""}) {
    Filter(typed);
    ASSERT_GT(List()->items.count, 1) << typed;
    EXPECT_EQ(Rows(List())[0], "Fixture +") << typed;
    EXPECT_EQ(Rows(List())[1].substr(0, 7), "  Alpha") << typed;
  }
}

// An element whose activation makes the page hear of a second toggle and of new data,
// as an engine that reports at once would.
class Reentrant : public TBaliza {
 public:
  Reentrant() : TBaliza("Reentrant", TPuntoCoord()) {}
  bool Activate() override {
    ++activations;
    TPDAUIEngineCommand again(nullptr, "listBoxElementCheckedUnchecked");
    page->OnEvent(again);
    TPDAUIEngineCommand refresh(nullptr, "orvaEngine_datosModificados");
    page->OnEvent(refresh);
    return TBaliza::Activate();
  }
  TPDAUIEngineElementPage* page = nullptr;
  int activations = 0;
};

TEST_F(DataTreeRows, ASecondToggleAndRefreshesWaitWhileOneRuns) {
  auto* element = static_cast<Reentrant*>(fixture->AddChild(new Reentrant()));
  tree = OpenTree(fixture);
  element->page = tree;
  Select("Reentrant");
  SendEvent(tree, "listBoxElementCheckedUnchecked");
  EXPECT_EQ(element->activations, 1);
  EXPECT_TRUE(element->flags & kElementoActivo);
  EXPECT_EQ(Rows(List())[Row("Reentrant")], "[x] Reentrant +");
  EXPECT_FALSE(tree->checkInProgress);
}

// Without a viewer the data root is null: the tree stays empty instead of reading it.
TEST_F(DataTreeRows, ANullRootShowsAnEmptyTreeWithTheCountForNothing) {
  tree = OpenTree(nullptr, 1, nullptr, true, "", true);
  EXPECT_EQ(List()->items.count, 0);
  EXPECT_EQ(Count(), "(0 elements)");
  EXPECT_FALSE(tree->btnOk->enabled);
  EXPECT_EQ(tree->focus, tree->btnCancel);
  SendEvent(tree, "orvaEngine_datosModificados");
  SendEvent(tree, "ok");
  EXPECT_EQ(List()->items.count, 0);
}

// Rows that take no room (a skin's paddings eat the row height) count as one row that
// fits, instead of dividing by zero.
TEST_F(DataTreeRows, RowsOfNoHeightCountAsOneThatFits) {
  auto* many = fixture->AddChild(new TElementoGPS(teLista, "Many"));
  for (int i = 0; i < 5; ++i) many->AddChild(new TBaliza("Point", TPuntoCoord()));
  tree = OpenTree(fixture);
  auto* list = List();
  list->minimumItemHeight = 0;
  tree->Relayout();
  list->itemMargin.top -= list->itemHeight;
  list->padding.inner = 0;
  tree->Relayout();
  ASSERT_EQ(list->itemHeight + list->padding.inner, 0);
  Tapped("Many");
  EXPECT_EQ(Rows(List())[Row("Many")], "Many +");
}

// A language text holding other conversions or a lone "%" is shown as it stands.
TEST_F(DataTreeRows, TheCountTextIsNeverAPrintfFormat) {
  std::ifstream file(std::string(LUMTRA_BINARY_DIR) + "/engine/lang_en.txt");
  std::stringstream texts;
  texts << file.rdbuf();
  std::string text = texts.str();
  const std::string count = "E224=%d elements";
  ASSERT_NE(text.find(count), std::string::npos);
  text.replace(text.find(count), count.size(), "E224=%s shown %n of %d %");
  std::string error;
  ASSERT_TRUE(engine_test::LoadLanguageText(text, error)) << error;
  tree = OpenTree(fixture);
  EXPECT_EQ(Count(), "(%s shown %n of 4 %)");
}

}  // namespace
}  // namespace app_test
