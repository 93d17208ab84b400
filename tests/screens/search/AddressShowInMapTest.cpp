// The address search with purpose 5 opening the real show-in-map page: both close, and
// the selection that pointed at the address page's place is gone with it.
#include "AddressFixture.h"
#include "screens/data/PageShowInMap.h"

namespace app_test {
namespace {

class AddressShowInMap : public AddressTest {};

TEST_F(AddressShowInMap, BothPagesCloseAndTheSelectionGoes) {
  TPageMenuAddress* page = Open(AddressShowOnMap);
  ASSERT_NE(page, nullptr);
  WalkToHouseNumber(page, "LIN", "STAT", "5");
  Tap(page->btnOk);
  RunFor(500);
  auto* map = dynamic_cast<TPageShowInMap*>(Top());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->element, static_cast<TElementoGPS*>(&page->place));
  EXPECT_EQ(app->engine.viewer->GetViewMode(), 21);
  EXPECT_LT(app->engine.viewer->Mapa().centre.Distancia(page->place.coord), 1.0);
  SaveScreen("address-showinmap-240x320");
  Tap(map->btnCancel);
  RunFor(500);
  EXPECT_EQ(StackDepth(), 1) << "both closed and deleted";
  EXPECT_EQ(app->engine.viewer->datos.selectedElement, nullptr);
  EXPECT_EQ(app->engine.viewer->GetViewMode(), 0);
}

}  // namespace
}  // namespace app_test
