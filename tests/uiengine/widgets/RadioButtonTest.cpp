// Radio buttons: groups by parent box, checking by tap, key and code (disabled buttons
// raise nothing), the mark and text placement for every alignment and pack, the drawn
// marks without images, the compiled record and the preferred sizes.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "uiengine/widgets/RadioButton.h"

namespace widgets_test {
namespace {

// Three different colours for three images, so that the colour of a single pixel tells which image
// was painted there.
const TColorIG kUnchecked = TColorIG::FromRGB(0, 0x80, 0);
const TColorIG kChecked = TColorIG::FromRGB(0x80, 0, 0);
const TColorIG kFocusMark = TColorIG::FromRGB(0, 0, 0x80);

// The fixture owns the three bitmaps while the skin knows them by name, so they have to live as
// long as a test paints with them. Tests that skip UseMarkImages() get the drawn marks instead.
class RadioButtonTest : public WidgetTest {
 protected:
  RadioButtonTest()
      : unchecked_(SolidImage(8, 8, kUnchecked)),
        checked_(SolidImage(8, 8, kChecked)),
        focus_(SolidImage(12, 12, kFocusMark)) {}

  // The skin's common mark images, 8 pixels for the marks and 12 for the focus.
  void UseMarkImages() {
    engine.skin.commonRadioButton = ImageName(unchecked_.get()).c_str();
    engine.skin.commonRadioButtonChecked = ImageName(checked_.get()).c_str();
    engine.skin.commonRadioButtonFocus = ImageName(focus_.get()).c_str();
  }
  // Loads a button that raises "choose" and gives it a fixed area of 100 x 40, so that a test can
  // work out pixel positions without running a layout. Pass a box as the second argument when the
  // test depends on which buttons form a group.
  TPDAUIEngineElementRadioButton* NewRadio(const std::string& attributes = "",
                                           TPDAUIEngineElementBox* into = nullptr) {
    auto* radio = LoadXml<TPDAUIEngineElementRadioButton>(
        "<radiobutton " + attributes + " label=\"Choice\" onCommand=\"choose\"/>", into);
    radio->SetBounds(0, 0, 100, 40);
    return radio;
  }

