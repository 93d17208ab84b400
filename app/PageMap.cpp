/*
 * Runs the map page. Load builds the skin's page, looks up its elements by id and puts the
 * program's own gadgets into boxes that the skin provides, copying their look from those boxes.
 * From then on Refresh, called by the timer, the mouse wheel and the hosting page, brings buttons,
 * panels and labels in line with the configuration and the engine's state. The members
 * softFullScreen and templateContainerShown carry the display state between these calls. The
 * element pointers are usable only after FindElements has run.
 */
#include "app/PageMap.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/DataFieldLayout.h"
#include "app/GadgetNextManuobre.h"
#include "app/GadgetPolivalentDataItem.h"
#include "app/GadgetVisor2D.h"
#include "app/LumtraApp.h"
#include "app/MapPageTexts.h"
#include "app/PagesAwaitingAnswer.h"
#include "app/ScreenRegistry.h"
#include "app/ToolBarList.h"
#include "app/UserControlGraph.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/EnumCampo.h"
#include "platform/engine/ValCampo.h"
#include "uiengine/Command.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/elements/AutoHideBox.h"
#include "uiengine/elements/SliderBox.h"
#include "uiengine/widgets/Button.h"
#include "uiengine/widgets/ImageBox.h"
#include "uiengine/widgets/Label.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/ToolBar.h"

namespace {

// Refresh hides usercontrolGraph while the configured routing mode has this value.
constexpr int kThirdRoutingMode = 3;
// A strip container at least this high stacks its items.
constexpr int kStackedStripHeight = 110;

// Id of a slide in sliderBox; on a landscape skin the data strip's container is hidden while this
// slide is current.
const char kHideTemplateSlide[] = "boxHidePolivalentDataTemplateContainer";
// Set on a strip item and on the gadget inside it, so both ask for the same menu.
const char kDataFieldMenuEvent[] = "showGadgetPolivalentDataFieldContextMenu";

// The cast is unchecked: the skin must declare the id on an element of type T. A null lookup
// result stays null.
template <typename T>
T* Required(TPDAUIEngineElementBox& page, const char* id) {
  return static_cast<T*>(page.FindElementById(id, true));
}

// Gives null both for a null element and for one that is not a box, so callers need a single test.
TPDAUIEngineElementBox* AsBox(TPDAUIEngineElement* element) {
  return dynamic_cast<TPDAUIEngineElementBox*>(element);
}

}  // namespace

TPageMap::TPageMap(TLumtraApp* owner) : TLumtraScreen(owner, "TPageMap") {
  timerInterval = kRefreshMs;
}

TPageMap::~TPageMap() = default;

// The order matters: the elements must be found before anything is hidden or filled, and the timer
// starts last, when Refresh has a complete page to work on.
void TPageMap::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
                    TPDAUIEngineXml*, TFicheroKDX*) {
  // Kept across the page load and put back before StartTimer, so that a value set while the skin
  // is loaded does not replace the page's own refresh rate.
  const int32_t interval = timerInterval;
  LoadScreenPage(uiEngine, parentElement);
  FindElements();
  // These four start hidden whatever the skin says. Refresh later shows the two next-manoeuvre
  // parts when navigation calls for them, and ShowPhotoView the photo box.
  ctmContextMenu->visible = false;
  boxMainFotoView->visible = false;
  boxNextManuobreContainer->visible = false;
  usercontrolMapInfoNext->visible = false;
  AddMapView();
  AddNextManoeuvre();
  AddDistanceField();
  TConfiguracion& config = application->engine.config;
  btnMute->pressed = config.soundMuted;
  boxToolbarContainer->visible = PointerDevice();
  // RaiseOnSelf calls OnEvent directly, so both events have been handled by the time the saved
  // slides are restored.
  RaiseOnSelf("loadToolbarButtons", nullptr);
  RaiseOnSelf("loadPolivalentDataFields", nullptr);
  RestoreSlideTemplate();
  const char* menuIcon = config.onRoadMode != 0 ? "pageMainButtonMenuIconOn" : "pageMainButtonMenuIcon";
  btnNavigationMenu->image = resources.GetImage(menuIcon, false, false);
  timerInterval = interval;
  StartTimer();
  // Refresh reads this member and not the configuration, which is consulted here only for the
  // starting state.
  softFullScreen = config.mapSoftFullScreen;
}

