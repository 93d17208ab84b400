// Painting of the page stack: which pages are drawn, the one veil under dialogs, the
// press animation and the stylus trail; and the page transitions stepped frame by frame
// on the manual clock, including pages that are closed while their transition runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "PaintingEngine.h"
#include "platform/engine/DibIGformat.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/HeadlessDisplay.h"
#include "platform/win32/Messages.h"
#include "support/TempDir.h"
#include "uiengine/EngineWinCE.h"

namespace uiengine_test {
namespace {

// Red sits in the lowest byte and blue in the highest, so 0x0000FF is red and 0x00FFFF, red plus
// green, is yellow.
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kYellow = 0x00FFFF;

// The colour a pixel of `under` takes below the veil, drawn with the same primitives.
uint32_t Veiled(uint32_t under) {
  // Drawing the pixel, rather than computing the blend, gives the same rounding as the engine's
  // own veil: a near-black 0x0A0A0A laid on at 127 of 255.
  IDCdir reference;
  TRectIG pixel(0, 0, 1, 1);
  reference.BeginPaintDib(pixel, nullptr, -1, -1);
  reference.SetBrush(TColorIG(under), 0);
  reference.Rectangle(pixel);
  reference.SetBrush(TColorIG(0x0A0A0A), 0);
  reference.RectangleA(pixel, 127);
  TDibIG result;
  reference.EndPaintDib(&result);
  // The top byte is cut off so that the result compares equal to plain 24-bit colours.
  return result.GetPixel(0, 0).Value() & 0xFFFFFF;
}

class EnginePaint : public ::testing::Test {
 protected:
  EnginePaint() : engine(*clock) {}
  // Pages still on the stack belong to the fixture. Each is taken off the list before it is
  // deleted, so the list never holds a freed page. This runs while the engine and the counter,
  // both members, still exist, and the page destructors use them.
  ~EnginePaint() override {
    while (engine.pages.count > 0) {
      TPDAUIEngineElementPage* top = engine.pages.slots[engine.pages.count - 1];
      engine.pages.Elimina(engine.pages.count - 1);
      delete top;
    }
  }

  // A size of 0 by 0 makes a page that fills the screen; any other size makes a centred dialog.
  // The transition is set before ShowPage because the show itself plays it, so an opening started
  // here is over when Show returns.
  ColourPage* Show(const char* pageId, uint32_t colour, int width = 0, int height = 0, int transition = 0) {
    auto* page = new ColourPage(&engine, pageId, colour, width, height, &deaths);
    page->transition = transition;
    engine.ShowPage(page, nullptr);
    return page;
  }

