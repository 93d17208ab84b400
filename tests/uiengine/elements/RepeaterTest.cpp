// Repeaters, their items and auto-hide boxes: the selection taken from the focus at paint
// time and drawn with the Focus look, the index brought into range, the press swallowed,
// the compiled record, and the auto-hide box hiding itself on the manual clock, also
// when shown again and again for hours.
#include <gtest/gtest.h>

#include "ElementsFixture.h"
#include "platform/engine/IDC.h"
#include "uiengine/elements/AutoHideBox.h"
#include "uiengine/elements/Repeater.h"

namespace elements_test {
namespace {

class RepeaterTest : public ElementsTest {
 protected:
  // Three 20-pixel items, green when focused.
  TPDAUIEngineElementRepeater* NewRepeater() {
    engine.pages.Inserta(&page);
    auto* repeater = LoadXml<TPDAUIEngineElementRepeater>(
        "<repeater><repeateritem minimumHeight=\"20\" backgroundFocus=\"#00FF00\"/><repeateritem "
        "minimumHeight=\"20\" backgroundFocus=\"#00FF00\"/><repeateritem minimumHeight=\"20\" "
        "backgroundFocus=\"#00FF00\"/></repeater>");
    repeater->SetBounds(0, 0, 50, 100);
    return repeater;
  }
  ~RepeaterTest() override { engine.pages.Vacia(false); }

  uint32_t PixelAfterPaint(TPDAUIEngineElementRepeater* repeater, int x, int y) {
    IDCdir painter;
    painter.BeginPaintDib(TRectIG(0, 0, 60, 110), nullptr, -1, -1);
    repeater->Paint(painter, 0, 0);
    TDibIG picture;
    painter.EndPaintDib(&picture);
    return picture.GetPixel(x, y).Value() & 0xFFFFFF;
  }
};

TEST_F(RepeaterTest, SelectionFollowsTheFocusAtPaintAndShowsTheFocusLook) {
  TPDAUIEngineElementRepeater* repeater = NewRepeater();
  EXPECT_EQ(repeater->layout, LayoutVerticalScroll);
  EXPECT_EQ(repeater->flex, 1);
  EXPECT_EQ(repeater->GetSelectedIndex(), -1);
  auto* item = dynamic_cast<TPDAUIEngineElementBox*>(repeater->children[1]);
  EXPECT_TRUE(item->isFocusable);
  EXPECT_EQ(item->background[StateNormal].color, TColoresIG::F_White);
  page.SetFocus(item, false);
  EXPECT_EQ(repeater->GetSelectedIndex(), -1) << "taken at the next paint";
  EXPECT_EQ(PixelAfterPaint(repeater, 10, 30), 0x00FF00u);
  EXPECT_EQ(repeater->GetSelectedIndex(), 1);

  // The focus leaves: the selection stays and is still drawn.
  page.SetFocus(nullptr, true);
  EXPECT_EQ(PixelAfterPaint(repeater, 10, 30), 0x00FF00u);
  EXPECT_EQ(PixelAfterPaint(repeater, 10, 10), 0xFFFFFFu);
  repeater->SetSelectedIndex(2);
  EXPECT_EQ(PixelAfterPaint(repeater, 10, 30), 0xFFFFFFu);
  EXPECT_EQ(PixelAfterPaint(repeater, 10, 50), 0x00FF00u);
}

TEST_F(RepeaterTest, SetSelectedIndexBringsTheIndexIntoRange) {
  TPDAUIEngineElementRepeater* repeater = NewRepeater();
  struct Case {
    int set, stored;
  } cases[] = {{1, 1}, {7, 2}, {-5, -1}, {0, 0}, {2, 2}, {3, 2}, {-1, -1}};
  for (const Case& c : cases) {
    repeater->SetSelectedIndex(c.set);
    EXPECT_EQ(repeater->selectedIndex, c.stored) << c.set;
    EXPECT_EQ(repeater->GetSelectedIndex(), c.stored) << c.set;
  }
  auto* empty = LoadXml<TPDAUIEngineElementRepeater>("<repeater/>");
  empty->SetSelectedIndex(0);
  EXPECT_EQ(empty->selectedIndex, -1);

  // Items removed under the selection: the stored index stays, reported as none.
  repeater->SetSelectedIndex(2);
  repeater->RemoveChild(repeater->children[2]);
  EXPECT_EQ(repeater->selectedIndex, 2);
  EXPECT_EQ(repeater->GetSelectedIndex(), -1);
}

TEST_F(RepeaterTest, PressOnAnItemFocusesItAndRaisesNothing) {
  TPDAUIEngineElementRepeater* repeater = NewRepeater();
  page.SetBounds(0, 0, 240, 320);
  repeater->SetBounds(0, 0, 50, 100);
  engine.OnMouseDown(10, 45, 0, 0, 0);
  engine.OnMouseUp(10, 45, 0);
  EXPECT_EQ(page.focus, repeater->children[2]);
  EXPECT_TRUE(page.commands.empty());
  EXPECT_FALSE(repeater->pressed);
}

TEST_F(RepeaterTest, KeepsItsSelectionInTheCompiledRecordAndCopies) {
  TPDAUIEngineElementRepeater* repeater = NewRepeater();
  repeater->SetSelectedIndex(1);
  auto* copy = dynamic_cast<TPDAUIEngineElementRepeater*>(RoundTrip(repeater));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->selectedIndex, 1);
  EXPECT_EQ(copy->children.count, 3);
  EXPECT_NE(dynamic_cast<TPDAUIEngineElementRepeaterItem*>(copy->children[0]), nullptr);
  auto* clone = dynamic_cast<TPDAUIEngineElementRepeater*>(repeater->Clone());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->selectedIndex, 1);
  delete clone;
}

class AutoHideBoxTest : public ElementsTest {
 protected:
  AutoHideBoxTest() { engine.pages.Inserta(&page); }
  ~AutoHideBoxTest() override { engine.pages.Vacia(false); }
  // Ticks every 50 ms until the box hides; answers the milliseconds that took.
  int MillisecondsUntilHidden(TPDAUIEngineElementAutoHideBox* box) {
    int elapsed = 0;
    while (box->visible && elapsed < 5000) {
      engine.Tick(50);
      elapsed += 50;
    }
    return elapsed;
  }
};

TEST_F(AutoHideBoxTest, HidesItselfAboutASecondAfterBeingShown) {
  auto* box = LoadXml<TPDAUIEngineElementAutoHideBox>("<autohidebox/>");
  EXPECT_FALSE(box->visible);
  EXPECT_EQ(box->timerInterval, 1000);
  box->visible = true;
  box->StartTimer();
  EXPECT_EQ(MillisecondsUntilHidden(box), 1050);
  EXPECT_FALSE(box->timerRunning);

  // Shown again and again for two hours, it hides after each showing and never before.
  for (int shown = 0; shown < 2 * 3600; shown++) {
    box->visible = true;
    box->StartTimer();
    engine.Tick(950);
    ASSERT_TRUE(box->visible) << shown;
    engine.Tick(60);
    ASSERT_FALSE(box->visible) << shown;
  }

  auto* shownByPage = LoadXml<TPDAUIEngineElementAutoHideBox>("<autohidebox visible=\"true\"/>");
  engine.Tick(5000);
  EXPECT_TRUE(shownByPage->visible) << "without a running timer it stays";
}

}  // namespace
}  // namespace elements_test
