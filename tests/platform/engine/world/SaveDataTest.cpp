// Saving the data set: which elements the changes mark, what is offered for saving and in
// which order, the GPX files written (read back through the facade's own file opening),
// a refused write, file names made from element names, the track log, closing the user's
// files (2613) and the distance-units question.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/EngineWorld.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/UnitsQuestion.h"
#include "platform/engine/ViewerCommands.h"
#include "platform/engine/Visor.h"
#include "platform/engine/WorldTest.h"
#include "platform/engine/gpx/GpxReader.h"
#include "platform/engine/gpx/GpxSave.h"
#include "platform/engine/world/Fields.h"
#include "platform/engine/world/WorldTestSupport.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "support/WriteLimit.h"

namespace {

// In Unix seconds, UTC. The drive starts at this time, and the 10:00:05Z in walk.gpx has to read
// back as this value plus 5.
constexpr int64_t kTenOClock = 1717408800;  // 2024-06-03 10:00

std::vector<std::string> Names(VectorP<TElementoGPS>& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.count; ++i) names.push_back(list[i]->name.c_str());
  return names;
}

// Binary mode keeps the bytes as they are on disk, so an unchanged file compares equal. A file
// that can't be opened gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Runs the whole engine behind its interface against a fresh documents folder, with a clock the
// test moves. Commands go in through Run, changes show up in Offered, and what the engine tells
// the user collects in messages.
class SaveData : public ::testing::Test {
 protected:
  // The order matters: the device root and both folders are set before the engine initialises, and
  // the start time of the drive goes in between Inicializa1 and Inicializa2.
  void SetUp() override {
    oldRoot = platform::DeviceRoot();
    platform::SetDeviceRoot("/");
    std::string data = LUMTRA_ENGINE_DATA_DIR;
    // The program folder is the parent of the data folder, got by cutting the path at its last
    // slash.
    TStringNomFitx::SetProgramFolder(data.substr(0, data.rfind('/')).c_str());
    documents = worldtest::FreshFolder();
    TStringNomFitx::SetDocumentsFolder(documents.c_str());
    // Recorded calls are kept outside the fixture, so they are emptied here for the test that
    // counts them.
    engine_test::ClearRecorded();
    engine.Inicializa0();
    DString error;
    ASSERT_TRUE(engine.Inicializa1(error)) << error.c_str();
    engine_test::SetDriveStartTime(engine, kTenOClock);
    ASSERT_TRUE(engine.Inicializa2(error));
    viewer = engine.viewer;
    // The callback is a plain function without captures, so the fixture travels as the user
    // pointer. It notes the text and returns 0 at once, so no test waits for an answer.
    engine.SetCallbackMessageBox(
        [](void* user, const DString& text, const DString&, int32_t, int32_t, TMessageBoxCallbackRecord*) {
          static_cast<SaveData*>(user)->messages.push_back(text.c_str());
          return 0;
        },
        this);
  }
  // The root and the folders are static settings that outlive this fixture; left in place, they
  // would leak into the next test of the same process.
  void TearDown() override {
    platform::SetDeviceRoot(oldRoot);
    TStringNomFitx::SetProgramFolder(nullptr);
    TStringNomFitx::SetDocumentsFolder(nullptr);
  }

