// Image elements: where the image box puts its image for each placement (the bottom
// placement included), the animated box's frames on the manual clock over hours, strips
// and frame or cell indexes that never read outside the image, the image list's cells,
// the zoomable box's zoom steps, limits and panning, and the compiled records.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "uiengine/widgets/ImageAnimatedBox.h"
#include "uiengine/widgets/ImageBox.h"
#include "uiengine/widgets/ImageList.h"
#include "uiengine/widgets/ImageZoomeableBox.h"

namespace widgets_test {
namespace {

// The same value as the first cell colour. Tests looking for kRed paint solid pictures and not the
// strip, so the two do not get mixed up.
const TColorIG kRed(0x0000FF);
const TColorIG kCellColours[4] = {TColorIG(0x0000FF), TColorIG(0x00FF00), TColorIG(0xFF0000),
                                  TColorIG(0x00FFFF)};

// Fixture for the image tests. It supplies the strip and reads results back from painted pixels,
// so the tests check where an image really lands and not just the computed rectangles.
class ImageTest : public WidgetTest {
 protected:
  // A strip of four 32 x 32 cells in four colours.
  ImageTest() : strip(new TDibIG()) {
    // The colour depends on x alone (x / 32 gives cell 0 for columns 0 to 31 and cell 3 for 96 to
    // 127), so the order of the rows in memory does not matter.
    strip->Crea(128, -32, 32);
    for (int y = 0; y < 32; y++)
      for (int x = 0; x < 128; x++) strip->PutPixel(x, y, kCellColours[x / 32]);
    stripName = ImageName(strip.get());
  }

  // The bounding box of the colour in a painted picture; empty when it is absent.
  static TRectIG Bounds(Canvas& canvas, TColorIG color, int w, int h) {
    // Starts inside out, so the first matching pixel sets all four sides: a lone pixel at (5, 7)
    // gives (5, 7, 6, 8). Right and bottom are exclusive.
    TRectIG box(w, h, 0, 0);
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++)
        if (canvas.At(x, y) == color) {
          box.left = std::min(box.left, x);
          box.top = std::min(box.top, y);
          box.right = std::max(box.right, x + 1);
          box.bottom = std::max(box.bottom, y + 1);
        }
    // Without a match the box is still inside out; it is replaced by a default rectangle so that
    // tests can compare it with TRectIG().
    return box.IsEmpty() ? TRectIG() : box;
  }
  // The colours of the picture that are cell colours.
  static std::vector<int> CellsShown(Canvas& canvas, int w, int h) {
    // Indexes come in ascending order, and a cell counts even when only part of it was painted. A
    // result of {2} therefore also proves that no neighbour shows through.
    std::vector<int> shown;
    for (int i = 0; i < 4; i++)
      if (!Bounds(canvas, kCellColours[i], w, h).IsEmpty()) shown.push_back(i);
    return shown;
  }

