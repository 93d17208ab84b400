// Splitters: which neighbour a drag resizes, the new extent and its limits on both axes,
// the command after every step, the disabled splitter and the splitter without a
// neighbour, which must do nothing.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "uiengine/widgets/Splitter.h"

namespace widgets_test {
namespace {

// NewSplit() builds and lays out a box, Drag() plays one whole gesture on its splitter and
// Extent() reads the size a pane has afterwards. They share the box member, so Extent() speaks of
// the box built last.
class SplitterTest : public WidgetTest {
 protected:
  // A box 200 long holding a first pane, the splitter and a second pane.
  TPDAUIEngineElementSplitter* NewSplit(bool vertical, const std::string& first, const std::string& second,
                                        const std::string& splitter = "") {
    // A vertical bar stands between panes that lie side by side, so it needs the horizontal
    // layout, and a horizontal bar the vertical one.
    box = LoadXml<TPDAUIEngineElementBox>(
        std::string("<box layout=\"") + (vertical ? "Horizontal" : "Vertical") + "\"><box id=\"first\" " +
        first + "/><splitter " + splitter + "/><box id=\"second\" " + second + "/></box>");
    // The long side of 200 follows the layout, so both directions give the same numbers. The
    // splitter is the middle child, hence index 1.
    box->SetBounds(0, 0, vertical ? 200 : 100, vertical ? 100 : 200);
    return dynamic_cast<TPDAUIEngineElementSplitter*>(box->children[1]);
  }
  // Drags the splitter along its axis by the distance.
  void Drag(TPDAUIEngineElementSplitter* splitter, int distance) {
    // A horizontal bar moves along y and a vertical one along x; the other coordinate stays at the
    // press point. The release is sent back at (2, 2), so a splitter that resized on release would
    // undo the drag and fail the test.
    bool horizontal = splitter->IsHorizontal();
    splitter->OnMouseDown(2, 2, 0, 0, 0);
    splitter->OnMouseMove(horizontal ? 2 : 2 + distance, horizontal ? 2 + distance : 2, 0, nullptr, 0, 0);
    bool handled = false;
    splitter->OnMouseUp(2, 2, 0, &handled);
  }
  int Extent(const char* id, bool vertical) {
    TPDAUIEngineElement* e = box->FindElementById(id, false);
    return vertical ? e->width : e->height;
  }