  std::unique_ptr<TDibIG> unchecked_, checked_, focus_;
};

TEST_F(RadioButtonTest, ReadsItsAttributesAndKeepsThemInTheCompiledRecord) {
  auto* radio = NewRadio("checked=\"true\" imageScale=\"1.25\"");
  EXPECT_STREQ(radio->onCommandSound.c_str(), "soundClick");
  EXPECT_TRUE(radio->isFocusable);
  EXPECT_EQ(radio->align, AlignAuto);
  EXPECT_EQ(radio->padding.inner, 4);
  // The copy has passed through the compiled record, so a field that is missing there fails here
  // even though it was read correctly from the markup.
  auto* copy = RoundTrip<TPDAUIEngineElementRadioButton>(radio);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->checked);
  EXPECT_FLOAT_EQ(copy->imageScale, 1.25f);
  // The same attribute that gave 1.25 at a skin scale of 1 reads back as 0 at a scale of 2.
  engine.skin.scale = 2.0f;
  EXPECT_EQ(NewRadio("imageScale=\"1.25\"")->imageScale, 0.0f);
  engine.skin.scale = 1.0f;
}

TEST_F(RadioButtonTest, CheckingOneUnchecksOnlyTheRadioButtonsOfTheSameBox) {
  auto* group = LoadXml<TPDAUIEngineElementBox>("<box/>");
  auto* a = NewRadio("checked=\"true\"", group);
  auto* b = NewRadio("", group);
  // This box is a child of the group, so its button lies below the group without being a direct
  // child. It must keep its state when b is tapped.
  auto* nested = LoadXml<TPDAUIEngineElementBox>("<box/>", group);
  auto* inNested = NewRadio("checked=\"true\"", nested);
  auto* sibling = LoadXml<TPDAUIEngineElementBox>("<box/>");
  auto* inSibling = NewRadio("checked=\"true\"", sibling);
  // With c the group holds one checked button before b and one after it. The tap has to clear
  // both, so stopping at the first checked one would fail.
  auto* c = NewRadio("checked=\"true\"", group);

  Tap(b);
  EXPECT_FALSE(a->checked);
  EXPECT_TRUE(b->checked);
  EXPECT_FALSE(c->checked);
  EXPECT_TRUE(inNested->checked);
  EXPECT_TRUE(inSibling->checked);
  // One sound and one command, in that order: the two buttons that lose their mark raise nothing
  // of their own.
  EXPECT_EQ(log, (Log{"sound soundClick", "choose"}));
  EXPECT_EQ(page.last.sender, b);
}

TEST_F(RadioButtonTest, ReleaseChecksAnywhereWithAnyButtonAndRaisesAgainWhenChecked) {
  auto* radio = NewRadio();
  bool handled = false;
  // The release comes without a press, far outside the 100 x 40 area and with button 1 instead of
  // 0, and it still checks the button.
  radio->OnMouseUp(500, -300, 1, &handled);
  EXPECT_TRUE(radio->checked);
  radio->OnMouseUp(5, 5, 0, &handled);
  EXPECT_TRUE(radio->checked);
  EXPECT_EQ(log, (Log{"sound soundClick", "choose", "sound soundClick", "choose"}));
  log.clear();
  // Calling Check() from code on a checked button raises the same pair as a release does.
  radio->Check();
  EXPECT_EQ(log, (Log{"sound soundClick", "choose"}));
}

// Enter is 13 and the blank is 32; 65 stands for any other key. A key that changes nothing must
// stay unhandled and must not be suppressed.
TEST_F(RadioButtonTest, EnterAndBlankCheckOnlyAnUncheckedButton) {
  auto* group = LoadXml<TPDAUIEngineElementBox>("<box/>");
  struct Case {
    bool checked;
    int key;
    bool handled;
    Log log;
  } cases[] = {
      {false, 13, true, {"sound soundClick", "choose"}},
      {false, 32, true, {"sound soundClick", "choose"}},
      {true, 13, false, {}},
      {false, 65, false, {}},
  };
  for (const Case& c : cases) {
    log.clear();
    auto* radio = NewRadio("", group);
    // The field is set directly because Check() would raise the command and put entries in the log
    // that this case compares.
    radio->checked = c.checked;
    bool handled = false, suppress = false;
    radio->OnKeyDown(c.key, &handled, &suppress);
    EXPECT_EQ(handled, c.handled) << c.checked << " key " << c.key;
    EXPECT_EQ(suppress, c.handled);
    EXPECT_EQ(log, c.log);
  }
}

TEST_F(RadioButtonTest, DisabledButtonRaisesNothingByStylusOrKey) {
  auto* group = LoadXml<TPDAUIEngineElementBox>("<box/>");
  auto* radio = NewRadio("enabled=\"false\"", group);
  Tap(radio);
  bool handled = false, suppress = false;
  radio->OnKeyDown(13, &handled, &suppress);
  EXPECT_FALSE(radio->checked);
  EXPECT_FALSE(radio->pressed);
  EXPECT_TRUE(log.empty());
}

// With 8 pixels of mark and 2 of padding, a mark at the start covers x 2 to 9 and the text begins
// at 2 + 8 + 2 = 12. At the end the mark covers 92 to 99, up to the element's edge, and the text
// stops at 92 - 2 = 90. The end side adds 2 to the flags; pack "End" puts 8 in place of the
// default 0x24, and pack "Start" adds neither.
TEST_F(RadioButtonTest, MarkAndTextFollowAlignmentAndPack) {
  UseMarkImages();
  // "padding" sets all five paddings to 2: inner (2, 2, 98, 38); the mark is 8 pixels.
  struct Case {
    std::string attributes;
    bool rtl;
    TPointIG centre;
    TRectIG text;
    int flags;
  } cases[] = {
      {"", false, {6, 20}, {12, 2, 98, 38}, 0x40024},
      {"align=\"Start\" pack=\"Start\"", false, {6, 20}, {12, 2, 98, 38}, 0x40000},
      {"align=\"Center\"", false, {6, 20}, {12, 2, 98, 38}, 0x40024},
      {"align=\"Stretch\"", false, {6, 20}, {12, 2, 98, 38}, 0x40024},
      {"align=\"AutoInvert\"", false, {6, 20}, {12, 2, 98, 38}, 0x40024},
      {"", true, {96, 20}, {0, 0, 90, 40}, 0x40026},
      {"align=\"End\" pack=\"Start\"", false, {96, 20}, {0, 0, 90, 40}, 0x40002},
      // At the bottom the mark stays inside the element.
      {"pack=\"End\"", false, {6, 34}, {12, 2, 98, 38}, 0x40008},
      {"align=\"End\" pack=\"End\"", false, {96, 34}, {0, 0, 90, 40}, 0x4000A},
  };
  for (const Case& c : cases) {
    engine.skin.rtl = c.rtl;
    auto* radio = NewRadio("padding=\"2\" " + c.attributes);
    // The canvas is 20 rows taller than the element, so a mark that slipped below the bottom edge
    // would be seen.
    Canvas canvas(100, 60);
    radio->Paint(canvas.dc, 0, 0);
    SCOPED_TRACE(c.attributes + (c.rtl ? " rtl" : ""));
    // The first and the last pixel of the mark and the one just beyond it fix both its place and
    // its size: for the centre (6, 20) these are (2, 16), (9, 23) and (10, 24).
    EXPECT_EQ(canvas.At(c.centre.x - 4, c.centre.y - 4), kUnchecked);
    EXPECT_EQ(canvas.At(c.centre.x + 3, c.centre.y + 3), kUnchecked);
    EXPECT_NE(canvas.At(c.centre.x + 4, c.centre.y + 4), kUnchecked);
    for (int y = 40; y < 60; y++) ASSERT_NE(canvas.At(c.centre.x, y), kUnchecked) << y;
    EXPECT_EQ(LastText().rect, c.text);
    EXPECT_EQ(LastText().flags, c.flags);
  }
  engine.skin.rtl = false;
}

// Focus and hover each bring up the focus image. It covers the centre too, so the mark has to be
// painted after it to stay visible.
TEST_F(RadioButtonTest, MarkImageFollowsTheStateOverTheFocusImage) {
  UseMarkImages();
  struct Case {
    bool checked, focused, hover;
    TColorIG centre, ring;
  } cases[] = {
      {false, false, false, kUnchecked, TColoresIG::F_Black},
      {true, false, false, kChecked, TColoresIG::F_Black},
      {true, true, false, kChecked, kFocusMark},
      {false, false, true, kUnchecked, kFocusMark},
  };
  for (const Case& c : cases) {
    auto* radio = NewRadio("align=\"Start\"");
    radio->checked = c.checked;
    radio->hover = c.hover;
    page.focus = c.focused ? radio : nullptr;
    Canvas canvas(100, 40);
    radio->Paint(canvas.dc, 0, 0);
    // Mark centre (4, 20): the 12-pixel focus image reaches 2 pixels beyond the mark.
    EXPECT_EQ(canvas.At(4, 20), c.centre);
    // Row 25 is the last row of the focus image (14 to 25) and lies below the mark (16 to 23).
    // Without focus or hover the bare canvas shows there.
    EXPECT_EQ(canvas.At(4, 25), c.ring);
  }
  page.focus = nullptr;
}

// The circle takes the foreground colour, but the disc is black even though the foreground is red.
TEST_F(RadioButtonTest, WithoutImagesItDrawsACircleAndADisc) {
  auto* radio = NewRadio("align=\"Start\" background=\"#FFFFFF\" foreground=\"#FF0000\"");
  radio->SetBounds(0, 0, 100, 20);
  // Mark size = inner height 20: circle of radius 10 about (10, 10), disc of radius 7.
  Canvas unchecked(100, 20);
  radio->Paint(unchecked.dc, 0, 0);
  EXPECT_EQ(unchecked.At(10, 10), TColoresIG::F_White);
  EXPECT_EQ(unchecked.At(10, 0), TColoresIG::F_Red);
  EXPECT_EQ(unchecked.At(0, 10), TColoresIG::F_Red);
  radio->checked = true;
  // A fresh canvas, so that nothing of the unchecked painting can pass for part of the checked
  // one.
  Canvas checked(100, 20);
  radio->Paint(checked.dc, 0, 0);
  EXPECT_EQ(checked.At(10, 10), TColoresIG::F_Black);
  // (10, 4) is 6 pixels above the centre and inside the disc; (10, 2) is 8 above, in the gap
  // between the disc and the circle.
  EXPECT_EQ(checked.At(10, 4), TColoresIG::F_Black);
  EXPECT_EQ(checked.At(10, 2), TColoresIG::F_White);
}

TEST_F(RadioButtonTest, PreferredSizesLeaveRoomForTheMark) {
  struct Case {
    std::string attributes;
    const char* text;
    int height;
    int width;
  } cases[] = {
      {"", "Choice", 12, 36 + 12},
      {"padding=\"3\" border=\"Solid 1 #000000\"", "Choice", 12 + 8, 36 + 12 + 8},
      {"fontSize=\"8\"", "Choice", 10, 36 + 8},
      {"", "one\ntwo", 20, 18 + 12},
      {"minimumWidth=\"80\" maximumHeight=\"5\"", "Choice", 5, 80},
  };
  for (const Case& c : cases) {
    auto* radio = NewRadio(c.attributes);
    // Set after loading, because NewRadio() writes its own label into the markup.
    radio->label = c.text;
    EXPECT_EQ(radio->GetPreferredHeight(100), c.height) << c.attributes;
    EXPECT_EQ(radio->GetPreferredWidth(40), c.width) << c.attributes;
  }
}

}  // namespace
}  // namespace widgets_test
