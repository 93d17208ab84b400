// Tool bars: entries that do not fit leave from the front for the overflow submenu under
// the more button and come back in order, the bar settles in one arrangement even when it
// stops overflowing at its last entry, the more button's looks and submenu, the second
// tap that closes the submenu and raises the button's command, pop-ups forgotten by every
// arrangement, the compiled record and the skin-compiling run.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "uiengine/elements/Separator.h"
#include "uiengine/widgets/Button.h"
#include "uiengine/widgets/MenuItem.h"
#include "uiengine/widgets/ToolBar.h"
#include "uiengine/widgets/VScrollBar.h"

namespace widgets_test {
namespace {

class ToolBarTest : public WidgetTest {
 protected:
  ToolBarTest() {
    engine.skin.width = 240;
    engine.skin.height = 320;
  }

  // A bar packed to the right, 30 high, holding five 20-pixel buttons e1..e5.
  TPDAUIEngineElementToolBar* NewBar(const std::string& attributes = "", int entries = 5) {
    std::string xml = "<toolbar " + attributes + " pack=\"End\" maximumHeight=\"30\">";
    for (int i = 1; i <= entries; i++)
      xml += "<menuitem id=\"e" + std::to_string(i) + "\" label=\"Entry" + std::to_string(i) +
             "\" onCommand=\"cmd" + std::to_string(i) + "\" minimumWidth=\"20\" maximumWidth=\"20\"/>";
    return LoadXml<TPDAUIEngineElementToolBar>(xml + "</toolbar>");
  }
  static std::string Ids(TPDAUIEngineElementBox* box, int from = 0) {
    std::string ids;
    for (int i = from; box != nullptr && i < box->children.count; i++)
      ids += box->children[i]->id.c_str() + std::string(" ");
    return ids;
  }
  static std::vector<TRectIG> Rects(TPDAUIEngineElementBox* box) {
    std::vector<TRectIG> rects;
    for (int i = 0; i < box->children.count; i++) {
      TPDAUIEngineElement* c = box->children[i];
      rects.emplace_back(c->left, c->top, c->left + c->width, c->top + c->height);
    }
    return rects;
  }
  static TRectIG Rect(const TPDAUIEngineElement* e) {
    return TRectIG(e->left, e->top, e->left + e->width, e->top + e->height);
  }
  void PenTap(int x, int y) {
    clock->Advance(400);
    engine.OnMouseDown(x, y, 0, 0, 0);
    engine.OnMouseUp(x, y, 0);
  }
};

TEST_F(ToolBarTest, BarWithoutEntriesMakesNoMoreButton) {
  TPDAUIEngineElementToolBar* bar = NewBar("", 0);
  bar->SetBounds(0, 0, 100, 30);
  EXPECT_EQ(bar->moreButton, nullptr);
  EXPECT_EQ(bar->children.count, 0);
}

TEST_F(ToolBarTest, EntriesThatDoNotFitLeaveFromTheFrontAndComeBackInOrder) {
  TPDAUIEngineElementToolBar* bar = NewBar();
  struct Case {
    int width;
    const char* inBar;
    const char* inOverflow;
    bool moreShown;
  } cases[] = {
      {200, "e1 e2 e3 e4 e5 ", "", false},
      {70, "e4 e5 ", "e3 e2 e1 ", true},  // the more button is 30 wide, like the bar is high
      {90, "e3 e4 e5 ", "e2 e1 ", true},
      {10, "e5 ", "e4 e3 e2 e1 ", true},  // the bar keeps one entry, whatever the width
      {200, "e1 e2 e3 e4 e5 ", "", false},
  };
  for (const Case& c : cases) {
    bar->SetBounds(0, 0, c.width, 30);
    ASSERT_NE(bar->moreButton, nullptr);
    EXPECT_EQ(bar->children[0], bar->moreButton);
    EXPECT_EQ(Ids(bar, 1), c.inBar) << c.width;
    EXPECT_EQ(Ids(bar->GetOverflowMenu()), c.inOverflow) << c.width;
    EXPECT_EQ(bar->moreButton->visible, c.moreShown) << c.width;
    for (int i = 0; i < bar->children.count; i++) {
      auto* item = dynamic_cast<TPDAUIEngineElementMenuItem*>(bar->children[i]);
      EXPECT_TRUE(item->inToolBar && !item->showLabel) << c.width << " " << item->id.c_str();
      EXPECT_EQ(item->parent, bar);
    }
    TPDAUIEngineElementMenu* overflow = bar->GetOverflowMenu();
    for (int i = 0; i < overflow->children.count; i++) {
      auto* item = dynamic_cast<TPDAUIEngineElementMenuItem*>(overflow->children[i]);
      EXPECT_TRUE(!item->inToolBar && item->showLabel) << c.width << " " << item->id.c_str();
      EXPECT_EQ(item->parent, overflow);
      EXPECT_EQ(item->align, AlignAuto);
      EXPECT_EQ(item->padding.right, 10);
      EXPECT_EQ(item->maximumWidth, 9999);
    }
    // The bar is left as one arrangement of what it holds: doing it again moves nothing.
    std::vector<TRectIG> placed = Rects(bar);
    bar->TPDAUIEngineElementBox::SetBounds(0, 0, c.width, 30);
    EXPECT_EQ(Rects(bar), placed) << c.width;
    if (c.width >= 70) {
      for (int i = 0; i < bar->children.count; i++) {
        if (bar->children[i]->visible) {
          EXPECT_GE(bar->children[i]->left, 0) << c.width;
        }
      }
    }
  }
}

// A single entry that does not fit: the loop stops at once, having shown the more button
// after placing the others, so a last arrangement must place it too.
TEST_F(ToolBarTest, OneEntryThatOverflowsIsArrangedWithTheMoreButtonShown) {
  TPDAUIEngineElementToolBar* bar = NewBar("", 1);
  bar->SetBounds(0, 0, 10, 30);
  ASSERT_NE(bar->moreButton, nullptr);
  EXPECT_TRUE(bar->moreButton->visible);
  std::vector<TRectIG> placed = Rects(bar);
  EXPECT_GT(bar->moreButton->width, 0);
  bar->SetBounds(0, 0, 10, 30);
  EXPECT_EQ(Rects(bar), placed);
  bar->TPDAUIEngineElementBox::SetBounds(0, 0, 10, 30);
  EXPECT_EQ(Rects(bar), placed);
}

TEST_F(ToolBarTest, SeparatorsOverflowWithTheButtonsAndAnyOtherEntryStopsTheOverflow) {
  TPDAUIEngineElementToolBar* bar = LoadXml<TPDAUIEngineElementToolBar>(
      "<toolbar pack=\"End\" maximumHeight=\"30\"><separator id=\"s\" minimumWidth=\"20\" "
      "maximumWidth=\"20\"/>"
      "<menuitem id=\"b\" minimumWidth=\"20\" maximumWidth=\"20\"/><menuitem id=\"c\" minimumWidth=\"20\" "
      "maximumWidth=\"20\"/></toolbar>");
  bar->SetBounds(0, 0, 50, 30);
  EXPECT_EQ(Ids(bar, 1), "c ");
  EXPECT_EQ(Ids(bar->GetOverflowMenu()), "b s ");
  EXPECT_EQ(bar->GetOverflowMenu()->children[1]->maximumWidth, 9999);

  TPDAUIEngineElementToolBar* other = LoadXml<TPDAUIEngineElementToolBar>(
      "<toolbar pack=\"End\" maximumHeight=\"30\"><label id=\"l\" minimumWidth=\"20\" maximumWidth=\"20\"/>"
      "<menuitem id=\"b\" minimumWidth=\"20\" maximumWidth=\"20\"/></toolbar>");
  other->SetBounds(0, 0, 30, 30);
  EXPECT_EQ(Ids(other, 1), "l b ");
  EXPECT_TRUE(other->moreButton->visible);
}

TEST_F(ToolBarTest, MoreButtonAndItsSubmenuTakeTheBarsLooks) {
  TPDAUIEngineElementToolBar* bar = NewBar(
      "foreground=\"#112233\" backgroundSubMenu=\"#00FF00\" paddingSubMenu=\"3\" marginTopSubMenu=\"4\" "
      "marginLeftSubMenu=\"5\" backgroundFocus=\"#0000FF\"");
  auto* first = dynamic_cast<TPDAUIEngineElementMenuItem*>(bar->children[0]);
  first->background[StatePressed].color = TColorIG(0x123456);
  bar->SetBounds(0, 0, 200, 30);
  TPDAUIEngineElementMenuItem* more = bar->moreButton;
  ASSERT_NE(more, nullptr);
  EXPECT_STREQ(more->label.c_str(), "AAA");
  EXPECT_STREQ(more->onCommand.c_str(), "AAA");
  EXPECT_EQ(more->checked, 0);
  EXPECT_FALSE(more->showcheck);
  EXPECT_EQ(more->minimumWidth, 30);
  EXPECT_EQ(more->maximumWidth, 30);
  EXPECT_FLOAT_EQ(more->imageScale, 1.0f);
  EXPECT_EQ(more->background[StatePressed].color, TColorIG(0x123456));
  EXPECT_TRUE(more->inToolBar);
  TPDAUIEngineElementMenu* overflow = bar->GetOverflowMenu();
  ASSERT_NE(overflow, nullptr);
  EXPECT_EQ(more->children.count, 1);
  EXPECT_FALSE(overflow->visible);
  EXPECT_EQ(overflow->layout, LayoutVerticalScroll);
  EXPECT_NE(overflow->scrollBar, nullptr);
  EXPECT_EQ(overflow->foreground[StateNormal], bar->foreground[StateNormal]);
  EXPECT_EQ(overflow->border[StateNormal].style, BorderSolid);
  EXPECT_EQ(overflow->background[StateNormal].color, TColorIG(0x00FF00));
  EXPECT_EQ(overflow->background[StateFocus].color, bar->background[StateFocus].color);
  EXPECT_EQ(overflow->padding.left, 3);
  EXPECT_EQ(overflow->padding.bottom, 2 + 3);
  EXPECT_EQ(overflow->margin.top, 4);
  EXPECT_EQ(overflow->margin.left, 5);
}

TEST_F(ToolBarTest, SecondTapOnTheMoreButtonClosesItsSubmenuAndRaisesItsCommand) {
  TPDAUIEngineElementToolBar* bar = NewBar();
  bar->SetBounds(0, 100, 70, 30);
  TPDAUIEngineElementMenu* overflow = bar->GetOverflowMenu();
  PenTap(15, 115);
  ASSERT_EQ(page.popups.count, 1);
  EXPECT_EQ(page.popups[0], overflow);
  // Hanging below the button (28 high inside the bar's bottom padding): three 12-pixel
  // entries and the bottom padding, as wide as "Entry3" with the room an entry keeps.
  EXPECT_EQ(Rect(overflow), TRectIG(0, 127, 55, 165));
  log.clear();
  PenTap(15, 115);
  EXPECT_EQ(page.popups.count, 0);
  EXPECT_EQ(log, (Log{"sound soundClick", "AAA"}));

  // An entry of the open submenu closes it and raises its own command.
  PenTap(15, 115);
  log.clear();
  TRectIG entry = overflow->children[0]->GetScreenRect();
  PenTap(entry.left + 2, entry.top + 2);
  EXPECT_EQ(log, (Log{"sound soundClick", "cmd3"}));
  EXPECT_EQ(page.popups.count, 0);
}

TEST_F(ToolBarTest, TallButtonReleasedLowOpensItsSubmenuUpwards) {
  TPDAUIEngineElementToolBar* bar = NewBar("maximumHeight=\"60\"");
  bar->SetBounds(0, 200, 90, 60);
  TPDAUIEngineElementMenu* overflow = bar->GetOverflowMenu();
  ASSERT_TRUE(bar->moreButton->visible);
  EXPECT_EQ(Ids(overflow), "e4 e3 e2 e1 ");
  PenTap(20, 255);
  ASSERT_EQ(page.popups.count, 1);
  EXPECT_EQ(overflow->top + overflow->height, 200 + 1);
  EXPECT_EQ(overflow->height, 4 * 12 + 2);
}

// A bar along the page's bottom has no room below its buttons: the submenu opens upwards
// whole, wherever the button was released, rather than being pushed up over the bar and
// cut short.
TEST_F(ToolBarTest, BarAtThePagesBottomOpensItsSubmenuUpwardsWhole) {
  TPDAUIEngineElementToolBar* bar = NewBar();
  bar->SetBounds(0, 290, 70, 30);
  TPDAUIEngineElementMenu* overflow = bar->GetOverflowMenu();
  ASSERT_EQ(Ids(overflow), "e3 e2 e1 ");
  PenTap(15, 300);
  ASSERT_EQ(page.popups.count, 1);
  EXPECT_EQ(overflow->top + overflow->height, bar->moreButton->GetScreenRect().top + 1)
      << "its bottom at the button's top";
  EXPECT_EQ(overflow->height, 3 * 12 + 2) << "every entry shown";
}

TEST_F(ToolBarTest, EveryArrangementForgetsThePagesPopupsSilently) {
  TPDAUIEngineElementToolBar* bar = NewBar();
  auto* menu = LoadXml<TPDAUIEngineElementMenu>("<menu visible=\"false\"><menuitem label=\"x\"/></menu>");
  menu->Show(0, 100, "menuHidden");
  ASSERT_EQ(page.popups.count, 1);
  bar->SetBounds(0, 0, 200, 30);
  EXPECT_EQ(page.popups.count, 0);
  EXPECT_TRUE(log.empty());
}

// A tool bar standing in its page keeps Up and Down among its buttons, but Tab leads on to
// the page's next element; a menu shown as a pop-up still keeps Tab to itself.
TEST_F(ToolBarTest, TabLeadsFromABarButtonToThePagesNextElement) {
  TPDAUIEngineElementToolBar* bar = NewBar("", 2);
  auto* after = LoadXml<TPDAUIEngineElementButton>("<button id=\"after\" label=\"b\"/>");
  page.Relayout();
  page.SetFocus(page.FindElementById("e1", false), false);
  bool handled = false, suppress = false;
  page.focus->OnKeyDown(40, &handled, &suppress);
  EXPECT_TRUE(handled);
  ASSERT_NE(page.focus, nullptr);
  EXPECT_STREQ(page.focus->id.c_str(), "e2") << "Down moves along the bar";
  handled = false;
  page.focus->OnKeyDown(9, &handled, &suppress);
  EXPECT_TRUE(handled);
  EXPECT_EQ(page.focus, after) << "Tab leaves the bar";
  handled = false;
  bar->OnKeyDown(37, &handled, &suppress);
  EXPECT_TRUE(handled) << "the bar still keeps the arrows";
}

TEST_F(ToolBarTest, RemoveAllItemsLetsTheBarBeFilledAgain) {
  TPDAUIEngineElementToolBar* bar = NewBar();
  bar->SetBounds(0, 0, 70, 30);
  bar->RemoveAllItems();
  EXPECT_EQ(bar->moreButton, nullptr);
  EXPECT_EQ(bar->children.count, 0);
  auto* item = new TPDAUIEngineElementMenuItem();
  item->id = "again";
  bar->AddChild(item, nullptr, nullptr);
  bar->SetBounds(0, 0, 70, 30);
  ASSERT_NE(bar->moreButton, nullptr);
  EXPECT_EQ(Ids(bar, 1), "again ");
}

TEST_F(ToolBarTest, PaintStartsTheBackgroundWhereRightPackedButtonsStart) {
  TPDAUIEngineElementToolBar* bar = NewBar("background=\"#00FF00\" paddingLeft=\"4\"", 2);
  bar->SetBounds(0, 0, 100, 30);
  bar->background[StateNormal].offsetX = 7;
  Canvas canvas(100, 30);
  bar->Paint(canvas.dc, 0, 0);
  EXPECT_EQ(bar->background[StateNormal].offsetX, 7);
  EXPECT_EQ(bar->children[1]->left, 60);
}

TEST_F(ToolBarTest, KeepsItsSubmenuSettingsInTheCompiledRecordAndStaysAsWrittenWhenCompiling) {
  TPDAUIEngineElementToolBar* bar = NewBar(
      "backgroundSubMenu=\"#00FF00\" paddingSubMenu=\"3\" marginTopSubMenu=\"4\" marginLeftSubMenu=\"5\"", 2);
  auto* copy = RoundTrip<TPDAUIEngineElementToolBar>(bar);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->backgroundSubMenu.kind, BackgroundColor);
  EXPECT_EQ(copy->backgroundSubMenu.color, TColorIG(0x00FF00));
  EXPECT_EQ(copy->paddingSubMenu, 3);
  EXPECT_EQ(copy->marginTopSubMenu, 4);
  EXPECT_EQ(copy->marginLeftSubMenu, 5);
  EXPECT_EQ(copy->children.count, 2);

  engine.skinCompilingMode = true;
  bar->SetBounds(0, 0, 10, 30);
  EXPECT_EQ(bar->moreButton, nullptr);
  EXPECT_EQ(bar->width, 0);
  engine.skinCompilingMode = false;
}

}  // namespace
}  // namespace widgets_test
