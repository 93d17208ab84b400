// The vertical scroll bar in its non-kinetic modes: mode resolution and images, arrows,
// thumb dragging, the wheel, keys, stepping by structure, auto-scroll on the manual clock,
// the linked list box and the compiled record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScrollBarFixture.h"
#include "platform/engine/DibIG.h"
#include "platform/engine/IDC.h"
#include "uiengine/FakeApplication.h"
#include "uiengine/ResourceCache.h"
#include "uiengine/elements/ElementsFixture.h"
#include "uiengine/widgets/VScrollBar.h"

namespace elements_test {
namespace {

// Drives the vertical scroll bar by calling its input handlers and Paint directly, then reads the
// bar's public fields, so no window or message loop takes part. Bar() sets the mode before the bar
// joins its box, because loading is what resolves the effective mode and picks images; bounds and
// sizes follow. With 300 pixels of content in a page of 100, positions run from 0 to 200, and most
// expected numbers below rest on that. The list box query is static and outlives a test, so the
// destructor clears it for the tests that follow.
class VScrollBarModes : public ElementsTest {
 protected:
  VScrollBarModes() : images(engine.skin) { app.Install(engine); }
  ~VScrollBarModes() override { TPDAUIEngineElementVScrollBar::listBoxQuery = nullptr; }

  // A bar of the mode loaded into a box, 16 x 100, with 300 pixels of content in 100.
  TPDAUIEngineElementVScrollBar* Bar(int mode, TPDAUIEngineElementBox* owner = nullptr) {
    auto* bar = new TPDAUIEngineElementVScrollBar();
    bar->scrollMode = mode;
    (owner != nullptr ? owner : holder)->AddChild(bar, nullptr, nullptr);
    bar->SetBounds(0, 0, 16, 100);
    bar->contentSize = 300;
    bar->pageSize = 100;
    return bar;
  }

  // The handlers take coordinates in the bar's own space. With a height of 100 and arrows of 16
  // pixels, y below 16 hits the up arrow, y from 84 hits the down arrow, and the track lies
  // between them.
  void Press(TPDAUIEngineElementVScrollBar* bar, int y) { bar->OnMouseDown(5, y, 0, 0, 0); }
  void Release(TPDAUIEngineElementVScrollBar* bar) {
    bool handled = false;
    bar->OnMouseUp(5, 0, 0, &handled);
  }