  TPDAUIEngineElementBox* box = nullptr;
};

// In the first case the second pane covers 140 to 200 and the 5 pixel splitter 135 to 140. Dragged
// by -20, the splitter ends at 120 and the pane gets 200 - 120 = 80. A first pane of 97 simply
// gains the distance: 97 - 20 = 77. Either pane stops at 1 and at 200 - 5 = 195, which leaves room
// for the splitter.
TEST_F(SplitterTest, DragResizesTheFixedNeighbourElseThePreviousOneWithinLimits) {
  struct Case {
    bool vertical;
    std::string first, second;
    int distance;
    const char* target;
    int extent;
  } cases[] = {
      // The second pane has a fixed extent: it takes the distance to the parent's far edge.
      {false, "flex=\"1\"", "minimumHeight=\"60\"", -20, "second", 80},
      {true, "flex=\"1\"", "minimumWidth=\"60\"", -20, "second", 80},
      {false, "flex=\"1\"", "minimumHeight=\"60\"", 500, "second", 1},
      {false, "flex=\"1\"", "minimumHeight=\"60\"", -500, "second", 195},
      // Otherwise (a flexible second pane) the first pane takes the distance from the parent's
      // near edge.
      {false, "minimumHeight=\"97\" maximumHeight=\"97\"", "flex=\"1\"", -20, "first", 77},
      {true, "minimumWidth=\"97\" maximumWidth=\"97\"", "flex=\"1\"", 30, "first", 127},
      {true, "minimumWidth=\"97\" maximumWidth=\"97\"", "flex=\"1\"", -500, "first", 1},
      {false, "minimumHeight=\"97\" maximumHeight=\"97\"", "flex=\"1\"", 500, "first", 195},
  };
  for (const Case& c : cases) {
    TPDAUIEngineElementSplitter* splitter = NewSplit(c.vertical, c.first, c.second);
    ASSERT_EQ(splitter->IsHorizontal(), !c.vertical);
    EXPECT_EQ(splitter->GetTarget()->id.c_str(), std::string(c.target));
    Drag(splitter, c.distance);
    TPDAUIEngineElement* target = box->FindElementById(c.target, false);
    // The new extent is written as both minimum and maximum, so the layout cannot stretch or
    // shrink the pane away from it.
    EXPECT_EQ(c.vertical ? target->minimumWidth : target->minimumHeight, c.extent) << c.target << c.distance;
    EXPECT_EQ(c.vertical ? target->maximumWidth : target->maximumHeight, c.extent);
    EXPECT_EQ(Extent(c.target, c.vertical), c.extent) << "the parent is laid out again";
    EXPECT_FALSE(splitter->pressed);
    // Takes the finished box off the page, so that each case works with its own box alone.
    page.RemoveChild(box);
  }
}

TEST_F(SplitterTest, EveryStepRaisesTheCommandWithSoundAndTheReleaseNothing) {
  TPDAUIEngineElementSplitter* splitter =
      NewSplit(false, "flex=\"1\"", "minimumHeight=\"60\"", "onCommand=\"split\" onCommandSound=\"s\"");
  splitter->OnMouseDown(2, 2, 0, 0, 0);
  EXPECT_TRUE(splitter->pressed);
  EXPECT_EQ(page.focus, nullptr) << "the press leaves the focus";
  // Two moves within one press give two commands, although the second goes back towards the start.
  // The release adds no third.
  splitter->OnMouseMove(2, -5, 0, nullptr, 0, 0);
  splitter->OnMouseMove(2, -3, 0, nullptr, 0, 0);
  bool handled = false;
  splitter->OnMouseUp(2, -3, 0, &handled);
  EXPECT_EQ(log, (Log{"sound s", "split", "sound s", "split"}));
  splitter->OnMouseMove(2, 40, 0, nullptr, 0, 0);
  EXPECT_EQ(log.size(), 4u) << "a move after the release does nothing";
}

TEST_F(SplitterTest, DisabledSplitterAndSplitterWithoutNeighbourResizeNothing) {
  TPDAUIEngineElementSplitter* disabled =
      NewSplit(false, "flex=\"1\"", "minimumHeight=\"60\"", "enabled=\"false\"");
  // The drag goes in a direction that would enlarge the second pane to 80 if the splitter were
  // enabled.
  Drag(disabled, -20);
  EXPECT_FALSE(disabled->pressed);
  EXPECT_EQ(Extent("second", false), 60);

  // As the only child of its box the splitter has no pane on either side, so GetTarget() gives
  // null and a drag has to cope with that. Both directions are tried, and not even the command may
  // be raised.
  auto* alone =
      LoadXml<TPDAUIEngineElementBox>("<box><splitter onCommand=\"split\" minimumHeight=\"5\"/></box>");
  alone->SetBounds(0, 0, 100, 50);
  auto* splitter = dynamic_cast<TPDAUIEngineElementSplitter*>(alone->children[0]);
  EXPECT_EQ(splitter->GetTarget(), nullptr);
  log.clear();
  Drag(splitter, 10);
  Drag(splitter, -10);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(splitter->height, 5);

  auto* square = LoadXml<TPDAUIEngineElementSplitter>("<splitter/>");
  square->SetBounds(0, 0, 5, 5);
  EXPECT_FALSE(square->IsHorizontal()) << "a 5 x 5 splitter counts as a vertical bar";
  EXPECT_EQ(square->GetPreferredHeight(0), 5);
  EXPECT_EQ(square->GetPreferredWidth(0), 5);
  EXPECT_TRUE(square->isFocusable);
}

}  // namespace
}  // namespace widgets_test
