// GPX files through the facade: opened into the data set's lists and the recent files,
// refused with an error, reopened from the recent files, and the file opened last.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/map/MapStyle.h"
#include "tests/platform/engine/map/MapTestSupport.h"

using namespace maptest;

namespace {

// Two waypoints, one route and one track, the last two with two points each. The second waypoint
// has neither name nor height, which tests the name given to it on loading. The tests rely on
// these counts and on the order of the waypoints.
const char kWalk[] =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
    "<wpt lat=\"45.031\" lon=\"6.052\"><ele>420</ele><name>Old Oak</name></wpt>\n"
    "<wpt lat=\"45.029\" lon=\"6.061\"/>\n"
    "<rte><name>Back</name><rtept lat=\"45.03\" lon=\"6.05\"/><rtept lat=\"45.031\" lon=\"6.052\"/></rte>\n"
    "<trk><name>Walk</name><trkseg><trkpt lat=\"45.03\" lon=\"6.05\"><ele>410</ele></trkpt>"
    "<trkpt lat=\"45.032\" lon=\"6.051\"><ele>425.5</ele></trkpt></trkseg></trk>\n</gpx>\n";

// Opens real files from the fixture's folder through the engine and reads the results back from
// the viewer's data set, the recent list and the current file name.
class MapFiles : public MapFixture {
 protected:
  // A file in the user-data folder; answers its device path.
  std::string Write(const std::string& name, const std::string& text) {
    // The file is written under the host folder that stands behind the device's root, while the
    // engine is given the device path with backslashes. The result of mkdir is not checked because
    // the folder already exists after the first call.
    std::string folder = root + "/My Documents";
    mkdir(folder.c_str(), 0755);
    std::ofstream(folder + "/" + name, std::ios::binary) << text;
    return "\\My Documents\\" + name;
  }
  // Answers what Abre_Archivos answers: false as soon as one of the files is refused, even when
  // others were opened. `report` decides whether a refusal is shown in a message box.
  bool Open(std::initializer_list<std::string> paths, bool report = false) {
    Vector<TStringNomFitx> files(4, 4);
    for (const std::string& p : paths) {
      TStringNomFitx file(p.c_str());
      files.Inserta(&file);
    }
    return engine.Abre_Archivos(files, nullptr, report);
  }
  int Count(const TElementoGPS* list) { return list->NumChildren(); }
  const TElementoGPS* Last(const TElementoGPS* list) { return list->Child(list->NumChildren() - 1); }
  std::string Current() {
    DString name;
    return engine.CurrentFileName(name) ? name.c_str() : "(none)";
  }
  // Index 0 is the file opened last.
  std::string Recent(int i) { return engine.config.recent.GetRecent(i).c_str(); }
  // Static because the message box callback is a lambda without captures and cannot reach the
  // fixture object. It outlives a single test, so it is cleared before use.
  static std::string message;
};

std::string MapFiles::message;

}  // namespace

TEST_F(MapFiles, AGpxFileOpensIntoTheDataSetAndTheRecentFiles) {
  std::string path = Write("walk.gpx", kWalk);
  TDatos_Orvane& d = viewer->datos;
  // Counts are taken first and the checks are made relative to them, so the test does not depend
  // on what the data set holds already.
  int waypoints = Count(d.balizas), routes = Count(d.rutas), tracks = Count(d.tracks);
  EXPECT_EQ(Current(), "(none)");
  // Forgets the calls recorded so far, so that the Fired counts below belong to this one opening.
  engine_test::ClearRecorded();
  ASSERT_TRUE(Open({path}));
  ASSERT_EQ(Count(d.balizas), waypoints + 2);
  // The index equal to the old count is the first waypoint added, which is the first in the file.
  auto* oak = dynamic_cast<const TBaliza*>(d.balizas->Child(waypoints));
  ASSERT_NE(oak, nullptr);
  EXPECT_STREQ(oak->name.c_str(), "Old Oak");
  EXPECT_DOUBLE_EQ(oak->coord.lat, 45.031);
  EXPECT_FLOAT_EQ(oak->coord.alt, 420.0f);
  // A waypoint without a name is called after its position in the file, here the second.
  EXPECT_STREQ(Last(d.balizas)->name.c_str(), "Waypoint 2");
  ASSERT_EQ(Count(d.rutas), routes + 1);
  auto* back = dynamic_cast<const TTrackRutaBase*>(Last(d.rutas));
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->EsRuta());
  EXPECT_EQ(back->puntos.size(), 2u);
  ASSERT_EQ(Count(d.tracks), tracks + 1);
  auto* walk = dynamic_cast<const TTrackRutaBase*>(Last(d.tracks));
  ASSERT_NE(walk, nullptr);
  EXPECT_STREQ(walk->name.c_str(), "Walk");
  EXPECT_FLOAT_EQ(walk->puntos[1].coord.alt, 425.5f);
  // The track climbs 0.002 degrees of latitude, about 222 m, and moves 0.001 degrees east, about
  // 79 m at this latitude, so it is some 236 m long.
  EXPECT_GT(walk->Longitud(), 200.0);
  EXPECT_EQ(Recent(0), path);
  EXPECT_EQ(Current(), "walk.gpx");
  // The file brings in four elements, yet the program is told once and one repaint is asked for.
  EXPECT_EQ(Fired("DatosModif"), 1);
  EXPECT_EQ(Fired("Invalidate"), 1);
  // Opened again: nothing added twice.
  ASSERT_TRUE(Open({path}));
  EXPECT_EQ(Count(d.balizas), waypoints + 2);
  EXPECT_EQ(Count(d.tracks), tracks + 1);
}

