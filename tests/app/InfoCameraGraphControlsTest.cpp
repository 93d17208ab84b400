// The current-position panel, the speed-camera controls, the profile graph and the data item
// over their cases: state texts, camera distances, the radar bar's scale and images, the
// graph's kind, buttons and colours, and the data item's fields, compiled form and presses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/ControlsFixture.h"
#include "app/GadgetArrowGoto.h"
#include "app/GadgetNextManuobre.h"
#include "app/UserControlCompass.h"
#include "app/UserControlDistNextRadar.h"
#include "app/UserControlGraph.h"
#include "app/UserControlMapInfoCurrent.h"
#include "app/UserControlMapInfoNext.h"
#include "app/UserControlMapScale.h"
#include "app/UserControlMaxVelocity.h"
#include "app/UserControlPolivalentDataItem.h"
#include "app/UserControlRadarBar.h"
#include "platform/engine/ElementoGPS.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/FicheroKDX.h"
#include "platform/engine/WorldTest.h"
#include "uiengine/widgets/AutoFitLabel.h"
#include "uiengine/widgets/ProgressBar.h"

namespace app_test {
namespace {

// --- Current position ---

using MapInfoCurrent = ControlsTest;

// Walks the panel's order of preference. An element under the cursor wins even over a street.
// Without one, on-road mode shows the street, or the GPS state when the street is empty, and with
// on-road mode off the street is ignored and the compass shows. State 7 has no text of its own and
// leaves the bare prefix "GPS: ".
TEST_F(MapInfoCurrent, ShowsTheElementTheStreetTheStateTheFileOrTheCompass) {
  TBaliza withPhoto("Harbour", TPuntoCoord());
  withPhoto.AddChild(new TAdjunto(TAdjunto::kFoto, "harbour.jpg"));
  TBaliza plain("Old Mill", TPuntoCoord());
  ShowElement("<usercontrol type=\"usercontrolMapInfoCurrent\" id=\"here\" width=\"220\" height=\"32\"/>");
  auto* here = Find<TUserControlMapInfoCurrent>("here");
  // The last row turns the file name option on and still expects the compass, although this file
  // is in the open list. The next test opens a file through the engine, has a current name and
  // gets the label.
  engine_test::AddOpenFile(app->engine, "\\My Documents\\walk.gpx");
  const struct {
    TElementoGPS* element;
    int onRoad;
    const char* street;
    int state;
    bool fileName;
    bool hideButton;
    const char* text;  // null: the label hidden
    bool more, compass;
  } cases[] = {
      {&plain, 1, "Mill Lane", 3, false, false, "Old Mill", false, false},
      {&withPhoto, 0, "", 3, false, false, "Harbour", true, false},
      {&withPhoto, 1, "", 3, false, true, "Harbour", false, false},
      {nullptr, 1, "Mill Lane", 3, false, false, "Mill Lane", false, false},
      {nullptr, 1, "", 0, false, false, "GPS: Off", false, false},
      {nullptr, 1, "", 2, false, false, "GPS: Searching for satellites", false, false},
      {nullptr, 1, "", 3, false, false, "GPS: Weak signal", false, false},
      {nullptr, 1, "", 4, false, false, "GPS: 2D position", false, false},
      {nullptr, 1, "", 5, false, false, "GPS: 3D position", false, false},
      {nullptr, 1, "", 6, false, false, "GPS: Simulating", false, false},
      {nullptr, 1, "", 7, false, false, "GPS: ", false, false},
      {nullptr, 0, "Mill Lane", 3, false, false, nullptr, false, true},
      {nullptr, 0, "Mill Lane", 3, true, false, nullptr, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.element ? c.element->name.c_str() : "-") << " road " << c.onRoad
                                    << " '" << c.street << "' state " << c.state);
    // Set returns the stored field, so the element can be attached to it directly. A null element
    // clears the one left by the row before.
    fields.Set(kCampoCursor, 0).element = c.element;
    fields.Set(kCampoCalle, 0, c.street);
    fields.Set(kCampoEstadoGPS, c.state);
    app->engine.config.onRoadMode = c.onRoad;
    app->engine.config.showCurrentFileName = c.fileName;
    app->engine.config.hideAttachmentsButton = c.hideButton;
    // Refreshed directly, because repeated paints would take up new values at most once a second.
    here->Refresh();
    EXPECT_EQ(here->valueLabel->visible, c.text != nullptr);
    if (c.text != nullptr) {
      EXPECT_STREQ(here->valueLabel->label.c_str(), c.text);
    }
    // The button needs both an element with an attachment and the hide option off: the two Harbour
    // rows differ in that option and in the road mode.
    EXPECT_EQ(here->moreButton->visible, c.more);
    EXPECT_EQ(here->compass->visible, c.compass);
  }
}

TEST_F(MapInfoCurrent, TheCurrentFileNameTakesThePlaceOfTheCompass) {
  std::filesystem::create_directories(temp / "My Documents");
  // The file has to exist on disk before the engine is asked to open it under its device path.
  std::ofstream(temp / "My Documents/walk.gpx")
      << "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"t\" "
         "xmlns=\"http://www.topografix.com/GPX/1/1\">"
         "<wpt lat=\"0\" lon=\"0\"><name>a</name></wpt></gpx>";
  Vector<TStringNomFitx> files(1, 4);
  TStringNomFitx name(DString("\\My Documents\\walk.gpx"));
  files.Inserta(&name);
  ASSERT_TRUE(app->engine.Abre_Archivos(files, nullptr, false));
  DString current;
  ASSERT_TRUE(app->engine.CurrentFileName(current));
  // Both options are set before the panel is built, since the test never calls Refresh and relies
  // on the one done at load.
  app->engine.config.onRoadMode = 0;
  app->engine.config.showCurrentFileName = true;
  ShowElement("<usercontrol type=\"usercontrolMapInfoCurrent\" id=\"here\" width=\"220\" height=\"32\"/>");
  auto* here = Find<TUserControlMapInfoCurrent>("here");
  EXPECT_TRUE(here->valueLabel->visible) << "refreshed at load";
  EXPECT_STREQ(here->valueLabel->label.c_str(), current.c_str());
  EXPECT_FALSE(here->compass->visible);
}

// Checks the limit on both sides of a second. The street changes right after a paint: 600 ms later
// the old name still stands, and at 1100 ms the next paint takes the new one.
TEST_F(MapInfoCurrent, RefreshesAtLoadThenAtMostOnceASecond) {
  app->engine.config.onRoadMode = 1;
  fields.Set(kCampoCalle, 0, "Mill Lane");
  RunFor(2000);
  ShowElement("<usercontrol type=\"usercontrolMapInfoCurrent\" id=\"here\" width=\"220\" height=\"32\"/>");
  auto* here = Find<TUserControlMapInfoCurrent>("here");
  EXPECT_STREQ(here->valueLabel->label.c_str(), "Mill Lane");
  Paint();
  fields.Set(kCampoCalle, 0, "Harbour Road");
  RunFor(600);
  Paint();
  EXPECT_STREQ(here->valueLabel->label.c_str(), "Mill Lane");
  RunFor(500);
  Paint();
  EXPECT_STREQ(here->valueLabel->label.c_str(), "Harbour Road");
}

// Sends the button's event to the panel for an element without attachments, for no element and for
// one with a photo. Only the last may reach the engine, as a single Execute call. It has to come
// last, because the check after the loop expects it to be the selected element.
TEST_F(MapInfoCurrent, ShowMoreRunsCommand150OnlyForAnElementWithAttachments) {
  TBaliza withPhoto("Harbour", TPuntoCoord());
  withPhoto.AddChild(new TAdjunto(TAdjunto::kFoto, "harbour.jpg"));
  TBaliza plain("Old Mill", TPuntoCoord());
  ShowElement("<usercontrol type=\"usercontrolMapInfoCurrent\" id=\"here\" width=\"220\" height=\"32\"/>");
  auto* here = Find<TUserControlMapInfoCurrent>("here");
  for (TElementoGPS* element : {static_cast<TElementoGPS*>(&plain), static_cast<TElementoGPS*>(nullptr),
                                static_cast<TElementoGPS*>(&withPhoto)}) {
    fields.Set(kCampoCursor, 0).element = element;
    // Calls of the previous pass are dropped, so the count below belongs to this element alone.
    engine_test::ClearRecorded();
    TPDAUIEngineCommand command(here->moreButton, "showMore", 0, 0);
    here->OnEvent(command);
    auto calls = engine_test::Recorded(engine_test::CallKind::Execute);
    EXPECT_EQ(calls.size(), element == &withPhoto ? 1u : 0u);
    if (!calls.empty()) {
      EXPECT_EQ(calls[0].arguments, "150 \"-2\" -1");
    }
  }
  EXPECT_EQ(app->engine.viewer->datos.selectedElement, &withPhoto);
  // withPhoto lives on this function's stack, so the viewer must let go of it before the test
  // returns and the fixture is torn down.
  app->engine.viewer->datos.selectedElement = nullptr;
}

// --- Speed cameras ---

using SpeedCameraControls = ControlsTest;

// The fill is 1000 less the distance, held between 0 and 1000: 1200 gives 0, 200 gives 800, and
// 499.9 gives 500.1, cut to 500. The colour changes below 500 and again below 200. The pairs 500
// and 499.9, and 200 and 199.99, share a fill but not a colour, so the colour must come from the
// distance itself and not from the rounded fill.
TEST_F(SpeedCameraControls, TheDistanceFillsTheBarAndTurnsItsColour) {
  ShowElement("<usercontrol type=\"usercontrolDistNextRadar\" id=\"camera\" width=\"120\" height=\"40\"/>");
  auto* camera = Find<TUserControlDistNextRadar>("camera");
  // A loud background serves as the sign that the control painted at all: a negative distance must
  // leave no magenta pixel behind.
  camera->background[StateNormal].kind = BackgroundColor;
  camera->background[StateNormal].color = TColorIG::FromRGB(0xFF, 0, 0xFF);
  const struct {
    double distance;
    const char* text;
    int value;
    uint32_t colour;  // 0: nothing painted
  } cases[] = {{1200, "1.2 km", 0, 0x06FD05},
               {500, "500 m", 500, 0x06FD05},
               {499.9, "500 m", 500, 0x00E2FD},
               {200, "200 m", 800, 0x00E2FD},
               {199.99, "200 m", 800, 0x1402FD},
               {0, "0 m", 1000, 0x1402FD},
               {-1, "", 1000, 0},
               // Beyond an int the fill is worked out before it becomes one.
               {3e9, "far", 0, 0x06FD05},
               {-3e9, "", 1000, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    fields.Set(kCampoDistRadar, c.distance, c.text);
    Paint();
    EXPECT_STREQ(camera->titleLabel->label.c_str(), c.text);
    EXPECT_EQ(camera->bar->value, c.value);
    // The maximum stays fixed, so value is always the fill in thousandths.
    EXPECT_EQ(camera->bar->maximumValue, 1000);
    int magenta = CountNear(camera->GetScreenRect(), 0xFF00FF, 10);
    if (c.colour == 0) {
      EXPECT_EQ(magenta, 0) << "no camera: nothing painted";
    } else {
      EXPECT_GT(magenta, 0);
      EXPECT_EQ(camera->bar->foreground[StateNormal].Value(), c.colour);
    }
  }
}

class RadarBarControl : public ControlsTest {
 protected:
  // The marker's text goes through the drawing context's text callbacks, which the program
  // installs at start-up.
  RadarBarControl() { ui().InstallTextCallbacks(true); }
  // The car some way before the first camera ahead, with the alarm checked.
  void NearACamera() {
    // The receiver is switched on and given six seconds of clock time before the car is placed.
    // The steps after this build on each other: measure, move closer, then check the alarms.
    engine_test::WorldOf(app->engine).ReceiverOn(platform::CurrentClock().NowMs());
    RunFor(6000);
    engine_test::PlaceDrive(app->engine, 100, false);
    TValCampo ahead;
    // Asks for the distance from position 100, then moves the car to 80 short of that camera. With
    // a camera 450 ahead, the car goes to 100 + 450 - 80 = 470 and the camera is at 550.
    app->engine.Retorna_Val_Campo_Global(kCampoDistRadar, ahead, false, true);
    ASSERT_GT(ahead.number, 0);
    engine_test::PlaceDrive(app->engine, 100 + ahead.number - 80, false);
    // The bar's visibility is read only after the alarms have been checked at the new position.
    app->engine.Comprobar_Alarmas();
    ASSERT_TRUE(app->engine.SpeedRadarBar_Visible());
  }
  TUserControlRadarBar* ShowBar() {
    ShowElement(
        "<usercontrol type=\"usercontrolRadarBar\" id=\"bar\" left=\"20\" top=\"20\" width=\"80\" "
        "height=\"160\"/>");
    auto* bar = Find<TUserControlRadarBar>("bar");
    // Fixed bounds replace whatever the layout made of the markup, so the scale is worked out over
    // a known height.
    bar->SetBounds(20, 20, 80, 160);
    return bar;
  }
};

// Paints once without a camera and once near one, then compares the rectangles kept by the last
// paint with the scale's own arithmetic. The order matters: the rectangles are empty until a paint
// finds the camera alarm active.
TEST_F(RadarBarControl, DrawsTheScalePointerAndMarkerNearACamera) {
  TUserControlRadarBar* bar = ShowBar();
  ASSERT_TRUE(bar->complete);
  Paint();
  EXPECT_TRUE(bar->pointerRect.IsEmpty()) << "no camera near: blank";
  NearACamera();
  Paint();
  ASSERT_FALSE(bar->pointerRect.IsEmpty());
  const world::RadarBar& state = app->engine.viewer->RadarBarState();
  // The marker is centred on its value, so the middle of its rectangle is compared and not an
  // edge.
  EXPECT_EQ((bar->markerRect.top + bar->markerRect.bottom) / 2, bar->ScalePosition(state.marker));
  EXPECT_EQ(bar->markerRect.right - bar->markerRect.left, bar->markerImage->Width());
  // The pointer's rectangle is six pixels wider than its image, while the marker's is exactly as
  // wide as its own.
  EXPECT_EQ(bar->pointerRect.right - bar->pointerRect.left, bar->pointerImage->Width() + 6);
  EXPECT_GT(CountNear(bar->GetScreenRect(), 0xFFFF00, 10), 100) << "the marker text on yellow";
  // The scale spans 100 units: 60 above the reference is held at the top.
  EXPECT_EQ(bar->ScalePosition(state.reference + 60), bar->topLimit);
  // Half of the span lies on each side of the reference, so 60 below is past the end as well and
  // is held at the bottom.
  EXPECT_EQ(bar->ScalePosition(state.reference - 60), bar->bottomLimit);
  EXPECT_EQ(bar->ScalePosition(state.reference), bar->middle);
  // Inside the span nothing is clamped. Higher values lie further up, hence the minus, and the
  // result is cut to a whole pixel only at the end: a middle of 100 with 1.25 pixels per unit
  // gives 87.5, so 87.
  EXPECT_EQ(bar->ScalePosition(state.reference + 10),
            static_cast<int>(static_cast<float>(bar->middle) - 10 * bar->pixelsPerUnit));
}

TEST_F(RadarBarControl, OneImageMissingLeavesTheControlBlank) {
  // The image has to be gone before ShowBar, because complete is already settled when the control
  // has been shown.
  std::filesystem::remove(temp / "skins/default/userControlRadaBarRadar.png");
  TUserControlRadarBar* bar = ShowBar();
  EXPECT_FALSE(bar->complete);
  // The camera alarm is made active here too, so that a blank control can only be due to the
  // missing image and not to the lack of a camera.
  NearACamera();
  Paint();
  EXPECT_TRUE(bar->pointerRect.IsEmpty());
  EXPECT_EQ(CountNear(bar->GetScreenRect(), 0xFFFF00, 10), 0);
}

// --- Profile graph ---

class GraphControl : public ControlsTest {
 protected:
  // Empties the screen, hands a new graph to the holder box and gives it exact bounds. The graph
  // is built in code and not from markup, so that a test can choose the kind directly. Tests that
  // change the theme must do so before calling this.
  TUserControlGraph* AddGraph(int kind, int height) {
    ShowElement("");
    auto* graph = new TUserControlGraph(app.get(), kind, nullptr, true);
    Find<TPDAUIEngineElementBox>("holder")->AddChild(graph, nullptr, nullptr);
    graph->SetBounds(10, 10, 220, height);
    return graph;
  }
  // Puts the car well along its drive, so that there is a track behind it and a position to show,
  // and lets 300 ms pass for the engine to take the new place in.
  void Drive() {
    engine_test::WorldOf(app->engine).ReceiverOn(platform::CurrentClock().NowMs());
    RunFor(6000);
    engine_test::PlaceDrive(app->engine, 1500, false);
    RunFor(300);
  }
  // Dark pixels of the zoom buttons' signs.
  int ButtonInk(TUserControlGraph* graph) {
    // Only whether the count is zero matters to the caller. The tolerance of 30 lets blended edge
    // pixels of the signs count too.
    return CountNear(graph->zoomInButton->GetScreenRect(), 0x37474F, 30) +
           CountNear(graph->zoomOutButton->GetScreenRect(), 0x37474F, 30);
  }
};

// The kind is settled by HasContent and not by the constructor. With navigation stopped the first
// call falls back to the track, and once a route to the last point of the demo route exists the
// next call changes to it. The first call's result is left unchecked, as only the chosen kind
// matters there.
TEST_F(GraphControl, RouteElseTrackSwitchesWhenARouteAppears) {
  Drive();
  TUserControlGraph* graph = AddGraph(TUserControlGraph::RouteElseTrack, 120);
  world::WorldEngine& world = engine_test::WorldOf(app->engine);
  world.StopNavigation();
  graph->HasContent();
  EXPECT_EQ(graph->currentKind, TUserControlGraph::Track);
  TPuntoCoord goal = world.world().demoRoute.v.back().coord;
  ASSERT_TRUE(world.RouteTo(goal, platform::CurrentClock().NowMs()));
  EXPECT_TRUE(graph->HasContent());
  EXPECT_EQ(graph->currentKind, TUserControlGraph::Route);
}

TEST_F(GraphControl, ZoomBeforeTheKindIsResolvedDoesNothing) {
  Drive();
  TUserControlGraph* graph = AddGraph(TUserControlGraph::RouteElseTrack, 120);
  // No frame is current until HasContent has run, so a zoom event arriving earlier has nothing to
  // act on. It still counts as handled, and neither frame's level may move.
  ASSERT_EQ(graph->CurrentFrame(), nullptr);
  TPDAUIEngineCommand zoomIn(graph->zoomInButton, "zoomIn", 0, 0);
  EXPECT_TRUE(graph->OnEvent(zoomIn));
  EXPECT_EQ(graph->trackFrame.NivelZoom(), 0);
  EXPECT_EQ(graph->routeFrame.NivelZoom(), 0);
  ASSERT_TRUE(graph->HasContent());
  graph->OnEvent(zoomIn);
  // The level is read after Prepare, so the check holds whether the event applies the step at once
  // or leaves it to the preparation.
  graph->CurrentFrame()->Prepare();
  EXPECT_EQ(graph->CurrentFrame()->NivelZoom(), 1);
  TPDAUIEngineCommand zoomOut(graph->zoomOutButton, "zoomOut", 0, 0);
  graph->OnEvent(zoomOut);
  graph->CurrentFrame()->Prepare();
  EXPECT_EQ(graph->CurrentFrame()->NivelZoom(), 0);
}

// The limit is strict: a graph exactly S(70) high has no buttons and one pixel more brings them.
// Both the painted signs and the enabled flags are checked, as a hidden button must not take
// presses either.
TEST_F(GraphControl, ButtonsShowOnlyAboveSeventyPixelsWithTheCarOnTheGraph) {
  Drive();
  const struct {
    int height;
    bool buttons;
  } cases[] = {{S(70), false}, {S(70) + 1, true}, {S(50), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    TUserControlGraph* graph = AddGraph(TUserControlGraph::Route, c.height);
    Paint();
    // Without a position on the graph the buttons would be missing for another reason, and the
    // height would prove nothing.
    ASSERT_TRUE(graph->routeFrame.Has_Current_Position());
    EXPECT_EQ(ButtonInk(graph) > 0, c.buttons);
    // Height alone does not enable a button: the frame must also have room to zoom that way.
    EXPECT_EQ(graph->zoomInButton->enabled, c.buttons && graph->routeFrame.CanZoomDins());
    EXPECT_EQ(graph->zoomOutButton->enabled, c.buttons && graph->routeFrame.CanZoomFora());
  }
}

TEST_F(GraphControl, WithoutDataOnlyTheBackgroundIsPainted) {
  Drive();
  // Stopping navigation takes the route away, and the kind Route has no track to fall back on.
  engine_test::WorldOf(app->engine).StopNavigation();
  TUserControlGraph* graph = AddGraph(TUserControlGraph::Route, 160);
  graph->background[StateNormal].kind = BackgroundColor;
  graph->background[StateNormal].color = TColorIG::FromRGB(0xFF, 0, 0xFF);
  Paint();
  TRectIG rect = graph->GetScreenRect();
  // Every pixel must be background, so a single one from an axis, a grid line or a button fails
  // the test. At 220 by 160 that is 35200 pixels.
  EXPECT_EQ(CountNear(rect, 0xFF00FF, 10), rect.Width() * rect.Height());
}

TEST_F(GraphControl, ThemeColoursReachBothFramesAndAMissingOneLeavesTheFramesOwn) {
  ShowElement("");
  // Taken from a fresh frame that no theme has touched. The route frame is compared with the same
  // value, so both kinds must share this default.
  TColorIG ownGrid = TFrameGraficasInferior_Track().colorRejilla;
  VectorP<TPDAUIEngineTheme::TThemeStockColor>& stock = ui().skin.firstTheme.stockColors;
  // Runs from the end so that removing an entry does not shift those still to be looked at. The
  // colour is removed before the graph is made, since the frames get their colours from the theme
  // at that point.
  for (int i = stock.count - 1; i >= 0; i--)
    if (stock[i]->name.Strcmp("chart.rejilla") == 0) stock.Elimina(i);
  TUserControlGraph* graph = AddGraph(TUserControlGraph::Track, 120);
  TColorIG background, axes;
  ASSERT_TRUE(ui().skin.firstTheme.GetStockColor("chart.background", background));
  ASSERT_TRUE(ui().skin.firstTheme.GetStockColor("chart.axes", axes));
  // The casts give the braced list a single element type, without which the loop could not deduce
  // one.
  for (TFrameGraficasInferior* frame : {static_cast<TFrameGraficasInferior*>(&graph->trackFrame),
                                        static_cast<TFrameGraficasInferior*>(&graph->routeFrame)}) {
    EXPECT_EQ(frame->colorFondo.Value(), background.Value());
    EXPECT_EQ(frame->colorEjes.Value(), axes.Value());
    EXPECT_EQ(frame->colorRejilla.Value(), ownGrid.Value());
  }
}

// The first press finds the flag set: it stores the press point in the map state, clears the flag
// and sends the graph's command. The second press, at the same point, finds the flag cleared and
// must send nothing.
TEST_F(GraphControl, APendingContextMenuTakesThePress) {
  TUserControlGraph* graph = AddGraph(TUserControlGraph::Track, 120);
  graph->onContextMenuCommand = "graphMenu";
  world::MapState& map = app->engine.viewer->Mapa();
  map.contextMenuPending = true;
  graph->OnMouseDown(30, 40, 0, 0, 0);
  EXPECT_FALSE(map.contextMenuPending);
  EXPECT_EQ(map.contextMenuX, 30);
  EXPECT_EQ(map.contextMenuY, 40);
  ASSERT_FALSE(screen->events.empty());
  EXPECT_EQ(screen->events.back(), "graphMenu");
  screen->events.clear();
  graph->OnMouseDown(30, 40, 0, 0, 0);
  EXPECT_TRUE(screen->events.empty()) << "without the flag a press only repaints";
}

// --- Data item ---

using DataItem = ControlsTest;

// Builds an item for each field number and looks at the first child made for it. The word in the
// table picks the block of checks below, so a new kind of child needs both a row and a block.
TEST_F(DataItem, EachFieldGetsItsChild) {
  const struct {
    int field;
    const char* what;
  } cases[] = {{313, "arrow"},  {314, "manoeuvre"}, {319, "manoeuvre"},  {372, "manoeuvre"},
               {47, "compass"}, {318, "panel"},     {99, "limit"},       {805, "scale"},
               {1502, "scale"}, {1503, "scale"},    {98, "level"},       {2103, "level"},
               {19, "value"},   {21, "value"},      {66, "track graph"}, {339, "route graph"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    ShowElement("<usercontrol type=\"usercontrolPolivalentDataItem\" id=\"item\" campo=\"" +
                std::to_string(c.field) + "\" width=\"100\" height=\"60\"/>");
    auto* item = Find<TUserControlPolivalentDataItem>("item");
    EXPECT_EQ(item->fieldId, c.field);
    ASSERT_GE(item->children.count, 1);
    TPDAUIEngineElement* child = item->children[0];
    std::string what = c.what;
    if (what == "arrow") {
      EXPECT_NE(dynamic_cast<TGadgetArrowGoto*>(child), nullptr);
    }
    if (what == "manoeuvre") {
      EXPECT_NE(dynamic_cast<TGadgetNextManuobre*>(child), nullptr);
    }
    if (what == "compass") {
      EXPECT_NE(dynamic_cast<TUserControlCompass*>(child), nullptr);
      // With no minimum height and a flex of 1 the compass takes the item's size, however small,
      // while the scale below keeps its own with a flex of 0.
      EXPECT_EQ(child->minimumHeight, 0);
      EXPECT_EQ(child->flex, 1);
    }
    if (what == "panel") {
      EXPECT_TRUE(dynamic_cast<TUserControlMapInfoNext*>(child)->embedded);
    }
    if (what == "limit") {
      EXPECT_NE(dynamic_cast<TUserControlMaxVelocity*>(child), nullptr);
      EXPECT_STREQ(child->id.c_str(), "usercontrolMaxVelocity");
    }
    if (what == "scale") {
      EXPECT_NE(dynamic_cast<TUserControlMapScale*>(child), nullptr);
      EXPECT_EQ(child->flex, 0);
    }
    if (what == "level") {
      EXPECT_EQ(item->layout, LayoutTable);
      // The value label and the bar are both children from the start. Whether the bar is seen is
      // decided by height and level, which a later test covers.
      EXPECT_EQ(item->children.count, 2);
      EXPECT_NE(item->levelBar, nullptr);
      EXPECT_EQ(item->levelBar->maximumHeight, S(16));
    }
    if (what == "value") {
      ASSERT_NE(item->valueLabel, nullptr);
      // Field 19 may shrink its text down to size 10. For the others the smallest size equals the
      // item's own font size, so their text does not shrink.
      EXPECT_EQ(item->valueLabel->minimumFontSize, c.field == 19 ? 10 : item->font.size);
    }
    if (what == "track graph" || what == "route graph") {
      auto* graph = dynamic_cast<TUserControlGraph*>(child);
      ASSERT_NE(graph, nullptr);
      EXPECT_EQ(graph->kind, what == "track graph" ? TUserControlGraph::Track : TUserControlGraph::Route);
    }
  }
}

// The same field is shown twice. Beside a label with the id lblUnits the unit replaces that
// label's text and the value stands alone as "47". Without such a label the unit is joined to the
// value, giving "47 km/h".
TEST_F(DataItem, TheUnitGoesToTheHostsUnitsLabelElseAfterTheValue) {
  fields.Set(21, 47, "47", 1);
  ShowElement(
      "<box id=\"host\" layout=\"Horizontal\" width=\"200\" height=\"40\">"
      "<usercontrol type=\"usercontrolPolivalentDataItem\" id=\"item\" campo=\"21\" flex=\"1\"/>"
      "<label id=\"lblUnits\" label=\"?\"/></box>");
  Paint();
  auto* item = Find<TUserControlPolivalentDataItem>("item");
  EXPECT_STREQ(item->valueLabel->label.c_str(), "47");
  EXPECT_STREQ(Find("lblUnits")->label.c_str(), "km/h");

  ShowElement(
      "<usercontrol type=\"usercontrolPolivalentDataItem\" id=\"item\" campo=\"21\" width=\"120\" "
      "height=\"40\"/>");
  Paint();
  EXPECT_STREQ(Find<TUserControlPolivalentDataItem>("item")->valueLabel->label.c_str(), "47 km/h");
}

// The bar needs at least 32 pixels and a level above zero: 32 shows it, 31 does not, and neither
// do 0 or -100 at a height of 40. The text stays in every case, and without the bar the table
// drops to one row so that the label has the whole height.
TEST_F(DataItem, TheLevelBarShowsOnlyInATallItemWithAPositiveLevel) {
  const struct {
    int height;
    double level;
    bool bar;
  } cases[] = {{40, 75, true},  {30, 75, false},   {32, 75, true},
               {31, 75, false}, {40, -100, false}, {40, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.height << " px " << c.level);
    fields.Set(98, c.level, "75 %");
    ShowElement(
        "<usercontrol type=\"usercontrolPolivalentDataItem\" id=\"item\" campo=\"98\" width=\"100\" "
        "height=\"" +
        std::to_string(c.height) + "\"/>");
    auto* item = Find<TUserControlPolivalentDataItem>("item");
    // The exact height is set after loading, because the rows at 31 and 32 are only one pixel
    // apart.
    item->SetBounds(item->left, item->top, 100, c.height);
    Paint();
    EXPECT_EQ(item->levelBar->visible, c.bar);
    EXPECT_EQ(item->layoutRows, c.bar ? 2 : 1);
    EXPECT_STREQ(item->valueLabel->label.c_str(), "75 %");
    if (c.bar) {
      EXPECT_EQ(item->levelBar->value, 75);
    }
  }
}

// The compiled record is the user control's, then the field as a little-endian int32.
TEST_F(DataItem, TheCompiledRecordEndsWithTheFieldAndLoadsBack) {
  ShowElement(
      "<usercontrol type=\"usercontrolPolivalentDataItem\" id=\"item\" campo=\"805\" width=\"100\" "
      "height=\"40\"/>");
  // The mode is on before the item is constructed and is set once more after ShowElement, so that
  // it surely holds when the item joins the holder.
  ui().skinCompilingMode = true;
  auto* plain = new TUserControlPolivalentDataItem(app.get());
  ShowElement("");
  ui().skinCompilingMode = true;
  std::string path = std::string(temp / "item.bin");
  DString error;
  {
    auto* holder = Find<TPDAUIEngineElementBox>("holder");
    plain->fieldId = 0;
    holder->AddChild(plain, nullptr, nullptr);
    // The number is given only after the item has been added, so the record must hold the value at
    // the time of saving. Its four bytes all differ, which makes a wrong byte order show.
    plain->fieldId = 0x01020304;
    EXPECT_EQ(plain->children.count, 0) << "no children while compiling skins";
    TFicheroKDX out;
    ASSERT_TRUE(out.Abre(path.c_str(), KDX_BINARY_WRITE, error));
    plain->SaveCompiled(out);
    // The file is closed before it is read back, so that all of it is on disk.
    out.CierraEx();
  }
  // Back to normal mode, otherwise the copy loaded below would get no children either.
  ui().skinCompilingMode = false;
  std::ifstream bytes(path, std::ios::binary);
  std::string record((std::istreambuf_iterator<char>(bytes)), std::istreambuf_iterator<char>());
  ASSERT_GE(record.size(), 4u);
  EXPECT_EQ(record.substr(record.size() - 4), std::string("\x04\x03\x02\x01", 4));

  TFicheroKDX in;
  ASSERT_TRUE(in.Abre(path.c_str(), KDX_BINARY_READ, error));
  // The marker and the tag are read here, because the item's own loading starts behind them.
  // AddChild then takes the rest from the same open file.
  char marker = 0;
  DString tag;
  in >> marker >> tag;
  EXPECT_STREQ(tag.c_str(), "usercontrol/usercontrolPolivalentDataItem");
  auto* copy = new TUserControlPolivalentDataItem(app.get());
  Find<TPDAUIEngineElementBox>("holder")->AddChild(copy, nullptr, &in);
  EXPECT_FALSE(in.Error());
  // Being at the end shows that loading took exactly what saving wrote: a field too many or too
  // few would leave bytes over or set the error.
  EXPECT_TRUE(in.EsFinal());
  EXPECT_EQ(copy->fieldId, 0x01020304);
  EXPECT_EQ(copy->children.count, 1) << "a value label for an unknown field";
}

TEST_F(DataItem, ALongPressWithoutAContextCommandStaysWithTheItem) {
  ShowElement(
      "<usercontrol type=\"usercontrolPolivalentDataItem\" id=\"item\" campo=\"21\" width=\"100\" "
      "height=\"40\"/>");
  auto* item = Find<TUserControlPolivalentDataItem>("item");
  // Events from loading the screen are dropped, so the counts below belong to the long press
  // alone.
  screen->events.clear();
  bool handled = false;
  EXPECT_FALSE(item->OnLongPress(5, 5, &handled));
  EXPECT_FALSE(handled);
  EXPECT_TRUE(screen->events.empty());
  // Only the command changes between the two presses. The flag is still false from the first one,
  // so finding it true proves that the second press set it.
  item->onContextMenuCommand = "itemMenu";
  item->OnLongPress(5, 5, &handled);
  EXPECT_TRUE(handled);
  ASSERT_EQ(screen->events.size(), 1u);
  EXPECT_EQ(screen->events[0], "itemMenu");
}

}  // namespace
}  // namespace app_test
