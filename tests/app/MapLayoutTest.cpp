// The map page as the program shows it at the four screen shapes, with and without the
// navigation panels: the map, the data-field strip, the button columns and the tool bar
// each fit whole, on the screen, without covering one another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PageMap.h"
#include "app/StartupFixture.h"
#include "platform/engine/EngineTest.h"

namespace app_test {
namespace {

// Starts the program once for each screen shape and navigation setting, and measures the map page
// while it runs. The fixture sorts the visible elements into three groups, page bands, items over
// the map and tool bar buttons, and tests each group against its own enclosing rectangle and
// pairwise for overlap. Faults are gathered as text, so one failed run lists them all. Time order
// matters: the camera screen closes first, then the page is measured, then the program quits.
bool Overlap(const TRectIG& a, const TRectIG& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
// Shared edges count as inside, so a part that fills its area exactly passes.
bool Inside(const TRectIG& inner, const TRectIG& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}
std::string Text(const TRectIG& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

class MapLayout : public StartupTest {
 protected:
  struct Part {
    std::string name;
    TRectIG rect;
  };
  // The visible children of a box, each with the rectangle it is drawn in.
  std::vector<Part> ShownChildren(TPDAUIEngineElement* element) {
    std::vector<Part> parts;
    // A missing id or an element that is not a box gives a null pointer here, and the result is
    // then an empty list.
    auto* box = dynamic_cast<TPDAUIEngineElementBox*>(element);
    for (int i = 0; box != nullptr && i < box->children.count; i++) {
      TPDAUIEngineElement* child = box->children[i];
      // Elements without area must be left out: a zero-width rectangle at x 5 would still count as
      // overlapping one that spans 0 to 10.
      if (child->visible && child->width > 0 && child->height > 0)
        parts.push_back(
            {child->id.Length() > 0 ? child->id.c_str() : child->label.c_str(), child->GetScreenRect()});
    }
    return parts;
  }
  // Whole (inside the area) and apart from one another.
  static void ExpectWholeAndApart(const std::vector<Part>& parts, const TRectIG& area,
                                  const std::string& where, std::vector<std::string>& faults) {
    for (size_t i = 0; i < parts.size(); i++) {
      if (!Inside(parts[i].rect, area))
        faults.push_back(where + " " + parts[i].name + " " + Text(parts[i].rect) + " outside " + Text(area));
      // Starting at i + 1 reports each pair once. The overlap test is strict, so bands at 0-40 and
      // 40-320 may touch without a fault.
      for (size_t j = i + 1; j < parts.size(); j++)
        if (Overlap(parts[i].rect, parts[j].rect))
          faults.push_back(where + " " + parts[i].name + " overlaps " + parts[j].name);
    }
  }
  TRectIG Rect(const char* id) {
    TPDAUIEngineElement* e = Root()->mapPage->FindElementById(id, false);
    // A missing element fails the test but does not stop it; the caller goes on with a default
    // rectangle.
    EXPECT_NE(e, nullptr) << id;
    return e != nullptr ? e->GetScreenRect() : TRectIG();
  }
  std::vector<std::string> Faults(const platform::DisplayConfig& screen) {
    TPageMap* map = dynamic_cast<TPageMap*>(Root()->mapPage);
    std::vector<std::string> faults;
    const TRectIG whole(0, 0, screen.width, screen.height);
    std::vector<Part> bands;
    for (const char* id :
         {"boxPolivalentDataTemplateContainer", "boxMapArea", "usercontrolMapInfoCurrent", "boxBottom"}) {
      // Bands that are hidden or absent in this configuration are skipped, not reported.
      TPDAUIEngineElement* e = map->FindElementById(id, false);
      if (e != nullptr && e->visible) bands.push_back({id, e->GetScreenRect()});
    }
    ExpectWholeAndApart(bands, whole, "page", faults);
    const TRectIG area = Rect("boxMapArea");
    std::vector<Part> onMap;
    for (const char* id : {"boxMapTop", "boxMapLeft", "boxMapRight"})
      for (const Part& part : ShownChildren(map->FindElementById(id, false))) onMap.push_back(part);
    if (TPDAUIEngineElement* next = map->FindElementById("usercontrolMapInfoNext", false); next->visible)
      onMap.push_back({"usercontrolMapInfoNext", next->GetScreenRect()});
    ExpectWholeAndApart(onMap, area, "map", faults);
    std::vector<Part> bar = ShownChildren(map->FindElementById("tlbMainToolBar", false));
    // ShownChildren sees direct children only, so these two buttons are added by id to be compared
    // with the bar's own.
    for (const char* id : {"btnNavigationMenu", "btnChangeViewButtons"}) {
      TPDAUIEngineElement* e = map->FindElementById(id, false);
      if (e->visible) bar.push_back({id, e->GetScreenRect()});
    }
    ExpectWholeAndApart(bar, Rect("boxBottom"), "tool bar", faults);
    // Doubling the map's area avoids a rounding division. At 240x320 the screen has 76800 pixels,
    // so a map of 240x160 just passes.
    if (area.Width() * area.Height() * 2 < screen.width * screen.height)
      faults.push_back("the map gets " + Text(area) + ", less than half the screen");
    return faults;
  }
};

TEST_F(MapLayout, TheMapPageFitsWholeAtEveryScreenShape) {
  const platform::DisplayConfig screens[] = {
      {240, 320, 96}, {320, 240, 96}, {480, 800, 192}, {800, 480, 192}};
  for (const platform::DisplayConfig& screen : screens) {
    for (bool navigation : {false, true}) {
      const std::string name = std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                               (navigation ? "-navigation" : "");
      SCOPED_TRACE(name);
      Restart();
      engine_test::WriteSettingsText(std::string(engine_test::kFirstRunDoneSettings) +
                                     (navigation ? "alwaysShowNavigationPanel=1\n" : ""));
      display = &platform::UseHeadlessDisplay(screen);
      // This entry stays if the measuring action never runs or its assertion returns early, so the
      // comparison at the end cannot pass by default.
      std::vector<std::string> faults = {"not looked at"};
      actions->At(1500, [&] { ui().GetTopPage()->Close(0); });  // the first-run chain's camera screen
      actions->At(3500, [&] {
        ui().Invalidate(1);
        ASSERT_EQ(ui().GetTopPage(), app->mainPage);
        faults = Faults(screen);
        SaveScreen("map-layout-" + name);
      });
      // The queued actions run inside this call, which is why they can hold references to the
      // locals above.
      StartAndQuitAfter(4000);
      std::string listed;
      for (const std::string& fault : faults) listed += fault + "\n";
      EXPECT_EQ(listed, "");
    }
  }
}

}  // namespace
}  // namespace app_test