  // Finds a command by its number in the viewer's table and calls its action directly. An unknown
  // number and an entry without an action both give false, so ASSERT_TRUE(Run(...)) catches
  // either.
  bool Run(int id, const char* text = nullptr, TElementoGPS* element = nullptr) {
    const TViewerCommandEntry* entry = FindViewerCommand(id);
    if (!entry || !entry->action) return false;
    TViewerCommandCall call{id, element, 0, text, -1};
    return entry->action(*viewer, call);
  }
  // A track recorded for a minute of the drive and a new waypoint keeping a picture.
  void RecordTrackAndKeepPicture() {
    Run(168);
    // The drive only moves on when the clock is advanced: 5 s pass before the recording starts and
    // 60 s while it runs.
    clock->Advance(5000);
    ASSERT_TRUE(Run(202, "1"));
    clock->Advance(60000);
    ASSERT_TRUE(Run(708));
    ASSERT_TRUE(Run(205, "\\My Documents\\shot.png"));
  }
  // Asks the data set anew on each call, so comparing two results shows what a change or a save
  // did to the list.
  std::vector<std::string> Offered() {
    VectorP<TElementoGPS> elements(4, 4, false);
    viewer->datos.GetElemParaGuardar(elements);
    return Names(elements);
  }
  // New elements are appended, so the last child is the one just recorded or opened. The list must
  // not be empty.
  TElementoGPS* Last(TElementoGPS* list) { return list->Child(list->NumChildren() - 1); }
  // A file opened from disk holding a waypoint and a track.
  TElementoGPS* OpenWalk() {
    const std::string path = documents + "/walk.gpx";
    // The stream is a temporary, destroyed at the end of the statement, so the file is complete
    // and closed before the engine opens it. Its second track point has no time on purpose: a
    // later test checks that saving doesn't invent one.
    std::ofstream(path) << "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\">"
                           "<wpt lat=\"52.1\" lon=\"13.1\"><ele>40</ele><name>Spring</name></wpt>"
                           "<trk><name>Ridge</name><trkseg><trkpt lat=\"52.2\" lon=\"13.2\"><time>"
                           "2024-06-03T10:00:05Z</time></trkpt><trkpt lat=\"52.3\" lon=\"13.3\"/>"
                           "</trkseg></trk></gpx>\n";
    Vector<TStringNomFitx> files(1, 1);
    TStringNomFitx file(path.c_str());
    files.Inserta(&file);
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_TRUE(engine.Abre_Archivos(files, nullptr, false));
    return engine.archivos.actual;
  }

  std::string oldRoot;
  std::string documents;
  // Declared before the engine, so the manual clock is in place when the engine is built and still
  // there when it is destroyed.
  platform::ScopedManualClock clock{1000};
  TOrvaneEngineInterface engine;
  TVisor_OrvanePocket* viewer = nullptr;
  std::vector<std::string> messages;
};

TEST_F(SaveData, RecordingAndNewWaypointsAreOfferedInTheDataSetsOrder) {
  EXPECT_TRUE(Offered().empty()) << "nothing changed yet";
  RecordTrackAndKeepPicture();
  // The track started recording before the photo was taken, yet the photo comes first: the order
  // is waypoints, routes, tracks, whatever was made first. Loop, added below, lands between the
  // two.
  EXPECT_EQ(Offered(), (std::vector<std::string>{"Photo 1", "Track 1"}));
  // A change to a route's point or an attachment changes its owner.
  auto* route = new TRuta("Loop");
  TBaliza* stop = route->AnyadePunto("Stop", TPuntoCoord(52.0, 13.0));
  viewer->datos.rutas->AddChild(route);
  // The mark climbs from the stop to its route, because a stop isn't offered for saving by itself;
  // the stop's own flag stays clear.
  viewer->datos.MarcaModificado(stop);
  EXPECT_TRUE(route->modificado);
  EXPECT_FALSE(stop->modificado);
  TElementoGPS* photo = viewer->datos.balizas->Child(viewer->datos.balizas->NumChildren() - 1);
  // Cleared by hand, since the new photo is already modified; only then does the flag show what
  // marking its attachment does.
  photo->modificado = false;
  ASSERT_GT(photo->NumChildren(), 0);
  viewer->datos.MarcaModificado(photo->Child(0));
  EXPECT_TRUE(photo->modificado);
  EXPECT_EQ(Offered(), (std::vector<std::string>{"Photo 1", "Loop", "Track 1"}));
}

