// The command rows that open screens: per identifier the class and arguments the factory
// receives, where the screen is shown and whether the reply became its close command;
// then the rows that depend on the page stack, the selection, the home place, the
// routing map and the lock state.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/CommandFixture.h"
#include "platform/engine/Comandas.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/WorldTest.h"
#include "screens/dialogs/MessageBox.h"
#include "uiengine/elements/Box.h"

namespace app_test {
namespace {

// The classes replaced by fakes in every test below; a new row that opens another class needs its
// name here. Message boxes are left out because the tests use the real ones, with their text,
// buttons and close command.
const char* const kScreenClasses[] = {
    "TPageMenu",
    "TPageShowInMap",
    "TPageArbolDeDatos",
    "TPageMenuSkinManager",
    "TPageProperties",
    "TPageWhereIAm",
    "TPagePolivalentData",
    "TPageChooseLanguage",
    "TPagePolivalentDataSelector",
    "TPageSatellites",
    "TPageListas",
    "TPageMenuAddress",
    "TPageMenuHistoric",
    "TPageMenuMyDestinations",
    "TPageMenuChooseWithMap",
    "TPageMenuMyDestinationsManager",
    "TPageInputSaveFiles",
    "TPageToolbarButtonsSelector",
    "TPageLoginPasswordInputBox",
    "TPageKeysSelector",
    "TPageUIEngineStatus",
    "TPageStatus",
    "TPageBatteryLow",
    "TPageRemoteDataDownloader",
    "TPageTrackGraph",
    "TPageRouteSimulator",
    "TPageHelpAbout",
    "TPageVolume",
    "TPageMenuPOIS",
    "TPagePolivalentDataSelectorField",
    "TPageMenuItinerary",
    "TPageMenuGotoByCourseAndDistance",
    "TPageMenuPOISByName",
    "TPageMenuPOISBdNyme",
};

// Runs command rows against fake screens that only record what they were given. Run returns the
// row's answer, fakes.Last tells what was made, and Tick lets closed pages go and replies arrive.
class ScreenCommands : public CommandTest {
 protected:
  // With -1 the screens stay open, for tests that look at the stack or run a second command over
  // the first. Any other value is the result with which each screen closes itself.
  explicit ScreenCommands(int closeResult = -1) {
    for (const char* className : kScreenClasses) fakes.Register(app->screens, className, closeResult);
  }