void TPageMap::FindElements() {
  TPDAUIEngineElementBox& p = *this;
  btnZoomIn = Required<TPDAUIEngineElement>(p, "btnZoomIn");
  btnZoomOut = Required<TPDAUIEngineElement>(p, "btnZoomOut");
  btnShowPageRadars = Required<TPDAUIEngineElement>(p, "btnShowPageRadars");
  btn3D = Required<TPDAUIEngineElement>(p, "btn3D");
  btn3DPlus = Required<TPDAUIEngineElement>(p, "btn3DPlus");
  btn2D = Required<TPDAUIEngineElement>(p, "btn2D");
  btnTMCEventsOn = Required<TPDAUIEngineElement>(p, "btnTMCEventsOn");
  btnTMCEventsOff = Required<TPDAUIEngineElement>(p, "btnTMCEventsOff");
  btnAutoCenter = Required<TPDAUIEngineElement>(p, "btnAutoCenter");
  btnMute = Required<TPDAUIEngineElement>(p, "btnMute");
  // The one optional element here: it is looked up without report, and Refresh tests it for null
  // before each use.
  lblTime = FindElementById("lblTime", false);
  btnChangeView = Required<TPDAUIEngineElement>(p, "btnChangeView");
  ctmContextMenu = Required<TPDAUIEngineElementMenu>(p, "ctmContextMenu");
  boxGadgetVisor2D = Required<TPDAUIEngineElementBox>(p, "boxGadgetVisor2D");
  boxPolivalentDataTemplate = Required<TPDAUIEngineElementBox>(p, "boxPolivalentDataTemplate");
  boxPolivalentDataTemplateContainer = Required<TPDAUIEngineElement>(p, "boxPolivalentDataTemplateContainer");
  usercontrolMapInfoNext = Required<TPDAUIEngineElement>(p, "usercontrolMapInfoNext");
  usercontrolMapInfoCurrent = Required<TPDAUIEngineElement>(p, "usercontrolMapInfoCurrent");
  boxAutoHideMessage = Required<TPDAUIEngineElementBox>(p, "boxAutoHideMessage");
  lblAutoHideMessage = Required<TPDAUIEngineElement>(p, "lblAutoHideMessage");
  boxToolbarContainer = Required<TPDAUIEngineElement>(p, "boxToolbarContainer");
  tlbMainToolBar = Required<TPDAUIEngineElementToolBar>(p, "tlbMainToolBar");
  btnChangeViewButtons = Required<TPDAUIEngineElement>(p, "btnChangeViewButtons");
  boxNavigationNextDistanceGadget = Required<TPDAUIEngineElementBox>(p, "boxNavigationNextDistanceGadget");
  boxNavigationNextDistance = Required<TPDAUIEngineElement>(p, "boxNavigationNextDistance");
  boxMainFotoView = Required<TPDAUIEngineElementBox>(p, "boxMainFotoView");
  boxNavigation = Required<TPDAUIEngineElement>(p, "boxNavigation");
  boxNextManuobreContainerHead = Required<TPDAUIEngineElement>(p, "boxNextManuobreContainerHead");
  boxMenu = Required<TPDAUIEngineElement>(p, "boxMenu");
  sliderBox = Required<TPDAUIEngineElementSliderBox>(p, "sliderBox");
  sliderBoxButtons = Required<TPDAUIEngineElementSliderBox>(p, "sliderBoxButtons");
  boxNextManuobre = Required<TPDAUIEngineElementBox>(p, "boxNextManuobre");
  boxNextManuobreContainer = Required<TPDAUIEngineElement>(p, "boxNextManuobreContainer");
  btnTrackStop = Required<TPDAUIEngineElement>(p, "btnTrackStop");
  btnTrackActivate = Required<TPDAUIEngineElement>(p, "btnTrackActivate");
  btnNavigationMenu = Required<TPDAUIEngineElement>(p, "btnNavigationMenu");
  usercontrolGraph = Required<TPDAUIEngineElement>(p, "usercontrolGraph");
}