  // Owned by the fixture, because the elements are given only its name and paint from it later.
  std::unique_ptr<TDibIG> strip;
  std::string stripName;
};

TEST_F(ImageTest, ImageBoxPlacesItsImageByFlagsAlignAndPack) {
  std::unique_ptr<TDibIG> wide = SolidImage(100, 50, kRed);
  std::unique_ptr<TDibIG> small = SolidImage(20, 10, kRed);
  std::string wideName = ImageName(wide.get()), smallName = ImageName(small.get());
  // Keeping the aspect scales 100 x 50 to 60 x 30 and centres it, (60 - 30) / 2 = 15; maximizing
  // gives the same size but obeys align and pack, and also enlarges 20 x 10 to 60 x 30. Without
  // flags the large image is cut at the box. Pack Center leaves the image at the top, unlike align
  // Center. With padding 5 and pack End the top is 60 - 5 - 10 = 45.
  struct Case {
    std::string attributes;
    TRectIG drawn;
  } cases[] = {
      // A 100 x 50 image in a 60 x 60 box.
      {"image=\"" + wideName + "\" maintainAspect=\"true\"", TRectIG(0, 15, 60, 45)},
      {"image=\"" + wideName + "\"", TRectIG(0, 0, 60, 50)},
      {"image=\"" + wideName + "\" maximizeImageSize=\"true\"", TRectIG(0, 0, 60, 30)},
      {"image=\"" + wideName + "\" maximizeImageSize=\"true\" align=\"Center\" pack=\"End\"",
       TRectIG(0, 30, 60, 60)},
      // A 20 x 10 image.
      {"image=\"" + smallName + "\"", TRectIG(0, 0, 20, 10)},
      {"image=\"" + smallName + "\" align=\"Center\" pack=\"Start\"", TRectIG(20, 0, 40, 10)},
      {"image=\"" + smallName + "\" align=\"End\" pack=\"Center\"", TRectIG(40, 0, 60, 10)},
      {"image=\"" + smallName + "\" pack=\"End\"", TRectIG(0, 50, 20, 60)},
      {"image=\"" + smallName + "\" align=\"End\" pack=\"End\" imageScale=\"2\"", TRectIG(20, 40, 60, 60)},
      {"image=\"" + smallName + "\" maximizeImageSize=\"true\"", TRectIG(0, 0, 60, 30)},
      {"image=\"" + smallName + "\" padding=\"5\" pack=\"End\"", TRectIG(5, 45, 25, 55)},
  };
  for (const Case& c : cases) {
    auto* box = LoadXml<TPDAUIEngineElementImageBox>("<imagebox " + c.attributes + "/>");
    box->SetBounds(0, 0, 60, 60);
    Canvas canvas(60, 60);
    box->Paint(canvas.dc, 0, 0);
    EXPECT_EQ(Bounds(canvas, kRed, 60, 60), c.drawn) << c.attributes;
  }
}

TEST_F(ImageTest, ImageBoxMeasuresAndKeepsItsRecord) {
  std::unique_ptr<TDibIG> image = SolidImage(30, 20, kRed);
  std::string name = ImageName(image.get());
  auto* box =
      LoadXml<TPDAUIEngineElementImageBox>("<imagebox image=\"" + name +
                                           "\" imageScale=\"1.5\" padding=\"2\" maintainAspect=\"true\" "
                                           "maximizeImageSize=\"true\" maximumHeight=\"33\"/>");
  // The width is 30 * 1.5 plus both paddings. The height would be 20 * 1.5 + 4 = 34, and the
  // maximum cuts it to 33.
  EXPECT_EQ(box->GetPreferredWidth(0), 45 + 4);
  EXPECT_EQ(box->GetPreferredHeight(0), 33);
  auto* copy = RoundTrip<TPDAUIEngineElementImageBox>(box);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->maintainAspect && copy->maximizeImageSize);
  EXPECT_FLOAT_EQ(copy->imageScale, 1.5f);
  auto* empty = LoadXml<TPDAUIEngineElementImageBox>("<imagebox padding=\"3\" minimumWidth=\"4\"/>");
  // Without an image only the paddings remain, 3 + 3 = 6, and the minimum width of 4 is already
  // met.
  EXPECT_EQ(empty->GetPreferredWidth(0), 6);
  EXPECT_EQ(empty->GetPreferredHeight(0), 6);

  engine.skin.scale = 2.0f;
  auto* large = LoadXml<TPDAUIEngineElementImageBox>("<imagebox image=\"" + name + "\" imageScale=\"1.5\"/>");
  // At a skin scale of 2 the attribute's 1.5 is not kept: the field reads 0 and the width follows
  // the skin, 30 * 2 = 60.
  EXPECT_EQ(large->imageScale, 0.0f);
  EXPECT_EQ(large->GetPreferredWidth(0), 60);
  engine.skin.scale = 1.0f;
}

