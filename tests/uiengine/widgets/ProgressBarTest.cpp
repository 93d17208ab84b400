// Progress bars: the fill of each direction in pixels, the value bounded by the limits
// with the fill over the maximum, image parts, the cards of a strip, settings that would
// divide by zero, the activity timer on the manual clock, preferred sizes and the record.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "uiengine/widgets/ProgressBar.h"

namespace widgets_test {
namespace {

// The default foreground of a bar, so bars created without a colour can be measured by it.
const TColorIG kBar = TColoresIG::F_LtBlue;

class ProgressBarTest : public WidgetTest {
 protected:
  TPDAUIEngineElementProgressBar* NewBar(const std::string& attributes, int w, int h) {
    auto* bar = LoadXml<TPDAUIEngineElementProgressBar>("<progressbar " + attributes + "/>");
    // Bounds are set after loading, so the painted size comes from w and h and not from the bar's
    // preferred size.
    bar->SetBounds(0, 0, w, h);
    return bar;
  }
  // Pixels of the bar colour in the middle row and column.
  struct Fill {
    int row;
    int column;
  };
  // Gives the length of the fill but not the side it starts from; tests that care about the side
  // look at single pixels. The row is for horizontal bars, the column for vertical ones.
  Fill PaintFill(TPDAUIEngineElementProgressBar* bar, TColorIG colour = kBar) {
    Canvas canvas(bar->width, bar->height);
    bar->Paint(canvas.dc, 0, 0);
    return {canvas.CountInRow(bar->height / 2, colour), canvas.CountInColumn(bar->width / 2, colour)};
  }
};

TEST_F(ProgressBarTest, EachDirectionFillsFromItsOwnSide) {
  struct Case {
    std::string direction;
    int w, h;
    // The two points lie on either side of the fill's edge. With 30 of 100 pixels filled,
    // LeftToRight covers x 0..29 and RightToLeft x 70..99.
    TPointIG filled, empty;
  } cases[] = {
      {"LeftToRight", 100, 10, {29, 5}, {30, 5}},
      {"RightToLeft", 100, 10, {70, 5}, {69, 5}},
      {"BottomToTop", 10, 100, {5, 70}, {5, 69}},
      {"TopToBottom", 10, 100, {5, 29}, {5, 30}},
  };
  for (const Case& c : cases) {
    auto* bar = NewBar("value=\"30\" direction=\"" + c.direction + "\"", c.w, c.h);
    Canvas canvas(c.w, c.h);
    bar->Paint(canvas.dc, 0, 0);
    SCOPED_TRACE(c.direction);
    EXPECT_EQ(canvas.At(c.filled.x, c.filled.y), kBar);
    EXPECT_NE(canvas.At(c.empty.x, c.empty.y), kBar);
    bool horizontal = c.w > c.h;
    // The total along the bar rules out stray pixels that the two points would miss.
    EXPECT_EQ(horizontal ? canvas.CountInRow(5, kBar) : canvas.CountInColumn(5, kBar), 30);
  }
}

TEST_F(ProgressBarTest, BottomToTopBarSitsOnePixelLeftAndStepsByTheIncrement) {
  auto* bar = NewBar("value=\"50\" increment=\"10\" direction=\"BottomToTop\"", 10, 95);
  Canvas canvas(10, 95);
  bar->Paint(canvas.dc, 0, 0);
  // Half of 95 is 47, and whole steps of 10 leave 40.
  EXPECT_EQ(canvas.CountInColumn(5, kBar), 40);  // 47 rounded down to a multiple of 10
  EXPECT_EQ(canvas.At(0, 94), kBar);
  // The fill ends one column early: x 0 is covered and x 9 is not.
  EXPECT_NE(canvas.At(9, 94), kBar);
  // An increment of 0 turns the stepping off, so the plain 47 remains.
  auto* exact = NewBar("value=\"50\" increment=\"0\" direction=\"BottomToTop\"", 10, 95);
  EXPECT_EQ(PaintFill(exact).column, 47);
}

TEST_F(ProgressBarTest, ValueIsBoundedByTheLimitsButFillsOverTheMaximum) {
  // The bar is 100 wide, so the fill reads as a percentage of the maximum: 25 of 50 gives 50. The
  // minimum isn't subtracted, as the first row shows: 20 with a minimum of 20 fills 20, not 0.
  // Negative values and a maximum of 0 fill nothing.
  struct Case {
    std::string attributes;
    int value;
    int fill;
  } cases[] = {
      {"value=\"10\" minimumValue=\"20\"", 20, 20},
      {"value=\"150\"", 100, 100},
      {"value=\"25\" maximumValue=\"50\"", 25, 50},
      {"value=\"-5\" minimumValue=\"-10\"", -5, 0},
      {"value=\"5\" maximumValue=\"0\"", 0, 0},
      {"value=\"-5\" minimumValue=\"-10\" maximumValue=\"0\"", -5, 0},
  };
  for (const Case& c : cases) {
    auto* bar = NewBar(c.attributes, 100, 10);
    EXPECT_EQ(PaintFill(bar).row, c.fill) << c.attributes;
    // Read after the paint, so this also shows that painting leaves the bounded value in place.
    EXPECT_EQ(bar->value, c.value) << c.attributes;
  }
}

TEST_F(ProgressBarTest, ImageBarsShowTheMatchingPartOfTheImage) {
  // Left half red, right half green; bottom half red, top half green for vertical bars.
  auto horizontal = SolidImage(100, 10, TColoresIG::F_Green);
  // Two halves of different colour make it visible which part of the image was taken, not just how
  // much.
  for (int y = 0; y < 10; y++)
    for (int x = 0; x < 50; x++) horizontal->PutPixel(x, y, TColoresIG::F_Red);
  auto vertical = SolidImage(10, 100, TColoresIG::F_Green);
  for (int y = 50; y < 100; y++)
    for (int x = 0; x < 10; x++) vertical->PutPixel(x, y, TColoresIG::F_Red);
  std::string h = "image=\"" + ImageName(horizontal.get()) + "\" ";
  std::string v = "image=\"" + ImageName(vertical.get()) + "\" ";
  struct Case {
    std::string attributes;
    int w, h;
    // The image stays in place and the fill uncovers it. RightToLeft at 70 covers x 30..99, and
    // the colours still change between 49 and 50 as in the image itself; x 29 is the first pixel
    // outside.
    TPointIG red, green, empty;
  } cases[] = {
      {h + "value=\"70\"", 100, 10, {49, 5}, {50, 5}, {70, 5}},
      {h + "value=\"70\" direction=\"RightToLeft\"", 100, 10, {49, 5}, {50, 5}, {29, 5}},
      {v + "value=\"70\" increment=\"0\" direction=\"BottomToTop\"", 10, 100, {4, 50}, {4, 49}, {4, 29}},
      {v + "value=\"70\" increment=\"0\" direction=\"TopToBottom\"", 10, 100, {5, 50}, {5, 49}, {5, 70}},
  };
  for (const Case& c : cases) {
    auto* bar = NewBar(c.attributes, c.w, c.h);
    Canvas canvas(c.w, c.h);
    bar->Paint(canvas.dc, 0, 0);
    SCOPED_TRACE(c.attributes);
    EXPECT_EQ(canvas.At(c.red.x, c.red.y), TColoresIG::F_Red);
    EXPECT_EQ(canvas.At(c.green.x, c.green.y), TColoresIG::F_Green);
    EXPECT_EQ(canvas.At(c.empty.x, c.empty.y), TColoresIG::F_Black);
  }
}

TEST_F(ProgressBarTest, ImageCardsPickOneCardOnAHundredScale) {
  const TColorIG colours[] = {0x000010, 0x000020, 0x000030, 0x000040, 0x000050};
  auto strip = SolidImage(100, 10, TColoresIG::F_Black);
  // Five cards of 20 pixels, each in its own colour, so the colour found tells the card.
  for (int card = 0; card < 5; card++)
    for (int y = 0; y < 10; y++)
      for (int x = 0; x < 20; x++) strip->PutPixel(card * 20 + x, y, colours[card]);
  std::string image = "direction=\"ImageCards\" image=\"" + ImageName(strip.get()) + "\" ";
  // With five cards each stands for 100 / 5 = 20 values: 19 gives card 0, 20 gives card 1, and 100
  // would give 5 but is held at the last, 4. The maximum plays no part: 500 of 1000 is also held
  // at 4, not placed in the middle. With three cards 100 / 3 is 33 in whole numbers, so 66 gives
  // card 2.
  struct Case {
    std::string attributes;
    int card;
  } cases[] = {
      {"value=\"100\"", 4},
      {"value=\"19\"", 0},
      {"value=\"20\"", 1},
      {"value=\"99\"", 4},
      {"value=\"500\" maximumValue=\"1000\"", 4},
      {"value=\"66\" imageCardsCount=\"3\"", 2},
  };
  for (const Case& c : cases) {
    auto* bar = NewBar(image + c.attributes, 20, 10);
    Canvas canvas(20, 10);
    bar->Paint(canvas.dc, 0, 0);
    EXPECT_EQ(canvas.At(0, 0), colours[c.card]) << c.attributes;
    // Opposite corners must match, so no neighbouring card shows at the edge.
    EXPECT_EQ(canvas.At(19, 9), colours[c.card]) << c.attributes;
  }
}

TEST_F(ProgressBarTest, SettingsWithoutAShareDrawNoFill) {
  auto strip = SolidImage(100, 10, TColoresIG::F_Red);
  std::string image = "image=\"" + ImageName(strip.get()) + "\" ";
  // A maximum or a card count of 0 would be a divisor. With 101 cards the whole-number share 100 /
  // 101 is 0 as well, and a negative count has no card to pick.
  for (const char* attributes : {"value=\"50\" maximumValue=\"0\" minimumValue=\"0\"",
                                 "value=\"50\" direction=\"ImageCards\" imageCardsCount=\"0\"",
                                 "value=\"50\" direction=\"ImageCards\" imageCardsCount=\"101\"",
                                 "value=\"50\" direction=\"ImageCards\" imageCardsCount=\"-3\"",
                                 "value=\"50\" maximumValue=\"0\" direction=\"BottomToTop\""}) {
    auto* bar = NewBar(image + attributes, 20, 20);
    EXPECT_EQ(PaintFill(bar, TColoresIG::F_Red).row, 0) << attributes;
    // Without its image the same bar goes through the plain colour fill, which must cope with the
    // same settings.
    bar->image = nullptr;
    EXPECT_EQ(PaintFill(bar).row, 0) << attributes;
  }
  // A bar without any area must also get through a paint.
  auto* empty = NewBar("value=\"50\"", 0, 0);
  EXPECT_EQ(PaintFill(empty).row, 0);
}

TEST_F(ProgressBarTest, TimerCyclesTheValueUpToAHundredAndBackToZero) {
  auto* bar = NewBar("value=\"90\" timerInterval=\"50\"", 100, 10);
  bar->StartTimer();
  std::vector<int> values;
  for (int i = 0; i < 4; i++) {
    // A tick of 60 ms is just over the interval of 50, so the timer fires once for each tick.
    engine.Tick(60);
    values.push_back(bar->value);
  }
  // The value grows by 5 and stays at 100 for one period before it starts again at 0.
  EXPECT_EQ(values, (std::vector<int>{95, 100, 0, 5}));
  bar->StopTimer();
  // After the stop the clock goes on but the value stays where it was.
  engine.Tick(60);
  EXPECT_EQ(bar->value, 5);
}

TEST_F(ProgressBarTest, PreferredSizes) {
  auto image = SolidImage(20, 8, TColoresIG::F_Red);
  std::string name = ImageName(image.get());
  struct Case {
    float scale;
    std::string attributes;
    // Text is 6 wide and 10 high per letter, and the height has a default minimum of 16. Three
    // lines in a border of 1 give 30 + 2 = 32 by 18 + 2 = 20. The 20 by 8 image at factor 3 gives
    // 24 + 2 = 26 by 60 + 2 = 62. In the last row only the skin's scale of 2 counts: 16 by 40.
    int height, width;
  } cases[] = {
      {1.0f, "label=\"abc\"", 16, 18},
      {1.0f, "label=\"abc\" paddingTop=\"5\" paddingLeft=\"4\"", 16, 22},
      {1.0f, "label=\"one\ntwo\nsix\" border=\"Solid 1 #000000\"", 32, 20},
      {1.0f, "image=\"" + name + "\"", 16, 20},
      {1.0f, "image=\"" + name + "\" imageScale=\"3\" border=\"Solid 1 #000000\"", 26, 62},
      {1.0f, "image=\"" + name + "\" direction=\"ImageCards\"", 16, 16},
      {1.0f, "direction=\"ImageCards\" maximumHeight=\"10\"", 10, 16},
      // The image factor is ignored above scale 1.5.
      {2.0f, "image=\"" + name + "\" imageScale=\"3\" minimumHeight=\"1\" minimumWidth=\"1\"", 16, 40},
  };
  for (const Case& c : cases) {
    // Must come before NewBar, since loading already takes the scale into account.
    engine.skin.scale = c.scale;
    auto* bar = NewBar(c.attributes, 10, 10);
    EXPECT_EQ(bar->GetPreferredHeight(200), c.height) << c.scale << " " << c.attributes;
    EXPECT_EQ(bar->GetPreferredWidth(200), c.width) << c.scale << " " << c.attributes;
  }
  engine.skin.scale = 1.0f;
}

TEST_F(ProgressBarTest, DirectionWordsAndCompiledRecord) {
  struct Case {
    const char* word;
    // The words are case sensitive, and an unknown one falls back to LeftToRight, as "bottomToTop"
    // does.
    int direction;
  } cases[] = {{"LeftToRight", 0}, {"RightToLeft", 1}, {"TopToBottom", 2},
               {"BottomToTop", 3}, {"ImageCards", 4},  {"bottomToTop", 0}};
  for (const Case& c : cases)
    EXPECT_EQ(NewBar(std::string("direction=\"") + c.word + "\"", 10, 10)->direction, c.direction) << c.word;

  // All numbers differ from one another, so two fields swapped in the record would be noticed.
  auto* bar = NewBar(
      "value=\"7\" minimumValue=\"-3\" maximumValue=\"70\" direction=\"BottomToTop\" increment=\"2\" "
      "imageCardsCount=\"9\" imageScale=\"1.25\"",
      10, 10);
  EXPECT_EQ(bar->foreground[StateNormal], kBar);
  EXPECT_EQ(bar->minimumHeight, 16);
  auto* copy = RoundTrip<TPDAUIEngineElementProgressBar>(bar);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->value, 7);
  EXPECT_EQ(copy->minimumValue, -3);
  EXPECT_EQ(copy->maximumValue, 70);
  EXPECT_EQ(copy->direction, ProgressBottomToTop);
  EXPECT_EQ(copy->increment, 2);
  EXPECT_EQ(copy->imageCardsCount, 9);
  EXPECT_FLOAT_EQ(copy->imageScale, 1.25f);

  // Just above the limit of 1.5, the bar's own image factor is dropped at loading and reads 0.
  engine.skin.scale = 1.6f;
  EXPECT_EQ(NewBar("imageScale=\"1.25\"", 10, 10)->imageScale, 0.0f);
  engine.skin.scale = 1.0f;
}

}  // namespace
}  // namespace widgets_test