void TPageMap::AddMapView() {
  mapView = new TGadgetVisor2D(application);
  mapView->foreground[StateNormal] = boxGadgetVisor2D->foreground[StateNormal];
  mapView->allowMouseDownAfterPopupClose = false;
  mapView->margin = boxGadgetVisor2D->margin;
  // The margin has moved to the map view; left on the box as well, it would be applied twice.
  boxGadgetVisor2D->margin = TPDAUIEngineMargins();
  boxGadgetVisor2D->AddChild(mapView, nullptr, nullptr);
  // The same event that OnLongPress raises, so both ways lead to one menu.
  mapView->onContextMenuCommand = "showGadgetVisor2DContextMenu";
  mapView->flex = 1;
}

void TPageMap::AddNextManoeuvre() {
  auto* gadget = new TGadgetNextManuobre(application, kCampoManiobra);
  gadget->flex = 1;
  gadget->foreground[StateNormal] = boxNextManuobre->foreground[StateNormal];
  gadget->align = boxNextManuobre->align;
  gadget->pack = boxNextManuobre->pack;
  boxNextManuobre->AddChild(gadget, nullptr, nullptr);
}

// The field takes text colour, alignment and font from the box, but gives up its own background,
// border and padding so that it looks like part of that box.
void TPageMap::AddDistanceField() {
  TPDAUIEngineElementBox& box = *boxNavigationNextDistanceGadget;
  auto* gadget = new TGadgetPolivalentDataItem(application, kCampoDistManiobra, false);
  gadget->flex = 1;
  gadget->foreground[StateNormal] = box.foreground[StateNormal];
  gadget->align = box.align;
  gadget->pack = box.pack;
  gadget->font = box.font;
  gadget->background[StateNormal].kind = BackgroundNone;
  gadget->border[StateNormal].width = 0;
  gadget->padding = TPDAUIEnginePadding();
  box.AddChild(gadget, nullptr, nullptr);
}

// True with either kind of pointer. It decides on the toolbar's container at load and on the zoom
// and speed-camera buttons at each refresh.
bool TPageMap::PointerDevice() {
  return engine->HasHardwareMouse() || engine->HasHardwareMouseTouchScreen();
}

// The outputs are preset, so without a viewer a command reads as visible, enabled and not ticked.
// Refresh relies on this and ignores the result.
bool TPageMap::CommandState(int id, int32_t& tick, bool& visible, bool& enabled) {
  tick = 0;
  visible = true;
  enabled = true;
  TVisor_OrvanePocket* viewer = application->engine.viewer;
  if (viewer == nullptr) return false;
  int32_t ignored = 0;
  return viewer->GetCommandState(id, ignored, tick, visible, enabled, nullptr);
}

// Sets the visibility; true when it changed.
bool TPageMap::Show(TPDAUIEngineElement* element, bool shown) {
  if (element == nullptr || element->visible == shown) return false;
  element->visible = shown;
  return true;
}

void TPageMap::OnTimer() {
  Refresh();
}

// While a popup is open the wheel is swallowed, so the map does not move behind it.
void TPageMap::OnMouseWheel(int x, int y, int delta) {
  if (popups.count > 0) return;
  if (mapView != nullptr) mapView->OnMouseWheel(x, y, delta);
  Refresh();
}

bool TPageMap::OnLongPress(int, int, bool* handled) {
  // Holding a zoom button is a use of that button, which may repeat its command while pressed, and
  // so must not open the map's menu.
  if ((btnZoomIn != nullptr && btnZoomIn->pressed) || (btnZoomOut != nullptr && btnZoomOut->pressed))
    return false;
  if (handled != nullptr) *handled = true;
  RaiseOnSelf("showGadgetVisor2DContextMenu", nullptr);
  return true;
}

// Deliberately takes no action and leaves both flags as they are; TPageMain passes its keys here.
void TPageMap::OnKeyDown(int, bool*, bool*) {}

int TPageMap::RequiresOpenGL() {
  return application->engine.RequieresOpenGL() ? 1 : 0;
}

// TPageMain passes this answer on, so the root page counts as animating for as long as it hosts a
// map page.
bool TPageMap::IsAnimating() {
  return true;
}

