// The volume page: raised by the volume keys through their commands, stepping by the bar's
// increment up to the limits, silent while muted, closing a second after the last press
// (also across the clock's wrap), and staying until cancelled when opened otherwise.
#include "ToolPagesFixture.h"
#include "platform/win32/UserTypes.h"
#include "screens/data/PageVolume.h"
#include "uiengine/widgets/ProgressBar.h"

namespace app_test {
namespace {

constexpr uint32_t kTeal = 0x009688;  // the bar's fill

class VolumePage : public ToolPagesTest, public testing::WithParamInterface<platform::DisplayConfig> {
 protected:
  VolumePage() : ToolPagesTest(GetParam()) {}
  int Volume() { return app->engine.GetSoundVolume(); }
  size_t Clicks() {
    size_t n = 0;
    for (const auto& call : engine_test::Recorded(engine_test::CallKind::Sound))
      n += call.arguments.find("soundClick") != std::string::npos;
    return n;
  }
  // The bar's fill at a share of its inner width, read on the screen.
  bool FilledAt(TPDAUIEngineElementProgressBar* bar, double share) {
    ui().Invalidate(1);
    Pump();
    TRectIG r = bar->GetScreenRect();
    int x = r.left + static_cast<int>((r.right - r.left) * share);
    return display->Pixel(x, (r.top + r.bottom) / 2) == kTeal;
  }
};

TEST_P(VolumePage, KeysRaiseThePageThatStepsToTheTopAndClosesASecondAfterTheLastPress) {
  app->engine.SetSoundVolume(98);
  Key(VK_VOLUME_UP);
  auto* page = TopAs<TPageVolume>();
  ASSERT_NE(page, nullptr);
  for (TPDAUIEngineElement* e :
       {page->lblTitle, static_cast<TPDAUIEngineElement*>(page->pgbVolumne), page->btnVolumeUp,
        page->btnVolumeDown, page->btnVolumeIcon, page->btnCancel})
    ASSERT_NE(e, nullptr);
  EXPECT_TRUE(page->autoClose);
  EXPECT_FALSE(page->btnCancel->visible);
  EXPECT_EQ(Volume(), 100);
  EXPECT_EQ(page->pgbVolumne->value, 100);
  EXPECT_STREQ(page->btnVolumeIcon->label.c_str(), "100 %");
  EXPECT_FALSE(page->btnVolumeUp->enabled);
  EXPECT_TRUE(page->btnVolumeDown->enabled);
  EXPECT_TRUE(FilledAt(page->pgbVolumne, 0.97));
  EXPECT_EQ(Clicks(), 1u);
  SaveScreen("volume-100-" + Size());

  RunFor(600);
  Key(VK_VOLUME_UP);  // at the top: only the wait starts again
  EXPECT_EQ(TopAs<TPageVolume>(), page) << "the page on top is reused";
  EXPECT_EQ(Volume(), 100);
  EXPECT_EQ(Clicks(), 2u) << "the step is played even when the volume stays";
  RunFor(900);
  ASSERT_EQ(TopAs<TPageVolume>(), page) << "900 ms after the second press";
  RunFor(200);
  EXPECT_EQ(TopAs<TPageVolume>(), nullptr) << "closed about 1000 ms after the second press";
  EXPECT_EQ(StackDepth(), 1);
}

TEST_P(VolumePage, DownKeyStepsDownToZeroAndTheBarFollows) {
  app->engine.SetSoundVolume(7);
  Key(VK_VOLUME_DOWN);
  auto* page = TopAs<TPageVolume>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Volume(), 2);
  EXPECT_FALSE(FilledAt(page->pgbVolumne, 0.5));
  Key(VK_VOLUME_DOWN);
  EXPECT_EQ(Volume(), 0);
  EXPECT_FALSE(page->btnVolumeDown->enabled);
  EXPECT_TRUE(page->btnVolumeUp->enabled);
  Tap(page->btnVolumeUp);
  EXPECT_EQ(Volume(), 5);
}

TEST_P(VolumePage, MutedPressesChangeNothingButKeepThePageOpen) {
  app->engine.SetSoundVolume(50);
  app->engine.SetSoundMute(true);
  Key(VK_VOLUME_UP);
  auto* page = TopAs<TPageVolume>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Volume(), 50);
  EXPECT_STREQ(page->btnVolumeIcon->label.c_str(), ui().TranslateText("{G156}").c_str());
  EXPECT_STREQ(page->btnVolumeIcon->label.c_str(), "Sound off");
  EXPECT_TRUE(page->btnVolumeIcon->pressed);
  EXPECT_FALSE(page->btnVolumeUp->enabled);
  EXPECT_FALSE(page->btnVolumeDown->enabled);
  SaveScreen("volume-muted-" + Size());
  RunFor(800);
  Key(VK_VOLUME_DOWN);
  EXPECT_EQ(Volume(), 50);
  RunFor(800);
  EXPECT_EQ(TopAs<TPageVolume>(), page) << "the muted press restarted the wait";
  Tap(page->btnVolumeIcon);  // the loudspeaker unmutes
  EXPECT_FALSE(app->engine.GetSoundMute());
  EXPECT_STREQ(page->btnVolumeIcon->label.c_str(), "50 %");
  EXPECT_TRUE(page->btnVolumeUp->enabled);
  EXPECT_EQ(Clicks(), 0u);
}

TEST_P(VolumePage, WithoutAutoCloseThePageStaysUntilCancel) {
  auto* page = Open<TPageVolume>("TPageVolume", {0});
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->btnCancel->visible);
  RunFor(5000);
  ASSERT_EQ(TopAs<TPageVolume>(), page);
  SaveScreen("volume-manual-" + Size());
  Send(page, "cancel");
  EXPECT_TRUE(page->closed);
  EXPECT_EQ(page->result, 1);
  RunFor(100);
  EXPECT_EQ(TopAs<TPageVolume>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, VolumePage,
                         testing::Values(platform::DisplayConfig{240, 320, 96},
                                         platform::DisplayConfig{480, 800, 192}));

// The last press and the clock are 32-bit millisecond counts: across the count's wrap the
// page still closes a second after the last press, and not before.
class VolumeClockWrap : public ToolPagesTest {};

// Pressed 300 ms ago, before the count wrapped: the count has wrapped since (the UI
// engine's start moved back), or has yet to wrap within the second (the clock moved on to
// near its end), where a deadline of press + 1 s would itself wrap and close the page at once.
TEST_F(VolumeClockWrap, ClosesASecondAfterAPressMadeBeforeTheCountWrapped) {
  for (bool wrappedSince : {true, false}) {
    SCOPED_TRACE(wrappedSince ? "wrapped since" : "not yet wrapped");
    if (!wrappedSince) {
      // Forward in two steps, each less than half the clock's range, so that timers follow.
      ui().startTick = 0;
      clock->Advance(0x7fffffffu);
      Pump();
      clock->Advance((0u - 100u) - clock->NowMs());
      Pump();
    }
    auto* page = Open<TPageVolume>("TPageVolume", {1});
    ASSERT_NE(page, nullptr);
    if (wrappedSince) ui().startTick = clock->NowMs() - 100;  // the UI engine's count now reads 100
    page->lastChange = ui().GetTickCount() - 300u;
    RunFor(600);
    ASSERT_EQ(TopAs<TPageVolume>(), page) << "900 ms after the press";
    RunFor(200);
    EXPECT_EQ(TopAs<TPageVolume>(), nullptr);
  }
}

}  // namespace
}  // namespace app_test
