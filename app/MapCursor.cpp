/*
 * Drives the map cursor and the zoom buttons through the engine viewer's commands. It keeps no
 * state of its own: the viewer is asked for the cursor and zoom state at each call. Where a screen
 * yields no viewer, the cursor counts as inactive, and toggling it or refreshing the buttons does
 * nothing.
 */
#include "app/MapCursor.h"

#include "app/LumtraApp.h"
#include "app/Screen.h"
#include "platform/engine/ComandasOrvane.h"
#include "uiengine/EngineWinCE.h"

namespace {

constexpr int kZoomIn = 101, kZoomOut = 102;

TVisor_OrvanePocket* ViewerOf(TLumtraScreen* screen) {
  return screen != nullptr && screen->application != nullptr ? screen->application->engine.viewer : nullptr;
}

bool CommandEnabled(TVisor_OrvanePocket& viewer, int id) {
  int32_t ignored = 0, tick = 0;
  bool visible = true, enabled = true;
  viewer.GetCommandState(id, ignored, tick, visible, enabled, nullptr);
  return enabled;
}

}  // namespace

bool IsMapCursorActive(TLumtraScreen* screen) {
  TVisor_OrvanePocket* viewer = ViewerOf(screen);
  if (viewer == nullptr) return false;
  int32_t ignored = 0, tick = 0;
  bool visible = true, enabled = true;
  viewer->GetCommandState(cmdMapCursor, ignored, tick, visible, enabled, nullptr);
  return tick != 0;
}

void ToggleMapCursor(TLumtraScreen* screen) {
  if (TVisor_OrvanePocket* viewer = ViewerOf(screen))
    viewer->ExecuteCommandText(cmdMapCursor, 0, nullptr, -1);
}

void MapCursorForKeyOnlyDevice(TLumtraScreen* screen) {
  TPDAUIEngine* ui = screen->application->uiEngine;
  if (ui == nullptr || ui->HasHardwareMouse() || ui->HasHardwareMouseTouchScreen()) return;
  // The command toggles, so running it while the cursor is active would switch it off.
  if (!IsMapCursorActive(screen)) ToggleMapCursor(screen);
}

void ShowZoomButtons(TLumtraScreen* screen, TPDAUIEngineElement* zoomIn, TPDAUIEngineElement* zoomOut) {
  TboolConfig& hide = screen->application->engine.config.hideZoomButtons;
  if (!hide.loaded) hide.ReadVal2();
  // The setting says hide, so its value is inverted; both buttons get the same visibility.
  zoomIn->visible = zoomOut->visible = !hide.GetValor();
}

// Sets only the enabled flags and leaves visibility to ShowZoomButtons. Without a viewer the
// buttons keep their previous flags.
void RefreshZoomButtons(TLumtraScreen* screen, TPDAUIEngineElement* zoomIn, TPDAUIEngineElement* zoomOut) {
  TVisor_OrvanePocket* viewer = ViewerOf(screen);
  if (viewer == nullptr) return;
  zoomIn->enabled = CommandEnabled(*viewer, kZoomIn);
  zoomOut->enabled = CommandEnabled(*viewer, kZoomOut);
}