void TPageMap::RaiseOnSelf(const char* name, TPDAUIEngineElement* sender) {
  TPDAUIEngineCommand command(sender, name);
  OnEvent(command);
}

// Gathers in "changed" the visibility changes that call for a new layout and lays the page out at
// most once, near the end. Calls to Show whose result is dropped do not ask for a layout by
// themselves.
void TPageMap::Refresh() {
  if (sliderBox == nullptr) return;  // not loaded
  TOrvaneEngineInterface& facade = application->engine;
  TConfiguracion& config = facade.config;
  const bool pointer = PointerDevice();
  const bool navigationShown = facade.Navegacion_Activada() && facade.ControlFlota_EsActivo();
  int32_t tick = 0;
  bool visible = true, enabled = true;
  bool changed = false;

  auto* zoomIn = dynamic_cast<TPDAUIEngineElementButton*>(btnZoomIn);
  auto* zoomOut = dynamic_cast<TPDAUIEngineElementButton*>(btnZoomOut);
  if (zoomIn != nullptr) zoomIn->raiseMultipleCommandsWhenPressed = config.zoomButtonsRepeat;
  if (zoomOut != nullptr) zoomOut->raiseMultipleCommandsWhenPressed = config.zoomButtonsRepeat;
  CommandState(cmdZoomIn, tick, visible, enabled);
  btnZoomIn->enabled = enabled;
  CommandState(cmdZoomOut, tick, visible, enabled);
  btnZoomOut->enabled = enabled;

  changed |= Show(btnShowPageRadars, pointer);
  ShowRadarAlert();
  const bool zoomShown = pointer && !config.hideZoomButtons;
  changed |= Show(btnZoomIn, zoomShown);
  changed |= Show(btnZoomOut, zoomShown);

  const int32_t mode = facade.Get3DMode();
  // Within the range exactly one of the three buttons is shown: mode 1 shows btn3D and hides the
  // other two. Any other mode leaves them as they were.
  if (mode >= 0 && mode <= 2) {
    changed |= Show(btn2D, mode == 0);
    changed |= Show(btn3D, mode == 1);
    changed |= Show(btn3DPlus, mode == 2);
  }
  if (btnAutoCenter != nullptr) {
    if (pointer) {
      CommandState(cmdAutomaticCentring, tick, visible, enabled);
      btnAutoCenter->pressed = tick != 0;
      btnAutoCenter->enabled = enabled;
      changed |= Show(btnAutoCenter, visible);
    } else {
      changed |= Show(btnAutoCenter, false);
    }
  }
  RefreshSpeedLock();

  // Soft full screen takes away the map information and the next-manoeuvre box, but does not
  // affect the distance box here. boxMenu is the counterpart of the navigation parts: it shows
  // only when they are not called for.
  const bool showNavigation = config.alwaysShowNavigationPanel || navigationShown;
  changed |= Show(boxNavigationNextDistance, showNavigation);
  changed |= Show(usercontrolMapInfoNext, showNavigation && !softFullScreen);
  changed |= Show(boxMenu, !showNavigation);
  changed |= Show(boxNextManuobre, showNavigation && !softFullScreen);
  Show(boxNextManuobreContainer, showNavigation && !softFullScreen);
  Show(boxNextManuobreContainerHead, boxNextManuobre->visible && templateContainerShown);

  // Must come before the steps below that depend on the current slide: the container's visibility,
  // the time label and the slide counter.
  AdvanceSliderToStart();
  // The hiding slide has its effect only in landscape; otherwise the flag keeps the value it had.
  if (engine->skin.landscape) {
    templateContainerShown = !CurrentSlideHides();
  }
  Show(usercontrolGraph, config.routingMode.GetValor() != kThirdRoutingMode);
  changed |= Show(sliderBox, !softFullScreen);
  changed |= Show(boxPolivalentDataTemplate, !softFullScreen);
  Show(boxPolivalentDataTemplateContainer, templateContainerShown);
  // StripShowsTime reads the visibility of the slider and of the strip's container, so both must
  // be settled first.
  if (lblTime != nullptr) changed |= Show(lblTime, !StripShowsTime());
  changed |= Show(btnTMCEventsOn, false);
  changed |= Show(btnTMCEventsOff, false);
  if (lblTime != nullptr) {
    TValCampo time;
    facade.Retorna_Val_Campo_Global(kCampoHora, time, true, true);
    lblTime->label = time.text;
  }
  btnMute->visible = true;
  btnChangeView->label = SlideCounter();
  if (softFullScreen) {
    boxNavigation->visible = false;
    btnChangeView->visible = false;
  } else {
    btnChangeView->visible = true;
    changed |= Show(boxNavigation, true);
    changed |= Show(btnNavigationMenu, !config.hideNavigationMenuButton);
  }
  // The viewer decides whether the two track buttons are shown; the second also looks pressed
  // while its command is ticked.
  CommandState(cmdStopRecording, tick, visible, enabled);
  changed |= Show(btnTrackStop, visible);
  CommandState(cmdRecordTrack, tick, visible, enabled);
  changed |= Show(btnTrackActivate, visible);
  btnTrackActivate->pressed = tick != 0;
  if (mapView != nullptr) mapView->mapOnly = softFullScreen;

  application->OnPeriodicTick();

  tlbMainToolBar->visible = !config.hideMainToolBar;
  btnChangeViewButtons->visible = !config.hideMainToolBar;
  // The toolbar gets the address of the flag, so that a change among its items can ask for the
  // layout below too.
  application->RefreshMenu(tlbMainToolBar, &changed);
  if (changed) Relayout();
  if (facade.IsOkToRepaint()) Invalidate();
}

