// The engine object: its clock, element factory, page stack with close replies, modal
// pages, the quit sweep, sounds and the application callbacks it forwards.
#include <gtest/gtest.h>

#include <memory>

#include "FakeApplication.h"
#include "TestEngine.h"
#include "platform/win32/Clock.h"
#include "uiengine/elements/Box.h"

namespace uiengine_test {
namespace {

// Counts its own destruction, so tests see who deleted a page.
class CountedPage : public LoggingPage {
 public:
  // The counter belongs to the fixture and is shared by every page NewPage makes, so a test reads
  // one total and the page must not outlive that integer.
  CountedPage(TPDAUIEngine* owner, const char* pageId, int* deaths)
      : LoggingPage(owner, pageId), deaths_(deaths) {}
  ~CountedPage() override { ++*deaths_; }

 private:
  int* deaths_;
};

// Tests hold a page in a unique_ptr when they keep ownership and in a raw pointer when the engine
// is to delete it. The deaths counter then tells the two outcomes apart.
class EnginePageStack : public ::testing::Test {
 protected:
  EnginePageStack() : engine(*clock) { app.Install(engine); }

  // A page owned by the test unless it is handed to the engine to destroy.
  CountedPage* NewPage(const char* pageId) { return new CountedPage(&engine, pageId, &deaths); }

