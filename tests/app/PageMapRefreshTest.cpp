// The map page's 2-second refresh: element states against settings and engine states,
// the speed lock, the slides and their counter, the time label, relayouts only on change,
// and the photo panel.
#include <functional>

#include "app/GadgetVisor2D.h"
#include "app/PageMapFixture.h"
#include "platform/engine/ComandasOrvane.h"
#include "uiengine/widgets/Label.h"

namespace app_test {
namespace {

// One case of the table below. The element is given as a function because the page, and with it
// the pointer, does not exist until ShowMap has run inside the loop.
struct RefreshRow {
  const char* name;
  std::function<void(TOrvaneEngineInterface&)> setup;
  std::function<TPDAUIEngineElement*(TPageMap&)> element;
  bool visible;
};

// Runs each row on a page of its own: old page closed, settings and engine put back, the row's
// setup applied, the page opened, then one direct Refresh before the element's visibility is
// compared. No row may depend on the one before it.
TEST_F(PageMapTest, TheRefreshShowsWhatTheSettingsAndTheEngineSay) {
  using E = TPageMap;
  // The engine flag that these rows use to put the page into navigation. The last row calls this
  // lambda from within its own setup, to combine navigation with the map-only setting.
  auto navigating = [](TOrvaneEngineInterface& e) { e.Mundo().motor.fleetControl = true; };
  // Returns a setup for the given view mode. The mode is captured by value because the returned
  // function is called in the loop, long after this call has ended.
  auto mode = [](int m) { return [m](TOrvaneEngineInterface& e) { e.viewer->Mapa().mode3D = m; }; };
  // The override is held by engine_test and not by the engine passed in, so the parameter goes
  // unused. It lasts until ClearCommandStateOverrides, which the loop calls before the next setup.
  auto state = [](int id, int tick, bool visible) {
    return [=](TOrvaneEngineInterface&) { engine_test::OverrideCommandState(id, tick, visible, true); };
  };
  auto none = [](TOrvaneEngineInterface&) {};
  const RefreshRow rows[] = {
      {"zoom shown", none, [](E& m) { return m.btnZoomIn; }, true},
      {"zoom hidden", [](TOrvaneEngineInterface& e) { e.config.hideZoomButtons = true; },
       [](E& m) { return m.btnZoomOut; }, false},
      {"radars on a pointer device", none, [](E& m) { return m.btnShowPageRadars; }, true},
      {"2D", mode(0), [](E& m) { return m.btn2D; }, true},
      {"2D not 3D", mode(0), [](E& m) { return m.btn3D; }, false},
      {"3D", mode(1), [](E& m) { return m.btn3D; }, true},
      {"3D plus", mode(2), [](E& m) { return m.btn3DPlus; }, true},
      {"3D plus not 2D", mode(2), [](E& m) { return m.btn2D; }, false},
      {"centring shown", state(2512, 1, true), [](E& m) { return m.btnAutoCenter; }, true},
      {"centring hidden", state(2512, 0, false), [](E& m) { return m.btnAutoCenter; }, false},
      {"no navigation: menu", none, [](E& m) { return m.boxMenu; }, true},
      {"no navigation: no distance", none, [](E& m) { return m.boxNavigationNextDistance; }, false},
      {"no navigation: no next panel", none, [](E& m) { return m.usercontrolMapInfoNext; }, false},
      {"navigation: distance", navigating, [](E& m) { return m.boxNavigationNextDistance; }, true},
      {"navigation: next panel", navigating, [](E& m) { return m.usercontrolMapInfoNext; }, true},
      {"navigation: manoeuvre", navigating, [](E& m) { return m.boxNextManuobreContainer; }, true},
      {"navigation: no menu", navigating, [](E& m) { return m.boxMenu; }, false},
      {"panel always", [](TOrvaneEngineInterface& e) { e.config.alwaysShowNavigationPanel = true; },
       [](E& m) { return m.boxNavigationNextDistance; }, true},
      {"graph", none, [](E& m) { return m.usercontrolGraph; }, true},
      {"graph in routing mode 3", [](TOrvaneEngineInterface& e) { e.config.routingMode = 3; },
       [](E& m) { return m.usercontrolGraph; }, false},
      {"traffic on", none, [](E& m) { return m.btnTMCEventsOn; }, false},
      {"traffic off", none, [](E& m) { return m.btnTMCEventsOff; }, false},
      {"menu button", none, [](E& m) { return m.btnNavigationMenu; }, true},
      {"menu button hidden", [](TOrvaneEngineInterface& e) { e.config.hideNavigationMenuButton = true; },
       [](E& m) { return m.btnNavigationMenu; }, false},
      {"track stop", state(708, 0, true), [](E& m) { return m.btnTrackStop; }, true},
      {"track stop hidden", state(708, 0, false), [](E& m) { return m.btnTrackStop; }, false},
      {"tool bar", none, [](E& m) { return m.tlbMainToolBar; }, true},
      {"tool bar hidden", [](TOrvaneEngineInterface& e) { e.config.hideMainToolBar = true; },
       [](E& m) { return m.btnChangeViewButtons; }, false},
      {"map only: no slides", [](TOrvaneEngineInterface& e) { e.config.mapSoftFullScreen = true; },
       [](E& m) { return m.sliderBox; }, false},
      {"map only: no navigation box", [](TOrvaneEngineInterface& e) { e.config.mapSoftFullScreen = true; },
       [](E& m) { return m.boxNavigation; }, false},
      {"map only: mute stays", [](TOrvaneEngineInterface& e) { e.config.mapSoftFullScreen = true; },
       [](E& m) { return m.btnMute; }, true},
      {"map only: tool bar stays", [](TOrvaneEngineInterface& e) { e.config.mapSoftFullScreen = true; },
       [](E& m) { return m.tlbMainToolBar; }, true},
      {"map only, navigating: no manoeuvre",
       [&](TOrvaneEngineInterface& e) {
         e.config.mapSoftFullScreen = true;
         navigating(e);
       },
       [](E& m) { return m.boxNextManuobre; }, false},
  };
  // The order inside matters: the reset must come before the row's setup, or it would wipe it out,
  // and the setup before ShowMap, so that the page loads under the row's conditions as well as
  // refreshing under them.
  for (const RefreshRow& row : rows) {
    // There is no page to close before the first row. Later rows close the former page first, so
    // that ShowMap starts from the root page again and not on top of an old map.
    if (map != nullptr) ui().ClosePage(map, true);
    ui().CloseFinishedPages();
    // Puts the root page back if closing the map took it off the stack too.
    if (!ui().IsOnStack(root)) ui().ShowPage(root, nullptr);
    Config().ResetToDefaults();
    // The navigation flag, the view mode and the command overrides are not settings, so each is
    // put back separately. If one were left out, a row such as "3D plus" would decide the result
    // of the rows after it.
    app->engine.Mundo().motor.fleetControl = false;
    app->engine.viewer->Mapa().mode3D = 0;
    engine_test::ClearCommandStateOverrides();
    row.setup(app->engine);
    ShowMap();
    map->Refresh();
    // All rows share this one check, so the row's name is what tells a failure apart.
    EXPECT_EQ(row.element(*map)->visible, row.visible) << row.name;
  }
}

// The track button takes its pressed look from the tick of command 202, the mute button from the
// setting. The second refresh, with the tick at 0, shows that the button is also released and not
// only pressed.
TEST_F(PageMapTest, TheTrackButtonIsPressedWhileRecordingAndTheMuteButtonWhileMuted) {
  Config().soundMuted = true;
  engine_test::OverrideCommandState(202, 1, true, true);
  ShowMap();
  map->Refresh();
  EXPECT_TRUE(map->btnTrackActivate->pressed);
  EXPECT_TRUE(map->btnMute->pressed);
  engine_test::OverrideCommandState(202, 0, true, true);
  map->Refresh();
  EXPECT_FALSE(map->btnTrackActivate->pressed);
}

// The first number of the template is the current slide and the second the current card of the
// buttons, both counted from 0, while the counter on the button counts from 1: "0|0" reads as 1/3.
TEST_F(PageMapTest, TheTimeLabelAndTheSlideCounterFollowTheEngineAndTheSlides) {
  Config().mapSlideTemplate = "0|0";
  ShowMap();
  // The number and the display text hold the same time, 9 x 3600 + 41 x 60 = 34860, but they look
  // different, so the label shows which of the two the page reads.
  fields.Set(86, 34860, "34860");
  fields.SetDisplayText(86, "09:41");
  map->Refresh();
  EXPECT_STREQ(map->lblTime->label.c_str(), "09:41") << "the display text, not the number's";
  EXPECT_STREQ(map->btnChangeView->label.c_str(), "1/3");
  // Stepping the slide moves the first number from 0 to 1, writes it back to the setting at once
  // and updates the counter without a refresh in between.
  Raise("changeView");
  EXPECT_STREQ(map->btnChangeView->label.c_str(), "2/3");
  EXPECT_STREQ(Config().mapSlideTemplate.GetValor().c_str(), "1|0");
  // Steps only the second number; the slide stays at 1.
  Raise("chageViewButtons");
  EXPECT_STREQ(Config().mapSlideTemplate.GetValor().c_str(), "1|1");
  // A hidden slide is not counted.
  Config().routingMode = 3;
  // In routing mode 3 the graph is hidden, so the slides at indexes 0 and 2 are left. The step
  // goes from index 1 to index 2, which is the second of two visible slides, hence 2/2 and not
  // 3/3.
  Raise("changeView");
  map->Refresh();
  EXPECT_STREQ(map->btnChangeView->label.c_str(), "2/2");
}

TEST_F(PageMapTest, ARelayoutComesOnlyWhenSomethingChanged) {
  ShowMap();
  map->Refresh();
  // Set to zero only after a first refresh, because that one may still bring the freshly opened
  // page into line with the engine and lay it out for good reason.
  counting->relayouts = 0;
  map->Refresh();
  map->Refresh();
  EXPECT_EQ(counting->relayouts, 0);
  // Asks for the opposite of what is shown now, so the change is a real one whatever the default
  // state of the command is.
  engine_test::OverrideCommandState(708, 0, !map->btnTrackStop->visible, true);
  map->Refresh();
  EXPECT_EQ(counting->relayouts, 1);
  // The override still stands, but the page already shows it: a refresh compares with what is
  // visible now, so a lasting state costs one relayout and not one at each refresh.
  map->Refresh();
  EXPECT_EQ(counting->relayouts, 1);
}

TEST_F(PageMapTest, TheTimerRefreshesEveryTwoSeconds) {
  ShowMap();
  // Counted from after the page has opened, so refreshes made while opening it do not enter the
  // difference.
  const int before = counting->refreshes;
  // A timer fires at the first 50 ms tick past its interval.
  RunFor(3 * (TPageMap::kRefreshMs + 50) + 10);
  EXPECT_EQ(counting->refreshes - before, 3);
}

// autoLockSpeed 30.7 locks at 30 (whole numbers); its own lock goes below; a user's stays.
TEST_F(PageMapTest, TheSpeedLockLocksAtTheLimitAndUndoesOnlyItsOwnLock) {
  // The fraction is what makes the step at 30.2 telling: it lies below 30.7 but above the whole
  // number 30, so it locks only if the limit is cut.
  Config().autoLockSpeed = 30.7f;
  ShowMap();
  // The page knows its own lock by this text. A lock with another text counts as the user's and is
  // left alone.
  const DString lockText = ui().TranslateText("{H301}");
  // The steps run in order on one page and each starts from the lock state the one before it left.
  // Moving or removing one changes what the later ones should send.
  struct Step {
    double speed;
    bool userLock;
    std::vector<int> commands;
  } steps[] = {
      {29.9, false, {}},    {30.2, false, {551}},
      {45.0, false, {}},  // already locked
      {29.0, false, {547}}, {0.0, false, {}},
      {50.0, true, {}},  // the user locked it: left alone both ways
      {10.0, true, {}},
  };
  for (const Step& step : steps) {
    // A lock with a text that is not the page's own. The state is kept for the last step, where
    // 10.0 is far below the limit and still nothing is sent.
    if (step.userLock) {
      ui().inputLocked = true;
      ui().lockText = "mine";
    }
    fields.Set(21, step.speed, "");
    // Cleared before each refresh so that only this step's commands are compared.
    Handler().calls.clear();
    // Both commands are listed as refused, so the test itself switches inputLocked further down,
    // in place of what the commands would bring about.
    Handler().refused = {547, 551};
    map->Refresh();
    // Other commands are passed over, and the whole list is compared: a lock sent twice fails as
    // surely as one not sent.
    std::vector<int> lockCommands;
    for (const RecordingApp::Call& call : Handler().calls)
      if (call.id == cmdToggleScreenLock || call.id == cmdUnlock) lockCommands.push_back(call.id);
    EXPECT_EQ(lockCommands, step.commands) << step.speed;
    if (!step.commands.empty() && step.commands[0] == 551) {
      const RecordingApp::Call& lock = Handler().calls[0];
      EXPECT_EQ(lock.value, 0);
      EXPECT_EQ(lock.text, ui().TranslateText("{R232}").c_str());
      EXPECT_STREQ(std::get<DString>(lock.second).c_str(), lockText.c_str());
      EXPECT_STREQ(std::get<DString>(lock.third).c_str(), ui().TranslateText("{R214}").c_str());
      EXPECT_STREQ(std::get<DString>(lock.fourth).c_str(), ui().TranslateText("{R204}").c_str());
      // The page sets its lock text even though the command was refused. The following steps rely
      // on it to recognise the lock as the page's own.
      EXPECT_STREQ(ui().lockText.c_str(), lockText.c_str());
      ui().inputLocked = true;  // as the lock page does
    }
    // Without this the step at 0.0 would still find the page's lock in place and would send the
    // unlock again.
    if (!step.commands.empty() && step.commands[0] == 547) ui().inputLocked = false;
  }
  // An unreadable speed counts as below the limit.
  ui().inputLocked = true;
  // The last steps left the text "mine"; with that the page would take the lock for the user's and
  // send nothing, whatever the speed.
  ui().lockText = lockText;
  fields.Forget(21);
  // Forgetting the field and taking the source away leaves the engine no value to give for the
  // speed.
  app->engine.SetFieldSource(nullptr);
  Handler().calls.clear();
  map->Refresh();
  app->engine.SetFieldSource(&fields);
  EXPECT_EQ(Handler().Ids().front(), 547);
}

// Numbers beyond the end go to the last card: 9 becomes 2 for the three slides and 1 for the two
// cards of buttons. The second half shows that a number within range is taken as it is.
TEST_F(PageMapTest, TheSlideTemplateIsCutToTheSliders) {
  Config().mapSlideTemplate = "9|9";
  ShowMap();
  EXPECT_EQ(map->sliderBox->layoutCardIndex, 2);
  EXPECT_EQ(map->sliderBoxButtons->layoutCardIndex, 1);
  Config().mapSlideTemplate = "1|0";
  // A new page on top of the first, since the template is read when a page opens and the first
  // page has already cut its own.
  TPageMap* second = new TPageMap(app.get());
  ui().ShowPage(second, nullptr);
  Pump();
  EXPECT_EQ(second->sliderBox->layoutCardIndex, 1);
  EXPECT_TRUE(second->templateContainerShown);
}

// Keeping the strip on slide 1 stops after one round when slide 1 can never show.
TEST_F(PageMapTest, TheSliderStartGivesUpAfterOneRound) {
  // The template puts the strip at index 0, so the move to index 1 after the refresh comes from
  // mapSliderStart and not from the saved slide.
  Config().mapSlideTemplate = "0|0";
  Config().mapSliderStart = 2;
  ShowMap();
  map->Refresh();
  EXPECT_EQ(map->sliderBox->layoutCardIndex, 1);
  Config().routingMode = 3;  // hides the graph: slide 1 cannot show
  map->usercontrolGraph->visible = false;
  // Put back to 0 so that the refresh has a reason to look for slide 1. With the graph hidden it
  // cannot arrive there, and a search without an end would hang the test here.
  map->sliderBox->layoutCardIndex = 0;
  map->Refresh();  // returns
  EXPECT_NE(map->sliderBox->layoutCardIndex, 1);
  Config().mapSliderStart = 1;
  map->Refresh();
  EXPECT_EQ(map->sliderBox->layoutCardIndex, 2);
}

// The box holds the caption as child 0 and the photo as child 1. The last argument switches the
// panel: 1 shows it, 0 hides it even though a picture is named.
TEST_F(PageMapTest, ThePhotoPanelShowsASmallPhotoWithItsCaption) {
  ShowMap();
  EXPECT_TRUE(map->ShowPhotoView("galleryPicture.png", "Line one\nline\rtwo", 1));
  EXPECT_TRUE(map->boxMainFotoView->visible);
  ASSERT_EQ(map->boxMainFotoView->children.count, 2);
  // The line feed and the carriage return in the caption have each become a single blank.
  EXPECT_STREQ(map->boxMainFotoView->children[0]->label.c_str(), "Line one line two");
  EXPECT_LE(map->boxMainFotoView->children[1]->maximumWidth, map->boxMainFotoView->maximumWidth);
  SaveScreen("pageMap-photo");
  Raise("hideMainFotoView");
  EXPECT_FALSE(map->boxMainFotoView->visible);
  // Hiding also empties the box, so the next photo starts with a fresh set of children and does
  // not add to the old ones.
  EXPECT_EQ(map->boxMainFotoView->children.count, 0);
  // An empty caption gets no label at all: the photo is then the only child.
  map->ShowPhotoView("galleryPicture.png", "", 1);
  EXPECT_EQ(map->boxMainFotoView->children.count, 1);
  map->ShowPhotoView("galleryPicture.png", "", 0);
  EXPECT_FALSE(map->boxMainFotoView->visible);
}

TEST_F(PageMapTest, MuteAndMapOnlyToggleWithTheirNotices) {
  ShowMap();
  // The test takes the sound as it finds it and compares with the opposite, so it holds for either
  // starting state; the expected notice is chosen by the same value.
  const bool muted = ui().GetSoundMute();
  Raise("muteOnOff");
  EXPECT_EQ(ui().GetSoundMute(), !muted);
  EXPECT_EQ(map->btnMute->pressed, !muted);
  EXPECT_EQ(Notice(), ui().TranslateText(muted ? "{G157}" : "{G156}").c_str());
  // One event has to carry the mode to three places: the page's flag, the saved setting and the
  // map view. If one lagged behind, the page and the map would disagree.
  Raise("showFullScreenSoft");
  EXPECT_TRUE(map->softFullScreen);
  EXPECT_TRUE(static_cast<bool>(Config().mapSoftFullScreen));
  EXPECT_TRUE(map->mapView->mapOnly);
  Raise("showFullScreenSoft");
  EXPECT_FALSE(map->softFullScreen);
}

TEST_F(PageMapTest, TheNoticeHidesItselfAfterItsTime) {
  ShowMap();
  map->ShowAutoHideMessage("Hello");
  EXPECT_TRUE(map->boxAutoHideMessage->visible);
  // Nothing is tapped in the meantime, so only the page's own timing can hide the box. The run has
  // to be longer than the notice stays up.
  RunFor(4000);
  EXPECT_FALSE(map->boxAutoHideMessage->visible);
}

}  // namespace
}  // namespace app_test
