// The demo world through the facade and the viewer: fields, facade state, places, the
// viewer's commands on the drive and the callbacks the drive raises.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>

#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/ViewerCommands.h"
#include "platform/engine/WorldTest.h"
#include "platform/engine/world/WorldEngine.h"
#include "platform/engine/world/WorldTestSupport.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/System.h"
#include "platform/win32/WriteWhole.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#endif
#endif

using namespace world;

namespace {

constexpr int64_t kTenOClock = 1717408800;  // 2024-06-03 10:00

class FacadeWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    // Host folders taken as device paths: the device root is the host's root.
    oldRoot = platform::DeviceRoot();
    platform::SetDeviceRoot("/");
    std::string data = LUMTRA_ENGINE_DATA_DIR;
    TStringNomFitx::SetProgramFolder(data.substr(0, data.rfind('/')).c_str());
    TStringNomFitx::SetDocumentsFolder(worldtest::FreshFolder().c_str());
    engine_test::ClearRecorded();
    engine.Inicializa0();
    DString error;
    ASSERT_TRUE(engine.Inicializa1(error)) << error.c_str();
    ASSERT_NE(engine.viewer, nullptr);
    engine_test::SetDriveStartTime(engine, kTenOClock);
    ASSERT_TRUE(engine.Inicializa2(error));
    viewer = engine.viewer;
  }
  void TearDown() override {
    platform::SetDeviceRoot(oldRoot);
    TStringNomFitx::SetProgramFolder(nullptr);
    TStringNomFitx::SetDocumentsFolder(nullptr);
  }

  // The viewer's command table, as the viewer consults it.
  bool Run(int id, const char* text = nullptr, TElementoGPS* element = nullptr) {
    const TViewerCommandEntry* entry = FindViewerCommand(id);
    if (!entry || !entry->action) return false;
    TViewerCommandCall call{id, element, 0, text, -1};
    return entry->action(*viewer, call);
  }
  TViewerCommandState State(int id) {
    TViewerCommandState state;
    const TViewerCommandEntry* entry = FindViewerCommand(id);
    if (entry && entry->state) entry->state(*viewer, nullptr, state);
    return state;
  }
  int Fired(const char* name) {
    auto calls = engine_test::Recorded(engine_test::CallKind::Callback);
    return int(std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.name == name; }));
  }
  void Advance(uint32_t ms) { clock->Advance(ms); }
  TValCampo Field(int id) {
    TValCampo v;
    engine.Retorna_Val_Campo_Global(static_cast<TEnumCampo>(id), v, true, true);
    return v;
  }

  std::string oldRoot;
  platform::ScopedManualClock clock{1000};
  TOrvaneEngineInterface engine;
  TVisor_OrvanePocket* viewer = nullptr;
};

