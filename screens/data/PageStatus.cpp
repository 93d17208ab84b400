/*
 * Polls the engine and the device once a second and writes the results into the page's bars,
 * labels and buttons. Load finds the elements, places the buttons, fills the page and starts the
 * timer, in that order because the later steps use the element pointers. Refresh runs the Show
 * methods, one for each box, before a single layout and repaint. The settings screens are opened
 * with a reply command that comes back through OnEvent and leads to Refresh again. Whether a track
 * is being recorded is not stored here but asked of the viewer each time.
 */
#include "screens/data/PageStatus.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/LumtraApp.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/EnumCampo.h"
#include "platform/engine/ValCampo.h"
#include "platform/engine/Visor.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/ProgressBar.h"

namespace {

// A battery level the device reports when it cannot tell.
constexpr int kUnknownBattery = 255;
// The answer of GetBrightness that stands for no level: the bar then shows 0 and the label stays
// empty.
constexpr int kNoBrightness = -1;
constexpr int kTrackButtonsDisabled = 3;
const char kRefreshReply[] = "refresh";

// A setting that is not loaded yet is read before its value is returned. The parameter is a plain
// reference, so the loading acts on the configuration's own setting and not on a copy.
template <class Setting>
auto Read(Setting& setting) {
  if (!setting.loaded) setting.ReadVal2();
  return setting.GetValor();
}

DString Percent(int value) {
  DString text;
  text << value << " %";
  return text;
}

}  // namespace

TPageStatus::TPageStatus(TLumtraApp* owner) : TLumtraScreen(owner, "TPageStatus") {}

TPageStatus::~TPageStatus() = default;

void TPageStatus::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
                       TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  FindElements();
  // The || binds tighter than the ?:, so either kind of pointing device puts the focus on
  // btnCancel; with neither it starts on btnSatellite.
  if (focusToFirstVisibleElementOnLoad)
    SetFocus(engine->HasHardwareMouse() || engine->HasHardwareMouseTouchScreen() ? btnCancel : btnSatellite,
             true);
  PlaceButtons();
  Refresh();
  timerInterval = kRefreshMs;
  StartTimer();
}

void TPageStatus::FindElements() {
  boxBattery = FindElementById("boxBattery", true);
  pgbBattery = static_cast<TPDAUIEngineElementProgressBar*>(FindElementById("pgbBattery", true));
  lblBattery = FindElementById("lblBattery", true);
  pgbVolume = static_cast<TPDAUIEngineElementProgressBar*>(FindElementById("pgbVolume", true));
  lblVolume = FindElementById("lblVolume", true);
  imgVolumeMuted = FindElementById("imgVolumeMuted", true);
  boxBrightness = FindElementById("boxBrightness", true);
  pgbBrightness = static_cast<TPDAUIEngineElementProgressBar*>(FindElementById("pgbBrightness", true));
  lblBrightness = FindElementById("lblBrightness", true);
  pgbSatellite = static_cast<TPDAUIEngineElementProgressBar*>(FindElementById("pgbSatellite", true));
  btnSatellite = FindElementById("btnSatellite", true);
  lblSatellite = FindElementById("lblSatellite", true);
  boxTrack = FindElementById("boxTrack", true);
  btnTrackRecord = FindElementById("btnTrackRecord", true);
  btnTrackPause = FindElementById("btnTrackPause", true);
  btnCancel = FindElementById("btnCancel", true);
  btnMap = FindElementById("btnMap", true);
}

// Over the root page the map is one step away; over the speed-camera screen the way back
// is that screen.
void TPageStatus::PlaceButtons() {
  VectorP<TPDAUIEngineElementPage>& pages = engine->pages;
  // With no page below, the visibility the skin gave both buttons stays.
  if (pages.count <= 1) return;
  // Works whether or not this page is already on the stack. With two pages and this one on top,
  // the page below is slot 0; if this one has not been added yet, it is the top one, slot 1.
  TPDAUIEngineElementPage* below =
      pages[pages.count - 1] == this ? pages[pages.count - 2] : pages[pages.count - 1];
  if (IsScreen(below, "TPageMain")) {
    btnMap->visible = true;
    btnCancel->visible = false;
    return;
  }
  btnCancel->visible = true;
  btnMap->visible = !IsScreen(below, "TPageRadars");
}

void TPageStatus::OnTimer() {
  // A tick that arrives after closing is ignored.
  if (!closed) Refresh();
}

void TPageStatus::Refresh() {
  ShowBattery();
  ShowVolume();
  ShowBrightness();
  ShowReception();
  ShowTrack();
  // Has to follow the Show methods, since they hide and show whole boxes.
  Relayout();
  Invalidate();
}

