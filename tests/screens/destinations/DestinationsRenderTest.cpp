// The five pages with the demo's places at both screen sizes: every page loads with no
// missing id, and each is written as a PNG when LUMTRA_APP_PNG_DIR is set.
#include <gtest/gtest.h>

#include "DestinationsFixture.h"
#include "screens/search/PageMenuItinerary.h"
#include "screens/search/PageMenuMyDestinationsManager.h"
#include "screens/search/PageMenuMyDestinationsManagerNew.h"

namespace app_test {
namespace {

// Each display size takes the pages one after another through the same round: open, select a row
// where the picture needs one, then Shoot, which saves the picture and closes the page before the
// next one opens.
class DestinationsRender : public DestinationsTest,
                           public ::testing::WithParamInterface<platform::DisplayConfig> {
 protected:
  // GetParam is ready before the constructor runs, so the size can go straight to the base, which
  // takes it as its screen.
  DestinationsRender() : DestinationsTest(GetParam()) {}
  std::string Suffix() const {
    return "-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
  }
  void Shoot(TLumtraScreen* page, const char* name) {
    ASSERT_NE(page, nullptr) << name;
    RunFor(300);
    // The box log is emptied when the fixture is built, not between pages, so a box raised by one
    // page also fails the pages shot after it.
    EXPECT_EQ(SystemBoxes(), 0) << name;  // a missing id shows a box
    SaveScreen(name + Suffix());
    page->Close(0);
    RunFor(300);
  }
};

TEST_P(DestinationsRender, EveryPageLoadsWithItsPlaces) {
  app->engine.PrepareItinerary();
  Shoot(Open<TPageChooseLocation>("TPageChooseLocation", {DString(), 0, 0}), "pageChooseLocation");
  auto* favourites = Open<TPageMenuMyDestinations>("TPageMenuMyDestinations", {0});
  Select(favourites->lstItems, 2);
  Shoot(favourites, "pageMenuMyDestinations");
  auto* manager = Open<TPageMenuMyDestinationsManager>("TPageMenuMyDestinationsManager", {0});
  Select(manager->lstItems, 1);
  Shoot(manager, "pageMenuMyDestinationsManager");
  // The page is given a pointer to this place, so the place is a local that outlives the page.
  TGeoCode place = Place("", "Lindmoor", "Bridge Street", 24);
  Shoot(Open<TPageMenuMyDestinationsManagerNew>("TPageMenuMyDestinationsManagerNew", {&place, 0}),
        "pageMenuMyDestinationsManagerNew");
  Itinerary()[1]->estadoTramo = -1;
  auto* itinerary = Open<TPageMenuItinerary>("TPageMenuItinerary", {1});
  itinerary->rptRepeater->SetSelectedIndex(0);
  Raise(itinerary, "refreshButtons");
  Shoot(itinerary, "pageMenuItinerary");
}

INSTANTIATE_TEST_SUITE_P(Screens, DestinationsRender,
                         ::testing::Values(platform::DisplayConfig{240, 320, 96},
                                           platform::DisplayConfig{480, 800, 192}));

}  // namespace
}  // namespace app_test