// Saves a track and a waypoint, saves the track once more, closes the user's files and opens both
// GPX files again. The originals stay in the data set throughout, so the read-back elements are
// found at the end of the lists.
TEST_F(SaveData, SavedElementsReadBackTheSameAndAreNoLongerModified) {
  RecordTrackAndKeepPicture();
  auto* track = static_cast<TTrackRutaBase*>(Last(viewer->datos.tracks));
  auto* photo = static_cast<TBaliza*>(Last(viewer->datos.balizas));
  // Holds characters that XML reserves and letters of two bytes each. The name must come back
  // unchanged from inside the file, while the file name gets _ for the angle brackets and quotes
  // and keeps & and the accents.
  track->name = "Ridge & <Valley> \"1\" \xC3\xA9t\xC3\xA9";
  track->categoria = "Hiking";
  // 412.5 has an exact binary form, so the height can be compared for equality after its trip
  // through text.
  track->puntos[0].coord.alt = 412.5f;
  track->puntos[0].conTiempo = true;
  track->puntos[0].tiempo = kTenOClock + 5;
  // Copies are taken before saving, so the comparison further down rests on the values as they
  // were and not on elements the engine may have touched since.
  const TTrackRutaBase trackCopy = *track;
  const std::vector<TPuntoTrack> points = track->puntos;
  const TBaliza photoCopy = *photo;

  VectorP<TElementoGPS> elements(4, 4, false);
  viewer->datos.GetElemParaGuardar(elements);
  EXPECT_TRUE(viewer->datos.Guarda_Elementos(elements, false));
  EXPECT_TRUE(Offered().empty());
  EXPECT_FALSE(track->modificado);
  // Saved again, it goes to the same file; closing the user's files leaves it alone.
  viewer->datos.MarcaModificado(track);
  EXPECT_TRUE(viewer->datos.Guarda_Elementos(elements, false));
  // A taken file name gets (2) appended, so such a file would mean that the second save had
  // forgotten where the first one went.
  EXPECT_FALSE(std::ifstream(documents + "/Ridge & _Valley_ _1_ \xC3\xA9t\xC3\xA9 (2).gpx").good());
  // The track was recorded here and not opened from a file, so closing the user's files must leave
  // the number of tracks as it is, even though the track has been saved.
  const int tracksBefore = viewer->datos.tracks->NumChildren();
  ASSERT_TRUE(Run(cmdCloseMyFiles));
  EXPECT_EQ(viewer->datos.tracks->NumChildren(), tracksBefore);
  EXPECT_NE(engine_test::WorldOf(engine).world().mapFile, nullptr) << "the map stays";

  Vector<TStringNomFitx> files(2, 2);
  for (const char* name : {"/Ridge & _Valley_ _1_ \xC3\xA9t\xC3\xA9.gpx", "/Photo 1.gpx"}) {
    TStringNomFitx path((documents + name).c_str());
    files.Inserta(&path);
  }
  ASSERT_TRUE(engine.Abre_Archivos(files, nullptr, false));
  // Opening appends, so this is the track read from disk; the original sits earlier in the same
  // list.
  auto* back = static_cast<TTrackRutaBase*>(Last(viewer->datos.tracks));
  EXPECT_STREQ(back->name.c_str(), trackCopy.name.c_str());
  EXPECT_STREQ(back->categoria.c_str(), trackCopy.categoria.c_str());
  ASSERT_EQ(back->puntos.size(), points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(back->puntos[i].coord, points[i].coord) << i;
    EXPECT_EQ(back->puntos[i].conTiempo, points[i].conTiempo) << i;
    // A time means something only when conTiempo is set, so it is compared just for those points.
    if (points[i].conTiempo) {
      EXPECT_EQ(back->puntos[i].tiempo, points[i].tiempo);
    }
  }
  auto* point = static_cast<TBaliza*>(Last(viewer->datos.balizas));
  EXPECT_STREQ(point->name.c_str(), photoCopy.name.c_str());
  EXPECT_EQ(point->coord, photoCopy.coord);
  EXPECT_FALSE(back->modificado);
}

