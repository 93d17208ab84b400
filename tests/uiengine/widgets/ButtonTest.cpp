// Buttons: attributes and compiled record, plain, toggle and repeating presses (the repeat
// timed on the manual clock), keys, disabled buttons, the right button, preferred sizes,
// the image of each state and the caption.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "uiengine/widgets/Button.h"

namespace widgets_test {
namespace {

// The tests send stylus, key or timer events to a button, or set its state fields directly, and
// then compare the log, the drawn text or the pixels. The log keeps sounds and commands in order,
// so comparing it whole also proves that nothing else was raised. Because the first of two equal
// attributes counts, a test can replace the caption or command by passing its own. Time passes
// only through Hold.
class ButtonTest : public WidgetTest {
 protected:
  // A 40 x 30 button captioned "OK" raising "go"; the first of two attributes counts.
  TPDAUIEngineElementButton* NewButton(const std::string& attributes = "",
                                       TPDAUIEngineElementBox* into = nullptr) {
    auto* button = LoadXml<TPDAUIEngineElementButton>(
        "<button " + attributes + " label=\"OK\" onCommand=\"go\"/>", into);
    button->SetBounds(0, 0, 40, 30);
    return button;
  }
  // Ticks every 10 ms for the given time.
  void Hold(uint32_t ms) {
    // A time that is not a multiple of 10 is rounded up: 45 would give five ticks, or 50 ms.
    for (uint32_t t = 0; t < ms; t += 10) engine.Tick(10);
  }
};

TEST_F(ButtonTest, ReadsItsAttributesAndKeepsThemInTheCompiledRecord) {
  auto* button = NewButton(
      "imagePressed=\"p.png\" imageFocus=\"f.png\" imageDisabled=\"d.png\" autoPress=\"true\" "
      "raiseMultipleCommandsWhenPressed=\"true\" onMultipleCommandEnd=\"end\" imageScale=\"1.25\" "
      "wordEllipsis=\"true\"");
  auto* copy = RoundTrip<TPDAUIEngineElementButton>(button);
  // The same checks run on the loaded button and on its copy, so a field missing from the record
  // fails only in the second round.
  for (TPDAUIEngineElementButton* b : {button, copy}) {
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(b->imagePressedName.c_str(), "p.png");
    EXPECT_STREQ(b->imageFocusName.c_str(), "f.png");
    EXPECT_STREQ(b->imageDisabledName.c_str(), "d.png");
    EXPECT_TRUE(b->autoPress);
    EXPECT_TRUE(b->raiseMultipleCommandsWhenPressed);
    EXPECT_STREQ(b->onMultipleCommandEnd.c_str(), "end");
    EXPECT_FLOAT_EQ(b->imageScale, 1.25f);
    EXPECT_TRUE(b->wordEllipsis);
  }
  // These are the values a button has when the XML names none of them. The repeat test relies on
  // the interval of 50.
  auto* plain = NewButton();
  EXPECT_TRUE(plain->isFocusable);
  EXPECT_TRUE(plain->font.bold);
  EXPECT_EQ(plain->timerInterval, 50);
  EXPECT_STREQ(plain->onCommandSound.c_str(), "soundButton");
  EXPECT_EQ(plain->padding.top, 4);
  EXPECT_EQ(plain->padding.left, 2);

  // The scale must be set before the button is built, as both the constructor and Load use it.
  engine.skin.scale = 2.0f;
  auto* large = NewButton("imageScale=\"1.5\"");
  // At scale 2 the given 1.5 is dropped and 0 is left. The preferred size test shows the effect:
  // the image is then enlarged by the skin's scale.
  EXPECT_EQ(large->imageScale, 0.0f);
  EXPECT_EQ(large->padding.bottom, 8 * 2);  // the constructor's 8, then scaled by Load
  engine.skin.scale = 1.0f;
}

// Both edges are inclusive: with a 40 x 30 button, a release at (40, 30) still clicks, while 41 or
// 31 is outside. A release outside raises nothing but still ends the press.
TEST_F(ButtonTest, PlainReleaseCountsUpToTheRightAndBottomEdges) {
  struct Case {
    int x, y;
    Log log;
  } cases[] = {
      {5, 5, {"sound soundButton", "go"}},
      {40, 30, {"sound soundButton", "go"}},
      {0, 0, {"sound soundButton", "go"}},
      {41, 30, {}},
      {40, 31, {}},
      {-1, 5, {}},
  };
  for (const Case& c : cases) {
    log.clear();
    auto* button = NewButton();
    button->OnMouseDown(5, 5, 0, 0, 0);
    EXPECT_TRUE(button->pressed);
    bool handled = false;
    button->OnMouseUp(c.x, c.y, 0, &handled);
    EXPECT_EQ(log, c.log) << c.x << "," << c.y;
    EXPECT_FALSE(button->pressed);
  }
}

// The steps share one button, so each press starts from the state the step before left. The
// release changes no state and raises the command wherever it lands, even at 500 or -20, unlike a
// plain button.
TEST_F(ButtonTest, ToggleFlipsOnPressAndRaisesOnEveryRelease) {
  auto* button = NewButton("autoPress=\"true\"");
  struct Step {
    int releaseX;
    bool pressed;
  } steps[] = {{5, true}, {500, false}, {-20, true}};
  for (const Step& s : steps) {
    log.clear();
    button->OnMouseDown(5, 5, 0, 0, 0);
    EXPECT_EQ(button->pressed, s.pressed);
    bool handled = false;
    button->OnMouseUp(s.releaseX, 5, 0, &handled);
    EXPECT_EQ(button->pressed, s.pressed);
    EXPECT_EQ(log, (Log{"sound soundButton", "go"}));
  }
}

// Thirty ticks of 10 ms hold five periods of 60 ms, hence five commands, none with a sound.
TEST_F(ButtonTest, HeldRepeatButtonRaisesSilentlyEachPeriodThenItsEndCommand) {
  auto* button = NewButton("raiseMultipleCommandsWhenPressed=\"true\" onMultipleCommandEnd=\"end\"");
  button->OnMouseDown(5, 5, 0, 0, 0);
  EXPECT_TRUE(button->pressed);
  EXPECT_TRUE(button->timerRunning);
  Hold(300);
  // More than 50 ms must pass: with 10 ms ticks the repeats come every 60 ms.
  EXPECT_EQ(log, (Log{"go", "go", "go", "go", "go"}));
  // The command carries the time that really passed, 60, and not the interval of 50.
  EXPECT_EQ(page.last.elapsedMs, 60);
  log.clear();
  bool handled = false;
  // The release lies far outside the button, yet the timer stops and the end command is raised. No
  // further "go" comes, since the repeats have already raised it.
  button->OnMouseUp(500, 500, 0, &handled);
  EXPECT_EQ(log, Log{"end"});
  EXPECT_FALSE(button->pressed);
  EXPECT_FALSE(button->timerRunning);
}

// Forty ms is less than the interval, so no repeat has come by the release. The release then
// raises the command itself, this time with the sound, so that a short tap is not lost.
TEST_F(ButtonTest, QuickRepeatTapRaisesOnceWithSoundThenItsEndCommand) {
  auto* button = NewButton("raiseMultipleCommandsWhenPressed=\"true\" onMultipleCommandEnd=\"end\"");
  button->OnMouseDown(5, 5, 0, 0, 0);
  Hold(40);
  bool handled = false;
  button->OnMouseUp(5, 5, 0, &handled);
  EXPECT_EQ(log, (Log{"sound soundButton", "go", "end"}));

  log.clear();
  // Without an end command the tap leaves nothing after "go", not even an empty entry.
  auto* noEnd = NewButton("raiseMultipleCommandsWhenPressed=\"true\"");
  Tap(noEnd);
  EXPECT_EQ(log, (Log{"sound soundButton", "go"}));
}

// The timer notices the disabled state by itself: the press ends and the timer stops with no
// release. The 200 ms would have been enough for three repeats.
TEST_F(ButtonTest, RepeatStopsWhenTheButtonIsDisabledWhileHeld) {
  auto* button = NewButton("raiseMultipleCommandsWhenPressed=\"true\"");
  button->OnMouseDown(5, 5, 0, 0, 0);
  button->enabled = false;
  Hold(200);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(button->pressed);
  EXPECT_FALSE(button->timerRunning);
}

TEST_F(ButtonTest, DisabledButtonRaisesNothingByStylusOrKey) {
  // The parent box takes Enter and blank for its own command: a disabled button leaves
  // them to it.
  auto* box = LoadXml<TPDAUIEngineElementBox>("<box onCommand=\"boxCommand\"/>");
  for (const char* mode : {"", "autoPress=\"true\"", "raiseMultipleCommandsWhenPressed=\"true\""}) {
    log.clear();
    auto* button = NewButton(std::string("enabled=\"false\" ") + mode, box);
    // The button sits inside the box, so an empty log also shows that the box did not take the tap
    // for its own command.
    Tap(button);
    // The wait gives the repeating mode time to raise something, had its timer been started.
    Hold(200);
    EXPECT_TRUE(log.empty()) << mode;
    EXPECT_FALSE(button->pressed) << mode;
    for (int key : {13, 32}) {
      bool down = false, up = false;
      Key(button, key, &down, &up);
      EXPECT_FALSE(button->pressed);
    }
    // One entry for each key: the box raises its command once for Enter and once for blank.
    EXPECT_EQ(log, (Log{"boxCommand", "boxCommand"})) << mode;
  }
}

// Keys bypass the special modes: a toggle button does not stay down and a repeating one starts no
// timer. Each key gives one command with its sound, and all three key events are reported as
// handled.
TEST_F(ButtonTest, EnterAndBlankActAsAPlainClickInEveryMode) {
  for (const char* mode : {"", "autoPress=\"true\"", "raiseMultipleCommandsWhenPressed=\"true\""}) {
    for (int key : {13, 32}) {
      log.clear();
      auto* button = NewButton(mode);
      bool down = false, suppress = false, character = false, up = false;
      button->OnKeyDown(key, &down, &suppress);
      EXPECT_TRUE(down);
      EXPECT_TRUE(button->pressed);
      EXPECT_FALSE(button->timerRunning);
      // The character event comes between down and up, and the button has to claim it as well.
      button->OnKeyChar(key, &character, &suppress, 0);
      EXPECT_TRUE(character);
      button->OnKeyUp(key, &up, 0);
      EXPECT_TRUE(up);
      EXPECT_FALSE(button->pressed);
      EXPECT_EQ(log, (Log{"sound soundButton", "go"})) << mode << " key " << key;
    }
  }
  log.clear();
  auto* button = NewButton();
  bool down = false, up = false;
  // Any other key, here 65, is left unhandled and raises nothing.
  Key(button, 65, &down, &up);
  EXPECT_FALSE(down);
  EXPECT_TRUE(log.empty());
}

// The box has a command of its own, so the empty log covers both elements: the right button
// neither clicks the button nor reaches its parent. The long press is refused as well.
TEST_F(ButtonTest, RightButtonIsIgnoredAndNotPassedOn) {
  auto* box = LoadXml<TPDAUIEngineElementBox>("<box onCommand=\"boxCommand\"/>");
  auto* button = NewButton("", box);
  button->OnMouseDown(5, 5, 1, 0, 0);
  EXPECT_FALSE(button->pressed);
  EXPECT_FALSE(box->pressed);
  bool handled = false;
  button->OnMouseUp(5, 5, 1, &handled);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(button->OnLongPress(5, 5, &handled));
  EXPECT_TRUE(log.empty());
}

// Press only sets the state; the sound and the command wait for Release, as with the stylus.
TEST_F(ButtonTest, PressAndReleaseInCodeClickTheButton) {
  auto* button = NewButton();
  button->Press();
  EXPECT_TRUE(button->pressed);
  EXPECT_TRUE(log.empty());
  button->Release();
  EXPECT_FALSE(button->pressed);
  EXPECT_EQ(log, (Log{"sound soundButton", "go"}));
}

// A caption character is 6 wide, so "OK" takes 12 and, with paddings, 16 x 18. With an image, its
// height replaces that of the caption, while the width is the larger of the two: the 10 x 8 icon
// gives 16 x 8, and at imageScale 3 it gives 30 x 24. The long caption has 21 characters, so 126 +
// 4 = 130 exceeds the background's 30. In the last case the limits raise 18 to 40 and cut 16 to
// 10.
TEST_F(ButtonTest, PreferredSizeComesFromTheBackgroundImageTheImageOrTheCaption) {
  auto background = SolidImage(30, 24, TColoresIG::F_Green);
  auto icon = SolidImage(10, 8, TColoresIG::F_Red);
  std::string backgroundName = ImageName(background.get());
  std::string iconName = ImageName(icon.get());
  struct Case {
    float scale;
    std::string attributes;
    int height;
    int width;
  } cases[] = {
      // Caption "OK": 12 x 10, paddings 2 + 2 and 4 + 4.
      {1.0f, "", 18, 16},
      {1.0f, "border=\"Solid 1 #000000\"", 20, 18},
      {1.0f, "image=\"" + iconName + "\"", 8, 16},
      {1.0f, "image=\"" + iconName + "\" imageScale=\"3\"", 24, 30},
      {1.0f, "image=\"" + iconName + "\" imageScale=\"1e30\"", 8, 16},  // unusable: as if absent
      {1.0f, "background=\"" + backgroundName + "\" image=\"" + iconName + "\"", 24, 30},
      {1.0f, "background=\"" + backgroundName + "\" label=\"A much longer caption\"", 24, 130},
      // Paddings 8 at scale 2 (the scaled defaults scaled again by Load).
      {2.0f, "image=\"" + iconName + "\" imageScale=\"1.5\"", 16, 28},
      {2.0f, "background=\"" + backgroundName + "\"", 48, 60},
      {1.0f, "minimumHeight=\"40\" maximumWidth=\"10\"", 40, 10},
  };
  for (const Case& c : cases) {
    // The scale goes first because paddings are scaled while the button is built.
    engine.skin.scale = c.scale;
    auto* button = NewButton(c.attributes);
    EXPECT_EQ(button->GetPreferredHeight(200), c.height) << c.scale << " " << c.attributes;
    EXPECT_EQ(button->GetPreferredWidth(200), c.width) << c.scale << " " << c.attributes;
  }
  engine.skin.scale = 1.0f;
}

// Disabled wins over pressed, and pressed over focused; hover has no image of its own. When a
// state's image is absent the normal one is used, turned grey if the button is disabled. The last
// case is the exception to the grey: a disabled button that is still pressed shows its pressed
// image unchanged.
TEST_F(ButtonTest, EachStateShowsItsOwnImage) {
  auto normal = SolidImage(4, 4, TColorIG(0x000011));
  auto pressedImage = SolidImage(4, 4, TColorIG(0x000022));
  auto focusImage = SolidImage(4, 4, TColorIG(0x000033));
  auto disabledImage = SolidImage(4, 4, TColorIG(0x000044));
  auto red = SolidImage(4, 4, TColoresIG::F_Red);
  std::string all = "image=\"" + ImageName(normal.get()) + "\" imagePressed=\"" +
                    ImageName(pressedImage.get()) + "\" imageFocus=\"" + ImageName(focusImage.get()) +
                    "\" imageDisabled=\"" + ImageName(disabledImage.get()) + "\"";
  std::string onlyImage = "image=\"" + ImageName(red.get()) + "\"";
  const TColorIG grey = TColorIG::FromRGB(76, 76, 76);  // luma of pure red
  struct Case {
    std::string attributes;
    bool enabled, pressed, focused, hover;
    TColorIG centre;
  } cases[] = {
      {all, true, false, false, false, 0x000011},
      {all, true, false, false, true, 0x000011},
      {all, true, true, false, false, 0x000022},
      {all, true, true, true, false, 0x000022},
      {all, true, false, true, false, 0x000033},
      {all, false, true, true, false, 0x000044},
      {onlyImage, false, false, false, false, grey},
      {onlyImage, true, true, true, false, TColoresIG::F_Red},
      {"image=\"" + ImageName(red.get()) + "\" imagePressed=\"" + ImageName(pressedImage.get()) + "\"", false,
       true, false, false, 0x000022},
  };
  for (const Case& c : cases) {
    // Doubling makes the image 8 x 8, which leaves room around it to test its edges.
    auto* button = NewButton(c.attributes + " imageScale=\"2\"");
    button->enabled = c.enabled;
    button->pressed = c.pressed;
    button->hover = c.hover;
    // Focus is held by the page and not by the button, so it is set there, while the other states
    // are fields of the button.
    page.focus = c.focused ? button : nullptr;
    Canvas canvas(40, 30);
    button->Paint(canvas.dc, 0, 0);
    // 4 x 4 at scale 2, centred in 40 x 30: (16, 11) to (24, 19).
    EXPECT_EQ(canvas.At(16, 11), c.centre) << c.enabled << c.pressed << c.focused << c.hover;
    EXPECT_EQ(canvas.At(23, 18), c.centre);
    // These two points lie one pixel outside opposite corners, so they catch an image that is
    // shifted or too large.
    EXPECT_NE(canvas.At(15, 11), c.centre);
    EXPECT_NE(canvas.At(24, 19), c.centre);
  }
  page.focus = nullptr;
}

// The corner lies in the 2-pixel white border of the pressed state. The centre must show the
// pressed colour, 0x22, and neither the focus colour 0x33 nor the normal 0x11.
TEST_F(ButtonTest, PressedFocusedButtonLaysThePressedBackgroundOverTheFocusOne) {
  auto* button = NewButton(
      "background=\"#000011\" backgroundFocus=\"#000033\" backgroundPressed=\"#000022\" "
      "borderPressed=\"Solid 2 #FFFFFF\"");
  page.focus = button;
  button->pressed = true;
  Canvas canvas(40, 30);
  button->Paint(canvas.dc, 0, 0);
  EXPECT_EQ(canvas.At(0, 0), TColoresIG::F_White);
  EXPECT_EQ(canvas.At(20, 15), TColorIG::FromRGB(0, 0, 0x22));
  page.focus = nullptr;
}

// Each state has its own colour, so the colour drawn tells which state was chosen. The first five
// cases give the order: disabled, pressed, focused, hovered, normal. "Auto" depends on the reading
// direction, with 0x26 from right to left and 0x24 otherwise. The ellipsis adds 0x40000 to the
// other flags.
TEST_F(ButtonTest, CaptionColourAndFlagsFollowStateAlignmentAndPack) {
  std::string colours =
      "foreground=\"#000001\" foregroundPressed=\"#000002\" foregroundDisabled=\"#000003\" "
      "foregroundFocus=\"#000004\" foregroundHover=\"#000005\" ";
  struct Case {
    std::string attributes;
    bool rtl, enabled, pressed, focused, hover;
    int state;
    int flags;
  } cases[] = {
      {"", false, true, false, false, false, StateNormal, 0x25},
      {"", false, true, false, false, true, StateHover, 0x25},
      {"", false, true, false, true, true, StateFocus, 0x25},
      {"", false, true, true, true, true, StatePressed, 0x25},
      {"", false, false, true, true, true, StateDisabled, 0x25},
      {"align=\"End\" pack=\"End\"", false, true, false, false, false, StateNormal, 0x2A},
      {"align=\"Start\" pack=\"Start\"", false, true, false, false, false, StateNormal, 0},
      {"align=\"Auto\"", true, true, false, false, false, StateNormal, 0x26},
      {"align=\"Auto\"", false, true, false, false, false, StateNormal, 0x24},
      {"align=\"AutoInvert\"", false, true, false, false, false, StateNormal, 0x24},
      {"align=\"Stretch\" wordEllipsis=\"true\"", false, true, false, false, false, StateNormal, 0x40024},
  };
  for (const Case& c : cases) {
    // The direction is set before the button is loaded and painted, so both steps see the same
    // value.
    engine.skin.rtl = c.rtl;
    auto* button = NewButton(colours + c.attributes);
    button->enabled = c.enabled;
    button->pressed = c.pressed;
    button->hover = c.hover;
    page.focus = c.focused ? button : nullptr;
    Canvas canvas(40, 30);
    button->Paint(canvas.dc, 0, 0);
    SCOPED_TRACE(c.attributes);
    EXPECT_EQ(LastText().color, button->foreground[c.state]);
    EXPECT_EQ(LastText().flags, c.flags);
    // The caption gets the 40 x 30 box less its paddings, 2 at each side and 4 above and below,
    // whatever the alignment.
    EXPECT_EQ(LastText().rect, TRectIG(2, 4, 38, 26));
  }
  engine.skin.rtl = false;
  page.focus = nullptr;
}

// Size 3 is the smallest that is drawn here; at 2 the caption is left out.
TEST_F(ButtonTest, CaptionIsSkippedWhenEmptyOrTooSmall) {
  struct Case {
    std::string attributes;
    bool drawn;
  } cases[] = {{"fontSize=\"2\"", false},
               {"fontSize=\"3\"", true},
               {"label=\"\"", false},
               {"fontUpperCase=\"true\" label=\"ok\"", true}};
  for (const Case& c : cases) {
    // Text drawn in an earlier case would otherwise count for this one.
    engine.drawn.clear();
    auto* button = NewButton(c.attributes);
    Canvas canvas(40, 30);
    button->Paint(canvas.dc, 0, 0);
    EXPECT_EQ(!engine.drawn.empty(), c.drawn) << c.attributes;
  }
  // This reads the text of the last case, so the upper-case caption has to stay at the end of the
  // table.
  EXPECT_EQ(LastText().text, "OK");
}

}  // namespace
}  // namespace widgets_test
