// The map page's events: buttons, gadgets, context menus, replies of the pages it opens
// and the native window messages the root page passes on.
#include <cstring>

#include "app/GadgetPolivalentDataItem.h"
#include "app/GadgetVisor2D.h"
#include "app/LumtraApp.h"
#include "app/MenuReply.h"
#include "app/PageMap.h"
#include "platform/engine/ComandasOrvane.h"
#include "uiengine/Command.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/elements/SliderBox.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/MenuItem.h"
#include "uiengine/widgets/ToolBar.h"

namespace {

const char kRecentFilePrefix[] = "openRecentFile";
// Each menu is given one of these names in Show, and OnScreenEvent tests for the same constants to
// resume map centring. If the two uses differed, centring would stay paused after the menu.
const char kMapMenuEnd[] = "showGadgetVisor2DContextMenuEnd";
const char kFieldMenuEnd[] = "showGadgetPolivalentDataFieldContextMenuEnd";

// Compares only as many characters as the prefix has, so anything may follow it.
bool StartsWith(const TPDAUIEngineCommand& command, const char* prefix) {
  return command.name.strncmp(prefix, static_cast<int>(std::strlen(prefix))) == 0;
}

// Accepts the gadget itself or a box around it, in which case the first gadget among the collected
// descendants wins. A null sender fails both casts and gives null.
TGadgetPolivalentDataItem* FieldGadgetOf(TPDAUIEngineElement* sender) {
  if (auto* gadget = dynamic_cast<TGadgetPolivalentDataItem*>(sender)) return gadget;
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(sender);
  if (box == nullptr) return nullptr;
  VectorP<TPDAUIEngineElement> descendants(8, 8, false);
  box->CollectDescendants(descendants, true);
  for (int i = 0; i < descendants.count; i++)
    if (auto* gadget = dynamic_cast<TGadgetPolivalentDataItem*>(descendants[i])) return gadget;
  return nullptr;
}

// The strip item holding the gadget and its place in the strip, counted from 1; 0 when
// the gadget lies outside a strip.
int StripPosition(TPDAUIEngineElement* gadget) {
  // The walk upwards stops with e as the direct child of the container, however deep the gadget
  // lies inside it. A gadget nested in the third item has that item at index 2 and gives 3, which
  // leaves 0 free to mean "not in a strip".
  for (TPDAUIEngineElement* e = gadget; e != nullptr && e->parent != nullptr; e = e->parent) {
    if (e->parent->id.Strcmp("boxPolivalentDataContainer") != 0) continue;
    auto* container = static_cast<TPDAUIEngineElementBox*>(e->parent);
    return container->IndexOfChild(e) + 1;
  }
  return 0;
}

}  // namespace

bool TPageMap::Run(int id, int value) {
  return application->ExecuteCommand(id, nullptr, value) != 0;
}

// A command that answers 0 changes nothing on screen: no notice, no refresh. A null noticeKey
// refreshes silently.
bool TPageMap::RunAndRefresh(int id, const char* noticeKey) {
  if (!Run(id)) return false;
  if (noticeKey != nullptr) Notice(noticeKey);
  Refresh();
  Invalidate();
  return true;
}

// The command's own answer is not looked at; what matters comes later, when replyName arrives at
// OnEvent.
void TPageMap::OpenWithReply(int id, TPDAUIEngineElement* sender, const char* replyName) {
  TPDAUIEngineCommand reply(sender, replyName);
  application->ExecuteCommand(id, &reply, -1);
}

// The first handler that knows the name ends the search. Exact names are tried before the prefix
// tests, and the base class sees only what all five have declined.
bool TPageMap::OnEvent(TPDAUIEngineCommand& command) {
  if (OnMapEvent(command) || OnPanelEvent(command) || OnScreenEvent(command) || OnWindowMessage(command) ||
      OnPrefixEvent(command))
    return true;
  return TLumtraScreen::OnEvent(command);
}