  platform::ScopedManualClock clock;
  PaintingEngine engine;
  int deaths = 0;
};

// Painting starts at page a, the highest one that fills the screen, so the root below it is
// skipped. On the 240 by 320 screen b covers 60 to 180 across and 110 to 210 down, and c covers
// 100 to 140 and 140 to 180. Point (65, 115) is thus on b but outside c.
TEST_F(EnginePaint, PaintsFromTheHighestFullScreenPageWithOneVeilUnderDialogs) {
  ColourPage* root = Show("root", kRed);
  ColourPage* a = Show("a", kGreen);
  ColourPage* b = Show("b", kBlue, 120, 100);
  Show("c", kYellow, 40, 40);
  // Showing the pages has already painted them, so the counters restart for the one paint under
  // test.
  root->paints = a->paints = b->paints = 0;
  engine.PaintNow();
  EXPECT_EQ(root->paints, 0);
  EXPECT_EQ(a->paints, 1);
  EXPECT_EQ(engine.Pixel(0, 0), Veiled(kGreen));
  EXPECT_EQ(engine.Pixel(65, 115), kBlue) << "the second dialog puts no veil over the first";
  EXPECT_EQ(engine.Pixel(120, 160), kYellow);
}

TEST_F(EnginePaint, DialogThatAvoidsTheBackgroundEffectGetsNoVeil) {
  Show("root", kRed);
  ColourPage* a = Show("a", kGreen, 100, 100);
  a->avoidPreviousPageBackgroundEffect = true;
  engine.PaintNow();
  EXPECT_EQ(engine.Pixel(0, 0), kRed);
  EXPECT_EQ(engine.Pixel(120, 160), kGreen);
}

TEST_F(EnginePaint, TopPageNotYetShownIsPaintedOnlyAsTheRoot) {
  auto* root = new ColourPage(&engine, "root", kRed, 0, 0, &deaths);
  // Loaded and stacked by hand instead of through ShowPage, because ShowPage would mark the page
  // as shown.
  root->Load(&engine, nullptr, nullptr, nullptr, nullptr);
  root->Relayout();
  engine.pages.Inserta(root);
  engine.PaintNow();
  EXPECT_EQ(root->paints, 1);
  EXPECT_EQ(engine.Pixel(5, 5), kRed);

  // Makes the root an ordinary visible page, so that the page above it is the only one not yet
  // shown.
  root->shown = true;
  auto* next = new ColourPage(&engine, "next", kGreen, 0, 0, &deaths);
  next->Load(&engine, nullptr, nullptr, nullptr, nullptr);
  engine.pages.Inserta(next);
  engine.PaintNow();
  EXPECT_EQ(next->paints, 0);
}

// While transitions are on, a closed page is still drawn, since its closing transition has yet to
// start from it. With transitions off nothing will follow, and the paint drops straight to the
// page below.
TEST_F(EnginePaint, ClosedPageStaysPaintedUntilRemovedOnlyWithTransitions) {
  Show("root", kRed);
  ColourPage* a = Show("a", kGreen);
  a->Close(0);
  engine.PaintNow();
  EXPECT_EQ(engine.Pixel(5, 5), kGreen);
  engine.skin.screenPageTransitionsEnabled = false;
  engine.PaintNow();
  EXPECT_EQ(engine.Pixel(5, 5), kRed);
}

// Position and opacity of a page in its transition, per frame.
struct FramePlace {
  int left;
  int alpha;
};

// The transition lasts 175 ms and covers a quarter of the 240 pixel width, which is 60. At 16 ms
// the page has moved 16 * 60 / 175 = 5 pixels, to left 55, with alpha 16 * 255 / 175 = 23. The old
// page runs 60 pixels to its left and fades by the same amount.
TEST_F(EnginePaint, RtlOpeningSlidesInFromAQuarterWidthWhileFadingIn) {
  ColourPage* root = Show("root", kRed);
  auto* b = new ColourPage(&engine, "b", kBlue, 0, 0, &deaths);
  b->transition = TransitionRtl;
  std::vector<FramePlace> incoming;
  std::vector<FramePlace> previous;
  int pagePaintsDuringFrames = 0;
  engine.onFrame = [&] {
    // Ordinary paints come through here too, before and after the transition; only frames that
    // have a bitmap to blend are recorded.
    if (b->transitionImage == nullptr) return;
    pagePaintsDuringFrames = b->paints;
    incoming.push_back({b->transitionRect.left, b->transitionAlpha});
    previous.push_back({root->transitionRect.left, root->transitionAlpha});
    // Stands for a frame that takes 20 ms. The clock has then moved by itself, so the loop adds no
    // waiting time and the next frame falls at 36 ms.
    clock->Advance(20);
  };
  engine.ShowPage(b, nullptr);

  ASSERT_EQ(incoming.size(), 9u);  // frames at 16, 36, ... 176 ms
  EXPECT_EQ(incoming.front().left, 60 - 16 * 60 / 175);
  EXPECT_EQ(incoming.front().alpha, 16 * 255 / 175);
  EXPECT_EQ(incoming.back().left, 0);
  EXPECT_EQ(incoming.back().alpha, 255);
  for (size_t i = 0; i < incoming.size(); i++) {
    EXPECT_EQ(previous[i].left, incoming[i].left - 60);
    EXPECT_EQ(previous[i].alpha, 255 - incoming[i].alpha);
    if (i > 0) {
      EXPECT_LT(incoming[i].left, incoming[i - 1].left);
    }
  }
  EXPECT_EQ(pagePaintsDuringFrames, 1) << "the page is rendered once; frames blend the bitmaps";
  EXPECT_EQ(root->transitionImage, nullptr);
  EXPECT_EQ(b->transitionImage, nullptr);
  EXPECT_FALSE(b->dispatching);
  EXPECT_EQ(engine.Pixel(0, 0), kBlue);
  EXPECT_EQ(engine.Pixel(239, 319), kBlue);
}

// With a clock that stands still the loop moves on 16 ms per frame. Ten frames reach 160 ms, short
// of 175, so an eleventh at 176 ms closes the transition at full opacity.
TEST_F(EnginePaint, FadeInRisesToOpaqueAndEndsOnItsOwnClock) {
  Show("root", kRed);
  auto* b = new ColourPage(&engine, "b", kGreen, 0, 0, &deaths);
  b->transition = TransitionFadeIn;
  std::vector<int> alphas;
  engine.onFrame = [&] {
    if (b->transitionImage != nullptr) alphas.push_back(b->transitionAlpha);
  };
  engine.ShowPage(b, nullptr);
  // Nothing advanced the manual clock: the loop let a frame's time pass by itself.
  ASSERT_EQ(alphas.size(), 11u);
  EXPECT_EQ(alphas.front(), 16 * 255 / 175);
  EXPECT_EQ(alphas.back(), 255);
  EXPECT_EQ(engine.Pixel(10, 10), kGreen);
}

// The mirror image of the opening: the top page moves right from 0 and fades out, while the page
// below slides in from 60 pixels to the left. In the first frame that is left 5 and alpha 255 - 23
// = 232.
TEST_F(EnginePaint, RtlClosingSlidesTheTopPageOutAndDestroysItOnce) {
  ColourPage* root = Show("root", kRed);
  ColourPage* b = Show("b", kBlue, 0, 0, TransitionRtl);
  std::vector<FramePlace> closing;
  std::vector<int> belowLeft;
  bool closedFlagSeen = false;
  engine.onFrame = [&] {
    // The count is tested first because b is deleted when the transition ends. A paint after that
    // sees one page and returns before it touches the pointer.
    if (engine.pages.count < 2 || b->transitionImage == nullptr) return;
    closing.push_back({b->transitionRect.left, b->transitionAlpha});
    belowLeft.push_back(root->transitionRect.left);
    closedFlagSeen = closedFlagSeen || b->closed;
    clock->Advance(25);
  };
  EXPECT_TRUE(engine.ClosePage(b, true));
  ASSERT_GE(closing.size(), 2u);
  EXPECT_EQ(closing.front().left, 16 * 60 / 175);
  EXPECT_EQ(closing.front().alpha, 255 - 16 * 255 / 175);
  // With steps of 25 ms the last frame falls at 191 ms, past the end at 175, so the position may
  // overshoot 60. The opacity has to be exactly 0.
  EXPECT_GE(closing.back().left, 60);
  EXPECT_EQ(closing.back().alpha, 0);
  EXPECT_EQ(belowLeft.back(), closing.back().left - 60);
  EXPECT_FALSE(closedFlagSeen) << "the closing page counts as the top page while it slides";
  EXPECT_EQ(deaths, 1);
  ASSERT_EQ(engine.pages.count, 1);
  engine.PaintNow();
  EXPECT_EQ(engine.Pixel(5, 5), kRed);
}

// Close during the opening only sets the mark, and ClosePage refuses, because the transition loop
// still works with the page and its bitmap. The page is therefore on the stack when ShowPage
// returns, and the next Tick removes it.
TEST_F(EnginePaint, PageClosedDuringItsOpeningTransitionLeavesOnceAfterIt) {
  Show("root", kRed);
  auto* b = new ColourPage(&engine, "b", kBlue, 0, 0, &deaths);
  b->transition = TransitionRtl;
  int frame = 0;
  bool refused = false;
  engine.onFrame = [&] {
    if (engine.pages.count < 2 || b->transitionImage == nullptr) return;
    if (++frame == 2) {
      b->Close(3);
      refused = !engine.ClosePage(b, true);
      // A stylus held down with a starved timer does not bring a tick in either.
      engine.stylusDown = true;
      engine.lastTimerTick = 0;
    }
    clock->Advance(30);
  };
  engine.ShowPage(b, nullptr);
  EXPECT_TRUE(refused);
  EXPECT_EQ(deaths, 0);
  ASSERT_EQ(engine.pages.count, 2);
  EXPECT_TRUE(b->closed);

  engine.stylusDown = false;
  engine.Tick(50);
  EXPECT_EQ(deaths, 1);
  ASSERT_EQ(engine.pages.count, 1);
  engine.onFrame = nullptr;
  engine.PaintNow();
  EXPECT_EQ(engine.Pixel(5, 5), kRed);
  EXPECT_EQ(deaths, 1);
}

// Each frame tries all three ways to remove the page while the outer ClosePage is still sliding it
// out: a mark, a timer run and a nested ClosePage. If one of them succeeded, the outer call would
// go on with a freed page and delete it a second time.
TEST_F(EnginePaint, PageClosedAgainDuringItsClosingTransitionIsDestroyedOnce) {
  Show("root", kRed);
  ColourPage* b = Show("b", kBlue, 0, 0, TransitionFadeIn);
  int attempts = 0;
  engine.onFrame = [&] {
    if (engine.pages.count < 2 || b->transitionImage == nullptr) return;
    b->Close(1);
    engine.OnTimer();
    // Counts refusals only; the check below that it is above zero also proves that the frames
    // really ran.
    if (!engine.ClosePage(b, true)) attempts++;
    clock->Advance(40);
  };
  EXPECT_TRUE(engine.ClosePage(b, true));
  EXPECT_GT(attempts, 0);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(engine.pages.count, 1);
}

// While the stylus is down, a paint steps in for the timer once more than 400 ms have passed since
// it last ran. The limit is strict: 400 does nothing and 401 runs it.
TEST_F(EnginePaint, StylusHeldDownRunsTheStarvedTimerFromPaint) {
  Show("root", kRed);
  engine.stylusDown = true;
  engine.Tick(10);
  uint32_t tick = engine.lastTimerTick;
  clock->Advance(400);
  engine.PaintNow();
  EXPECT_EQ(engine.lastTimerTick, tick) << "400 ms is not yet starved";
  clock->Advance(1);
  engine.PaintNow();
  EXPECT_EQ(engine.lastTimerTick, engine.GetTickCount());
}

class EnginePaintWithSkin : public EnginePaint {
 protected:
  // The device root points at the temporary directory, so the device path \skins is looked up
  // there. The member temp is already built when this body runs.
  EnginePaintWithSkin() {
    platform::SetDeviceRoot(temp.path());
    engine.skinsPath = "\\skins";
    std::filesystem::create_directories(temp / "skins/default");
  }
  // The root is a global setting, so it is put back for the tests that follow. This happens before
  // temp and its directory go away.
  ~EnginePaintWithSkin() override { platform::SetDeviceRoot(""); }