// The viewer raises its alert once per camera and lowers it when told that the speed-camera
// screen is shown, so a screen the user left stays closed for that camera. A page that waits
// for the user's answer is not closed for the alert: the alert waits until it is answered.
void TPageMap::ShowRadarAlert() {
  TVisor_OrvanePocket* viewer = application->engine.viewer;
  if (viewer == nullptr || !viewer->RadarAlert()) return;
  if (!RadarsShown()) {
    if (AnswerAwaited(*engine)) return;
    engine->CloseAllPagesToRoot();
    // Raises the button's own command, so the screen opens by the same route as when the user
    // presses the button.
    btnShowPageRadars->RaiseCommand(btnShowPageRadars->onCommand, 0, 0, true);
  }
  // Checked again because the command may not have opened the screen. The alert then stays raised
  // and the next refresh tries again.
  if (RadarsShown()) viewer->AcknowledgeRadarAlert();
}

// A page already closed can still be on the stack, and does not count as shown.
bool TPageMap::RadarsShown() {
  for (int i = 0; i < engine->pages.count; i++)
    if (IsScreen(engine->pages[i], "TPageRadars") && !engine->pages[i]->closed) return true;
  return false;
}

bool TPageMap::CurrentSlideHides() {
  const int current = sliderBox->layoutCardIndex;
  // An index outside the slider's children means that no slide is current, so nothing is hidden.
  if (current < 0 || current >= sliderBox->children.count) return false;
  return sliderBox->children[current]->id.Strcmp(kHideTemplateSlide) == 0;
}

// The speed lock compares whole numbers: 30.7 locks at 30. Only the lock it set itself
// (its lock text) is undone; a lock the user set stays.
void TPageMap::RefreshSpeedLock() {
  const float setting = application->engine.config.autoLockSpeed;
  // Zero or a negative setting turns the automatic lock off; written this way, the test rejects a
  // NaN too.
  if (!(setting > 0.0f)) return;
  // Both sides lose their fraction: with a setting of 30.7, a speed of 29.9 becomes 29 and does
  // not lock, while 30.2 becomes 30 and does. A setting of 0.5 becomes 0 and never locks.
  const int limit = static_cast<int>(setting);
  TValCampo speed;
  // A failed reading counts as being below the limit, so it releases a lock that this method set.
  const bool read = application->engine.Retorna_Val_Campo_Global(kCampoVelocidad, speed, false, false);
  const int current = static_cast<int>(speed.number);
  const DString lockText = engine->TranslateText("{H301}");
  if (read && current > 0 && limit > 0 && current >= limit) {
    // An existing lock is left untouched, text included; otherwise a lock set by the user would
    // take on this method's mark and be undone at low speed.
    if (engine->inputLocked) return;
    const DString title = engine->TranslateText("{R232}");
    const DString unlock = engine->TranslateText("{R214}");
    const DString hint = engine->TranslateText("{R204}");
    application->ExecuteCommand(cmdToggleScreenLock, nullptr, 0, &title, lockText, unlock, nullptr, hint);
    engine->lockText = lockText;
  } else if (engine->inputLocked && engine->lockText.Strcmp(lockText.c_str()) == 0) {
    application->ExecuteCommand(cmdUnlock, nullptr, -1);
  }
}