TEST_F(MapFiles, DamagedForeignAndMissingFilesAreRefused) {
  message.clear();
  engine.SetCallbackMessageBox(
      [](void*, const DString& text, const DString&, int32_t, int32_t, TMessageBoxCallbackRecord*) {
        message = text.c_str();
        return 0;
      },
      nullptr);
  std::string good = Write("good.gpx", kWalk);
  // A good file is opened first, so that the refusals have a recent entry and a current name which
  // they must leave alone.
  ASSERT_TRUE(Open({good}));
  struct Case {
    const char* what;
    std::string path;
    const char* reason;
  };
  // The first 200 characters end inside the route, after both waypoints are complete. The waypoint
  // count checked after the loop shows that nothing of such a file is kept.
  const Case cases[] = {
      {"cut short", Write("cut.gpx", std::string(kWalk).substr(0, 200)), "cut.gpx: line"},
      {"a text file", Write("notes.txt", "Buy milk.\n"), "notes.txt: line 1"},
      {"a KML file", Write("trip.kml", "<kml><Document/></kml>"), "not a GPX 1.1 file"},
      {"missing", "\\My Documents\\gone.gpx", "gone.gpx: cannot be read"},
  };
  int waypoints = Count(viewer->datos.balizas);
  for (const Case& c : cases) {
    engine_test::ClearRecorded();
    message.clear();
    EXPECT_FALSE(Open({c.path}, true)) << c.what;
    EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
    // The reason is also kept in the engine's own error text, not just passed to the message box.
    EXPECT_NE(std::string(engine.archivos.error.c_str()).find(c.reason), std::string::npos) << c.what;
    auto calls = engine_test::Recorded(engine_test::CallKind::Call);
    ASSERT_FALSE(calls.empty());
    // The refusal is also recorded as a failed call under the name Abre_Archivos.
    EXPECT_EQ(calls.back().name, "Abre_Archivos");
    EXPECT_FALSE(calls.back().result);
    EXPECT_EQ(Fired("DatosModif"), 0) << c.what;
  }
  EXPECT_EQ(Count(viewer->datos.balizas), waypoints);
  EXPECT_EQ(Recent(0), good);
  EXPECT_EQ(engine.config.recent.Count(), 1);
  EXPECT_EQ(Current(), "good.gpx");
  // Unreported refusals say nothing to the user; a good file among bad ones still opens.
  message.clear();
  std::string other = Write("other.gpx", kWalk);
  // The damaged file makes the whole call answer false, but the loop over the files goes on and
  // the second one is opened.
  EXPECT_FALSE(Open({cases[0].path, other}, false));
  EXPECT_EQ(message, "");
  EXPECT_EQ(Current(), "other.gpx");
}

TEST_F(MapFiles, RecentFileCommandsReopenTheirFile) {
  std::string a = Write("a.gpx", kWalk), b = Write("b.gpx", kWalk), c = Write("c.gpx", kWalk);
  ASSERT_TRUE(Open({a}));
  ASSERT_TRUE(Open({b}));
  ASSERT_TRUE(Open({c}));
  ASSERT_EQ(engine.config.recent.Count(), 3);
  const char* newestFirst[] = {"c.gpx", "b.gpx", "a.gpx"};
  // The ten commands have consecutive ids. With three recent files only the first three are shown
  // and enabled.
  for (int n = 0; n < 10; ++n) {
    int32_t ignored, tick;
    bool visible, enabled;
    ASSERT_TRUE(viewer->GetCommandState(cmdRecentFile1 + n, ignored, tick, visible, enabled, nullptr));
    EXPECT_EQ(visible, n < 3) << n;
    EXPECT_EQ(enabled, n < 3) << n;
  }
  for (int n = 0; n < 3; ++n) {
    // Each round restores the order, since running a recent-file command moves its file to the
    // front. After the round for b the list is b, c, a; opening all three again makes it c, b, a.
    ASSERT_TRUE(Open({a}) && Open({b}) && Open({c}));  // newest first: c, b, a
    // The path is read before the command runs, because afterwards the same index may hold another
    // file.
    std::string path = Recent(n);
    EXPECT_TRUE(viewer->ExecuteCommand(cmdRecentFile1 + n, nullptr, 0, nullptr, -1)) << n;
    EXPECT_EQ(Current(), newestFirst[n]) << n;
    EXPECT_EQ(Recent(0), path) << n;  // a reopened file comes first
  }
  // Entries 4 and 10 have no file behind them, so the commands must fail.
  EXPECT_FALSE(viewer->ExecuteCommand(cmdRecentFile4, nullptr, 0, nullptr, -1));
  EXPECT_FALSE(viewer->ExecuteCommand(cmdRecentFile10, nullptr, 0, nullptr, -1));
}

TEST_F(MapFiles, OpenedFilesShowOnTheMap) {
  std::string path = Write("walk.gpx", kWalk);
  ASSERT_TRUE(Open({path}));
  // The file adds two waypoints at the end of the list, so the named one is last but one.
  auto* oak = dynamic_cast<const TBaliza*>(viewer->datos.balizas->Child(Count(viewer->datos.balizas) - 2));
  ASSERT_NE(oak, nullptr);
  Still(oak->coord, 2);
  Frame f(240, 320, 1, TRectIG(0, 0, 240, 320));
  f.Paint(*viewer, true);
  // The flag stands on the point; its cloth flies above and to the right.
  EXPECT_EQ(f.At(120 + 4, 160 - 12), RgbOf(engine_map::ColoursFor(false).waypoint));
  // The tap is 8 pixels above the point, on the flag and not on its foot, and still selects the
  // waypoint.
  viewer->SetFocus_Objeto_Coords(TPointIG(121, 152), false);
  EXPECT_EQ(viewer->datos.selectedElement, oak);
}