  // Must be declared before the engine: members are built in declaration order and the engine's
  // constructor receives *clock. Destruction runs the other way, so the clock also outlives the
  // engine.
  platform::ScopedManualClock clock;
  TestEngine engine;
  FakeApplication app;
  int deaths = 0;
};

TEST_F(EnginePageStack, TicksCountFromConstruction) {
  EXPECT_EQ(engine.GetTickCount(), 0u);
  clock->Advance(1234);
  EXPECT_EQ(engine.GetTickCount(), 1234u);
}

// Both tags draw from one counter, which gives box1 and then vscrollbar2 rather than vscrollbar1.
// Tags that are refused, among them a wrong case and the empty string, use up no number, so the
// counter still reads 2 at the end.
TEST_F(EnginePageStack, FactoryMatchesTagsExactlyAndNumbersIds) {
  std::unique_ptr<TPDAUIEngineElement> box(engine.CreateElement("box"));
  ASSERT_NE(box, nullptr);
  EXPECT_STREQ(box->id.c_str(), "box1");
  EXPECT_NE(dynamic_cast<TPDAUIEngineElementBox*>(box.get()), nullptr);
  std::unique_ptr<TPDAUIEngineElement> bar(engine.CreateElement("vscrollbar"));
  ASSERT_NE(bar, nullptr);
  EXPECT_STREQ(bar->id.c_str(), "vscrollbar2");
  for (const char* unknown : {"Box", "boxes", "", "#text", "page"})
    EXPECT_EQ(engine.CreateElement(unknown), nullptr) << unknown;
  EXPECT_EQ(engine.elementCounter, 2);
}

// The application is asked only for tags that start with the exact lower-case prefix. The log
// therefore holds the battery and the unknown control, but neither the capitalised nor the
// x-prefixed tag, which fail inside the engine. The whole tag, slash included, becomes the stem of
// the id.
TEST_F(EnginePageStack, UserControlTagsGoToTheApplication) {
  std::unique_ptr<TPDAUIEngineElement> battery(engine.CreateElement("usercontrol/usercontrolBattery"));
  ASSERT_NE(battery, nullptr);
  EXPECT_STREQ(battery->id.c_str(), "usercontrol/usercontrolBattery1");
  EXPECT_EQ(engine.CreateElement("usercontrol/usercontrolUnknown"), nullptr);
  EXPECT_EQ(engine.CreateElement("Usercontrol/usercontrolBattery"), nullptr);
  EXPECT_EQ(engine.CreateElement("xusercontrol/usercontrolBattery"), nullptr);
  std::vector<std::string> asked = {"usercontrol/usercontrolBattery", "usercontrol/usercontrolUnknown"};
  EXPECT_EQ(app.userControls, asked);
}

TEST_F(EnginePageStack, ShowPagePushesLoadsAndAnnounces) {
  std::unique_ptr<CountedPage> root(NewPage("main"));
  // Set before the show because a non-modal ShowPage hands back the page's result as it stands,
  // without waiting for a close.
  root->result = 7;
  EXPECT_EQ(engine.ShowPage(root.get(), nullptr), 7);
  ASSERT_EQ(engine.pages.count, 1);
  EXPECT_EQ(engine.GetTopPage(), root.get());
  EXPECT_EQ(root->loads, 1);
  EXPECT_TRUE(root->shown);
  EXPECT_EQ(root->events, EventLog{"load"});
  EXPECT_EQ(root->relayouts, 1);
  EXPECT_GE(engine.invalidations[1], 1);
}

// With a holder the page does not go on the stack: it becomes a child of the box, and the page
// around the box is laid out again. Its GetPage answers with that outer page, not with itself.
TEST_F(EnginePageStack, PageShownInABoxBecomesItsChild) {
  std::unique_ptr<CountedPage> root(NewPage("main"));
  engine.ShowPage(root.get(), nullptr);
  TPDAUIEngineElementBox holder;
  holder.engine = &engine;
  holder.page = root.get();
  // The box is wired by hand to its engine, page and parent, since no loader builds it here.
  // Through these links the hosted page finds the root.
  holder.parent = root.get();
  CountedPage* inner = NewPage("inner");  // the box owns it from now on
  // A value other than 1 is needed here, so that the check below proves that hosting resets the
  // span.
  inner->colspan = 3;
  int relayouts = root->relayouts;
  engine.ShowPage(inner, &holder);
  EXPECT_EQ(engine.pages.count, 1);
  ASSERT_EQ(holder.children.count, 1);
  EXPECT_EQ(holder.children[0], inner);
  EXPECT_EQ(inner->parent, &holder);
  EXPECT_EQ(inner->events, EventLog{"load"});
  EXPECT_TRUE(inner->shown);
  EXPECT_EQ(inner->colspan, 1);
  EXPECT_EQ(inner->GetPage(), root.get());
  EXPECT_EQ(root->relayouts, relayouts + 1);
}

// Pages shown while the root page loads (its frames, a notice over it) are not worth a
// layout or a frame each: the root's show lays out and paints once, when it ends.
TEST_F(EnginePageStack, PagesShownDuringAnotherPagesLoadWaitForItsLayoutAndPaint) {
  std::unique_ptr<CountedPage> root(NewPage("main"));
  std::unique_ptr<CountedPage> notice(NewPage("notice"));
  TPDAUIEngineElementBox holder;
  holder.engine = &engine;
  holder.page = root.get();
  holder.parent = root.get();
  root->onEvent = [&](TPDAUIEngineCommand& command) {
    // The handler sees every event the root gets, so it acts on the load alone; Strcmp returns 0
    // on a match.
    if (command.name.Strcmp("load") != 0) return;
    engine.ShowPage(NewPage("hosted"), &holder);
    EXPECT_EQ(root->relayouts, 0);  // laid out too when the show ends
    engine.ShowPage(notice.get(), nullptr);
    EXPECT_EQ(engine.invalidations[1], 0);
    // One request of this kind for the hosted page and one for the notice. Neither counts in
    // invalidations[1], which stays 0 until the root's own show ends and then becomes 1.
    EXPECT_EQ(engine.invalidations[0], 2);
  };
  engine.ShowPage(root.get(), nullptr);
  EXPECT_EQ(engine.invalidations[1], 1);
  EXPECT_EQ(root->relayouts, 1);
  // The root has finished loading, so the same call now has its full effect at once: one more
  // layout and one more paint.
  engine.ShowPage(NewPage("hosted later"), &holder);
  EXPECT_EQ(engine.invalidations[1], 2);
  EXPECT_EQ(root->relayouts, 2);
}

// The margin is 10 pixels times the scale, on a screen 240 wide. A dialog is left alone while it
// fits with one margin to spare, so 230 passes at scale 1 (240 - 10) and 225 at scale 1.5 (240 -
// 15). One that is wider gets a margin on both sides: 231 becomes 240 - 20 = 220 at left 10, or
// 240 - 30 = 210 at left 15.
TEST_F(EnginePageStack, DialogsLargerThanTheScreenKeepAMargin) {
  struct Case {
    float scale;
    int maximumWidth;
    int left;
    int width;
  } cases[] = {{1.0f, 230, 0, 230}, {1.0f, 231, 10, 220}, {1.5f, 231, 15, 210}, {1.5f, 225, 0, 225}};
  for (const Case& c : cases) {
    engine.skin.scale = c.scale;
    std::unique_ptr<CountedPage> dialog(NewPage("dialog"));
    dialog->fullScreen = false;
    dialog->maximumWidth = c.maximumWidth;
    dialog->width = c.maximumWidth;
    dialog->maximumHeight = 100;
    engine.ShowPage(dialog.get(), nullptr);
    EXPECT_EQ(dialog->left, c.left) << c.scale << " " << c.maximumWidth;
    EXPECT_EQ(dialog->width, c.width) << c.scale << " " << c.maximumWidth;
    // The height of 100 fits the screen, so narrowing the width must leave it untouched.
    EXPECT_EQ(dialog->maximumHeight, 100);
    // The dialog has to leave the stack before the unique_ptr frees it at the end of this pass;
    // otherwise the next pass would show its page over a dangling pointer.
    EXPECT_TRUE(engine.ClosePage(dialog.get(), false));
  }
}

// Close only marks the page and stores the result. The next Tick takes it off the stack, sends its
// closeCommand to the page below and deletes it.
TEST_F(EnginePageStack, ClosingAPageRepliesToThePageBelow) {
  std::unique_ptr<CountedPage> root(NewPage("main"));
  engine.ShowPage(root.get(), nullptr);
  CountedPage* satellites = NewPage("satellites");
  satellites->closeCommand.name = "showSatellitesEnd";
  bool fromSatellites = false;
  // Compared while the reply is being delivered and kept as a flag, because the sender is deleted
  // within the same Tick.
  root->onEvent = [&](TPDAUIEngineCommand& command) { fromSatellites = command.sender == satellites; };
  engine.ShowPage(satellites, nullptr);
  satellites->Close(3);
  engine.Tick(50);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(engine.pages.count, 1);
  EXPECT_EQ(root->events.back(), "showSatellitesEnd");
  EXPECT_EQ(root->lastResult, 3);
  EXPECT_TRUE(fromSatellites);
  EXPECT_TRUE(app.commands.empty());
}

// The page below is offered the reply first; when it declines, the command text is split for the
// application. Here 548 becomes the number, the part after the comma the argument, and elapsedMs
// arrives as the value. The root's load event, which it declines as well, does not show up among
// the application's commands.
TEST_F(EnginePageStack, ReplyThatNobodyTakesReachesTheApplication) {
  std::unique_ptr<CountedPage> root(NewPage("main"));
  root->handlesEvents = false;
  engine.ShowPage(root.get(), nullptr);
  std::unique_ptr<CountedPage> dialog(NewPage("dialog"));
  dialog->closeCommand.name = "OrvaEngCommand:548,locked";
  dialog->closeCommand.elapsedMs = 12;
  engine.ShowPage(dialog.get(), nullptr);
  EXPECT_TRUE(engine.ClosePage(dialog.get(), false));
  ASSERT_EQ(app.commands.size(), 1u);
  EXPECT_EQ(app.commands[0].number, 548);
  EXPECT_EQ(app.commands[0].argument, "locked");
  EXPECT_EQ(app.commands[0].value, 12);
  // Passing false to ClosePage leaves the page alive, so the unique_ptr remains its one owner.
  EXPECT_EQ(deaths, 0);
}

// The dialog's closeCommand is never given a name. Closing it then sends nothing: the root has
// seen only its own load, and the application, which would get what the root declines, has seen
// nothing.
TEST_F(EnginePageStack, EmptyReplyIsNotDelivered) {
  std::unique_ptr<CountedPage> root(NewPage("main"));
  root->handlesEvents = false;
  engine.ShowPage(root.get(), nullptr);
  std::unique_ptr<CountedPage> dialog(NewPage("dialog"));
  engine.ShowPage(dialog.get(), nullptr);
  engine.ClosePage(dialog.get(), false);
  EXPECT_EQ(root->events, EventLog{"load"});
  EXPECT_TRUE(app.commands.empty());
}

TEST_F(EnginePageStack, OnlyTheTopPageByIdCanBeClosed) {
  std::unique_ptr<CountedPage> root(NewPage("main"));
  EXPECT_FALSE(engine.ClosePage(root.get(), false));  // empty stack
  engine.ShowPage(root.get(), nullptr);
  std::unique_ptr<CountedPage> second(NewPage("list"));
  std::unique_ptr<CountedPage> top(NewPage("detail"));
  engine.ShowPage(second.get(), nullptr);
  engine.ShowPage(top.get(), nullptr);
  EXPECT_FALSE(engine.ClosePage(second.get(), false));
  // A page that is in the middle of handling an event must stay, even on top of the stack, because
  // the handler returns into it.
  top->dispatching = true;
  EXPECT_FALSE(engine.ClosePage(top.get(), false));
  top->dispatching = false;
  // The test is by id, not identity: a page with the top page's id passes.
  second->id = "detail";
  EXPECT_TRUE(engine.ClosePage(second.get(), false));
  // The page taken out is the one passed in, not the one on top: with root, second and top
  // stacked, root and top remain.
  EXPECT_EQ(engine.pages.count, 2);
  EXPECT_EQ(engine.GetTopPage(), top.get());
}

// When a page comes back to the top, its loadedScale is compared with the skin's present scale. A
// large enough difference reloads it as part of closing the dialog above.
TEST_F(EnginePageStack, PageBelowIsRebuiltWhenTheSkinMovedOn) {
  std::unique_ptr<CountedPage> root(NewPage("main"));
  engine.ShowPage(root.get(), nullptr);
  std::unique_ptr<CountedPage> dialog(NewPage("dialog"));
  engine.ShowPage(dialog.get(), nullptr);
  engine.skin.scale = 1.6f;
  engine.ClosePage(dialog.get(), false);
  EXPECT_EQ(root->reloads, 1);
  engine.ShowPage(dialog.get(), nullptr);
  // A difference of one half is still tolerated, so the count stays at 1. It is measured from
  // loadedScale itself, which keeps the step at 0.5 whatever scale the page was last built for.
  engine.skin.scale = root->loadedScale + 0.5f;
  engine.ClosePage(dialog.get(), false);
  EXPECT_EQ(root->reloads, 1);
}

// A timer or callback that runs inside a page's load (its load event, a paint of the half-
// built stack) must not free what the load still reads: reloads wait until the stack has
// settled and then run once, and the loading page refuses to close.
TEST_F(EnginePageStack, WhileAPageLoadsReloadsWaitAndItRefusesToClose) {
  std::unique_ptr<CountedPage> root(NewPage("main"));
  engine.ShowPage(root.get(), nullptr);
  std::unique_ptr<CountedPage> dialog(NewPage("dialog"));
  // Starts as true so that the test also fails if the load handler never runs.
  bool closedWhileLoading = true;
  dialog->onEvent = [&](TPDAUIEngineCommand& command) {
    if (command.name.Strcmp("load") != 0) return;
    root->Reload();
    // The second request adds nothing: a request is remembered as a flag on the page, so two of
    // them still give one reload.
    root->Reload();
    engine.Paint();
    closedWhileLoading = engine.ClosePage(dialog.get(), false);
  };
  engine.ShowPage(dialog.get(), nullptr);
  EXPECT_FALSE(closedWhileLoading);
  EXPECT_EQ(root->reloads, 0);
  EXPECT_TRUE(engine.reloadsDeferred);
  // The load is over by now, yet the reload has not run. It is the next Paint that carries it out,
  // and the Paint after that finds the flag cleared.
  EXPECT_EQ(engine.pagesLoading, 0);
  engine.Paint();
  engine.Paint();
  EXPECT_EQ(root->reloads, 1);
  EXPECT_FALSE(root->reloadRequested);
  EXPECT_TRUE(engine.ClosePage(dialog.get(), false));
}

TEST_F(EnginePageStack, AllPagesAboveTheRootLeaveAtTheNextTick) {
  std::unique_ptr<CountedPage> root(NewPage("main"));
  engine.ShowPage(root.get(), nullptr);
  engine.ShowPage(NewPage("a"), nullptr);
  engine.ShowPage(NewPage("b"), nullptr);
  // A leftover result on the top page, to show that CloseAllPagesToRoot resets it to 0.
  engine.GetTopPage()->result = 9;
  engine.CloseAllPagesToRoot();
  // The pages are only marked at this point, so a caller that runs inside one of them can still
  // return. A single Tick then removes both and leaves the root.
  EXPECT_EQ(engine.pages.count, 3);
  EXPECT_EQ(engine.GetTopPage()->result, 0);
  engine.Tick(50);
  EXPECT_EQ(engine.pages.count, 1);
  EXPECT_EQ(deaths, 2);
}

// ShowModal does not return until the page is closed, so the close has to come from inside its
// loop. It returns the value given to Close and takes the page off the stack without deleting it.
TEST_F(EnginePageStack, ModalPageReturnsItsResultAndStaysWithItsCreator) {
  std::unique_ptr<CountedPage> root(NewPage("main"));
  engine.ShowPage(root.get(), nullptr);
  std::unique_ptr<CountedPage> question(NewPage("question"));
  engine.onLoopTick = [&] {
    // The closed check makes Close run once, even if the loop turns again before it notices.
    if (engine.GetTopPage() == question.get() && !question->closed) question->Close(2);
  };
  EXPECT_EQ(engine.ShowModal(question.get()), 2);
  EXPECT_TRUE(question->modal);
  EXPECT_EQ(engine.loopDepths, std::vector<int>{1});
  EXPECT_EQ(engine.pages.count, 1);
  EXPECT_EQ(deaths, 0);
}

// The inner page is shown from the outer page's load event, so its whole loop runs before the
// outer loop starts. That is why depth 2 is logged ahead of depth 1, and the inner result ahead of
// the outer one.
TEST_F(EnginePageStack, ModalLoopsNestByDepth) {
  std::unique_ptr<CountedPage> root(NewPage("main"));
  engine.ShowPage(root.get(), nullptr);
  std::unique_ptr<CountedPage> outer(NewPage("outer"));
  std::unique_ptr<CountedPage> inner(NewPage("inner"));
  std::vector<std::string> order;
  outer->onEvent = [&](TPDAUIEngineCommand& command) {
    if (command.name.Strcmp("load") != 0) return;
    engine.onLoopTick = [&] {
      if (engine.GetTopPage() == inner.get() && !inner->closed) inner->Close(5);
    };
    order.push_back("inner " + std::to_string(engine.ShowModal(inner.get())));
    // The outer page is closed before its own loop begins. The mark is kept, so that loop ends by
    // itself with result 6.
    outer->Close(6);
    // This callback serves the inner page only and is removed before the outer loop starts
    // turning.
    engine.onLoopTick = nullptr;
  };
  order.push_back("outer " + std::to_string(engine.ShowModal(outer.get())));
  EXPECT_EQ(order, (std::vector<std::string>{"inner 5", "outer 6"}));
  EXPECT_EQ(engine.loopDepths, (std::vector<int>{2, 1}));
  EXPECT_EQ(engine.pages.count, 1);
}

// A quit during a modal loop clears the stack down to the root. An ordinary page is deleted, while
// a modal page is only taken off, because the code that called ShowModal still owns it.
TEST_F(EnginePageStack, QuitSweepNeverDeletesModalPagesAndUnstacksItsOwn) {
  std::unique_ptr<CountedPage> root(NewPage("main"));
  engine.ShowPage(root.get(), nullptr);
  std::unique_ptr<CountedPage> modal(NewPage("modal"));
  engine.onLoopTick = [&] {
    // Once the extra page is on top this test fails, so later turns of the loop do not push
    // another one.
    if (engine.GetTopPage() != modal.get()) return;
    engine.ShowPage(NewPage("above"), nullptr);
    engine.shutingDown = true;
  };
  engine.ShowModal(modal.get());
  EXPECT_EQ(deaths, 1);  // the page above the modal one
  EXPECT_EQ(engine.pages.count, 1);
  EXPECT_EQ(engine.GetTopPage(), root.get());
  EXPECT_EQ(app.modalLoopQuits, 1);
  modal.reset();  // the creator's delete is the only one
  EXPECT_EQ(deaths, 2);
}

// The sweep works from the top down and stops at the first page it may not remove. The idle page
// below the busy one therefore stays too, and the count is still 3 after the first Tick.
TEST_F(EnginePageStack, QuitSweepStopsAtABusyPageAndResumesNextTick) {
  std::unique_ptr<CountedPage> root(NewPage("main"));
  engine.ShowPage(root.get(), nullptr);
  engine.ShowPage(NewPage("a"), nullptr);
  CountedPage* busy = NewPage("b");
  engine.ShowPage(busy, nullptr);
  busy->dispatching = true;
  engine.shutingDown = true;
  engine.Tick(50);
  EXPECT_EQ(engine.pages.count, 3);
  busy->dispatching = false;
  engine.Tick(50);
  EXPECT_EQ(engine.pages.count, 1);
  EXPECT_EQ(deaths, 2);
}

// The first Quit sets shutingDown and empties the font manager. A second Quit finds the flag set
// and leaves the fonts alone, which the renderer added in between makes visible.
TEST_F(EnginePageStack, QuitUnloadsTheFontsOnce) {
  struct CountedRenderer : TPDAUIEngineFontManager::TFontRenderer {
    explicit CountedRenderer(int* gone) : gone_(gone) {}
    ~CountedRenderer() override { ++*gone_; }
    int PrepareFont(TPDAUIEngineFontDescriptor&) override { return 0; }
    TSizeIG MeasureText(TPDAUIEngineFontDescriptor&, const DString&, int, int) override { return TSizeIG(); }
    int FitFontSize(TPDAUIEngineFontDescriptor&, const DString&, const TRectIG&, int, int) override {
      return 0;
    }
    int DrawText(IDC&, TPDAUIEngineFontDescriptor&, TColorIG, const TColorIG*, const DString&, TRectIG&, int,
                 int) override {
      return 0;
    }
    int GetTextHeight(TPDAUIEngineFontDescriptor&, const DString&, int, int) override { return 0; }
    int GetMemoryUsed() override { return 0; }
    int* gone_;
  };
  int gone = 0;
  engine.fontManager.renderers.Inserta(new CountedRenderer(&gone));
  engine.Quit();
  EXPECT_TRUE(engine.shutingDown);
  EXPECT_EQ(gone, 1);
  EXPECT_EQ(engine.fontManager.renderers.count, 0);
  engine.fontManager.renderers.Inserta(new CountedRenderer(&gone));
  engine.Quit();
  EXPECT_EQ(gone, 1);
  EXPECT_EQ(engine.fontManager.renderers.count, 1);
  // The second renderer still points at the local counter, so it has to go before this function
  // returns; the engine lives longer than the counter does.
  engine.fontManager.RemoveAllFonts();
}

// Five calls give two sounds. The empty name is dropped, and beep.mp3 has its extension replaced
// by the skin's. With interface sounds off soundClick is held back while alarm still plays, and
// mute silences alarm too. Each log entry is the full path followed by the third argument.
TEST_F(EnginePageStack, InterfaceSoundsAndMuteGatePlaySound) {
  engine.soundsPath = "\\Sounds";
  engine.skin.soundExtension = "wav";
  engine.PlaySound("", true, 1);
  engine.PlaySound("beep.mp3", true, 1);
  engine.interfaceSoundsEnabled = false;
  engine.PlaySound("soundClick", true, 1);
  engine.PlaySound("alarm", true, 2);
  app.mute = true;
  engine.PlaySound("alarm", true, 3);
  EXPECT_EQ(app.sounds, (std::vector<std::string>{"\\Sounds\\beep.wav|1", "\\Sounds\\alarm.wav|2"}));
}

TEST_F(EnginePageStack, ForwardsSettingsToTheApplication) {
  engine.SetSoundVolume(40);
  engine.SetBrightness(7);
  EXPECT_EQ(engine.GetSoundVolume(), 40);
  EXPECT_EQ(engine.GetBrightness(), 7);
  int degrees = 270;
  // The false result does not mean that nothing happened: the application has still received 270
  // degrees, as code 4.
  EXPECT_FALSE(engine.SaveScreenOrientation(degrees, 0));
  EXPECT_EQ(app.orientationCode, 4);
  engine.windowStatus = 3;
  engine.skin.windowLeft = 5;
  engine.SaveWindowGeometry();
  EXPECT_EQ(app.geometry, "3,5,0,240,320");
  DString label("{R203} 2");
  EXPECT_STREQ(engine.TranslateText(label).c_str(), "Satellites 2");
  // The translation is a new string; the label passed in keeps its placeholder.
  EXPECT_STREQ(label.c_str(), "{R203} 2");
}

// A vote of 1 asks for OpenGL, -1 forbids it and 0 abstains. A -1 on the dialog beats the 1 on the
// map below it. Pages hidden under a full-screen page have no say, and when no vote is left the
// skin's switch decides, a null switch meaning no.
TEST_F(EnginePageStack, OpenGlFollowsTheVotesOfTheShownPages) {
  struct VotingPage : LoggingPage {
    VotingPage(TPDAUIEngine* e, const char* i, int v) : LoggingPage(e, i), vote(v) {}
    int RequiresOpenGL() override { return vote; }
    int vote;
  };
  VotingPage root(&engine, "map", 1);
  VotingPage dialog(&engine, "dialog", 0);
  dialog.fullScreen = false;
  engine.ShowPage(&root, nullptr);
  engine.ShowPage(&dialog, nullptr);
  EXPECT_TRUE(engine.IsOpenGlRequired());
  dialog.vote = -1;
  EXPECT_FALSE(engine.IsOpenGlRequired());
  dialog.vote = 0;
  // Now the dialog covers the map, so the map's vote of 1 no longer counts.
  dialog.fullScreen = true;
  EXPECT_FALSE(engine.IsOpenGlRequired());  // no vote and no switch
  bool applicationWantsOpenGl = true;
  engine.skin.openGlSwitch = &applicationWantsOpenGl;
  EXPECT_TRUE(engine.IsOpenGlRequired());
  // The switch points at a local variable, so it is detached before that variable goes out of
  // scope. The two pages are locals as well and are closed for the same reason, top one first.
  engine.skin.openGlSwitch = nullptr;
  engine.ClosePage(&dialog, false);
  engine.ClosePage(&root, false);
}

}  // namespace
}  // namespace uiengine_test
