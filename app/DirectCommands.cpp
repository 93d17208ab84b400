// The commands that act without a screen of their own: the page stack, window and screen
// settings, and the engine commands that need work around them. Larger groups live in
// their own files (DirectCommandRows.h).
#include <unordered_map>

#include "app/CommandCall.h"
#include "app/DirectCommandRows.h"
#include "app/Screen.h"
#include "platform/engine/ComandasOrvane.h"
#include "screens/dialogs/MessageBox.h"
#include "uiengine/Command.h"
#include "uiengine/EngineWinCE.h"

namespace {

using Row = int32_t (*)(const TCommandCall& call);
using namespace direct_commands;

constexpr int kNoRoutingMapText = 105;
// The platform's event code of a removed device.
constexpr int kDeviceRemoved = 32772;

// The pointer is dereferenced unchecked, so a command that goes through here needs the UI engine
// to exist already.
TPDAUIEngine& Ui(const TCommandCall& c) {
  return *c.app.uiEngine;
}

// The event carries no sender and lives only for this call, so a page must not keep its address
// once OnEvent has returned.
void Raise(TPDAUIEngineElementPage* page, const char* name) {
  TPDAUIEngineCommand event(nullptr, name);
  page->OnEvent(event);
}

// The map page the root page hosts in its frame.
TPDAUIEngineElementPage* MapPage(TLumtraApp& app) {
  if (app.mainPage == nullptr) return nullptr;
  // The vector does not own what it collects: the elements belong to the root page's tree and must
  // survive the search.
  VectorP<TPDAUIEngineElement> inside(16, 16, false);
  app.mainPage->CollectDescendants(inside, false);
  // Elements that are not pages turn into null in the cast and are passed to AsScreen like that.
  // The first match in collection order wins.
  for (int i = 0; i < inside.count; i++)
    if (TLumtraScreen* map = AsScreen(dynamic_cast<TPDAUIEngineElementPage*>(inside[i]), "TPageMap"))
      return map;
  return nullptr;
}

void ShowBox(const TCommandCall& c, TPageMessageBox* box) {
  ShowCommandMessage(c, box, true);
}

// Returns 1 even when the stack is empty and nobody received the event.
int32_t Cancel(const TCommandCall& c) {
  if (TPDAUIEngineElementPage* top = Ui(c).GetTopPage()) Raise(top, "cancel");
  return 1;
}

int32_t ChangeView(const TCommandCall& c) {
  if (TPDAUIEngineElementPage* map = MapPage(c.app)) Raise(map, "changeView");
  return 0;
}

// Any mode other than full screen counts as "not full screen": from windowed or hidden the command
// goes to full screen, and only from full screen does it go to windowed. The reference points into
// the configuration, so the last assignment changes the stored setting itself.
int32_t ToggleFullScreen(const TCommandCall& c) {
  TintConfig& windowMode = c.app.engine.config.windowMode;
  const int mode = windowMode == WindowModeFullScreen ? WindowModeWindowed : WindowModeFullScreen;
  Ui(c).SetWindowMode(mode, false);
  windowMode = mode;
  c.Answer(true);
  return 0;
}

// Only the bottom page of the stack is asked, whatever lies above it. The answer is true even when
// that page is not the main one and no event was raised.
int32_t FullScreenSoft(const TCommandCall& c) {
  VectorP<TPDAUIEngineElementPage>& stack = Ui(c).pages;
  if (stack.count > 0 && IsScreen(stack[0], "TPageMain")) Raise(stack[0], "showFullScreenSoft");
  c.Answer(true);
  return 0;
}

int32_t ReloadSkinTheme(const TCommandCall& c) {
  c.app.LoadSkinTheme();
  return 0;
}

// The orientation the screen settled on is kept, also when the turn failed.
int32_t RotateScreen(const TCommandCall& c) {
  // Both start at -1, which stands for "not known". If neither has become zero or more after the
  // call, the stored orientation is left as it was.
  int orientation = -1, previous = -1;
  if (!Ui(c).SetScreenOrientation(orientation, previous)) orientation = previous;
  if (orientation >= 0) c.app.engine.config.orientation = orientation;
  return 0;
}

// Reads the scale from the configuration, so the new value must be stored there before the command
// runs.
int32_t ApplyScale(const TCommandCall& c) {
  Ui(c).SetScale(c.app.engine.config.scale);
  return 0;
}

int32_t ApplyKeyboardType(const TCommandCall& c) {
  Ui(c).skin.keyboardLayout = c.app.engine.config.keyboardLayout;
  return 0;
}

int32_t KeepPicture(const TCommandCall& c) {
  if (TVisor_OrvanePocket* viewer = c.app.engine.viewer)
    viewer->ExecuteCommand(cmdKeepPicture, nullptr, 0, nullptr, 0);
  c.app.ShowMessageBox(Ui(c).TranslateText("{R212}").c_str(), "", MessageBoxDoNotWait, 1, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr);
  return 0;
}

// When AskForHomeWhenNone returns true the command ends with 0 and gives no answer here. Otherwise
// the viewer's success goes out twice, as the answer and as the return value; a missing viewer
// counts as failure.
int32_t GoHome(const TCommandCall& c) {
  if (AskForHomeWhenNone(c)) return 0;
  TVisor_OrvanePocket* viewer = c.app.engine.viewer;
  const bool result =
      viewer != nullptr && viewer->ExecuteCommand(cmdGoHome, nullptr, 0, c.TextOrNull(), c.value);
  c.Answer(result);
  return result ? 1 : 0;
}

// The routing map has to load before the viewer is told to route. If it does not, the user gets a
// message and the result is 0. Once it is loaded the result is 1, whatever the viewer returns.
int32_t RouteToSelected(const TCommandCall& c) {
  if (!c.app.engine.Carga_Mapa_Vectorial_Routing(0, nullptr)) {
    ShowBox(
        c, NewMessageBox(c.app, MessageBoxInformation, c.app.engine.Get_Idioma_Movingmap(kNoRoutingMapText)));
    return 0;
  }
  if (TVisor_OrvanePocket* viewer = c.app.engine.viewer)
    viewer->ExecuteCommand(cmdRouteToIt, viewer->datos.selectedElement, 0, c.TextOrNull(), c.value);
  return 1;
}

// Unlike ToggleFullScreen this leaves the configured window mode alone, so hiding the window does
// not replace the mode the user chose.
int32_t Minimize(const TCommandCall& c) {
  Ui(c).SetWindowMode(WindowModeHidden, false);
  c.Answer(true);
  return 0;
}

// Marks a command as handled without doing anything: RunDirectCommand then reports true with
// result 0, whereas an id missing from the table reports false.
int32_t Nothing(const TCommandCall&) {
  return 0;
}

// Any event code other than the removal code is passed on as "not removed". Data is announced as
// modified in both cases.
int32_t StorageCardChanged(const TCommandCall& c) {
  c.app.engine.SD_Changed(ParameterNumber(c.second) == kDeviceRemoved);
  c.app.NotifyDataModified();
  return 0;
}

// The table is built on the first call and reused afterwards. Several ids may share a row, as both
// reset commands do; such a row can tell them apart by the id in the call.
const std::unordered_map<int, Row>& Rows() {
  static const std::unordered_map<int, Row> rows = {
      {cmdCancel, Cancel},
      {cmdChangeView, ChangeView},
      {cmdToggleFullScreen, ToggleFullScreen},
      {cmdChangeNightDay, WithWaitBox},
      {cmdSetModeOnRoad, WithWaitBox},
      {cmdFullScreenSoft, FullScreenSoft},
      {cmdReloadSkinTheme, ReloadSkinTheme},
      {cmdCalibrateTouch, CalibrateTouch},
      {cmdRotateScreen, RotateScreen},
      {cmdApplyScale, ApplyScale},
      {cmdApplyKeyboardType, ApplyKeyboardType},
      {cmdShowRoadbookAlarm, ShowRoadbookAlarm},
      {cmdKeepPicture, KeepPicture},
      {cmdRemoveDataField, RemoveDataField},
      {cmdGoHome, GoHome},
      {cmdRouteToIt, RouteToSelected},
      {cmdUnlock, Unlock},
      {cmdLockedTap, LockedTap},
      {cmdToggleDisplayOff, ToggleDisplayOff},
      {cmdScreenshot, Screenshot},
      {cmdToggleScreenLock, ToggleScreenLock},
      {cmdMinimize, Minimize},
      {cmdResetAll, Reset},
      {cmdResetMenus, Reset},
      {cmdPowerLost, PowerLost},
      {cmdShutdown, ShutdownNotice},
      {cmdBatteryCritical, BatteryCritical},
      {cmdShutdownIfAllowed, ShutdownIfAllowed},
      {cmdACUnplugged, ChargerUnplugged},
      {cmdTrafficEvents, Nothing},
      {cmdBluetooth, Nothing},
      {cmdRadioTuner, Nothing},
      {cmdStorageCardChanged, StorageCardChanged},
  };
  return rows;
}

}  // namespace

// On false `result` is left untouched, so the caller may read it only after true.
bool RunDirectCommand(const TCommandCall& call, int32_t& result) {
  auto row = Rows().find(call.id);
  if (row == Rows().end()) return false;
  result = row->second(call);
  return true;
}
