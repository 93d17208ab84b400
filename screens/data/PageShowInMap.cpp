/*
 * Hosts a map gadget inside a skin page and frames one element on it. Load builds the gadget and
 * switches the viewer to show mode; the viewer belongs to the application's engine and not to the
 * page, so the ways out put normal mode back. Events reach OnEvent by name: zooming and menu
 * choices go on to the application as command numbers, and the context menu is filled afresh each
 * time it opens. GotoMap and OnCancel also report an answer for the element to the engine, while
 * OnOk just closes with result 1.
 */
#include "screens/data/PageShowInMap.h"

#include "app/GadgetVisor2D.h"
#include "app/LumtraApp.h"
#include "app/MapCursor.h"
#include "platform/engine/ComandasOrvane.h"
#include "uiengine/Command.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/elements/Box.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/MenuItem.h"

namespace {

constexpr int kZoomIn = 101, kZoomOut = 102;
constexpr int kShowMode = 21, kNormalMode = 0;
constexpr int kKeyEnter = 13;
constexpr int kContextMenuKind = 1;
constexpr int kAnswerGotoMap = 2, kAnswerCancel = 0;

}  // namespace

TPageShowInMap::TPageShowInMap(TLumtraApp* owner, TElementoGPS* shown)
    : TLumtraScreen(owner, "TPageShowInMap"), element(shown) {}

TPageShowInMap::~TPageShowInMap() = default;

void TPageShowInMap::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                          TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  boxGadgetVisor2D = FindElementById("boxGadgetVisor2D", true);
  btnZoomIn = FindElementById("btnZoomIn", true);
  btnZoomOut = FindElementById("btnZoomOut", true);
  btnCancel = FindElementById("btnCancel", true);
  ctmContextMenu = static_cast<TPDAUIEngineElementMenu*>(FindElementById("ctmContextMenu", true));
  mapView = new TGadgetVisor2D(application);
  static_cast<TPDAUIEngineElementBox*>(boxGadgetVisor2D)->AddChild(mapView, nullptr, nullptr);
  mapView->onCommand = "asd";
  mapView->onContextMenuCommand = "showContextMenu";
  mapView->flex = 1;
  // Set before the element is framed; the mode stays on the viewer until GotoMap, OnOk or OnCancel
  // sets kNormalMode.
  SetViewMode(kShowMode);
  ShowElement();
  MapCursorForKeyOnlyDevice(this);
  ShowZoomButtons(this, btnZoomIn, btnZoomOut);
}

void TPageShowInMap::ShowElement() {
  if (TVisor_OrvanePocket* viewer = application->engine.viewer)
    viewer->ExecuteCommand(cmdShowSelectedOnMap, element, 0, nullptr, -1);
}

void TPageShowInMap::SetViewMode(int mode) {
  if (TVisor_OrvanePocket* viewer = application->engine.viewer) viewer->SetViewMode(mode);
}

// The first paint has the map's real size, so the element is framed again then.
void TPageShowInMap::Paint(IDC& dc, int x, int y) {
  RefreshZoomButtons(this, btnZoomIn, btnZoomOut);
  TLumtraScreen::Paint(dc, x, y);
  if (!showPending) return;
  // Dropped so that the element is framed by one paint only; later paints leave the view where the
  // user has moved it.
  showPending = false;
  ShowElement();
}

void TPageShowInMap::OnMouseWheel(int x, int y, int delta) {
  // While a popup is open the wheel does nothing here, so the map does not react beneath the menu.
  if (popups.count == 0 && mapView != nullptr) mapView->OnMouseWheel(x, y, delta);
}

void TPageShowInMap::OnKeyDown(int key, bool* handled, bool* suppress) {
  // Enter turns the map cursor on but not off: once it is active the key goes to the base screen,
  // and OnCancel is what ends the cursor.
  if (key == kKeyEnter && !IsMapCursorActive(this)) {
    ToggleMapCursor(this);
    Invalidate();
    if (handled != nullptr) *handled = true;
    return;
  }
  TLumtraScreen::OnKeyDown(key, handled, suppress);
}

