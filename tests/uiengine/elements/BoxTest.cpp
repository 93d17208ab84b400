// The box: loading children from XML and compiled records, hit testing, searching,
// focus order, painting order and clipping, and ownership (removing and detaching leaves
// no page pointing at a destroyed element).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ElementsFixture.h"
#include "platform/engine/IDC.h"
#include "uiengine/FakeApplication.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/widgets/VScrollBar.h"

namespace elements_test {
namespace {

// Records when it is painted, and the clip in force then.
class PaintProbe : public TPDAUIEngineElement {
 public:
  // The log is borrowed and shared by all probes of a test, so it must live as long as anything
  // may still paint them; the name is copied.
  PaintProbe(std::vector<std::string>* log, const char* name) : log_(log), name_(name) {}
  // Draws nothing. The name is appended on each call, so the order of the log is the painting
  // order, while clip and origin are overwritten and hold the values of the last paint only.
  void Paint(IDC& dc, int x, int y) override {
    log_->push_back(name_);
    clip = dc.GetClipRect();
    origin = TPointIG(x, y);
  }
  // A null rectangle here means that no clip was in force, not that everything was clipped away.
  TRectIG clip;
  TPointIG origin;

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

// Tests here build boxes by loading XML or through NewBox and Leaf, then check the tree, the
// page's pointers into it, or the pixels it paints. The application is installed in the
// constructor, before a test loads anything, because a usercontrol is asked of it during loading.
class BoxContainer : public ElementsTest {
 protected:
  BoxContainer() { app.Install(engine); }

  // Adds a probe of fixed size: equal minimum and maximum leave the layout no room to stretch it,
  // so expected positions can be worked out by hand. The box owns the probe, and the returned
  // pointer is good only while the box keeps it.
  PaintProbe* Probe(TPDAUIEngineElementBox* box, const char* name, int h = 10) {
    auto* probe = new PaintProbe(&painted, name);
    probe->minimumHeight = probe->maximumHeight = h;
    probe->minimumWidth = probe->maximumWidth = 10;
    box->AddChild(probe, nullptr, nullptr);
    return probe;
  }

  // The pixels of a box painted onto a surface of the size given, clipped when the clip is
  // not null, with covered backgrounds left out or painted whole.
  static std::vector<uint32_t> PaintedFrame(TPDAUIEngineElementBox* box, const TRectIG& surface, bool skip,
                                            const TRectIG& clip = TRectIG()) {
    // The switch is static and so shared by every box. It is set just before the painting and put
    // back to true afterwards, whatever it was, so a frame painted whole does not change how later
    // tests paint.
    TPDAUIEngineElementBox::skipCoveredBackground = skip;
    IDCdir dc;
    dc.BeginPaintDib(surface, nullptr, 0, 0);
    // A null rectangle must not be selected: it is this helper's sign for painting without a clip.
    if (!clip.IsNull()) dc.SelectClipRect(clip);
    box->Paint(dc, 0, 0);
    TDibIG out;
    dc.EndPaintDib(&out);
    TPDAUIEngineElementBox::skipCoveredBackground = true;
    std::vector<uint32_t> pixels;
    // Copied row by row through Row, so that two frames compare equal by their visible pixels
    // alone and not by how rows lie in memory. Each pixel is read as one 32-bit value, alpha byte
    // included.
    for (int y = 0; y < out.AbsHeight(); y++) {
      const uint32_t* row = reinterpret_cast<const uint32_t*>(out.Row(y));
      pixels.insert(pixels.end(), row, row + out.Width());
    }
    return pixels;
  }

  // Gives the order in which the children are held, which need not be the order in which they are
  // painted.
  static std::vector<std::string> Ids(TPDAUIEngineElementBox* box) {
    std::vector<std::string> ids;
    for (int i = 0; i < box->children.count; i++) ids.push_back(box->children[i]->id.c_str());
    return ids;
  }