  world::World& World() { return engine_test::WorldOf(app->engine).world(); }
  std::vector<std::string> ButtonReplies() { return replies; }
};

// Every screen closes as soon as it is shown, so that each row starts from the root page.
class ScreenRows : public ScreenCommands {
 protected:
  ScreenRows() : ScreenCommands(0) {}
};

TEST_F(ScreenRows, EachRowMakesItsScreenWithItsArgumentsWhereItBelongs) {
  TElementoGPS* track = World().demoTrack;
  ASSERT_NE(track, nullptr);
  // Rows about the selected element take it from here, so the track turns up as the first argument
  // of the properties, map and graph rows. It must be a track, or the graph rows would open
  // nothing.
  Viewer().datos.selectedElement = track;
  TGeoCode* home = app->engine.GetHomeGeocode();
  ASSERT_NE(home, nullptr);
  // The home place may stand for another element. The map row is expected to show that element if
  // there is one, else the home place itself.
  TElementoGPS* homeElement = home->elemento != nullptr ? home->elemento : home;
  DString error;
  // Looks the settings group up just as the rows name it, by identifier and name, so that the
  // pointers can be compared.
  auto group = [&](int id, const char* name) -> TElementoGPS* {
    return Viewer().GetConfigManager(error, id, name);
  };
  TDatos_Orvane& data = Viewer().datos;
  TElementoGPS* files = app->engine.archivos.lista;
  // The searches carry a title made of two translated parts joined by " / ". The copies are taken
  // after the separator is added, so each only needs its own ending.
  DString pois = ui().TranslateText("{E223}");
  pois << " / ";
  DString poisInDatabase = pois, poisByName = pois;
  poisInDatabase << ui().TranslateText("{Y9}").c_str();
  poisByName << ui().TranslateText("{Y10}").c_str();

  // One expected command. The text and the two parameters are the input; the remaining fields are
  // what the fake must have recorded. An identifier may appear more than once where its text
  // decides the arguments, as 502 does.
  struct Row {
    int id;
    const char* text;
    TCommandParameter second, third;
    const char* className;
    TScreenArguments arguments;
    bool inBox;
    const char* closeName;  // the reply copied, or what the row names instead
  };
  // The close name takes three forms: "askEnd" where the asker's reply is handed on, an empty one
  // where the screen answers nobody, and a command of the row's own for the login box. The row
  // with 2 * 256 + 3 expects the packed 515 to arrive unchanged.
  const Row rows[] = {
      {123, nullptr, {}, {}, "TPageShowInMap", {track}, true, "askEnd"},
      {157, nullptr, {}, {}, "TPageShowInMap", {track}, true, "askEnd"},
      {126,
       nullptr,
       {},
       {},
       "TPageArbolDeDatos",
       {data.raiz, 0, 0, false, DString(), true, 2, true},
       true,
       "askEnd"},
      {147, nullptr, {}, {}, "TPageMenuSkinManager", {}, true, "askEnd"},
      {151, nullptr, {}, {}, "TPageProperties", {track, 0}, false, "askEnd"},
      {354, nullptr, {}, {}, "TPageProperties", {track, 0}, false, "askEnd"},
      {451, nullptr, {}, {}, "TPageProperties", {track, 0}, false, "askEnd"},
      {751, nullptr, {}, {}, "TPageProperties", {track, 0}, false, "askEnd"},
      {851, nullptr, {}, {}, "TPageProperties", {track, 0}, false, "askEnd"},
      {185, nullptr, {}, {}, "TPageShowInMap", {homeElement}, true, "askEnd"},
      {188, nullptr, {}, {}, "TPageWhereIAm", {}, true, "askEnd"},
      {193, nullptr, {}, {}, "TPagePolivalentData", {}, true, "askEnd"},
      {199, nullptr, {}, {}, "TPageChooseLanguage", {}, false, ""},
      {230, nullptr, intptr_t{3}, {}, "TPagePolivalentDataSelector", {3}, true, "askEnd"},
      {232, nullptr, {}, {}, "TPageSatellites", {}, true, "askEnd"},
      {247, nullptr, {}, {}, "TPageListas", {files, 4, 0}, true, ""},
      {272, nullptr, {}, {}, "TPageMenuAddress", {DString(), 0}, true, "askEnd"},
      {273, nullptr, {}, {}, "TPageMenuHistoric", {0}, true, "askEnd"},
      {274, nullptr, {}, {}, "TPageMenuMyDestinations", {0}, true, "askEnd"},
      {275, nullptr, {}, {}, "TPageMenuChooseWithMap", {NomComanda(cmdChooseOnMap), 0}, true, "askEnd"},
      {278, nullptr, {}, {}, "TPageMenuAddress", {DString(), 1}, false, "askEnd"},
      {279, nullptr, {}, {}, "TPageMenuChooseWithMap", {NomComanda(cmdSetHomeOnMap), 1}, true, "askEnd"},
      {367, nullptr, {}, {}, "TPageMenuMyDestinationsManager", {1}, true, "askEnd"},
      {2519, nullptr, {}, {}, "TPageMenuMyDestinationsManager", {0}, true, "askEnd"},
      {405,
       nullptr,
       {},
       {},
       "TPageArbolDeDatos",
       {data.balizas, 0, 0, false, NomComanda(cmdShowWaypoints), false, 2, false},
       true,
       "askEnd"},
      {702,
       nullptr,
       {},
       {},
       "TPageArbolDeDatos",
       {data.rutas, 0, 0, false, NomComanda(cmdShowRoutes), false, 2, false},
       true,
       "askEnd"},
      {802,
       nullptr,
       {},
       {},
       "TPageArbolDeDatos",
       {data.tracks, 0, 0, false, NomComanda(cmdShowTracks), false, 2, false},
       true,
       "askEnd"},
      {501, "general", {}, {}, "TPageProperties", {group(501, "general"), 0}, true, "askEnd"},
      {561, "routing", {}, {}, "TPageProperties", {group(561, "routing"), 0}, true, "askEnd"},
      {1013, "gps", {}, {}, "TPageProperties", {group(1013, "gps"), 0}, true, "askEnd"},
      {502, "saveAndQuit", {}, {}, "TPageInputSaveFiles", {2, DString(), DString()}, true, "askEnd"},
      {502, "saveAndClose", {}, {}, "TPageInputSaveFiles", {1, DString(), DString()}, true, "askEnd"},
      {502, nullptr, {}, {}, "TPageInputSaveFiles", {0, DString(), DString()}, true, "askEnd"},
      {503, nullptr, {}, {}, "TPageInputSaveFiles", {1, DString(), DString()}, true, "askEnd"},
      {508, nullptr, {}, {}, "TPageToolbarButtonsSelector", {}, true, "askEnd"},
      {545,
       "/service=Dropbox",
       {},
       {},
       "TPageLoginPasswordInputBox",
       {DString("/service=Dropbox")},
       true,
       "OrvaEngCommand:675"},
      {546, nullptr, {}, {}, "TPageKeysSelector", {}, true, "askEnd"},
      {577, nullptr, {}, {}, "TPageUIEngineStatus", {}, true, "askEnd"},
      {600, nullptr, {}, {}, "TPageStatus", {}, true, "askEnd"},
      {671, nullptr, {}, {}, "TPageBatteryLow", {}, true, "askEnd"},
      {682, nullptr, {}, {}, "TPageRemoteDataDownloader", {}, true, "askEnd"},
      {755, nullptr, {}, {}, "TPageTrackGraph", {track}, true, "askEnd"},
      {865, nullptr, {}, {}, "TPageTrackGraph", {track}, true, "askEnd"},
      {807, nullptr, {}, {}, "TPageRouteSimulator", {}, true, "askEnd"},
      {870, nullptr, {}, {}, "TPageListas", {track, 2, 0}, true, "askEnd"},
      {1504, nullptr, {}, {}, "TPageHelpAbout", {}, true, "askEnd"},
      {2434, nullptr, {}, {}, "TPageVolume", {1}, true, "askEnd"},
      {2435, nullptr, {}, {}, "TPageVolume", {1}, true, "askEnd"},
      {2463,
       "amenity=fuel",
       {},
       {},
       "TPageMenuPOIS",
       {DString(), 4, DString(), DString("amenity=fuel")},
       false,
       "askEnd"},
      {2464,
       nullptr,
       intptr_t{2 * 256 + 3},
       intptr_t{21},
       "TPagePolivalentDataSelectorField",
       {2 * 256 + 3, 21},
       true,
       "askEnd"},
      {2465, nullptr, {}, {}, "TPageMenuItinerary", {1}, true, "askEnd"},
      {2470, nullptr, {}, {}, "TPageMenuGotoByCourseAndDistance", {0}, true, "askEnd"},
      {2508,
       "demotown.osm",
       {},
       {},
       "TPageMenuPOIS",
       {poisInDatabase, 0, DString("demotown.osm"), DString()},
       false,
       "askEnd"},
      {2528,
       "demotown.osm",
       {},
       {},
       "TPageMenuPOISByName",
       {poisByName, 0, DString("demotown.osm")},
       false,
       "askEnd"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.id) + (row.text ? std::string(" ") + row.text : ""));
    const size_t before = fakes.made.size();
    // Each row is offered the same parent box, so a screen expected outside it shows that the row
    // itself decided to ignore the box.
    Run(row.id, row.text, row.second, row.third, parentBox);
    // Exactly one more record: a row that made nothing would otherwise be judged by the screen of
    // the row before it.
    ASSERT_EQ(fakes.made.size(), before + 1);
    MadeScreen* made = fakes.Last();
    EXPECT_EQ(made->className, row.className);
    EXPECT_EQ(made->arguments, row.arguments) << made->arguments.Describe();
    EXPECT_TRUE(made->shown);
    EXPECT_EQ(made->insideBox, row.inBox);
    EXPECT_EQ(made->closeName, row.closeName);
    const bool copied = std::string(row.closeName) == "askEnd";
    // The button is passed on as sender only together with its own reply. A row that names another
    // command, or none, must leave the sender empty.
    EXPECT_EQ(made->closeSender, copied ? button : nullptr);
    // The screen closed itself when shown; this step lets it leave the stack, so the next row
    // starts from the root page again.
    Tick();
  }
  EXPECT_TRUE(ButtonReplies().empty()) << "screens answer when they close, through their close command";
}

TEST_F(ScreenRows, SettingsSheetsGoThroughThePropertiesRequestWithTheReplysName) {
  for (int id : {187, 562, 596}) {
    SCOPED_TRACE(id);
    Run(id, nullptr, {}, {}, parentBox);
    MadeScreen* made = fakes.Last();
    ASSERT_EQ(made->className, "TPageProperties");
    // The argument was stored as a TElementoGPS pointer and must be read back as that type; the
    // cast to the group comes second.
    auto* group = static_cast<TGrupoConfig*>(made->arguments.Object<TElementoGPS>(0));
    EXPECT_STREQ(group->grupo.c_str(), id == 187 ? "brightness" : id == 562 ? "audio" : "autonomy");
    // These rows pass 2 where the rows that open the properties page directly pass 0. They also
    // show the sheet outside the box, although one is offered.
    EXPECT_EQ(made->arguments[1], TScreenArgument(2));
    EXPECT_FALSE(made->insideBox);
    EXPECT_EQ(made->closeName, "askEnd");
    Tick();
  }
}

TEST_F(ScreenRows, AScreenTheFactoryCannotMakeShowsNothing) {
  // Replaces the fake from the constructor with a factory that fails. The row must then answer 0
  // and leave the root page alone on the stack.
  app->screens.Register("TPageSatellites",
                        [](TLumtraApp*, const TScreenArguments&) -> TLumtraScreen* { return nullptr; });
  EXPECT_EQ(Run(232), 0);
  EXPECT_EQ(StackDepth(), 1);
}

TEST_F(ScreenCommands, MenuOpensOverTheRootPageAloneElseTheTopPageGetsALongPress) {
  EXPECT_EQ(Run(12), 1);
  EXPECT_EQ(fakes.Last()->className, "TPageMenu");
  // Without a group the menu gets -1. The commands 3001 and 3002 instead pass their own number as
  // the group, as the loop at the end checks.
  EXPECT_EQ(fakes.Last()->arguments, (TScreenArguments{-1}));
  EXPECT_EQ(Top(), fakes.Last()->screen) << "at the top, whatever box was given";
  MadeScreen* menu = fakes.Last();
  const size_t made = fakes.made.size();
  // The menu is already open, so the same kind of command is no longer a request for a menu: it
  // reaches the top page as a long press at 0,0.
  EXPECT_EQ(Run(3001), 1);
  EXPECT_EQ(fakes.made.size(), made) << "two pages: no second menu";
  EXPECT_EQ(menu->events.back(), "OnLongPress 0,0");
  // Closing takes effect on the stack only after the step, and the menu opens again only when the
  // root page is alone.
  menu->screen->Close(0);
  Tick();
  for (int group : {3001, 3002}) {
    EXPECT_EQ(Run(group), 1);
    EXPECT_EQ(fakes.Last()->arguments, (TScreenArguments{group})) << "the menu opens on its group";
    fakes.Last()->screen->Close(0);
    Tick();
  }
}

TEST_F(ScreenCommands, DataFieldsOnTopChangeTheirViewInsteadOfOpeningAgain) {
  EXPECT_EQ(Run(193), 1);
  MadeScreen* fields = fakes.Last();
  ASSERT_EQ(fields->className, "TPagePolivalentData");
  EXPECT_EQ(Run(193), 1);
  EXPECT_EQ(fakes.Count("TPagePolivalentData"), 1);
  // A single record with a load followed by a view change shows that the second command went to
  // the page on top.
  EXPECT_EQ(fields->events, (std::vector<std::string>{"load", "ChangeView"}));
}

TEST_F(ScreenCommands, VolumeTwiceOpensOnePageAndStepsTwice) {
  Run(2434);
  Run(2434);
  Run(2435);
  EXPECT_EQ(fakes.Count("TPageVolume"), 1);
  // The command that opens the page also takes its first step: 2434 twice and 2435 once give one
  // load, two steps up and one down.
  EXPECT_EQ(fakes.Last()->events, (std::vector<std::string>{"load", "VolumeUp", "VolumeUp", "VolumeDown"}));
}

TEST_F(ScreenCommands, RowsNeedingAFittingSelectionDoNothingAndDoNotAnswer) {
  // A waypoint is a selection, but of the wrong kind for the track graph. The graph rows must
  // refuse both it and no selection at all, while the properties rows refuse only the empty
  // selection, as any element has properties to show.
  TElementoGPS* waypoint = Viewer().datos.balizas->Child(0);
  for (TElementoGPS* selected : {static_cast<TElementoGPS*>(nullptr), waypoint}) {
    Viewer().datos.selectedElement = selected;
    for (int id : {755, 865}) EXPECT_EQ(Run(id), 0);
    if (selected == nullptr) {
      for (int id : {151, 354, 451, 751, 851}) EXPECT_EQ(Run(id), 0);
    }
  }
  // The one record is the fixture's root page.
  EXPECT_TRUE(fakes.made.size() == 1) << "only the root page";
  EXPECT_TRUE(ButtonReplies().empty());
  EXPECT_EQ(StackDepth(), 1);
}

TEST_F(ScreenCommands, HomeWithoutAHomePlaceAsksAndYesManagesTheDestinations) {
  // With this kind the stored place no longer counts as a home, so the row has to ask instead of
  // showing it on the map.
  app->engine.GetHomeGeocode()->kind = kGeoFavorito;
  EXPECT_EQ(Run(185, nullptr, {}, {}, parentBox), 0);
  TPageMessageBox* box = TopBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->kind, MessageBoxQuestionYesNo);
  EXPECT_STREQ(box->text.c_str(), app->engine.Get_Idioma_Movingmap(202).c_str());
  EXPECT_STREQ(box->closeCommand.name.c_str(), "askEnd");
  Tap(box->btnYes);
  // The answer reaches the handler only in this step; before it, the destinations page does not
  // exist yet.
  Tick();
  MadeScreen* manager = fakes.Last();
  EXPECT_EQ(manager->className, "TPageMenuMyDestinationsManager");
  EXPECT_EQ(manager->arguments, (TScreenArguments{1}));
  // The box offered with the first command is not carried over to the page opened by the answer.
  EXPECT_FALSE(manager->insideBox);
  manager->screen->Close(0);
  Tick();
  EXPECT_EQ(RepliesToRoot(), 1) << "the box answered the asker";
}

