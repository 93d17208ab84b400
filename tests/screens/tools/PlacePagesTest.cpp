// Where-am-I and the track graph opened through their commands: the current place's
// address and description over a map (the skin's texts without a fix), the shared viewer
// back in its normal mode once the page has gone, and the graph of the selected track or
// route that only cancel closes.
#include "ToolPagesFixture.h"
#include "app/GadgetVisor2D.h"
#include "app/UserControlGraph.h"
#include "platform/engine/GeoCode.h"
#include "platform/engine/Visor.h"
#include "platform/engine/WorldTest.h"
#include "platform/win32/UserTypes.h"
#include "screens/data/PageTrackGraph.h"
#include "screens/data/PageWhereIAm.h"

namespace app_test {
namespace {

class PlacePages : public ToolPagesTest, public testing::WithParamInterface<platform::DisplayConfig> {
 protected:
  PlacePages() : ToolPagesTest(GetParam()) {}
  TVisor_OrvanePocket& Viewer() { return *app->engine.viewer; }
  int ViewMode() { return Viewer().GetViewMode(); }
  // Waits for the receiver's fix (or its loss).
  bool WaitForFix(bool wanted) {
    engine_test::SetReceiver(app->engine, wanted);
    for (int i = 0; i < 60; ++i) {
      TGeoCode place;
      if (app->engine.GetGeocode(place, kGeoPosicionActual) == wanted) return true;
      RunFor(500);
    }
    return false;
  }
};

TEST_P(PlacePages, WhereIAmShowsTheCurrentPlaceOverTheMap) {
  ASSERT_TRUE(WaitForFix(true));
  EXPECT_EQ(Run(188), 0);
  auto* page = TopAs<TPageWhereIAm>();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->mapView, nullptr);
  EXPECT_EQ(page->mapView->parent, page->boxVisor2D);
  EXPECT_STREQ(page->mapView->onCommand.c_str(), "coordSelected");
  EXPECT_EQ(ViewMode(), 21);
  TGeoCode place;
  ASSERT_TRUE(app->engine.GetGeocode(place, kGeoPosicionActual));
  ASSERT_GT(place.calle.Length(), 0);
  // Country and city on one line, the street on the next, after the skin's empty text.
  const std::string address = std::string("Marendia, Lindmoor\n") + place.calle.c_str();
  EXPECT_EQ(page->lblCurrentAddress->label.c_str(), address);
  EXPECT_STREQ(page->lblCoordinates->label.c_str(), place.A_StrTot(false).c_str());
  const std::string description = page->lblCoordinates->label.c_str();
  EXPECT_EQ(description.find(std::string(place.calle.c_str()) + " "), 0u) << description;
  EXPECT_EQ(description.find('\n'), std::string::npos) << description;
  // The place the page was given stays clean: favourites are made from the same texts.
  for (const DString* text : {&place.area, &place.ciudad, &place.calle}) {
    const std::string s = text->c_str();
    EXPECT_EQ(s.find_first_of(",\n"), std::string::npos) << s;
  }
  // Every line of both labels lies on the page, above its buttons.
  const TRectIG buttons = page->FindElementById("boxButtons", true)->GetScreenRect();
  for (TPDAUIEngineElement* label : {page->lblCurrentAddress, page->lblCoordinates}) {
    const TRectIG r = label->GetScreenRect();
    const int height = ui().fontManager.GetTextHeight(label->font, label->label, -1, r.Width());
    EXPECT_LE(height, r.Height()) << label->id.c_str();
    EXPECT_LE(r.top + height, buttons.top) << label->id.c_str();
  }
  SaveScreen("whereiam-fix-" + Size());

  TPDAUIEngineCommand tap(page->mapView, "coordSelected");
  EXPECT_FALSE(page->OnEvent(tap)) << "the map's taps are left to others";
  Key(VK_ESCAPE);
  RunFor(100);
  EXPECT_EQ(TopAs<TPageWhereIAm>(), nullptr);
  EXPECT_EQ(ViewMode(), 0) << "the shared viewer is back in its normal mode";
}

TEST_P(PlacePages, WhereIAmWithoutAFixKeepsTheSkinsTexts) {
  ASSERT_TRUE(WaitForFix(false));
  EXPECT_EQ(Run(188), 0);
  auto* page = TopAs<TPageWhereIAm>();
  ASSERT_NE(page, nullptr);
  EXPECT_STREQ(page->lblCurrentAddress->label.c_str(), "");
  EXPECT_STREQ(page->lblCoordinates->label.c_str(), "Searching for satellites");
  EXPECT_EQ(ViewMode(), 21);
  SaveScreen("whereiam-nofix-" + Size());
  Tap(page->FindElementById("btnCancel", true));
  RunFor(100);
  EXPECT_EQ(TopAs<TPageWhereIAm>(), nullptr);
  EXPECT_EQ(ViewMode(), 0);
}

TEST_P(PlacePages, TrackGraphShowsTheSelectedTrackOrRouteUntilCancel) {
  struct {
    int command;
    TElementoGPS* list;
  } cases[] = {{755, Viewer().datos.tracks}, {865, Viewer().datos.rutas}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    ASSERT_NE(c.list, nullptr);
    ASSERT_GT(c.list->NumChildren(), 0);
    TElementoGPS* line = c.list->Child(0);
    Viewer().datos.selectedElement = line;
    EXPECT_EQ(Run(c.command), 0);
    auto* page = TopAs<TPageTrackGraph>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->graph, nullptr);
    EXPECT_EQ(page->graph->parent, page->boxContainer);
    EXPECT_EQ(page->graph->element, line);
    EXPECT_EQ(page->graph->kind, 0);
    EXPECT_FALSE(page->graph->currentTrack);
    EXPECT_EQ(page->graph->flex, 1);
    SaveScreen("trackgraph-" + std::to_string(c.command) + "-" + Size());
    for (const char* other : {"ok", "load2", "zoomIn"}) {
      TPDAUIEngineCommand command(nullptr, other);
      EXPECT_FALSE(page->OnEvent(command)) << other;
    }
    RunFor(300);
    ASSERT_EQ(TopAs<TPageTrackGraph>(), page);
    if (c.command == 755) {
      Key(VK_ESCAPE);
    } else {
      Send(page, "cancel");
      EXPECT_TRUE(page->closed);
      EXPECT_EQ(page->result, 0);
    }
    RunFor(100);
    EXPECT_EQ(TopAs<TPageTrackGraph>(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, PlacePages,
                         testing::Values(platform::DisplayConfig{240, 320, 96},
                                         platform::DisplayConfig{480, 800, 192}));

}  // namespace
}  // namespace app_test
