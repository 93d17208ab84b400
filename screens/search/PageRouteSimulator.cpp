/*
 * Lets the user pick the two ends of a route and starts its simulation. fromPlace and toPlace are
 * the state: a choice in either list opens the screen of that source, and its reply, named after
 * the screen and the side, is copied by OnReply into the matching place. RefreshButtons then
 * derives the list rows, the texts and the OK button from the two places, so it has to follow each
 * change to them. The lists are filled in Load, before "load" restores the last simulated pair and
 * selects its rows.
 */
#include "screens/search/PageRouteSimulator.h"

#include <cstring>

#include "app/LumtraApp.h"
#include "platform/engine/Comandas.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/Visor.h"
#include "screens/data/PageArbolDeDatos.h"
#include "screens/search/PageMenuAddress.h"
#include "screens/search/PageMenuChooseWithMap.h"
#include "screens/search/PlaceReply.h"
#include "screens/search/PoiNameSearch.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/ComboBox.h"

namespace {

// The source ids are the kinds of place the sources give, so a side's kind selects its row.
enum Source {
  kCurrentPosition = 0,
  kAddress = 1,
  kMapPoint = 2,
  kPoisNear = 3,
  kHistory = 4,
  kHome = 5,
  kWaypoint = 7,
  kFavourite = 8,
  kPoiByName = 9,
};

// One line of the source lists: the key of its caption, its image, the source id, and whether it
// needs the on-road mode.
struct SourceRow {
  const char* key;
  const char* image;
  int source;
  bool onRoadOnly;
};

// The table's order is the order on screen. The current position has to stay first and available
// in both modes, because FillSources selects row 0 and Load hides the place texts to match.
constexpr SourceRow kSources[] = {
    {"{J41}", "commonCurrentPosition", kCurrentPosition, false},
    {"{E274}", "commonAddress", kAddress, true},
    {"{R114}", "commonMap", kMapPoint, false},
    {"{R115}", "commonPOI", kPoisNear, true},
    {"{R115}, {Y10}", "commonPOI", kPoiByName, true},
    {"{R110}", "commonHistoric", kHistory, true},
    {"{R109}", "commonHome", kHome, true},
    {"{R141}", "commonMyDestination", kFavourite, false},
    {"{D2}", "commonWaypoint", kWaypoint, false},
};

constexpr int kChooseWaypoint = 2;

void Add(DString& label, const char* separator, const DString& text) {
  // An empty part adds neither text nor separator, and the first part gets no separator, so a
  // label never starts with a comma or a line break.
  if (text.Length() == 0) return;
  if (label.Length() > 0) label << separator;
  label << text;
}

// The last row of that source; -1 for none.
int RowOf(TPDAUIEngineElementComboBox* combo, int source) {
  int row = -1;
  for (int i = 0; i < combo->listBox->items.count; i++)
    if (combo->listBox->items[i].value == source) row = i;
  return row;
}

}  // namespace

// Builds the text from the parts that are known. With no point name, street "Calle Mayor",
// crossing "Calle Sol", number 5 and city "Madrid" it gives "Calle Mayor / Calle Sol, 5", then
// "Madrid" on the next line. The current position gives an empty text.
DString SimulatorPlaceText(const TGeoCode& place, const DString& homeTitle) {
  DString label;
  if (place.kind == kGeoPosicionActual) return label;
  if (place.kind == kGeoBaliza || place.kind == kGeoFavorito) {
    label = place.name;
  } else if (place.kind == kGeoCasa) {
    label = homeTitle;
  } else {
    label = place.nombrePunto;
  }
  Add(label, "\n", place.calle);
  Add(label, " / ", place.cruce);
  // A number of 0 or below counts as none and is left out.
  if (place.numero > 0) {
    DString number;
    number << static_cast<int>(place.numero);
    Add(label, ", ", number);
  }
  Add(label, "\n", place.ciudad);
  Add(label, "\n", place.area);
  return label;
}

TPageRouteSimulator::TPageRouteSimulator(TLumtraApp* owner)
    : TLumtraScreen(owner, "TPageRouteSimulator"),
      lblTitle(nullptr),
      cbbFrom(nullptr),
      lblFrom(nullptr),
      cbbTo(nullptr),
      lblTo(nullptr),
      btnOk(nullptr),
      btnCancel(nullptr) {}

TPageRouteSimulator::~TPageRouteSimulator() = default;