// Every read fills the value; a read with the unit has the unit's name after the text.
TEST_F(FacadeWorld, FieldsFillEveryMemberAndTheUnitFollowsWhenAsked) {
  Run(168);
  Advance(250000);  // on the Ring Road, a camera ahead
  const int fields[] = {19,  21,  46,  47,  66,  86,  98,  99,  300, 308, 313,  314,  317,  318,  319, 330,
                        339, 348, 351, 352, 364, 372, 373, 379, 380, 805, 1502, 1503, 2103, 2205, 2206};
  for (int id : fields) {
    TValCampo filled;
    filled.text = "stale";
    filled.number = 12345;
    filled.alarm = true;
    EXPECT_TRUE(engine.Retorna_Val_Campo_Global(static_cast<TEnumCampo>(id), filled, false, false)) << id;
    TValCampo again;
    engine.Retorna_Val_Campo_Global(static_cast<TEnumCampo>(id), again, true, true);
    EXPECT_EQ(filled.number, again.number) << id;
    EXPECT_EQ(filled.unit, again.unit) << id;
    std::string withUnit = filled.text.c_str();
    const DString unit = engine.unidades.Nombre_Unidad(filled.unit, false);
    if (!withUnit.empty() && unit.Length() > 0) withUnit += std::string(" ") + unit.c_str();
    EXPECT_EQ(again.text.c_str(), withUnit) << id;
    EXPECT_NE(filled.number, 12345) << id;
    EXPECT_STRNE(filled.text.c_str(), "stale") << id;
  }
  // Without a value: empty.
  TValCampo none;
  none.text = "stale";
  EXPECT_FALSE(engine.Retorna_Val_Campo_Global(kCampoCursor, none, true, true));
  EXPECT_EQ(none.number, 0);
  EXPECT_STREQ(none.text.c_str(), "");
  EXPECT_EQ(none.element, nullptr);
  EXPECT_FALSE(engine.Retorna_Val_Campo_Global(static_cast<TEnumCampo>(99999), none, false, false));
  // The units the screens name.
  EXPECT_STREQ(engine.unidades.Nombre_Unidad(Field(47).unit, false).c_str(), "\xC2\xB0");
  EXPECT_EQ(Field(313).unit, 40);
  EXPECT_STREQ(engine.unidades.Nombre_Unidad(Field(21).unit, false).c_str(), "km/h");
  EXPECT_STREQ(engine.unidades.Nombre_Unidad(40, true).c_str(), "degrees");
  EXPECT_STREQ(engine.unidades.Nombre_Unidad(999, false).c_str(), "");
}

TEST_F(FacadeWorld, FieldNamesAndMagnitudes) {
  DString name;
  engine.Nombre_Campo(kCampoVelocidad, name, 1);
  EXPECT_STREQ(name.c_str(), "Speed");
  engine.Nombre_Campo(kCampoDistManiobra, name, 2);
  EXPECT_STREQ(name.c_str(), "Next");
  engine.Nombre_Campo(kCampoDistManiobra, name, 1);
  EXPECT_STREQ(name.c_str(), "Distance to next manoeuvre");
  engine.Nombre_Campo(static_cast<TEnumCampo>(4242), name, 1);
  EXPECT_STREQ(name.c_str(), "");
  EXPECT_EQ(engine.Magnitud_Campo(kCampoVelocidad), kMagVelocidad);
  EXPECT_EQ(engine.Magnitud_Campo(static_cast<TEnumCampo>(4242)), -1);
  // Every field of the default data-field layout is known.
  for (int id : {21, 300, 86, 98}) EXPECT_NE(engine.Magnitud_Campo(static_cast<TEnumCampo>(id)), -1) << id;
}

TEST_F(FacadeWorld, ElementFieldOfAttachments) {
  TElementoGPS* mill = engine_test::WorldOf(engine).world().demoRoute.stops[1].element;
  TValCampo v;
  ASSERT_TRUE(mill->Retorna_Val_Campo_Global1(742, v, false, false));
  ASSERT_NE(v.element, nullptr);
  TElementoGPS* hall = engine_test::WorldOf(engine).world().demoRoute.stops[0].element;
  ASSERT_TRUE(hall->Retorna_Val_Campo_Global1(742, v, false, false));
  EXPECT_FALSE(viewer->datos.tracks->Retorna_Val_Campo_Global1(742, v, false, false));
  EXPECT_EQ(v.element, nullptr);
}