bool TPageMap::OnMapEvent(TPDAUIEngineCommand& command) {
  if (Is(command, "load")) {
    Refresh();
  } else if (Is(command, "showPageRadars")) {
    TPDAUIEngineElementPage* host = GetPage();
    // Without the test against this, a page that is its own host would send the command back into
    // this handler without end.
    if (host != nullptr && host != this) host->OnEvent(command);
  } else if (Is(command, "showFullScreenSoft")) {
    softFullScreen = !softFullScreen;
    application->engine.config.mapSoftFullScreen = softFullScreen;
    Refresh();
    Relayout();
    Invalidate();
  } else if (Is(command, "repaint")) {
    // Quick painting is switched off before the page is invalidated, so that the paint that
    // follows is a full one.
    engine->quickRepaint = false;
    Invalidate();
  } else if (Is(command, "zoomIn")) {
    OnZoom(command, 101);
  } else if (Is(command, "zoomOut")) {
    OnZoom(command, 102);
  } else if (Is(command, "change3Dmode")) {
    if (Run(cmd3DView)) {
      Refresh();
      // Refresh has just brought the three buttons in line with the new mode, so their visibility
      // tells which notice fits.
      if (btn3D->visible || btn3DPlus->visible)
        Notice("{R156}");
      else if (btn2D->visible)
        Notice("{G134}");
      Invalidate();
    }
  } else if (Is(command, "changeNightDay")) {
    if (Run(cmdChangeNightDay)) Reload();
  } else if (Is(command, "changePanningRotating")) {
    int32_t tick = 0;
    bool visible = true, enabled = true;
    CommandState(cmdNorthUp, tick, visible, enabled);
    // A nonzero tick means north-up is on, so the toggle goes to changeRotating; otherwise it goes
    // to changePanning.
    RaiseOnSelf(tick != 0 ? "changeRotating" : "changePanning", this);
  } else if (Is(command, "changePanning")) {
    RunAndRefresh(cmdNorthUp, "{H170}");
  } else if (Is(command, "changeRotating")) {
    RunAndRefresh(cmdHeadingUp, "{H169}");
  } else if (Is(command, "changeAutoCenter")) {
    RunAndRefresh(cmdAutomaticCentring, "{R153}");
  } else if (Is(command, "changeMovingMapArrows")) {
    OnMovingMapArrows();
  } else if (Is(command, "cancel")) {
    int32_t tick = 0;
    bool visible = true, enabled = true;
    // Cancel first leaves the map cursor if it is on. Without an active cursor, or without a
    // viewer, it acts as changeAutoCenter.
    CommandState(cmdMapCursor, tick, visible, enabled);
    if (tick != 0 && application->engine.viewer != nullptr)
      application->engine.viewer->ExecuteCommandText(cmdMapCursor, 0, nullptr, -1);
    else
      RaiseOnSelf("changeAutoCenter", this);
  } else {
    return false;
  }
  return true;
}

// A held zoom button paints the map quickly until "repaint" comes.
void TPageMap::OnZoom(TPDAUIEngineCommand& command, int id) {
  // The flag follows the button's pressed state and is set before the command runs. A command
  // without a sender leaves it as it was.
  if (command.sender != nullptr) engine->quickRepaint = command.sender->pressed;
  // The command's elapsedMs travels as the value, where Run would send -1. An answer of 0 skips
  // the refresh.
  if (application->ExecuteCommand(id, nullptr, command.elapsedMs) == 0) return;
  Refresh();
  Invalidate();
}

// Works in two steps: with the cursor off it switches the cursor on, and with the cursor on it
// plays a stylus tap at the pointer's place.
void TPageMap::OnMovingMapArrows() {
  CloseAllPopups();
  TVisor_OrvanePocket* viewer = application->engine.viewer;
  if (viewer == nullptr) return;
  int32_t tick = 0;
  bool visible = true, enabled = true;
  CommandState(cmdMapCursor, tick, visible, enabled);
  if (tick == 0) {
    viewer->ExecuteCommandText(cmdMapCursor, 0, nullptr, -1);
    Invalidate();
    return;
  }
  if (mapView == nullptr) return;
  const world::MapState& map = viewer->Mapa();
  const TRectIG screen = mapView->GetScreenRect();
  // The pointer is in screen coordinates while the gadget expects its own, so the gadget's corner
  // is subtracted: pointer 200 with a left edge at 40 gives x = 160.
  const int x = map.pointerX - screen.left;
  const int y = map.pointerY - screen.top;
  bool handled = false;
  // Press and release are sent as a pair at the same point, so the gadget sees a complete tap and
  // is not left pressed.
  mapView->OnMouseDown(x, y, StylusLeft, 0, 0);
  mapView->OnMouseUp(x, y, StylusLeft, &handled);
}

