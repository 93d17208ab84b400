/*
 * Lets the user choose a place from one of several sources and delivers it as chosenPlace. OK
 * either asks the engine for the place directly or raises a "select..." event, which opens a
 * sub-screen with a matching "...End" reply. OnReply takes the place from the sub-screen that sent
 * the reply, and Finish hands it over in the way that purpose asks for. A cancelled sub-screen
 * leads back to this page, so another source can be tried.
 */
#include "screens/search/PageChooseLocation.h"

#include "app/LumtraApp.h"
#include "platform/engine/Comandas.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/EnumCampo.h"
#include "platform/engine/PropertyFields.h"
#include "platform/engine/Visor.h"
#include "screens/data/PageArbolDeDatos.h"
#include "screens/search/PageMenuAddress.h"
#include "screens/search/PageMenuChooseWithMap.h"
#include "screens/search/PageMenuGotoByCourseAndDistance.h"
#include "screens/search/PageMenuMyDestinations.h"
#include "screens/search/PageMenuPOISByName.h"
#include "screens/search/PoiNameSearch.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/ListBox.h"

namespace {

constexpr int kChooseMode = 2;  // the data tree's mode for choosing an element
constexpr int kCoordinateSheet = 5;
// Passed to the course-and-distance and destinations screens, whose replies are then read for a
// place.
constexpr int kHandOver = 1;

struct SourceEvent {
  int source;
  const char* event;
};

// Pairs a row's source with the event that opens its sub-screen. The current and cursor positions
// have no entry because OnOk settles them without a sub-screen; a new source with a sub-screen
// needs an entry here, a row in Load and a branch in OnEvent and in OnReply.
constexpr SourceEvent kSourceEvents[] = {
    {TPageChooseLocation::kAddress, "selectAddress"},
    {TPageChooseLocation::kPickOnMap, "selectChooseByMap"},
    {TPageChooseLocation::kWaypoint, "selectWaypoint"},
    {TPageChooseLocation::kCoordinates, "selectCoordinates"},
    {TPageChooseLocation::kBearingAndDistance, "selectByBearingAndDistance"},
    {TPageChooseLocation::kPoi, "selectPOI"},
    {TPageChooseLocation::kFavourite, "selectFavorite"},
};

}  // namespace

TPageChooseLocation::TPageChooseLocation(TLumtraApp* owner, const DString& pageTitle, int pagePurpose,
                                         int hideCurrent)
    : TLumtraScreen(owner, "TPageChooseLocation"),
      title(pageTitle),
      purpose(pagePurpose),
      hideCurrentEntries(hideCurrent) {}

TPageChooseLocation::~TPageChooseLocation() {
  // Still set if the page goes away before the coordinate sheet has replied; otherwise it is null
  // and the delete does nothing.
  delete pendingWaypoint;
}

void TPageChooseLocation::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                               TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblTitle = FindElementById("lblTitle", true);
  lstItems = static_cast<TPDAUIEngineElementListBox*>(FindElementById("lstItems", true));
  btnOk = FindElementById("btnOk", true);
  btnCancel = FindElementById("btnCancel", true);
  // The address and POI rows are offered only when this call succeeds.
  const bool routing = application->engine.Carga_Mapa_Vectorial_Routing(3, nullptr);
  // Only the value 1 leaves out the two position rows; any other value keeps them.
  if (hideCurrentEntries != 1) {
    AddRow("{J41}", kCurrentPosition);
    AddRow("{R143}", kCursorPosition);
  }
  if (routing) AddRow("{E274}", kAddress);
  AddRow("{R114}", kPickOnMap);
  AddRow("{D2}", kWaypoint);
  AddRow("{H180}", kCoordinates);
  AddRow("{E62}", kBearingAndDistance);
  if (routing) AddRow("POI", kPoi);
  AddRow("{R141}", kFavourite);
  btnOk->enabled = false;
  // An empty title keeps the label that the skin gives.
  if (title.Length() > 0) lblTitle->label = title;
}

void TPageChooseLocation::AddRow(const char* key, int source) {
  // The source travels with the row, because row positions shift whenever some rows are left out:
  // the address is row 2 with the position rows and row 0 without them.
  TPDAUIEngineElementListBox::ListBoxItem row(engine->TranslateText(key), nullptr, source);
  lstItems->items.Inserta(&row);
}