TEST_F(ScreenCommands, WithoutTheRoutableMapTheSearchesShowTheEnginesMessageInstead) {
  engine_test::SetRoutableMap(app->engine, false);
  app->engine.config.routingMode.SetValor(0, 1);  // the route simulator tests in routing mode 1
  // The general searches and the simulator warn, while the two searches in a map file only inform.
  // The text is the same for all six.
  const struct {
    int id;
    const char* text;
    int kind;
  } cases[] = {
      {272, nullptr, MessageBoxWarning},
      {278, nullptr, MessageBoxWarning},
      {2465, nullptr, MessageBoxWarning},
      {807, nullptr, MessageBoxWarning},
      {2508, "demotown.osm", MessageBoxInformation},
      {2528, "demotown.osm", MessageBoxInformation},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // A refusal must not even make the screen, so the records are counted and not just the pages
    // on the stack.
    const size_t made = fakes.made.size();
    Run(c.id, c.text, {}, {}, parentBox);
    EXPECT_EQ(fakes.made.size(), made) << "no screen";
    TPageMessageBox* box = TopBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->kind, c.kind);
    EXPECT_STREQ(box->text.c_str(), app->engine.Get_Idioma_Movingmap(105).c_str());
    EXPECT_STREQ(box->closeCommand.name.c_str(), "askEnd");
    EXPECT_EQ(box->closeCommand.sender, button);
    // Each box has to go before the next case, or TopBox would find the old one and hide a row
    // that shows nothing.
    box->Close(0);
    Tick();
  }
  EXPECT_EQ(RepliesToRoot(), 6) << "each box answers the asker when it closes";
}

