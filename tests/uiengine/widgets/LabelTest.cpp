// Labels: attributes and compiled record, text rectangle and flags by alignment, icon and
// pack, the colour of each state, preferred sizes, and taps, "for" links and Enter.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "uiengine/widgets/Label.h"

namespace widgets_test {
namespace {

// Checks widgets from the outside: markup is loaded into a live label, which is then painted,
// measured or sent taps and keys, and the outcome is read from what the fixture records. Drawn
// texts gather in engine.drawn, with LastText giving the newest, raised commands land in log, and
// page.last holds the sender and position of a command. These records, the skin and page.focus are
// shared by the cases of a test, so a loop has to reset those it compares. The closing test sends
// ten widget tags through loading, cloning, measuring, painting and input, where getting through
// without a crash is the main result.
class LabelTest : public WidgetTest {
 protected:
  // A 100 x 20 label without border or padding (inner padding 1).
  TPDAUIEngineElementLabel* NewLabel(const std::string& attributes = "") {
    auto* label = LoadXml<TPDAUIEngineElementLabel>("<label label=\"Text\" " + attributes + "/>");
    // The expected rectangles rest on this size: the bare text area is (0, 0, 100, 20), and an
    // icon takes a 20-pixel square of it.
    label->SetBounds(0, 0, 100, 20);
    return label;
  }
};

TEST_F(LabelTest, ReadsItsAttributesAndKeepsThemInTheCompiledRecord) {
  auto* label = NewLabel(
      "wordBreak=\"true\" wordEllipsis=\"true\" wordReverse=\"true\" for=\"target\" maxLines=\"3\" "
      "showImage=\"false\" onCommand=\"go\"");
  auto* copy = RoundTrip<TPDAUIEngineElementLabel>(label);
  // Parsed label and copy face the same expectations, so an attribute that is read from the markup
  // but lost in the record fails on the second pass.
  for (TPDAUIEngineElementLabel* l : {label, copy}) {
    // Stops the test before a null copy is dereferenced.
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->wordBreak);
    EXPECT_TRUE(l->wordEllipsis);
    EXPECT_TRUE(l->wordReverse);
    EXPECT_STREQ(l->forId.c_str(), "target");
    EXPECT_EQ(l->maxLines, 3);
    EXPECT_FALSE(l->showImage);
    EXPECT_STREQ(l->label.c_str(), "Text");
    EXPECT_STREQ(l->onCommand.c_str(), "go");
  }
  auto* plain = NewLabel();
  EXPECT_EQ(plain->pack, AlignCenter);
  EXPECT_EQ(plain->align, AlignAuto);
  EXPECT_EQ(plain->padding.inner, 1);
  // -1 sets no limit: in the height test below, a wrapped label without maxLines grows to five
  // lines.
  EXPECT_EQ(plain->maxLines, -1);
  EXPECT_TRUE(plain->showImage);
}

TEST_F(LabelTest, InnerPaddingFollowsTheLayoutScale) {
  for (float scale : {1.0f, 1.5f, 2.0f}) {
    // The scale must be set before the label is built, because the inner padding is taken from it
    // in construction. The cast drops the fraction, so 1.0 and 1.5 both expect 1, and 2.0 expects
    // 2.
    engine.skin.scale = scale;
    TPDAUIEngineElementLabel label;
    EXPECT_EQ(label.padding.inner, static_cast<int>(scale)) << scale;
  }
}

TEST_F(LabelTest, TextRectangleAndFlagsFollowAlignmentPackIconAndWordFlags) {
  auto icon = SolidImage(4, 4, TColoresIG::F_Red);
  struct Case {
    std::string attributes;
    // Varied only for the two automatic alignments, which it swaps: Auto goes from 0x24 to 0x26
    // and AutoInvert from 0x26 to 0x24.
    bool rtl;
    bool withIcon;
    // With an icon, 20 + 1 = 21 pixels are set aside: Start begins at 21 and End stops at 100 - 21
    // = 79. Center keeps the full width, as does a label whose icon is hidden.
    TRectIG rect;
    // Compared with the plain 0x24, right alignment adds 0x2, centring adds 0x1 and the ellipsis
    // 0x40000. Pack decides 0x4 or 0x8, word break puts 0x10 in place of 0x20, and a stretched
    // pack clears the lot.
    int flags;
  } cases[] = {
      {"align=\"Start\"", false, false, {0, 0, 100, 20}, 0x24},
      {"", false, false, {0, 0, 100, 20}, 0x24},  // Auto, left to right
      {"", true, false, {0, 0, 100, 20}, 0x26},   // Auto, right to left
      {"align=\"AutoInvert\"", false, false, {0, 0, 100, 20}, 0x26},
      {"align=\"AutoInvert\"", true, false, {0, 0, 100, 20}, 0x24},
      {"align=\"Center\"", false, false, {0, 0, 100, 20}, 0x25},
      {"align=\"Stretch\"", false, false, {0, 0, 100, 20}, 0x800024},
      {"align=\"Start\" pack=\"Start\"", false, false, {0, 0, 100, 20}, 0x20},
      {"align=\"Start\" pack=\"End\"", false, false, {0, 0, 100, 20}, 0x28},
      {"align=\"Start\" pack=\"Stretch\"", false, false, {0, 0, 100, 20}, 0},
      {"align=\"Start\" wordBreak=\"true\"", false, false, {0, 0, 100, 20}, 0x14},
      {"align=\"Start\" wordEllipsis=\"true\"", false, false, {0, 0, 100, 20}, 0x40024},
      {"align=\"Start\" wordReverse=\"true\"", false, false, {0, 0, 100, 20}, 0x26},
      {"align=\"End\" wordReverse=\"true\"", false, false, {0, 0, 100, 20}, 0x24},
      {"align=\"Center\" wordReverse=\"true\"", false, false, {0, 0, 100, 20}, 0x25},
      // The icon takes a square of the inner height and the inner padding beside it.
      {"align=\"Start\"", false, true, {21, 0, 100, 20}, 0x24},
      {"align=\"End\"", false, true, {0, 0, 79, 20}, 0x26},
      {"align=\"Center\"", false, true, {0, 0, 100, 20}, 0x25},
      {"align=\"Start\" showImage=\"false\"", false, true, {0, 0, 100, 20}, 0x24},
      // Reversed text moves to the right while the icon stays at the left.
      {"align=\"Start\" wordReverse=\"true\"", false, true, {21, 0, 100, 20}, 0x26},
  };
  for (const Case& c : cases) {
    // Written for every case, so that a right-to-left one does not carry over into the next.
    engine.skin.rtl = c.rtl;
    auto* label = NewLabel(c.attributes);
    // The label gets a bare pointer while the test keeps ownership, so the icon has to outlive the
    // painting.
    if (c.withIcon) label->image = icon.get();
    Canvas canvas(100, 20);
    label->Paint(canvas.dc, 0, 0);
    SCOPED_TRACE(c.attributes + (c.rtl ? " rtl" : "") + (c.withIcon ? " icon" : ""));
    EXPECT_EQ(LastText().rect, c.rect);
    EXPECT_EQ(LastText().flags, c.flags);
    EXPECT_EQ(LastText().text, "Text");
  }
}

TEST_F(LabelTest, IconIsTheInnerSquareLessOnePixelEachSide) {
  auto icon = SolidImage(4, 4, TColoresIG::F_Red);
  auto* label = NewLabel("align=\"Start\" padding=\"2\"");
  label->image = icon.get();
  Canvas canvas(100, 20);
  label->Paint(canvas.dc, 0, 0);
  // Inner (2, 2, 98, 18): square (2, 2, 18, 18), drawn at (3, 3, 17, 17).
  EXPECT_EQ(canvas.At(3, 3), TColoresIG::F_Red);
  // Right and bottom edges are exclusive: 16 is the last icon pixel and 17 is already free.
  EXPECT_EQ(canvas.At(16, 16), TColoresIG::F_Red);
  EXPECT_NE(canvas.At(2, 2), TColoresIG::F_Red);
  EXPECT_NE(canvas.At(17, 10), TColoresIG::F_Red);
  // The square ends at 18 and the gap is 2 rather than the default 1, so padding="2" sets the
  // inner padding as well.
  EXPECT_EQ(LastText().rect.left, 18 + 2);
}

// The cases fix the order of precedence: focus wins over disabled, disabled wins over hover, and
// hover counts only on a focusable label.
TEST_F(LabelTest, ColourFollowsFocusDisabledAndHoverButNeverPressed) {
  auto* label = NewLabel(
      "foreground=\"#000001\" foregroundPressed=\"#000002\" foregroundDisabled=\"#000003\" "
      "foregroundFocus=\"#000004\" foregroundHover=\"#000005\"");
  struct Case {
    bool focused, enabled, hover, focusable, pressed;
    int state;
  } cases[] = {
      {false, true, false, false, false, StateNormal},    {false, true, false, false, true, StateNormal},
      {false, false, false, false, false, StateDisabled}, {true, false, false, false, false, StateFocus},
      {false, true, true, true, false, StateHover},       {false, true, true, false, false, StateNormal},
      {false, false, true, true, false, StateDisabled},
  };
  for (const Case& c : cases) {
    // Set directly on the page, which lets a case pair the focus with a disabled label.
    page.focus = c.focused ? label : nullptr;
    label->enabled = c.enabled;
    label->hover = c.hover;
    label->isFocusable = c.focusable;
    label->pressed = c.pressed;
    Canvas canvas(100, 20);
    label->Paint(canvas.dc, 0, 0);
    // The five states have five different colours, so taking the wrong state cannot match by
    // chance.
    EXPECT_EQ(LastText().color, label->foreground[c.state])
        << c.focused << c.enabled << c.hover << c.focusable;
  }
  page.focus = nullptr;
}

TEST_F(LabelTest, CaseFlagsChangeTheDrawnTextAndAnEmptyTextDrawsNothing) {
  struct Case {
    std::string attributes;
    std::string label;
    std::string drawn;
  } cases[] = {
      {"fontUpperCase=\"true\"", "Mixed", "MIXED"},
      {"fontLowerCase=\"true\"", "Mixed", "mixed"},
      {"fontUpperCase=\"true\" fontLowerCase=\"true\"", "Mixed", "MIXED"},
      {"", "Mixed", "Mixed"},
  };
  for (const Case& c : cases) {
    // Without this the count of one below would include the texts of earlier cases.
    engine.drawn.clear();
    auto* label = NewLabel(c.attributes);
    // The text is replaced after loading, so the change of case has to come from painting and not
    // from parsing. With both flags set, upper case wins.
    label->label = c.label.c_str();
    Canvas canvas(100, 20);
    label->Paint(canvas.dc, 0, 0);
    ASSERT_EQ(engine.drawn.size(), 1u);
    EXPECT_EQ(LastText().text, c.drawn);
  }
  // The last case left a drawn text behind, which would hide whether the empty label drew one.
  engine.drawn.clear();
  auto* empty = NewLabel();
  empty->label = "";
  Canvas canvas(100, 20);
  empty->Paint(canvas.dc, 0, 0);
  EXPECT_TRUE(engine.drawn.empty());
}

TEST_F(LabelTest, PreferredHeightMeasuresTextLinesAndLimits) {
  struct Case {
    std::string attributes;
    std::string text;
    int available;
    int height;
  } cases[] = {
      {"", "", 100, 10},  // an empty label measures "A"
      {"", "Line", 100, 10},
      {"border=\"Solid 2 #000000\" padding=\"3\"", "Line", 100, 20},
      // 30 characters = 180 pixels: not broken without word break.
      {"", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 100, 10},
      {"wordBreak=\"true\"", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 100, 20},
      {"wordBreak=\"true\"", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 40, 50},
      {"wordBreak=\"true\" maxLines=\"2\"", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 40, 20},
      {"wordBreak=\"true\" minimumHeight=\"60\"", "a", 40, 60},
      {"wordBreak=\"true\" maximumHeight=\"15\"", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 40, 15},
  };
  for (const Case& c : cases) {
    auto* label = NewLabel(c.attributes);
    label->label = c.text.c_str();
    // The width passed in decides the wrapping, not the 100 pixels of the bounds: the same text
    // gives 20 at 100 and 50 at 40.
    EXPECT_EQ(label->GetPreferredHeight(c.available), c.height) << c.attributes << " " << c.text;
  }
}

TEST_F(LabelTest, PreferredWidthReservesTheIconEvenWhenItIsHidden) {
  auto icon = SolidImage(4, 4, TColoresIG::F_Red);
  struct Case {
    std::string attributes;
    bool withIcon;
    // The icon is reserved at the font size, 12, whatever its own 4 pixels, and showImage="false"
    // does not give the space back, although painting then does.
    int width;
  } cases[] = {
      {"", false, 24},          // "Text": 4 x 6
      {"", true, 24 + 12 + 1},  // font size 12, inner padding 1
      {"showImage=\"false\"", true, 24 + 12 + 1},
      {"padding=\"2\" border=\"Solid 1 #000000\"", false, 24 + 2 + 2 + 2},
      {"fontUpperCase=\"true\" maximumWidth=\"20\"", false, 20},
      {"minimumWidth=\"50\"", false, 50},
  };
  for (const Case& c : cases) {
    auto* label = NewLabel(c.attributes);
    if (c.withIcon) label->image = icon.get();
    EXPECT_EQ(label->GetPreferredWidth(0), c.width) << c.attributes << c.withIcon;
  }
}

TEST_F(LabelTest, ReleaseRaisesTheCommandSilentlyAtTheOriginWhereverItHappens) {
  struct Case {
    std::string attributes;
    int releaseX, releaseY;
    Log log;
  } cases[] = {
      {"onCommand=\"go\"", 5, 5, {"go"}},
      {"onCommand=\"go\"", 500, -40, {"go"}},
      {"onCommand=\"go\" enabled=\"false\"", 5, 5, {}},
      {"", 5, 5, {}},
  };
  for (const Case& c : cases) {
    log.clear();
    // A sound is named in every case, so playing it would add an entry to the log and break the
    // exact comparison.
    auto* label = NewLabel(c.attributes + " onCommandSound=\"tick\"");
    Tap(label, 5, 5, c.releaseX, c.releaseY);
    EXPECT_EQ(log, c.log) << c.attributes;
    EXPECT_FALSE(label->pressed);
    // Without a command page.last has nothing to say about this case and may still describe an
    // earlier one.
    if (!c.log.empty()) {
      EXPECT_EQ(page.last.sender, label);
      // The position is 0, 0 even for the release at 500, -40, so a handler cannot learn from it
      // where the tap ended.
      EXPECT_EQ(page.last.x, 0);
      EXPECT_EQ(page.last.y, 0);
    }
  }
}

TEST_F(LabelTest, PressIsMarkedWhateverTheButtonAndCommand) {
  auto* label = NewLabel();
  // Called directly instead of through Tap, whose release would clear the mark again.
  label->OnMouseDown(1, 1, 1, 0, 0);
  EXPECT_TRUE(label->pressed);
}

TEST_F(LabelTest, ForLinkMovesTheFocusInsteadOfRaising) {
  auto* target = LoadXml<TPDAUIEngineElementLabel>("<label id=\"target\" isFocusable=\"true\"/>");
  // Carries both a link and a command; a link that finds its target suppresses the command.
  auto* linked = NewLabel("for=\"target\" onCommand=\"go\"");
  Tap(linked);
  EXPECT_EQ(page.focus, target);
  EXPECT_TRUE(log.empty());

  // Cleared so that the check after the next tap shows that a missing target moves no focus; the
  // label falls back to its command.
  page.focus = nullptr;
  auto* broken = NewLabel("for=\"missing\" onCommand=\"go\"");
  Tap(broken);
  EXPECT_EQ(log, Log{"go"});
  EXPECT_EQ(page.focus, nullptr);

  log.clear();
  // Disabling blocks the link as well as the command, although the target exists.
  auto* disabled = NewLabel("for=\"target\" onCommand=\"go\" enabled=\"false\"");
  Tap(disabled);
  EXPECT_EQ(page.focus, nullptr);
  EXPECT_TRUE(log.empty());
}

TEST_F(LabelTest, EnterRaisesOnlyOnAnEnabledLabelWithACommand) {
  struct Case {
    std::string attributes;
    int key;
    Log log;
    // Set only when the command was raised, so a key the label does not use, such as 32 (Space),
    // stays open to others.
    bool handled;
  } cases[] = {
      {"onCommand=\"go\"", 13, {"go"}, true},
      {"onCommand=\"go\"", 32, {}, false},
      {"onCommand=\"go\" enabled=\"false\"", 13, {}, false},
      {"", 13, {}, false},
  };
  for (const Case& c : cases) {
    log.clear();
    auto* label = NewLabel(c.attributes + " onCommandSound=\"tick\"");
    bool handled = false;
    label->OnKeyUp(c.key, &handled, 0);
    EXPECT_EQ(log, c.log) << c.attributes << " key " << c.key;
    EXPECT_EQ(handled, c.handled);
  }
}

}  // namespace
}  // namespace widgets_test