  uiengine_test::FakeApplication app;
  SkinImages images;
  TPDAUIEngineElementBox* holder = NewBox(LayoutAbsolute);
};

// Each row loads a fresh bar, since images, width and focus are settled at loading. Auto is the
// only mode here that resolves to another one, SimpleUpDown, so its row must equal that mode's row
// in all other columns.
TEST_F(VScrollBarModes, ModesTakeTheirImagesWidthAndFocus) {
  const struct {
    int mode;
    int effective;
    int minimumWidth;
    bool focusable;
    int background;
    bool arrows, largeArrows, thumbCaps;
  } cases[] = {
      {ScrollModeAuto, ScrollModeSimpleUpDown, 30 + 4, true, BackgroundTile, true, true, true},
      {ScrollModeDefault, ScrollModeDefault, 18, false, BackgroundTile, true, false, true},
      {ScrollModeSimple, ScrollModeSimple, 16, true, BackgroundTile, false, false, true},
      {ScrollModeSimpleUpDown, ScrollModeSimpleUpDown, 30 + 4, true, BackgroundTile, true, true, true},
      {ScrollModeIscroll, ScrollModeIscroll, 6, true, BackgroundNone, false, true, false},
      {ScrollModeImages, ScrollModeImages, 16, false, BackgroundNineSlice, false, true, false},
      {ScrollModeDefaultSimpleTrackBar, ScrollModeDefaultSimpleTrackBar, 18, false, BackgroundTile, true,
       false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    TPDAUIEngineElementVScrollBar* bar = Bar(c.mode);
    EXPECT_EQ(bar->effectiveMode, c.effective);
    EXPECT_EQ(bar->minimumWidth, c.minimumWidth);
    EXPECT_EQ(bar->isFocusable, c.focusable);
    EXPECT_EQ(bar->background[StateNormal].kind, c.background);
    EXPECT_EQ(bar->upImage != nullptr, c.arrows);
    EXPECT_EQ(bar->upLargeImage != nullptr, c.largeArrows);
    EXPECT_EQ(bar->trackHeaderImage != nullptr, c.thumbCaps);
    EXPECT_EQ(bar->timerInterval, c.mode == ScrollModeIscroll ? 50 : 40);
  }
  // The scale is changed only after the table has run, and new bars are made to see it: 18 * 2 =
  // 36 for the default arrows, while the kinetic strip keeps its 6 pixels.
  engine.skin.scale = 2.0f;
  EXPECT_EQ(Bar(ScrollModeDefault)->minimumWidth, 36) << "arrow widths are scaled";
  EXPECT_EQ(Bar(ScrollModeIscroll)->minimumWidth, 6) << "the kinetic strip is not";
}

TEST_F(VScrollBarModes, ModeWordsAndXmlAttributes) {
  auto* bar = LoadXml<TPDAUIEngineElementVScrollBar>(
      R"(<vscrollbar scrollmode="defaultSimpleTrackBar" forId="list" autoScroll="true" iscrollShadowMode="black"
                     showFloating="true" scrollTrackVisible="false"/>)");
  EXPECT_EQ(bar->scrollMode, ScrollModeDefaultSimpleTrackBar);
  EXPECT_EQ(bar->forId.c_str(), std::string("list"));
  EXPECT_TRUE(bar->autoScroll);
  EXPECT_EQ(bar->iscrollShadowMode, ScrollShadowBlack);
  EXPECT_TRUE(bar->showFloating);
  EXPECT_FALSE(bar->scrollTrackVisible);
  // This attribute is absent from the fragment, so the value is the default. The auto-scroll test
  // below depends on it.
  EXPECT_EQ(bar->autoScrollPixelsPerSecond, 60);
  auto* odd = LoadXml<TPDAUIEngineElementVScrollBar>(R"(<vscrollbar scrollmode="Default"/>)");
  EXPECT_EQ(odd->scrollMode, ScrollModeAuto) << "words are compared exactly";

  // The bar goes through the compiled record into a new element, so a field that is saved but not
  // read back, or read in another order, shows up here.
  auto* copy = static_cast<TPDAUIEngineElementVScrollBar*>(RoundTrip(bar));
  EXPECT_EQ(copy->scrollMode, ScrollModeDefaultSimpleTrackBar);
  EXPECT_EQ(copy->forId.c_str(), std::string("list"));
  EXPECT_TRUE(copy->autoScroll);
  EXPECT_FALSE(copy->scrollTrackVisible);
  EXPECT_EQ(copy->iscrollShadowMode, ScrollShadowBlack);
  EXPECT_TRUE(copy->showFloating);
  EXPECT_EQ(copy->timerInterval, bar->timerInterval);
}

// The upper limit is content minus page, and the lower limit of 0 wins when the two conflict: 30 -
// 50 gives -20, so 10 ends at 0. A page of 0 also forces 0, although content minus page would
// allow 300.
TEST_F(VScrollBarModes, PositionStaysInItsRange) {
  TPDAUIEngineElementVScrollBar* bar = Bar(ScrollModeDefault);
  const struct {
    int value, content, page, expected;
  } cases[] = {{-5, 300, 100, 0}, {250, 300, 100, 200}, {50, 300, 0, 0}, {50, 80, 100, 0},
               {10, 30, 50, 0},   {-10, 30, 50, 0},     {0, 50, 50, 0}};
  for (const auto& c : cases) {
    bar->contentSize = c.content;
    bar->pageSize = c.page;
    bar->SetScrollPosition(c.value);
    EXPECT_EQ(bar->position, c.expected) << c.value;
  }
  IDCdir dc;
  // Writing the field directly goes past SetScrollPosition, as an owner may do. The last table row
  // left content and page at 50, so the limit is 0 and Paint has to bring 50 down to it.
  bar->position = 50;
  bar->Paint(dc, 0, 0);
  EXPECT_EQ(bar->position, 0) << "painting clamps to the upper limit, then to 0";
}

TEST_F(VScrollBarModes, WheelMovesByMode) {
  const struct {
    int mode, moved;
  } cases[] = {{ScrollModeDefault, 20}, {ScrollModeImages, 20}, {ScrollModeDefaultSimpleTrackBar, 20},
               {ScrollModeIscroll, 30}, {ScrollModeSimple, 0},  {ScrollModeSimpleUpDown, 0}};
  for (const auto& c : cases) {
    TPDAUIEngineElementVScrollBar* bar = Bar(c.mode);
    // Starting from the middle of 0 to 200 leaves room for a notch either way, so neither check
    // can be satisfied by clamping. A positive delta moves down the content here, and the two
    // simple modes ignore the wheel.
    bar->position = 100;
    bar->OnMouseWheel(0, 0, 1);
    EXPECT_EQ(bar->position, 100 + c.moved) << c.mode;
    bar->OnMouseWheel(0, 0, -1);
    EXPECT_EQ(bar->position, 100) << c.mode;
  }
  TPDAUIEngineElementVScrollBar* hidden = Bar(ScrollModeDefault);
  hidden->visible = false;
  hidden->OnMouseWheel(0, 0, 1);
  EXPECT_EQ(hidden->position, 0);
}

// Key 40 steps down and 38 steps up by 10 pixels. The second 38 starts at 0 and must stay there. A
// key that is used sets both flags, and a key that isn't leaves handled as it was.
TEST_F(VScrollBarModes, UpAndDownKeysStep) {
  TPDAUIEngineElementVScrollBar* bar = Bar(ScrollModeSimple);
  bool handled = false, suppress = false;
  bar->OnKeyDown(40, &handled, &suppress);
  EXPECT_EQ(bar->position, 10);
  EXPECT_TRUE(handled);
  EXPECT_TRUE(suppress);
  handled = suppress = false;
  bar->OnKeyDown(38, &handled, &suppress);
  bar->OnKeyDown(38, &handled, &suppress);
  EXPECT_EQ(bar->position, 0);
  handled = false;
  bar->OnKeyDown(65, &handled, &suppress);
  EXPECT_FALSE(handled) << "other keys go on to the parent";
  // The position is 0 at this point, so a disabled bar that still reacted to key 40 would show 10.
  bar->enabled = false;
  bar->OnKeyDown(40, &handled, &suppress);
  EXPECT_EQ(bar->position, 0);
}

// The step happens on the press, not on the release, and each of the two presses plays one sound.
// Without auto-scroll a press moves 10 pixels: 95 falls on the down arrow and 3 on the up arrow.
TEST_F(VScrollBarModes, DefaultArrowsStepAndPlayTheClick) {
  engine.skin.soundClick = "soundClick";
  TPDAUIEngineElementVScrollBar* bar = Bar(ScrollModeDefault);
  bar->onCommandSound = "click";
  Press(bar, 95);
  EXPECT_TRUE(bar->downPressed);
  EXPECT_EQ(bar->position, 10);
  Release(bar);
  EXPECT_FALSE(bar->downPressed);
  Press(bar, 3);
  EXPECT_EQ(bar->position, 0);
  Release(bar);
  EXPECT_EQ(app.sounds.size(), 2u);
  // Content equal to the page leaves a range of 0, which counts as nothing to scroll.
  bar->contentSize = 100;
  Press(bar, 95);
  EXPECT_FALSE(bar->downPressed) << "nothing to scroll: presses are ignored";
}

TEST_F(VScrollBarModes, ThumbFollowsThePenRelativeToWhereItWasPressed) {
  TPDAUIEngineElementVScrollBar* bar = Bar(ScrollModeDefault);
  // Track 100 - 16 - 16 = 68, thumb max(20, 100 * 68 / 300) = 22.
  Press(bar, 50);
  EXPECT_TRUE(bar->thumbDragging);
  bool handled = false;
  // Only the distance from the press counts: 73 - 50 = 23 pixels out of the 68 - 22 = 46 the thumb
  // can travel is one half, hence half of the range of 200. The press at 50 lies below the thumb,
  // which covers 16 to 38 at position 0, and still starts a drag.
  bar->OnMouseMove(5, 73, 0, &handled, 0, 0);
  EXPECT_TRUE(handled);
  EXPECT_EQ(bar->position, 100);
  bar->OnMouseMove(5, 500, 0, &handled, 0, 0);
  EXPECT_EQ(bar->position, 200);
  // The owner empties its content in the middle of the drag.
  bar->contentSize = 0;
  bar->position = 0;
  handled = false;
  // The drag is still on while nothing is left to scroll. The move has to be refused rather than
  // turned into a position, and handled stays false.
  bar->OnMouseMove(5, 60, 0, &handled, 0, 0);
  EXPECT_FALSE(handled);
  EXPECT_EQ(bar->position, 0);
}

// With auto-scroll, a held arrow moves by elapsed time, and the movement is seen after a Paint. At
// the default of 60 pixels a second, 500 ms give 30 pixels; 10000 ms would give 600 and are cut to
// the limit of 200.
TEST_F(VScrollBarModes, HeldArrowAutoScrollsWithTheClock) {
  TPDAUIEngineElementVScrollBar* bar = Bar(ScrollModeDefault);
  bar->autoScroll = true;
  IDCdir dc;
  Press(bar, 95);
  EXPECT_EQ(bar->position, 0) << "the press itself moves nothing";
  clock->Advance(500);
  bar->Paint(dc, 0, 0);
  EXPECT_EQ(bar->position, 30);
  clock->Advance(500);
  bar->Paint(dc, 0, 0);
  EXPECT_EQ(bar->position, 60);
  clock->Advance(10000);
  bar->Paint(dc, 0, 0);
  EXPECT_EQ(bar->position, 200);
  Release(bar);
  clock->Advance(500);
  bar->Paint(dc, 0, 0);
  EXPECT_EQ(bar->position, 200);
}

// The list creates and lays out its own bar. Five children of 40 pixels make 200 in a view of 100,
// so the bar shows with a range of 0 to 100, and each arrow press goes to the neighbouring child's
// top: 40, 80, then back to 40.
TEST_F(VScrollBarModes, WithoutSmoothScrollArrowsStepByChildren) {
  TPDAUIEngineElementBox* list = NewBox(LayoutVerticalScroll);
  XmlText settings(R"(<box layout="VerticalScroll" scrollmode="default" smothScroll="false"/>)");
  list->Load(&engine, &page, &page, settings.node(), nullptr);
  for (int i = 0; i < 5; i++) Leaf(list, 10, 40);
  list->SetBounds(0, 0, 100, 100);
  TPDAUIEngineElementVScrollBar* bar = list->scrollBar;
  ASSERT_EQ(bar->effectiveMode, ScrollModeDefault);
  ASSERT_TRUE(bar->visible);
  std::vector<int> positions;
  // The bar's height comes from the list's layout, so the down arrow is addressed from the bottom
  // edge.
  for (int y : {bar->height - 2, bar->height - 2, 1}) {
    Press(bar, y);
    positions.push_back(bar->position);
    Release(bar);
  }
  EXPECT_EQ(positions, (std::vector<int>{40, 80, 40}));
  bool handled = false;
  Press(bar, 50);
  bar->OnMouseMove(5, 62, 0, &handled, 0, 0);
  // Since all children are 40 high and start at 0, any position aligned with a child is a multiple
  // of 40.
  EXPECT_EQ(bar->position % 40, 0) << "the thumb snaps to a child's top";
}

// A bar owned by a list box takes its step from the rows instead of the fixed 10 pixels. The inner
// padding of 3 is the gap, which leaves 22 of the expected 25 for the row itself.
TEST_F(VScrollBarModes, ButtonModesOverAListBoxStepOneItem) {
  TPDAUIEngineElementVScrollBar::listBoxQuery = &FakeListBoxQuery;
  for (int mode : {ScrollModeSimpleUpDown, ScrollModeImages, ScrollModeDefault}) {
    SCOPED_TRACE(mode);
    auto* list = new FakeListBox();
    holder->AddChild(list, nullptr, nullptr);
    list->padding.inner = 3;
    TPDAUIEngineElementVScrollBar& bar = list->bar;
    // Mode and stepping are set before Load, which resolves the mode; the bar is a member of the
    // list, so it is loaded by hand with the list as its parent.
    bar.scrollMode = mode;
    bar.smothScroll = false;
    bar.Load(&engine, &page, list, nullptr, nullptr);
    bar.SetBounds(0, 0, 16, 100);
    bar.contentSize = 300;
    bar.pageSize = 100;
    Press(&bar, 90);
    EXPECT_EQ(bar.position, 25) << "one row and the gap";
    Release(&bar);
    Press(&bar, 2);
    EXPECT_EQ(bar.position, 0);
    Release(&bar);
    if (mode == ScrollModeSimpleUpDown) {
      Press(&bar, 50);
      EXPECT_FALSE(bar.upPressed || bar.downPressed) << "the exact middle belongs to neither button";
    }
  }
}

// The link works in two directions with different conditions. Paint copies the list bar's state
// into this bar only while the list bar is visible, whereas input on this bar writes its state
// into the list bar either way.
TEST_F(VScrollBarModes, LinkedListBoxIsPulledOnlyWhenItsBarShows) {
  TPDAUIEngineElementVScrollBar::listBoxQuery = &FakeListBoxQuery;
  auto* list = new FakeListBox();
  list->id = "list";
  page.AddChild(list, nullptr, nullptr);
  list->bar.contentSize = 500;
  list->bar.pageSize = 50;
  list->bar.position = 70;
  list->bar.visible = false;
  TPDAUIEngineElementVScrollBar* bar = Bar(ScrollModeDefault);
  bar->forId = "list";
  IDCdir dc;
  bar->Paint(dc, 0, 0);
  EXPECT_EQ(bar->contentSize, 300) << "a hidden list bar is not taken over";
  bar->OnMouseWheel(0, 0, 1);
  // The wheel moved this bar from 0 to 20, and that replaced the list bar's 70, together with its
  // content size of 500.
  EXPECT_EQ(list->bar.position, 20) << "but input always writes into it";
  EXPECT_EQ(list->bar.contentSize, 300);
  list->bar.visible = true;
  // The wheel overwrote these values, so they are set again to differ from this bar's own before
  // the pull is tested.
  list->bar.contentSize = 500;
  list->bar.position = 70;
  bar->Paint(dc, 0, 0);
  EXPECT_EQ(bar->contentSize, 500);
  EXPECT_EQ(bar->position, 70);
  // An id that finds no element leaves the bar with what it pulled last.
  bar->forId = "nothing";
  bar->Paint(dc, 0, 0);
  EXPECT_EQ(bar->position, 70);
}

// The copy is never loaded, so all it has comes from CopyFrom. It receives the resolved mode as
// its scrollMode, not the Auto the source was given.
TEST_F(VScrollBarModes, CopyTakesTheResolvedMode) {
  TPDAUIEngineElementVScrollBar* source = Bar(ScrollModeAuto);
  source->position = 40;
  source->step = 7;
  TPDAUIEngineElementVScrollBar copy;
  copy.CopyFrom(source);
  EXPECT_EQ(copy.scrollMode, ScrollModeSimpleUpDown);
  EXPECT_EQ(copy.effectiveMode, ScrollModeSimpleUpDown);
  EXPECT_EQ(copy.position, 40);
  EXPECT_EQ(copy.step, 7);
  EXPECT_EQ(copy.upImage, source->upImage);
  EXPECT_EQ(copy.trackSimpleImage, nullptr) << "only the images the copy names are copied";
}

// A plain bar owns x from 0 up to but not including 16. The kinetic bar also owns its two buttons,
// which are aligned with its right edge and so start at 16 - 30 = -14; that left edge itself is
// outside, while x = 16 is inside.
TEST_F(VScrollBarModes, PointOnBarByMode) {
  TPDAUIEngineElementVScrollBar* plain = Bar(ScrollModeDefault);
  EXPECT_TRUE(plain->IsPointOnBar(0, 0));
  EXPECT_FALSE(plain->IsPointOnBar(16, 50));
  EXPECT_FALSE(plain->IsPointOnBar(-1, 50));
  TPDAUIEngineElementVScrollBar* kinetic = Bar(ScrollModeIscroll);
  // The large buttons are 30 wide: they reach 14 pixels left over the content.
  EXPECT_TRUE(kinetic->IsPointOnBar(16, 50)) << "the strip includes its right edge";
  EXPECT_TRUE(kinetic->IsPointOnBar(-10, 5));
  EXPECT_TRUE(kinetic->IsPointOnBar(-10, 85));
  EXPECT_FALSE(kinetic->IsPointOnBar(-10, 50)) << "between the buttons lies the content";
  EXPECT_FALSE(kinetic->IsPointOnBar(-14, 5));
  kinetic->visible = false;
  EXPECT_FALSE(kinetic->IsPointOnBar(5, 50));
  TPDAUIEngineElementVScrollBar* unresolved = Bar(ScrollModeDefault);
  // Auto is no drawable mode, so a bar still holding it as its effective mode owns no point at
  // all.
  unresolved->effectiveMode = ScrollModeAuto;
  EXPECT_FALSE(unresolved->IsPointOnBar(5, 50));
}

// Paints the bar alone and answers whether the pixel at (8, y) was drawn.
class VScrollBarPixels : public VScrollBarModes {
 protected:
  // The bitmap starts black, and pen and brush are white, so any colour byte other than 0 means
  // something was painted. The fourth byte of the pixel is left out of the test.
  bool Drawn(TPDAUIEngineElementVScrollBar* bar, int y) {
    IDCdir dc;
    dc.BeginPaintDib(TRectIG(0, 0, 16, 100), nullptr, 0, 0);
    dc.SetBrush(TColoresIG::F_White, 0);
    dc.SetPen(TColoresIG::F_White, 1, 0);
    bar->Paint(dc, 0, 0);
    TDibIG out;
    dc.EndPaintDib(&out);
    const uint8_t* p = out.Row(y) + 8 * 4;
    return p[0] != 0 || p[1] != 0 || p[2] != 0;
  }
};

TEST_F(VScrollBarPixels, DefaultThumbNeedsRoomBelowTheUpArrow) {
  TPDAUIEngineElementVScrollBar* bar = Bar(ScrollModeDefault);
  // No image pixels: only a thumb without a grip draws (filled white).
  bar->background[StateNormal].kind = BackgroundNone;
  // With every image gone, the thumb is the only thing left that can colour column 8. At position
  // 0 it covers 16 to 38, so y = 20 hits it and y = 60 doesn't.
  bar->trackImage = bar->trackBackImage = bar->trackHeaderImage = bar->trackFooterImage = nullptr;
  bar->innerImage = nullptr;
  EXPECT_TRUE(Drawn(bar, 20)) << "the thumb starts below the up arrow";
  EXPECT_FALSE(Drawn(bar, 60));
  bar->upImage = nullptr;
  EXPECT_FALSE(Drawn(bar, 5)) << "at the top, without an up arrow, the thumb is not drawn";
  EXPECT_FALSE(Drawn(bar, 20));
  // An up arrow is put back first, so that the missing thumb can only be due to the content
  // fitting the page.
  bar->upImage = bar->downImage;
  bar->contentSize = 100;
  EXPECT_FALSE(Drawn(bar, 20)) << "no thumb when everything fits";
}

}  // namespace
}  // namespace elements_test