TEST_F(ScreenCommands, TheRouteSimulatorChecksTheRoutingMapOnlyInRoutingMode1) {
  engine_test::SetRoutableMap(app->engine, false);
  // The routable map is still missing, just as in the test above where mode 1 brought the warning;
  // the mode is the only difference that lets the simulator open.
  app->engine.config.routingMode.SetValor(0, 2);
  EXPECT_EQ(Run(807), 1);
  EXPECT_EQ(fakes.Last()->className, "TPageRouteSimulator");
}

TEST_F(ScreenCommands, PoiSearchesCheckTheirMapFile) {
  // A map file that is not open fails the routing-map check.
  EXPECT_EQ(Run(2528, "other.vmap"), 0);
  ASSERT_NE(TopBox(), nullptr);
  TopBox()->Close(0);
  Tick();
  // The place-name database has its own search page.
  app->engine.archivos.lista->AddChild(new TElementoGPS(teMapa, "Noms de lieux IGN.vmap"));
  // The file was added to the open files first, so it passes the check that refused the unknown
  // one. Its name then selects the other search page, which gets no title.
  Run(2528, "Noms de lieux IGN.vmap");
  EXPECT_EQ(fakes.Last()->className, "TPageMenuPOISBdNyme");
  EXPECT_EQ(fakes.Last()->arguments, (TScreenArguments{DString(), 0, DString("Noms de lieux IGN.vmap")}));
}

