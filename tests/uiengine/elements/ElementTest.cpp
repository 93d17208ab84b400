// The element base: attribute loading and its copying rules, the compiled record, sizes,
// hit testing, the press/release/command path, timers, visibility and detaching.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ElementsFixture.h"
#include "uiengine/FakeApplication.h"
#include "uiengine/widgets/VScrollBar.h"

namespace elements_test {
namespace {

// A box that records the stylus input its children pass up.
class RecordingBox : public TPDAUIEngineElementBox {
 public:
  // Coordinates arrive already moved into this box's space, so a log entry such as "down 13,24,1"
  // shows both that the press was passed up and that the child's offset was added.
  void OnMouseDown(int x, int y, int button, int, int) override {
    log.push_back("down " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(button));
  }
  // Answers false and leaves the flag pointer alone, so recording a release doesn't mark it as
  // handled.
  bool OnMouseUp(int x, int y, int button, bool*) override {
    log.push_back("up " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(button));
    return false;
  }
  std::vector<std::string> log;
};

// Installs the fake application in the engine before any element is built. As a member of the
// derived fixture it is destroyed before the engine and page of the base fixture, so nothing
// should reach for it during their teardown.
class ElementBase : public ElementsTest {
 protected:
  ElementBase() { app.Install(engine); }

