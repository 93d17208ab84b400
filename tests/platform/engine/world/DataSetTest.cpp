// The data set as the data tree and the lists read and change it: the children with the
// listing parameters, icons, list fields, activation (files made current or closed), the
// context menus per kind, whether an element is known, and the viewer's element commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/DataCommands.h"
#include "platform/engine/DibIG.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/RelojTierra.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/ViewerCommands.h"
#include "platform/engine/WorldTest.h"
#include "platform/engine/world/WorldTestSupport.h"
#include "platform/win32/DevicePath.h"

namespace {

// Unix seconds in UTC: 1717408800 leaves 36000 after the whole days of 86400, which is ten hours.
// SetUp hands it to the engine as the drive's start, so the drive doesn't begin at the moment the
// tests happen to run.
constexpr int64_t kTenOClock = 1717408800;  // 2024-06-03 10:00

// Copies the names in list order, so one comparison checks which elements came, how many and in
// what order.
std::vector<std::string> Names(VectorP<TElementoGPS>& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.count; ++i) names.push_back(list[i]->name.c_str());
  return names;
}

// Keeps menu order and includes separators, which show up as id 10, so the expected lists below
// pin their places too.
std::vector<int> Ids(const TVectorComandas& list) {
  std::vector<int> ids;
  for (int i = 0; i < list.Count(); ++i) ids.push_back(list[i].id);
  return ids;
}

// Googletest builds a new fixture for each test, so the engine and its data set start fresh. The
// device root, the two folders and the recorded calls are kept outside the fixture, so SetUp has
// to set or clear them and TearDown puts the root and folders back.
class DataSet : public ::testing::Test {
 protected:
  // The order matters: root and folders are in place before the engine initialises, the start time
  // goes in between Inicializa1 and Inicializa2, and the viewer is fetched last. A failed ASSERT
  // here makes googletest skip the test body, so no test runs with a null viewer; TearDown still
  // runs.
  void SetUp() override {
    oldRoot = platform::DeviceRoot();
    platform::SetDeviceRoot("/");
    std::string data = LUMTRA_ENGINE_DATA_DIR;
    // The program folder is the parent of the data folder: "/a/b/data" is cut at its last slash
    // and gives "/a/b".
    TStringNomFitx::SetProgramFolder(data.substr(0, data.rfind('/')).c_str());
    TStringNomFitx::SetDocumentsFolder(worldtest::FreshFolder().c_str());
    engine_test::ClearRecorded();
    engine.Inicializa0();
    DString error;
    ASSERT_TRUE(engine.Inicializa1(error)) << error.c_str();
    engine_test::SetDriveStartTime(engine, kTenOClock);
    ASSERT_TRUE(engine.Inicializa2(error));
    viewer = engine.viewer;
  }
  // Runs while the engine member still exists, since members are destroyed only after TearDown.
  // The engine's destructor therefore sees the restored root and no program or documents folder.
  void TearDown() override {
    platform::SetDeviceRoot(oldRoot);
    TStringNomFitx::SetProgramFolder(nullptr);
    TStringNomFitx::SetDocumentsFolder(nullptr);
  }