TEST_F(ImageTest, AnimatedBoxShowsEachFrameInTurnForHours) {
  auto* box = LoadXml<TPDAUIEngineElementImageAnimatedBox>("<imageanimatedbox image=\"" + stripName +
                                                           "\" frames=\"4\" repeat=\"true\"/>");
  box->SetBounds(0, 0, 34, 34);
  // One frame's width, 128 / 4, and not the whole strip's.
  EXPECT_EQ(box->GetPreferredWidth(0), 32);
  // Loading and measuring leave the timer alone; only the paint below starts it.
  EXPECT_FALSE(box->timerRunning);
  Canvas first(40, 40);
  box->Paint(first.dc, 0, 0);
  EXPECT_TRUE(box->timerRunning) << "the first paint with an image starts the animation";
  EXPECT_EQ(first.At(16, 16), kCellColours[0]);
  std::vector<int> frames;
  for (int tick = 0; tick < 10; tick++) {
    // Each tick of 60 moves on by exactly one frame, and after frame 3 the index returns to 0.
    engine.Tick(60);
    frames.push_back(box->frameIndex);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0, 1, 2}));

  // Two hours of ticks: the index stays a frame and each frame reads inside the strip.
  for (int tick = 0; tick < 2 * 3600 * 20; tick++) {
    // The step varies between 50 and 52, so the ticks do not stay in a fixed rhythm. Over 144000
    // ticks an index that kept growing would soon leave the range, and the assertion stops at the
    // first such tick.
    engine.Tick(50 + tick % 3);
    ASSERT_TRUE(box->frameIndex >= 0 && box->frameIndex < 4) << tick;
  }
  TRectIG source = box->FrameSource();
  EXPECT_GE(source.left, 0);
  EXPECT_LE(source.right, 128);
}

TEST_F(ImageTest, AnimatedFramesOutsideTheStripAreCutToIt) {
  // Frames start at index * 32 + 1. Index 3 would span 97 to 129 and is cut to 128; index 4 would
  // start at 129, past the strip, so its source is empty however many frames are claimed.
  struct Case {
    int frames, index;
    TRectIG source;
  } cases[] = {
      {4, 0, TRectIG(1, 0, 33, 32)},
      {4, 3, TRectIG(97, 0, 128, 32)},  // one column short: the frame starts a column in
      {6, 4, TRectIG()},                // more frames than the strip holds
      {6, 5, TRectIG()},
  };
  auto* box = LoadXml<TPDAUIEngineElementImageAnimatedBox>("<imageanimatedbox image=\"" + stripName + "\"/>");
  box->SetBounds(0, 0, 34, 34);
  for (const Case& c : cases) {
    // Both fields are set directly, so any pair can be tried without running the timer.
    box->frames = c.frames;
    box->frameIndex = c.index;
    EXPECT_EQ(box->FrameSource(), c.source) << c.frames << " " << c.index;
    Canvas canvas(40, 40);
    box->Paint(canvas.dc, 0, 0);
    // The painted result must agree with the source: an empty source paints no cell at all.
    EXPECT_EQ(CellsShown(canvas, 40, 40).empty(), c.source.IsEmpty()) << c.index;
  }
  // Without frames the first is shown for ever; an index left past the last starts again.
  for (int frames : {0, -3}) {
    box->frames = frames;
    box->frameIndex = 0;
    // The timer is called without the clock. A frame count of zero or below must neither move the
    // index nor be used as a divisor.
    for (int i = 0; i < 5; i++) box->OnTimer();
    EXPECT_EQ(box->frameIndex, 0) << frames;
  }
  box->frames = 2;
  // As after lowering the count while the animation runs: 7 is past the last of 2 frames, so the
  // next step goes to 0 and not to 8.
  box->frameIndex = 7;
  box->OnTimer();
  EXPECT_EQ(box->frameIndex, 0);

  auto* copy = RoundTrip<TPDAUIEngineElementImageAnimatedBox>(LoadXml<TPDAUIEngineElementImageAnimatedBox>(
      "<imageanimatedbox frames=\"7\" repeat=\"true\" imageScale=\"1.25\"/>"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->frames, 7);
  EXPECT_TRUE(copy->repeat);
  EXPECT_FLOAT_EQ(copy->animationImageScale, 1.25f);
}

TEST_F(ImageTest, ImageListShowsItsCellAndNothingPastTheStrip) {
  auto* list =
      LoadXml<TPDAUIEngineElementImageList>("<imagelist image=\"" + stripName + "\" selectedIndex=\"2\"/>");
  list->SetBounds(0, 0, 40, 40);
  EXPECT_EQ(list->GetPreferredWidth(0), 32);
  // A negative index is stored as 0, but one past the last cell is stored as given and simply
  // shows nothing. For 1000000000 the cell's column, 32 times that, no longer fits in 32 bits and
  // must not wrap round into the strip. The last row leaves index 1 selected, which the repaint
  // check after the loop needs.
  struct Case {
    int set, stored;
    std::vector<int> shown;
  } cases[] = {{2, 2, {2}}, {-3, 0, {0}}, {3, 3, {3}}, {4, 4, {}}, {1000000000, 1000000000, {}}, {1, 1, {1}}};
  for (const Case& c : cases) {
    list->SetSelectedIndex(c.set);
    EXPECT_EQ(list->selectedIndex, c.stored);
    Canvas canvas(40, 40);
    list->Paint(canvas.dc, 0, 0);
    EXPECT_EQ(CellsShown(canvas, 40, 40), c.shown) << c.set;
    if (!c.shown.empty()) {
      // A 32-pixel cell centred in the 40-pixel box leaves (40 - 32) / 2 = 4 on each side.
      EXPECT_EQ(Bounds(canvas, kCellColours[c.shown[0]], 40, 40), TRectIG(4, 4, 36, 36)) << c.set;
    }
  }
  int before = engine.elementInvalidations;
  list->SetSelectedIndex(1);
  EXPECT_EQ(engine.elementInvalidations, before) << "the same index again causes no repaint";

  // Written to the field because SetSelectedIndex would turn it into 0; painting has to cope with
  // it by itself.
  list->selectedIndex = -2;  // as a compiled record may give it
  Canvas canvas(40, 40);
  list->Paint(canvas.dc, 0, 0);
  EXPECT_TRUE(CellsShown(canvas, 40, 40).empty());

  list->selectedIndex = 3;
  list->listImageScale = 0.5f;
  auto* copy = RoundTrip<TPDAUIEngineElementImageList>(list);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->selectedIndex, 3);
  EXPECT_FLOAT_EQ(copy->listImageScale, 0.5f);
}