void TPageStatus::ShowBattery() {
  if (Read(application->engine.config.hideBattery)) {
    boxBattery->visible = false;
    return;
  }
  boxBattery->visible = true;
  TValCampo value;
  application->engine.Retorna_Val_Campo_Global(kCampoBateria, value, true, false);
  // The sign tells the power source and the size tells the level: -80 runs the animation and is
  // labelled "80 %", while 75.9 stops it and shows 75. Zero takes the animated branch too.
  const int level = std::abs(static_cast<int>(std::trunc(value.number)));
  // On external power the bar runs its own animation instead of a level.
  if (value.number <= 0) {
    // Refresh comes by every second, so an animation already running is left alone and not started
    // again.
    if (!pgbBattery->timerRunning) pgbBattery->StartTimer();
  } else {
    pgbBattery->StopTimer();
    pgbBattery->value = level;
  }
  lblBattery->label = level == kUnknownBattery ? DString() : Percent(level);
}

void TPageStatus::ShowVolume() {
  const int volume = engine->GetSoundVolume();
  pgbVolume->value = volume;
  lblVolume->label = Percent(volume);
  imgVolumeMuted->visible = engine->GetSoundMute();
}

void TPageStatus::ShowBrightness() {
  if (Read(application->engine.config.hideBrightness)) {
    boxBrightness->visible = false;
    return;
  }
  const int brightness = engine->GetBrightness();
  pgbBrightness->value = brightness == kNoBrightness ? 0 : brightness;
  lblBrightness->label = brightness == kNoBrightness ? DString() : Percent(brightness);
  boxBrightness->visible = true;
}

void TPageStatus::ShowReception() {
  TValCampo value;
  application->engine.Retorna_Val_Campo_Global(kCampoCobertura, value, true, false);
  // Limited to the bar's range before the conversion to int: 104.7 becomes 100, -3 becomes 0 and
  // 62.9 becomes 62.
  const int reception = static_cast<int>(std::clamp(std::trunc(value.number), 0.0, 100.0));
  pgbSatellite->value = reception;
  lblSatellite->label = Percent(reception);
}

void TPageStatus::ShowTrack() {
  TConfiguracion& config = application->engine.config;
  if (Read(config.hideTrack)) {
    boxTrack->visible = false;
    return;
  }
  boxTrack->visible = true;
  const bool recording = Recording();
  // The two buttons mirror one state, so exactly one of them is pressed; without a viewer that is
  // the pause button.
  btnTrackRecord->pressed = recording;
  btnTrackPause->pressed = !recording;
  // This mode greys both buttons but leaves the box and its pressed state in view, unlike
  // hideTrack, which removes the box.
  const bool enabled = Read(config.trackButtonsMode) != kTrackButtonsDisabled;
  btnTrackRecord->enabled = enabled;
  btnTrackPause->enabled = enabled;
}

// The state is read from the tick the viewer would put beside the record command; the other
// results are required by the call and dropped.
bool TPageStatus::Recording() {
  TVisor_OrvanePocket* viewer = application->engine.viewer;
  if (viewer == nullptr) return false;
  int32_t showCheck = 0, tick = 0;
  bool visible = true, enabled = true;
  viewer->GetCommandState(cmdRecordTrack, showCheck, tick, visible, enabled, "0");
  return tick != 0;
}

void TPageStatus::RunWithRefresh(int command) {
  // The reply is addressed to this page, so OnEvent receives it under the name "refresh" and
  // updates the values the opened screen may have changed.
  TPDAUIEngineCommand reply(this, kRefreshReply);
  application->ExecuteCommand(command, &reply, -1);
}

void TPageStatus::Record(bool on) {
  // The command is sent only when the state differs, so pressing record during a recording does
  // not send it again. The refresh below runs either way and sets the buttons from the real state.
  if (Recording() != on) {
    DString parameter(on ? "1" : "0");
    application->ExecuteCommand(cmdRecordTrack, nullptr, -1, &parameter);
  }
  // Tested after the command has run, in case the page was closed meanwhile.
  if (!closed) Refresh();
}

bool TPageStatus::OnEvent(TPDAUIEngineCommand& command) {
  if (Is(command, "load")) {
  } else if (Is(command, "showPageBattery")) {
    RunWithRefresh(cmdAutonomySettings);
  } else if (Is(command, "showPageVolume")) {
    RunWithRefresh(cmdAudioSettings);
  } else if (Is(command, "showPageBrightness")) {
    RunWithRefresh(cmdBrightnessSettings);
  } else if (Is(command, "showPageSatellites")) {
    RunWithRefresh(cmdShowSatellites);
  } else if (Is(command, kRefreshReply)) {
    if (!closed) Refresh();
  } else if (Is(command, "trackRecord")) {
    Record(true);
  } else if (Is(command, "trackPause")) {
    Record(false);
  } else if (Is(command, "gotoMap")) {
    if (!closed) Close(1);
  } else if (Is(command, "cancel")) {
    if (!closed) Close(0);
  } else {
    return TLumtraScreen::OnEvent(command);
  }
  command.handled = true;
  return true;
}
