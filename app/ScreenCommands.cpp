// The commands that open a screen. Screens come from the factory by class name with their
// constructor's arguments (then the fields the opener sets); the reply, when there is one,
// becomes the screen's close command so that the screen answers the asker when it closes.
#include <unordered_map>

#include "app/CommandCall.h"
#include "app/CommandString.h"
#include "app/Screen.h"
#include "app/ScreenOperations.h"
#include "platform/engine/Comandas.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/GeoCode.h"
#include "platform/engine/Visor.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/search/PageMenuAddress.h"
#include "screens/search/PageMenuChooseWithMap.h"
#include "screens/search/PoiNameSearch.h"
#include "uiengine/Command.h"
#include "uiengine/EngineWinCE.h"

namespace {

using Row = int32_t (*)(const TCommandCall& call);

enum class Where { kTop, kBox };
enum class Reply { kCopied, kNone };

// A command text equal to this name makes PoiByName open TPageMenuPOISBdNyme instead of
// TPageMenuPOISByName.
const char kPlaceNameDatabase[] = "Noms de lieux IGN.vmap";
constexpr int kNoRoutingMapText = 105;
constexpr int kQuitText = 2;
// The data tree's context-menu flags when the opener gives none.
constexpr int kDataTreeContextMenu = 2;

TPDAUIEngine& Ui(const TCommandCall& c) {
  return *c.app.uiEngine;
}

// Null stands both for no viewer and for no selection. ElementProperties and TrackGraph test for
// it, while ShowSelectedOnMap and the cmdShowElements row pass it on to the screen.
TElementoGPS* Selected(const TCommandCall& c) {
  TVisor_OrvanePocket* viewer = c.app.engine.viewer;
  return viewer != nullptr ? viewer->datos.selectedElement : nullptr;
}

TLumtraScreen* Open(const TCommandCall& c, const char* className, const TScreenArguments& arguments,
                    Where where, Reply reply = Reply::kCopied) {
  return OpenCommandScreen(c, className, arguments,
                           where == Where::kBox ? TScreenPlace::kParentBox : TScreenPlace::kTop,
                           reply == Reply::kCopied);
}

void ShowBox(const TCommandCall& c, TPageMessageBox* box, Reply reply) {
  ShowCommandMessage(c, box, reply == Reply::kCopied);
}

// The search and route screens need the routable map: without it the asker gets a
// message of the kind given instead.
bool RoutingMapReady(const TCommandCall& c, int mode, const char* file, int kind) {
  // A false return means the message has already been handed to the asker, so callers leave at
  // once without opening their own screen.
  if (c.app.engine.Carga_Mapa_Vectorial_Routing(mode, file)) return true;
  ShowBox(c, NewMessageBox(c.app, kind, c.app.engine.Get_Idioma_Movingmap(kNoRoutingMapText)),
          Reply::kCopied);
  return false;
}

DString PoiTitle(const TCommandCall& c, const char* kindKey) {
  DString title = Ui(c).TranslateText("{E223}");
  title << " / " << Ui(c).TranslateText(kindKey).c_str();
  return title;
}

// Over the root page alone the main menu opens; over any other page it is that page's
// own menu, as a long press would open it.
int32_t MainMenu(const TCommandCall& c) {
  VectorP<TPDAUIEngineElementPage>& stack = Ui(c).pages;
  // The count is tested first, so stack[0] is read only when there is exactly one page.
  if (stack.count == 1 && IsScreen(stack[0], "TPageMain")) {
    // cmdShowMenu becomes -1, which the page's maker takes as the whole menu; cmdToolsMenu and
    // cmdMyDataMenu pass their own id as the root command.
    Open(c, "TPageMenu", {c.id == cmdShowMenu ? -1 : c.id}, Where::kTop);
  } else if (TPDAUIEngineElementPage* top = Ui(c).GetTopPage()) {
    // OnLongPress needs somewhere to report, but its answer is not read: the command returns 1
    // handled or not, and also with no page on the stack.
    bool handled = false;
    top->OnLongPress(0, 0, &handled);
  }
  return 1;
}

int32_t ShowSelectedOnMap(const TCommandCall& c) {
  // With nothing selected the argument is still a TElementoGPS pointer, only null, so the maker's
  // typed read succeeds.
  Open(c, "TPageShowInMap", {Selected(c)}, Where::kBox);
  return 0;
}

// Every opener of the data tree gives the same eight arguments: root, mode, type filter,
// OK button, title and root row, then the context-menu flags and the include flag.
int32_t DataTree(const TCommandCall& c) {
  TVisor_OrvanePocket* viewer = c.app.engine.viewer;
  TElementoGPS* root = viewer != nullptr ? viewer->datos.raiz : nullptr;
  // The third value, 0, is a number in the place of a list, and the maker turns it into a null
  // type filter. The last two values are set as fields after construction. A missing viewer gives
  // a null root, and the page is still asked for.
  Open(c, "TPageArbolDeDatos", {root, 0, 0, false, DString(), true, kDataTreeContextMenu, true}, Where::kBox);
  return 0;
}

int32_t DataBranch(const TCommandCall& c) {
  TVisor_OrvanePocket* viewer = c.app.engine.viewer;
  TElementoGPS* branch = nullptr;
  // Only two ids are tested and the rest fall to the tracks, which among the registered commands
  // leaves cmdShowTracks. Another id added to this handler would need its own case.
  if (viewer != nullptr)
    branch = c.id == cmdShowWaypoints ? viewer->datos.balizas
             : c.id == cmdShowRoutes  ? viewer->datos.rutas
                                      : viewer->datos.tracks;
  Open(c, "TPageArbolDeDatos", {branch, 0, 0, false, NomComanda(c.id), false, kDataTreeContextMenu, false},
       Where::kBox);
  return 0;
}

int32_t ElementProperties(const TCommandCall& c) {
  if (TElementoGPS* selected = Selected(c)) Open(c, "TPageProperties", {selected, 0}, Where::kTop);
  return 0;
}

int32_t ShowHome(const TCommandCall& c) {
  // This test comes first because home is dereferenced below without a null check. A true answer
  // ends the command.
  if (AskForHomeWhenNone(c)) return 0;
  TGeoCode* home = c.app.engine.GetHomeGeocode();
  // The variable's type matters: a screen argument remembers the pointer type it was given, and
  // the TPageShowInMap maker reads a TElementoGPS. Passing home directly would store a TGeoCode
  // pointer and make that read throw std::bad_cast.
  TElementoGPS* element = home->elemento != nullptr ? home->elemento : home;
  Open(c, "TPageShowInMap", {element}, Where::kBox);
  return 0;
}

// Brightness, sound and autonomy: their settings group on a property sheet, or the
// engine's reason in the system's own message box.
int32_t SettingsSheet(const TCommandCall& c) {
  const char* group = c.id == cmdBrightnessSettings ? "brightness"
                      : c.id == cmdAudioSettings    ? "audio"
                                                    : "autonomy";
  DString error;
  TVisor_OrvanePocket* viewer = c.app.engine.viewer;
  TElementoGPS* settings = viewer != nullptr ? viewer->GetConfigManager(error, c.id, group) : nullptr;
  if (settings == nullptr) return Ui(c).ShowMessageBox(error, Ui(c).skin.applicationName) ? 1 : 0;
  return c.app.ShowProperties(settings, 2, c.reply);
}

int32_t SettingsGroup(const TCommandCall& c) {
  DString error;
  TVisor_OrvanePocket* viewer = c.app.engine.viewer;
  TElementoGPS* settings =
      viewer != nullptr ? viewer->GetConfigManager(error, c.id, c.TextOrNull()) : nullptr;
  if (settings == nullptr) {
    return c.app.ShowMessageBox(error.c_str(), Ui(c).skin.applicationName.c_str(), MessageBoxDoNotWait, 0,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) != 0;
  }
  Open(c, "TPageProperties", {settings, 0}, Where::kBox);
  return 0;
}

int32_t DataFields(const TCommandCall& c) {
  TPDAUIEngineElementPage* top = Ui(c).GetTopPage();
  if (top == nullptr) return 1;
  if (TLumtraScreen* fields = AsScreen(top, "TPagePolivalentData")) {
    // A page found on top but lacking TDataFieldViews is left alone, and no second page opens over
    // it.
    if (auto* views = dynamic_cast<TDataFieldViews*>(fields)) views->ChangeView();
  } else {
    Open(c, "TPagePolivalentData", {}, Where::kBox);
  }
  return 1;
}

int32_t Lists(const TCommandCall& c) {
  // Made and shown in two steps instead of through Open, because the close command has to be
  // changed in between.
  TLumtraScreen* lists = MakeCommandScreen(c, "TPageListas", {c.app.engine.archivos.lista, 4, 0}, false);
  if (lists != nullptr) lists->closeCommand.data = 0;
  ShowCommandScreen(c, lists, TScreenPlace::kParentBox);
  return 0;
}

int32_t SearchAddress(const TCommandCall& c) {
  // cmdSetHomeByAddress changes both the purpose and the place: it opens at the top, while
  // cmdSearchAddress opens in the parent box.
  const bool setHome = c.id == cmdSetHomeByAddress;
  if (!RoutingMapReady(c, 3, nullptr, MessageBoxWarning)) return 0;
  Open(c, "TPageMenuAddress", {DString(), setHome ? AddressSetHome : AddressGoTo},
       setHome ? Where::kTop : Where::kBox);
  return 0;
}

int32_t ChooseOnMap(const TCommandCall& c) {
  Open(c, "TPageMenuChooseWithMap", {NomComanda(c.id), c.id == cmdSetHomeOnMap ? ChooseSetHome : ChooseGoTo},
       Where::kBox);
  return 0;
}

int32_t SaveFiles(const TCommandCall& c) {
  DString text = c.Text();
  // The text "saveAndQuit" gives 2, "saveAndClose" gives 1 and anything else 0.
  int mode = text.Strcmp("saveAndQuit") == 0 ? 2 : text.Strcmp("saveAndClose") == 0 ? 1 : 0;
  // The id wins over the text: cmdSaveAndClose with the text "saveAndQuit" still ends with mode 1.
  if (c.id == cmdSaveAndClose) mode = 1;
  Open(c, "TPageInputSaveFiles", {mode, DString(), DString()}, Where::kBox);
  return 0;
}

// No second quit question over the first, and none that nobody can see or answer.
int32_t Quit(const TCommandCall& c) {
  auto* top = dynamic_cast<TPageMessageBox*>(Ui(c).GetTopPage());
  if (top != nullptr && top->kind == MessageBoxQuitQuestion) return 0;
  if (Ui(c).inputLocked || Ui(c).displayOff) return 0;
  ShowBox(c, NewMessageBox(c.app, MessageBoxQuitQuestion, c.app.engine.Get_Idioma_GPS(kQuitText)),
          Reply::kNone);
  return 0;
}

// Whatever the login page's answer, the program then ends if the engine allows it.
int32_t LoginPassword(const TCommandCall& c) {
  TLumtraScreen* login = MakeCommandScreen(c, "TPageLoginPasswordInputBox", {c.Text()}, false);
  // Replaced between making and showing, so that the page carries the shutdown command by the time
  // it can be closed.
  if (login != nullptr) login->closeCommand.name = MakeCommandString(cmdShutdownIfAllowed, nullptr);
  ShowCommandScreen(c, login, TScreenPlace::kParentBox);
  return 0;
}

int32_t TrackGraph(const TCommandCall& c) {
  TElementoGPS* selected = Selected(c);
  // The cast gives null both for no selection and for an element of another class, so one test
  // covers the two cases.
  if (dynamic_cast<TTrackRutaBase*>(selected) != nullptr) Open(c, "TPageTrackGraph", {selected}, Where::kBox);
  return 0;
}

int32_t RouteSimulator(const TCommandCall& c) {
  // The map is asked for only in routing mode 1; in other modes && skips RoutingMapReady together
  // with its message.
  if (c.app.engine.config.CurrentRoutingMode() == 1 && !RoutingMapReady(c, 1, nullptr, MessageBoxWarning))
    return 1;
  Open(c, "TPageRouteSimulator", {}, Where::kBox);
  return 1;
}

int32_t Volume(const TCommandCall& c) {
  TLumtraScreen* volume = AsScreen(Ui(c).GetTopPage(), "TPageVolume");
  // The first volume command opens the page and steps it at once; while it stays on top, later
  // ones step the same page. If the page could not be opened, the cast below gets null and nothing
  // is stepped.
  if (volume == nullptr) volume = Open(c, "TPageVolume", {1}, Where::kBox);
  if (auto* steps = dynamic_cast<TVolumeSteps*>(volume)) {
    if (c.id == cmdVolumeUp)
      steps->VolumeUp();
    else
      steps->VolumeDown();
  }
  return 0;
}

int32_t Itinerary(const TCommandCall& c) {
  // Runs before the map check, so this call is made even when the command then ends with the
  // message.
  c.app.engine.PrepareItinerary();
  if (!RoutingMapReady(c, 3, nullptr, MessageBoxWarning)) return 0;
  Open(c, "TPageMenuItinerary", {1}, Where::kBox);
  return 0;
}

// The point last touched on the map, as an address when one is near, else a coordinate.
int32_t NewDestinationHere(const TCommandCall& c) {
  TVisor_OrvanePocket* viewer = c.app.engine.viewer;
  if (viewer == nullptr) return 0;
  const world::MapState& map = viewer->Mapa();
  TPuntoCoord at;
  if (!viewer->ScreenPointToCoord(TPointIG(map.pointerX, map.pointerY), at)) return 0;
  TGeoCode place;
  // A failed lookup resets place, and the next line puts the touched point in whenever place has
  // no coordinate. A found place that has one keeps its own.
  if (!c.app.engine.Coords_a_Geocode(at, 0.0, place, 16, 0, 0.0, -1.0)) place.Reset();
  if (!place.TieneCoord()) place.SetCoord(at);
  // The argument holds the address of a local variable, so the page must take its copy before this
  // function returns; the maker dereferences it while making the page.
  Open(c, "TPageMenuMyDestinationsManagerNew", {&place, 1}, Where::kTop);
  return 0;
}

// With maps open and a routable one among them the database is searched as it is.
int32_t PoiDatabase(const TCommandCall& c) {
  TVisor_OrvanePocket* viewer = c.app.engine.viewer;
  // Both counts must be above zero: 3 open maps with 0 routable give false, and RoutingMapReady
  // then has to succeed.
  const bool mapsReady =
      viewer != nullptr && viewer->datos.mapasAbiertos > 0 && viewer->datos.mapasRutables > 0;
  if (!mapsReady && !RoutingMapReady(c, 2, c.TextOrNull(), MessageBoxInformation)) return 0;
  Open(c, "TPageMenuPOIS", {PoiTitle(c, "{Y9}"), PoiGoTo, c.Text(), DString()}, Where::kTop);
  return 0;
}

int32_t PoiByName(const TCommandCall& c) {
  if (!RoutingMapReady(c, 4, c.TextOrNull(), MessageBoxInformation)) return 0;
  if (c.Text().Strcmp(kPlaceNameDatabase) == 0)
    Open(c, "TPageMenuPOISBdNyme", {DString(), PoiGoTo, c.Text()}, Where::kTop);
  else
    Open(c, "TPageMenuPOISByName", {PoiTitle(c, "{Y10}"), PoiGoTo, c.Text()}, Where::kTop);
  return 0;
}

// Stamps out one handler per class name, each with the plain Row signature, for pages opened in
// the parent box with no arguments.
template <const char* kClassName>
int32_t Plain(const TCommandCall& c) {
  Open(c, kClassName, {}, Where::kBox);
  return 0;
}

// These are named arrays because a string literal cannot be a template argument, while a named
// array at namespace scope can.
const char kSkinManager[] = "TPageMenuSkinManager";
const char kWhereIAm[] = "TPageWhereIAm";
const char kSatellites[] = "TPageSatellites";
const char kToolbarButtons[] = "TPageToolbarButtonsSelector";
const char kKeys[] = "TPageKeysSelector";
const char kUIEngineStatus[] = "TPageUIEngineStatus";
const char kStatus[] = "TPageStatus";
const char kBatteryLow[] = "TPageBatteryLow";
const char kRemoteData[] = "TPageRemoteDataDownloader";
const char kAbout[] = "TPageHelpAbout";

const std::unordered_map<int, Row>& Rows() {
  // Built on the first call and reused afterwards. An id may stand only once, since a second row
  // with the same id would be dropped without notice. Lambdas here must capture nothing, or they
  // would not convert to Row.
  static const std::unordered_map<int, Row> rows = {
      {cmdShowMenu, MainMenu},
      {cmdToolsMenu, MainMenu},
      {cmdMyDataMenu, MainMenu},
      {cmdShowSelectedOnMap, ShowSelectedOnMap},
      {cmdZoomToIt, ShowSelectedOnMap},
      {cmdShowDataTree, DataTree},
      {cmdShowSkinManager, Plain<kSkinManager>},
      {cmdProperties, ElementProperties},
      {cmdItemProperties, ElementProperties},
      {cmdWaypointProperties, ElementProperties},
      {cmdRouteProperties, ElementProperties},
      {cmdTrackProperties, ElementProperties},
      {cmdShowHome, ShowHome},
      {cmdBrightnessSettings, SettingsSheet},
      {cmdAudioSettings, SettingsSheet},
      {cmdAutonomySettings, SettingsSheet},
      {cmdShowWhereIAm, Plain<kWhereIAm>},
      {cmdShowDataFields, DataFields},
      {cmdChooseLanguage,
       [](const TCommandCall& c) -> int32_t {
         Open(c, "TPageChooseLanguage", {}, Where::kTop, Reply::kNone);
         return 0;
       }},
      {cmdSelectDataFieldTemplate,
       [](const TCommandCall& c) -> int32_t {
         Open(c, "TPagePolivalentDataSelector", {ParameterNumber(c.second)}, Where::kBox);
         return 0;
       }},
      {cmdShowSatellites, Plain<kSatellites>},
      {cmdShowLists, Lists},
      {cmdSearchAddress, SearchAddress},
      {cmdSetHomeByAddress, SearchAddress},
      {cmdShowHistory,
       [](const TCommandCall& c) -> int32_t {
         Open(c, "TPageMenuHistoric", {0}, Where::kBox);
         return 0;
       }},
      {cmdShowMyDestinations,
       [](const TCommandCall& c) -> int32_t {
         Open(c, "TPageMenuMyDestinations", {0}, Where::kBox);
         return 0;
       }},
      {cmdChooseOnMap, ChooseOnMap},
      {cmdSetHomeOnMap, ChooseOnMap},
      {cmdManageDestinations,
       [](const TCommandCall& c) -> int32_t {
         // The same page serves two commands: mode 1 here and mode 0 for cmdDestinationsManager.
         Open(c, "TPageMenuMyDestinationsManager", {1}, Where::kBox);
         return 0;
       }},
      {cmdDestinationsManager,
       [](const TCommandCall& c) -> int32_t {
         Open(c, "TPageMenuMyDestinationsManager", {0}, Where::kBox);
         return 0;
       }},
      {cmdShowWaypoints, DataBranch},
      {cmdShowRoutes, DataBranch},
      {cmdShowTracks, DataBranch},
      {cmdSettings, SettingsGroup},
      {cmdSettingsGroup, SettingsGroup},
      {cmdGpsSettings, SettingsGroup},
      {cmdSaveFiles, SaveFiles},
      {cmdSaveAndClose, SaveFiles},
      {cmdQuit, Quit},
      {cmdSelectToolbarButtons, Plain<kToolbarButtons>},
      {cmdLoginPassword, LoginPassword},
      {cmdSelectKeys, Plain<kKeys>},
      {cmdShowUIEngineStatus, Plain<kUIEngineStatus>},
      {cmdShowStatus, Plain<kStatus>},
      {cmdBatteryLow, Plain<kBatteryLow>},
      {cmdRemoteData, Plain<kRemoteData>},
      {cmdShowTrackGraph, TrackGraph},
      {cmdTrackGraph, TrackGraph},
      {cmdRouteSimulator, RouteSimulator},
      {cmdShowElements,
       [](const TCommandCall& c) -> int32_t {
         Open(c, "TPageListas", {Selected(c), 2, 0}, Where::kBox);
         return 0;
       }},
      {cmdHelpAbout, Plain<kAbout>},
      {cmdVolumeUp, Volume},
      {cmdVolumeDown, Volume},
      {cmdSearchPOI,
       [](const TCommandCall& c) -> int32_t {
         // The text goes into the category slot here, where PoiDatabase puts it into the POI file
         // slot, and no routing map is asked for first.
         Open(c, "TPageMenuPOIS", {DString(), PoiGoToAtOnce, DString(), c.Text()}, Where::kTop);
         return 0;
       }},
      {cmdSelectDataField,
       [](const TCommandCall& c) -> int32_t {
         Open(c, "TPagePolivalentDataSelectorField", {ParameterNumber(c.second), ParameterNumber(c.third)},
              Where::kBox);
         return 0;
       }},
      {cmdShowItinerary, Itinerary},
      {cmdNewDestinationHere, NewDestinationHere},
      {cmdGotoByCourseAndDistance,
       [](const TCommandCall& c) -> int32_t {
         Open(c, "TPageMenuGotoByCourseAndDistance", {0}, Where::kBox);
         return 0;
       }},
      {cmdSearchPOIDatabase, PoiDatabase},
      {cmdSearchPOIByName, PoiByName},
  };
  return rows;
}

}  // namespace

// False means only that the id has no row, and result is then left untouched. A handler's 0 is
// still a handled command, so callers must look at the return value first.
bool RunScreenCommand(const TCommandCall& call, int32_t& result) {
  auto row = Rows().find(call.id);
  if (row == Rows().end()) return false;
  result = row->second(call);
  return true;
}