// Elements that came from an opened file are saved as that file: two changed ones lead to a single
// offer and a single file written with both.
TEST_F(SaveData, AnElementOfAnOpenFileSavesTheWholeFileOnce) {
  TElementoGPS* file = OpenWalk();
  ASSERT_NE(file, nullptr);
  TElementoGPS* spring = Last(viewer->datos.balizas);
  TElementoGPS* ridge = Last(viewer->datos.tracks);
  spring->name = "Cold spring";
  viewer->datos.MarcaModificado(spring);
  viewer->datos.MarcaModificado(ridge);
  EXPECT_EQ(Offered(), std::vector<std::string>{"walk.gpx"});
  VectorP<TElementoGPS> elements(2, 2, false);
  // The elements are passed in place of their file, so Guarda_Elementos has to find the file they
  // share.
  elements.Inserta(spring);
  elements.Inserta(ridge);
  EXPECT_TRUE(viewer->datos.Guarda_Elementos(elements, false));
  const auto calls = engine_test::Recorded(engine_test::CallKind::Call);
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const auto& call) { return call.name == "Guarda_Elementos"; }),
            1);
  gpx::Document doc;
  std::string error;
  ASSERT_TRUE(gpx::ReadGpxFile(documents + "/walk.gpx", doc, error)) << error;
  ASSERT_EQ(doc.waypoints.size(), 1u);
  EXPECT_EQ(doc.waypoints[0].name, "Cold spring");
  // The height and the missing time of the second point were never edited; rewriting the file has
  // to carry them over as they were.
  EXPECT_EQ(doc.waypoints[0].at.ele, 40.0);
  ASSERT_EQ(doc.tracks.size(), 1u);
  ASSERT_EQ(doc.tracks[0].points.size(), 2u);
  EXPECT_TRUE(doc.tracks[0].points[0].hasTime);
  EXPECT_EQ(doc.tracks[0].points[0].time, kTenOClock + 5);
  EXPECT_FALSE(doc.tracks[0].points[1].hasTime);
  EXPECT_TRUE(Offered().empty());

  // Closing the user's files takes what the file brought out of the data set.
  const int waypoints = viewer->datos.balizas->NumChildren();
  ASSERT_TRUE(Run(cmdCloseMyFiles));
  // Only Spring came from the file, so the count drops by exactly one and the other waypoints
  // stay.
  EXPECT_EQ(viewer->datos.balizas->NumChildren(), waypoints - 1);
  EXPECT_EQ(engine.archivos.actual, nullptr);
}

// Mixes an opened file with two elements that have no file yet, so both ways of saving meet the
// same failure.
TEST_F(SaveData, ARefusedWriteKeepsTheOldFileAndTheChangeAndSaysSo) {
  OpenWalk();
  const std::string before = ReadFile(documents + "/walk.gpx");
  TElementoGPS* spring = Last(viewer->datos.balizas);
  spring->name = "Renamed";
  viewer->datos.MarcaModificado(spring);
  RecordTrackAndKeepPicture();
  VectorP<TElementoGPS> elements(4, 4, false);
  viewer->datos.GetElemParaGuardar(elements);
  {
    // The limit holds only inside this block. It must be gone before the file is read back and the
    // list is asked for again.
    testing_support::ScopedWriteLimit full(16);
    EXPECT_FALSE(viewer->datos.Guarda_Elementos(elements, false));
  }
  EXPECT_EQ(ReadFile(documents + "/walk.gpx"), before);
  // A failed save must not clear the modified flags, or the changes would be lost without being
  // offered again.
  EXPECT_EQ(Offered(), (std::vector<std::string>{"walk.gpx", "Photo 1", "Track 1"}));
  // One message for each of the three, so the first failure doesn't stop the others from being
  // tried.
  ASSERT_EQ(messages.size(), 3u);
  // rfind with position 0 tests for a prefix; the reason after the colon is left open, as it may
  // differ between systems.
  EXPECT_EQ(messages[0].rfind("Cannot save walk.gpx: ", 0), 0u) << messages[0];
}

// An element's name may hold anything, so separators, reserved characters and control characters
// become _ and leading dots go. The name ..\..\Windows\evil first turns into .._.._Windows_evil
// and then, without its leading dots, into _.._Windows_evil. If nothing is left, the name is Data.
TEST_F(SaveData, FileNamesFromElementNamesStayInTheirFolder) {
  const struct {
    std::string name;
    std::string file;
  } cases[] = {{"Track 1", "Track 1"},
               {"..\\..\\Windows\\evil", "_.._Windows_evil"},
               {"../../etc/passwd", "_.._etc_passwd"},
               {"a:b*c?d\"e<f>g|h", "a_b_c_d_e_f_g_h"},
               {"..", "Data"},
               {"  . ", "Data"},
               {"", "Data"},
               {"line\nbreak", "line_break"},
               {std::string(70, 'x'), std::string(64, 'x')},
               {std::string(63, 'x') + "\xC3\xA9", std::string(63, 'x')}};
  // Names are cut at 64 bytes but never inside a character: 63 x and a two-byte letter make 65
  // bytes, so the whole letter goes and 63 remain.
  for (const auto& c : cases) EXPECT_EQ(SafeFileName(c.name), c.file) << c.name;
  // With the plain name taken by another file, NewFilePath has to move on to (2) and not offer a
  // path that would overwrite it.
  std::ofstream(documents + "/Track 1.gpx") << "someone else's";
  EXPECT_EQ(platform::HostPath(std::string(NewFilePath("Track 1").c_str())), documents + "/Track 1 (2).gpx");
}