  uiengine_test::FakeApplication app;
};

// One element carries many attributes at once. A side attribute beats its shorthand: padding 4
// with paddingTop 1 gives 1 on top and 4 elsewhere, the inner gap included, and a margin may be
// negative.
TEST_F(ElementBase, LoadsAttributesAtScaleOne) {
  engine.skin.fontSizeIncrement = 2;
  auto* e = LoadXml<TPDAUIEngineElement>(
      R"(<label id="title" left="5" top="6" width="70" height="8" padding="4" paddingTop="1" margin="-3"
                marginLeft="2" minimumHeight="10" flex="2" colspan="3" timerInterval="40" align="Center"
                pack="center" label="Hi" onCommand="go" visible="false" isFocusable="True" fontSize="10"
                image="" allowMouseDownAfterPopupClose="false"/>)");
  EXPECT_EQ(e->id.c_str(), std::string("title"));
  // Rect turns position and size into edges, so left 5 with width 70 ends at 75 and top 6 with
  // height 8 ends at 14.
  EXPECT_EQ(Rect(e), TRectIG(5, 6, 75, 14));
  EXPECT_EQ(e->padding.top, 1);
  for (int side : {e->padding.left, e->padding.right, e->padding.bottom, e->padding.inner})
    EXPECT_EQ(side, 4);
  EXPECT_EQ(e->margin.left, 2);
  for (int side : {e->margin.top, e->margin.right, e->margin.bottom}) EXPECT_EQ(side, -3);
  EXPECT_EQ(e->minimumHeight, 10);
  EXPECT_EQ(e->flex, 2);
  EXPECT_EQ(e->colspan, 3);
  EXPECT_EQ(e->timerInterval, 40);
  EXPECT_EQ(e->align, AlignCenter);
  EXPECT_EQ(e->pack, AlignStart) << "align words are case-sensitive";
  EXPECT_EQ(e->label.c_str(), std::string("Hi"));
  EXPECT_EQ(e->onCommand.c_str(), std::string("go"));
  EXPECT_FALSE(e->visible);
  EXPECT_TRUE(e->isFocusable);
  EXPECT_FALSE(e->allowMouseDownAfterPopupClose);
  EXPECT_EQ(e->font.size, 12) << "the skin's increment is added to the size read";
  // Numbers start at 1001 and the counter has already counted this element, so the newest element
  // holds 1000 plus the counter.
  EXPECT_EQ(e->numericId, 1001 + engine.elementCounter - 1);
}

// With scale 2, margin 3 first becomes 6 on every side. The absent marginBottom then takes that 6
// as its default and scales it again to 12. A loader that scaled only attributes it found would
// give 6.
TEST_F(ElementBase, AbsentScaledAttributesScaleTheirCurrentValue) {
  engine.skin.scale = 2.0f;
  engine.skin.fontSizeIncrement = 1;
  engine.skin.fontSizeIncrementRTL = 3;
  engine.skin.rtl = true;
  auto* e = LoadXml<TPDAUIEngineElement>(R"(<e left="5" margin="3" flex="2"/>)");
  EXPECT_EQ(e->left, 10);
  EXPECT_EQ(e->margin.bottom, 12) << "the side attribute, absent, scales what \"margin\" set";
  EXPECT_EQ(e->flex, 2) << "layout weights are not scaled";
  EXPECT_EQ(e->maximumWidth, 20000) << "the constructor's scaled default is scaled again";
  // The increments are added after scaling and are not scaled themselves: 12 * 2 + 1 + 3 = 28. The
  // second one counts here because the skin is set to right-to-left.
  EXPECT_EQ(e->font.size, 12 * 2 + 1 + 3) << "an absent size still takes both increments";
}

// States without attributes of their own are filled from others, and the source differs by
// property. Hover follows focus for borders and backgrounds but follows normal for the foreground,
// while the pressed border and background follow normal.
TEST_F(ElementBase, StatesStartAsCopies) {
  auto* e = LoadXml<TPDAUIEngineElement>(
      R"(<e border="Solid 1 #000000" borderFocus="Solid 2 #FF0000" foreground="#0000FF"
            foregroundFocus="#00FF00" background="#102030" backgroundFocus="#405060" class="x"/>)");
  EXPECT_EQ(e->border[StateHover].width, 2) << "the hover border copies the focus border";
  EXPECT_EQ(e->border[StateHover].color, e->border[StateFocus].color);
  EXPECT_EQ(e->border[StatePressed].width, 1);
  EXPECT_EQ(e->foreground[StateHover], e->foreground[StateNormal])
      << "the hover colour copies the normal one";
  EXPECT_NE(e->foreground[StateFocus], e->foreground[StateNormal]);
  EXPECT_EQ(e->foreground[StateDisabled], e->foreground[StateNormal]);
  EXPECT_EQ(e->background[StatePressed].kind, BackgroundColor);
  EXPECT_EQ(e->background[StatePressed].color, e->background[StateNormal].color);
  EXPECT_EQ(e->background[StateHover].color, e->background[StateFocus].color);

  // The class is set before loading, then an element without a class attribute is loaded over it.
  // Constructor values therefore don't survive as defaults for this attribute, unlike the scaled
  // sizes.
  auto* classed = new TPDAUIEngineElement();
  classed->class_ = "fromConstructor";
  XmlText xml("<e/>");
  page.AddChild(classed, xml.node(), nullptr);
  EXPECT_EQ(classed->class_.Length(), 0) << "an absent class clears one set before";
}

// The element is loaded at scale 1 and its record read at scale 2, so sizes and positions double:
// left 5 and width 70 become 10 and 140, which puts the right edge at 150.
TEST_F(ElementBase, CompiledRecordRoundTripsAcrossScales) {
  engine.skin.fontSizeIncrement = 2;
  auto* e = LoadXml<TPDAUIEngineElement>(
      R"xml(<e id="x" left="5" top="6" width="70" height="8" marginTop="-3" paddingLeft="4" flex="300"
            image="icon.bmp" background="strip.bmp(1 2 3 4)" label="L" onCommand="c" class="k"
            timerInterval="70" visible="false" isFocusable="true" shortcut=""/>)xml");
  // A ready-made element is passed in, so RoundTrip doesn't ask the engine's factory to create one
  // for the tag "e".
  auto* copy = RoundTrip(e, 2.0f, new TPDAUIEngineElement());
  EXPECT_EQ(copy->id.c_str(), std::string("x"));
  EXPECT_EQ(Rect(copy), TRectIG(10, 12, 150, 28));
  EXPECT_EQ(copy->margin.top, -6);
  EXPECT_EQ(copy->padding.left, 8);
  // 300 is 256 + 44, so a weight above 255 comes back as its remainder.
  EXPECT_EQ(copy->flex, 44) << "only the low eight bits are stored";
  EXPECT_EQ(copy->imageName.c_str(), std::string("icon.cbmp"));
  EXPECT_EQ(copy->background[StateNormal].sourceWidth, 3) << "source rectangles are not scaled";
  // The default size 12 was raised to 14 when the XML was loaded. Reading doubles that to 28, and
  // adding the increment again would give 30.
  EXPECT_EQ(copy->font.size, 14 * 2) << "stored with its increment, scaled once on reading";
  EXPECT_EQ(copy->label.c_str(), std::string("L"));
  EXPECT_EQ(copy->class_.c_str(), std::string("k"));
  EXPECT_EQ(copy->timerInterval, 70);
  EXPECT_FALSE(copy->visible);
  EXPECT_TRUE(copy->isFocusable);

  // Reading at the scale used for loading must reproduce the sizes exactly, which separates
  // scaling on reading from any change made while writing.
  auto* same = RoundTrip(e, 1.0f, new TPDAUIEngineElement());
  EXPECT_EQ(same->font.size, 14) << "no second increment";
  EXPECT_EQ(same->maximumWidth, e->maximumWidth);
}

// The border counts on both sides: height is padding 2 + 3 plus 2 * 4 = 13, and width is padding 1
// + 0 plus 2 * 4 = 9.
TEST_F(ElementBase, PreferredSizeAndBounds) {
  TPDAUIEngineElement e;
  e.padding.top = 2;
  e.padding.bottom = 3;
  e.padding.left = 1;
  e.border[StateNormal].width = 4;
  EXPECT_EQ(e.GetPreferredHeight(0), 13);
  EXPECT_EQ(e.GetPreferredWidth(0), 9);
  e.minimumHeight = 20;
  e.maximumHeight = 15;
  EXPECT_EQ(e.GetPreferredHeight(0), 15) << "the maximum wins over the minimum";
  // A negative width empties the whole rectangle: the height of 5 is dropped as well, while the
  // position is kept.
  e.SetBounds(1, 2, -1, 5);
  EXPECT_EQ(Rect(&e), TRectIG(1, 2, 1, 2));
}

// The point is in the same space as the bounds, not relative to the element. With left 10 and
// width 30, x = 39 is the last column hit and x = 40 belongs to the next element.
TEST_F(ElementBase, HitTestIsHalfOpenAndNeedsClickable) {
  TPDAUIEngineElement e;
  e.SetBounds(10, 20, 30, 40);
  const struct {
    int x, y;
    bool hit;
  } points[] = {{10, 20, true}, {39, 59, true}, {40, 30, false}, {20, 60, false}, {9, 30, false}};
  for (const auto& p : points) EXPECT_EQ(e.HitTest(p.x, p.y) == &e, p.hit) << p.x << "," << p.y;
  e.isClickable = false;
  EXPECT_EQ(e.HitTest(15, 25), nullptr);
}

// A 30 by 40 button with a command sits at (10, 20) in a recording box, which is itself a child of
// the page. Input is given in the button's own coordinates, so (3, 4) is (13, 24) for the box;
// commands end up in the page and unused input in the box's log.
class ElementTap : public ElementBase {
 protected:
  ElementTap() {
    holder = new RecordingBox();
    page.AddChild(holder, nullptr, nullptr);
    button = Leaf(holder, 30, 40);
    // Placed by hand after being added, so the expected coordinates don't depend on the box's
    // layout.
    button->SetBounds(10, 20, 30, 40);
    button->onCommand = "go";
  }
  RecordingBox* holder;
  TPDAUIEngineElement* button;
};

// The press only marks the button; the command is raised by the release.
TEST_F(ElementTap, RaisesItsCommandInItsParentsCoordinates) {
  button->OnMouseDown(3, 4, 0, 0, 0);
  EXPECT_TRUE(button->pressed);
  EXPECT_TRUE(holder->log.empty()) << "an element with a command keeps its press";
  bool handled = false;
  button->OnMouseUp(3, 4, 0, &handled);
  EXPECT_FALSE(button->pressed);
  ASSERT_EQ(page.commands, (std::vector<std::string>{"go"}));
  EXPECT_EQ(page.last.sender, button);
  EXPECT_EQ(page.last.x, 13);
  EXPECT_EQ(page.last.y, 24);
}

// The release is tested in local coordinates with the far edges excluded: x = 30 equals the width
// and y = 40 the height, so both count as outside. The pressed look is cleared wherever the
// release lands.
TEST_F(ElementTap, ReleaseOnTheEdgeOrOutsideRaisesNothing) {
  const struct { int x, y; } releases[] = {{30, 5}, {5, 40}, {-1, 5}, {100, 100}};
  for (const auto& r : releases) {
    button->OnMouseDown(3, 4, 0, 0, 0);
    bool handled = false;
    button->OnMouseUp(r.x, r.y, 0, &handled);
    EXPECT_FALSE(button->pressed);
  }
  EXPECT_TRUE(page.commands.empty());
  button->enabled = false;
  bool handled = false;
  button->OnMouseUp(3, 4, 0, &handled);
  EXPECT_TRUE(page.commands.empty()) << "a disabled element raises nothing";
}

// While the page holds a pop-up, a release inside the button goes to the parent instead of raising
// the command, but the button must still clear its pressed state and ask for a repaint.
TEST_F(ElementTap, OpenPopupSendsTheReleaseUpAndStillUnpresses) {
  button->OnMouseDown(3, 4, 0, 0, 0);
  TPDAUIEngineElement popup;
  page.popups.Inserta(&popup);
  int repaints = engine.elementInvalidations;
  bool handled = false;
  button->OnMouseUp(3, 4, 0, &handled);
  // The pop-up is a local variable, so the list is emptied here before the page, which outlives
  // it, is left holding a dangling pointer.
  page.popups.Vacia(false);
  EXPECT_FALSE(button->pressed) << "a context pop-up that opened meanwhile must not leave it drawn pressed";
  EXPECT_GT(engine.elementInvalidations, repaints);
  EXPECT_TRUE(page.commands.empty());
  EXPECT_EQ(holder->log, (std::vector<std::string>{"up 13,24,0"}));
}

// Two separate reasons send a press up: a button other than 0, even with a command set, and button
// 0 on an element whose command is empty. In neither case does the element become pressed.
TEST_F(ElementTap, WithoutCommandOrWithAnotherButtonThePressGoesUp) {
  button->OnMouseDown(3, 4, 1, 0, 0);
  button->onCommand = "";
  button->OnMouseDown(5, 6, 0, 0, 0);
  EXPECT_EQ(holder->log, (std::vector<std::string>{"down 13,24,1", "down 15,26,0"}));
  EXPECT_FALSE(button->pressed);
}

TEST_F(ElementTap, FocusableElementTakesTheFocusOnPress) {
  button->isFocusable = true;
  button->OnMouseDown(3, 4, 0, 0, 0);
  EXPECT_EQ(page.focus, button);
}

// The position is summed through the whole parent chain, page included: 7 + 0 + 10 + 3 = 20 across
// and 0 + 0 + 20 + 4 = 24 down. An ordinary command stops at the parent's coordinates.
TEST_F(ElementTap, LongPressRaisesTheContextCommandAtScreenCoordinates) {
  holder->SetBounds(0, 0, 200, 200);
  // Set again after the box got its bounds, since laying out the box can move its children.
  button->SetBounds(10, 20, 30, 40);
  page.left = 7;
  button->onContextMenuCommand = "menu";
  bool handled = false;
  button->OnLongPress(3, 4, &handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(page.commands, (std::vector<std::string>{"menu"}));
  EXPECT_EQ(page.last.x, 7 + 10 + 3);
  EXPECT_EQ(page.last.y, 20 + 4);
}

// The engine-wide switch is read at the moment of the long press, so turning it back on works at
// once for an element that already exists.
TEST_F(ElementTap, LongPressGoesUpWhileContextMenusAreSwitchedOff) {
  button->onContextMenuCommand = "menu";
  engine.contextMenusEnabled = false;
  bool handled = false;
  button->OnLongPress(3, 4, &handled);
  EXPECT_FALSE(handled);
  EXPECT_TRUE(page.commands.empty());
  engine.contextMenusEnabled = true;
  button->OnLongPress(3, 4, &handled);
  EXPECT_EQ(page.commands, (std::vector<std::string>{"menu"}));
}

// Each raise restarts the measurement: the first reports 120 ms since StartTimer, the second only
// the 30 ms since the first, not 150.
TEST_F(ElementTap, RunningTimerReportsTheTimeSinceTheLastRaise) {
  button->StartTimer();
  ASSERT_TRUE(button->timerRunning);
  clock->Advance(120);
  button->RaiseCommand("a", 0, 0, false);
  EXPECT_EQ(page.last.elapsedMs, 120);
  clock->Advance(30);
  button->RaiseCommand("b", 0, 0, false);
  EXPECT_EQ(page.last.elapsedMs, 30);
  button->StopTimer();
  EXPECT_FALSE(button->timerRunning);
}

// The answer is the result byte the page writes into the command. The last argument asks for the
// sound, so the second raise, with false, leaves the count at one.
TEST_F(ElementTap, RaiseCommandPlaysTheSoundAndReturnsTheResult) {
  button->onCommandSound = "click";
  page.result = 1;
  EXPECT_TRUE(button->RaiseCommand("go", 0, 0, true));
  EXPECT_EQ(app.sounds.size(), 1u);
  page.result = 0;
  EXPECT_FALSE(button->RaiseCommand("go", 0, 0, false));
  EXPECT_EQ(app.sounds.size(), 1u);
  TPDAUIEngineElement orphan;
  EXPECT_TRUE(orphan.RaiseCommand("x", 0, 0, true)) << "without a parent nothing is raised";
}

// Key down gives the pressed look and key up raises the command, matching press and release of the
// stylus. The codes are 13 for Enter and 32 for Space.
TEST_F(ElementTap, EnterAndSpaceOnABoxWithACommandActAsATap) {
  holder->onCommand = "boxed";
  for (int key : {13, 32}) {
    bool handled = false, suppress = false;
    holder->OnKeyDown(key, &handled, &suppress);
    EXPECT_TRUE(holder->pressed);
    EXPECT_TRUE(handled);
    handled = false;
    holder->OnKeyUp(key, &handled, 0);
    EXPECT_FALSE(holder->pressed);
  }
  EXPECT_EQ(page.commands, (std::vector<std::string>{"boxed", "boxed"}));
}

// EnsureId builds an id from the numeric one only when the id is empty, so a second call changes
// nothing. Translate replaces the {R203} reference inside the label and keeps the text around it.
TEST_F(ElementBase, EnsureIdAndTranslate) {
  auto* e = new TPDAUIEngineElement();
  page.AddChild(e, nullptr, nullptr);
  e->id = "";
  e->numericId = 1005;
  e->EnsureId();
  EXPECT_EQ(e->id.c_str(), std::string("uniqueId1005"));
  e->EnsureId();
  EXPECT_EQ(e->id.c_str(), std::string("uniqueId1005"));
  e->label = "{R203}!";
  e->Translate();
  EXPECT_EQ(e->label.c_str(), std::string("Satellites!"));
}

// In a card box a child is effectively visible when it is the chosen card and its own flag is set.
// In other layouts, as the vertical box at the end shows, a hidden parent hides its children.
TEST_F(ElementBase, CardChildrenAreVisibleOnlyAsTheCard) {
  TPDAUIEngineElementBox* cards = NewBox(LayoutCardVertical);
  TPDAUIEngineElement* first = Leaf(cards, 5, 5);
  TPDAUIEngineElement* second = Leaf(cards, 5, 5);
  cards->layoutCardIndex = 0;
  EXPECT_TRUE(first->IsEffectivelyVisible());
  EXPECT_FALSE(second->IsEffectivelyVisible()) << "not the card, though visible";
  cards->visible = false;
  EXPECT_TRUE(first->IsEffectivelyVisible()) << "the card box's own visibility is not looked at";
  first->visible = false;
  EXPECT_FALSE(first->IsEffectivelyVisible());
  TPDAUIEngineElementBox* plain = NewBox(LayoutVertical);
  TPDAUIEngineElement* inner = Leaf(plain, 5, 5);
  plain->visible = false;
  EXPECT_FALSE(inner->IsEffectivelyVisible());
}

// Order follows the order of adding. Both ends answer null, as does an element without a parent.
TEST_F(ElementBase, Siblings) {
  TPDAUIEngineElementBox* box = NewBox(LayoutVertical);
  TPDAUIEngineElement* a = Leaf(box, 5, 5);
  TPDAUIEngineElement* b = Leaf(box, 5, 5);
  EXPECT_EQ(a->GetNextSibling(), b);
  EXPECT_EQ(b->GetPreviousSibling(), a);
  EXPECT_EQ(b->GetNextSibling(), nullptr);
  EXPECT_EQ(a->GetPreviousSibling(), nullptr);
  TPDAUIEngineElement loose;
  EXPECT_EQ(loose.GetNextSibling(), nullptr);
}

// The page keeps raw pointers to elements in several fields and lists, and one left behind would
// be used after the element is gone. Detaching does not delete the element, so its own fields can
// still be read afterwards.
TEST_F(ElementBase, DetachingClearsEveryPageReference) {
  TPDAUIEngineElement* e = Leaf(&page, 5, 5);
  TPDAUIEngineElement other;
  page.focus = page.captureElement = page.keyDownElement = page.paintElement = page.auxElement = e;
  page.popups.Inserta(&other);
  page.popups.Inserta(e);
  e->StartTimer();
  ASSERT_EQ(page.timers.count, 1);
  e->DetachFromPage();
  for (TPDAUIEngineElement* ref :
       {page.focus, page.captureElement, page.keyDownElement, page.paintElement, page.auxElement})
    EXPECT_EQ(ref, nullptr);
  EXPECT_EQ(page.popups.count, 0) << "the whole pop-up list goes";
  EXPECT_EQ(page.timers.count, 0);
  EXPECT_EQ(e->engine, nullptr);
  EXPECT_EQ(e->page, nullptr);
}

TEST_F(ElementBase, CloneCopiesTheLoadedState) {
  auto* e = LoadXml<TPDAUIEngineElementBox>(
      R"(<box id="orig" left="1" top="2" width="3" height="4" label="L" onCommand="c" flex="2" padding="5"
              background="#112233" class="k"/>)");
  // Sets the two values a clone must not inherit, so the zeros checked below prove a reset and not
  // merely an unset field.
  e->focusToRestore = 9;
  e->userValue = reinterpret_cast<intptr_t>(e);
  TPDAUIEngineElement* copy = e->Clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->tag.c_str(), std::string("box"));
  EXPECT_EQ(copy->id.c_str(), std::string("orig"));
  EXPECT_EQ(Rect(copy), Rect(e));
  EXPECT_EQ(copy->label.c_str(), std::string("L"));
  EXPECT_EQ(copy->flex, 2);
  EXPECT_EQ(copy->padding.inner, 5);
  EXPECT_EQ(copy->background[StateNormal].color, e->background[StateNormal].color);
  EXPECT_EQ(copy->focusToRestore, 0);
  EXPECT_EQ(copy->userValue, 0) << "a screen's value belongs to the row it was given to";
  EXPECT_EQ(copy->parent, nullptr);
  EXPECT_NE(copy->numericId, e->numericId);
  // The clone has no parent to delete it, so the caller owns it.
  delete copy;
}

// Four rows of 60 make 240 in a view of 100. Row 2 spans 120 to 180 and lies below the view, so
// its bottom is aligned: 180 - 100 = 80. Row 1 starts at 60, above that view, so its top is
// aligned instead. The scroll is the smallest that shows the row.
TEST_F(ElementBase, EnsureVisibleScrollsTheScrollingBox) {
  TPDAUIEngineElementBox* list = NewBox(LayoutVerticalScroll);
  std::vector<TPDAUIEngineElement*> rows;
  for (int i = 0; i < 4; i++) rows.push_back(Leaf(list, 10, 60));
  list->SetBounds(0, 0, 100, 100);
  ASSERT_TRUE(list->scrollBar->visible);
  rows[2]->EnsureVisible();
  EXPECT_EQ(list->scrollBar->position, 180 - 100);
  rows[1]->EnsureVisible();
  EXPECT_EQ(list->scrollBar->position, 60);
  rows[0]->EnsureVisible();
  EXPECT_EQ(list->scrollBar->position, 0);
}

// The count is shared by all elements, the fixture's page among them, so only differences from the
// starting value mean anything. Returning to it shows that a box deletes the children added to it.
TEST_F(ElementBase, LiveCountFollowsConstructionAndDestruction) {
  int before = TPDAUIEngineElement::LiveCount();
  {
    TPDAUIEngineElementBox box;
    box.AddChild(new TPDAUIEngineElement(), nullptr, nullptr);
    EXPECT_EQ(TPDAUIEngineElement::LiveCount(), before + 2);
  }
  EXPECT_EQ(TPDAUIEngineElement::LiveCount(), before);
}

}  // namespace
}  // namespace elements_test