bool TPageMap::OnPanelEvent(TPDAUIEngineCommand& command) {
  if (Is(command, "hideMainFotoView")) {
    boxMainFotoView->visible = false;
    boxMainFotoView->RemoveAllChildren();
    Relayout();
    Invalidate();
  } else if (Is(command, "changeView") || Is(command, "chageViewButtons")) {
    (Is(command, "changeView") ? sliderBox : sliderBoxButtons)->ShowNext();
    // The slider has already stepped, so both Refresh and SaveSlideTemplate work on the new slide.
    Refresh();
    SaveSlideTemplate();
    Relayout();
    Invalidate();
  } else if (Is(command, "refresh")) {
    // Pages opened from here answer with "refresh" when they end, so this is where a shutdown
    // begun meanwhile closes the map instead of redrawing it.
    if (engine->shutingDown) {
      Close(1);
      return true;
    }
    // The tool bar is rebuilt first, so that Refresh works on the new buttons.
    RaiseOnSelf("loadToolbarButtons", nullptr);
    Refresh();
    Invalidate();
  } else if (Is(command, "goHome")) {
    RunAndRefresh(cmdGoHome, "{R109}");
  } else if (Is(command, "showPolivalentDatePage")) {
    Run(cmdShowDataFields);
  } else if (Is(command, "viewTMCEvents") || Is(command, "viewRDSTuner")) {
  } else if (Is(command, "stopNavigation")) {
    RunAndRefresh(cmdStopNavigation, "{R38}");
  } else if (Is(command, "muteOnOff")) {
    // Holds the state before the toggle, so the later uses are inverted: if the sound was muted,
    // it is switched on, the button comes up and the notice is {G157}.
    const bool muted = engine->GetSoundMute();
    engine->SetSoundMute(!muted);
    btnMute->pressed = !muted;
    Notice(muted ? "{G157}" : "{G156}");
    Refresh();
    Relayout();
    Invalidate();
  } else if (Is(command, "changeOnRoadOffRoad")) {
    if (Run(cmdSetModeOnRoad)) {
      // The mode is read after the command has run, so the notice names the new mode. Reload then
      // builds the page for it.
      Notice(application->engine.config.onRoadMode != 0 ? "{G166}" : "{G167}");
      Reload();
    }
  } else if (Is(command, "loadToolbarButtons")) {
    BuildToolBar();
  } else if (Is(command, "loadPolivalentDataFields")) {
    BuildDataFieldStrip();
  } else if (Is(command, "trackStop")) {
    RunAndRefresh(cmdStopRecording, nullptr);
  } else if (Is(command, "trackActivate")) {
    RunAndRefresh(cmdRecordTrack, nullptr);
  } else if (Is(command, "orvaEngine_datosModificados")) {
    // Changed engine data can alter both the fields and the commands, so the strip and the tool
    // bar are rebuilt before the refresh.
    RaiseOnSelf("loadPolivalentDataFields", nullptr);
    RaiseOnSelf("loadToolbarButtons", nullptr);
    Refresh();
    Invalidate();
  } else {
    return false;
  }
  return true;
}

bool TPageMap::OnScreenEvent(TPDAUIEngineCommand& command) {
  if (Is(command, "nextManuobreAction")) {
    NextManoeuvreAction();
  } else if (Is(command, "showMenu")) {
    ShowMenu();
  } else if (Is(command, "showPageVolume")) {
    // The volume page replies with "refresh" directly. The satellite, status and traffic pages
    // reply with their own End names, which a branch below turns into the same "refresh".
    OpenWithReply(cmdAudioSettings, nullptr, "refresh");
  } else if (Is(command, "showSatellitesPage")) {
    OpenWithReply(cmdShowSatellites, this, "showSatellitesPageEnd");
  } else if (Is(command, "showStatusPage")) {
    if (!application->engine.config.disableStatusPage)
      OpenWithReply(cmdShowStatus, this, "showStatusPageEnd");
  } else if (Is(command, "showEventsTMCPage")) {
    OpenWithReply(cmdTrafficEvents, this, "showEventsTMCEnd");
  } else if (Is(command, "showSatellitesPageEnd") || Is(command, "showStatusPageEnd") ||
             Is(command, "showEventsTMCEnd")) {
    RaiseOnSelf("refresh", this);
  } else if (Is(command, "showGadgetVisor2DContextMenu") || Is(command, "showContextMenu")) {
    ShowMapContextMenu();
  } else if (Is(command, kMapMenuEnd) || Is(command, kFieldMenuEnd)) {
    // Undoes the pause that both context-menu methods set just before showing the menu.
    application->engine.PauseMovingMapCentering(false);
  } else if (Is(command, "showGadgetPolivalentDataFieldContextMenu")) {
    ShowDataFieldContextMenu(command);
  } else if (Is(command, "menuItemClicked")) {
    OnMenuItemClicked(command);
  } else if (Is(command, "menuItemClickedEnd")) {
    OnMenuItemClickedEnd(command);
  } else {
    return false;
  }
  return true;
}

