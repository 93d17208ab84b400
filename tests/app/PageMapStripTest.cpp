// The map page's data-field strip: entries, name variants, field 47, stacking, an empty
// entry, a skin without the template, and the rebuild when the engine's data change.
#include <fstream>
#include <sstream>

#include "app/GadgetPolivalentDataItem.h"
#include "app/PageMapFixture.h"

namespace app_test {
namespace {

// Finds the first data gadget anywhere below an item, at whatever depth the skin puts it. Gives
// null for an element that is not a box, for null itself and for a box without a gadget, so
// callers can test for absence with it.
TGadgetPolivalentDataItem* GadgetIn(TPDAUIEngineElement* item) {
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(item);
  if (box == nullptr) return nullptr;
  VectorP<TPDAUIEngineElement> all(8, 8, false);
  box->CollectDescendants(all, false);
  for (int i = 0; i < all.count; i++)
    if (auto* gadget = dynamic_cast<TGadgetPolivalentDataItem*>(all[i])) return gadget;
  return nullptr;
}

// Unlike GadgetIn this checks nothing: the item must be a box that holds a title label, as the
// items built from the template are.
std::string Title(TPDAUIEngineElement* item) {
  auto* box = static_cast<TPDAUIEngineElementBox*>(item);
  return box->FindElementById("lblPolivalentDataItemTitle", false)->label.c_str();
}

// Only the part before the first ";" is used, and its name before the ":" may be missing.
// "Main_1:21,30;Drive_4:21" therefore gives two items, fields 21 and 30, and "21,30,98;Drive_4:21"
// gives three.
TEST_F(PageMapTest, TheStripShowsTheFirstEntrysFieldsWithTheirNames) {
  struct Case {
    const char* layout;
    std::vector<int> fields;
    std::vector<std::string> titles;
  } cases[] = {
      {"Main_1:21,30;Drive_4:21", {21, 30}, {"Speed", ""}},
      {"21,30,98;Drive_4:21", {21, 30, 98}, {"Speed", "", "Batt."}},
      {"Map_1:19,300,86,98", {19, 300, 86, 98}, {"Pos.", "Next", "Time", "Batt."}},
  };
  ShowMap();
  for (const Case& c : cases) {
    // The page stays open over all cases; the event makes it read the new layout and build the
    // strip again.
    SetLayout(c.layout);
    Raise("loadPolivalentDataFields");
    TPDAUIEngineElementBox* strip = Strip();
    ASSERT_NE(strip, nullptr);
    // The hidden template and the strip. The count stays at 2 from case to case, which shows that
    // a new strip takes the place of the old one and is not added after it.
    EXPECT_EQ(map->boxPolivalentDataTemplate->children.count, 2);
    EXPECT_FALSE(map->boxPolivalentDataTemplate->children[0]->visible);
    EXPECT_TRUE(strip->visible);
    EXPECT_EQ(strip->layout, LayoutTable);
    ASSERT_EQ(strip->children.count, static_cast<int>(c.fields.size())) << c.layout;
    // One column for each field in a single row: three fields make a table of 3 by 1.
    EXPECT_EQ(strip->layoutColumns, static_cast<int>(c.fields.size()));
    EXPECT_EQ(strip->layoutRows, 1);
    for (size_t i = 0; i < c.fields.size(); i++) {
      TGadgetPolivalentDataItem* gadget = GadgetIn(strip->children[i]);
      ASSERT_NE(gadget, nullptr);
      EXPECT_EQ(gadget->fieldId, c.fields[i]);
      EXPECT_FALSE(gadget->variant);
      // The command is set on the gadget and on the item around it, so the menu can be asked for
      // on the name as well as on the value.
      EXPECT_EQ(gadget->onContextMenuCommand.Strcmp("showGadgetPolivalentDataFieldContextMenu"), 0);
      EXPECT_EQ(strip->children[i]->onContextMenuCommand.Strcmp("showGadgetPolivalentDataFieldContextMenu"),
                0);
      EXPECT_EQ(Title(strip->children[i]), c.titles[i]) << c.layout << " " << i;
      // The template's placeholder for the value must be gone from the finished item, as the
      // gadget stands there instead.
      EXPECT_EQ(static_cast<TPDAUIEngineElementBox*>(strip->children[i])
                    ->FindElementById("boxPolivalentDataItemValue", false),
                nullptr);
    }
  }
}

TEST_F(PageMapTest, HeadingHasNoTitleOrUnitsAndFixedMargins) {
  SetLayout("Map_1:47,21");
  ShowMap();
  TPDAUIEngineElementBox* strip = Strip();
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(strip->children.count, 2);
  auto* item = static_cast<TPDAUIEngineElementBox*>(strip->children[0]);
  TGadgetPolivalentDataItem* heading = GadgetIn(item);
  EXPECT_FALSE(item->FindElementById("lblPolivalentDataItemTitle", false)->visible);
  EXPECT_FALSE(item->FindElementById("lblUnits", false)->visible);
  EXPECT_EQ(heading->margin.left, 2);
  EXPECT_EQ(heading->margin.top, 3);
  EXPECT_EQ(heading->margin.right, 0);
  EXPECT_EQ(heading->margin.bottom, 0);
  // The item next to it keeps its title: the labels are hidden on the one item for field 47, not
  // in the template that all items are made from.
  auto* speed = static_cast<TPDAUIEngineElementBox*>(strip->children[1]);
  EXPECT_TRUE(speed->FindElementById("lblPolivalentDataItemTitle", false)->visible);
}

// The text before the first ";" is empty but still counts as the first entry. It gives a strip
// with no items, and the fields of Route_2 do not step in for it.
TEST_F(PageMapTest, AnEmptyFirstEntryBuildsAnEmptyStrip) {
  SetLayout(";Route_2:21,300");
  ShowMap();
  ASSERT_NE(Strip(), nullptr);
  EXPECT_EQ(Strip()->children.count, 0);
}

// A layout text without any entry leaves the strip as it was built.
TEST_F(PageMapTest, ALayoutWithoutEntriesKeepsTheStrip) {
  SetLayout("Map_1:21,300");
  ShowMap();
  TPDAUIEngineElementBox* built = Strip();
  ASSERT_NE(built, nullptr);
  SetLayout("");
  // Taken before the event, to show that the page is laid out again even when the strip itself is
  // not rebuilt.
  const int relayouts = counting->relayouts;
  Raise("loadPolivalentDataFields");
  // Compares the pointers: it is the same strip object, not an equal one built anew.
  EXPECT_EQ(Strip(), built);
  EXPECT_EQ(Strip()->children.count, 2);
  EXPECT_GT(counting->relayouts, relayouts);
}

TEST_F(PageMapTest, TheStripIsBuiltAgainWhenTheEngineDataChange) {
  SetLayout("Map_1:21,300");
  ShowMap();
  ASSERT_EQ(Strip()->children.count, 2);
  SetLayout("Map_1:21,300,86");
  Raise("orvaEngine_datosModificados");
  EXPECT_EQ(map->boxPolivalentDataTemplate->children.count, 2);
  EXPECT_EQ(Strip()->children.count, 3);
  // With this setting on, the strip comes from dataFieldLayout2 alone: one item for field 98,
  // although the first layout still lists three.
  Config().useSecondDataFieldLayout = true;
  Config().dataFieldLayout2 = "Map_1:98";
  Raise("orvaEngine_datosModificados");
  ASSERT_EQ(Strip()->children.count, 1);
  EXPECT_EQ(GadgetIn(Strip()->children[0])->fieldId, 98);
}

// The skin's own pageMap.xml with a text replaced, written over the skin's page.
class PageMapSkinTest : public PageMapTest {
 protected:
  // Replaces the first place where the text occurs. It reads the source skin each time and not the
  // edited copy, so edits do not add up, and a page must be opened afterwards to show one. If the
  // text is not found the assertion leaves only this function; the test goes on with the page
  // unedited.
  void EditPage(const std::string& from, const std::string& to) {
    std::ifstream in(std::string(LUMTRA_SOURCE_DIR) + "/skins/default/pageMap.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::string page = text.str();
    size_t at = page.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    page.replace(at, from.size(), to);
    SkinFile("pageMap.xml", page);
  }
};

// The same three fields that lie side by side in the plain skin: here the height allowed to the
// container turns the table to one column and three rows.
TEST_F(PageMapSkinTest, AHighContainerStacksTheItems) {
  EditPage("<box id=\"boxPolivalentDataContainer\" class=\"mapStrip\">",
           "<box id=\"boxPolivalentDataContainer\" class=\"mapStrip\" maximumHeight=\"110\">");
  SetLayout("Map_1:21,300,86");
  ShowMap();
  EXPECT_EQ(Strip()->layoutColumns, 1);
  EXPECT_EQ(Strip()->layoutRows, 3);
}

// Each round lacks just one of the three ids, since EditPage starts from the whole page again. Any
// one of them missing is enough to leave the strip out, and the page must still open.
TEST_F(PageMapSkinTest, ASkinWithoutTheTemplateGetsNoStrip) {
  for (const char* id :
       {"boxPolivalentDataContainer", "boxPolivalentDataItemTemplate", "boxPolivalentDataItemValue"}) {
    EditPage(std::string("id=\"") + id + "\"", "id=\"somethingElse\"");
    SetLayout("Map_1:21,300,86");
    ShowMap();
    EXPECT_EQ(GadgetIn(map->boxPolivalentDataTemplate), nullptr) << id;
    // The next round needs a page loaded from the newly edited file, so this one has to be gone
    // first.
    ui().ClosePage(map, true);
    ui().CloseFinishedPages();
  }
}

class PageMapLandscapeTest : public PageMapTest {
 protected:
  PageMapLandscapeTest() : PageMapTest({320, 240, 96}) {}
};

// Follows the slides from "0|0": two steps reach index 2, the slide that hides the column, and the
// third goes round to the start and brings the column back.
TEST_F(PageMapLandscapeTest, TheLandscapePageStacksTheStripAndItsLastSlideHidesIt) {
  SetLayout("Map_1:21,300,86,98");
  Config().mapSlideTemplate = "0|0";
  ShowMap();
  ASSERT_TRUE(ui().skin.landscape);
  EXPECT_EQ(Strip()->layoutColumns, 1);
  EXPECT_EQ(Strip()->layoutRows, 4);
  fields.Set(21, 52.0, "52");
  fields.Set(300, 120.0, "120", 1);
  RunFor(TPageMap::kRefreshMs);
  SaveScreen("pageMap-320x240");
  EXPECT_TRUE(map->templateContainerShown);
  EXPECT_TRUE(map->boxPolivalentDataTemplateContainer->visible);
  Raise("changeView");  // the graph
  Raise("changeView");  // the slide that hides the column
  EXPECT_FALSE(map->templateContainerShown);
  EXPECT_FALSE(map->boxPolivalentDataTemplateContainer->visible);
  EXPECT_STREQ(Config().mapSlideTemplate.GetValor().c_str(), "2|0");
  SaveScreen("pageMap-320x240-hidden");
  Raise("changeView");
  EXPECT_TRUE(map->boxPolivalentDataTemplateContainer->visible);
}

}  // namespace
}  // namespace app_test