// Adds the zoomable box. The image is larger than the box in both directions, so zooming out
// passes from covering the box to lying inside it.
class ZoomTest : public ImageTest {
 protected:
  // A 96 x 80 image in an 80 x 60 box raising "zoomed".
  TPDAUIEngineElementImageZoomeableBox* NewZoomBox(bool withImage = true) {
    // Held by the fixture so that it outlives this call. A second call replaces the picture, so a
    // test makes only one box with it.
    picture = SolidImage(96, 80, kRed);
    std::string attributes = withImage ? "image=\"" + ImageName(picture.get()) + "\"" : "";
    auto* box = LoadXml<TPDAUIEngineElementImageZoomeableBox>(
        "<imagezoomeablebox " + attributes + " onCommand=\"zoomed\" onCommandSound=\"click\"/>");
    box->SetBounds(0, 0, 80, 60);
    return box;
  }
  std::unique_ptr<TDibIG> picture;
};

TEST_F(ZoomTest, WheelDoubleTapAndButtonsStepTheZoomWithinItsLimits) {
  TPDAUIEngineElementImageZoomeableBox* box = NewZoomBox();
  // The wheel steps by 0.3 from 1 upwards and by 0.1 below it, a double tap takes off 0.3, and the
  // buttons move by 0.05. Every result is held between 0.1 and 3. Viewing in full takes the
  // smaller ratio of 80 / 96 and 60 / 80, which is 0.75.
  struct Step {
    const char* action;
    double from, to;
  } steps[] = {
      {"wheel up", 1.0, 1.3}, {"wheel down", 1.3, 1.0},  {"wheel up", 0.9, 1.0}, {"wheel down", 0.9, 0.8},
      {"wheel up", 2.9, 3.0}, {"wheel down", 0.15, 0.1}, {"double", 1.0, 0.7},   {"double", 0.2, 0.1},
      {"zoom in", 1.0, 1.05}, {"zoom out", 1.0, 0.95},   {"zoom in", 2.99, 3.0}, {"original", 2.0, 1.0},
      {"full", 2.0, 0.75},
  };
  for (const Step& s : steps) {
    log.clear();
    // Set directly, so each step starts from its own value and not from the previous result.
    box->zoom = s.from;
    std::string action = s.action;
    if (action == "wheel up") box->OnMouseWheel(0, 0, 1);
    if (action == "wheel down") box->OnMouseWheel(0, 0, -1);
    if (action == "double") box->OnDoubleClick(0, 0, 100.0);
    if (action == "zoom in") box->ZoomIn();
    if (action == "zoom out") box->ZoomOut();
    if (action == "original") box->ViewOriginal();
    if (action == "full") box->ViewFull();
    EXPECT_NEAR(box->zoom, s.to, 1e-9) << s.action << " from " << s.from;
    // The sound and the command are raised even when a limit shortened the step.
    EXPECT_EQ(log, (Log{"sound click", "zoomed"})) << s.action;
  }
  // More steps than needed in both directions: going from 0.1 to 3 takes 58 steps of 0.05, so the
  // remaining ones push against the limit.
  for (int i = 0; i < 40; i++) box->OnMouseWheel(0, 0, -1);
  EXPECT_NEAR(box->zoom, 0.1, 1e-9);
  for (int i = 0; i < 60; i++) box->ZoomIn();
  EXPECT_NEAR(box->zoom, 3.0, 1e-9);
}