void TPageRouteSimulator::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                               TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblTitle = FindElementById("lblTitle", true);
  cbbFrom = static_cast<TPDAUIEngineElementComboBox*>(FindElementById("cbbFrom", true));
  lblFrom = FindElementById("lblFrom", true);
  cbbTo = static_cast<TPDAUIEngineElementComboBox*>(FindElementById("cbbTo", true));
  lblTo = FindElementById("lblTo", true);
  btnOk = FindElementById("btnOk", true);
  btnCancel = FindElementById("btnCancel", true);
  FillSources(cbbFrom);
  FillSources(cbbTo);
  // Matches the state of two current positions until "load" puts the real places in.
  lblFrom->visible = false;
  lblTo->visible = false;
  btnOk->enabled = false;
  if (focusToFirstVisibleElementOnLoad) SetFocus(btnCancel, false);
}

void TPageRouteSimulator::FillSources(TPDAUIEngineElementComboBox* combo) {
  Vector<TPDAUIEngineElementListBox::ListBoxItem>& rows = combo->listBox->items;
  rows.Vacia(false);
  const bool onRoad = application->engine.config.onRoadMode == 1;
  for (const SourceRow& source : kSources) {
    // Outside the on-road mode four rows remain: current position, map point, favourite and
    // waypoint. Row numbers therefore differ from source ids (row 1 is then the map point, id 2),
    // and the id has to be read from the row's value.
    if (source.onRoadOnly && !onRoad) continue;
    DString label = engine->TranslateText(source.key);
    TPDAUIEngineElementListBox::ListBoxItem row(label, resources.GetImage(source.image, false, false),
                                                static_cast<int32_t>(source.source));
    rows.Inserta(&row);
  }
  combo->SetSelectedIndex(0);
}

bool TPageRouteSimulator::OnEvent(TPDAUIEngineCommand& command) {
  const DString& name = command.name;
  if (name.Strcmp("load") == 0) {
    // Without an earlier simulation both ends are the current position, which leaves OK disabled
    // until one is changed.
    if (!application->engine.GetLastSimulateGeocodes(fromPlace, toPlace)) {
      fromPlace.kind = kGeoPosicionActual;
      toPlace.kind = kGeoPosicionActual;
    }
    RefreshButtons();
  } else if (name.Strcmp("fromChange") == 0) {
    cbbFrom->ShowList();
  } else if (name.Strcmp("toChange") == 0) {
    cbbTo->ShowList();
  } else if (name.Strcmp("fromChanged") == 0 || name.Strcmp("toChanged") == 0) {
    OnSourceChosen(name.Strcmp("fromChanged") == 0);
  } else if (name.Strcmp("refreshButtons") == 0) {
    RefreshButtons();
  } else if (name.Strcmp("ok") == 0) {
    // closed is tested first, so a second "ok" does not start another simulation. If the engine
    // refuses the pair, the page stays open with both places kept.
    if (!closed && application->engine.Simulate(fromPlace, toPlace)) Close(1);
  } else if (name.Strcmp("cancel") == 0) {
    if (!closed) Close(0);
  } else {
    return OnReply(command) || TLumtraScreen::OnEvent(command);
  }
  return true;
}