  testing_support::TempDir temp;
};

TEST_F(EnginePaintWithSkin, PressAnimationFrameIsCentredOnThePressAndScaled) {
  // Ten 64-pixel frames, frame i of colour i * 20 in green.
  TDibIGformat strip;
  ASSERT_TRUE(strip.Crea(640, 64, 24));
  // Each frame gets a colour of its own, so a single pixel tells which frame was drawn: column 200
  // lies in frame 200 / 64 = 3 and has green 60.
  for (int x = 0; x < 640; x++)
    for (int y = 0; y < 64; y++)
      strip.PutPixel(x, y, TColorIG::FromRGB(0, static_cast<uint8_t>(x / 64 * 20), 0));
  DString error;
  ASSERT_TRUE(strip.Guarda((temp / "skins/default/commonContextMenuAnimation.png").c_str(), error));

  Show("root", kRed);
  engine.skin.scale = 1.5f;
  engine.pressX = 100;
  engine.pressY = 120;
  engine.pressAnimationShown = true;
  engine.pressAnimationStartTick = engine.GetTickCount();
  clock->Advance(1000 + 3 * 33 + 5);  // frame 3 of the second round
  engine.PaintNow();
  uint32_t frame3 = TColorIG::FromRGB(0, 60, 0).Value();
  // At scale 1.5 a frame of 64 pixels becomes 96, which is 48 either side of the press. It covers
  // columns 52 to 147 and rows 72 to 167, so the four points test both corners and the first
  // column outside on each side.
  EXPECT_EQ(engine.Pixel(100 - 48, 120 - 48), frame3);
  EXPECT_EQ(engine.Pixel(100 + 47, 120 + 47), frame3);
  EXPECT_EQ(engine.Pixel(100 - 49, 120), kRed);
  EXPECT_EQ(engine.Pixel(100 + 48, 120), kRed);
}

// Arms are 10 pixels long for an ordinary point and 20 for the last one, which is also pure red
// instead of the paler shade. For the point at 50 the arm begins at column 40 and column 39 keeps
// the background; for the last point, at 150, the same edge lies between 130 and 129.
TEST_F(EnginePaint, StylusTrailDrawsACrossPerPointAndALargerLastOne) {
  Show("root", kGreen);
  engine.showStylusTrail = true;
  TPDAUIEngine::TTrailPoint first{50, 50};
  TPDAUIEngine::TTrailPoint last{150, 200};
  engine.stylusTrail.Inserta(&first);
  engine.stylusTrail.Inserta(&last);
  engine.PaintNow();
  EXPECT_EQ(engine.Pixel(40, 50), 0x7E7EFFu);
  EXPECT_EQ(engine.Pixel(50, 59), 0x7E7EFFu);
  EXPECT_EQ(engine.Pixel(39, 50), kGreen);
  EXPECT_EQ(engine.Pixel(130, 200), 0x0000FFu);
  EXPECT_EQ(engine.Pixel(150, 219), 0x0000FFu);
  EXPECT_EQ(engine.Pixel(129, 200), kGreen);
}

// Through the window layer: Invalidate(1) paints before it returns, so a transition shows
// every frame, and on the manual clock the loop still ends by itself.
class CountingWindowEngine : public TPDAUIEngineWinCE {
 public:
  using TPDAUIEngineWinCE::TPDAUIEngineWinCE;
  // The count goes up before the real paint, so every entry is seen, including those made from
  // inside a transition loop.
  void Paint() override {
    paints++;
    TPDAUIEngineWinCE::Paint();
  }
  int paints = 0;
};

// Destroying an engine's window posts the quit message to the thread's queue, which
// outlives the test; it is taken out once the engine (declared after this) is gone.
struct QueueDrain {
  ~QueueDrain() {
    MSG message;
    // A null window takes in messages posted to the thread itself. PeekMessageW returns nonzero
    // for the quit message as well, so the loop ends only when the queue is empty.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
};

TEST(EnginePaintWindow, TransitionFramesArePaintedInsideInvalidate) {
  platform::ScopedManualClock clock;
  platform::UseHeadlessDisplay(platform::DisplayConfig{240, 320, 96});
  QueueDrain drain;
  CountingWindowEngine engine(nullptr, "ORVAPOCKETMAINWpaint", "Lumtra", WindowModeFullScreen, false, 1.0f, 0,
                              0, -1, -1, 0, "", "");
  ASSERT_NE(engine.window, nullptr);
  ColourPage root(&engine, "root", kRed);
  ColourPage next(&engine, "next", kBlue);
  next.transition = TransitionRtl;
  engine.ShowPage(&root, nullptr);
  // Taken after the root is shown, so the difference covers the second page alone: 11 * 16 = 176
  // ms is the first frame time past 175, and the finished page adds the twelfth paint.
  int before = engine.paints;
  engine.ShowPage(&next, nullptr);
  EXPECT_EQ(engine.paints - before, 12) << "eleven frames of 16 ms, then the page itself";
  TDibIG screen;
  ASSERT_TRUE(engine.dc.SavePaintDBuffer(&screen, true));
  EXPECT_EQ(screen.GetPixel(120, 160).Value() & 0xFFFFFF, kBlue);
  // Both pages are local variables, so the list is emptied without deleting them. They are
  // destroyed before the engine, which must not be left with pointers to them.
  engine.pages.Vacia(false);
}

}  // namespace
}  // namespace uiengine_test