// Mode 1 keeps the strip on slide 1 or 2, mode 2 on slide 1. A slider that never gets
// there (too few slides, or those hidden) stops after one full round.
void TPageMap::AdvanceSliderToStart() {
  // Other values leave the slider free. As this runs at each refresh, a move to a slide outside
  // the wanted ones lasts only until the next one. With four visible slides and mode 2, slide 3
  // takes two steps, through 0 to 1.
  const int mode = application->engine.config.mapSliderStart;
  if (mode != 1 && mode != 2) return;
  auto wanted = [&] {
    const int current = sliderBox->layoutCardIndex;
    return current == 1 || (mode == 1 && current == 2);
  };
  for (int steps = 0; !wanted() && steps < sliderBox->children.count; steps++) sliderBox->ShowNext();
}

// The time label stands aside while the strip in view shows the time already.
bool TPageMap::StripShowsTime() {
  if (!sliderBox->visible || !boxPolivalentDataTemplateContainer->visible) return false;
  const int current = sliderBox->layoutCardIndex;
  if (current < 0 || current >= sliderBox->children.count ||
      sliderBox->children[current] != boxPolivalentDataTemplate)
    return false;
  // Asks the configured layout and not the gadgets in the strip.
  const std::vector<int> ids = StripFieldIds(LayoutInForce(application->engine.config).GetValor());
  return std::find(ids.begin(), ids.end(), kCampoHora) != ids.end();
}

// Hidden slides are left out of both numbers. With four slides, the second hidden and index 2
// current, one visible slide comes before it and three are visible in all, which gives "2/3".
DString TPageMap::SlideCounter() {
  int shown = 0, before = 0;
  for (int i = 0; i < sliderBox->children.count; i++) {
    if (!sliderBox->children[i]->visible) continue;
    if (i < sliderBox->layoutCardIndex) before++;
    shown++;
  }
  DString counter;
  counter << (before + 1) << "/" << shown;
  return counter;
}

void TPageMap::ShowAutoHideMessage(const DString& text) {
  lblAutoHideMessage->label = text;
  boxAutoHideMessage->visible = true;
  // Set anew for each message, so that one replacing another is timed from its own start.
  boxAutoHideMessage->timerStartTick = engine->GetTickCount();
  boxAutoHideMessage->StartTimer();
  Relayout();
  Invalidate();
}

void TPageMap::Notice(const char* key) {
  ShowAutoHideMessage(engine->TranslateText(key));
}

TVectorComandas& TPageMap::ToolBarCommands() {
  return ToolBarListInForce(application->engine);
}

void TPageMap::BuildToolBar() {
  // Emptied first, so that a rebuild does not add the commands a second time.
  tlbMainToolBar->RemoveAllItems();
  TVectorComandas& commands = ToolBarCommands();
  application->BuildMenu(tlbMainToolBar, &commands, 0, "menuItemClicked", 0, 0, 0, true);
  btnChangeViewButtons->visible = commands.Count() > 0;
  Relayout();
}