TEST_F(ScreenCommands, PoiDatabaseSkipsTheMapCheckWhileMapsAndARoutableMapAreOpen) {
  // The test depends on both counts being above zero at the start; if the demo data changed, the
  // first half would prove nothing, so it stops here.
  ASSERT_GT(Viewer().datos.mapasAbiertos, 0);
  ASSERT_GT(Viewer().datos.mapasRutables, 0);
  Run(2508, "pois.vmap");
  EXPECT_EQ(fakes.Last()->className, "TPageMenuPOIS") << "a file the check would refuse";
  EXPECT_EQ(TopBox(), nullptr);
  // Without a routable map the shortcut no longer applies. The same command now has its file
  // checked, and since the file is not open, it ends in a message and makes no screen.
  engine_test::SetRoutableMap(app->engine, false);
  const size_t made = fakes.made.size();
  Run(2508, "pois.vmap");
  EXPECT_EQ(fakes.made.size(), made);
  ASSERT_NE(TopBox(), nullptr);
  EXPECT_EQ(TopBox()->kind, MessageBoxInformation);
}

TEST_F(ScreenCommands, QuitAsksOnceAndNotWhileLockedOrDark) {
  // Returns 0 because the question is only put here; the answer comes later through the box.
  EXPECT_EQ(Run(506), 0);
  TPageMessageBox* box = TopBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->kind, MessageBoxQuitQuestion);
  EXPECT_STREQ(box->text.c_str(), app->engine.Get_Idioma_GPS(2).c_str());
  EXPECT_STREQ(box->closeCommand.name.c_str(), "") << "no reply";
  Run(506);
  EXPECT_EQ(MessageBoxesOnStack(), 1) << "not over a quit question";
  box->Close(0);
  Tick();
  // The first round is locked with the display on, the second unlocked with the display off, so
  // each state has to hold the question back by itself.
  for (bool locked : {true, false}) {
    ui().inputLocked = locked;
    ui().displayOff = !locked;
    Run(506);
    EXPECT_EQ(MessageBoxesOnStack(), 0) << (locked ? "locked" : "display off");
  }
  // The last round left the input unlocked but the display off, which would still hold back the
  // question asked below.
  ui().displayOff = false;
  // Over a message box of another kind it asks.
  app->ShowMessageBox("Note", "", MessageBoxDoNotWait, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr);
  Run(506);
  // The note and the quit question lie on the stack together: what stops a second question is
  // another quit question, not just any box.
  EXPECT_EQ(MessageBoxesOnStack(), 2);
}

TEST_F(ScreenCommands, SettingsGroupsTheEngineDoesNotKnowShowItsReason) {
  EXPECT_EQ(Run(561, "nonsense"), 0);
  TPageMessageBox* box = TopBox();
  ASSERT_NE(box, nullptr);
  // Looks only for the unknown name in the text, so the rest of the engine's wording may change
  // freely.
  EXPECT_NE(std::string(box->text.c_str()).find("nonsense"), std::string::npos);
  EXPECT_STREQ(box->caption.c_str(), ui().skin.applicationName.c_str());
  EXPECT_FALSE(box->reportToEngine) << "the handler's own message: the engine asked nothing";
  EXPECT_EQ(fakes.Count("TPageProperties"), 0);
}

}  // namespace
}  // namespace app_test
