// The map-view screens on the real skin pages, headless on the manual clock: pages made
// through the factory, the engine stand-in's demo town under the map, and helpers that
// find a coordinate's pixel and put the map or its cursor on a place.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "app/GadgetVisor2D.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/WorldTest.h"
#include "platform/engine/world/World.h"
#include "uiengine/EngineWinCE.h"

namespace app_test {

// A window that reports neither a mouse nor a touch screen.
class KeyOnlyWindow : public TPDAUIEngineWinCE {
 public:
  explicit KeyOnlyWindow(const std::string& className)
      : TPDAUIEngineWinCE(nullptr, className.c_str(), "Lumtra", 2, false, 0.0f, 0, 0, -1, -1, 0, "", "") {}
  bool HasHardwareMouse() override { return false; }
  bool HasHardwareMouseTouchScreen() override { return false; }
};

inline AppSetup KeyOnlySetup() {
  AppSetup setup;
  setup.makeWindow = [](const std::string& name) { return new KeyOnlyWindow(name); };
  return setup;
}

class MapViewsTest : public AppTest {
 protected:
  explicit MapViewsTest(platform::DisplayConfig screen = {240, 320, 96}) : AppTest(screen) {}
  explicit MapViewsTest(const AppSetup& setup) : AppTest(setup) {}

  template <class Page>
  Page* Open(const char* className, const TScreenArguments& arguments, const char* reply = "pageEnd") {
    auto* page = dynamic_cast<Page*>(app->CreateScreen(className, arguments));
    EXPECT_NE(page, nullptr);
    if (page == nullptr) return nullptr;
    page->closeCommand.name = reply;
    ui().ShowPage(page, nullptr);
    RunFor(500);
    return page;
  }

  static std::vector<engine_test::RecordedCall> Calls(engine_test::CallKind kind, const std::string& name) {
    std::vector<engine_test::RecordedCall> found;
    for (const auto& call : engine_test::Recorded(kind))
      if (call.name == name) found.push_back(call);
    return found;
  }

  // The receiver on and settled, the car parked at a distance along the demo route.
  void Fix(double metres) {
    engine_test::WorldOf(app->engine).ReceiverOn(platform::CurrentClock().NowMs());
    engine_test::PlaceDrive(app->engine, metres, true);
    RunFor(5500);
  }

  TVisor_OrvanePocket& viewer() { return *app->engine.viewer; }
  world::World& town() { return engine_test::WorldOf(app->engine).world(); }
  int ViewMode() { return viewer().GetViewMode(); }

  // The middle of a house-number range of a named street: the place and its number.
  bool HousePoint(TPuntoCoord& at) {
    for (const world::HouseRange& range : town().ranges) {
      if (range.road < 0 || range.line.size() < 2 || town().roads[range.road].name.empty()) continue;
      at = range.line[0].Interpola(range.line[1], 0.5);
      return true;
    }
    return false;
  }
  // Centres the map there, not following the car.
  void CentreOn(const TPuntoCoord& at) {
    TGeoCode place;
    place.SetCoord(at);
    app->engine.Moving_Map_Goto_Geocode(place);
    RunFor(200);
  }
  // The pixel of the view whose coordinate lies nearest to `at`.
  TPointIG PixelOf(TGadgetVisor2D* view, const TPuntoCoord& at) {
    TRectIG rect = view->GetScreenRect();
    TPointIG best(rect.left, rect.top);
    double nearest = 1e18;
    for (int y = rect.top; y < rect.bottom; y += 1)
      for (int x = rect.left; x < rect.right; x += 1) {
        TPuntoCoord c;
        if (!viewer().ScreenPointToCoord(TPointIG(x, y), c)) continue;
        double d = c.Distancia(at);
        if (d < nearest) nearest = d, best = TPointIG(x, y);
      }
    return best;
  }
  // The screen's pixels in the box above a point, where a pick's pin is drawn.
  std::vector<uint32_t> PinBox(const TPointIG& at) {
    ui().Invalidate(1);
    RunFor(100);
    std::vector<uint32_t> pixels;
    int reach = 12 * static_cast<int>(ui().skin.scale);
    for (int y = at.y - 2 * reach; y <= at.y; ++y)
      for (int x = at.x - reach; x <= at.x + reach; ++x) pixels.push_back(display->Pixel(x, y));
    return pixels;
  }
  static int Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
  }
};

}  // namespace app_test