// The strip's template elements are looked up without report: a skin without them gets
// no strip.
void TPageMap::BuildDataFieldStrip() {
  // The strip's first child is the skin's own container, kept hidden as a pattern. Each rebuild
  // drops the other children, clones the pattern and fills the clone with one item per field.
  const DString layoutText = LayoutInForce(application->engine.config).GetValor();
  const std::vector<int> ids = StripFieldIds(layoutText);
  const int count = static_cast<int>(ids.size());
  TPDAUIEngineElementBox& strip = *boxPolivalentDataTemplate;
  // A layout without entries keeps the strip it has.
  if (layoutText.Length() == 0) {
    Relayout();
    Invalidate();
    return;
  }
  while (strip.children.count > 1) strip.RemoveChild(strip.children[strip.children.count - 1]);
  // Searched for only after the old clones are gone, so that the lookup finds the skin's container
  // and not an earlier copy of it.
  auto* skinContainer = AsBox(strip.FindElementById("boxPolivalentDataContainer", false));
  if (skinContainer != nullptr) {
    auto* container = AsBox(skinContainer->Clone());
    TPDAUIEngineElement* itemTemplate =
        container != nullptr ? container->FindElementById("boxPolivalentDataItemTemplate", false) : nullptr;
    if (container != nullptr) {
      strip.AddChild(container, nullptr, nullptr);
      skinContainer->visible = false;
      container->visible = true;
      container->layout = LayoutTable;
      // With three fields, a maximum height of 110 gives one column of three rows, and 109 gives
      // three columns in one row.
      const bool stacked = container->maximumHeight >= kStackedStripHeight;
      container->layoutColumns = stacked ? 1 : count;
      container->layoutRows = stacked ? count : 1;
      // Selects the form of the field names used as titles: 1 for up to two fields, 2 for three or
      // more.
      const int variant = count <= 2 ? 1 : 2;
      if (itemTemplate != nullptr) {
        for (int id : ids) AddStripItem(*container, *itemTemplate, id, variant);
        // Removed only after the last item is cloned from it; left in, it would take up a cell of
        // the table.
        container->RemoveChild(itemTemplate);
      }
    }
  }
  Relayout();
  Invalidate();
}

// Clones the template and swaps its value box for a live gadget that takes over the box's look and
// position. The title and the units are optional, the value box is not.
void TPageMap::AddStripItem(TPDAUIEngineElementBox& container, TPDAUIEngineElement& itemTemplate, int field,
                            int variant) {
  auto* item = AsBox(itemTemplate.Clone());
  if (item == nullptr) return;
  TPDAUIEngineElement* title = item->FindElementById("lblPolivalentDataItemTitle", false);
  TPDAUIEngineElement* units = item->FindElementById("lblUnits", false);
  TPDAUIEngineElement* value = item->FindElementById("boxPolivalentDataItemValue", false);
  TPDAUIEngineElementBox* host = value != nullptr ? AsBox(value->parent) : nullptr;
  if (host == nullptr) {
    // The clone has not been added to any parent yet, so it must be freed here.
    delete item;
    return;
  }
  if (title != nullptr)
    application->engine.Nombre_Campo(static_cast<TEnumCampo>(field), title->label, variant);
  auto* gadget = new TGadgetPolivalentDataItem(application, field, false);
  gadget->onContextMenuCommand = kDataFieldMenuEvent;
  gadget->border[StateNormal] = value->border[StateNormal];
  gadget->background[StateNormal] = value->background[StateNormal];
  gadget->foreground[StateNormal] = value->foreground[StateNormal];
  gadget->flex = value->flex;
  gadget->font = value->font;
  // This field is shown without title and units, and with fixed margins in place of the skin's.
  if (field == kCampoRumbo) {
    gadget->margin.left = 2;
    gadget->margin.top = 3;
    gadget->margin.right = 0;
    gadget->margin.bottom = 0;
    if (title != nullptr) title->visible = false;
    if (units != nullptr) units->visible = false;
  } else {
    gadget->margin = value->margin;
  }
  // The gadget goes in at the value box's index while that box is still there to give it. The box
  // is removed only now, after the last read of its properties.
  host->InsertChild(gadget, host->IndexOfChild(value), nullptr, nullptr);
  host->RemoveChild(value);
  item->onContextMenuCommand = kDataFieldMenuEvent;
  container.AddChild(item, nullptr, nullptr);
}

// Writes the main slider's index first and then that of the buttons' slider, such as "2|0";
// RestoreSlideTemplate lists its sliders in the same order.
void TPageMap::SaveSlideTemplate() {
  DString text;
  text << sliderBox->layoutCardIndex << "|" << sliderBoxButtons->layoutCardIndex;
  application->engine.config.mapSlideTemplate = text;
}