  uiengine_test::FakeApplication app;
  // Names add up over successive paints, so a test that paints more than once clears this before
  // it compares.
  std::vector<std::string> painted;
};

// The text node and the unknown tag are passed over without ending the load. Both usercontrol tags
// are asked of the application, but the second yields no element and leaves no gap, so three
// children remain.
TEST_F(BoxContainer, LoadsChildrenFromXmlInDocumentOrder) {
  auto* box = LoadXml<TPDAUIEngineElementBox>(
      R"(<box layout="Horizontal" layoutColumns="3" layoutRows="2" drawInInvertOrder="true">
           <box id="a"/>text<unknown id="u"/><box id="b"/>
           <usercontrol type="usercontrolCompass" id="c"/><usercontrol type="usercontrolNone"/>
         </box>)");
  EXPECT_EQ(box->layout, LayoutHorizontal);
  EXPECT_EQ(box->layoutColumns, 3);
  EXPECT_EQ(box->layoutRows, 2);
  EXPECT_TRUE(box->drawInInvertOrder);
  EXPECT_EQ(Ids(box), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(app.userControls,
            (std::vector<std::string>{"usercontrol/usercontrolCompass", "usercontrol/usercontrolNone"}));
  // Each child must know its box and its page: hit testing, focus and the clean-up on removal all
  // work through these two pointers.
  for (int i = 0; i < box->children.count; i++) {
    EXPECT_EQ(box->children[i]->parent, box);
    EXPECT_EQ(box->children[i]->page, &page);
  }
  auto* words = LoadXml<TPDAUIEngineElementBox>(R"(<box layout="vertical"/>)");
  EXPECT_EQ(words->layout, LayoutVertical) << "layout words are case-sensitive";
}

TEST_F(BoxContainer, VerticalInvertedHoldsXmlChildrenReversedAndKeepsThemCompiled) {
  auto* box = LoadXml<TPDAUIEngineElementBox>(
      R"(<box id="inv" layout="VerticalInverted"><box id="A"/><box id="B"/><box id="C"/></box>)");
  EXPECT_EQ(Ids(box), (std::vector<std::string>{"C", "B", "A"}));
  // The reversal happens once, when the XML is read. The record stores the children as held, C, B,
  // A, and with plain LayoutVertical; if the inverted layout were stored, a reader could turn them
  // round a second time and give A, B, C.
  auto* copy = static_cast<TPDAUIEngineElementBox*>(RoundTrip(box));
  EXPECT_EQ(copy->layout, LayoutVertical);
  EXPECT_EQ(Ids(copy), (std::vector<std::string>{"C", "B", "A"}));
}

// "scrollMargin" gives all four sides and the named sides override it, all scaled by the
// skin; a side not named takes the common value as its default, which GetAttributeInt
// scales once more. A box reads -1 or an empty value as not written (a list box does not).
TEST_F(BoxContainer, ScrollMarginsScaleAndTakeMinusOneAsUnwritten) {
  // At scale 2 a common margin of 3 becomes 6, then 12 when it serves as the default of a side. A
  // named side is scaled once, so 1 gives 2. In the last case the common -1 counts as unwritten
  // and leaves 0, but a named -1 is a real number and gives -2.
  engine.skin.scale = 2.0f;
  const struct {
    const char* attributes;
    int top, left, right, bottom;
  } cases[] = {
      {R"(scrollMargin="3")", 12, 12, 12, 12},
      {R"(scrollMargin="3" scrollMarginLeft="1" scrollMarginBottom="0")", 12, 2, 12, 0},
      {R"(scrollMargin="-1")", 0, 0, 0, 0},
      {R"(scrollMargin="")", 0, 0, 0, 0},
      {R"(scrollMargin="-1" scrollMarginTop="4" scrollMarginRight="-1")", 8, 0, -2, 0},
  };
  for (const auto& c : cases) {
    auto* box = LoadXml<TPDAUIEngineElementBox>(std::string(R"(<box layout="VerticalScroll" )") +
                                                c.attributes + "/>");
    const TPDAUIEngineMargins& m = box->scrollBar->margin;
    EXPECT_EQ((std::vector<int>{m.top, m.left, m.right, m.bottom}),
              (std::vector<int>{c.top, c.left, c.right, c.bottom}))
        << c.attributes;
  }
}

// The two scales replace each other and are never multiplied. With a box scale of 2, a child
// height of 10 becomes 20 at skin scales 1.0 and 1.5; at 1.6 the skin's own scale is used and
// gives 16.
TEST_F(BoxContainer, BoxScaleStandsInForTheSkinScaleUpToOneAndAHalf) {
  const struct {
    float skinScale;
    int childHeight;
  } cases[] = {{1.0f, 20}, {1.5f, 20}, {1.6f, 16}};
  for (const auto& c : cases) {
    engine.skin.scale = c.skinScale;
    auto* box = LoadXml<TPDAUIEngineElementBox>(R"(<box boxScale="2.0"><box minimumHeight="10"/></box>)");
    EXPECT_EQ(box->children[0]->minimumHeight, c.childHeight) << c.skinScale;
    // The children are loaded under the box's scale, so it has to be undone afterwards, or
    // elements loaded later would be measured with 2.0 too.
    EXPECT_EQ(engine.skin.scale, c.skinScale) << "the skin's scale comes back";
  }
}

// A scale no skin means (it would push the children's pixel values past an int) is taken
// as absent.
TEST_F(BoxContainer, BoxScaleOutsideAUsableRangeIsIgnored) {
  // A kept value of 0 stands for no box scale. The cases place the lower limit somewhere between
  // 0.01 and 0.5 and the upper one from 10 to just under 11. The accepted values are exact in
  // binary, so they can be compared without a tolerance.
  const struct {
    const char* text;
    float kept;
  } cases[] = {{"0.5", 0.5f}, {"10", 10.0f}, {"1e30", 0.0f}, {"inf", 0.0f},
               {"nan", 0.0f}, {"-2", 0.0f},  {"0.01", 0.0f}, {"11", 0.0f}};
  for (const auto& c : cases) {
    auto* box = LoadXml<TPDAUIEngineElementBox>(std::string("<box boxScale=\"") + c.text +
                                                "\"><box minimumHeight=\"10\"/></box>");
    EXPECT_EQ(box->boxScale, c.kept) << c.text;
    // With a kept scale the height is multiplied, 0.5 giving 5 and 10 giving 100; with a refused
    // one the child keeps its written 10, as if the attribute were not there.
    EXPECT_EQ(box->children[0]->minimumHeight, c.kept != 0.0f ? static_cast<int>(10 * c.kept) : 10) << c.text;
  }
}

TEST_F(BoxContainer, ScrollBarSettingsComeFromTheBox) {
  auto* plain = LoadXml<TPDAUIEngineElementBox>(R"(<box layout="VerticalScroll"/>)");
  ASSERT_NE(plain->scrollBar, nullptr);
  EXPECT_EQ(plain->scrollBar->timerInterval, 1000) << "scrollTimeout counts 25 ms steps; absent is 40 steps";
  EXPECT_TRUE(plain->scrollBar->autoScroll);
  EXPECT_EQ(plain->scrollBar->parent, plain);
  EXPECT_EQ(plain->scrollBar->effectiveMode, ScrollModeSimpleUpDown) << "auto on a touch screen";
  EXPECT_EQ(plain->children.count, 0) << "the bar is not a child";

  auto* timed = LoadXml<TPDAUIEngineElementBox>(
      R"(<box layout="VerticalScroll" scrollTimeout="2" scrollmode="default"/>)");
  // Two steps of 25 ms make 50.
  EXPECT_EQ(timed->scrollBar->timerInterval, 50);

  auto* set = LoadXml<TPDAUIEngineElementBox>(
      R"(<box layout="VerticalScroll" showVerticalScrollBarFloating="true" scrollTimeout="4" smothScroll="false"
              scrollTrackVisible="false" autoScrollPixelsPerSecond="90" iscrollShadowMode="white"
              scrollmode="iscroll" scrollMargin="3" scrollMarginLeft="1"/>)");
  TPDAUIEngineElementVScrollBar* bar = set->scrollBar;
  EXPECT_TRUE(set->showVerticalScrollBarFloating);
  // The four steps written in the XML would make 100 ms, so a value of 50 shows that the mode has
  // the last word over scrollTimeout.
  EXPECT_EQ(bar->timerInterval, 50) << "the kinetic mode sets its own 50 ms";
  EXPECT_FALSE(bar->smothScroll);
  EXPECT_FALSE(bar->scrollTrackVisible);
  EXPECT_EQ(bar->autoScrollPixelsPerSecond, 90);
  EXPECT_EQ(bar->iscrollShadowMode, ScrollShadowWhite);
  EXPECT_EQ(bar->effectiveMode, ScrollModeIscroll);
  // The common margin is scaled twice as a side's default, but at a skin scale of 1 that leaves
  // the 3 as written.
  EXPECT_EQ(bar->margin.top, 3);
  EXPECT_EQ(bar->margin.left, 1);

  // The second argument is the scale at which the record is read back. Settings that are not
  // pixels, such as the speed of 90, must come through unchanged, while the top margin of 3
  // doubles to 6.
  auto* copy = static_cast<TPDAUIEngineElementBox*>(RoundTrip(set, 2.0f));
  ASSERT_NE(copy->scrollBar, nullptr);
  EXPECT_EQ(copy->scrollBar->scrollMode, ScrollModeIscroll);
  EXPECT_EQ(copy->scrollBar->iscrollShadowMode, ScrollShadowWhite);
  EXPECT_EQ(copy->scrollBar->autoScrollPixelsPerSecond, 90);
  EXPECT_FALSE(copy->scrollBar->smothScroll);
  EXPECT_EQ(copy->scrollBar->margin.top, 6) << "margins are pixels, scaled on reading";
  EXPECT_TRUE(copy->showVerticalScrollBarFloating);
}

// Makes a compiled box whose second child carries a tag that no factory row knows.
TEST_F(BoxContainer, CompiledChildWithUnknownTagStopsTheReadingWithAMessage) {
  auto* outer = LoadXml<TPDAUIEngineElementBox>(
      R"(<box id="outer"><box id="inner"><box id="i1"/><box id="bad"/><box id="i3"/></box><box id="after"/></box>)");
  auto* inner = static_cast<TPDAUIEngineElementBox*>(outer->children[0]);
  // Only the tag in memory changes, so the record is written in full and the reader finds a tag it
  // cannot make in the middle of a nested box.
  inner->children[1]->tag = "page";  // a page cannot be made by the factory
  auto* copy = new TPDAUIEngineElementBox();
  bool failed = ReadInto(Compile(outer) + "_", copy);
  // One message only: the failure has to travel up from the inner box to the outer one without
  // being reported again at each level.
  EXPECT_EQ(engine.messages, (std::vector<std::string>{"Error opening page, unknown element 'page'."}));
  EXPECT_TRUE(failed) << "nothing more is read from the stream";
  // What was read before the bad tag stays in the tree. "i3" is lost with the rest of the inner
  // box, and so is "after", since a reader that cannot make an element has no sound place from
  // which to go on.
  ASSERT_EQ(Ids(copy), (std::vector<std::string>{"inner"}));
  EXPECT_EQ(Ids(static_cast<TPDAUIEngineElementBox*>(copy->children[0])), (std::vector<std::string>{"i1"}));
}

TEST_F(BoxContainer, TruncatedCompiledRecordKeepsWhatWasRead) {
  auto* box = LoadXml<TPDAUIEngineElementBox>(R"(<box><box id="one"/><box id="two"/></box>)");
  std::string bytes = Compile(box);
  auto* copy = new TPDAUIEngineElementBox();
  // ReadInto returns true when the reading failed. The cut falls near the end of the record, so
  // the first child must be there, while the second may be kept in part or not at all; both
  // outcomes are accepted.
  EXPECT_TRUE(ReadInto(bytes.substr(0, bytes.size() - 20), copy));
  EXPECT_LE(copy->children.count, 2);
  EXPECT_GE(copy->children.count, 1);
}

TEST_F(BoxContainer, HitTestByLayout) {
  const struct {
    const char* name;
    int layout;
    bool background;
    int x, y;
    const char* expected;  // "A", "B", "box" or "" for none
  } cases[] = {
      {"on a child", LayoutVertical, false, 5, 5, "A"},
      {"empty part of a plain box", LayoutVertical, false, 50, 90, ""},
      {"empty part of a box with a background", LayoutVertical, true, 50, 90, "box"},
      {"a stack never answers itself", LayoutStack, true, 50, 90, ""},
      {"overlapping children: the last of a stack wins", LayoutStack, false, 5, 5, "B"},
      {"overlapping children: the first of a vertical box wins", LayoutVertical, false, 5, 5, "A"},
      {"outside: a child that sticks out, with a background", LayoutVertical, false, 150, 5, "B"},
      {"outside a stack: nothing", LayoutStack, false, 150, 5, ""},
  };
  // Each case has A over the left half of the box's upper part, B over the same place but 200 wide
  // in a box of 100, and a hidden child over the whole box that must never answer. At (150, 5)
  // only B can be hit, and a stack refuses the point before it looks at its children.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TPDAUIEngineElementBox* box = NewBox(c.layout);
    if (c.background) box->background[StateNormal].kind = BackgroundColor;
    TPDAUIEngineElement* a = Leaf(box, 5, 5);
    TPDAUIEngineElement* b = Leaf(box, 5, 5);
    TPDAUIEngineElement* hidden = Leaf(box, 5, 5);
    // The box gets its bounds first, because laying it out places the children; the bounds given
    // to them afterwards would otherwise be overwritten and they would not overlap.
    box->SetBounds(0, 0, 100, 100);
    a->SetBounds(0, 0, 50, 50);
    b->SetBounds(0, 0, 200, 50);
    b->background[StateNormal].kind = BackgroundColor;
    hidden->SetBounds(0, 0, 100, 100);
    hidden->visible = false;
    TPDAUIEngineElement* hit = box->HitTest(c.x, c.y);
    // A "?" means that the hidden child answered, which no case expects.
    std::string got = hit == nullptr ? "" : hit == a ? "A" : hit == b ? "B" : hit == box ? "box" : "?";
    EXPECT_EQ(got, c.expected);
    // Destroys the box with its three children, so every case starts without the boxes of the one
    // before.
    page.RemoveChild(box);
  }
}

TEST_F(BoxContainer, ScrolledHitTestAndScreenRectangles) {
  TPDAUIEngineElementBox* list = NewBox(LayoutVerticalScroll);
  list->background[StateNormal].kind = BackgroundNone;
  std::vector<TPDAUIEngineElement*> rows;
  for (int i = 0; i < 5; i++) rows.push_back(Leaf(list, 10, 40));
  list->SetBounds(0, 20, 100, 100);
  TPDAUIEngineElementVScrollBar* bar = list->scrollBar;
  // Five rows of 40 make 200 px of content in a box of 100, so there is something to scroll.
  // Without a visible bar the position set next would mean nothing.
  ASSERT_TRUE(bar->visible);
  bar->position = 50;
  EXPECT_EQ(list->HitTest(10, 20 + 45), rows[2]) << "45 px down the box is 95 px into the content";
  EXPECT_EQ(list->HitTest(10, 200), nullptr);
  // Row 2 covers 80 to 120 of the content. Adding the box's top of 20 and taking off the position
  // of 50 puts it at 50 to 90 on the screen.
  EXPECT_EQ(rows[2]->GetScreenRect(), TRectIG(0, 20 + 80 - 50, 84, 20 + 120 - 50));
  EXPECT_EQ(bar->GetScreenRect().top, 20) << "the bar does not scroll with the content";
  // One wheel step moves 30 px, from 50 to 80. The content leaves 100 px to scroll, so the end of
  // the range does not cut the step short.
  list->OnMouseWheel(0, 0, 1);
  EXPECT_EQ(bar->position, 50 + 3 * 10) << "the wheel goes to the kinetic bar";
}

TEST_F(BoxContainer, FindsElementsThroughTheTree) {
  auto* box = LoadXml<TPDAUIEngineElementBox>(
      R"(<box id="root" layout="VerticalScroll"><box id="mid" class="c1"><box id="deep" class="c2"/></box></box>)");
  EXPECT_EQ(box->FindElementById("root", false), box);
  TPDAUIEngineElement* deep = box->FindElementById("deep", false);
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(box->FindByNumericId(deep->numericId), deep);
  // The bar is held apart from the children, so a search that walked only the children would miss
  // it.
  EXPECT_EQ(box->FindByNumericId(box->scrollBar->numericId), box->scrollBar);
  EXPECT_EQ(box->FindByClass("c2"), deep);
  EXPECT_EQ(box->FindByClass("none"), nullptr);
  // The second argument tells whether the element is required. With false a miss is only a null
  // result, and the check below shows that it leaves no message; with true the same miss is
  // reported and stops the engine.
  EXPECT_EQ(box->FindElementById("nope", false), nullptr);
  EXPECT_TRUE(engine.messages.empty());
  EXPECT_EQ(box->FindElementById("nope", true), nullptr);
  EXPECT_EQ(engine.messages, (std::vector<std::string>{"Element 'nope' not found in xml."}));
  EXPECT_TRUE(engine.shutingDown) << "a missing element ends the program";
}

TEST_F(BoxContainer, FocusOrderIsTreeOrderOfVisibleEnabledElements) {
  TPDAUIEngineElementBox* row = NewBox(LayoutHorizontal);
  TPDAUIEngineElement* a = Leaf(row, 5, 5);
  TPDAUIEngineElementBox* off = NewBox(LayoutVertical, row);
  TPDAUIEngineElement* underOff = Leaf(off, 5, 5);
  TPDAUIEngineElement* b = Leaf(row, 5, 5);
  TPDAUIEngineElement* c = Leaf(&page, 5, 5);
  off->enabled = false;
  VectorP<TPDAUIEngineElement> all(10, 10, false), usable(10, 10, false);
  // With true, a disabled or hidden element is left out together with all below it. That is why
  // underOff is missing from the second list although it is enabled itself. The page does not list
  // itself in either.
  page.CollectDescendants(all, false);
  page.CollectDescendants(usable, true);
  std::vector<TPDAUIEngineElement*> expectAll{row, a, off, underOff, b, c}, expectUsable{row, a, b, c};
  ASSERT_EQ(all.count, 6);
  for (int i = 0; i < all.count; i++) EXPECT_EQ(all[i], expectAll[i]) << i;
  ASSERT_EQ(usable.count, 4);
  for (int i = 0; i < usable.count; i++) EXPECT_EQ(usable[i], expectUsable[i]) << i;

  // underOff is made focusable on purpose, so that only its disabled parent can keep the focus
  // away from it.
  for (TPDAUIEngineElement* e : {a, underOff, b, c}) e->isFocusable = true;
  std::vector<TPDAUIEngineElement*> visited;
  // Starting with no focus, the first step lands on the first focusable element, and the fourth
  // goes round from the last back to it.
  for (int i = 0; i < 4; i++) {
    page.FocusNext();
    visited.push_back(page.focus);
  }
  EXPECT_EQ(visited, (std::vector<TPDAUIEngineElement*>{a, b, c, a})) << "the disabled branch is skipped";
}

TEST_F(BoxContainer, RemovedChildLeavesNoPageReference) {
  TPDAUIEngineElementBox* outer = NewBox(LayoutVertical);
  TPDAUIEngineElementBox* inner = NewBox(LayoutVertical, outer);
  TPDAUIEngineElement* leaf = Leaf(inner, 5, 5);
  // These are plain pointers from the page into the tree, to the removed box itself and to a leaf
  // below it. Removal must clear both kinds, since the elements are destroyed and the next key,
  // mouse or timer event would follow a dangling pointer.
  page.focus = leaf;
  page.captureElement = inner;
  page.keyDownElement = leaf;
  leaf->StartTimer();
  int live = TPDAUIEngineElement::LiveCount();
  outer->RemoveChild(inner);
  // Two fewer: the inner box and its leaf. From here on both variables point at destroyed elements
  // and must not be used.
  EXPECT_EQ(TPDAUIEngineElement::LiveCount(), live - 2);
  EXPECT_EQ(page.focus, nullptr);
  EXPECT_EQ(page.captureElement, nullptr);
  EXPECT_EQ(page.keyDownElement, nullptr);
  EXPECT_EQ(page.timers.count, 0);
  EXPECT_EQ(outer->children.count, 0);
  // Lives on the stack, so deleting it as if it were a child would crash; it also comes after the
  // live count was compared, which it would upset.
  TPDAUIEngineElement stranger;
  outer->RemoveChild(&stranger);  // not a child: ignored
  engine.Tick(100);               // the timer tick finds no element of the page's
}

// The bar is not among the box's children, so clearing the page's references child by child would
// not reach it. Three ways of losing the bar are tried: destroying the box, detaching it and
// loading it again.
TEST_F(BoxContainer, ScrollBarLeavesThePageWithItsBox) {
  TPDAUIEngineElementBox* list = NewBox(LayoutVerticalScroll);
  for (int i = 0; i < 5; i++) Leaf(list, 10, 40);
  list->SetBounds(0, 0, 100, 100);
  TPDAUIEngineElementVScrollBar* bar = list->scrollBar;
  page.focus = bar;
  page.captureElement = bar;
  page.RemoveChild(list);
  EXPECT_EQ(page.focus, nullptr);
  EXPECT_EQ(page.captureElement, nullptr);

  TPDAUIEngineElementBox* again = NewBox(LayoutVerticalScroll);
  page.focus = page.paintElement = again->scrollBar;
  // Detaching destroys nothing here, yet the page must let go of the bar all the same, because it
  // can no longer learn when the bar goes away.
  again->DetachFromPage();
  EXPECT_EQ(page.focus, nullptr);
  EXPECT_EQ(page.paintElement, nullptr);

  // Loading again replaces the bar; the old one must not stay the focus.
  auto* reloaded = LoadXml<TPDAUIEngineElementBox>(R"(<box layout="VerticalScroll"/>)");
  page.focus = reloaded->scrollBar;
  XmlText xml(R"(<box layout="VerticalScroll"/>)");
  reloaded->Load(&engine, &page, &page, xml.node(), nullptr);
  EXPECT_EQ(page.focus, nullptr);
  EXPECT_NE(reloaded->scrollBar, nullptr);
}

TEST_F(BoxContainer, DestroyingAPageWithRunningTimersTouchesNothingDestroyed) {
  auto* owned = new RecordingPage(&engine);
  owned->Load(&engine, nullptr, nullptr, nullptr, nullptr);
  TPDAUIEngineElementBox* box = NewBox(LayoutVertical, owned);
  Leaf(box, 5, 5)->StartTimer();
  Leaf(owned, 5, 5)->StartTimer();
  // Both timers have to be running before the page is deleted, or the test would pass without
  // trying anything.
  ASSERT_EQ(owned->timers.count, 2);
  int live = TPDAUIEngineElement::LiveCount();
  delete owned;
  // The page counts as an element too: page, box and two leaves make four. Its children are
  // destroyed while it is going away itself, and their timers are still in its list at that point.
  EXPECT_EQ(TPDAUIEngineElement::LiveCount(), live - 4);
}

TEST_F(BoxContainer, CopyFromAppendsClonesAfterTheChildrenItHas) {
  auto* source = LoadXml<TPDAUIEngineElementBox>(
      R"(<box layout="Table" layoutColumns="2" boxScale="1.2"><box id="x"/><box id="notMade"/><box id="y"/></box>)");
  // An element that cannot be cloned is skipped and the copying goes on to "y", unlike the reading
  // of a compiled record, which stops at such a tag.
  source->children[1]->tag = "page";  // no clone can be made of it
  auto* target = LoadXml<TPDAUIEngineElementBox>(R"(<box><box id="mine"/></box>)");
  target->CopyFrom(source);
  EXPECT_EQ(target->layout, LayoutTable);
  EXPECT_EQ(target->layoutColumns, 2);
  EXPECT_FLOAT_EQ(target->boxScale, 1.2f);
  EXPECT_EQ(Ids(target), (std::vector<std::string>{"mine", "x", "y"}));
  // The clones must point at the target; a parent left over from the source would tie them to a
  // box that may be destroyed first.
  for (int i = 0; i < target->children.count; i++) EXPECT_EQ(target->children[i]->parent, target);
}

TEST_F(BoxContainer, PaintOrder) {
  // Holding A, hidden B and C, a stack that is inverted by its layout paints backwards without the
  // flag, and a vertical box does so with it. A scrolling box ignores the flag. B is missing from
  // every order.
  const struct {
    int layout;
    bool invert;
    std::vector<std::string> order;
  } cases[] = {
      {LayoutVertical, false, {"A", "C"}},
      {LayoutStackInverted, false, {"C", "A"}},
      {LayoutVertical, true, {"C", "A"}},
      {LayoutVerticalScroll, true, {"A", "C"}},
  };
  IDCdir dc;
  for (const auto& c : cases) {
    painted.clear();
    TPDAUIEngineElementBox* box = NewBox(c.layout);
    box->drawInInvertOrder = c.invert;
    Probe(box, "A");
    Probe(box, "B")->visible = false;
    Probe(box, "C");
    box->SetBounds(0, 0, 100, 100);
    box->Paint(dc, 0, 0);
    EXPECT_EQ(painted, c.order) << c.layout << " " << c.invert;
  }
}

TEST_F(BoxContainer, ScrolledPaintClipsInsideTheClipInForceAndRestoresIt) {
  TPDAUIEngineElementBox* outer = NewBox(LayoutVerticalScroll);
  outer->padding.left = outer->padding.top = 2;
  TPDAUIEngineElementBox* inner = NewBox(LayoutVerticalScroll, outer);
  // Both boxes overflow, so both clip: the inner one holds two rows of 80 in a height of 50, the
  // outer one holds 50 and 100 in a height of 100.
  inner->minimumHeight = inner->maximumHeight = 50;
  PaintProbe* deep = Probe(inner, "deep", 80);
  Probe(inner, "deep2", 80);
  PaintProbe* after = Probe(outer, "after", 100);
  outer->SetBounds(10, 10, 100, 100);
  IDCdir dc;
  ASSERT_TRUE(dc.BeginPaintDib(TRectIG(0, 0, 240, 320), nullptr, 0, 0));
  dc.SelectClipRect(TRectIG(0, 40, 240, 320));
  outer->Paint(dc, 0, 0);
  EXPECT_EQ(dc.GetClipRect(), TRectIG(0, 40, 240, 320)) << "the caller's clip comes back";
  // The inner box is at (12, 12) and 50 high, less its bar; the outer's content starts at 12.
  EXPECT_EQ(deep->clip, TRectIG(12, 40, 12 + inner->width, 62));
  // The bottom is 110, the end of the outer box. A 62 here would mean that the inner box had left
  // its own clip behind.
  EXPECT_EQ(after->clip, TRectIG(12, 40, 10 + 100, 110))
      << "the sibling after the inner box sees the outer clip";
  // The second round starts with no clip at all. That state has to be put back as no clip, since
  // restoring it as an empty rectangle could hide all that is painted later.
  dc.Fin_SelectClipRgn();
  painted.clear();
  outer->Paint(dc, 0, 0);
  EXPECT_TRUE(dc.GetClipRect().IsNull()) << "no clip before, none after";
  dc.Cerrar();
}

TEST_F(BoxContainer, ScrolledPaintSkipsChildrenOutOfView) {
  TPDAUIEngineElementBox* list = NewBox(LayoutVerticalScroll);
  for (const char* name : {"r0", "r1", "r2", "r3", "r4"}) Probe(list, name, 40);
  list->SetBounds(0, 0, 100, 100);
  // The position is set after the layout, which gives the bar its range. The view then shows 50 to
  // 150 of the content: r0 ends at 40 and r4 starts at 160, while r1 and r3 are partly in view and
  // must still be painted.
  list->scrollBar->position = 50;
  IDCdir dc;
  list->Paint(dc, 0, 0);
  EXPECT_EQ(painted, (std::vector<std::string>{"r1", "r2", "r3"}));
  auto* r2 = static_cast<PaintProbe*>(list->children[2]);
  // The origin handed to a child is the shift of its parent's content, the same for each row. Row
  // r2 lies at 80 in the content, and that offset is its own to add.
  EXPECT_EQ(r2->origin.y, -50) << "children are painted moved up by the position";
}

TEST_F(BoxContainer, PaintsTheDecorationOfItsState) {
  TPDAUIEngineElementBox* box = NewBox(LayoutVertical);
  // One distinct colour for each state, indexed by the state's number, so the table must have as
  // many entries as kVisualStateCount.
  const TColorIG colors[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF};
  for (int s = 0; s < kVisualStateCount; s++) {
    box->background[s].kind = BackgroundColor;
    box->background[s].color = colors[s];
  }
  box->SetBounds(0, 0, 10, 10);
  box->isFocusable = true;
  auto colourAt = [&] {
    IDCdir dc;
    dc.BeginPaintDib(TRectIG(0, 0, 10, 10), nullptr, 0, 0);
    box->Paint(dc, 0, 0);
    TDibIG out;
    dc.EndPaintDib(&out);
    // The pixel at (5, 5), in the middle of the surface. A pixel takes four bytes with blue first,
    // hence the reversed order in the next line.
    const uint8_t* p = out.Row(5) + 5 * 4;
    return TColorIG::FromRGB(p[2], p[1], p[0]);
  };
  EXPECT_EQ(colourAt(), colors[StateNormal]);
  // No flag is taken back from here on, so each check adds a stronger state to the weaker ones:
  // disabled wins over pressed, pressed over focus, focus over hover, and hover over normal.
  box->hover = true;
  EXPECT_EQ(colourAt(), colors[StateHover]);
  page.focus = box;
  EXPECT_EQ(colourAt(), colors[StateFocus]);
  box->pressed = true;
  EXPECT_EQ(colourAt(), colors[StatePressed]);
  box->enabled = false;
  EXPECT_EQ(colourAt(), colors[StateDisabled]);
  // The fixture's page is left without a focus once the states are checked.
  page.focus = nullptr;
}

// Colour backgrounds skip what opaque child boxes cover; the frame must come out as when
// every background is filled whole: rows scrolled part out of view, a focused row of
// another colour, a translucent row that covers nothing, a row within a row, a clip.
TEST_F(BoxContainer, CoveredBackgroundIsLeftOutWithoutChangingAPixel) {
  auto colour = [](TPDAUIEngineBackground& back, TColorIG c, int alpha) {
    back.kind = BackgroundColor;
    back.color = c;
    back.alpha = alpha;
  };
  TPDAUIEngineElementBox* outer = NewBox(LayoutVertical);
  colour(outer->background[StateNormal], 0xECEFF1, 255);
  TPDAUIEngineElementBox* title = NewBox(LayoutHorizontal, outer);
  title->minimumHeight = title->maximumHeight = 12;
  colour(title->background[StateNormal], 0x00796B, 255);
  TPDAUIEngineElementBox* list = NewBox(LayoutVerticalScroll, outer);
  list->flex = 1;
  list->padding.left = list->padding.top = list->padding.right = 3;
  list->padding.inner = 2;
  // Half translucent, so the outer background below must still be painted: leaving it out would
  // change every blended pixel in the gaps between the rows.
  colour(list->background[StateNormal], 0x3366CC, 128);
  for (int i = 0; i < 8; i++) {
    TPDAUIEngineElementBox* row = NewBox(LayoutHorizontal, list);
    row->minimumHeight = row->maximumHeight = 14;
    // Row 5 has an alpha of 100 and lets the list show through, so it must not count as a cover,
    // while the opaque white rows may.
    colour(row->background[StateNormal], i == 5 ? 0xFF8800 : 0xFFFFFF, i == 5 ? 100 : 255);
    colour(row->background[StateFocus], 0xB2DFDB, 255);
    // Round borders put the corners to the test, where a row may not cover the whole of its
    // rectangle.
    row->border[StateNormal].style = BorderRound;
    row->border[StateNormal].width = 1;
    row->border[StateNormal].radius = 5;
    row->border[StateNormal].color = 0xB0BEC5;
    if (i == 2) page.focus = row;
    if (i == 3) {
      TPDAUIEngineElementBox* inner = NewBox(LayoutHorizontal, row);
      inner->minimumWidth = inner->maximumWidth = 8;
      colour(inner->background[StateNormal], 0x222222, 255);
    }
  }
  outer->SetBounds(2, 1, 60, 90);
  // Row 0 covers 3 to 17 of the content after the padding, so a position of 9 cuts it in two. Only
  // the part in view may count as covering anything.
  list->scrollBar->position = 9;
  auto frame = [&](bool skip, const TRectIG& clip) {
    return PaintedFrame(outer, TRectIG(0, 0, 64, 96), skip, clip);
  };
  // The null rectangle paints without a clip; the other one runs through the middle of boxes, so
  // covered areas have to be cut to it as well.
  for (const TRectIG& clip : {TRectIG(), TRectIG(5, 20, 50, 70)}) {
    std::vector<uint32_t> whole = frame(false, clip);
    // Two empty frames would compare equal, so the reference frame has to hold pixels before the
    // comparison means anything.
    ASSERT_FALSE(whole.empty());
    EXPECT_EQ(frame(true, clip), whole) << "clip " << clip.left << "," << clip.top;
  }
  page.focus = nullptr;
}

// Small opaque image backgrounds count as covers too; images with a clear or key-coloured
// pixel do not, and the frame must come out as when every background is painted whole.
TEST_F(BoxContainer, ImageBackgroundsLeaveTheFrameAsPaintingEverythingDoes) {
  const TColorIG key = TPDAUIEngineSkinSettings::Current != nullptr
                           ? TPDAUIEngineSkinSettings::Current->keyColor
                           : TColorIG(TColoresIG::F_Magenta);
  // Owns the pictures, while the backgrounds keep only plain pointers. The pointers stay good as
  // the vector grows, because it moves the owners and not the pictures.
  std::vector<std::unique_ptr<TDibIG>> images;
  // Makes a picture one pixel wide and eight high. A clearY of -1 matches no row and leaves it
  // opaque; green runs from 100 to 205 in steps of 15, so a picture painted at the wrong place
  // changes the frame.
  auto image = [&](int clearY, bool keyed) {
    images.push_back(std::make_unique<TDibIG>());
    TDibIG& dib = *images.back();
    dib.Crea(1, 8, 32, 0, nullptr, true);
    for (int y = 0; y < 8; y++)
      dib.PutPixel(0, y, TColorIG::FromRGB(0, 100 + 15 * y, 136), y == clearY ? 0 : 255);
    // The key-coloured pixel has full alpha, so looking at alpha alone would take this picture for
    // a cover.
    if (keyed) dib.PutPixel(0, 3, key, 255);
    return &dib;
  };
  TPDAUIEngineElementBox* outer = NewBox(LayoutVertical);
  outer->background[StateNormal].kind = BackgroundColor;
  outer->background[StateNormal].color = 0xECEFF1;
  outer->background[StateNormal].alpha = 255;
  TDibIG* pictures[] = {image(-1, false), image(5, false), image(-1, true)};
  for (TDibIG* picture : pictures) {
    TPDAUIEngineElementBox* bar = NewBox(LayoutHorizontal, outer);
    bar->minimumHeight = bar->maximumHeight = 16;
    bar->background[StateNormal].kind = BackgroundImage;
    bar->background[StateNormal].image = picture;
  }
  // Three bars of 16 fill 48 of the 56 px, so the outer background also shows below them.
  outer->SetBounds(1, 2, 40, 56);
  auto frame = [&](bool skip) { return PaintedFrame(outer, TRectIG(0, 0, 44, 60), skip); };
  std::vector<uint32_t> whole = frame(false);
  ASSERT_FALSE(whole.empty());
  EXPECT_EQ(frame(true), whole);
  // The pictures are destroyed when the test ends, before the fixture's page, so the bars that
  // point at them have to go first.
  outer->RemoveAllChildren();
}

TEST_F(BoxContainer, CountsAndIndices) {
  TPDAUIEngineElementBox* box = NewBox(LayoutVertical);
  TPDAUIEngineElement* a = Leaf(box, 5, 5);
  TPDAUIEngineElement* hidden = Leaf(box, 5, 5);
  TPDAUIEngineElement* b = Leaf(box, 5, 5);
  hidden->visible = false;
  EXPECT_EQ(box->CountVisibleChildren(), 2);
  // The hidden child sits between a and b. It counts for the plain index, giving b 2, but not for
  // the visible one, giving 1; asked for itself, it has no visible index.
  EXPECT_EQ(box->IndexOfChild(b), 2);
  EXPECT_EQ(box->IndexOfVisibleChild(b), 1);
  EXPECT_EQ(box->IndexOfVisibleChild(hidden), -1);
  EXPECT_EQ(box->IndexOfChild(&page), -1);
  auto* inserted = new TPDAUIEngineElement();
  // Inserting at 1 moves the later children up by one and leaves a at 0. The box sets the parent
  // here just as AddChild does.
  box->InsertChild(inserted, 1, nullptr, nullptr);
  EXPECT_EQ(box->IndexOfChild(inserted), 1);
  EXPECT_EQ(inserted->parent, box);
  EXPECT_EQ(box->IndexOfChild(a), 0);
  // Four children by now, with the hidden and the inserted one; visibility plays no part in the
  // size.
  EXPECT_EQ(box->GetMemorySize(), 780 + 4 * static_cast<int>(sizeof(TPDAUIEngineElement)));
  box->RemoveAllChildren();
  EXPECT_EQ(box->children.count, 0);
  Leaf(box, 5, 5);
  EXPECT_EQ(box->children.count, 1) << "an emptied box takes children again";
}

TEST_F(BoxContainer, ClipRectHelperReportsNoClip) {
  IDCdir dc;
  TRectIG rect(1, 2, 3, 4);
  // The result is true when there is no clip, and the rectangle is then made null instead of
  // keeping the caller's values. With a clip the result is false and the rectangle holds it, so
  // callers must not read true as success.
  EXPECT_TRUE(GetClipRect(dc, rect));
  EXPECT_TRUE(rect.IsNull());
  dc.SelectClipRect(TRectIG(5, 6, 7, 8));
  EXPECT_FALSE(GetClipRect(dc, rect));
  EXPECT_EQ(rect, TRectIG(5, 6, 7, 8));
}

}  // namespace
}  // namespace elements_test
