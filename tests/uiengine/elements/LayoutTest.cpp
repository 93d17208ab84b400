// The eighteen layout kinds, each a table of cases: box size, border, padding, alignment,
// child sizes, margins, flex, hidden children and overflow in, child rectangles out.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "ElementsFixture.h"
#include "uiengine/widgets/VScrollBar.h"

namespace elements_test {
namespace {

// x, y, width, height, as the layouts think of a rectangle.
struct Place {
  // In the expected lists x and y are relative to the box that holds the child; in Case::box they
  // are the bounds given to the box itself.
  int x, y, w, h;
  // Lets one expectation compare whole vectors of places, which checks the number of children,
  // their order and all four values of each.
  bool operator==(const Place& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};
// gtest finds this through argument-dependent lookup, so it has to stay in the namespace of Place.
// Without it a failed comparison would print raw bytes instead of rectangles.
std::ostream& operator<<(std::ostream& os, const Place& p) {
  return os << "{" << p.x << ", " << p.y << ", " << p.w << ", " << p.h << "}";
}

// An aggregate, so a table can write {10, 20} for a plain child and leave the other members at
// their defaults. A member put before w or h would change what that two-value form means.
struct Child {
  int w, h;  // preferred size
  // The child's share of the free space in proportion to the other children's; 0 takes no share,
  // and a negative value is allowed.
  int flex = 0;
  bool visible = true;
  TPDAUIEngineMargins margin = {};
  Place before = {0, 0, 0, 0};  // the rectangle it has before the arrangement
};

// The preferred size is still given, so that a case can show that no room is kept for it.
Child Hidden(int w, int h) {
  Child c{w, h};
  c.visible = false;
  return c;
}
Child Flexible(int w, int h, int flex) {
  Child c{w, h};
  c.flex = flex;
  return c;
}
// The margins follow the size in the order left, top, right, bottom, as in Pad.
Child Margined(int w, int h, int l, int t, int r, int b) {
  Child c{w, h};
  c.margin.left = l;
  c.margin.top = t;
  c.margin.right = r;
  c.margin.bottom = b;
  return c;
}

// The tables fill this by position, so the order of the members is part of their format. Those
// after expected can be left out. In rows and columns, align works across the direction in which
// the children follow each other and pack works along it.
struct Case {
  const char* name;
  int layout;
  Place box;
  std::vector<Child> children;
  std::vector<Place> expected;
  int align = AlignStretch;
  int pack = AlignStretch;
  TPDAUIEnginePadding padding = {};
  int border = 0;
  bool rightToLeft = false;
};

// Left, top, right and bottom lie between the border and the children; inner is the gap between
// neighbouring children.
TPDAUIEnginePadding Pad(int l, int t, int r, int b, int inner) {
  TPDAUIEnginePadding p;
  p.left = l;
  p.top = t;
  p.right = r;
  p.bottom = b;
  p.inner = inner;
  return p;
}

// Works on a copy and sets only the two alignments, so an entry that needs them does not have to
// spell out padding and border as well.
Case With(Case c, int align, int pack) {
  c.align = align;
  c.pack = pack;
  return c;
}

// One fixture for the tables and for the cases that need a box of their own. Run handles whatever
// a Case can express; tests that set columns, card index or scroll bar build the box themselves
// and compare through Places or Rect.
class BoxLayouts : public ElementsTest {
 protected:
  // Builds the box of a case, arranges it and compares every child's rectangle.
  TPDAUIEngineElementBox* Run(const Case& c) {
    SCOPED_TRACE(c.name);
    // The reading direction belongs to the engine's skin, not to the box, so it has to be set
    // before the arrangement and put back afterwards, or it would carry over to the next case of
    // the same test.
    engine.skin.rtl = c.rightToLeft;
    TPDAUIEngineElementBox* box = NewBox(c.layout);
    box->align = c.align;
    box->pack = c.pack;
    box->padding = c.padding;
    box->border[StateNormal].width = c.border;
    for (const Child& spec : c.children) {
      TPDAUIEngineElement* leaf = Leaf(box, spec.w, spec.h);
      leaf->flex = spec.flex;
      leaf->visible = spec.visible;
      leaf->margin = spec.margin;
      // Given before the box gets its bounds, so that a layout which leaves a child alone can be
      // told from one that places it. Without a starting rectangle in the case this sets all
      // zeros.
      leaf->SetBounds(spec.before.x, spec.before.y, spec.before.w, spec.before.h);
    }
    // Setting the bounds is what arranges the children, so alignment, padding, border and the
    // children themselves must be complete by now.
    box->SetBounds(c.box.x, c.box.y, c.box.w, c.box.h);
    EXPECT_EQ(Places(box), c.expected);
    engine.skin.rtl = false;
    return box;
  }

