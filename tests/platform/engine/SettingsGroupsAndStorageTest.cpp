// The facade's calls for the command handler: the settings groups of the property sheets,
// whether the routable map is there, and a storage card coming or going.
#include <filesystem>
#include <string>

#include "EngineFixture.h"
#include "platform/engine/ElementoGPS.h"
#include "platform/engine/WorldTest.h"

namespace engine_testing {
namespace {

using SettingsGroups = EngineFixture;
using RoutingMap = EngineFixture;
using StorageCards = EngineFixture;

// The id names a family of groups and the text picks one within it. With null or an empty text the
// family's main group is given: 501 leads to general and 1013 to gps. A group is found only under
// its own id, so routing is refused under 501 although 561 has it.
TEST_F(SettingsGroups, KnownGroupsAreElementsKeptByTheViewer) {
  TVisor_OrvanePocket& viewer = *Start().viewer;
  const struct {
    int id;
    const char* asked;
    const char* group;  // null: none
  } cases[] = {
      {187, "brightness", "brightness"}, {562, "audio", "audio"},    {596, "autonomy", "autonomy"},
      {501, "general", "general"},       {501, nullptr, "general"},  {561, "routing", "routing"},
      {561, "catfilters", "catfilters"}, {1013, "gps", "gps"},       {1013, "", "gps"},
      {501, "routing", nullptr},         {561, "nonsense", nullptr}, {4242, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + (c.asked ? c.asked : "(null)"));
    // Starts with an old text, so that a successful call has to clear it and a failing one has to
    // replace it.
    DString error("stale");
    TElementoGPS* element = viewer.GetConfigManager(error, c.id, c.asked);
    if (c.group == nullptr) {
      EXPECT_EQ(element, nullptr);
      // The refusal names the id that was asked for, so the message can be traced to its command.
      EXPECT_NE(std::string(error.c_str()).find(std::to_string(c.id)), std::string::npos) << error.c_str();
      continue;
    }
    ASSERT_NE(element, nullptr);
    // This type tag is what the cast on the next line relies on.
    EXPECT_EQ(element->tipo, teGrupoConfig);
    EXPECT_STREQ(static_cast<TGrupoConfig*>(element)->grupo.c_str(), c.group);
    EXPECT_GT(element->GetName().Length(), 0);
    EXPECT_STREQ(error.c_str(), "");
    // Asking twice gives the same pointer: the viewer keeps one element for each group and does
    // not build a new one per request.
    EXPECT_EQ(viewer.GetConfigManager(error, c.id, c.asked), element) << "the same element again";
  }
}

TEST_F(RoutingMap, IsThereWhileTheRoutableMapIsOnAndAFileNamesAnOpenMap) {
  TOrvaneEngineInterface& facade = Start();
  // With a null or empty name the question is only whether the routable map is on.
  EXPECT_TRUE(facade.Carga_Mapa_Vectorial_Routing(3, nullptr));
  EXPECT_TRUE(facade.Carga_Mapa_Vectorial_Routing(0, ""));
  EXPECT_TRUE(facade.Carga_Mapa_Vectorial_Routing(2, "DemoTown.OSM")) << "case ignored";
  // The folder and the case are ignored: just the last part of the path is compared with the open
  // map.
  EXPECT_TRUE(facade.Carga_Mapa_Vectorial_Routing(4, "\\Storage Card\\Maps\\demotown.osm")) << "by its name";
  EXPECT_FALSE(facade.Carga_Mapa_Vectorial_Routing(2, "other.vmap"));
  // With the routable map off, naming a map that answered true above no longer helps.
  engine_test::SetRoutableMap(facade, false);
  EXPECT_FALSE(facade.Carga_Mapa_Vectorial_Routing(3, nullptr));
  EXPECT_FALSE(facade.Carga_Mapa_Vectorial_Routing(2, "demotown.osm"));
  EXPECT_EQ(engine_test::Recorded(engine_test::CallKind::Call).back().arguments, "2 \"demotown.osm\"");
}

TEST_F(StorageCards, ARemovedCardClosesItsFilesAndForgetsThem) {
  namespace fs = std::filesystem;
  // A card counts as present while its folder exists, so creating and removing folders stands in
  // for inserting and pulling cards.
  fs::create_directories(DevicePath("Storage Card"));
  fs::create_directories(DevicePath("SD2"));
  engine_shell::SetFlashCardRoots({"\\Storage Card", "\\SD2"});
  TOrvaneEngineInterface& facade = Start();
  TElementoGPS* files = facade.archivos.lista;
  TArchivo* onSd2 = engine_test::AddOpenFile(facade, "\\SD2\\walk.gpx");
  TArchivo* onCard = engine_test::AddOpenFile(facade, "\\Storage Card\\ride.gpx");
  // Start may have opened files of its own, so the later checks compare against this count and not
  // against a fixed number.
  const int open = files->NumChildren();
  facade.SD_Changed(false);
  EXPECT_EQ(facade.archivos.tarjetas, (std::vector<std::string>{"\\Storage Card", "\\SD2"}));

  fs::remove_all(DevicePath("SD2"));
  // Both the selection and the map's focus are pointed at the file about to be closed, to show
  // that neither is left pointing at an element that has gone.
  facade.viewer->datos.selectedElement = onSd2;
  facade.Mundo().motor.map().focus = onSd2;
  // An insertion refreshes the list of cards, so \SD2 drops out of it here, yet its file stays
  // open. The removal below must therefore find the files to close without relying on that card
  // still being listed.
  facade.SD_Changed(false);
  EXPECT_EQ(files->NumChildren(), open) << "inserting closes nothing";
  EXPECT_EQ(facade.archivos.tarjetas, std::vector<std::string>{"\\Storage Card"});
  facade.SD_Changed(true);
  EXPECT_EQ(files->NumChildren(), open - 1);
  // The card's file was added after the other one, so it is last again once that one has been
  // closed.
  EXPECT_EQ(files->Child(files->NumChildren() - 1), onCard);
  EXPECT_EQ(facade.viewer->datos.selectedElement, nullptr);
  EXPECT_EQ(facade.Mundo().motor.map().focus, nullptr);
  EXPECT_EQ(engine_test::Recorded(engine_test::CallKind::Call).back().arguments, "1 1");
}

// A GPX file on the removed card is closed as a deactivated file is: what it brought to
// the waypoint list goes with it.
TEST_F(StorageCards, AFileOnARemovedCardTakesWhatItBroughtWithIt) {
  namespace fs = std::filesystem;
  fs::create_directories(DevicePath("SD2"));
  engine_shell::SetFlashCardRoots({"\\SD2"});
  TOrvaneEngineInterface& facade = Start();
  TArchivo* file = engine_test::AddOpenFile(facade, "\\SD2\\walk.gpx");
  TElementoGPS* spring =
      facade.viewer->datos.balizas->AddChild(new TBaliza("Spring", TPuntoCoord(52.0, 13.0)));
  // Ties the waypoint to the file. Being in the waypoint list alone does not say which file
  // brought it, and that link is what lets it go together with the file.
  facade.Mundo().ArchivoAbierto(file, {spring});
  // Called while the folder still exists, so the card is on record before it is pulled.
  facade.SD_Changed(false);
  fs::remove_all(DevicePath("SD2"));
  facade.SD_Changed(true);
  // The test only hands the two pointers over for comparison; it reads nothing through them after
  // the removal.
  EXPECT_FALSE(facade.viewer->IsKnownElement(file));
  EXPECT_FALSE(facade.viewer->IsKnownElement(spring));
  EXPECT_EQ(engine_test::Recorded(engine_test::CallKind::Call).back().arguments, "1 1");
}

}  // namespace
}  // namespace engine_testing
