// Check boxes: attributes and compiled record, taps and keys (disabled boxes raise
// nothing), the image-side zone, the press preview outside kinetic lists, the frame and
// text placement for every alignment and pack, frame images of their own sizes and the
// preferred sizes.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "uiengine/widgets/CheckBox.h"

namespace widgets_test {
namespace {

// One solid colour per image, so a single pixel read tells which of the four was painted there.
const TColorIG kFrame = TColorIG::FromRGB(0, 0x80, 0);
const TColorIG kFocusFrame = TColorIG::FromRGB(0, 0, 0x80);
const TColorIG kHoverFrame = TColorIG::FromRGB(0x80, 0x80, 0);
const TColorIG kMark = TColorIG::FromRGB(0x80, 0, 0);

// Fixture for the check box tests. It owns the images and builds boxes of one fixed geometry,
// which the expected pixel positions in the tests rely on: 100 x 40 with a 16-pixel frame.
class CheckBoxTest : public WidgetTest {
 protected:
  // The three frame images differ in size (16, 8 and 4 pixels), so that a test can tell a frame
  // stretched to the frame square from one drawn at its own size.
  CheckBoxTest()
      : frame_(SolidImage(16, 16, kFrame)),
        focusFrame_(SolidImage(8, 8, kFocusFrame)),
        hoverFrame_(SolidImage(4, 4, kHoverFrame)),
        mark_(SolidImage(16, 16, kMark)) {
    // The trailing space lets further attributes follow directly. Focus and hover images are left
    // out here, and a test that needs them adds FocusAndHoverImages().
    images_ = "image=\"" + ImageName(frame_.get()) + "\" imageCheck=\"" + ImageName(mark_.get()) + "\" ";
  }

  // A 100 x 40 check box with a 16-pixel frame image; paddings 2, inner padding 4.
  TPDAUIEngineElementCheckBox* NewBox(const std::string& attributes = "",
                                      TPDAUIEngineElementBox* into = nullptr) {
    // The caller's attributes are written before images_, and the box goes into the page or, when
    // given, into another box.
    auto* box = LoadXml<TPDAUIEngineElementCheckBox>(
        "<checkbox " + attributes + " " + images_ + "label=\"Option\" onCommand=\"toggle\"/>", into);
    box->SetBounds(0, 0, 100, 40);
    // Called for its side effect: measuring sets checkSize, which is 32 on a freshly loaded box
    // and 16 with this frame image. Without it, the painted frame and the click zone would not
    // match the expected numbers.
    box->GetPreferredHeight(100);
    return box;
  }
  TColorIG PaintAndRead(TPDAUIEngineElementCheckBox* box, int x, int y) {
    // A fresh canvas for each call, so nothing painted earlier can be mistaken for the current
    // state.
    Canvas canvas(100, 40);
    box->Paint(canvas.dc, 0, 0);
    return canvas.At(x, y);
  }
  std::string FocusAndHoverImages() {
    return "imageFocus=\"" + ImageName(focusFrame_.get()) + "\" imageHover=\"" +
           ImageName(hoverFrame_.get()) + "\" ";
  }