// The alert goes up once as a camera comes into range: once the program has shown it, it
// stays down for that camera while the bar goes on; the next camera raises it again.
TEST_F(FacadeWorld, TheCameraAlertGoesUpOncePerApproach) {
  Run(168);
  Advance(2000);  // a fix
  auto placeAndCheck = [&](double dist) {
    engine_test::PlaceDrive(engine, dist, false);
    Advance(100);
    engine.Comprobar_Alarmas();
  };
  const Route& route = engine_test::WorldOf(engine).world().demoRoute;
  ASSERT_GE(route.cameras.size(), 2u);
  placeAndCheck(route.cameras[0].dist - 400.0);
  EXPECT_TRUE(viewer->RadarAlert());
  engine.Comprobar_Alarmas();
  EXPECT_TRUE(viewer->RadarAlert()) << "up until shown";
  viewer->AcknowledgeRadarAlert();
  placeAndCheck(route.cameras[0].dist - 200.0);
  EXPECT_FALSE(viewer->RadarAlert()) << "the same camera";
  EXPECT_TRUE(engine.SpeedRadarBar_Visible());
  placeAndCheck(route.cameras[1].dist - 300.0);
  EXPECT_TRUE(viewer->RadarAlert()) << "the next camera";
  placeAndCheck(route.cameras[1].dist + 100.0);
  EXPECT_FALSE(viewer->RadarAlert()) << "passed before it was shown";
  EXPECT_FALSE(engine.SpeedRadarBar_Visible());
}

TEST_F(FacadeWorld, ScreenAlarmsAndBeat) {
  Run(168);
  EXPECT_TRUE(engine.Actu_Pantalla());
  EXPECT_FALSE(engine.Actu_Pantalla());
  Advance(2000);
  EXPECT_TRUE(engine.Actu_Pantalla());
  engine_test::PlaceDrive(engine, 200.0, true);
  engine.Actu_Pantalla();
  Advance(2000);
  EXPECT_FALSE(engine.Actu_Pantalla());  // a stopped drive keeps its colours
  // A camera ahead within range: the viewer's alert flag and bar.
  const Route& route = engine_test::WorldOf(engine).world().demoRoute;
  engine_test::PlaceDrive(engine, route.cameras[0].dist - 300.0, false);
  Advance(100);
  engine.Comprobar_Alarmas();
  EXPECT_TRUE(viewer->RadarAlert());
  EXPECT_TRUE(engine.SpeedRadarBar_Visible());
  EXPECT_EQ(viewer->RadarBarState().reference, 50);
  EXPECT_EQ(viewer->RadarBarState().marker, 50);
  EXPECT_EQ(viewer->RadarBarState().text, "50");
  EXPECT_EQ(viewer->RadarBarState().pointer, std::lround(Field(21).number));
  engine_test::PlaceDrive(engine, route.cameras[0].dist + 100.0, false);
  engine.Comprobar_Alarmas();
  EXPECT_FALSE(viewer->RadarAlert());
  // Beats: a repaint while moving, a check refresh at a new stretch, data at a route point.
  engine_test::ClearRecorded();
  engine_test::PlaceDrive(engine, route.stops[0].dist - 100.0, false);
  for (int i = 0; i < 30; ++i) {
    engine.OnTimerBeat();
    Advance(1000);
  }
  EXPECT_GE(Fired("Invalidate"), 29);
  EXPECT_GE(Fired("DatosModif"), 1);
  engine_test::ClearRecorded();
  engine_test::PlaceDrive(engine, route.manoeuvres[0].dist - 60.0, false);
  for (int i = 0; i < 30; ++i) {
    engine.OnTimerBeat();
    Advance(1000);
  }
  EXPECT_GE(Fired("ActuChecks"), 1);
}

