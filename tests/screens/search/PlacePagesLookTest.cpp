// The history, POIs-near and route simulator pages filled, at the large screen: every
// row and label laid out (the PNGs go to LUMTRA_APP_PNG_DIR when it is set).
#include <gtest/gtest.h>

#include "PlaceHistoryFixture.h"
#include "uiengine/widgets/ComboBox.h"

namespace app_test {
namespace {

// Takes three search pages in turn through one 480 by 800 screen. Each page is opened and filled,
// its screen rectangles or visibility are checked, and then its picture is saved. The first two
// are closed and given time to go before the next one opens.
class PlacePagesLook : public PlaceHistoryTest {
 protected:
  PlacePagesLook() : PlaceHistoryTest({480, 800, 192}) {}
};

TEST_F(PlacePagesLook, FilledPagesFitTheLargeScreen) {
  auto* history = OpenPage<TPageMenuHistoric>("TPageMenuHistoric", {0});
  ASSERT_GT(history->lstItems->items.count, 0);
  // Screen coordinates grow downwards, so this holds when the list ends at or above the top of the
  // OK button.
  EXPECT_LE(history->lstItems->GetScreenRect().bottom, history->btnOk->GetScreenRect().top);
  SaveScreen("history-480x800");
  history->Close(0);
  RunFor(200);

  auto* pois = OpenPage<TPageMenuPOIS>("TPageMenuPOIS", {DString(), 0, DString("/routingmap"), DString()});
  TGeoCode square = PlaceAt(45.0334624, 6.0597455, kGeoPuntoMapa, "Lindmoor");
  // The page asks for its reference first and its category second, so the two answers must come in
  // this order before any row exists.
  Answer("TPageChooseLocation", &square);
  AnswerTree(pois->categoryRoot->Child(0));
  ASSERT_GT(pois->lstItems->items.count, 0);
  EXPECT_TRUE(pois->boxBodyHeader->visible);
  SaveScreen("poisNear-480x800");
  pois->Close(0);
  RunFor(200);

  auto* simulator = OpenPage<TPageRouteSimulator>("TPageRouteSimulator", {});
  // Both places are written straight into the page's fields, so RefreshButtons has to follow
  // before the labels are measured.
  simulator->fromPlace.kind = kGeoDireccion;
  simulator->fromPlace.calle = "Church Lane";
  simulator->fromPlace.numero = 41;
  simulator->fromPlace.ciudad = "Lindmoor";
  simulator->toPlace.kind = kGeoPOI;
  simulator->toPlace.nombrePunto = "Market Cafe";
  simulator->toPlace.calle = "Market Street";
  simulator->toPlace.ciudad = "Lindmoor";
  simulator->RefreshButtons();
  RunFor(200);
  EXPECT_TRUE(simulator->lblFrom->visible);
  EXPECT_GT(simulator->lblTo->GetScreenRect().Height(), 0);
  EXPECT_LE(simulator->lblTo->GetScreenRect().bottom, simulator->btnOk->GetScreenRect().top);
  SaveScreen("routeSimulator-480x800");
}

}  // namespace
}  // namespace app_test