// A choice in a side's list opens its source's screen, whose reply fills that side.
void TPageRouteSimulator::OnSourceChosen(bool start) {
  TPDAUIEngineElementComboBox* combo = start ? cbbFrom : cbbTo;
  int row = combo->GetSelectedIndex();
  if (row < 0 || row >= combo->listBox->items.count) return;
  TGeoCode& side = start ? fromPlace : toPlace;
  const DString title = engine->TranslateText("{R144}");
  switch (combo->listBox->items[row].value) {
    case kCurrentPosition:
      // Changing the kind is enough here: the list row, the hidden text and the OK button all go
      // by it.
      side.kind = kGeoPosicionActual;
      RefreshButtons();
      break;
    case kAddress:
      Open("TPageMenuAddress", {title, AddressKeepForOpener}, "pageMenuAddress", start);
      break;
    case kMapPoint:
      Open("TPageMenuChooseWithMap", {title, ChooseKeepForOpener}, "pageMenuChooseWithMap", start);
      break;
    case kPoisNear:
      // The last argument, the category numbers, can be empty, since that page reads them just for
      // PoiGoToAtOnce; with this purpose it asks for a category.
      Open("TPageMenuPOIS", {title, PoiKeepForOpener, DString("/routingmap"), DString()}, "pageMenuPOIS",
           start);
      break;
    case kPoiByName:
      Open("TPageMenuPOISByName", {title, PoiKeepForOpener, DString("/routingmap")}, "pageMenuPOISByName",
           start);
      break;
    case kHistory:
      Open("TPageMenuHistoric", {1}, "pageMenuHistoric", start);
      break;
    case kHome: {
      // Fetched into a local place, so that a missing home leaves the side as it was and brings up
      // the message.
      TGeoCode home;
      if (application->engine.GetGeocode(home, kGeoCasa)) {
        side = home;
        RefreshButtons();
      } else {
        application->ShowMessageBox(engine->TranslateText("{R120}").c_str(), "", MessageBoxDoNotWait, 0,
                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
      }
      break;
    }
    case kFavourite:
      Open("TPageMenuMyDestinations", {1}, "pageMenuMyDestinations", start);
      break;
    case kWaypoint: {
      TVisor_OrvanePocket* viewer = application->engine.viewer;
      TElementoGPS* root = viewer != nullptr ? viewer->datos.RaizConjunto() : nullptr;
      Open("TPageArbolDeDatos", {root, kChooseWaypoint, 0, true, NomComanda(cmdShowWaypoints), false},
           "pageArbolDeDatos", start);
      break;
    }
    default:
      break;
  }
}

void TPageRouteSimulator::Open(const char* className, const TScreenArguments& arguments,
                               const char* replyStem, bool start) {
  TLumtraScreen* screen = application->CreateScreen(className, arguments);
  if (screen == nullptr) return;
  // Stem and side form the reply's name, for example "pageMenuPOISFromEnd". OnReply takes it apart
  // again, so a stem used here also has to be in its kStems list.
  screen->closeCommand.name = replyStem;
  screen->closeCommand.name << (start ? "FromEnd" : "ToEnd");
  engine->ShowPage(screen, nullptr);
}

// The replies of the sources' screens: "<page>FromEnd" and "<page>ToEnd".
bool TPageRouteSimulator::OnReply(TPDAUIEngineCommand& command) {
  static const char* const kStems[] = {
      "pageMenuAddress",  "pageMenuChooseWithMap",  "pageMenuPOIS",    "pageMenuPOISByName",
      "pageMenuHistoric", "pageMenuMyDestinations", "pageArbolDeDatos"};
  const DString& name = command.name;
  for (const char* stem : kStems) {
    const int length = static_cast<int>(std::strlen(stem));
    // A matching prefix is not enough, because one stem begins another: "pageMenuPOISByNameToEnd"
    // matches "pageMenuPOIS" but leaves "ByNameToEnd", which is no side, so the loop goes on to
    // "pageMenuPOISByName", where "ToEnd" remains.
    if (name.strncmp(stem, length) != 0) continue;
    const char* end = name.c_str() + length;
    const bool start = std::strcmp(end, "FromEnd") == 0;
    if (!start && std::strcmp(end, "ToEnd") != 0) continue;
    // A late reply is reported as handled, so it does not go on to the base page, but it changes
    // nothing.
    if (closed) return true;
    TGeoCode& side = start ? fromPlace : toPlace;
    // The tree replies with an element rather than a place, so the place is built here. Anything
    // but a waypoint, or a result other than 1, leaves the side unchanged.
    if (std::strcmp(stem, "pageArbolDeDatos") == 0) {
      auto* tree = dynamic_cast<TPageArbolDeDatos*>(command.sender);
      auto* waypoint = tree != nullptr ? dynamic_cast<TBaliza*>(tree->chosenElement) : nullptr;
      if (command.result != 1 || waypoint == nullptr) return true;
      // Clears the street, city and other parts of the earlier place, which SimulatorPlaceText
      // would otherwise add below the waypoint's name.
      side.Reset();
      side.name = waypoint->GetSubString(0);
      side.SetCoord(waypoint->coord);
      side.kind = kGeoBaliza;
      side.elemento = waypoint;
    } else if (command.result == 1) {
      if (const TGeoCode* place = RepliedPlace(command.sender)) side = *place;
    }
    // Also runs when a place screen was cancelled: the list already shows the source just tried,
    // and this sets it back to the row of the place still kept.
    RefreshButtons();
    return true;
  }
  return false;
}

void TPageRouteSimulator::RefreshButtons() {
  const DString homeTitle = engine->TranslateText("{R109}");
  struct Side {
    TPDAUIEngineElementComboBox* combo;
    TPDAUIEngineElement* label;
    const TGeoCode& place;
  };
  for (const Side& side : {Side{cbbFrom, lblFrom, fromPlace}, Side{cbbTo, lblTo, toPlace}}) {
    int row = RowOf(side.combo, side.place.kind);
    // A kind without a row, such as an on-road source in a list filled outside that mode, leaves
    // the list's selection as it is.
    if (row >= 0) side.combo->SetSelectedIndex(row);
    side.label->visible = side.place.kind != kGeoPosicionActual;
    if (side.label->visible) side.label->label = SimulatorPlaceText(side.place, homeTitle);
  }
  // One end may be the current position, but not both: from there to the home is accepted, from
  // there to itself is not.
  btnOk->enabled = fromPlace.kind != kGeoPosicionActual || toPlace.kind != kGeoPosicionActual;
  // Showing or hiding a text and changing its number of lines alters the space it takes, so the
  // page is laid out again before it is redrawn.
  Relayout();
  Invalidate();
}