  // Returns the command's own result, which the tests read as done or refused. A null element
  // makes a command such as cmdShownOnMap work on datos.selectedElement.
  bool Run(int id, TElementoGPS* element) { return viewer->ExecuteCommand(id, element, 0, nullptr, -1); }
  // GetCommandState fills its arguments by reference, so scratch exists only to receive a value
  // the tests don't look at.
  TViewerCommandState State(int id) {
    TViewerCommandState state;
    int32_t scratch = 0;
    viewer->GetCommandState(id, scratch, state.tick, state.visible, state.enabled, nullptr);
    return state;
  }
  // Counts from the ClearRecorded in SetUp, so calls made during initialisation are included.
  // Tests should compare a difference, not the total.
  int DataModifiedCount() {
    int n = 0;
    for (const auto& call : engine_test::Recorded(engine_test::CallKind::Callback))
      n += call.name == "DatosModif";
    return n;
  }
  // A file of the data set holding two elements it brought: a waypoint and a track.
  TElementoGPS* OpenTestFile(const char* name, TElementoGPS** point = nullptr) {
    // The path becomes "\Storage Card\first.gpx" for "first.gpx", while the entry in the list of
    // open files is later found under the bare file name.
    auto* file = engine_test::AddOpenFile(engine, (std::string("\\Storage Card\\") + name).c_str());
    auto* waypoint = new TBaliza("Spring", TPuntoCoord(52.0, 13.0));
    auto* track = new TTrackRutaBase(teTrack, "Ridge");
    viewer->datos.balizas->AddChild(waypoint);
    viewer->datos.tracks->AddChild(track);
    // The elements already hang in the data set's lists; this call records that the file brought
    // them. Closing the file relies on that record to know which waypoint and track to take out
    // again.
    engine.Mundo().ArchivoAbierto(file, {waypoint, track});
    // Handed back by pointer because every test file brings a waypoint called "Spring", so a
    // search by name could find another file's. The pointer is good only until the file is closed
    // or the waypoint deleted.
    if (point != nullptr) *point = waypoint;
    return file;
  }
  // Looks at direct children only and returns the first match when names repeat, or null when
  // there is none.
  TElementoGPS* Named(TElementoGPS* list, const char* name) {
    for (int i = 0; i < list->NumChildren(); ++i)
      if (list->Child(i)->name.Strcmp(name) == 0) return list->Child(i);
    return nullptr;
  }

  std::string oldRoot;
  TOrvaneEngineInterface engine;
  // Borrowed from the engine, which is declared before it; never deleted here.
  TVisor_OrvanePocket* viewer = nullptr;
};

TEST_F(DataSet, TheDataRootListsItsListsThenTheOpenFiles) {
  VectorP<TElementoGPS> children(0, 8, false);
  viewer->datos.raiz->GetChildren(children);
  // The property sheets' sample element comes last, after the open files.
  EXPECT_EQ(Names(children),
            (std::vector<std::string>{"Waypoints", "Routes", "Tracks", "Files", "Field samples"}));
  EXPECT_EQ(viewer->datos.tracks->tipo, teListaTracks);
  // The root lists the very object the engine holds, yet isn't its parent. Code that climbs
  // through parent from the list of files stops there and doesn't reach raiz.
  EXPECT_EQ(children[3], engine.archivos.lista);
  EXPECT_EQ(children[3]->parent, nullptr) << "linked, not owned";
  EXPECT_EQ(viewer->datos.RaizConjunto(), viewer->datos.balizas)
      << "the waypoint choosers' root is 405's list";
}

TEST_F(DataSet, ListingParametersChooseAttachmentsFoldersOrderAndCount) {
  // Stored order is folder, attachment, "b", "A". The attachment's text "note" is not its name, so
  // it appears as "" in the expected lists.
  TElementoGPS parent(teBaliza, "P");
  parent.AddChild(new TElementoGPS(teLista, "folder"));
  parent.AddChild(new TAdjunto(TAdjunto::kTexto, "note"));
  parent.AddChild(new TBaliza("b", TPuntoCoord()));
  parent.AddChild(new TBaliza("A", TPuntoCoord()));
  const struct {
    const char* what;
    uint8_t folders, attachments, byName;
    int32_t most;
    std::vector<std::string> expected;
  } cases[] = {
      {"as stored, no attachments", 1, 0, 0, -1, {"folder", "b", "A"}},
      {"with attachments", 1, 1, 0, -1, {"folder", "", "b", "A"}},
      {"without folders", 0, 0, 0, -1, {"b", "A"}},
      {"by name, case ignored", 1, 0, 1, -1, {"A", "b", "folder"}},
      {"at most two", 1, 1, 0, 2, {"folder", ""}},
  };
  for (const auto& c : cases) {
    // Built anew for each case, so no setting carries over from the one before.
    TParamListado params;
    params.conCarpetas = c.folders;
    params.conAdjuntos = c.attachments;
    params.porNombre = c.byName;
    params.maximo = c.most;
    VectorP<TElementoGPS> children(0, 8, false);
    parent.GetChildren(children, &params);
    EXPECT_EQ(Names(children), c.expected) << c.what;
  }
  // Null parameters differ from a TParamListado with conAdjuntos at 0: the attachment is included,
  // which makes four.
  VectorP<TElementoGPS> everything(0, 8, false);
  parent.GetChildren(everything);
  EXPECT_EQ(everything.count, 4) << "without parameters: everything it holds";
}