TEST_F(FacadeWorld, FacadeStateAnswers) {
  EXPECT_TRUE(engine.Navegacion_Activada());
  EXPECT_FALSE(engine.ControlFlota_EsActivo());
  engine_test::SetFleetControl(engine, true);
  EXPECT_TRUE(engine.ControlFlota_EsActivo());
  EXPECT_FALSE(engine.RequieresOpenGL());
  EXPECT_TRUE(engine.IsOkToRepaint());
  EXPECT_EQ(engine.Get3DMode(), 0);
  viewer->Mapa().mode3D = 2;
  EXPECT_EQ(engine.Get3DMode(), 2);
  EXPECT_TRUE(engine.HayMapasRutablesOnRoad());
  EXPECT_EQ(viewer->datos.mapasRutables, 1);
  engine_test::SetRoutableMap(engine, false);
  EXPECT_FALSE(engine.HayMapasRutablesOnRoad());
  EXPECT_EQ(viewer->datos.mapasRutables, 0);
  EXPECT_EQ(viewer->datos.mapasAbiertos, 1);
  engine.SetStaticNavigation(true);
  EXPECT_TRUE(engine_test::WorldOf(engine).staticNavigation);
  // Pausing the centring holds the map where the car was.
  Run(168);
  Advance(30000);
  TPuntoCoord held = engine_test::DriveNow(engine).pos;
  engine.PauseMovingMapCentering(true);
  Advance(20000);
  EXPECT_EQ(engine_test::WorldOf(engine).MapCentre(1000 + 50000), held);
  engine.PauseMovingMapCentering(false);
  EXPECT_EQ(engine_test::WorldOf(engine).MapCentre(1000 + 50000), engine_test::DriveNow(engine).pos);
  // Battery and external power.
  engine_test::SetBattery(engine, 9.0);
  EXPECT_EQ(Field(98).number, 9.0);
  EXPECT_TRUE(Field(98).alarm);
  engine_test::SetExternalPower(engine, true);
  EXPECT_LT(Field(98).number, 0);
}

TEST_F(FacadeWorld, FormatsTimes) {
  struct Case {
    int seconds;
    bool days, minutes, secs;
    const char* text;
  } cases[] = {{45, false, false, true, "45 s"},       {125, false, true, true, "2:05"},
               {3725, false, true, true, "1:02:05"},   {3725, false, true, false, "1:02"},
               {90061, true, true, false, "1 d 1:01"}, {90061, false, true, false, "25:01"},
               {-5, false, true, true, "0:00"}};
  for (const auto& c : cases)
    EXPECT_STREQ(engine.FormateaTiempo(c.seconds, c.days, c.minutes, c.secs).c_str(), c.text) << c.seconds;
}

TEST_F(FacadeWorld, PlacesThroughTheFacade) {
  TGeoCode* home = engine.GetHomeGeocode();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->kind, kGeoCasa);
  EXPECT_EQ(engine.GetMyDestinations(etfFavoritos)->Casa(), home);
  EXPECT_EQ(engine.GetMyDestinations(etfItinerario)->count, 3);
  EXPECT_EQ(engine.GetAdvGeocodingCaps(), 1 | 2 | 4) << "house numbers, countries and intersections";
  TGeoCode place;
  place.kind = kGeoPuntoMapa;
  ASSERT_TRUE(engine.Coords_a_Geocode(home->coord, 0.0, place, 16, 0, 0.0, -1.0));
  EXPECT_STREQ(place.calle.c_str(), "Mill Road");
  EXPECT_EQ(place.numero, home->numero);
  EXPECT_EQ(place.kind, kGeoPuntoMapa);
  EXPECT_FALSE(engine.Coords_a_Geocode(TPuntoCoord(45.2, 6.3), 100.0, place, 16, 0, 0.0, -1.0));
  ASSERT_TRUE(engine.GetGeocode(place, kGeoCasa));
  EXPECT_FALSE(engine.GetGeocode(place, kGeoPosicionActual));  // receiver off
  engine_test::ClearRecorded();
  engine.Moving_Map_Goto_Geocode(*engine.GetMyDestinations(0)->operator[](1));
  EXPECT_FALSE(viewer->Mapa().autoCenter);
  EXPECT_EQ(viewer->Mapa().centre, engine.GetMyDestinations(0)->operator[](1)->coord);
  EXPECT_EQ(Fired("Invalidate"), 1);
  TGeoCode typed;
  typed.calle = "Mill Road";
  typed.numero = home->numero;
  ASSERT_TRUE(engine.ReCalcula_Coord_Geocode(typed));
  EXPECT_LT(typed.coord.Distancia(home->coord), 12.0);
  // The data set's element lists.
  ASSERT_NE(viewer->datos.raiz, nullptr);
  EXPECT_EQ(viewer->datos.raiz->NumChildren(), 3);
  EXPECT_EQ(viewer->datos.balizas->NumChildren(), 3);
  EXPECT_EQ(viewer->datos.rutas->Child(0)->tipo, teRuta);
  EXPECT_EQ(viewer->datos.tracks->Child(0)->tipo, teTrack);
  ASSERT_NE(engine.archivos.lista, nullptr);
  EXPECT_STREQ(engine.archivos.lista->Child(0)->name.c_str(), "demotown.osm");
}