// The viewer can be null, so each branch that uses it tests it first. WM_ACTU_FRAME_GRAFICAS and
// WM_ACTU_PINTA_POLIVALENTE are accepted without any action, which keeps them from the base class.
bool TPageMap::OnWindowMessage(TPDAUIEngineCommand& command) {
  TOrvaneEngineInterface& facade = application->engine;
  TVisor_OrvanePocket* viewer = facade.viewer;
  if (Is(command, "WM_POSTIEMPOREAL")) {
    // Only a message that the viewer reports as handled with a nonzero answer costs a refresh.
    if (viewer != nullptr && viewer->HandleRealTimeMessage(command.nativeWParam, command.nativeLParam))
      Refresh();
  } else if (Is(command, "WM_ACTU_FRAME_GRAFICAS") || Is(command, "WM_ACTU_PINTA_POLIVALENTE")) {
  } else if (Is(command, "WM_CANCEL_MOVINGMAP_DEMO")) {
    if (facade.ControlFlota_EsActivo() && viewer != nullptr) {
      viewer->CancelMovingMap();
      Refresh();
    }
  } else if (Is(command, "WM_ORVANE_API")) {
    if (viewer != nullptr) viewer->Ejec_Orvane_API(command.nativeWParam, command.nativeLParam);
  } else if (Is(command, "WM_KDX_RELOADMENU")) {
    facade.ReloadMenus();
  } else if (Is(command, "WM_CLOSE")) {
    OnClose(command);
  } else if (Is(command, "WM_CLOSE_FORCE")) {
    // The message's two numbers go along in the order y, x, the same as for WM_SD_CHANGED below.
    application->ExecuteCommand(cmdShutdownIfAllowed, nullptr, 0, nullptr, intptr_t{command.y},
                                intptr_t{command.x});
  } else if (Is(command, "WM_SD_CHANGED")) {
    application->ExecuteCommand(cmdStorageCardChanged, nullptr, 0, nullptr, intptr_t{command.y},
                                intptr_t{command.x});
  } else {
    return false;
  }
  return true;
}

// The window's close box: a dark display only wakes up, a locked screen reports the tap,
// anything else asks to quit. Another wParam is the engine's own close request.
void TPageMap::OnClose(TPDAUIEngineCommand& command) {
  // command.y holds the wParam; 1 stands for the close box.
  if (command.y != 1) {
    Run(cmdClose);
    return;
  }
  // Tested before the lock because both flags may be set at once. Waking the display clears both,
  // so the tap that wakes it also unlocks input and does not count as a locked tap.
  if (engine->displayOff && engine->pages.count > 0) {
    engine->displayOff = false;
    engine->inputLocked = false;
    engine->Invalidate(1);
    application->engine.SetVideoPower(true, false);
  } else if (engine->inputLocked) {
    Run(cmdLockedTap);
  } else if (!application->engine.SetVideoPowerOnIfOff()) {
    // Quitting is asked for only when SetVideoPowerOnIfOff answers false; otherwise this close
    // request ends here.
    Run(cmdQuit);
  }
}

// Whatever follows showFileOpen is ignored, and names starting with bluetooth are accepted without
// any action.
bool TPageMap::OnPrefixEvent(TPDAUIEngineCommand& command) {
  if (StartsWith(command, "showFileOpen")) {
    Run(cmdOpenFile);
  } else if (StartsWith(command, kRecentFilePrefix)) {
    // The number after the prefix is an offset counted from 0: openRecentFile2 gives n = 2 and
    // runs cmdRecentFile1 + 2.
    const int n = command.name.SubString(static_cast<int>(std::strlen(kRecentFilePrefix))).atoi();
    if (Run(cmdRecentFile1 + n)) {
      Refresh();
      Invalidate();
    }
  } else if (StartsWith(command, "bluetooth")) {
  } else {
    return false;
  }
  return true;
}

// The setting chooses between the menu (0), the data-field page (1) and the tool bar's commands as
// a page (2). Other values do nothing.
void TPageMap::NextManoeuvreAction() {
  switch (application->engine.config.nextManoeuvreAction) {
    case 0:
      RaiseOnSelf("showMenu", nullptr);
      break;
    case 1:
      Run(cmdShowDataFields);
      break;
    case 2: {
      // The page gets a pointer to the list, not a list of its own, so the list must outlive the
      // page.
      TScreenObject commands(&ToolBarCommands());
      TLumtraScreen* page = application->CreateScreen("TPageMapToolbar", {commands});
      if (page != nullptr) engine->ShowPage(page, nullptr);
      break;
    }
    default:
      break;
  }
}