TEST_F(DataSet, IconsComeAsAPictureAStripCellOrAFile) {
  TTrackRutaBase coloured(teTrack, "Red");
  coloured.color = 0x0000FF;
  TBaliza tent("Camp", TPuntoCoord());
  tent.icono = kIconoCamping;
  TBaliza drawn("Drawn", TPuntoCoord());
  drawn.archivoIcono = "\\My Documents\\icons\\well.png";
  TElementoGPS folder(teLista, "F");
  // An element's own icon file wins over a strip cell and reports index -1 with the path. A track
  // returns a picture and still gives its strip index, so callers should look at the picture
  // first.
  const struct {
    TElementoGPS* element;
    bool picture;
    int32_t index;
    const char* path;
  } cases[] = {
      {&coloured, true, kIconoTrack, ""},
      {&tent, false, kIconoCamping, ""},
      {&drawn, false, -1, "\\My Documents\\icons\\well.png"},
      {&folder, false, kIconoCarpeta, ""},
  };
  for (const auto& c : cases) {
    // The odd starting values 99 and "x" prove that GetIcon overwrites both outputs, clearing the
    // path when there is no file.
    int32_t index = 99;
    DString path("x");
    TDibIG* picture = c.element->GetIcon(index, path);
    EXPECT_EQ(picture != nullptr, c.picture) << c.element->name.c_str();
    EXPECT_EQ(index, c.index) << c.element->name.c_str();
    EXPECT_STREQ(path.c_str(), c.path);
  }
  int32_t index = 0;
  DString path;
  TDibIG* red = coloured.GetIcon(index, path);
  ASSERT_NE(red, nullptr);
  int opacity = 0;
  EXPECT_EQ(red->GetPixel(11, 12, &opacity), TColorIG(0x0000FF)) << "the line in the track's colour";
  EXPECT_EQ(opacity, 255);
  // The same pointer comes back on the second call, so the picture is shared between callers and
  // is not theirs to free.
  EXPECT_EQ(coloured.GetIcon(index, path), red) << "one picture per colour";
}