// Each command of the drive: the state before, the command, the state after.
TEST_F(FacadeWorld, ViewerCommandsAsATable) {
  Advance(5000);
  TElementoGPS* mill = engine_test::WorldOf(engine).world().demoRoute.stops[1].element;
  TElementoGPS* hall = engine_test::WorldOf(engine).world().demoRoute.stops[0].element;
  struct Case {
    int id;
    const char* text;
    TElementoGPS* element;
    TViewerCommandState before;
    bool result;
    TViewerCommandState after;
    int repaints;
  };
  TViewerCommandState plain;
  const Case cases[] = {
      {168, nullptr, nullptr, {0, true, true}, true, {1, true, true}, 0},
      {708, nullptr, nullptr, {0, false, false}, false, {0, false, false}, 0},
      {202, "1", nullptr, {0, true, true}, true, {1, true, true}, 0},
      {202, "1", nullptr, {1, true, true}, true, {1, true, true}, 0},
      {202, nullptr, nullptr, {1, true, true}, true, {0, true, true}, 0},
      {202, nullptr, nullptr, {0, true, true}, true, {1, true, true}, 0},
      {202, "0", nullptr, {1, true, true}, true, {0, true, true}, 0},
      {708, nullptr, nullptr, {0, true, true}, true, {0, false, false}, 1},
      {205, "\\My Documents\\photo.png", nullptr, plain, true, plain, 1},
      {205, nullptr, nullptr, plain, false, plain, 0},
      {150, "-2", mill, plain, false, plain, 0},  // no photo callback registered here
      {150, "1", hall, plain, false, plain, 0},
      {150, "-2", viewer->datos.tracks, plain, false, plain, 0},
      {235, nullptr, nullptr, {0, true, true}, true, {0, true, false}, 1},
      {235, nullptr, nullptr, {0, true, false}, false, {0, true, false}, 0},
      {312, nullptr, mill, {0, true, false}, true, {0, true, false}, 1},
      {271, nullptr, nullptr, {0, true, true}, true, {0, true, true}, 1},
      {676, nullptr, nullptr, plain, true, plain, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    TViewerCommandState before = State(c.id);
    EXPECT_EQ(before.tick, c.before.tick);
    EXPECT_EQ(before.visible, c.before.visible);
    EXPECT_EQ(before.enabled, c.before.enabled);
    engine_test::ClearRecorded();
    EXPECT_EQ(Run(c.id, c.text, c.element), c.result);
    EXPECT_EQ(Fired("Invalidate"), c.repaints);
    TViewerCommandState after = State(c.id);
    EXPECT_EQ(after.tick, c.after.tick);
    EXPECT_EQ(after.visible, c.after.visible);
    EXPECT_EQ(after.enabled, c.after.enabled);
    Advance(3000);
  }
  EXPECT_TRUE(engine.Navegacion_Activada());  // 271 set off for home
}

// Going to a place while the car drives starts the same route that command 312 gives for
// it, remembered as the navigation to offer again; the strip's "Next" and "Ahead" fields
// follow that route.
TEST_F(FacadeWorld, GoingToAPlaceNavigatesThereAs312Does) {
  Run(168);
  Advance(20000);
  TGeoCode work = *engine.GetMyDestinations(0)->operator[](1);
  engine.config.lastNavigationTarget = "";
  engine_test::ClearRecorded();
  engine.Moving_Map_Goto_Geocode(work);
  EXPECT_EQ(Fired("Invalidate"), 1);
  EXPECT_TRUE(engine.Navegacion_Activada());
  EXPECT_TRUE(viewer->Mapa().Following());
  EXPECT_STREQ(engine.config.lastNavigationTarget.GetValor().c_str(), "#HISTORIC");
  EXPECT_TRUE(*engine.GetListaBalizasHistorics()->operator[](0) == work);
  const double next = Field(300).number;
  const std::string ahead = Field(308).text.c_str();
  EXPECT_GT(next, 0.0);
  EXPECT_FALSE(ahead.empty());
  ASSERT_TRUE(Run(312, nullptr, engine.GetMyDestinations(0)->operator[](1)));
  EXPECT_DOUBLE_EQ(Field(300).number, next);
  EXPECT_EQ(Field(308).text.c_str(), ahead);
}

TEST_F(FacadeWorld, CommandsReachTheirCallbacksAndData) {
  struct Seen {
    std::string photo, text, message;
    int dataModified = 0;
  } seen;
  engine.SetCallbackFotoViews(
      [](void* user, const DString& file, const DString&, int32_t) {
        static_cast<Seen*>(user)->photo = file.c_str();
        return true;
      },
      &seen);
  engine.SetCallbackTextViews(
      [](void* user, const DString& text, const DString&, int32_t) {
        static_cast<Seen*>(user)->text = text.c_str();
        return true;
      },
      &seen);
  engine.SetCallbackMessageBox(
      [](void* user, const DString& text, const DString&, int32_t, int32_t, TMessageBoxCallbackRecord*) {
        static_cast<Seen*>(user)->message = text.c_str();
        return 0;
      },
      &seen);
  engine.SetCallbackDatosModif([](void* user) { static_cast<Seen*>(user)->dataModified++; }, &seen);
  const Route& route = engine_test::WorldOf(engine).world().demoRoute;
  EXPECT_TRUE(Run(150, "-2", route.stops[1].element));
  EXPECT_NE(seen.photo.find("oldmill.png"), std::string::npos);
  viewer->datos.selectedElement = route.stops[0].element;
  EXPECT_TRUE(Run(150, "-2"));
  EXPECT_EQ(seen.text, "The town hall of Lindmoor, open on weekdays.");
  EXPECT_TRUE(Run(676));
  EXPECT_FALSE(seen.message.empty());
  Run(168);
  Advance(10000);
  int waypoints = viewer->datos.balizas->NumChildren();
  EXPECT_TRUE(Run(205, "\\My Documents\\shot.png"));
  EXPECT_EQ(viewer->datos.balizas->NumChildren(), waypoints + 1);
  EXPECT_EQ(seen.dataModified, 1);
  // The kept picture is an attachment of the current position.
  TElementoGPS* kept = viewer->datos.balizas->Child(waypoints);
  TValCampo v;
  ASSERT_TRUE(kept->Retorna_Val_Campo_Global1(742, v, false, false));
  EXPECT_LT(static_cast<TBaliza*>(kept)->coord.Distancia(engine_test::DriveNow(engine).pos), 0.01);
}

TEST_F(FacadeWorld, ABrokenWorldFailsInicializa1NamingFileAndLine) {
  std::string folder = worldtest::FreshFolder();
  std::string program = folder;
  // The language texts and command lists are read first; the world must be what fails.
  ASSERT_EQ(
      system(("mkdir -p " + folder + "/engine/world && cp " + worldtest::DataFolder() + "/* " + folder +
              "/engine/world/ && cp " + LUMTRA_SOURCE_DIR + "/platform/engine/data/* " + folder + "/engine/")
                 .c_str()),
      0);
  ASSERT_TRUE(platform::WriteFileWhole(folder + "/engine/world/itinerary.txt",
                                       std::string("LUMTRA-PLACES 1\n[place]\nkind = 7\ncoord = 1000 0\n")));
  TStringNomFitx::SetProgramFolder(program.c_str());
  TStringNomFitx::SetDocumentsFolder(worldtest::FreshFolder().c_str());
  TOrvaneEngineInterface broken;
  broken.Inicializa0();
  DString error;
  EXPECT_FALSE(broken.Inicializa1(error));
  EXPECT_STREQ(error.c_str(), "itinerary.txt line 4: \"1000 0\" is not a coordinate");
  EXPECT_EQ(broken.viewer, nullptr);
}

// Without a pinned start, the demo's clock is today's date at LUMTRA_DEMO_CLOCK, or the
// wall clock when that is unset or not "HH:MM".
TEST(DemoClock, TheStartTimeOfDayComesFromTheEnvironment) {
  struct Case {
    const char* value;
    int secondsOfDay;  // -1: the wall clock's
  };
  const Case cases[] = {{"22:00", 22 * 3600},
                        {"07:05", 7 * 3600 + 5 * 60},
                        {"00:00", 0},
                        {"23:59", 23 * 3600 + 59 * 60},
                        {"24:00", -1},
                        {"7:05", -1},
                        {"12:60", -1},
                        {"22:00x", -1},
                        {"", -1}};
  engine_test::PinDriveStartTime(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    setenv("LUMTRA_DEMO_CLOCK", c.value, 1);
    world::WorldEngine motor;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int64_t localNow = int64_t(now) + local.tm_gmtoff;
    motor.Start(1000);
    const int64_t start = motor.drive().StartTime();
    if (c.secondsOfDay < 0) {
      EXPECT_NEAR(double(start), double(localNow), 5.0);
    } else {
      EXPECT_EQ(start % 86400, c.secondsOfDay);
      EXPECT_EQ(start / 86400, localNow / 86400) << "today";
    }
  }
  unsetenv("LUMTRA_DEMO_CLOCK");
}

// The memory the process holds: resident pages, or under AddressSanitizer (whose
// quarantine keeps freed blocks resident a while) the bytes allocated and not freed.
size_t HeldBytes() {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
  return __sanitizer_get_current_allocated_bytes();
#endif
#endif
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

// A navigation replaced by the next lets go of its route and speed profile: the memory held
// after a thousand re-routes is within 10 % of what it was after ten. A leak stops the loop
// as soon as it shows, before it takes the machine's memory.
TEST_F(FacadeWorld, MemoryStaysFlatOverAThousandReRoutes) {
  ASSERT_NE(engine.Mundo().motor.Home(), nullptr);
  const auto& demo = engine.Mundo().motor.world().demoRoute.v;
  TBaliza far("far", demo[demo.size() / 2].coord);
  auto reRoute = [&](int i) {
    Advance(3000);
    return i % 2 == 0 ? Run(271) : Run(312, nullptr, &far);
  };
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(reRoute(i)) << i;
  // The engine's call record keeps its latest calls up to a bound. Filled to it first with
  // calls longer than re-routing makes, it grows no more, and only what re-routing keeps
  // counts: the record alone grew by more than a tenth of a world whose search data is not
  // read yet.
  const std::string longer(48, 'x');
  for (size_t i = 0; i < platform::kRecordLimit; ++i)
    engine_record::Add(engine_test::CallKind::Call, longer, longer, true);
  const size_t afterTen = HeldBytes();
  size_t held = afterTen;
  for (int i = 10; i < 1000 && held <= afterTen + afterTen / 10; ++i) {
    ASSERT_TRUE(reRoute(i)) << i;
    if (i % 50 == 0) held = HeldBytes();
  }
  held = HeldBytes();
  RecordProperty("held_after_ten", std::to_string(afterTen));
  RecordProperty("held_after_thousand", std::to_string(held));
  EXPECT_LE(held, afterTen + afterTen / 10) << "after ten " << afterTen << " bytes";
  EXPECT_EQ(engine.Mundo().motor.drive().LegCount(), 1u);
}

}  // namespace
