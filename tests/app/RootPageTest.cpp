// The root page: the pages its frames host and their layout by the frame's shape, the
// start-up chain and its answers, and what it passes to the map page or keeps to itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/AdviceAnswer.h"
#include "app/AppFixture.h"
#include "app/GadgetVisor2D.h"
#include "app/PageMain.h"
#include "app/PageMap.h"
#include "app/ScreenRegistry.h"
#include "platform/engine/DibIGformat.h"
#include "platform/engine/IDC.h"
#include "platform/engine/WorldTest.h"
#include "platform/engine/world/World.h"
#include "platform/engine/world/WorldEngine.h"
#include "screens/data/PageArbolDeDatos.h"
#include "uiengine/elements/IFrame.h"

namespace app_test {
namespace {

// Three frames: wide, square and tall, hosting the map page, the data tree and nothing.
const char kThreeFrames[] = R"(<?xml version="1.0" encoding="utf-8"?>
<page id="pageMain" layout="Vertical">
  <iframe id="frameWide" innerPageName="pageMap" flex="0" minimumHeight="100" maximumHeight="100"/>
  <box layout="Horizontal" minimumHeight="120" maximumHeight="120">
    <iframe id="frameSquare" innerPageName="pageArbolDeDatos" flex="0" minimumWidth="120" maximumWidth="120"/>
    <iframe id="frameTall" innerPageName="pageOther" flex="0" minimumWidth="60" maximumWidth="60"/>
  </box>
  <button id="btnFocusable" label="x" minimumHeight="40"/>
</page>
)";

// An advice page that answers as the test says.
class FakeAdvice : public FakeScreen, public TAdviceAnswer {
 public:
  // The -1 leaves the page open once shown, so the test closes it itself with the result it wants
  // to try.
  FakeAdvice(TLumtraApp* owner, MadeScreen* made, const char* answer)
      : FakeScreen(owner, made, -1), answer_(answer) {}
  DString GetAdviceAnswer() const override { return DString(answer_); }

 private:
  // Borrowed, not copied: the text must outlive the page. The tests pass string literals, which
  // last for the whole run.
  const char* answer_;
};

// Tests here build their own root page after choosing the settings and registering the fakes,
// because showing the page already makes its hosted pages. The order is therefore: FirstRunDone or
// other settings, the fakes, ShowRoot, then RunFor or Tick to let the start-up chain move on.
class RootPage : public AppTest {
 protected:
  explicit RootPage(platform::DisplayConfig screen = {240, 320, 96}) : AppTest(screen) {
    // The fixture has already shown a root page of its own. It is closed and both pointers to it
    // are cleared, so that nothing reaches the old page before ShowRoot sets them again. Its
    // record stays in fakes.made, which is why a list of everything made begins with "TPageMain".
    ui().ClosePage(root, true);
    root = nullptr;
    app->mainPage = nullptr;
    // Drops the log lines of the fixture's own start, so a line found later comes from the page
    // under test.
    engine_test::ClearRecorded();
  }

