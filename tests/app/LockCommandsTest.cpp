// The screen lock commands in each lock state, then a lock, a locked tap, an unlock and
// the display switched off and on again, headless on the manual clock with synthetic taps
// and the real lock page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandFixture.h"
#include "app/ScreenRegistry.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/win32/Display.h"
#include "uiengine/Command.h"

namespace app_test {
namespace {

// Checks which mode the screen lock commands open the lock page in, and how the lock flags, the
// lock text and the display follow. The first two tests set the flags by hand and use a fake lock
// page, which allows each combination to be tried on its own. The last one puts the real page in
// its place and goes through a whole sequence, where each command starts from the state the
// previous one left.
class LockCommands : public CommandTest {
 protected:
  LockCommands() { fakes.Register(app->screens, "TPageBlocker"); }

  void SetLock(bool locked, bool displayOff) {
    ui().inputLocked = locked;
    ui().displayOff = displayOff;
  }
};

// The rows cover four commands in four states. Command 547 depends on both flags: locked and lit
// gives mode 3, locked and dark 4, unlocked and dark 1, and with neither flag set nothing opens.
TEST_F(LockCommands, EachCommandInEachLockStateOpensTheLockPageInItsModeOrNothing) {
  constexpr int kNothing = -1;
  const struct {
    bool locked, displayOff;
    int id;
    int mode;
  } cases[] = {
      {false, false, 547, kNothing}, {false, false, 548, kNothing}, {false, false, 549, 1},
      {false, false, 551, 0},        {true, false, 547, 3},         {true, false, 548, 2},
      {true, false, 549, kNothing},  {true, false, 551, 3},         {true, true, 547, 4},
      {true, true, 548, 2},          {true, true, 549, 4},          {true, true, 551, kNothing},
      {false, true, 547, 1},         {false, true, 548, kNothing},  {false, true, 549, 1},
      {false, true, 551, kNothing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + (c.locked ? " locked" : " unlocked") +
                 (c.displayOff ? ", dark" : ""));
    // Set for each row, because the commands themselves change the flags.
    SetLock(c.locked, c.displayOff);
    ui().lockText = "kept";
    const size_t made = fakes.made.size();
    EXPECT_EQ(Run(c.id, "text", DString("second"), DString("third"), parentBox, DString("fourth")), 0);
    if (c.mode == kNothing) {
      EXPECT_EQ(fakes.made.size(), made);
      continue;
    }
    ASSERT_EQ(fakes.made.size(), made + 1);
    MadeScreen* blocker = fakes.Last();
    EXPECT_EQ(blocker->className, "TPageBlocker");
    // 547 runs the others without a reply or parameters.
    const bool direct = c.id != cmdUnlock;
    // The second text is the stored lock text for a locked tap, the caller's own for the other
    // direct commands, and empty through 547.
    const DString second = c.id == cmdLockedTap ? DString("kept") : direct ? DString("second") : DString();
    EXPECT_EQ(blocker->arguments, (TScreenArguments{c.mode, direct ? DString("text") : DString(), second,
                                                    direct ? DString("third") : DString(),
                                                    direct ? DString("fourth") : DString()}));
    EXPECT_EQ(blocker->insideBox, direct);
    EXPECT_EQ(blocker->closeName, direct ? "askEnd" : "");
    if (c.id == cmdToggleScreenLock || (c.id == cmdUnlock && c.mode == 3))
      EXPECT_STREQ(ui().lockText.c_str(), c.locked ? "" : "second") << "the lock text";
    else
      EXPECT_STREQ(ui().lockText.c_str(), "kept");
    // The page has to be gone before the next row, because a reminder is not opened over a lock
    // page.
    blocker->screen->Close(0);
    Tick();
  }
}

TEST_F(LockCommands, NoReminderOverTheLockPageNorWithoutPages) {
  SetLock(true, false);
  ui().ShowPage(app->CreateScreen("TPageBlocker", {}), nullptr);
  const size_t made = fakes.made.size();
  Run(548);
  EXPECT_EQ(fakes.made.size(), made);
  ui().ClosePage(Top(), true);
  // Passed false, unlike the page above, because root is still needed and is shown again at the
  // end.
  ui().ClosePage(root, false);
  Run(548);
  EXPECT_EQ(fakes.made.size(), made);
  ui().ShowPage(root, nullptr);
}

TEST_F(LockCommands, LockTapUnlockAndTheDarkScreenOnTheClock) {
  std::vector<int> modes;
  // The real lock page, its modes noted as they are asked for.
  TScreenFactory real;
  // The real page comes from a factory of its own: the entry in app->screens is replaced below, so
  // creating it from there would call the lambda again without end.
  RegisterNoticeScreens(real);
  // The lambda holds references to two locals, so no lock page may be created through it after
  // this test returns.
  app->screens.Register("TPageBlocker",
                        [&modes, &real](TLumtraApp* owner, const TScreenArguments& arguments) {
                          modes.push_back(arguments.Int(0));
                          return real.Create(owner, "TPageBlocker", arguments);
                        });
  RunAlone(551);
  EXPECT_TRUE(ui().inputLocked);
  RunFor(1100);
  EXPECT_EQ(StackDepth(), 1) << "the lock page went by itself";

  // The modes noted over the whole run are 0, 2, 3, 1 and 4. The size checks in between show that
  // a tap or command opened nothing, which back() alone could not tell.
  Tap(120, 160);  // through the locked-tap callback
  EXPECT_EQ(modes.back(), 2);
  EXPECT_EQ(StackDepth(), 2);
  Tap(120, 160);
  EXPECT_EQ(modes.size(), 2u) << "no second reminder over the first";
  RunFor(1100);

  RunAlone(547);
  EXPECT_EQ(modes.back(), 3);
  EXPECT_FALSE(ui().inputLocked);
  RunFor(1100);
  Tap(120, 160);
  EXPECT_EQ(modes.size(), 3u) << "unlocked taps reach the pages";

  RunAlone(549);
  EXPECT_EQ(modes.back(), 1);
  EXPECT_TRUE(ui().inputLocked && ui().displayOff);
  EXPECT_EQ(platform::CurrentDisplay().PowerState(), ULONG(VideoPowerOff));
  RunFor(1100);
  RunAlone(551);
  // The toggle is ignored while the display is off, so the count stays at the four modes 0, 2, 3
  // and 1.
  EXPECT_EQ(modes.size(), 4u) << "no lock change while dark";
  RunAlone(547);
  EXPECT_EQ(modes.back(), 4);
  EXPECT_FALSE(ui().inputLocked || ui().displayOff);
  EXPECT_EQ(platform::CurrentDisplay().PowerState(), ULONG(VideoPowerOn));
  RunFor(1100);
  EXPECT_EQ(StackDepth(), 1);
}

}  // namespace
}  // namespace app_test