bool TPageShowInMap::OnEvent(TPDAUIEngineCommand& command) {
  const DString& name = command.name;
  if (name.Strcmp("load") == 0) {
  } else if (name.Strcmp("zoomIn") == 0 || name.Strcmp("zoomOut") == 0) {
    application->ExecuteCommand(name.Strcmp("zoomIn") == 0 ? kZoomIn : kZoomOut, nullptr, command.elapsedMs);
    Invalidate();
  } else if (name.Strcmp("showContextMenu") == 0) {
    ShowContextMenu();
  } else if (name.Strcmp("showContextMenuEnd") == 0) {
    // Undoes the pause set in ShowContextMenu; without this event the map would stay paused after
    // the menu closes.
    application->engine.PauseMovingMapCentering(false);
  } else if (name.Strcmp("menuItemClicked") == 0) {
    OnMenuItemClicked(command);
  } else if (name.Strcmp("menuItemClickedEnd") == 0) {
    if (command.result != 0) Invalidate();
  } else if (name.Strcmp("gotoMap") == 0) {
    GotoMap();
  } else if (name.Strcmp("ok") == 0) {
    OnOk();
  } else if (name.Strcmp("cancel") == 0) {
    OnCancel();
  } else {
    return TLumtraScreen::OnEvent(command);
  }
  return true;
}

void TPageShowInMap::ShowContextMenu() {
  TVisor_OrvanePocket* viewer = application->engine.viewer;
  if (viewer == nullptr || ctmContextMenu == nullptr) return;
  world::MapState& map = viewer->Mapa();
  // The point is copied out of the map state, so picking the object and placing the menu use the
  // same spot even if the state changes in between.
  TPointIG pointer(map.pointerX, map.pointerY);
  viewer->SetFocus_Objeto_Coords(pointer, false);
  // The command list and, below, the menu's children are emptied first, so nothing from the
  // previous opening mixes with the entries for the object now selected.
  commands.Vacia();
  application->engine.GetContextMenuMapa(commands, kContextMenuKind, viewer->datos.selectedElement);
  ctmContextMenu->RemoveAllChildren();
  application->BuildMenu(ctmContextMenu, &commands, 0, DString("menuItemClicked"), 0, 0, 0, false);
  application->engine.PauseMovingMapCentering(true);
  ctmContextMenu->Show(pointer.x, pointer.y, DString("showContextMenuEnd"));
}

void TPageShowInMap::OnMenuItemClicked(TPDAUIEngineCommand& command) {
  auto* item = dynamic_cast<TPDAUIEngineElementMenuItem*>(command.sender);
  // The cast also gives null when the event has no sender, so this one test covers a missing
  // sender, a sender of another type and a menu item without a command.
  if (item == nullptr || item->commandItem == nullptr) return;
  TPDAUIEngineCommand reply(this, "menuItemClickedEnd", reinterpret_cast<intptr_t>(item));
  DString parameter = item->commandItem->parameter;
  application->ExecuteCommand(item->commandItem->id, &reply, -1, &parameter, intptr_t(item->userValue1),
                              intptr_t(item->userValue2));
}

void TPageShowInMap::GotoMap() {
  SetViewMode(kNormalMode);
  engine->CloseAllPagesToRoot();
  application->engine.EndProperties(element, kAnswerGotoMap);
}

void TPageShowInMap::OnOk() {
  if (closed) return;
  Close(1);
  SetViewMode(kNormalMode);
}

void TPageShowInMap::OnCancel() {
  // The first cancel only leaves the map cursor; it takes another one, with the cursor off, to
  // close the page and report kAnswerCancel.
  if (IsMapCursorActive(this)) {
    ToggleMapCursor(this);
    Invalidate();
    return;
  }
  if (closed) return;
  Close(0);
  SetViewMode(kNormalMode);
  application->engine.EndProperties(element, kAnswerCancel);
}