namespace widgets_test {
namespace {

using WidgetFactoryTest = WidgetTest;

// Every tag of the label, button, toggle and bar widgets makes its class, and each one
// measures, paints and takes input at a size of zero without dividing by it.
TEST_F(WidgetFactoryTest, EveryTagMakesItsWidgetAndCopesWithAZeroSize) {
  auto thumb = SolidImage(10, 10, TColoresIG::F_Red);
  std::string image = ImageName(thumb.get());
  const char* tags[] = {"label",    "button",      "checkbox",     "radiobutton", "progressbar",
                        "trackbar", "sliderlabel", "autofitlabel", "htmllabel",   "anchor"};
  for (const char* tag : tags) {
    SCOPED_TRACE(tag);
    // Held by the base type because each tag makes a different class; the tag comparison below
    // tells them apart.
    auto* element =
        LoadXml<TPDAUIEngineElement>(std::string("<") + tag + " image=\"" + image +
                                     "\" label=\"a rather long text for nothing\" onCommand=\"go\" "
                                     "showValueAsText=\"true\" autoCalculateMaxLines=\"true\"/>");
    ASSERT_NE(element, nullptr);
    EXPECT_STREQ(element->tag.c_str(), tag);
    TPDAUIEngineElement* clone = element->Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_STREQ(clone->tag.c_str(), tag);
    // The clone is the test's to delete, unlike the loaded element, which it leaves alone.
    delete clone;
    // The zero size must be in place before measuring and painting. From here on nothing is
    // compared: the calls only have to return.
    element->SetBounds(0, 0, 0, 0);
    element->GetPreferredHeight(0);
    element->GetPreferredWidth(0);
    Canvas canvas(4, 4);
    PaintAt(element, canvas.dc);
    Tap(element, 0, 0);
    bool handled = false;
    // At 40 the pointer lies outside a widget of zero width, right after a tap at its origin.
    element->OnMouseMove(40, 0, 0, &handled, 0, 0);
    Key(element, 13);
    Key(element, 39);
    element->OnTimer();
    // Painted a second time because the tap, the keys and the timer may have changed the state
    // since the first.
    PaintAt(element, canvas.dc);
  }
}

}  // namespace
}  // namespace widgets_test