TEST_F(ZoomTest, DraggingPansButKeepsSmallImagesInsideAndLargeOnesCovering) {
  TPDAUIEngineElementImageZoomeableBox* box = NewZoomBox();
  box->ViewFull();  // 72 x 60: smaller than the box across
  // The drags build on one another. The image starts centred at (80 - 72) / 2 = 4, so 3 more gives
  // 7; the next drag stops at 80 - 72 = 8 and the last at 0. Its height equals the box's, which
  // leaves no room vertically.
  struct Drag {
    int dx, dy;
    TRectIG image;
  } drags[] = {
      {3, 0, TRectIG(7, 0, 79, 60)},    // moves freely while inside
      {50, 0, TRectIG(8, 0, 80, 60)},   // stops at the right edge
      {-90, 0, TRectIG(0, 0, 72, 60)},  // and at the left edge
  };
  for (const Drag& d : drags) {
    box->OnMouseDown(40, 30, 0, 0, 0);
    box->OnMouseMove(40 + d.dx, 30 + d.dy, 0, nullptr, 0, 0);
    box->OnMouseUp(40 + d.dx, 30 + d.dy, 0, nullptr);
    EXPECT_EQ(box->ImageRect(), d.image) << d.dx;
  }
  box->ViewOriginal();  // 96 x 80: larger than the box both ways
  box->OnMouseDown(40, 30, 0, 0, 0);
  box->OnMouseMove(140, 130, 0, nullptr, 0, 0);
  EXPECT_EQ(box->ImageRect(), TRectIG(0, 0, 96, 80)) << "the left and top edges stop at the box's";
  // Still the same press, now pulled the other way. The image stops when its right and bottom
  // edges meet the box's: 80 - 96 = -16 and 60 - 80 = -20.
  box->OnMouseMove(-200, -200, 0, nullptr, 0, 0);
  EXPECT_EQ(box->ImageRect(), TRectIG(-16, -20, 80, 60));
  box->OnMouseUp(0, 0, 0, nullptr);
  EXPECT_FALSE(box->pressed);
  box->OnMouseMove(300, 300, 0, nullptr, 0, 0);
  EXPECT_EQ(box->ImageRect(), TRectIG(-16, -20, 80, 60)) << "a move after the release pans nothing";

  // The picture is clipped to the box.
  Canvas canvas(120, 100);
  box->Paint(canvas.dc, 10, 10);
  // Painted at (10, 10), the panned image would begin at (-6, -10); only the box's own 80 x 60 may
  // be coloured.
  EXPECT_EQ(Bounds(canvas, kRed, 120, 100), TRectIG(10, 10, 90, 70));
}

TEST_F(ZoomTest, WithoutAnImageNothingZooms) {
  TPDAUIEngineElementImageZoomeableBox* box = NewZoomBox(false);
  box->OnMouseWheel(0, 0, 1);
  box->OnDoubleClick(0, 0, 10.0);
  box->ZoomIn();
  box->ViewFull();
  // Exact comparison is fine here, since the zoom must keep its initial value and not merely come
  // back to it. The log stays empty too: without an image no sound or command is raised.
  EXPECT_EQ(box->zoom, 1.0);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace widgets_test