  // Lists hidden children too, in child order and not in order of position, so an expected list
  // needs an entry for each child.
  static std::vector<Place> Places(TPDAUIEngineElementBox* box) {
    std::vector<Place> places;
    for (int i = 0; i < box->children.count; i++) {
      TPDAUIEngineElement* e = box->children[i];
      places.push_back({e->left, e->top, e->width, e->height});
    }
    return places;
  }

  // Each case gets a new box, so cases share nothing but the engine and its skin.
  void RunAll(std::initializer_list<Case> cases) {
    for (const Case& c : cases) Run(c);
  }
};

// Free space is divided in whole pixels per unit of flex: heights 20 and 30 in 100 leave 50, and
// 50 / 3 gives 16, so flex 1 grows to 36, flex 2 to 62, and 2 pixels stay empty. With border,
// padding and margin the first child starts at 2 + 3 + 1 = 6 across and 2 + 4 + 2 = 8 down and is
// 100 - 4 - 8 - 4 = 84 wide. The second starts at 8 + 10 + 4 + 7 = 29, past the bottom margin and
// the inner gap.
TEST_F(BoxLayouts, Vertical) {
  Case base{
      "stretch", LayoutVertical, {0, 0, 100, 100}, {{10, 20}, {10, 30}}, {{0, 0, 100, 20}, {0, 20, 100, 30}}};
  // Packing moves the column as a whole: heights 20 and 10 leave 70, so centring starts at 35 and
  // the end at 70. A hidden child takes no room but is shifted by the growth before it, 100 - 20 -
  // 10 = 70, and gets no size. Two children of 60 overflow by 20, and this negative rest is shared
  // like a positive one, 10 off each. Flex 1 and -1 add up to 0, which cannot divide the rest, so
  // both keep their heights and the free 50 is centred as 25.
  RunAll({
      base,
      {"flex shares the rest, the remainder of R/F stays unused",
       LayoutVertical,
       {0, 0, 100, 100},
       {Flexible(10, 20, 1), Flexible(10, 30, 2)},
       {{0, 0, 100, 36}, {0, 36, 100, 62}}},
      {"border, padding and margins",
       LayoutVertical,
       {0, 0, 100, 100},
       {Margined(10, 10, 1, 2, 3, 4), {10, 20}},
       {{6, 8, 84, 10}, {5, 29, 88, 20}},
       AlignStretch,
       AlignStretch,
       Pad(3, 4, 5, 6, 7),
       2},
      With({"start across, centred down",
            LayoutVertical,
            {0, 0, 100, 100},
            {{30, 20}, {40, 10}},
            {{0, 35, 30, 20}, {0, 55, 40, 10}}},
           AlignStart, AlignCenter),
      With({"centred across, at the end down",
            LayoutVertical,
            {0, 0, 100, 100},
            {{30, 20}, {40, 10}},
            {{35, 70, 30, 20}, {30, 90, 40, 10}}},
           AlignCenter, AlignEnd),
      With({"end across ignores the right margin",
            LayoutVertical,
            {0, 0, 100, 100},
            {Margined(30, 20, 0, 0, 5, 0)},
            {{70, 0, 30, 20}}},
           AlignEnd, AlignStart),
      {"a hidden child keeps its place but moves with the flex",
       LayoutVertical,
       {0, 0, 100, 100},
       {Flexible(10, 20, 1), Hidden(10, 30), {10, 10}},
       {{0, 0, 100, 90}, {0, 70, 0, 0}, {0, 90, 100, 10}}},
      {"overflow shrinks the flexible children",
       LayoutVertical,
       {0, 0, 100, 100},
       {Flexible(10, 60, 1), Flexible(10, 60, 1)},
       {{0, 0, 100, 50}, {0, 50, 100, 50}}},
      With({"flex values that cancel out are left alone; pack applies",
            LayoutVertical,
            {0, 0, 100, 100},
            {Flexible(10, 20, 1), Flexible(10, 30, -1)},
            {{0, 25, 100, 20}, {0, 45, 100, 30}}},
           AlignStretch, AlignCenter),
      {"inverted: a child added later goes in front",
       LayoutVerticalInverted,
       {0, 0, 100, 100},
       {{10, 20}, {10, 30}},
       {{0, 0, 100, 30}, {0, 30, 100, 20}}},
  });
  // The expected list is filled in below because it has to repeat the starting rectangles: the
  // first child keeps an odd one and the second its zeros, so neither position nor size may be
  // written.
  Case untouched{"AutoInvert places nothing", LayoutVertical, {0, 0, 100, 100}, {{30, 20}, {30, 30}}, {}};
  untouched.align = AlignAutoInvert;
  untouched.children[0].before = {5, 5, 10, 15};
  untouched.expected = {{5, 5, 10, 15}, {0, 0, 0, 0}};
  Run(untouched);
  // In a right-to-left skin Auto puts the child against the right edge, at 100 - 30 = 70.
  Case directional = With({"Auto is the reading direction's end",
                           LayoutVertical,
                           {0, 0, 100, 100},
                           {{30, 20}},
                           {{70, 0, 30, 20}}},
                          AlignAuto, AlignStart);
  // Set by name, since With covers only the alignments; Run switches the skin back afterwards.
  directional.rightToLeft = true;
  Run(directional);
}

// Three heights of 20 leave 40 for two gaps, so the tops are 0, 40 and 80. Three of 40 do not fit,
// so each gets 100 / 3 = 33 whatever it prefers; the last runs from 67 to 100, and the odd pixel
// shows up as a gap above it. A single child has no neighbour to be spread from and stays at the
// top with its own height.
TEST_F(BoxLayouts, VerticalSpaced) {
  RunAll({
      {"free space spread between, the last pinned to the bottom",
       LayoutVerticalSpaced,
       {0, 0, 100, 100},
       {{10, 20}, {10, 20}, {10, 20}},
       {{0, 0, 100, 20}, {0, 40, 100, 20}, {0, 80, 100, 20}}},
      {"too tall: equal heights written directly",
       LayoutVerticalSpaced,
       {0, 0, 100, 100},
       {{10, 40}, {10, 40}, {10, 40}},
       {{0, 0, 100, 33}, {0, 33, 100, 33}, {0, 67, 100, 33}}},
      {"a single child is not spaced", LayoutVerticalSpaced, {0, 0, 100, 100}, {{10, 20}}, {{0, 0, 100, 20}}},
  });
}

// The column rules turned on their side: align now works down and pack across. In the margin case
// the second child starts at 6 + 10 + 3 + 7 = 26, and the first is 50 - 4 - 10 - 6 = 30 high.
TEST_F(BoxLayouts, Horizontal) {
  // Children of different heights are centred one by one, (50 - 10) / 2 = 20 and (50 - 20) / 2 =
  // 15, while the row is packed as a whole, starting at 100 - 50 = 50. In the hidden case the free
  // 50 goes to the first child, which moves the hidden one from 0 to 50 and the last from 20 to
  // 70. Without flex nothing absorbs an overflow: two widths of 60 end at 120 in a box of 100.
  RunAll({
      {"stretch", LayoutHorizontal, {0, 0, 100, 50}, {{20, 5}, {30, 5}}, {{0, 0, 20, 50}, {20, 0, 30, 50}}},
      {"flex",
       LayoutHorizontal,
       {0, 0, 100, 50},
       {Flexible(20, 5, 1), Flexible(30, 5, 2)},
       {{0, 0, 36, 50}, {36, 0, 62, 50}}},
      {"border, padding and margins",
       LayoutHorizontal,
       {0, 0, 100, 50},
       {Margined(10, 5, 1, 2, 3, 4), {20, 5}},
       {{6, 8, 10, 30}, {26, 6, 20, 36}},
       AlignStretch,
       AlignStretch,
       Pad(3, 4, 5, 6, 7),
       2},
      With({"centred down, at the end across",
            LayoutHorizontal,
            {0, 0, 100, 50},
            {{20, 10}, {30, 20}},
            {{50, 20, 20, 10}, {70, 15, 30, 20}}},
           AlignCenter, AlignEnd),
      With({"at the bottom, centred across",
            LayoutHorizontal,
            {0, 0, 100, 50},
            {{20, 10}},
            {{40, 40, 20, 10}}},
           AlignEnd, AlignCenter),
      {"the flex moves every later child, hidden ones too",
       LayoutHorizontal,
       {0, 0, 100, 50},
       {Flexible(20, 5, 1), Hidden(10, 5), {30, 5}},
       {{0, 0, 70, 50}, {50, 0, 0, 0}, {70, 0, 30, 50}}},
      {"overflow runs past the edge",
       LayoutHorizontal,
       {0, 0, 100, 50},
       {{60, 5}, {60, 5}},
       {{0, 0, 60, 50}, {60, 0, 60, 50}}},
  });
}

// Two kinds of mirroring differ in their axis. The inverted row is mirrored within the 80 pixels
// its children take, so the first child lands at 80 - 30 = 50, and packing at the end adds the
// free 20 on the left, giving 70.
TEST_F(BoxLayouts, HorizontalMirrored) {
  RunAll({
      With({"inverted mirrors inside the children's span",
            LayoutHorizontalInverted,
            {0, 0, 100, 50},
            {{30, 5}, {50, 5}},
            {{50, 0, 30, 50}, {0, 0, 50, 50}}},
           AlignStretch, AlignStart),
      With({"inverted at the end keeps the gap on the left",
            LayoutHorizontalInverted,
            {0, 0, 100, 50},
            {{30, 5}, {50, 5}},
            {{70, 0, 30, 50}, {20, 0, 50, 50}}},
           AlignStretch, AlignEnd),
      {"left to right in a left-to-right skin",
       LayoutHorizontalAutoLeftToRightLayout,
       {0, 0, 200, 50},
       {Margined(40, 5, 10, 0, 0, 0)},
       {{10, 0, 40, 50}}},
  });
  // Here the axis is the box: a left margin of 10 becomes a distance of 10 from the right edge,
  // 200 - 10 - 40 = 150. Mirroring within the children's span would leave the child near the left.
  Case mirrored{"mirrored inside the box in a right-to-left skin",
                LayoutHorizontalAutoLeftToRightLayout,
                {0, 0, 200, 50},
                {Margined(40, 5, 10, 0, 0, 0)},
                {{150, 0, 40, 50}}};
  mirrored.rightToLeft = true;
  Run(mirrored);
}

// The widths 20, 30 and 10 leave 40, two gaps of 20, so the plain spaced row would start at 0, 40
// and 90. Mirrored in the box these become 80, 30 and 0. Rows that are too wide follow the same
// equal-thirds rule as columns that are too tall.
TEST_F(BoxLayouts, HorizontalSpaced) {
  RunAll({
      {"spread evenly",
       LayoutHorizontalSpaced,
       {0, 0, 100, 50},
       {{20, 5}, {20, 5}, {20, 5}},
       {{0, 0, 20, 50}, {40, 0, 20, 50}, {80, 0, 20, 50}}},
      {"too wide: equal widths",
       LayoutHorizontalSpaced,
       {0, 0, 100, 50},
       {{40, 5}, {40, 5}, {40, 5}},
       {{0, 0, 33, 50}, {33, 0, 33, 50}, {67, 0, 33, 50}}},
      {"inverted spaced mirrors the spread row",
       LayoutHorizontalInvertedSpaced,
       {0, 0, 100, 50},
       {{20, 5}, {30, 5}, {10, 5}},
       {{80, 0, 20, 50}, {30, 0, 30, 50}, {0, 0, 10, 50}}},
  });
}

// A row breaks when the next child would pass the box's width: 60 + 30 fits in 100, another 20
// does not and starts at the height of the first row. The cases with a box left of 20 and 40 guard
// against mixing the box's position in its parent into its children's coordinates.
TEST_F(BoxLayouts, Flow) {
  // In the last case the first row holds the two visible children of 40, its height is the taller
  // one's 20, and align at the end drops the lower child by 10, from 3 to 13. The next row starts
  // at 3 + 20 + 5 = 28. Centring is done row by row: the full row moves from the left padding of 2
  // to 5, the row with one child to 27. The hidden child adds nothing to width or row height,
  // although it prefers 40 by 40.
  RunAll({
      {"wraps at the box's width",
       LayoutFlow,
       {0, 0, 100, 50},
       {{60, 10}, {30, 10}, {20, 10}},
       {{0, 0, 60, 10}, {60, 0, 30, 10}, {0, 10, 20, 10}}},
      {"the box's own left takes no part",
       LayoutFlow,
       {20, 0, 100, 50},
       {{60, 10}, {30, 10}, {20, 10}},
       {{0, 0, 60, 10}, {60, 0, 30, 10}, {0, 10, 20, 10}}},
      {"a packed row is centred within the box wherever it is",
       LayoutFlow,
       {40, 0, 100, 50},
       {{60, 10}, {30, 10}},
       {{5, 0, 60, 10}, {65, 0, 30, 10}},
       AlignStart,
       AlignCenter},
      {"rows centred across and aligned down; a hidden child only moves down",
       LayoutFlow,
       {0, 0, 100, 80},
       {{40, 10}, Hidden(40, 40), {40, 20}, {40, 10}},
       {{5, 13, 40, 10}, {0, 20, 0, 0}, {50, 3, 40, 20}, {27, 28, 40, 10}},
       AlignEnd,
       AlignCenter,
       Pad(2, 3, 0, 0, 5)},
  });
}

TEST_F(BoxLayouts, AbsoluteAndStack) {
  // The preferred sizes of 5 differ from the rectangles on purpose, so a layout that used them
  // would be caught. The second rectangle sticks out on the left and at the bottom and must not be
  // clipped.
  Case absolute{"own rectangles", LayoutAbsolute, {0, 0, 100, 100}, {{5, 5}, {5, 5}}, {}};
  absolute.children[0].before = {10, 20, 30, 40};
  absolute.children[1].before = {-5, 90, 50, 50};
  absolute.expected = {{10, 20, 30, 40}, {-5, 90, 50, 50}};
  Run(absolute);
  // Both visible children get the same content box, 100 - 4 - 8 = 88 by 50 - 4 - 10 = 36, each
  // less its own margins; no child moves another. The hidden one is not written at all.
  RunAll({
      {"stack fills the content box",
       LayoutStack,
       {0, 0, 100, 50},
       {Margined(5, 5, 1, 2, 3, 4), {5, 5}, Hidden(5, 5)},
       {{6, 8, 84, 30}, {5, 6, 88, 36}, {0, 0, 0, 0}},
       AlignStretch,
       AlignStretch,
       Pad(3, 4, 5, 6, 0),
       2},
      {"inverted stack arranges alike", LayoutStackInverted, {0, 0, 100, 50}, {{5, 5}}, {{0, 0, 100, 50}}},
  });
}

// In a vertical card the height is the box's and the width the child's own unless it has flex;
// pack then places it across, (100 - 30) / 2 = 35 when centred. In a horizontal card the width is
// the box's and align places it down, 50 - 20 = 30 at the bottom.
TEST_F(BoxLayouts, Cards) {
  RunAll({
      {"card vertical: every child at the origin, flex takes the width",
       LayoutCardVertical,
       {0, 0, 100, 50},
       {{30, 5}, Flexible(30, 5, 1)},
       {{0, 0, 30, 50}, {0, 0, 100, 50}}},
      With({"card vertical at the end", LayoutCardVertical, {0, 0, 100, 50}, {{30, 5}}, {{70, 0, 30, 50}}},
           AlignStretch, AlignEnd),
      With({"card vertical centred", LayoutCardVertical, {0, 0, 100, 50}, {{30, 5}}, {{35, 0, 30, 50}}},
           AlignStretch, AlignCenter),
      With({"card horizontal at the bottom",
            LayoutCardHorizontal,
            {0, 0, 100, 50},
            {{30, 20}},
            {{0, 30, 100, 20}}},
           AlignEnd, AlignStretch),
  });
  // Built by hand because a Case has no card index. Index 5 with three children is brought down to
  // the last one, 2, and written back to the box; the other two children keep their zero
  // rectangles.
  TPDAUIEngineElementBox* cards = NewBox(LayoutCardHorizontal);
  for (int i = 0; i < 3; i++) Leaf(cards, 5, 5);
  cards->layoutCardIndex = 5;
  cards->SetBounds(0, 0, 100, 50);
  EXPECT_EQ(cards->layoutCardIndex, 2);
  EXPECT_EQ(Places(cards), (std::vector<Place>{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 100, 50}}))
      << "only the card is placed";
  // A negative index comes through the arrangement unchanged, so code that reads it afterwards can
  // still meet one.
  cards->layoutCardIndex = -3;
  cards->Relayout();
  EXPECT_EQ(cards->layoutCardIndex, -3) << "the index is only limited from above";
}

// Cells are filled row by row. A height of 61 in two rows gives 31 and 30; a child spanning two
// rows from the second gets 2 x 30 = 60 and runs past the box. Skipping 4 cells in 3 columns
// starts at row 1, column 1, so at {30, 30}. A single row that is not full is aligned as a group:
// two cells of 25 in 100 start at 25 when centred. With no columns or no rows there is no cell
// size to work out, and the children keep their zeros.
TEST_F(BoxLayouts, Table) {
  struct TableCase {
    const char* name;
    int columns, rows, skip, align;
    Place box;
    int children;
    std::vector<Place> expected;
  } cases[] = {
      {"3 x 2 grid",
       3,
       2,
       0,
       AlignStretch,
       {0, 0, 90, 60},
       6,
       {{0, 0, 30, 30},
        {30, 0, 30, 30},
        {60, 0, 30, 30},
        {0, 30, 30, 30},
        {30, 30, 30, 30},
        {60, 30, 30, 30}}},
      {"spans; the first row takes the rounding remainder",
       3,
       2,
       0,
       AlignStretch,
       {0, 0, 90, 61},
       4,
       {{0, 0, 60, 31}, {60, 0, 30, 31}, {0, 31, 30, 60}, {30, 31, 30, 30}}},
      {"skipped cells", 3, 2, 4, AlignStretch, {0, 0, 90, 60}, 1, {{30, 30, 30, 30}}},
      {"a partial single row centred",
       4,
       4,
       0,
       AlignCenter,
       {0, 0, 100, 100},
       2,
       {{25, 0, 25, 25}, {50, 0, 25, 25}}},
      {"a partial single row at the end", 4, 4, 0, AlignEnd, {0, 0, 100, 100}, 1, {{75, 0, 25, 25}}},
      {"no columns: nothing placed", 0, 4, 0, AlignStretch, {0, 0, 100, 100}, 1, {{0, 0, 0, 0}}},
      {"no rows: nothing placed", 4, 0, 0, AlignStretch, {0, 0, 100, 100}, 1, {{0, 0, 0, 0}}},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.name);
    TPDAUIEngineElementBox* box = NewBox(LayoutTable);
    box->layoutColumns = c.columns;
    box->layoutRows = c.rows;
    box->layoutTableSkipCells = c.skip;
    box->align = c.align;
    for (int i = 0; i < c.children; i++) Leaf(box, 5, 5);
    // Only the case whose name starts with "spans" gets spans, so renaming it would quietly change
    // what it tests. The spans must be set before the box is arranged.
    if (std::string(c.name).rfind("spans", 0) == 0) {
      box->children[0]->colspan = 2;
      box->children[2]->rowspan = 2;
    }
    box->SetBounds(c.box.x, c.box.y, c.box.w, c.box.h);
    EXPECT_EQ(Places(box), c.expected);
  }
}

TEST_F(BoxLayouts, Auto) {
  // The grid is worked out from the number of children and stored in the box, where it is read
  // back below. The fifth child is alone in its row and spans both columns: it is 2 x 50 = 100
  // wide and its left margin moves it to 5.
  TPDAUIEngineElementBox* box =
      Run({"five children: 2 x 3, the last takes its row",
           LayoutAuto,
           {0, 0, 100, 90},
           {{5, 5}, {5, 5}, {5, 5}, {5, 5}, Margined(5, 5, 5, 0, 5, 0)},
           {{0, 0, 50, 30}, {50, 0, 50, 30}, {0, 30, 50, 30}, {50, 30, 50, 30}, {5, 60, 100, 30}}});
  EXPECT_EQ(box->layoutColumns, 2);
  EXPECT_EQ(box->layoutRows, 3);
  // Columns grow no faster than rows: 2 children stand one above the other, 3 already need 2 x 2
  // and 7 need 3 x 3. Each entry gets a new box, so the 3 x 3 for no children is not left over
  // from the entry before it.
  const struct {
    int children, columns, rows;
  } grids[] = {{1, 1, 1}, {2, 1, 2}, {3, 2, 2}, {4, 2, 2}, {6, 2, 3}, {7, 3, 3}, {0, 3, 3}};
  for (const auto& g : grids) {
    TPDAUIEngineElementBox* grid = NewBox(LayoutAuto);
    for (int i = 0; i < g.children; i++) Leaf(grid, 5, 5);
    grid->SetBounds(0, 0, 90, 90);
    EXPECT_EQ(grid->layoutColumns, g.columns) << g.children;
    EXPECT_EQ(grid->layoutRows, g.rows) << g.children;
  }
}

TEST_F(BoxLayouts, VerticalScroll) {
  // Top padding 4, bottom padding 6 and gap 7 are all different, so each can be recognised in the
  // expected numbers.
  auto build = [&](bool floating, std::vector<int> heights) {
    TPDAUIEngineElementBox* box = NewBox(LayoutVerticalScroll);
    box->showVerticalScrollBarFloating = floating;
    box->padding = Pad(0, 4, 0, 6, 7);
    for (int h : heights) Leaf(box, 10, h);
    return box;
  };
  // The content is 30 + 7 + 40 = 77 against 90 between the paddings, so no bar is needed. It is
  // hidden, and the position of 12 set beforehand goes back to 0.
  TPDAUIEngineElementBox* fits = build(false, {30, 40});
  ASSERT_NE(fits->scrollBar, nullptr) << "a scrolling box built in code gets its bar";
  fits->scrollBar->position = 12;
  fits->SetBounds(0, 0, 100, 100);
  EXPECT_EQ(Places(fits), (std::vector<Place>{{0, 4, 100, 30}, {0, 41, 100, 40}}));
  EXPECT_FALSE(fits->scrollBar->visible);
  EXPECT_EQ(fits->scrollBar->position, 0);

  // Now the content is 60 + 7 + 60 = 127 against a page of 100 - 4 - 6 = 90. The bar takes the
  // right 16 pixels between the paddings, from 84 to 100, and the children shrink to 84.
  TPDAUIEngineElementBox* overflow = build(false, {60, 60});
  TPDAUIEngineElementVScrollBar* bar = overflow->scrollBar;
  bar->position = 30;
  overflow->SetBounds(0, 0, 100, 100);
  EXPECT_EQ(Places(overflow), (std::vector<Place>{{0, 4, 84, 60}, {0, 71, 84, 60}}))
      << "the children make room for the bar";
  EXPECT_EQ(Rect(bar), TRectIG(84, 4, 100, 94));
  EXPECT_TRUE(bar->visible);
  EXPECT_EQ(bar->position, 0) << "every arrangement scrolls back to the top";
  EXPECT_EQ(bar->contentSize, 127);
  EXPECT_EQ(bar->pageSize, 90);
  EXPECT_EQ(bar->step, 10);

  // A floating bar lies over the content, so the same overflow leaves the children their full 100.
  TPDAUIEngineElementBox* floating = build(true, {60, 60});
  floating->SetBounds(0, 0, 100, 100);
  EXPECT_EQ(Places(floating), (std::vector<Place>{{0, 4, 100, 60}, {0, 71, 100, 60}}));
}

// The label query stands in for the label widget.
class FakeLabel : public TPDAUIEngineElement {
 public:
  // Notes the state of the word break at the time of measuring, which would be lost once the
  // layout turns it on.
  int GetPreferredWidth(int available) override {
    measuredWithWordBreak = wordBreak;
    return TPDAUIEngineElement::GetPreferredWidth(available);
  }
  bool wordBreak = false;
  // Starts as true so that the test fails if the label is never measured, not only if it is
  // measured too late.
  bool measuredWithWordBreak = true;
};

// Answers whether the element is a label and turns its word break on only when asked to, so a
// plain question has no side effect.
bool FakeLabelQuery(TPDAUIEngineElement* element, bool enableWordBreak) {
  auto* label = dynamic_cast<FakeLabel*>(element);
  if (label != nullptr && enableWordBreak) label->wordBreak = true;
  return label != nullptr;
}

TEST_F(BoxLayouts, Text) {
  Run({"inline elements flow and wrap",
       LayoutText,
       {0, 0, 100, 50},
       {{30, 10}, {50, 10}, {40, 10}},
       {{0, 0, 30, 10}, {30, 0, 50, 10}, {0, 10, 40, 10}}});
  // The hook is a static member shared by all boxes, so it must be cleared again before the test
  // ends, or later text boxes would still call the fake.
  TPDAUIEngineElementBox::labelQuery = &FakeLabelQuery;
  TPDAUIEngineElementBox* box = NewBox(LayoutText);
  auto* label = new FakeLabel();
  // Equal minimum and maximum fix the label at 20 x 12, so the width of 100 found below can only
  // come from the layout.
  label->minimumWidth = label->maximumWidth = 20;
  label->minimumHeight = label->maximumHeight = 12;
  box->AddChild(label, nullptr, nullptr);
  TPDAUIEngineElement* image = Leaf(box, 30, 20);
  box->SetBounds(0, 0, 100, 50);
  TPDAUIEngineElementBox::labelQuery = nullptr;
  EXPECT_EQ(Rect(label), TRectIG(0, 0, 100, 12)) << "a label that does not wrap takes the whole width";
  EXPECT_TRUE(label->wordBreak);
  EXPECT_FALSE(label->measuredWithWordBreak) << "measured before its word break is turned on";
  EXPECT_EQ(Rect(image), TRectIG(0, 12, 30, 32));
}

// A rich-text box away from its parent's corner: its runs stay at its own top left, one
// under the other, and its preferred height holds them all.
TEST_F(BoxLayouts, TextRunsStayInsideABoxPlacedAwayFromTheCorner) {
  TPDAUIEngineElementBox::labelQuery = &FakeLabelQuery;
  TPDAUIEngineElementBox* box = NewBox(LayoutText);
  box->padding.inner = 2;
  auto* label = new FakeLabel();
  label->minimumWidth = label->maximumWidth = 20;
  label->minimumHeight = label->maximumHeight = 12;
  box->AddChild(label, nullptr, nullptr);
  TPDAUIEngineElement* link = Leaf(box, 18, 12);
  // Asked for before the box has any bounds and then passed on as its height, the order in which a
  // parent would do it. 12 + 2 + 12 gives 26, with no gap after the last line.
  int height = box->GetPreferredHeight(100);
  // The 4 and 83 must not turn up in the runs' own coordinates.
  box->SetBounds(4, 83, 100, height);
  TPDAUIEngineElementBox::labelQuery = nullptr;
  EXPECT_EQ(Rect(label), TRectIG(0, 0, 100, 12));
  EXPECT_EQ(Rect(link), TRectIG(0, 14, 18, 26)) << "the next run starts on the next line";
  EXPECT_EQ(height, 26) << "both lines and the gap between them";
}

// The visible child prefers 10 and takes the free 90. The pop-up is hidden and so takes no room,
// but it comes later in the child order, where the growth would shift it.
TEST_F(BoxLayouts, FlexShiftPassesOverPopupsOnlyVertically) {
  for (int layout : {LayoutVertical, LayoutHorizontal}) {
    TPDAUIEngineElementBox* box = NewBox(layout);
    Leaf(box, 10, 10)->flex = 1;
    TPDAUIEngineElement* popup = Leaf(box, 10, 10);
    popup->visible = false;
    // Being in the page's list is what makes the child a pop-up here; the box sees only an
    // invisible child otherwise.
    page.popups.Inserta(popup);
    box->SetBounds(0, 0, 100, 100);
    page.popups.Vacia(false);
    // Shown as a pop-up it is placed on the screen: a column leaves it, a row moves it.
    EXPECT_EQ(popup->top, 0) << layout;
    EXPECT_EQ(popup->left, layout == LayoutVertical ? 0 : 90) << layout;
  }
}

// 18 is none of the layouts in use. The leaf keeps its bounds, with right and bottom at 1 + 3 and
// 2 + 4, and its height of 10 does not count towards the preferred height.
TEST_F(BoxLayouts, UnknownKindArrangesNothing) {
  TPDAUIEngineElementBox* box = NewBox(18);
  TPDAUIEngineElement* leaf = Leaf(box, 10, 10);
  leaf->SetBounds(1, 2, 3, 4);
  box->SetBounds(0, 0, 100, 100);
  EXPECT_EQ(Rect(leaf), TRectIG(1, 2, 4, 6));
  EXPECT_EQ(box->GetPreferredHeight(100), 0);
}

// The column prefers 10 and gets the free 200 - 10 - 40 = 150 on top. If its children were
// arranged only at the first width, the top leaf would stay 10 wide.
TEST_F(BoxLayouts, NestedBoxesArrangeTheirOwnChildren) {
  TPDAUIEngineElementBox* outer = NewBox(LayoutHorizontal);
  TPDAUIEngineElementBox* column = NewBox(LayoutVertical, outer);
  column->flex = 1;
  TPDAUIEngineElement* top = Leaf(column, 10, 20);
  TPDAUIEngineElement* fixed = Leaf(outer, 40, 10);
  outer->SetBounds(0, 0, 200, 100);
  EXPECT_EQ(Rect(column), TRectIG(0, 0, 160, 100));
  EXPECT_EQ(Rect(top), TRectIG(0, 0, 160, 20)) << "the flex growth arranges the column again";
  EXPECT_EQ(Rect(fixed), TRectIG(160, 0, 200, 100));
}

// Preferred sizes by layout, with a border whose style takes room only at the bottom.
TEST_F(BoxLayouts, PreferredSizes) {
  // The inner gap of 5 is counted after each visible child, the last one included, hence (20 + 5)
  // + (30 + 5). The card layouts take 20 or 30 from the first child and not the larger value, and
  // the last four kinds report only border and padding.
  const struct {
    int layout;
    int height;  // border bottom 3 + padding 4 + 6 + content
    int width;   // 2 x border 3 + padding 1 + 2 + content
  } cases[] = {
      {LayoutVertical, 13 + (20 + 5) + (30 + 5), 9 + 40},
      {LayoutHorizontal, 13 + 30, 9 + (30 + 5) + (40 + 5)},
      {LayoutCardHorizontal, 13 + 20, 9 + (30 + 5) + (40 + 5)},
      {LayoutCardVertical, 13 + 20, 9 + 30},
      {LayoutStack, 13, 9},
      {LayoutTable, 13, 9},
      {LayoutAuto, 13, 9},
      {LayoutVerticalScroll, 13, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    TPDAUIEngineElementBox* box = NewBox(c.layout);
    // Height counts the border once, as the style draws only the bottom, while width counts it on
    // both sides whatever the style.
    box->border[StateNormal].style = BorderBottom;
    box->border[StateNormal].width = 3;
    box->padding = Pad(1, 4, 2, 6, 5);
    Leaf(box, 30, 20);
    Leaf(box, 40, 30);
    // Large enough to show in each sum or maximum if hidden children were counted.
    Leaf(box, 90, 90)->visible = false;
    EXPECT_EQ(box->GetPreferredHeight(100), c.height);
    EXPECT_EQ(box->GetPreferredWidth(100), c.width);
  }
}

// A flow box is as high as the rows it places, wherever it stands in its parent.
TEST_F(BoxLayouts, FlowPreferredHeightHoldsTheRowsItPlaces) {
  // The preferred height is asked for before the box has a place, so it may not depend on the left
  // it gets later; three positions have to give the same rows.
  for (int left : {0, 20, 100}) {
    TPDAUIEngineElementBox* box = NewBox(LayoutFlow);
    box->padding = Pad(4, 3, 6, 2, 1);
    TPDAUIEngineElement* tall = Leaf(box, 60, 30);
    Leaf(box, 30, 10);
    TPDAUIEngineElement* last = Leaf(box, 60, 10);
    int height = box->GetPreferredHeight(100);
    box->SetBounds(left, 50, 100, height);
    EXPECT_EQ(Rect(tall), TRectIG(4, 3, 64, 33)) << left;
    EXPECT_LE(last->top + last->height + box->padding.bottom, height) << left;
    // 60 and 30 do not share a row within the padding: three rows, the top padding
    // counted by the rows and again by the box.
    EXPECT_EQ(height, 3 + 2 + (3 + 30 + 1 + 10 + 1 + 10)) << left;
  }
}

}  // namespace
}  // namespace elements_test
