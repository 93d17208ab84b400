// The lane row: when it is drawn, how a long lane text is cut around the lanes to take,
// where each picture lands, and taps only while lanes show.
#include <gtest/gtest.h>

#include <string>

#include "app/ControlsFixture.h"
#include "app/UserControlLanes.h"
#include "platform/engine/painters/LanePictures.h"

namespace app_test {
namespace {

TEST(LaneText, ALongTextIsCutAroundTheLanesToTake) {
  const struct {
    const char* lanes;
    const char* shown;
  } cases[] = {
      {"#a1B1c", "a1B1c"},                 // the mark dropped
      {"A1b1c1d1e1", "A1b1c1d1e1"},        // ten characters: never cut
      {"a1B1c1d1e1f", "a1B1c1d)"},         // the only marked lane at 2: cut after 7
      {"A1B1C1D1e1f1g", "A1B1C1D)"},       // marked lanes up to 6: cut after 7
      {"a1b1C1D1E1f1g", "a1b1C1D1E)"},     // marked lanes up to 8 nearer the start: 9 closes
      {"a1b1c1d1e1F", "(e1F"},             // a late marked lane: the head cut 3 before it
      {"#a1b1c1d1e1F", "(e1F"},            // the mark does not count
      {"a1b1c1d1e1f1g", "a1b1c1d1e1f1g"},  // no lane to take: as it is
      {"aB1c1d1e1f1g", "aB1c1d1e1f1g"},    // a capital inside a lane marks nothing
      {"A1b1c1d1e1f", "A1b1c1d)"},         // first at the very start
      {"a1b1C1d1e1f", "a1b1C1d)"},         // 4 < 11 - 4: the tail is cut
  };
  for (const auto& c : cases) EXPECT_EQ(TUserControlLanes::Shown(c.lanes), c.shown) << c.lanes;
}

class LanesControl : public ControlsTest {
 protected:
  LanesControl() {
    ShowElement(
        "<usercontrol type=\"usercontrolLanes\" id=\"lanes\" left=\"8\" top=\"8\" width=\"220\" "
        "height=\"20\"/>");
    lanes = Find<TUserControlLanes>("lanes");
    lanes->SetBounds(8, 8, 220, 20);
    lanes->isClickable = true;
  }
  std::string Drawn() {
    std::string text;
    for (const auto& d : lanes->drawn) text += d.character;
    return text;
  }

  TUserControlLanes* lanes = nullptr;
};

TEST_F(LanesControl, DrawnOnlyNearAManoeuvreWithALaneText) {
  const struct {
    double distance;
    const char* text;
    bool shown;
  } cases[] = {{0, "a1B1c", false},   {0.00005, "a1B1c", false}, {0.0001, "a1B1c", true},
               {1000, "a1B1c", true}, {1000.5, "a1B1c", false},  {500, "", false},
               {-1, "a1B1c", false}};
  for (const auto& c : cases) {
    fields.Set(kCampoDistManiobra, c.distance);
    fields.Set(kCampoCarriles, 0, c.text);
    lanes->height = 20;
    Paint();
    EXPECT_EQ(lanes->showing, c.shown) << c.distance << " '" << c.text << "'";
    EXPECT_EQ(lanes->drawn.empty(), !c.shown);
  }
}

TEST_F(LanesControl, ClearedGuidanceKeepsWhatWasShowing) {
  fields.Set(kCampoDistManiobra, 200);
  fields.Set(kCampoCarriles, 0, "a1B");
  Paint();
  ASSERT_TRUE(lanes->showing);
  app->engine.config.showLaneGuidance = false;
  fields.Set(kCampoDistManiobra, 5000);
  Paint();
  EXPECT_TRUE(lanes->showing);
  EXPECT_TRUE(lanes->drawn.empty()) << "nothing drawn";
}

// Lanes 32 and separators 4 pixels wide (times the scale), one after the other; the marked
// lane is the white arrow on the blue tile.
TEST_F(LanesControl, ThreeLanesTwoSeparatorsAndTheLaneToTake) {
  fields.Set(kCampoDistManiobra, 120);
  fields.Set(kCampoCarriles, 0, "#a1B1c");
  Paint();
  ASSERT_EQ(Drawn(), "a1B1c");
  const int big = S(32), small = S(4);
  const int x0 = lanes->drawn[0].rect.left;
  const int expected[] = {x0, x0 + big, x0 + big + small, x0 + 2 * big + small, x0 + 2 * big + 2 * small};
  for (size_t i = 0; i < 5; i++) EXPECT_EQ(lanes->drawn[i].rect.left, expected[i]) << i;
  EXPECT_EQ(lanes->drawn[2].rect.Width(), big);
  EXPECT_EQ(lanes->drawn[1].rect.Width(), small);
  EXPECT_EQ(lanes->height, big) << "the control takes the pictures' height";
  EXPECT_GT(CountNear(lanes->drawn[2].rect, 0x1976D2, 60), CountNear(lanes->drawn[0].rect, 0x1976D2, 60))
      << "the lane to take stands out";
}

TEST_F(LanesControl, LettersOfOneLaneShareTheirPlaceAndAMissingPictureLeavesNoGap) {
  ASSERT_EQ(LanePicture('z'), nullptr);
  fields.Set(kCampoDistManiobra, 120);
  fields.Set(kCampoCarriles, 0, "ab1z1c");
  Paint();
  ASSERT_EQ(Drawn(), "ab11c");
  EXPECT_EQ(lanes->drawn[0].rect.left, lanes->drawn[1].rect.left) << "a and b are one lane";
  EXPECT_EQ(lanes->drawn[3].rect.left, lanes->drawn[2].rect.left) << "the two separators touch";
  EXPECT_EQ(lanes->drawn[4].rect.left, lanes->drawn[3].rect.left + S(4));
}

TEST_F(LanesControl, TapsReachItOnlyWhileItShowsLanes) {
  TRectIG rect = lanes->GetScreenRect();
  fields.Set(kCampoDistManiobra, 5000);
  fields.Set(kCampoCarriles, 0, "a1B");
  Paint();
  EXPECT_EQ(lanes->HitTest(lanes->left + 2, lanes->top + 2), nullptr);
  fields.Set(kCampoDistManiobra, 100);
  Paint();
  EXPECT_EQ(lanes->HitTest(lanes->left + 2, lanes->top + 2), lanes);
  EXPECT_EQ(screen->HitTest(rect.left + 2, rect.top + 2), lanes);
}

}  // namespace
}  // namespace app_test