void TPageMap::RestoreSlideTemplate() {
  TPDAUIEngineElementSliderBox* sliders[] = {sliderBox, sliderBoxButtons};
  const int counts[] = {sliderBox->children.count, sliderBoxButtons->children.count};
  int slides[2];
  // The slide counts go along with the saved text. A negative result for a slider leaves it on the
  // slide it has.
  ReadSlideTemplate(application->engine.config.mapSlideTemplate.GetValor(), counts, slides);
  for (int i = 0; i < 2; i++)
    if (slides[i] >= 0) sliders[i]->layoutCardIndex = slides[i];
  const int current = sliderBox->layoutCardIndex;
  // A restored graph slide with nothing to show is passed over. Slide 0 is not tested.
  if (current > 0 && current < sliderBox->children.count) {
    auto* graph = dynamic_cast<TUserControlGraph*>(sliderBox->children[current]);
    if (graph != nullptr && !graph->HasContent()) sliderBox->ShowNext();
  }
  // strstr gives a position here, so zero or more means found. Such a skin starts on slide 1
  // whatever was saved.
  if (engine->skin.title.strstr("Tandrel") >= 0) sliderBox->layoutCardIndex = 1;
  // Worked out last, because the steps above can still change the slide. Without a landscape skin
  // the container is shown.
  templateContainerShown = !(engine->skin.landscape && CurrentSlideHides());
}

// Mode 1 shows a picture with an optional caption; any other mode empties the box and hides it.
// The result is true in every case.
bool TPageMap::ShowPhotoView(const char* imageFile, const char* caption, int mode) {
  if (boxMainFotoView == nullptr) return true;  // not loaded yet: no photo box to show
  TPDAUIEngineElementBox& box = *boxMainFotoView;
  box.RemoveAllChildren();
  if (mode != 1) {
    box.visible = false;
    Relayout();
    Invalidate();
    return true;
  }
  // In soft full screen the content is still built, but the box stays hidden.
  box.visible = !softFullScreen;
  const DString text = caption != nullptr ? caption : "";
  const int border = box.border[StateNormal].width;
  int captionHeight = 0;
  if (text.Length() > 0) {
    auto* label = new TPDAUIEngineElementLabel();
    label->wordBreak = false;
    label->wordEllipsis = true;
    // The label has a single line, so each line break character becomes a space; a CR LF pair
    // leaves two.
    std::string shown = text.c_str();
    for (char& c : shown)
      if (c == '\n' || c == '\r') c = ' ';
    label->label = shown.c_str();
    label->font = box.font;
    label->foreground[StateNormal] = box.foreground[StateNormal];
    label->flex = 1;
    box.AddChild(label, nullptr, nullptr);
    // Height taken from the picture for the caption's line and the gap below it; it stays 0
    // without a caption.
    captionHeight = box.font.size + box.padding.inner;
  }
  auto* picture = new TPDAUIEngineElementImageBox();
  picture->image = resources.GetImage(imageFile != nullptr ? imageFile : "", true, false);
  // The picture gets what borders, padding and caption leave. With a maximum of 200 by 150, border
  // 1, padding 4 on each side, font size 12 and inner padding 2, that is 200 - 2 - 8 = 190 wide
  // and 150 - 2 - 14 - 8 = 126 high.
  picture->maximumWidth = box.maximumWidth - 2 * border - box.padding.right - box.padding.left;
  picture->maximumHeight =
      box.maximumHeight - 2 * border - captionHeight - box.padding.bottom - box.padding.top;
  picture->imageScale = 1.0f;
  picture->align = AlignCenter;
  picture->pack = AlignCenter;
  box.AddChild(picture, nullptr, nullptr);
  Relayout();
  Invalidate();
  return true;
}

void RegisterMapScreens(TScreenFactory& factory) {
  // The name must match the one TPageMain::HostPage passes to CreateScreen; the page takes no
  // arguments and ignores those given.
  factory.Register("TPageMap", [](TLumtraApp* a, const TScreenArguments&) { return new TPageMap(a); });
}
