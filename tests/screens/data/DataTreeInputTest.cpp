// The data tree driven as a user drives it, at 240x320 and 480x800: taps on rows and
// check boxes, the command buttons, the answers in the End log, and the pixels of an
// indented row. LUMTRA_APP_PNG_DIR set writes the screens for looking at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/WorldTest.h"
#include "screens/data/DataFixture.h"
#include "uiengine/Theme.h"
#include "uiengine/elements/Box.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/MenuItem.h"

namespace app_test {
namespace {

std::string SizeName(const platform::DisplayConfig& screen) {
  return std::to_string(screen.width) + "x" + std::to_string(screen.height);
}

class DataTreeInput : public DataTest, public ::testing::WithParamInterface<platform::DisplayConfig> {
 protected:
  DataTreeInput() : DataTest(GetParam()) {}

  // The data tree as command 126 opens it: the data root with its own row.
  TPageArbolDeDatos* OpenDataRoot() {
    engine_test::OpenDemoFiles(app->engine);
    engine_test::ClearRecorded();
    return OpenTree(viewer->datos.raiz, 0, nullptr, false, "", true, 2, true);
  }
  void Save(const std::string& name) { SaveScreen("dataTree-" + name + "-" + SizeName(GetParam())); }
  // The command buttons between the template and OK, by their image.
  std::vector<std::string> Buttons(TPageArbolDeDatos* tree) {
    std::vector<std::string> names;
    for (int i = 1; i + 2 < tree->boxButtons->children.count; ++i)
      names.push_back(tree->boxButtons->children[i]->imageName.c_str());
    return names;
  }
  TPDAUIEngineElement* Button(TPageArbolDeDatos* tree, const char* image) {
    for (int i = 0; i < tree->boxButtons->children.count; ++i)
      if (tree->boxButtons->children[i]->imageName.Strcmp(image) == 0) return tree->boxButtons->children[i];
    return nullptr;
  }
};

TEST_P(DataTreeInput, TapsOnAFolderRowExpandAndCollapseIt) {
  TPageArbolDeDatos* tree = OpenDataRoot();
  auto* list = tree->lstItems;
  Save("loaded");
  const int waypoints = RowOf(list, "Waypoints");
  TapRow(list, waypoints);
  EXPECT_EQ(Rows(list)[waypoints], "  Waypoints +");
  EXPECT_EQ(list->items[waypoints + 1].indent, 2);
  EXPECT_GT(list->items.count, 12);
  Save("expanded");
  const int before = list->items.count;
  TapRow(list, waypoints);
  EXPECT_EQ(Rows(list)[waypoints], "  Waypoints");
  EXPECT_LT(list->items.count, before);
}

TEST_P(DataTreeInput, TheCheckBoxMakesAFileTheCurrentOne) {
  TPageArbolDeDatos* tree = OpenDataRoot();
  auto* list = tree->lstItems;
  TapRow(list, RowOf(list, "Files"));
  const int walk = RowOf(list, "walk.gpx");
  ASSERT_GE(walk, 0);
  EXPECT_EQ(Rows(list)[walk], "    [ ] walk.gpx");
  EXPECT_EQ(Rows(list)[RowOf(list, "lakes.gpx")], "    [x] lakes.gpx");
  TapCheck(list, walk);
  Tick();
  EXPECT_EQ(Rows(list)[RowOf(list, "walk.gpx")], "    [x] walk.gpx +");
  EXPECT_EQ(Rows(list)[RowOf(list, "lakes.gpx")], "    [ ] lakes.gpx") << "one current file";
  Save("fileChecked");
  TapCheck(list, RowOf(list, "walk.gpx"));
  Tick();
  EXPECT_EQ(RowOf(list, "walk.gpx"), -1) << "deactivated: closed and out of the tree";
  EXPECT_EQ(list->selectedIndex, 0);
}

TEST_P(DataTreeInput, TheSelectedElementsCommandsShowAsButtonsAndRun) {
  TPageArbolDeDatos* tree = OpenDataRoot();
  auto* list = tree->lstItems;
  EXPECT_EQ(Buttons(tree), (std::vector<std::string>{"commonFilter"})) << "the data root has no commands";
  TapRow(list, RowOf(list, "Tracks"));
  const int morning = RowOf(list, "Morning walk");
  ASSERT_GE(morning, 0);
  TapRow(list, morning);
  EXPECT_EQ(Buttons(tree), (std::vector<std::string>{"commonCommand157", "commonCommand151",
                                                     "commonCommand755", "commonFilter"}));
  EXPECT_EQ(viewer->datos.selectedElement, reinterpret_cast<TElementoGPS*>(list->items[morning].data));
  Save("buttons");
  Tap(Button(tree, "commonCommand157"));
  Tick();
  ASSERT_FALSE(fakes.made.empty());
  EXPECT_EQ(fakes.Last()->className, "TPageShowInMap");
  EXPECT_EQ(fakes.Last()->arguments,
            (TScreenArguments{TScreenObject(reinterpret_cast<TElementoGPS*>(list->items[morning].data))}));
}

// A long press opens the selected element's full menu; an item from it runs against that
// element and the tree lists what is left.
TEST_P(DataTreeInput, ALongPressOpensTheContextMenuAndAnItemRuns) {
  TPageArbolDeDatos* tree = OpenDataRoot();
  auto* list = tree->lstItems;
  TapRow(list, RowOf(list, "Waypoints"));
  const int row = RowOf(list, "Picnic meadow");
  ASSERT_GE(row, 0);
  TapRow(list, row);
  LongPressRow(list, row);
  ASSERT_TRUE(MenuShown(tree, tree->ctmContextMenu));
  TElementoGPS* meadow = reinterpret_cast<TElementoGPS*>(list->items[row].data);
  EXPECT_EQ(viewer->datos.selectedElement, meadow);
  TPDAUIEngineElement* remove = nullptr;
  for (int i = 0; i < tree->ctmContextMenu->children.count; ++i) {
    auto* item = dynamic_cast<TPDAUIEngineElementMenuItem*>(tree->ctmContextMenu->children[i]);
    if (item != nullptr && item->commandItem != nullptr && item->commandItem->id == cmdDeleteWaypoint)
      remove = item;
  }
  ASSERT_NE(remove, nullptr);
  Save("contextMenu");
  Tap(remove);
  Tick();
  Tick();
  EXPECT_FALSE(viewer->IsKnownElement(meadow)) << "the waypoint is deleted";
  EXPECT_EQ(RowOf(list, "Picnic meadow"), -1) << "and the tree lists what is left";
  EXPECT_FALSE(MenuShown(tree, tree->ctmContextMenu));
  EXPECT_EQ(Buttons(tree).back(), "commonFilter") << "the buttons come back";
}

// Buttons made after the skin loaded wear their template's look in every state: the
// theme's colour rules, which the template took when it loaded, are not applied again.
TEST_P(DataTreeInput, TheButtonsWearTheTemplatesLookInEveryState) {
  TPageArbolDeDatos* tree = OpenDataRoot();
  TapRow(tree->lstItems, RowOf(tree->lstItems, "Tracks"));
  TapRow(tree->lstItems, RowOf(tree->lstItems, "Morning walk"));
  TPDAUIEngineElement& model = *tree->btnItemButtonTemplate;
  auto themed = [this](uint32_t value) {
    auto* rule = new TPDAUIEngineTheme::TThemeRuleColor();
    rule->color = TColorIG(value);
    rule->replacement = TColorIG(0xFEFEFE);
    ui().skin.firstTheme.colorRules.Inserta(rule);
    return TColorIG(value);
  };
  for (int state = 0; state < kVisualStateCount; ++state) {
    model.foreground[state] = themed(0x101010u * (state + 1));
    model.background[state].kind = BackgroundColor;
    model.background[state].color = themed(0x0F0F0Fu * (state + 1));
    model.border[state].color = themed(0x111111u * (state + 1));
  }
  SendEvent(tree, "showContextMenuAsButtons");
  ASSERT_EQ(Buttons(tree).size(), 4u);
  for (int i = 1; i + 2 < tree->boxButtons->children.count; ++i) {
    const TPDAUIEngineElement& button = *tree->boxButtons->children[i];
    SCOPED_TRACE(button.imageName.c_str());
    for (int state = 0; state < kVisualStateCount; ++state) {
      SCOPED_TRACE(state);
      EXPECT_EQ(button.foreground[state], model.foreground[state]);
      EXPECT_EQ(button.background[state].kind, BackgroundColor);
      EXPECT_EQ(button.background[state].color, model.background[state].color);
      EXPECT_EQ(button.border[state].color, model.border[state].color);
    }
  }
}

// The track list (command 802) offers the filter of the track categories as well.
TEST_P(DataTreeInput, TheTrackListHasTheCategoriesFilter) {
  engine_test::OpenDemoFiles(app->engine);
  TPageArbolDeDatos* tree = OpenTree(viewer->datos.tracks, 0, nullptr, false, "Tracks");
  EXPECT_EQ(Buttons(tree), (std::vector<std::string>{"commonFilter", "commonFilterTrackCategories"}));
  Save("tracks");
  app->engine.config.trackCategoryFilterEnabled = false;
  SendEvent(tree, "showContextMenuAsButtons");
  EXPECT_EQ(Buttons(tree), (std::vector<std::string>{"commonFilter"}));
}

TEST_P(DataTreeInput, CancelAnswersTheEngineAndTheDestructorOnceMore) {
  TPageArbolDeDatos* tree = OpenDataRoot();
  Tap(tree->btnCancel);
  Tick();
  Tick();
  EXPECT_EQ(StackDepth(), 1);
  EXPECT_EQ(Ends(),
            (std::vector<std::string>{"EndLists null 0 null ignored", "EndLists null 0 null ignored"}));
}

// The row's content moves right by its level's indentation: the icon of the map file, a
// level below its folder, starts one step further right than the folder's (both icons
// start three pixels into their cells).
TEST_P(DataTreeInput, IndentedRowsArePaintedFurtherRight) {
  TPageArbolDeDatos* tree = OpenDataRoot();
  auto* list = tree->lstItems;
  TapRow(list, RowOf(list, "Files"));
  list->selectedIndex = -1;
  ui().Invalidate(1);
  auto firstInk = [&](int index) {
    TRectIG row = RowOnScreen(list, index);
    const int y = (row.top + row.bottom) / 2;
    const uint32_t ground = display->Pixel(row.left + 1, y);
    for (int x = row.left + 1; x < row.right; ++x)
      if (display->Pixel(x, y) != ground) return x;
    return -1;
  };
  const int folder = firstInk(RowOf(list, "Files"));
  const int deep = firstInk(RowOf(list, "demotown.osm"));
  ASSERT_GT(folder, 0);
  EXPECT_EQ(list->items[RowOf(list, "demotown.osm")].indent, 2);
  EXPECT_EQ(deep - folder, list->indentStep);
}

INSTANTIATE_TEST_SUITE_P(Screens, DataTreeInput,
                         ::testing::Values(platform::DisplayConfig{240, 320, 96},
                                           platform::DisplayConfig{480, 800, 192}),
                         [](const auto& info) { return SizeName(info.param); });

}  // namespace
}  // namespace app_test
