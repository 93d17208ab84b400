// The scale bar, the map status and the slider that shows one of them: the setting that
// blanks the bar, a bar cut to the control's maximum width, the checkerboard in pixels, the
// status fields' cases and the slider moving only when a status comes or goes.
#include <gtest/gtest.h>

#include "app/ControlsFixture.h"
#include "app/UserControlMapScale.h"
#include "app/UserControlMapScaleOrStatus.h"
#include "app/UserControlMapStatus.h"
#include "uiengine/elements/SliderBox.h"
#include "uiengine/widgets/ProgressBar.h"

namespace app_test {
namespace {

// Exercises three map controls by building each from markup, setting engine configuration or
// status fields, and then checking painted pixels or the state the controls keep. The scale tests
// share one helper that gives the control known bounds and a red background, and most of them read
// the bar's rectangle only after a paint, since painting fills it in. The status fields are tested
// by calling the refresh directly, while the slider test changes the same fields and lets a paint
// pick them up.
constexpr uint32_t kDarkGrey = 0x282828;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;

class MapScaleControls : public ControlsTest {
 protected:
  // Red occurs nowhere in the checkerboard, so red pixels show whether the background was painted.
  // The bounds are set again after the element is shown, so the tests get the requested size
  // whatever the layout gave.
  TUserControlMapScale* ShowScale(int width, int height) {
    ShowElement("<usercontrol type=\"usercontrolMapScale\" id=\"scale\" left=\"10\" top=\"10\" width=\"" +
                std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"/>");
    auto* scale = Find<TUserControlMapScale>("scale");
    scale->SetBounds(10, 10, width, height);
    scale->background[StateNormal].kind = BackgroundColor;
    scale->background[StateNormal].color = TColorIG::FromRGB(0xFF, 0, 0);
    return scale;
  }
};

TEST_F(MapScaleControls, SettingZeroPaintsNothingNotEvenTheBackground) {
  TUserControlMapScale* scale = ShowScale(200, 40);
  app->engine.config.showMapScale = 0;
  Paint();
  EXPECT_EQ(CountNear(scale->GetScreenRect(), kRed, 10), 0);
  EXPECT_TRUE(scale->barRect.IsEmpty());
  // The same control must paint again once the setting returns; this ties the zero count above to
  // the setting and not to a control that never draws.
  app->engine.config.showMapScale = 1;
  Paint();
  EXPECT_GT(CountNear(scale->GetScreenRect(), kRed, 10), 0);
  EXPECT_FALSE(scale->barRect.IsEmpty());
}

// The engine's bar is as long as its round distance allows; the control cuts it to its
// maximum width and puts it against the content's right edge, under its text.
TEST_F(MapScaleControls, ALongBarIsCutToTheMaximumWidthAndRightAligned) {
  TUserControlMapScale* scale = ShowScale(220, 40);
  scale->maximumWidth = 41;
  Paint();
  TRectIG content = scale->GetScreenRect();
  // A border takes room only when it has a style, so its width counts as 0 for BorderNone.
  int b = scale->border[StateNormal].style == BorderNone ? 0 : scale->border[StateNormal].width;
  // Negative amounts shrink the rectangle on each side by border plus padding, leaving the content
  // area.
  content.Inflate(-(b + scale->padding.left), -(b + scale->padding.top), -(b + scale->padding.right),
                  -(b + scale->padding.bottom));
  TRectIG bar = scale->barRect;
  ASSERT_FALSE(bar.IsEmpty());
  EXPECT_EQ(bar.right, content.right);
  EXPECT_EQ(bar.right - bar.left, 41);
  EXPECT_EQ(bar.top, content.top + scale->font.size);
  EXPECT_EQ(bar.bottom, scale->GetScreenRect().bottom) << "the engine's bar ends at the control's bottom";
}

// Two rows of four cells on the bar, dark grey and the foreground (white) alternating, and
// a dark grey outline on all four edges.
TEST_F(MapScaleControls, TheBarIsACheckerboardInADarkOutline) {
  for (int width : {220, 121}) {
    SCOPED_TRACE(width);
    TUserControlMapScale* scale = ShowScale(width, 40);
    scale->maximumWidth = 81;
    Paint();
    TRectIG bar = scale->barRect;
    ASSERT_FALSE(bar.IsEmpty());
    int inner = bar.bottom - 1 - bar.top;  // the bar before its outline's last row
    // The rows are half the inner height plus one: an inner height of 20 gives 11, so the samples
    // fall 5 and 16 rows below the top.
    int half = inner / 2 + 1;
    int quarter = (bar.right - bar.left) / 4;
    for (int row = 0; row < 2; row++) {
      for (int cell = 0; cell < 4; cell++) {
        // Samples the centre of each cell, away from the seams where integer division may shift an
        // edge by a pixel. A bar 81 wide has quarters of 20, so the samples lie at 10, 30, 50 and
        // 70.
        int x = bar.left + cell * quarter + quarter / 2;
        int y = bar.top + row * half + half / 2;
        uint32_t expected = (row + cell) % 2 == 0 ? kDarkGrey : kWhite;
        EXPECT_TRUE(Near(Pixel(x, y), expected, 8))
            << "row " << row << " cell " << cell << std::hex << " " << Pixel(x, y);
      }
    }
    int middleX = (bar.left + bar.right) / 2, middleY = (bar.top + bar.bottom) / 2;
    // The outline includes the coordinates bar.right and bar.bottom themselves. The 3 pixels added
    // to the middle keep the top and bottom samples off the seam between the second and third
    // cells.
    for (auto [x, y] : {std::pair{bar.left, middleY},
                        {bar.right, middleY},
                        {middleX + 3, bar.top},
                        {middleX + 3, bar.bottom}})
      EXPECT_TRUE(Near(Pixel(x, y), kDarkGrey, 8)) << x << "," << y;
  }
}

TEST_F(MapScaleControls, PreferredHeightIsOneAndAHalfLinesOfTheLabel) {
  TUserControlMapScale* scale = ShowScale(200, 40);
  // Wide limits leave the computed height unclamped for the first check.
  scale->minimumHeight = 0;
  scale->maximumHeight = 1000;
  int frame = 2 * scale->border[StateNormal].width + scale->padding.top + scale->padding.bottom;
  int lineA = ui().MeasureText(scale->font, "A", 1024, 0).cy;
  // The product is truncated: a line of 13 pixels gives 19, not 19.5.
  EXPECT_EQ(scale->GetPreferredHeight(200), frame + static_cast<int>(1.5 * lineA))
      << "an empty label measures A";
  // The maximum caps the whole height, frame included.
  scale->maximumHeight = frame + 3;
  EXPECT_EQ(scale->GetPreferredHeight(200), frame + 3);
}

TEST_F(MapScaleControls, TheStatusFieldsGiveTheLabelAndTheBar) {
  ShowElement("<usercontrol type=\"usercontrolMapStatus\" id=\"status\" width=\"120\" height=\"30\"/>");
  auto* status = Find<TUserControlMapStatus>("status");
  // A text in field 2206 wins over the flags and the progress. Without one, the progress text is
  // the label, and failing that, flags 23 and 0x1F give "Loading maps" but 7, which lacks bit 16,
  // gives nothing. The bar takes the number that goes with the label, truncated (37.6 becomes 37);
  // with a label but a number of 0 or 100 it stands at 25, and without a label at 0.
  const struct {
    double flags;
    const char* text;  // field 2206; null: no value
    double textNumber;
    double progress;  // field 2103
    const char* progressText;
    const char* label;
    int bar;
  } cases[] = {
      {23, nullptr, 0, 0, "", "Loading maps", 25},
      {0x1F, nullptr, 0, 100, "", "Loading maps", 25},
      {23, nullptr, 0, 37.6, "37 %", "37 %", 37},
      {7, nullptr, 0, 0, "", "", 0},
      {0, "Indexing", 0, 0, "", "Indexing", 25},
      {0, "Indexing 40 %", 40, 100, "", "Indexing 40 %", 40},
      {23, "Indexing 40 %", 40, 0, "", "Indexing 40 %", 40},
      {0, "Reading", 100, 0, "", "Reading", 25},
      {0, nullptr, 0, 0, "", "", 0},
      {0, nullptr, 0, 99.9, "99.9 %", "99.9 %", 99},
  };
  for (const auto& c : cases) {
    fields.Set(kCampoEstadoMapa, c.flags);
    // Removes the text left by the previous case, so a null entry means no value at all and not an
    // empty string.
    fields.Forget(kCampoTextoEstado);
    if (c.text != nullptr) fields.Set(kCampoTextoEstado, c.textNumber, c.text);
    fields.Set(kCampoProgreso, c.progress, c.progressText);
    bool shown = status->RefreshStatus();
    SCOPED_TRACE(testing::Message() << c.flags << " / " << (c.text ? c.text : "-") << " / " << c.progress);
    EXPECT_STREQ(status->valueLabel->label.c_str(), c.label);
    EXPECT_EQ(status->progressBar->value, c.bar);
    // The refresh returns whether there is a label to show.
    EXPECT_EQ(shown, c.label[0] != '\0');
  }
}

TEST_F(MapScaleControls, TheSliderMovesOnlyWhenAStatusComesOrGoes) {
  ShowElement("<usercontrol type=\"usercontrolMapScaleOrStatus\" id=\"both\" width=\"120\" height=\"30\"/>");
  auto* both = Find<TUserControlMapScaleOrStatus>("both");
  ASSERT_NE(both->slider, nullptr);
  ASSERT_NE(both->scale, nullptr);
  ASSERT_NE(both->status, nullptr);
  // Both fields are set before the first paint, so the slider starts on card 0, the scale, with no
  // status pending.
  fields.Set(kCampoEstadoMapa, 0);
  fields.Set(kCampoProgreso, 0);
  Paint();
  EXPECT_EQ(both->slider->layoutCardIndex, 0);
  EXPECT_FALSE(both->slider->timerRunning) << "no status: no slide";

  RunFor(100);  // the slider takes a slide begun at the engine's tick 0 for none
  fields.Set(kCampoEstadoMapa, 23);
  Paint();
  EXPECT_EQ(both->slider->layoutCardIndex, 1);
  EXPECT_TRUE(both->slider->timerRunning) << "the status slides in";
  // Long enough for the slide to end; the paint after it sees the same status and must not start
  // another.
  RunFor(2000);
  Paint();
  EXPECT_EQ(both->slider->layoutCardIndex, 1);
  EXPECT_FALSE(both->slider->timerRunning) << "a status that stays starts no slide";
  // The previous index is -1 when no slide is under way, and names the card being left during one,
  // as the 1 below shows.
  EXPECT_EQ(both->slider->previousIndex, -1);

  fields.Set(kCampoEstadoMapa, 0);
  Paint();
  EXPECT_EQ(both->slider->layoutCardIndex, 0);
  EXPECT_TRUE(both->slider->timerRunning) << "the scale slides back";
  EXPECT_EQ(both->slider->previousIndex, 1);
}

}  // namespace
}  // namespace app_test