  // The real root page, on the skin's page or on one of the test's own.
  TPageMain* ShowRoot(const char* pageXml = nullptr) {
    // The page text has to be in place before the page is made and shown. Without an argument
    // nothing is written and the skin's own page is used.
    if (pageXml != nullptr) temp.Write("skins/default/pageMain.xml", pageXml);
    auto* page = new TPageMain(app.get());
    root = page;
    // Both pointers are set before ShowPage, because showing the page already creates hosted
    // screens: tests look them up with Made straight after ShowRoot, with no clock step between.
    app->mainPage = page;
    page->modal = true;  // as Run shows it
    ui().ShowPage(page, nullptr);
    return page;
  }
  // Does by hand what fakes.Register does for other classes, since the screen made here must also
  // give an advice answer. The lambda keeps the fixture and the answer pointer, and a second call
  // with another answer replaces the first registration.
  void RegisterAdvice(const char* answer) {
    app->screens.Register("TPageAdvice",
                          [this, answer](TLumtraApp* owner, const TScreenArguments& arguments) {
                            // The record goes into the list first and the screen gets a plain
                            // pointer to it. The list holds unique_ptrs, so that pointer stays
                            // good when the vector grows.
                            fakes.made.push_back(std::make_unique<MadeScreen>());
                            MadeScreen* record = fakes.made.back().get();
                            record->className = "TPageAdvice";
                            record->arguments = arguments;
                            auto* advice = new FakeAdvice(owner, record, answer);
                            record->screen = advice;
                            return advice;
                          });
  }
  // Turns off the advice page and the first steps, so that of the start-up chain the speed-camera
  // screen remains. Call it before ShowRoot; a test that wants its own steps list must set it
  // after this call, or it is overwritten.
  void FirstRunDone() {
    app->engine.config.showAdviceAtStart = false;
    app->engine.config.initialStepsList = "";
  }
  // Finds the oldest record of the class, while fakes.Last gives the newest of any class. After a
  // second screen of the same class is made, this still returns the first. Null when there is
  // none.
  MadeScreen* Made(const std::string& className) {
    for (auto& record : fakes.made)
      if (record->className == className) return record.get();
    return nullptr;
  }
  // A rebuilt hosted page is loaded again on the same record, so a rebuild shows as this count
  // going up by one.
  int Loads(MadeScreen* made) {
    return static_cast<int>(std::count(made->events.begin(), made->events.end(), "load"));
  }
  // The cast is unchecked: the id must belong to an iframe. An unknown id gives null, which the
  // cast leaves null.
  TPDAUIEngineElementIFrame* Frame(TPageMain* page, const char* id) {
    return static_cast<TPDAUIEngineElementIFrame*>(page->FindElementById(id, false));
  }
  // Calls the page's handler directly and at once, with no sender. Whether the page handled the
  // event is lost here; a test that needs to know builds its own command.
  void Send(TPDAUIEngineElementPage* page, const char* name) {
    TPDAUIEngineCommand event(nullptr, name);
    page->OnEvent(event);
  }
  // The skin's root page as the program starts it: the real map page in the map frame,
  // filling it, and the map drawn in its view.
  void ExpectTheMapPageHosted(const std::string& pngName) {
    FirstRunDone();
    // Result 0 makes the speed-camera screen close by itself, so after the run below the root page
    // is on top and nothing covers the map.
    fakes.Register(app->screens, "TPageRadars", 0);
    TPageMain* page = ShowRoot();
    RunFor(500);
    EXPECT_EQ(Top(), page);
    TPDAUIEngineElementIFrame* frame = Frame(page, "pageMap");
    ASSERT_NE(frame, nullptr);
    // The cast gives null if a fake is hosted, so no test using this helper may register a fake
    // for the map page.
    auto* map = dynamic_cast<TPageMap*>(frame->innerPage);
    ASSERT_NE(map, nullptr) << "the real map page";
    EXPECT_EQ(page->mapPage, map);
    EXPECT_EQ(map->parent, frame);
    EXPECT_EQ(map->GetScreenRect().Height(), frame->GetScreenRect().Height());
    ASSERT_NE(map->mapView, nullptr);
    ui().Invalidate(1);
    TRectIG view = map->mapView->GetScreenRect();
    ASSERT_GT(view.Height(), frame->GetScreenRect().Height() / 2);
    // Collects the distinct colours of every second pixel in both directions. A blank sheet would
    // give one or very few, so more than twenty means something was drawn.
    std::set<uint32_t> colours;
    for (int y = view.top; y < view.bottom; y += 2)
      for (int x = view.left; x < view.right; x += 2) colours.insert(display->Pixel(x, y));
    EXPECT_GT(colours.size(), 20u) << "the viewer drew the map, not a blank sheet";
    const TRectIG hole = frame->GetScreenRect();
    EXPECT_TRUE(view.left >= hole.left && view.top >= hole.top && view.right <= hole.right &&
                view.bottom <= hole.bottom)
        << "the view lies inside the skin's map frame";
    // The viewer's picture drawn apart must be what the screen shows in the view, and only
    // there: the same picture a few pixels off matches far less.
    IDCdir apart;
    // Scale and font functions are taken from the running UI, since a difference in either would
    // change the picture and spoil the comparison by pixel.
    apart.scale = static_cast<int>(ui().skin.scale);
    apart.SetFontFunctionCallbacks(ui().dc.FontFunctionCallbacks());
    // The separate surface is as large as the whole display, so a point has the same coordinates
    // in both and needs no offset.
    ASSERT_TRUE(apart.BeginPaintDib(TRectIG(0, 0, display->Width(), display->Height()), nullptr, 0, 0));
    // A copy is handed over by pointer, so that view keeps its bounds for the loops below whatever
    // the call does to the rectangle.
    TRectIG picture = view;
    app->engine.viewer->RepintateI(apart, &picture, false);
    auto apartPixel = [&apart](int x, int y) {
      // Four bytes per pixel, blue first. Bytes 0x10, 0x20, 0x30 become 0x302010, the form that
      // the display's pixels are compared in.
      const uint8_t* p = apart.Surface()->Row(y) + 4 * x;
      return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    };
    // Only where the picture changes within six pixels does a misplaced copy show.
    constexpr int kOff = 6;
    int edges = 0, inPlace = 0, off = 0;
    // Both loops stop kOff short of the edge, so that the shifted point x + kOff, y + kOff still
    // lies inside the view.
    for (int y = view.top; y < view.bottom - kOff; y += 2) {
      for (int x = view.left; x < view.right - kOff; x += 2) {
        // In a plain area a shifted picture looks the same as one in place, so such points say
        // nothing and are left out.
        if (apartPixel(x, y) == apartPixel(x + kOff, y + kOff)) continue;
        ++edges;
        inPlace += display->Pixel(x, y) == apartPixel(x, y);
        // Counts the points where the screen shows the picture six pixels too far right and down.
        // This would be high, and inPlace low, if the frame's offset were applied wrongly.
        off += display->Pixel(x + kOff, y + kOff) == apartPixel(x, y);
      }
    }
    // Too few edge points would make the shares below meaningless. With 1000 of them, more than
    // 700 must match in place and fewer than 300 when shifted; the slack leaves room for things
    // drawn over the map.
    ASSERT_GT(edges, 100);
    EXPECT_GT(inPlace, edges * 7 / 10) << "the map's picture is where the frame puts it";
    EXPECT_LT(off, edges * 3 / 10) << "in place " << inPlace << ", off " << off << " of " << edges;
    apart.Cerrar();
    SaveScreen(pngName);
  }
};

// Repeats the check of the hosted map on a screen twice as wide and two and a half times as high,
// where a wrong scale or offset that goes unseen on the small screen would show.
class RootPageOnALargeScreen : public RootPage {
 protected:
  RootPageOnALargeScreen() : RootPage({480, 800, 192}) {}
};

TEST_F(RootPage, FramesHostTheirPagesInTheLayoutOfTheirShape) {
  FirstRunDone();
  fakes.Register(app->screens, "TPageMap");
  fakes.Register(app->screens, "TPageArbolDeDatos");
  TPageMain* page = ShowRoot(kThreeFrames);
  // The count covers all three frames, including the one whose page name leads to no screen.
  ASSERT_EQ(page->frames.count, 3);
  MadeScreen* map = Made("TPageMap");
  MadeScreen* tree = Made("TPageArbolDeDatos");
  ASSERT_NE(map, nullptr);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(page->mapPage, map->screen);
  EXPECT_TRUE(map->insideBox);
  EXPECT_TRUE(map->screen->forceLandscape) << "wider than high";
  EXPECT_TRUE(tree->screen->forcePortrait) << "a square frame counts as portrait";
  // The hosted tree must start at the root of the viewer's data. The arguments are compared as a
  // whole list, so a changed default or order fails here.
  EXPECT_EQ(tree->arguments, TScreenArguments({static_cast<TElementoGPS*>(app->engine.viewer->datos.raiz), 0,
                                               0, false, DString(), true}));
  EXPECT_EQ(Frame(page, "frameTall")->innerPage, nullptr) << "another name is only listed";
}

TEST_F(RootPage, OneHostedPageIsRebuiltPerSizeEventAndNoneUnderOtherPages) {
  FirstRunDone();
  // No speed-camera screen in the start-up chain: nothing but the root on the stack.
  app->screens.Register("TPageRadars",
                        [](TLumtraApp*, const TScreenArguments&) -> TLumtraScreen* { return nullptr; });
  fakes.Register(app->screens, "TPageMap");
  fakes.Register(app->screens, "TPageArbolDeDatos");
  TPageMain* page = ShowRoot(kThreeFrames);
  MadeScreen* map = Made("TPageMap");
  MadeScreen* tree = Made("TPageArbolDeDatos");
  // Both frames change shape: the map's becomes tall, the tree's wide.
  Frame(page, "frameWide")->SetBounds(0, 0, 100, 200);
  // The new shapes alone rebuild nothing; the page acts on them at its next size event. The load
  // counts are therefore taken after both changes and serve as the starting point for the steps
  // below.
  Frame(page, "frameSquare")->SetBounds(0, 0, 200, 60);
  const int mapLoads = Loads(map), treeLoads = Loads(tree);

  fakes.Register(app->screens, "TPageMenu");
  app->CreateScreen("TPageMenu", {});
  ui().ShowPage(fakes.Last()->screen, nullptr);
  // The event arrives while the menu lies above the root. It must be ignored, not kept for later:
  // after the menu closes, a new event is sent to start the rebuild.
  Send(page, "pageSizeChanged");
  EXPECT_TRUE(map->screen->forceLandscape) << "nothing changes while a page is above the root";
  ui().ClosePage(fakes.Last()->screen, true);

  Send(page, "pageSizeChanged");
  EXPECT_TRUE(map->screen->forcePortrait);
  EXPECT_FALSE(map->screen->forceLandscape);
  EXPECT_EQ(Loads(map), mapLoads + 1);
  EXPECT_EQ(map->screen->parent, Frame(page, "frameWide")) << "back in its frame";
  EXPECT_TRUE(tree->screen->forcePortrait) << "the second waits for the next event";
  EXPECT_EQ(Loads(tree), treeLoads);

  // A moved splitter counts as a size event too, and takes up the frame the previous event left.
  // The final event then finds both pages fitting their frames and loads neither.
  Send(page, "splitterMoved");
  EXPECT_TRUE(tree->screen->forceLandscape);
  EXPECT_EQ(Loads(tree), treeLoads + 1);
  Send(page, "pageSizeChanged");
  EXPECT_EQ(Loads(map), mapLoads + 1);
  EXPECT_EQ(Loads(tree), treeLoads + 1) << "nothing left to change";
}

// FirstRunDone is left out on purpose here: advice and first steps are still due, so a chain
// started again by the reload would leave extra records.
TEST_F(RootPage, AReloadRebuildsTheHostedPagesWithoutRunningTheChainAgain) {
  fakes.Register(app->screens, "TPageMap");
  fakes.Register(app->screens, "TPageAdvice", 1);
  fakes.Register(app->screens, "TPageRadars", 0);
  fakes.Register(app->screens, "TPageInitialSteps", 1);
  TPageMain* page = ShowRoot();
  RunFor(500);
  // Taken after the chain has settled. The reload may add exactly one record, the new map page;
  // any further screen would mean that the chain had run again.
  const int made = static_cast<int>(fakes.made.size());
  page->Reload();
  RunFor(500);
  ASSERT_EQ(static_cast<int>(fakes.made.size()), made + 1);
  EXPECT_EQ(fakes.Last()->className, "TPageMap");
  EXPECT_EQ(page->mapPage, fakes.Last()->screen);
}

TEST_F(RootPage, KeysNeverMoveTheFocusAndWheelAndEventsGoToTheMapPage) {
  FirstRunDone();
  // First without a map page: the map frame's class makes nothing.
  app->screens.Register("TPageMap", [](TLumtraApp*, const TScreenArguments&) { return nullptr; });
  TPageMain* page = ShowRoot(kThreeFrames);
  auto* tree = dynamic_cast<TPageArbolDeDatos*>(Frame(page, "frameSquare")->innerPage);
  ASSERT_NE(tree, nullptr) << "the real data tree";
  EXPECT_FALSE(tree->boxButtons->visible) << "a hosted tree shows no buttons";
  // The page has a button that could take the focus, so an unchanged pointer shows that the keys
  // were held back and not merely that there was nowhere to go.
  TPDAUIEngineElement* focus = page->focus;
  for (UINT key : {VK_DOWN, VK_UP, VK_RIGHT, VK_LEFT, VK_TAB}) Key(key);
  EXPECT_EQ(page->focus, focus) << "without a map page";
  EXPECT_FALSE(page->IsAnimating());
  EXPECT_EQ(page->RequiresOpenGL(), 0);
  TPDAUIEngineCommand other(nullptr, "showSatellitesPage");
  EXPECT_FALSE(page->OnEvent(other));
  EXPECT_FALSE(other.handled) << "left for the application";

  fakes.Register(app->screens, "TPageMap");
  // The new registration replaces the one that made nothing, but the page only asks for its map
  // page again when it is reloaded.
  page->Reload();
  MadeScreen* map = Made("TPageMap");
  ASSERT_NE(map, nullptr);
  Send(page, "showSatellitesPage");
  // Sent last, so that the final event on the record must be this one; the count below then shows
  // that the earlier event arrived exactly once.
  Send(page, "refresh");
  EXPECT_EQ(map->events.back(), "refresh");
  EXPECT_EQ(std::count(map->events.begin(), map->events.end(), "showSatellitesPage"), 1);
}

TEST_F(RootPage, RefreshDuringTheShutdownClosesTheRootPage) {
  FirstRunDone();
  fakes.Register(app->screens, "TPageMap");
  TPageMain* page = ShowRoot();
  Send(page, "refresh");
  EXPECT_FALSE(page->closed);
  // Before this call a refresh goes on to the map page; after it, the same event closes the root
  // with result 1. The closed flag and the result are read at once, before any further clock step.
  ui().Quit();
  Send(page, "refresh");
  EXPECT_TRUE(page->closed);
  EXPECT_EQ(page->result, 1);
  EXPECT_EQ(Made("TPageMap")->events.back(), "refresh") << "only the first reached the map page";
}

TEST_F(RootPage, WithoutAdviceOrFirstStepsOnlyTheSpeedCamerasShow) {
  FirstRunDone();
  // Advice and first steps have fakes although neither may appear: if the chain asked for one, it
  // would leave a record and be counted.
  fakes.Register(app->screens, "TPageAdvice", 1);
  fakes.Register(app->screens, "TPageRadars", -1);
  fakes.Register(app->screens, "TPageInitialSteps", 1);
  ShowRoot();
  EXPECT_EQ(fakes.Count("TPageAdvice") + fakes.Count("TPageInitialSteps"), 0);
  MadeScreen* radars = Made("TPageRadars");
  ASSERT_NE(radars, nullptr);
  EXPECT_TRUE(radars->shown);
  EXPECT_FALSE(radars->insideBox);
  EXPECT_EQ(Top(), radars->screen);
}

TEST_F(RootPage, TheSpeedCameraReplyRunsTheFirstStepsAgain) {
  FirstRunDone();
  // Must follow FirstRunDone, which clears the list. The fake steps page does not change the
  // entry, so it is still due when the chain comes round a second time; the real page would turn
  // it to "never".
  app->engine.config.initialStepsList = "stepShowPageIdioma:first";
  fakes.Register(app->screens, "TPageRadars", 0);
  fakes.Register(app->screens, "TPageInitialSteps", 1);
  TPageMain* page = ShowRoot();
  RunFor(300);
  ASSERT_EQ(fakes.Count("TPageInitialSteps"), 1);
  // The reply opens a second speed-camera screen, and when that one closes the first steps follow
  // again. Hence two of each after the run.
  Send(page, "showPageRadars");
  RunFor(300);
  EXPECT_EQ(fakes.Count("TPageRadars"), 2);
  EXPECT_EQ(fakes.Count("TPageInitialSteps"), 2);
}

TEST_F(RootPage, AFreshDeviceRunsTheRealFirstStepsAfterTheAdvice) {
  // Registers real screens first. The fakes come after it, because a later registration of the
  // same class replaces the earlier one.
  RegisterNoticeScreens(app->screens);
  RegisterAdvice("ok");
  fakes.Register(app->screens, "TPageRadars", 0);
  fakes.Register(app->screens, "TPageChooseLanguage", 1);
  ASSERT_STREQ(app->engine.config.initialStepsList.GetValor().c_str(), "stepShowPageIdioma:first");
  TPageMain* page = ShowRoot();
  ASSERT_EQ(fakes.Last()->className, "TPageAdvice");
  fakes.Last()->screen->Close(1);
  RunFor(500);
  // The real steps page leaves no record, so the list goes from the speed cameras straight to the
  // language page that the step opened.
  std::vector<std::string> made;
  for (const auto& record : fakes.made) made.push_back(record->className);
  EXPECT_EQ(made,
            (std::vector<std::string>{"TPageMain", "TPageAdvice", "TPageRadars", "TPageChooseLanguage"}))
      << "after the fixture's own root";
  EXPECT_STREQ(app->engine.config.initialStepsList.GetValor().c_str(), "stepShowPageIdioma:never");
  EXPECT_EQ(Top(), page) << "the steps page closed itself";
}

TEST_F(RootPage, DecliningTheAdviceEndsTheProgramOnlyWhenTheEngineAgrees) {
  fakes.Register(app->screens, "TPageRadars", 0);
  // The busy round has to come first: it must leave the program running, while the idle round
  // shuts it down. It also means that the log holds no shutdown line yet when the busy round looks
  // for one.
  for (bool engineBusy : {true, false}) {
    SCOPED_TRACE(engineBusy ? "engine busy" : "engine idle");
    RegisterAdvice("cancel");
    if (engineBusy) app->engine.StartSlowProcess("Saving", "", 2000, 1);
    TPageMain* page = ShowRoot();
    MadeScreen* advice = fakes.Last();
    ASSERT_EQ(advice->className, "TPageAdvice");
    advice->screen->Close(0);
    Tick();
    EXPECT_EQ(fakes.Count("TPageRadars"), 0) << "the chain stops";
    std::vector<std::string> logs = engine_test::RecordedLines(engine_test::CallKind::Log);
    bool shutdownLogged =
        std::find(logs.begin(), logs.end(),
                  "RegistraGPS2 ----> SHUTDOWN TPageMain::OnCommand showPageAdviceEnd") != logs.end();
    EXPECT_EQ(shutdownLogged, !engineBusy);
    EXPECT_EQ(ui().shutingDown, !engineBusy);
    EXPECT_EQ(page->closed, !engineBusy);
    if (!engineBusy) {
      EXPECT_EQ(page->result, 1);
    }
    if (engineBusy) {
      // 2100 outlasts the 2000 the process was started with. Closing the page and dropping the
      // records then lets the idle round start with a fresh root and counts from zero.
      RunFor(2100);  // the library's process ends by the clock
      ui().ClosePage(page, true);
      fakes.made.clear();
    }
  }
}

TEST_F(RootPage, AcceptedAdviceGoesOnToTheSpeedCameras) {
  RegisterAdvice("ok");
  fakes.Register(app->screens, "TPageRadars", -1);
  // Only the steps are switched off. The advice stays due, so it is the last screen made when
  // ShowRoot returns.
  app->engine.config.initialStepsList = "";
  ShowRoot();
  fakes.Last()->screen->Close(1);
  Tick();
  EXPECT_EQ(fakes.Count("TPageRadars"), 1);
  EXPECT_FALSE(ui().shutingDown);
}

TEST_F(RootPage, TheSkinsMapFrameHostsTheMapPage) {
  ExpectTheMapPageHosted("root-map-240x320");
}

// The engine's photo requests: a small photo shows in the hosted map page's photo box
// with its caption, any other mode hides it.
TEST_F(RootPage, ASmallPhotoShowsInTheMapPagesPhotoBoxAndAHideRequestHidesIt) {
  FirstRunDone();
  fakes.Register(app->screens, "TPageRadars", 0);
  TPageMain* page = ShowRoot();
  RunFor(500);
  auto* map = dynamic_cast<TPageMap*>(page->mapPage);
  ASSERT_NE(map, nullptr);
  TDibIGformat image;
  ASSERT_TRUE(image.Crea(32, 32, 24));
  DString error;
  // A real file is needed, since the request names the photo by its path.
  const std::string photo = temp / "attachment.png";
  ASSERT_TRUE(image.Guarda(photo.c_str(), error)) << error.c_str();
  const int depth = ui().pages.count;

  app->ShowFotoView(photo.c_str(), "Summit", 1);
  EXPECT_EQ(ui().pages.count, depth) << "no viewer for a small photo";
  EXPECT_TRUE(map->boxMainFotoView->visible);
  // The box gets two children in a fixed order, the caption first and the picture second. Hiding
  // removes both, so a later photo starts from an empty box.
  ASSERT_EQ(map->boxMainFotoView->children.count, 2);
  EXPECT_STREQ(map->boxMainFotoView->children[0]->label.c_str(), "Summit");
  EXPECT_NE(map->boxMainFotoView->children[1]->image, nullptr);
  SaveScreen("root-photo-240x320");

  app->ShowFotoView("", "", 0);
  EXPECT_FALSE(map->boxMainFotoView->visible);
  EXPECT_EQ(map->boxMainFotoView->children.count, 0);
}

TEST_F(RootPageOnALargeScreen, TheSkinsMapFrameHostsTheMapPage) {
  ExpectTheMapPageHosted("root-map-480x800");
}

// The demo drive runs on the engine clock towards its first speed camera: once the camera
// is in range, the map page's refresh clears the pages above and the root page shows the
// speed cameras, once for that camera.
TEST_F(RootPage, ACameraAheadClearsThePagesAboveAndShowsTheSpeedCamerasOnce) {
  FirstRunDone();
  fakes.Register(app->screens, "TPageRadars", 0);
  TPageMain* page = ShowRoot();
  RunFor(500);
  ASSERT_EQ(Top(), page);
  // At the start the screen had to close by itself to leave the root on top. From here on it stays
  // open, so that the test can find it there and see that it is not opened twice.
  fakes.Register(app->screens, "TPageRadars", -1);
  fakes.Register(app->screens, "TPageMenu", -1);
  ui().ShowPage(app->CreateScreen("TPageMenu", {}), nullptr);
  const int radarsAtStart = fakes.Count("TPageRadars");
  const world::Route& route = engine_test::WorldOf(app->engine).world().demoRoute;
  ASSERT_FALSE(route.cameras.empty());
  engine_test::SetReceiver(app->engine, true);  // the alert needs a fix
  // Starts 900 before the camera but never before the start of the route: a camera at 2500 gives
  // 1600, one at 500 gives 0.
  engine_test::PlaceDrive(app->engine, std::max(0.0, route.cameras[0].dist - 900.0), false);
  RunFor(2100);
  EXPECT_FALSE(app->engine.viewer->RadarAlert()) << "still out of range";
  EXPECT_EQ(fakes.Count("TPageRadars"), radarsAtStart);
  // Runs in steps of 500, at most 150 times, so a drive that never raises the alert ends after
  // 75,000 and fails at the next line instead of hanging.
  for (int i = 0; i < 150 && fakes.Count("TPageRadars") == radarsAtStart; ++i) RunFor(500);
  ASSERT_EQ(fakes.Count("TPageRadars"), radarsAtStart + 1) << "the drive reached the camera";
  EXPECT_FALSE(app->engine.viewer->RadarAlert()) << "lowered once the screen is shown";
  EXPECT_TRUE(app->engine.SpeedRadarBar_Visible());
  MadeScreen* menu = Made("TPageMenu");
  // The record outlives its screen, so the menu may be gone altogether or still be there and
  // marked as closed; both count as closed.
  EXPECT_TRUE(menu->screen == nullptr || menu->screen->closed) << "the page above was closed";
  ASSERT_NE(Top(), nullptr);
  // Searching backwards from position 0 can match only at the very start, so this accepts any id
  // that begins with the class name.
  EXPECT_EQ(std::string(Top()->id.c_str()).rfind("TPageRadars", 0), 0u) << "on top: " << Top()->id.c_str();
  RunFor(4100);
  EXPECT_EQ(fakes.Count("TPageRadars"), radarsAtStart + 1) << "not again while shown";
}

TEST_F(RootPage, LoadOpensTheFilesOfTheLastRun) {
  FirstRunDone();
  ShowRoot();
  std::vector<std::string> logs = engine_test::RecordedLines(engine_test::CallKind::Log);
  // The fixture cleared the record before the page was made, so the line comes from this page's
  // own load.
  EXPECT_NE(std::find(logs.begin(), logs.end(), "Log Opening the files of the last run: 0"), logs.end());
}

}  // namespace
}  // namespace app_test