// The log is written while the recording goes on, to a file of its own. With nothing recorded the
// call still succeeds but leaves no file behind.
TEST_F(SaveData, TheTrackLogHoldsTheRecordingSoFar) {
  EXPECT_TRUE(viewer->datos.Guarda_Elementos_autoguardar()) << "nothing recorded: nothing to write";
  EXPECT_FALSE(std::ifstream(documents + "/TrackLog.gpx").good());
  Run(168);
  ASSERT_TRUE(Run(202, "1"));
  clock->Advance(20000);
  EXPECT_TRUE(viewer->datos.Guarda_Elementos_autoguardar());
  gpx::Document doc;
  std::string error;
  ASSERT_TRUE(gpx::ReadGpxFile(documents + "/TrackLog.gpx", doc, error)) << error;
  ASSERT_EQ(doc.tracks.size(), 1u);
  // 20 s at one point every 5 s give four, and the last position makes five.
  EXPECT_EQ(doc.tracks[0].points.size(), 5u);  // every 5 s and the last position
  EXPECT_TRUE(Offered().empty()) << "the log is the engine's own business";
}

TEST_F(SaveData, TheUnitsQuestionChangesOnlyWhenAnswered) {
  struct Asked {
    int count = 0;
    // Starts at -2, which is neither an option nor the -1 for none, so a callback that was never
    // called can't look like a valid choice.
    int selected = -2;
    std::vector<std::string> options;
  } asked;
  // Showing the question and answering it are separate: the callback only notes what was asked,
  // and the answer comes later through EndAskRadio.
  engine.SetCallbackAskRadio(
      [](void* user, const DString&, const DString&, const Vector<DString>& options, int32_t selected) {
        auto* a = static_cast<Asked*>(user);
        a->count++;
        a->selected = selected;
        a->options.clear();
        for (int i = 0; i < options.count; ++i) a->options.push_back(options[i].c_str());
        return 0;
      },
      &asked);
  // Reads the unit through the scale field, so the test sees whether the setting reaches the
  // displayed values and not just the configuration.
  auto scale = [&] {
    TValCampo v;
    engine.Retorna_Val_Campo_Global(kCampoEscala, v, true, true);
    return engine.unidades.Nombre_Unidad(v.unit, false);
  };
  const DString metric = scale();
  // Each row starts from the units the row before left, so their order matters. After imperial has
  // set 1, the answer 0 in the next row comes without a question and must change nothing; the same
  // answer counts in the last row, where a question was asked. With two options, 2 and -1 both lie
  // outside the list.
  const struct {
    const char* what;
    bool ask;
    bool ok;
    int index;
    int units;
  } steps[] = {{"no question pending", false, true, 1, 0},
               {"cancelled", true, false, 0, 0},
               {"out of range", true, true, 2, 0},
               {"none chosen", true, true, -1, 0},
               {"imperial", true, true, 1, 1},
               {"answered twice", false, true, 0, 1},
               {"metric again", true, true, 0, 0}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    const int before = engine.config.distanceUnits;
    if (step.ask) {
      ASSERT_TRUE(Run(cmdDistanceUnits));
      EXPECT_EQ(asked.selected, before) << "the current units checked";
      EXPECT_EQ(asked.options, (std::vector<std::string>{"Metres and kilometres", "Feet and miles"}));
    }
    engine.EndAskRadio(step.ok, step.index);
    EXPECT_EQ(engine.config.distanceUnits, step.units);
    const std::string unit = scale().c_str();
    if (step.units == 1) {
      // Which of the two it is depends on the current scale, so either is accepted.
      EXPECT_TRUE(unit == "ft" || unit == "mi") << unit;
    } else {
      EXPECT_EQ(unit, metric.c_str());
    }
  }
}

}  // namespace
