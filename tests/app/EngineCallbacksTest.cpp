// The engine library's callbacks as the engine start registers them: each request opens its
// screen, each notification reaches the pages it is for, and the three that may come from
// the library's own threads only post.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/AppFixture.h"
#include "app/EngineStart.h"
#include "app/PageMain.h"
#include "uiengine/EngineWinCE.h"

namespace app_test {
namespace {

// Fires the engine library's callbacks through the engine_test helpers and checks what the
// application, the UI engine and the fake screens show afterwards. The constructor registers both
// groups of callbacks on the app, then clears what was recorded so far. Pages put on the stack by
// ShowFake log the names of the events that reach them, and Count reads that log. Since these
// pages stay open, the stack grows above the root page in the order of the ShowFake calls.
class EngineCallbacks : public AppTest {
 protected:
  EngineCallbacks() {
    RegisterSlowProcessCallbacks(*app);
    RegisterEngineCallbacks(*app);
    engine_test::ClearRecorded();
  }
  // A fake page on top of the stack that stays open.
  MadeScreen* ShowFake(const char* className) {
    fakes.Register(app->screens, className);
    ui().ShowPage(app->CreateScreen(className, {}), nullptr);
    return fakes.Last();
  }
  int Count(const MadeScreen* made, const char* event) {
    int n = 0;
    for (const std::string& name : made->events) n += name == event;
    return n;
  }
};

TEST_F(EngineCallbacks, RequestsOpenTheirScreens) {
  struct Case {
    const char* screen;
    std::function<void(TOrvaneEngineInterface&)> raise;
  };
  // It is passed on as a bare pointer, so nothing between the callback and the fake may
  // dereference it. Being static, it can be named in the lambdas without a capture.
  static TElementoGPS* const element = reinterpret_cast<TElementoGPS*>(0x1000);
  // The two RaiseListas rows use the same callback: 0 as its third argument opens TPageListas,
  // 0x80 opens TPageArbolDeDatos.
  const Case cases[] = {
      {"TPageProperties", [](auto& e) { engine_test::RaiseProperties(e, element, 1); }},
      {"TPageListas", [](auto& e) { engine_test::RaiseListas(e, element, 0, 0, 0, "Lists"); }},
      {"TPageArbolDeDatos", [](auto& e) { engine_test::RaiseListas(e, element, 0x80, 0, 0, "Tree"); }},
      {"TPageInputBox", [](auto& e) { engine_test::RaiseInputText(e, "Name", "Type it", "x", 0, false); }},
      {"TPageInputOptionsBox",
       [](auto& e) {
         engine_test::RaiseAskRadio(e, "Pick", "One", {"a", "b"}, 0);
       }},
      {"TPageMenuAddress", [](auto& e) { engine_test::RaiseAskGeoCode(e, "Where", 0x01, ""); }},
      {"TPageTextViewer", [](auto& e) { engine_test::RaiseTextView(e, "Some text", "Title", 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    // Close result 1 makes the fake close on its load event, so a request that waits for an answer
    // gets one.
    fakes.Register(app->screens, c.screen, 1);
    const int before = fakes.Count(c.screen);
    c.raise(app->engine);
    EXPECT_EQ(fakes.Count(c.screen), before + 1);
    Tick();
  }
}

TEST_F(EngineCallbacks, NotificationsActOnTheApplicationAndTheUIEngine) {
  EXPECT_EQ(engine_test::FireActuScreen(app->engine), 1);
  EXPECT_GT(engine_test::FireGetUIEngineMemoryUsed(app->engine), 0);
  engine_test::FireCPU100mode(app->engine, true);
  EXPECT_TRUE(ui().cpu100Mode);
  // The skin starts on 7, away from the configured 0, so finding 0 afterwards shows that the
  // notification carried the setting over.
  app->engine.config.language = 0;
  ui().skin.idLang = 7;
  engine_test::FireLanguageChanged(app->engine);
  EXPECT_EQ(ui().skin.idLang, 0);
  EXPECT_FALSE(ui().skin.rtl);
  // Command 157 shows the selected element on a map page of its own.
  fakes.Register(app->screens, "TPageShowInMap", 1);
  const int shown = fakes.Count("TPageShowInMap");
  engine_test::FireZoomToItModal(app->engine);
  EXPECT_EQ(fakes.Count("TPageShowInMap"), shown + 1);
  engine_test::FireQuit(app->engine);
  EXPECT_TRUE(ui().shutingDown);
}

TEST_F(EngineCallbacks, ARepaintRequestRepaintsOnlyUnderPagesThatFollowTheEngine) {
  const int before = ui().paintCounter;
  engine_test::FireInvalidate(app->engine, true);
  EXPECT_GT(ui().paintCounter, before) << "the root page follows the engine's picture";
  ShowFake("TPageSettings");
  Pump();
  // Showing a page can paint too, so Pump runs before the counter is read. The second Pump, after
  // the request, would bring out a repaint that was merely posted.
  const int underSettings = ui().paintCounter;
  engine_test::FireInvalidate(app->engine, true);
  Pump();
  EXPECT_EQ(ui().paintCounter, underSettings);
  ShowFake("TPageSatellites");
  Pump();
  const int underSatellites = ui().paintCounter;
  engine_test::FireInvalidate(app->engine, true);
  EXPECT_GT(ui().paintCounter, underSatellites);
}

TEST_F(EngineCallbacks, SelectionChangesReachEveryPageBottomFirst) {
  std::vector<std::string> order;
  // onEvent runs after the fake has logged the name, and true keeps the event from the screen's
  // own handling. The root's true does not stop the menu from getting the notification as well.
  RootFake()->onEvent = [&](TPDAUIEngineCommand& command) {
    order.push_back("root " + std::string(command.name.c_str()));
    return true;
  };
  MadeScreen* menu = ShowFake("TPageMenu");
  menu->screen->onEvent = [&](TPDAUIEngineCommand& command) {
    order.push_back("menu " + std::string(command.name.c_str()));
    return true;
  };
  engine_test::FireObjetoSelecc(app->engine);
  EXPECT_EQ(order, (std::vector<std::string>{"root orvaEngine_cambiadoObjetoSeleccionado",
                                             "menu orvaEngine_cambiadoObjetoSeleccionado"}));
}

TEST_F(EngineCallbacks, DataChangesFromOtherThreadsArriveOnTheUIThreadOncePerNotification) {
  MadeScreen* menu = ShowFake("TPageMenu");
  std::thread engineThread([this] {
    for (int i = 0; i < 3; i++) engine_test::FireDatosModif(app->engine);
  });
  engineThread.join();
  // The join guarantees that all three have been fired, so 0 here means they are still waiting.
  // Tick then delivers three events, not one merged one.
  EXPECT_EQ(Count(menu, "orvaEngine_datosModificados"), 0) << "posted, not delivered on the engine's thread";
  Tick();
  EXPECT_EQ(Count(menu, "orvaEngine_datosModificados"), 3);
  EXPECT_EQ(Count(fakes.made[0].get(), "orvaEngine_datosModificados"), 3) << "the root page too";
}

TEST_F(EngineCallbacks, ACheckChangeRefreshesEveryRootPage) {
  // A real TPageMain takes the place of the fixture's root, with TPageMap registered as a fake
  // first so that Last finds the map page made for it.
  ui().ClosePage(root, true);
  fakes.Register(app->screens, "TPageMap");
  auto* page = new TPageMain(app.get());
  root = page;
  app->mainPage = page;
  page->modal = true;
  ui().ShowPage(page, nullptr);
  MadeScreen* map = fakes.Last();
  ASSERT_EQ(map->className, "TPageMap");
  const int before = Count(map, "Refresh()");
  engine_test::FireActuChecks(app->engine);
  EXPECT_EQ(Count(map, "Refresh()"), before + 1);
}

}  // namespace
}  // namespace app_test