TEST_F(DataSet, ListFieldsGiveTheLabelFirstAndTextsReadyToShow) {
  TTrackRutaBase track(teTrack, "Ridge walk");
  track.Anyade(TPuntoCoord(52.0, 13.0));
  // At latitude 52 a degree of longitude is about 68.5 km, so 0.03 degrees gives about 2.06 km,
  // shown as "2.1 km".
  track.Anyade(TPuntoCoord(52.0, 13.03));
  track.categoria = "Hiking";
  TCampos fields(4, 4);
  track.GetListFields(fields);
  ASSERT_EQ(fields.count, 4);
  std::vector<std::string> texts;
  for (int i = 0; i < fields.count; ++i) {
    TValCampo value;
    // Every field that GetListFields offers must also yield a value; the texts follow the order
    // name, length, number of points, category.
    EXPECT_TRUE(track.Retorna_Val_Campo_Global1(fields[i], value, false, true));
    texts.push_back(value.text.c_str());
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Ridge walk", "2.1 km", "2 points", "Hiking"}));
  TBaliza point("Spring", TPuntoCoord(-33.5, -70.25));
  // The vector is reused on purpose: a count of 2 after the earlier 4 shows that GetListFields
  // replaces the contents instead of appending.
  point.GetListFields(fields);
  ASSERT_EQ(fields.count, 2) << "no category, no empty field";
  TValCampo value;
  point.Retorna_Val_Campo_Global1(kCampoCoordenadas, value, false, true);
  // The sign turns into a hemisphere letter: -33.5 reads "33.50000 S" and -70.25 reads "70.25000
  // W".
  EXPECT_STREQ(value.text.c_str(), "33.50000 S, 70.25000 W");
  // A field the element doesn't have is reported through the return value, so callers must check
  // it before using the text.
  EXPECT_FALSE(point.Retorna_Val_Campo_Global1(kCampoLongitud, value, false, true));
}

TEST_F(DataSet, ActivatingSetsTheBitAndTellsTheProgram) {
  TElementoGPS* track = viewer->datos.tracks->Child(0);
  EXPECT_TRUE(track->flags & kElementoActivo) << "the world's data shows at start";
  int before = DataModifiedCount();
  // The result of Deactivate says whether the element is gone, not whether the call worked: here
  // it is false although the bit is cleared.
  EXPECT_FALSE(track->Deactivate()) << "a track stays";
  EXPECT_FALSE(track->flags & kElementoActivo);
  EXPECT_TRUE(track->Activate());
  EXPECT_TRUE(track->flags & kElementoActivo);
  // One call back for Deactivate and one for Activate.
  EXPECT_EQ(DataModifiedCount(), before + 2);
  // An element of the map refuses by its nature, while the waypoint below is of an activatable
  // kind and refuses through its noActivable flag.
  TElementoGPS* poi = engine.Mundo().motor.world().mapFile->Child(0);
  EXPECT_FALSE(poi->IsActivatable());
  EXPECT_FALSE(poi->Activate());
  TBaliza locked("Locked", TPuntoCoord());
  locked.noActivable = true;
  EXPECT_FALSE(locked.IsActivatable());
}

TEST_F(DataSet, OneFileIsCurrentAndAFileDeactivatedIsClosedWithWhatItBrought) {
  TElementoGPS* point = nullptr;
  TElementoGPS* first = OpenTestFile("first.gpx", &point);
  TElementoGPS* second = OpenTestFile("second.gpx");
  EXPECT_FALSE(first->flags & kElementoActivo);
  EXPECT_TRUE(second->flags & kElementoActivo) << "the file opened last is the current one";
  // Making one file current clears the bit on the other, but both stay open.
  EXPECT_TRUE(first->Activate());
  EXPECT_TRUE(first->flags & kElementoActivo);
  EXPECT_FALSE(second->flags & kElementoActivo);
  // Selecting a waypoint of the file about to close sets up the dangling case: the close has to
  // reset the selection.
  viewer->datos.selectedElement = point;
  const int waypoints = viewer->datos.balizas->NumChildren();
  // True means first and point are no longer valid, so the checks that follow search by name and
  // never touch them. The count drops by one because the second file's waypoint stays.
  EXPECT_TRUE(first->Deactivate()) << "closed: the element is gone";
  EXPECT_EQ(Named(engine.archivos.lista, "first.gpx"), nullptr);
  EXPECT_EQ(viewer->datos.balizas->NumChildren(), waypoints - 1);
  EXPECT_EQ(viewer->datos.selectedElement, nullptr) << "nothing points into a closed file";
  EXPECT_NE(Named(engine.archivos.lista, "second.gpx"), nullptr);
}

TEST_F(DataSet, KnownElementsAreTheDataSetsAndTheOpenFiles) {
  TElementoGPS* file = OpenTestFile("walk.gpx");
  TElementoGPS* stop = viewer->datos.balizas->Child(0);
  EXPECT_TRUE(viewer->IsKnownElement(stop));
  EXPECT_TRUE(viewer->IsKnownElement(file));
  EXPECT_TRUE(viewer->IsKnownElement(engine.Mundo().motor.world().mapFile->Child(3)));
  EXPECT_TRUE(viewer->IsKnownElement(viewer->datos.raiz));
  // Same kind as a real waypoint but held by no list, so being known depends on membership, not on
  // type.
  TElementoGPS stranger(teBaliza, "Elsewhere");
  EXPECT_FALSE(viewer->IsKnownElement(&stranger));
  EXPECT_FALSE(viewer->IsKnownElement(nullptr));
  EXPECT_TRUE(Run(cmdCloseFile, file));
  // The pointer is stale after the close. IsKnownElement must look for the address among the live
  // elements, because following the pointer would read freed memory.
  EXPECT_FALSE(viewer->IsKnownElement(file)) << "compared, never read";
}

TEST_F(DataSet, ContextMenusOfferTheCommandsOfEachKind) {
  TElementoGPS* file = OpenTestFile("walk.gpx");
  TElementoGPS* stop = viewer->datos.balizas->Child(0);
  TElementoGPS* track = viewer->datos.tracks->Child(0);
  TElementoGPS* poi = engine.Mundo().motor.world().mapFile->Child(0);
  TElementoGPS empty(teLista, "Empty");
  // Id 10 is a separator. Adding kMenuBotones to the tree flag gives a track a short row without
  // separators, and a list with no children gets no menu at all where a filled one gets 870.
  const struct {
    const char* what;
    TElementoGPS* element;
    int32_t flags;
    std::vector<int> ids;
  } cases[] = {
      {"waypoint in the tree", stop, kMenuArbol, {453, 157, 10, 135, 151, 2614, 4301, 10, 452}},
      {"track in the tree",
       track,
       kMenuArbol | kMenuOkZoom,
       {853, 157, 10, 135, 151, 755, 2614, 4301, 10, 852}},
      {"file in the tree", file, kMenuArbol, {151, 10, 505}},
      {"point of a map", poi, kMenuArbol, {453, 157, 10, 151}},
      {"a list", viewer->datos.balizas, kMenuArbol, {870}},
      {"an empty list", &empty, kMenuArbol, {}},
      {"track as buttons", track, kMenuArbol | kMenuBotones, {157, 151, 755}},
      {"waypoint on the map", stop, kMenuMapa, {453, 151, 452}},
      {"track on a property sheet", track, kMenuPropiedad, {157, 755, 853}},
  };
  // The map's own menu starts with the map's commands and a separator.
  TVectorComandas mapCommands;
  mapCommands.LeeContexto("map");
  // Guards the map case: with an empty map menu the prefix built below would check nothing but a
  // separator.
  ASSERT_GT(mapCommands.Count(), 0);
  for (const auto& c : cases) {
    TVectorComandas list;
    engine.GetContextMenuMapa(list, c.flags, c.element);
    std::vector<int> expected = c.ids;
    // Compares the whole flag value, not one bit, so a case that combines kMenuMapa with another
    // flag would not get the prefix. For the waypoint the result is the map's ids, then 10, then
    // 453, 151, 452.
    if (c.flags == kMenuMapa) {
      std::vector<int> map = Ids(mapCommands);
      map.push_back(10);
      expected.insert(expected.begin(), map.begin(), map.end());
    }
    EXPECT_EQ(Ids(list), expected) << c.what;
  }
  TVectorComandas files;
  viewer->Get_Context_Menu_List(4, engine.archivos.lista, files);
  EXPECT_EQ(Ids(files), (std::vector<int>{554}));
  TVectorComandas ofFile;
  viewer->Get_Context_Menu_List(4, file, ofFile);
  // The same ids as the file's kMenuArbol case above, reached through the viewer instead of the
  // engine.
  EXPECT_EQ(Ids(ofFile), (std::vector<int>{151, 10, 505}));
}

TEST_F(DataSet, ElementCommandsActOnTheDataSet) {
  TElementoGPS* point = nullptr;
  OpenTestFile("walk.gpx", &point);
  TElementoGPS* stop = viewer->datos.balizas->Child(0);
  viewer->datos.selectedElement = point;
  EXPECT_EQ(State(cmdShownOnMap).tick, 1);
  // No element is passed, so the command toggles the selected one: its active bit goes off and the
  // tick follows from 1 to 0.
  EXPECT_TRUE(Run(cmdShownOnMap, nullptr));
  EXPECT_FALSE(point->flags & kElementoActivo);
  EXPECT_EQ(State(cmdShownOnMap).tick, 0);
  // Visibility follows the kind of the selected element, here a waypoint.
  EXPECT_TRUE(State(cmdDeleteWaypoint).visible);
  EXPECT_FALSE(State(cmdDeleteTrack).visible);
  EXPECT_FALSE(Run(cmdDeleteTrack, point)) << "a track's delete leaves a waypoint";
  const int before = viewer->datos.balizas->NumChildren();
  // Deletes the waypoint that is also selected, so the selection must be reset with it; point must
  // not be used after this line.
  EXPECT_TRUE(Run(cmdDeleteWaypoint, point));
  EXPECT_EQ(viewer->datos.balizas->NumChildren(), before - 1);
  EXPECT_EQ(viewer->datos.selectedElement, nullptr);
  EXPECT_FALSE(Run(cmdDeleteWaypoint, stop)) << "a stop of the demo drive stays with the drive";
  EXPECT_TRUE(ComandaCierraMenu(cmdGoToIt));
  EXPECT_FALSE(ComandaCierraMenu(cmdDeleteWaypoint));
}

TEST_F(DataSet, GoingToAnElementRoutesTheCar) {
  TElementoGPS* stop = viewer->datos.balizas->Child(1);
  engine_test::PlaceDrive(engine, 100.0, false);
  EXPECT_TRUE(Run(cmdGoToIt, stop));
  EXPECT_TRUE(engine.Navegacion_Activada());
  EXPECT_FALSE(Run(cmdFollowRoute, stop)) << "follow a route takes a route";
  // A track is accepted here, whereas the waypoint was turned down by cmdFollowRoute just before:
  // each command checks the kind of element it is given.
  EXPECT_TRUE(Run(cmdFollowTrack, viewer->datos.tracks->Child(0)));
}

TEST_F(DataSet, RoutesHoldTheirPointsAndKnowTheLast) {
  TRuta route("Lakes");
  // An empty route answers null, so callers have to test the result.
  EXPECT_EQ(route.UltimoPunto(), nullptr);
  route.AnyadePunto("Start", TPuntoCoord(52.0, 13.0));
  // The route creates the point and becomes its parent; the returned pointer is for looking at
  // only. The point is a TBaliza whose tipo is teRutaPunto, so type checks must use tipo, not the
  // class.
  TBaliza* end = route.AnyadePunto("Boat house", TPuntoCoord(52.01, 13.0));
  EXPECT_EQ(route.UltimoPunto(), end);
  EXPECT_EQ(end->tipo, teRutaPunto);
  EXPECT_EQ(end->parent, &route);
  EXPECT_EQ(route.puntos.size(), 2u);
  EXPECT_STREQ(end->GetSubString(0).c_str(), "Boat house");
  EXPECT_STREQ(end->GetSubString(1).c_str(), "");
  TCapaPolilineas layer("Footpaths", 7);
  EXPECT_EQ(layer.capa, 7);
}

TEST(RelojTierraTest, ABusyTimeTellsTheClockAndCountsWhileItLives) {
  // Static so that the lambda can reach it without a capture, as the callback's context is null.
  // It outlives the test, hence the clear for repeated runs.
  static std::vector<bool> calls;
  calls.clear();
  TRelojTierra::SetCallbackRelojTierra([](void*, bool now) { calls.push_back(now); }, nullptr);
  {
    TRelojTierra busy(true);
    EXPECT_EQ(TRelojTierra::Activos(), 1);
    // The nested object raises the count to 2 but makes no call of its own. At the closing brace
    // inner goes first and then busy, which leaves 0 and a single false.
    TRelojTierra inner(false);
    EXPECT_EQ(TRelojTierra::Activos(), 2);
  }
  EXPECT_EQ(TRelojTierra::Activos(), 0);
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
  // The callback is static state, so it is removed to keep later tests from writing into calls.
  TRelojTierra::SetCallbackRelojTierra(nullptr, nullptr);
}

// A list request stays open until a page answers it; an answer nobody waits for changes
// nothing.
TEST_F(DataSet, ListRequestsStayOpenUntilAnswered) {
  engine.SetCallbackListas(
      [](void*, TElementoGPS*, int32_t, const int32_t*, int32_t, const DString&) { return 0; }, nullptr);
  // The page's callback returns 0 without answering, so the request is counted as open until
  // EndLists names the same list.
  engine_test::RaiseListas(engine, viewer->datos.balizas, 0, nullptr, 0, "Points");
  EXPECT_EQ(engine_test::OpenRequestCount(engine, "Lists"), 1);
  engine.EndLists(viewer->datos.balizas, 1, viewer->datos.balizas->Child(0));
  EXPECT_EQ(engine_test::OpenRequestCount(engine, "Lists"), 0);
  // No request is open any more, so this answer is still recorded but marked as ignored.
  engine.EndLists(nullptr, 0, nullptr);
  std::vector<std::string> ends;
  for (const auto& call : engine_test::Recorded(engine_test::CallKind::End))
    ends.push_back(call.name + " " + call.arguments + (call.ignored ? " ignored" : ""));
  EXPECT_EQ(ends, (std::vector<std::string>{"EndLists element 1 element", "EndLists null 0 null ignored"}));
}

// The demo's GPX files as the engine opens them: every sort of element the tree and the
// lists show, and a file deactivated taking what it brought with it.
TEST_F(DataSet, TheDemoFilesOpenWithEverySortOfElement) {
  engine_test::OpenDemoFiles(engine);
  TElementoGPS* walk = Named(engine.archivos.lista, "walk.gpx");
  TElementoGPS* lakes = Named(engine.archivos.lista, "lakes.gpx");
  ASSERT_NE(walk, nullptr);
  ASSERT_NE(lakes, nullptr);
  EXPECT_FALSE(walk->flags & kElementoActivo);
  EXPECT_TRUE(lakes->flags & kElementoActivo) << "the file opened last is the current one";
  // The cast is unchecked, so it relies on this name belonging to a waypoint; the route further
  // down uses dynamic_cast and would turn null for another type.
  auto* camp = static_cast<TBaliza*>(Named(viewer->datos.balizas, "Picnic meadow"));
  ASSERT_NE(camp, nullptr);
  EXPECT_STREQ(camp->categoria.c_str(), "Rest");
  int32_t index = 0;
  DString path;
  EXPECT_EQ(camp->GetIcon(index, path), nullptr);
  EXPECT_EQ(index, kIconoCamping);
  Named(viewer->datos.balizas, "Spring")->GetIcon(index, path);
  EXPECT_EQ(index, -1);
  EXPECT_TRUE(TStringNomFitx(path).nom_fitx_ext().Strcmp("well.png") == 0) << path.c_str();
  // The icon's path is resolved to a file below the documents folder, which SetUp pointed at this
  // test's own folder.
  EXPECT_TRUE(TStringNomFitx(path).Es_Archivo_Hijo(TStringNomFitx::DocumentsFolder().c_str()));
  EXPECT_NE(Named(viewer->datos.tracks, "Morning walk")->GetIcon(index, path), nullptr) << "its colour";
  EXPECT_TRUE(Named(viewer->datos.balizas, "Geocache")->IsHiddenInTree());
  EXPECT_FALSE(Named(viewer->datos.tracks, "Harbour loop")->IsActivatable());
  auto* route = dynamic_cast<TRuta*>(Named(viewer->datos.rutas, "Lakeside route"));
  ASSERT_NE(route, nullptr);
  ASSERT_NE(route->UltimoPunto(), nullptr);
  EXPECT_STREQ(route->UltimoPunto()->name.c_str(), "Town quay");
  EXPECT_EQ(route->NumChildren(), 4);
  EXPECT_TRUE(route->flags & kElementoActivo);

  // Closing takes the route and track that lakes.gpx brought and leaves the track of walk.gpx in
  // place.
  EXPECT_TRUE(lakes->Deactivate());
  EXPECT_EQ(Named(viewer->datos.rutas, "Lakeside route"), nullptr);
  EXPECT_EQ(Named(viewer->datos.tracks, "Harbour loop"), nullptr);
  EXPECT_EQ(Named(engine.archivos.lista, "lakes.gpx"), nullptr);
  EXPECT_NE(Named(viewer->datos.tracks, "Morning walk"), nullptr);
  DString current;
  // Closing the current file doesn't make another open file current, so callers must handle a
  // false result here.
  EXPECT_FALSE(engine.CurrentFileName(current)) << "no current file is left";
}

}  // namespace