  // Boxes point at these very images (imageCheck equals mark_.get()), so the fixture has to keep
  // them as long as a box may paint.
  std::unique_ptr<TDibIG> frame_, focusFrame_, hoverFrame_, mark_;
  std::string images_;
};

TEST_F(CheckBoxTest, ReadsItsAttributesAndKeepsThemInTheCompiledRecord) {
  // An element without attributes shows the defaults. The checkSize of 32 is the value before any
  // measuring.
  auto* plain = LoadXml<TPDAUIEngineElementCheckBox>("<checkbox/>");
  EXPECT_STREQ(plain->imageName.c_str(), "commonCheckBox");
  EXPECT_STREQ(plain->imageCheckName.c_str(), "commonCheck");
  EXPECT_STREQ(plain->imageFocusName.c_str(), "commonCheckBoxFocus");
  EXPECT_STREQ(plain->imageHoverName.c_str(), "commonCheckBoxHover");
  EXPECT_STREQ(plain->onCommandSound.c_str(), "soundClick");
  EXPECT_TRUE(plain->wordBreak);
  EXPECT_TRUE(plain->isFocusable);
  EXPECT_EQ(plain->align, AlignAuto);
  EXPECT_EQ(plain->padding.inner, 4);
  EXPECT_EQ(plain->padding.left, 2);
  EXPECT_EQ(plain->checkSize, 32);

  auto* box = NewBox(
      "checked=\"true\" wordBreak=\"false\" wordEllipsis=\"true\" onlyUncheckOnImageClick=\"true\" "
      "imageScale=\"1.25\" maxLines=\"2\" imageFocus=\"f\" imageHover=\"h\"");
  // The same expectations run on the loaded box and on the one restored from its record, so an
  // attribute lost in either step fails here. The mark is compared by pointer: the copy must find
  // the same image again.
  auto* copy = RoundTrip<TPDAUIEngineElementCheckBox>(box);
  for (TPDAUIEngineElementCheckBox* b : {box, copy}) {
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->checked);
    EXPECT_FALSE(b->wordBreak);
    EXPECT_TRUE(b->wordEllipsis);
    EXPECT_TRUE(b->onlyUncheckOnImageClick);
    EXPECT_FLOAT_EQ(b->imageScale, 1.25f);
    EXPECT_EQ(b->maxLines, 2);
    EXPECT_STREQ(b->imageFocusName.c_str(), "f");
    EXPECT_STREQ(b->imageHoverName.c_str(), "h");
    EXPECT_EQ(b->imageCheck, mark_.get());
  }
}

TEST_F(CheckBoxTest, TapTogglesOnlyWhenReleasedInside) {
  // The edges count as inside: on a 100 x 40 box a release at (100, 40) toggles, while x 101 or y
  // -1 does not.
  struct Case {
    int x, y;
    bool toggles;
  } cases[] = {{50, 20, true}, {100, 40, true}, {0, 0, true}, {101, 20, false}, {50, -1, false}};
  for (const Case& c : cases) {
    log.clear();
    // A new box for each row starts unchecked, so checked after the release equals "toggled".
    auto* box = NewBox();
    box->OnMouseDown(50, 20, 0, 0, 0);
    EXPECT_TRUE(box->pressed);
    EXPECT_NE(page.focus, box);  // a tap does not move the focus itself
    bool handled = false;
    box->OnMouseUp(c.x, c.y, 0, &handled);
    EXPECT_FALSE(box->pressed);
    EXPECT_EQ(box->checked, c.toggles) << c.x << "," << c.y;
    // The log keeps order: the sound comes before the command, and a release outside leaves
    // neither.
    EXPECT_EQ(log, c.toggles ? (Log{"sound soundClick", "toggle"}) : Log{});
  }
}

TEST_F(CheckBoxTest, OnlyUncheckOnImageClickLimitsTheReleaseToTheFrameSide) {
  // The limit applies only to unchecking. A checked box must be released within 22 pixels of the
  // frame's side, so 22 toggles and 23 does not, whereas an unchecked one toggles at 90 too.
  struct Case {
    std::string align;
    bool checked;
    int x;
    bool toggles;
  } cases[] = {
      // Left side: 0 <= x <= checkSize 16 + inner 4 + padding 2.
      {"Start", true, 22, true},
      {"Start", true, 23, false},
      {"Start", false, 90, true},
      {"Center", true, 22, true},
      {"Stretch", true, 22, true},
      {"AutoInvert", true, 23, false},
      // Right side: 100 - 16 - 4 - 2 <= x <= 100.
      {"End", true, 78, true},
      {"End", true, 77, false},
      {"End", false, 10, true},
  };
  for (const Case& c : cases) {
    auto* box = NewBox("onlyUncheckOnImageClick=\"true\" align=\"" + c.align + "\"");
    // Set directly, so the starting state raises no command and does not depend on the zone under
    // test.
    box->checked = c.checked;
    Tap(box, c.x, 20);
    EXPECT_EQ(box->checked != c.checked, c.toggles) << c.align << " " << c.checked << " x " << c.x;
  }
}

TEST_F(CheckBoxTest, DisabledBoxRaisesNothingByStylusOrKey) {
  // The parent has a command of its own, which makes it visible in the log when an event passes
  // through the disabled box.
  auto* parent = LoadXml<TPDAUIEngineElementBox>("<box onCommand=\"boxCommand\"/>");
  auto* box = NewBox("enabled=\"false\"", parent);
  Tap(box, 50, 20);
  EXPECT_FALSE(box->pressed);
  EXPECT_FALSE(box->checked);
  EXPECT_TRUE(log.empty());
  // Each of the two keys raises the parent's command once, hence two entries below. The tap before
  // them reached nobody.
  for (int key : {13, 32}) Key(box, key);
  EXPECT_FALSE(box->checked);
  EXPECT_EQ(log, (Log{"boxCommand", "boxCommand"}));  // the keys went on to the parent
}

TEST_F(CheckBoxTest, EnterAndBlankToggleAndOtherKeysGoOn) {
  auto* box = NewBox();
  // Both keys work on the same box, so Enter checks it and the blank unchecks it again; the state
  // is therefore compared with the one before the key.
  for (int key : {13, 32}) {
    log.clear();
    bool checkedBefore = box->checked;
    bool down = false, suppress = false, up = false;
    box->OnKeyDown(key, &down, &suppress);
    EXPECT_TRUE(down);
    EXPECT_TRUE(box->pressed);
    // The key press only marks the box as pressed. The toggle, the sound and the command belong to
    // the release.
    box->OnKeyUp(key, &up, 0);
    EXPECT_TRUE(up);
    EXPECT_FALSE(box->pressed);
    EXPECT_NE(box->checked, checkedBefore);
    EXPECT_EQ(log, (Log{"sound soundClick", "toggle"}));
  }
  log.clear();
  bool checkedBefore = box->checked;
  bool down = false, up = false;
  Key(box, 40, &down, &up);
  EXPECT_TRUE(down);  // the page took the arrow to move the focus
  EXPECT_FALSE(box->pressed);
  EXPECT_EQ(box->checked, checkedBefore);
  EXPECT_TRUE(log.empty());
}

TEST_F(CheckBoxTest, PressPreviewsTheNextStateExceptInAKineticList) {
  // Frame at (3, 12) to (19, 28); the mark covers it when shown.
  struct Case {
    std::string container;
    int depth;
    bool preview;
  } cases[] = {
      {"", 0, true},
      {"layout=\"VerticalScroll\" scrollmode=\"iscroll\"", 1, false},
      {"layout=\"VerticalScroll\" scrollmode=\"iscroll\"", 4, false},
      {"layout=\"VerticalScroll\" scrollmode=\"iscroll\"", 5, true},
      {"layout=\"VerticalScroll\" scrollmode=\"default\"", 1, true},
  };
  for (const Case& c : cases) {
    // With depth 0 the container stays unused and the box goes straight into the page.
    auto* container = LoadXml<TPDAUIEngineElementBox>("<box " + c.container + "/>");
    TPDAUIEngineElementBox* holder = container;
    // Depth counts the levels from the check box up to the container: depth 1 adds no box between
    // them, depth 5 adds four. The rows show that a kinetic list is noticed up to four levels
    // above and no longer at the fifth.
    for (int level = 1; level < c.depth; level++) holder = LoadXml<TPDAUIEngineElementBox>("<box/>", holder);
    auto* box = NewBox("", c.depth > 0 ? holder : nullptr);
    EXPECT_NE(PaintAndRead(box, 10, 20), kMark);
    box->OnMouseDown(10, 20, 0, 0, 0);
    // The pixel lies inside the frame, so it shows the mark exactly when the press previews the
    // checked state.
    EXPECT_EQ(PaintAndRead(box, 10, 20) == kMark, c.preview) << c.container << " depth " << c.depth;
    bool handled = false;
    // Releasing at x 500 cancels the press: the preview must vanish and the box stay unchecked.
    box->OnMouseUp(500, 20, 0, &handled);
    EXPECT_FALSE(box->checked);
    EXPECT_NE(PaintAndRead(box, 10, 20), kMark);
  }
}

TEST_F(CheckBoxTest, FrameAndTextFollowAlignmentPackAndWordBreak) {
  // On the left the frame starts one pixel inside the padding, at 3, and the text at 2 + 16 + 4 =
  // 22. On the right the frame starts at 100 - 2 - 16 = 82 and the text ends at 82 - 4 = 78.
  // Vertically the frame lies at 2, at 2 + (36 - 16) / 2 = 12 or at 38 - 16 = 22. In the flags,
  // the right side adds 0x2, the middle 0x4, the bottom 0x8, wrapping 0x10 and the ellipsis
  // 0x40000; 0x20 appears only for unwrapped text on the left, and pack Stretch drops the wrapping
  // flag.
  struct Case {
    std::string attributes;
    bool rtl;
    TRectIG frame;
    TRectIG text;
    int flags;
  } cases[] = {
      {"align=\"Start\" pack=\"Start\"", false, {3, 2, 19, 18}, {22, 2, 98, 38}, 0x10},
      {"align=\"Start\" pack=\"Start\" wordBreak=\"false\"", false, {3, 2, 19, 18}, {22, 2, 98, 38}, 0x20},
      {"align=\"Center\"", false, {3, 12, 19, 28}, {22, 2, 98, 38}, 0x14},
      {"wordBreak=\"false\"", false, {3, 12, 19, 28}, {22, 2, 98, 38}, 0x24},
      {"pack=\"End\"", false, {3, 22, 19, 38}, {22, 2, 98, 38}, 0x18},
      {"pack=\"End\" wordBreak=\"false\"", false, {3, 22, 19, 38}, {22, 2, 98, 38}, 0x28},
      {"pack=\"Stretch\"", false, {3, 2, 19, 18}, {22, 2, 98, 38}, 0},
      {"", true, {82, 12, 98, 28}, {2, 2, 78, 38}, 0x16},
      {"align=\"End\" pack=\"Start\"", false, {82, 2, 98, 18}, {2, 2, 78, 38}, 0x12},
      {"align=\"End\" pack=\"Start\" wordBreak=\"false\"", false, {82, 2, 98, 18}, {2, 2, 78, 38}, 0x2},
      {"align=\"End\" wordBreak=\"false\"", false, {82, 12, 98, 28}, {2, 2, 78, 38}, 0x6},
      {"align=\"End\" pack=\"End\"", false, {82, 22, 98, 38}, {2, 2, 78, 38}, 0x1A},
      {"align=\"End\" pack=\"End\" wordBreak=\"false\"", false, {82, 22, 98, 38}, {2, 2, 78, 38}, 0xA},
      {"align=\"End\" pack=\"Stretch\"", false, {82, 2, 98, 18}, {2, 2, 78, 38}, 0x2},
      {"align=\"End\" wordEllipsis=\"true\"", false, {82, 12, 98, 28}, {2, 2, 78, 38}, 0x40016},
      // Stretch and AutoInvert place the frame as Start.
      {"align=\"Stretch\"", false, {3, 12, 19, 28}, {22, 2, 98, 38}, 0x14},
      {"align=\"AutoInvert\"", true, {3, 12, 19, 28}, {22, 2, 98, 38}, 0x14},
  };
  for (const Case& c : cases) {
    // Set for each row before the box is built, because the skin keeps the previous row's
    // direction.
    engine.skin.rtl = c.rtl;
    auto* box = NewBox(c.attributes);
    Canvas canvas(100, 40);
    box->Paint(canvas.dc, 0, 0);
    SCOPED_TRACE(c.attributes + (c.rtl ? " rtl" : ""));
    // Right and bottom are exclusive, so the last frame pixel is one less. The two checks after
    // these look just beyond the left and right edges, which fixes the frame's width as well as
    // its place.
    EXPECT_EQ(canvas.At(c.frame.left, c.frame.top), kFrame);
    EXPECT_EQ(canvas.At(c.frame.right - 1, c.frame.bottom - 1), kFrame);
    EXPECT_NE(canvas.At(c.frame.left - 1, c.frame.top), kFrame);
    EXPECT_NE(canvas.At(c.frame.right, c.frame.bottom - 1), kFrame);
    EXPECT_EQ(LastText().rect, c.text);
    EXPECT_EQ(LastText().flags, c.flags);
    EXPECT_EQ(LastText().text, "Option");
  }
  engine.skin.rtl = false;
}

TEST_F(CheckBoxTest, FocusAndHoverFramesAreDrawnWholeWhateverTheirSize) {
  // Focus wins when the box is both focused and hovered. A hovered box without a hover image falls
  // back to the focus frame, even when it has no focus.
  struct Case {
    bool focused, hover;
    bool withHoverImage;
    TColorIG colour;
  } cases[] = {
      {false, false, true, kFrame},     {true, false, true, kFocusFrame},  {true, true, true, kFocusFrame},
      {false, true, true, kHoverFrame}, {false, true, false, kFocusFrame},
  };
  for (const Case& c : cases) {
    auto* box = NewBox(FocusAndHoverImages());
    if (!c.withHoverImage) box->imageHover = nullptr;
    box->hover = c.hover;
    page.focus = c.focused ? box : nullptr;
    Canvas canvas(100, 40);
    box->Paint(canvas.dc, 0, 0);
    // The whole frame square (3, 12) to (19, 28), whatever the image's own size.
    EXPECT_EQ(canvas.At(3, 12), c.colour) << c.focused << c.hover << c.withHoverImage;
    // The far corner is the telling one: at its own size the 4-pixel hover image would end at (6,
    // 15) and the 8-pixel focus image at (10, 19).
    EXPECT_EQ(canvas.At(18, 27), c.colour) << c.focused << c.hover << c.withHoverImage;
  }
  page.focus = nullptr;
}

TEST_F(CheckBoxTest, WithoutImagesItDrawsAnOutlineAndACross) {
  // The images are emptied explicitly, since a check box without these attributes names the common
  // ones.
  auto* box = LoadXml<TPDAUIEngineElementCheckBox>(
      "<checkbox image=\"\" imageCheck=\"\" align=\"Start\" pack=\"Start\" foreground=\"#00FF00\" "
      "label=\"x\"/>");
  box->SetBounds(0, 0, 100, 40);
  // Measuring sets checkSize, here from the font because there is no frame image.
  box->GetPreferredWidth(40);
  ASSERT_EQ(box->checkSize, 12);  // the font size
  const TColorIG pen = TColorIG::FromRGB(0, 0xFF, 0);
  // Frame (3, 2) to (15, 14): the outline passes through its middle column at the top.
  Canvas unchecked(100, 40);
  box->Paint(unchecked.dc, 0, 0);
  // With a frame of 12 pixels at (3, 2), column 9 is the middle and (9, 8) the centre. The centre
  // stays free until the cross runs through it.
  EXPECT_EQ(unchecked.At(9, 2), pen);
  EXPECT_NE(unchecked.At(9, 8), pen);
  box->checked = true;
  Canvas checked(100, 40);
  box->Paint(checked.dc, 0, 0);
  EXPECT_EQ(checked.At(9, 8), pen);
}

TEST_F(CheckBoxTest, PreferredSizesMeasureTheTextBesideTheFrame) {
  // Heights are the font size plus paddings, 12 + 4 = 16 or 30 + 4 = 34, unless the text needs
  // more: two wrapped lines give 20 + 4 = 24. One line allowed by maxLines gives 10 + 4 = 14.
  // imageScale widens the box but leaves its height at 16. Widths always count the unwrapped text.
  struct Case {
    std::string attributes;
    const char* text;
    int checkSize;
    int height;
    int width;
  } cases[] = {
      // "Option": 36 x 10; frame 16; inner padding 4; paddings 2.
      {"", "Option", 16, 16, 36 + 16 + 4 + 4},
      {"imageScale=\"2\"", "Option", 32, 16, 36 + 32 + 4 + 4},
      {"image=\"\"", "Option", 12, 16, 36 + 12 + 4 + 4},
      {"image=\"\" minimumHeight=\"20\"", "Option", 20, 20, 36 + 20 + 4 + 4},
      {"", "", 16, 16, 16 + 4 + 4},  // an empty text measures "a"
      {"fontSize=\"30\"", "Option", 16, 34, 36 + 16 + 4 + 4},
      // 20 characters, 120 pixels, wrap in the 100 - 4 - 16 - 4 = 76 pixels left.
      {"", "aaaaaaaaaaaaaaaaaaaa", 16, 24, 120 + 16 + 4 + 4},
      {"maxLines=\"1\"", "aaaaaaaaaaaaaaaaaaaa", 16, 14, 120 + 16 + 4 + 4},
      {"wordBreak=\"false\"", "aaaaaaaaaaaaaaaaaaaa", 16, 16, 120 + 16 + 4 + 4},
  };
  for (const Case& c : cases) {
    // Rows with an empty image write that attribute ahead of the one in images_; their expected
    // frame of 12 or 20 relies on the first one counting.
    auto* box = LoadXml<TPDAUIEngineElementCheckBox>("<checkbox " + c.attributes + " " + images_ + "/>");
    box->label = c.text;
    // The height comes first because measuring also sets the checkSize read on the next line.
    EXPECT_EQ(box->GetPreferredHeight(100), c.height) << c.attributes << " " << c.text;
    EXPECT_EQ(box->checkSize, c.checkSize) << c.attributes;
    EXPECT_EQ(box->GetPreferredWidth(40), c.width) << c.attributes << " " << c.text;
  }
}

}  // namespace
}  // namespace widgets_test
