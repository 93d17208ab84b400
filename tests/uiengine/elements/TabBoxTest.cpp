// Tab boxes: the selected index counted over visible buttons, buttons and pages paired by
// list position, the pages box's card following the selection so that the page shown is
// the page laid out, taps on tab buttons, wrong shapes, and the compiled record.
#include <gtest/gtest.h>

#include "ElementsFixture.h"
#include "uiengine/elements/TabBox.h"

namespace elements_test {
namespace {

class TabBoxTest : public ElementsTest {
 protected:
  // Three tabs; the attributes go on the tab box, hidden lists the hidden buttons.
  TPDAUIEngineElementTabBox* NewTabs(const std::string& attributes, const std::string& firstButton = "") {
    // The first button takes extra attributes after its label, which is how a case hides it. The
    // other two buttons and the three pages are the same in each box.
    auto* tabs = LoadXml<TPDAUIEngineElementTabBox>(
        "<tabbox " + attributes + "><tabboxbuttons><tabboxbutton label=\"1\" " + firstButton +
        "/><tabboxbutton label=\"2\"/><tabboxbutton label=\"3\"/></tabboxbuttons><tabboxpages><tabboxpage "
        "id=\"p1\"/><tabboxpage id=\"p2\"/><tabboxpage id=\"p3\"/></tabboxpages></tabbox>");
    // The box needs a real size, because later checks compare page widths and expect a height
    // above zero.
    tabs->SetBounds(0, 0, 120, 100);
    return tabs;
  }
  // One digit for each button in list order, hidden buttons included, so a digit's place is the
  // list position and not the selected index.
  static std::string Pressed(TPDAUIEngineElementTabBox* tabs) {
    std::string flags;
    for (int i = 0; i < tabs->buttons->children.count; i++)
      flags += tabs->buttons->children[i]->pressed ? '1' : '0';
    return flags;
  }
  static std::string Shown(TPDAUIEngineElementTabBox* tabs) {
    std::string flags;
    for (int i = 0; i < tabs->pages->children.count; i++)
      flags += tabs->pages->children[i]->visible ? '1' : '0';
    return flags;
  }
};

TEST_F(TabBoxTest, SelectedIndexCountsVisibleButtonsAndPairsPagesByPosition) {
  // With the first button hidden, index 1 counts buttons 2 and 3 only and lands on button 3. That
  // gives "001" for the buttons and, by list position, "001" for the pages, while the index still
  // reads back as 1. An index outside the visible buttons, 5 or -1, presses nothing, shows no page
  // and reads back as -1.
  struct Case {
    std::string attributes, firstButton;
    const char* pressed;
    const char* shown;
    int selected;
  } cases[] = {
      {"", "", "100", "100", 0},
      {"selectedIndex=\"1\"", "", "010", "010", 1},
      {"selectedIndex=\"1\"", "visible=\"false\"", "001", "001", 1},
      {"selectedIndex=\"5\"", "", "000", "000", -1},
      {"selectedIndex=\"-1\"", "", "000", "000", -1},
  };
  for (const Case& c : cases) {
    TPDAUIEngineElementTabBox* tabs = NewTabs(c.attributes, c.firstButton);
    // The helpers read through both parts, so a missing one has to end the test here.
    ASSERT_NE(tabs->buttons, nullptr);
    ASSERT_NE(tabs->pages, nullptr);
    EXPECT_EQ(Pressed(tabs), c.pressed) << c.attributes << c.firstButton;
    EXPECT_EQ(Shown(tabs), c.shown) << c.attributes << c.firstButton;
    EXPECT_EQ(tabs->GetSelectedIndex(), c.selected) << c.attributes << c.firstButton;
  }
}

TEST_F(TabBoxTest, ThePageShownIsThePageLaidOut) {
  TPDAUIEngineElementTabBox* tabs = NewTabs("");
  EXPECT_EQ(tabs->pages->layout, LayoutCardHorizontal);
  EXPECT_EQ(tabs->pages->flex, 1);
  EXPECT_EQ(tabs->buttons->layout, LayoutHorizontal);
  // Starting at 2 makes each step a real change from the initial 0, and ending at 0 covers the way
  // back to the first page.
  for (int index : {2, 1, 0}) {
    tabs->SetSelectedIndex(index);
    tabs->Relayout();
    TPDAUIEngineElement* shown = tabs->pages->children[index];
    EXPECT_EQ(tabs->pages->layoutCardIndex, index);
    EXPECT_EQ(shown->width, tabs->pages->width) << index;
    EXPECT_GT(shown->height, 0) << index;
    EXPECT_TRUE(shown->IsEffectivelyVisible()) << index;
  }
}

TEST_F(TabBoxTest, TapOnATabButtonSelectsItsPage) {
  TPDAUIEngineElementTabBox* tabs = NewTabs("");
  auto* third = dynamic_cast<TPDAUIEngineElementTabBoxButton*>(tabs->buttons->children[2]);
  ASSERT_NE(third, nullptr);
  EXPECT_TRUE(third->autoPress);
  EXPECT_FALSE(third->isFocusable);
  // The press alone selects. No release and no Relayout call is needed before the new page has the
  // full width.
  third->OnMouseDown(1, 1, 0, 0, 0);
  EXPECT_EQ(Pressed(tabs), "001");
  EXPECT_EQ(Shown(tabs), "001");
  EXPECT_EQ(tabs->pages->children[2]->width, tabs->pages->width);
  // Tapped again it stays selected; the release raises its own command only.
  third->OnMouseDown(1, 1, 0, 0, 0);
  bool handled = false;
  third->OnMouseUp(1, 1, 0, &handled);
  EXPECT_EQ(Pressed(tabs), "001");
  EXPECT_EQ(tabs->GetSelectedIndex(), 2);
  // Other buttons than the left one select nothing.
  tabs->buttons->children[0]->OnMouseDown(1, 1, 1, 0, 0);
  EXPECT_EQ(tabs->GetSelectedIndex(), 2);
  // A disabled button ignores even the left button. The selection stands at 2, so a wrongly
  // accepted tap on the first tab would show as 0.
  tabs->buttons->children[0]->enabled = false;
  tabs->buttons->children[0]->OnMouseDown(1, 1, 0, 0, 0);
  EXPECT_EQ(tabs->GetSelectedIndex(), 2);
}

TEST_F(TabBoxTest, WrongShapesLeaveThePartsUnset) {
  // The first two children are right in kind and order, but the third child spoils the shape, so
  // neither part is set.
  auto* three = LoadXml<TPDAUIEngineElementTabBox>(
      "<tabbox><tabboxbuttons><tabboxbutton/></tabboxbuttons><tabboxpages/><box/></tabbox>");
  EXPECT_EQ(three->buttons, nullptr);
  EXPECT_EQ(three->pages, nullptr);
  EXPECT_EQ(three->GetSelectedIndex(), -1);
  // Index 0 would fit the single button, yet without the parts the call changes nothing.
  three->SetSelectedIndex(0);
  // The button is still in the tree under the first child and can be tapped, though its tab box
  // has no parts to select in.
  auto* button = dynamic_cast<TPDAUIEngineElementTabBoxButton*>(
      dynamic_cast<TPDAUIEngineElementBox*>(three->children[0])->children[0]);
  button->OnMouseDown(1, 1, 0, 0, 0);
  EXPECT_EQ(three->GetSelectedIndex(), -1);

  // Both kinds are present but in reverse order, and that too leaves both parts unset.
  auto* swapped = LoadXml<TPDAUIEngineElementTabBox>(
      "<tabbox><tabboxpages/><tabboxbuttons><tabboxbutton/></tabboxbuttons></tabbox>");
  EXPECT_EQ(swapped->buttons, nullptr);
  EXPECT_EQ(swapped->pages, nullptr);

  // A plain box in second place leaves only the pages unset. The selection then works on the
  // buttons alone.
  auto* noPages = LoadXml<TPDAUIEngineElementTabBox>(
      "<tabbox selectedIndex=\"1\"><tabboxbuttons><tabboxbutton/><tabboxbutton/></tabboxbuttons><box><box "
      "id=\"kept\"/></box></tabbox>");
  ASSERT_NE(noPages->buttons, nullptr);
  EXPECT_EQ(noPages->pages, nullptr);
  EXPECT_EQ(noPages->GetSelectedIndex(), 1);
  // This element sits at position 0 while index 1 is selected, so it would be hidden if the plain
  // box were treated as pages.
  EXPECT_TRUE(noPages->FindElementById("kept", false)->visible);
}

TEST_F(TabBoxTest, KeepsTheSelectionInTheCompiledRecord) {
  // Index 2 differs from the default 0, so a selection lost on the way would be noticed.
  TPDAUIEngineElementTabBox* tabs = NewTabs("selectedIndex=\"2\"");
  auto* copy = dynamic_cast<TPDAUIEngineElementTabBox*>(RoundTrip(tabs));
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->buttons, nullptr);
  EXPECT_EQ(copy->GetSelectedIndex(), 2);
  EXPECT_EQ(Shown(copy), "001");
  // The card index has to come back with the selection, or the visible page and the page laid out
  // would differ.
  EXPECT_EQ(copy->pages->layoutCardIndex, 2);
}

}  // namespace
}  // namespace elements_test