bool TPageChooseLocation::OnEvent(TPDAUIEngineCommand& command) {
  // The empty branch is deliberate in its effect: "load" counts as handled and does not reach the
  // base class.
  if (Is(command, "load")) {
  } else if (Is(command, "selectedIndexChanged")) {
    btnOk->enabled = true;
    Invalidate();
  } else if (Is(command, "ok")) {
    OnOk();
  } else if (Is(command, "selectAddress")) {
    DString caption("{R144}");
    engine->TranslateTextInPlace(caption, 0);
    Open("TPageMenuAddress", {caption, AddressKeepForOpener}, "selectAddressEnd");
  } else if (Is(command, "selectChooseByMap")) {
    DString caption("{R144}");
    engine->TranslateTextInPlace(caption, 0);
    Open("TPageMenuChooseWithMap", {caption, ChooseKeepForOpener}, "selectChooseByMapEnd");
  } else if (Is(command, "selectWaypoint")) {
    TVisor_OrvanePocket* viewer = application->engine.viewer;
    // Without a viewer the tree is opened with a null root.
    TElementoGPS* root = viewer != nullptr ? viewer->datos.RaizConjunto() : nullptr;
    Open("TPageArbolDeDatos", {root, kChooseMode, 0, true, NomComanda(cmdShowWaypoints), false},
         "selectWaypointEnd");
  } else if (Is(command, "selectCoordinates")) {
    SelectCoordinates();
  } else if (Is(command, "selectByBearingAndDistance")) {
    Open("TPageMenuGotoByCourseAndDistance", {kHandOver}, "selectByBearingAndDistanceEnd");
  } else if (Is(command, "selectPOI")) {
    DString caption = engine->TranslateText("{E223}");
    caption << " / " << engine->TranslateText("{Y10}");
    Open("TPageMenuPOISByName", {caption, PoiKeepForOpener, DString()}, "selectPOIEnd");
  } else if (Is(command, "selectFavorite")) {
    Open("TPageMenuMyDestinations", {kHandOver}, "selectFavoriteEnd");
  } else if (Is(command, "okEnd")) {
    // Delivers chosenPlace as it stands at that moment, without looking at the selected row.
    Finish(true);
  } else if (Is(command, "cancel")) {
    Finish(false);
  } else if (!OnReply(command)) {
    return TLumtraScreen::OnEvent(command);
  }
  return true;
}

void TPageChooseLocation::OnOk() {
  const int row = lstItems->selectedIndex;
  if (row < 0 || row >= lstItems->items.count) return;
  const int source = lstItems->items[row].value;
  if (source == kCurrentPosition || source == kCursorPosition) {
    // If the engine cannot give the position, the page stays open and the user can pick another
    // row.
    if (application->engine.GetGeocode(chosenPlace,
                                       source == kCurrentPosition ? kGeoPosicionActual : kGeoCursor))
      Finish(true);
    return;
  }
  for (const SourceEvent& s : kSourceEvents) {
    if (s.source != source) continue;
    // The row goes through OnEvent like any other command, so a row and a command of the same name
    // open the sub-screen in the same way. A source without an entry does nothing.
    TPDAUIEngineCommand event(this, s.event);
    OnEvent(event);
    return;
  }
}

void TPageChooseLocation::Open(const char* className, const TScreenArguments& arguments, const char* reply) {
  TLumtraScreen* page = application->CreateScreen(className, arguments);
  if (page == nullptr) return;
  // The reply name must be set before the page is shown, since it is what brings the sub-screen's
  // closing back to OnReply.
  page->closeCommand.name = reply;
  engine->ShowPage(page, nullptr);
}

// The sub-screens' replies; result 0 leaves everything as it was.
bool TPageChooseLocation::OnReply(TPDAUIEngineCommand& command) {
  // The waypoint and coordinate handlers check the result themselves; the coordinate one has to
  // run after a cancel too, to release its waypoint.
  const bool ok = command.result == 1;
  if (Is(command, "selectAddressEnd")) {
    // A sender of another type gives null, and the reply is then consumed without touching
    // chosenPlace.
    auto* page = dynamic_cast<TPageMenuAddress*>(command.sender);
    if (!ok || page == nullptr) return true;
    chosenPlace = page->place;
    // The address finishes the page only if its coordinates can be worked out. Otherwise the page
    // stays open, though chosenPlace already holds the address.
    if (application->engine.ReCalcula_Coord_Geocode(chosenPlace)) Finish(true);
  } else if (Is(command, "selectChooseByMapEnd")) {
    auto* page = dynamic_cast<TPageMenuChooseWithMap*>(command.sender);
    if (!ok || page == nullptr) return true;
    chosenPlace = page->chosenPlace;
    Finish(true);
  } else if (Is(command, "selectWaypointEnd")) {
    OnWaypointEnd(command);
  } else if (Is(command, "selectCoordinatesEnd")) {
    OnCoordinatesEnd(command);
  } else if (Is(command, "selectByBearingAndDistanceEnd")) {
    auto* page = dynamic_cast<TPageMenuGotoByCourseAndDistance*>(command.sender);
    if (!ok || page == nullptr) return true;
    chosenPlace = page->resultPlace;
    Finish(true);
  } else if (Is(command, "selectPOIEnd")) {
    auto* page = dynamic_cast<TPageMenuPOISByName*>(command.sender);
    if (!ok || page == nullptr) return true;
    chosenPlace = page->chosenPlace;
    Finish(true);
  } else if (Is(command, "selectFavoriteEnd")) {
    auto* page = dynamic_cast<TPageMenuMyDestinations*>(command.sender);
    if (!ok || page == nullptr) return true;
    chosenPlace = page->chosenPlace;
    Finish(true);
  } else {
    // Tells OnEvent that the command was no reply, so that it can pass it on.
    return false;
  }
  return true;
}

