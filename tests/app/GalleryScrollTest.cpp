// Scrolling the gallery as a user does, on both screens: each gesture moves the content by
// what the kinetic scroll bar's rules give for it, and the end of the page can be reached.
#include <algorithm>
#include <set>

#include "GalleryFixture.h"
#include "uiengine/widgets/CheckBox.h"

namespace app_test {
namespace {

using GalleryScroll = GalleryTest;

// The centre of the check box: an element that takes the press, which the kinetic bar
// then follows (a press that an element passes on to its parent does not scroll).
TPointIG PressPoint(GalleryScroll& t) {
  TRectIG r = t.Where("chkGallery");
  return TPointIG((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

TEST_P(GalleryScroll, AWheelNotchMovesThreeSteps) {
  TPointIG p = PressPoint(*this);
  session->Wheel(p.x, p.y, -1);
  EXPECT_EQ(bar->position, 3 * bar->step);
  session->Wheel(p.x, p.y, 1);
  EXPECT_EQ(bar->position, 0);
}

// A slow drag: the content follows the finger once it is more than 15 pixels from the
// press, and a release long after the press leaves it there.
TEST_P(GalleryScroll, ADragFollowsTheFingerAndStopsWhereReleased) {
  TPointIG p = PressPoint(*this);
  const int distance = 60, ms = 600, steps = ms / 10, end = p.y - distance;
  session->Drag(p.x, p.y, p.x, end, ms);
  int startY = p.y;
  for (int i = 1; i <= steps; i++) {
    int y = p.y + (end - p.y) * i / steps;
    if (std::abs(p.y - y) > 15) {
      startY = y;
      break;
    }
  }
  EXPECT_EQ(bar->position, startY - end);
  session->Wait(1000);
  EXPECT_EQ(bar->position, startY - end) << "no glide after a slow drag";
  EXPECT_FALSE(dynamic_cast<TPDAUIEngineElementCheckBox*>(Element("chkGallery"))->checked)
      << "a drag is not a tap";
}

TEST_P(GalleryScroll, AShortFlingGlidesAPageLessSixtyPixels) {
  TPointIG p = PressPoint(*this);
  session->Drag(p.x, p.y, p.x, p.y - 60, 100);
  session->Wait(3000);
  EXPECT_EQ(bar->position, std::min(Limit(), bar->pageSize - 60));
}

TEST_P(GalleryScroll, ALongFlingGlidesToTheEnd) {
  TPointIG p = PressPoint(*this);
  int distance = static_cast<int>(150 * Scale());
  ASSERT_GT(p.y - distance, 0);
  session->Drag(p.x, p.y, p.x, p.y - distance, 100);
  session->Wait(3000);
  EXPECT_EQ(bar->position, Limit());
  TRectIG last = Where("boxSplit");
  EXPECT_TRUE(Within(last, Viewport())) << "the last element is in view";
}

// The strip at the right edge is the thumb: the position follows the pen's height.
TEST_P(GalleryScroll, DraggingTheThumbFollowsThePen) {
  TRectIG strip = bar->GetScreenRect();
  strip.top -= bar->position;
  strip.bottom -= bar->position;
  int x = strip.left + bar->width / 2;
  int trackLength = bar->height - bar->padding.top - bar->padding.bottom - 2 * bar->border[StateNormal].width;
  int thumb = static_cast<int>(
      std::max(20.0f * Scale(), static_cast<float>(bar->pageSize * trackLength / bar->contentSize)));
  auto expected = [&](int y) {
    int percent = (y - strip.top - bar->width) * 100 / (trackLength - thumb);
    return std::clamp(Limit() * percent / 100, 0, Limit());
  };
  int y1 = strip.top + strip.Height() / 2, y2 = strip.bottom - 2;
  session->Down(x, y1);
  EXPECT_EQ(bar->position, expected(y1));
  session->Move(x, y2);
  EXPECT_EQ(bar->position, expected(y2));
  session->Up(x, y2);
  EXPECT_EQ(bar->position, Limit());
}

// The round button at the bottom right steps the content while it is held, and stops when
// it is let go.
TEST_P(GalleryScroll, TheDownArrowStepsWhileHeld) {
  const TDibIG* up = bar->upLargeImage;
  ASSERT_NE(up, nullptr);
  TRectIG strip = bar->GetScreenRect();
  strip.top -= bar->position;
  strip.bottom -= bar->position;
  int size = static_cast<int>(up->AbsHeight() * Scale());
  int x = strip.right - size / 2, y = strip.bottom - size / 2;
  session->Down(x, y);
  EXPECT_GE(bar->position, bar->step);
  session->Wait(100);
  session->Up(x, y);
  int held = bar->position;
  EXPECT_GT(held, bar->step) << "the hold kept it moving";
  session->Wait(500);
  EXPECT_EQ(bar->position, held);
  // The up button appears once there is content above, and steps back.
  session->Tap(x, strip.top + size / 2);
  EXPECT_LT(bar->position, held);
}

TEST_P(GalleryScroll, PageKeysMoveByTheVisibleHeightAndToTheEnds) {
  session->Key(VK_NEXT);
  EXPECT_EQ(bar->position, std::min(Limit(), bar->pageSize));
  session->Key(VK_END);
  EXPECT_EQ(bar->position, Limit());
  EXPECT_TRUE(Within(Where("boxSplit"), Viewport()));
  session->Key(VK_PRIOR);
  EXPECT_EQ(bar->position, std::max(0, Limit() - bar->pageSize));
  session->Key(VK_HOME);
  EXPECT_EQ(bar->position, 0);
  EXPECT_TRUE(Within(Where("lblGallery"), Viewport()));
}

// Tab visits every element that can take the focus, each brought into view.
TEST_P(GalleryScroll, TabWalksEveryFocusableElementIntoView) {
  VectorP<TPDAUIEngineElement> all(64, 64, false);
  page->CollectDescendants(all, true);
  std::set<TPDAUIEngineElement*> expected;
  for (int i = 0; i < all.count; i++) {
    TPDAUIEngineElement* e = all.slots[i];
    if (e->isFocusable && e->IsEffectivelyVisible()) expected.insert(e);
    auto* box = dynamic_cast<TPDAUIEngineElementBox*>(e);
    if (box != nullptr && box->scrollBar != nullptr && box->scrollBar->visible && box->scrollBar->isFocusable)
      expected.insert(box->scrollBar);
  }
  ASSERT_GT(expected.size(), 20u);
  std::set<TPDAUIEngineElement*> visited;
  TRectIG screen(0, 0, session->Engine().skin.width, session->Engine().skin.height);
  for (size_t i = 0; i < expected.size() + 2; i++) {
    session->Key(VK_TAB);
    TPDAUIEngineElement* focus = page->focus;
    ASSERT_NE(focus, nullptr);
    visited.insert(focus);
    TRectIG where = Where(focus);
    bool scrolled = false;
    for (TPDAUIEngineElement* e = focus->parent; e != nullptr; e = e->parent) scrolled |= e == page->content;
    if (scrolled && focus != bar) {
      TRectIG view = Viewport();
      EXPECT_TRUE(where.top >= view.top - 1 && where.bottom <= view.bottom + 1)
          << focus->tag.c_str() << " " << focus->id.c_str() << " at " << where.top << ".." << where.bottom
          << ", view " << view.top << ".." << view.bottom;
    } else {
      EXPECT_TRUE(Within(where, screen)) << focus->tag.c_str() << " " << focus->id.c_str();
    }
  }
  for (TPDAUIEngineElement* e : expected)
    EXPECT_TRUE(visited.count(e)) << e->tag.c_str() << " " << e->id.c_str() << " never got the focus";
}

INSTANTIATE_TEST_SUITE_P(Screens, GalleryScroll, testing::Values(Screen{240, 320, 96}, Screen{480, 800, 192}),
                         ScreenName);

}  // namespace
}  // namespace app_test