// The skin's name picks the menu page; strstr gives a position, so 0 or more means found. The -1
// passed to TPageMenu makes it start at the top level instead of at one command's sub-items.
void TPageMap::ShowMenu() {
  const DString& skin = engine->skin.name;
  TLumtraScreen* menu = nullptr;
  if (skin.strstr("tovaro") >= 0)
    menu = application->CreateScreen("TPageMenuTovaro", {-1});
  else if (skin.strstr("android") >= 0)
    menu = application->CreateScreen("TPageMenuRaw", {TScreenArgument{}});
  else
    menu = application->CreateScreen("TPageMenu", {-1});
  if (menu == nullptr) return;
  // When the menu closes, the map gets "refresh" and so rebuilds its tool bar as well.
  menu->closeCommand.name = "refresh";
  engine->ShowPage(menu, nullptr);
}

void TPageMap::ShowMapContextMenu() {
  TOrvaneEngineInterface& facade = application->engine;
  TVisor_OrvanePocket* viewer = facade.viewer;
  if (!facade.config.mapContextMenuEnabled || viewer == nullptr) return;
  const world::MapState& map = viewer->Mapa();
  const TPointIG pointer(map.pointerX, map.pointerY);
  // Focus goes to the pointer's place first, because selectedElement is read afterwards to choose
  // the entries.
  viewer->SetFocus_Objeto_Coords(pointer, false);
  // Both the list and the menu's children are emptied, or entries of the previous menu would show
  // again.
  contextCommands.Vacia();
  facade.GetContextMenuMapa(contextCommands, 1, viewer->datos.selectedElement);
  ctmContextMenu->RemoveAllChildren();
  application->BuildMenu(ctmContextMenu, &contextCommands, 0, "menuItemClicked", 0, 0, 0, false);
  facade.PauseMovingMapCentering(true);
  ctmContextMenu->Show(pointer.x, pointer.y, kMapMenuEnd);
}

void TPageMap::ShowDataFieldContextMenu(TPDAUIEngineCommand& command) {
  TOrvaneEngineInterface& facade = application->engine;
  if (!facade.config.dataFieldContextMenuEnabled) return;
  // The sender may be the gadget or a box around it; without a gadget there is no field to build a
  // menu for.
  TGadgetPolivalentDataItem* gadget = FieldGadgetOf(command.sender);
  if (gadget == nullptr) return;
  // Our choice: a gadget outside the strip opens nothing.
  const int position = StripPosition(gadget);
  if (position == 0) return;
  contextCommands.Vacia();
  facade.GetContextMenuPolivData(contextCommands, gadget->fieldId);
  ctmContextMenu->RemoveAllChildren();
  // The strip position, counted from 1, and the field id go along with the entries; the map's menu
  // passes zeros there.
  application->BuildMenu(ctmContextMenu, &contextCommands, 0, "menuItemClicked", position, gadget->fieldId, 0,
                         false);
  facade.PauseMovingMapCentering(true);
  ctmContextMenu->Show(command.x, command.y, kFieldMenuEnd);
}

// A sender without a command item (a skin's own button or item raising the name) is no
// menu click: it is ignored.
void TPageMap::OnMenuItemClicked(TPDAUIEngineCommand& command) {
  RunMenuItemCommand(*this, command);
}

// Here command.data carries the chosen item and command.result the command's answer. Without an
// item, or with an answer of 0, the page stays as it is.
void TPageMap::OnMenuItemClickedEnd(TPDAUIEngineCommand& command) {
  auto* entry = reinterpret_cast<TItemComanda*>(command.data);
  if (entry == nullptr || command.result == 0) return;
  if (engine->shutingDown) {
    Close(1);
    return;
  }
  if (entry->id == cmdQuit) {
    TVisor_OrvanePocket* viewer = application->engine.viewer;
    // The viewer has the last word on quitting: if PrepareExit answers false, the page stays open
    // and the engine keeps running.
    if (viewer == nullptr || !viewer->PrepareExit(1, cmdQuit)) return;
    application->engine.RegistraGPS2("----> SHUTDOWN TPageMap::OnCommand menuItemClickedEnd", true);
    engine->Quit();
    Close(1);
    return;
  }
  Refresh();
  // Refresh only updates what is already there, so a command that calls for other elements needs
  // the page loaded again.
  if (NeedsRebuild()) Reload();
  Invalidate();
}