void TPageChooseLocation::OnWaypointEnd(const TPDAUIEngineCommand& command) {
  auto* tree = dynamic_cast<TPageArbolDeDatos*>(command.sender);
  if (command.result != 1 || tree == nullptr) return;
  auto* waypoint = dynamic_cast<TBaliza*>(tree->chosenElement);
  // The tree can return elements of other kinds; those are ignored and the page stays open.
  if (waypoint == nullptr || waypoint->tipo != teBaliza) return;
  chosenPlace.name = waypoint->GetSubString(0);
  chosenPlace.SetCoord(waypoint->coord);
  chosenPlace.kind = kGeoBaliza;
  // Links the place to the existing element itself, which the coordinate route does not do because
  // its waypoint is temporary.
  chosenPlace.elemento = waypoint;
  Finish(true);
}

// The sheet edits a waypoint made for it, starting at the current position.
void TPageChooseLocation::SelectCoordinates() {
  TVisor_OrvanePocket* viewer = application->engine.viewer;
  if (viewer == nullptr) return;
  // Releases the waypoint of an earlier attempt; deleting null is harmless the first time.
  delete pendingWaypoint;
  // The page owns this element until the reply, and the sheet works on a part of it, so it must
  // outlive the sheet.
  pendingWaypoint = viewer->datos.CreaElementoGPS(teBaliza, nullptr);
  auto* waypoint = dynamic_cast<TBaliza*>(pendingWaypoint);
  if (waypoint == nullptr) return;
  TGeoCode current;
  // Without a current position the waypoint keeps the coordinates it was created with.
  if (application->engine.GetGeocode(current, kGeoPosicionActual)) waypoint->coord = current.coord;
  Open("TPageProperties", {waypoint->GetSubElement(kCampoFicha), kCoordinateSheet}, "selectCoordinatesEnd");
}

void TPageChooseLocation::OnCoordinatesEnd(const TPDAUIEngineCommand& command) {
  auto* waypoint = dynamic_cast<TBaliza*>(pendingWaypoint);
  // Name and coordinates are taken over while the waypoint still exists; after a cancel
  // chosenPlace is left unchanged.
  if (command.result == 1 && waypoint != nullptr) {
    chosenPlace.name = waypoint->GetSubString(0);
    chosenPlace.SetCoord(waypoint->coord);
    chosenPlace.kind = kGeoCoordenadas;
  }
  delete pendingWaypoint;
  // Cleared so that neither the destructor nor the next SelectCoordinates deletes the same element
  // again.
  pendingWaypoint = nullptr;
  // Comes after the release, so the page is already tidy when Finish closes it.
  if (command.result == 1 && waypoint != nullptr) Finish(true);
}

// "okEnd" and "cancel": other purposes keep the page open.
void TPageChooseLocation::Finish(bool ok) {
  // Purpose 0 reports to the opener through the close result alone, while purpose 1 also answers a
  // pending request of the engine.
  if (purpose == 0) {
    Close(ok ? 1 : 0);
  } else if (purpose == 1) {
    if (requestAnswered_) return;
    // Set before the engine is called, so that a second "okEnd" or "cancel", even one arriving
    // during that call, cannot answer the request twice.
    requestAnswered_ = true;
    if (ok)
      application->engine.EndAskGeoCode(true, chosenPlace);
    else
      application->engine.EndAskGeoCode(false, TGeoCode());
    Close(ok ? 1 : 0);
  }
}
