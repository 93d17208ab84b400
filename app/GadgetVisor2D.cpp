/*
 * Connects the engine's map viewer to the screen layout. Events arrive in the view's own
 * coordinates and are shifted by screenRect, which SetBounds records, so they are right only after
 * a layout. The viewer is fetched again for each use and may be missing, which each handler has to
 * allow for. Presses, moves and releases share pointerMoved to tell a drag from a tap.
 */
#include "app/GadgetVisor2D.h"

#include "app/ElementRects.h"
#include "app/LumtraApp.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/IDC.h"
#include "platform/engine/StringNomFitx.h"
#include "uiengine/Engine.h"

namespace {

constexpr int kPrimary = StylusLeft;

}  // namespace

TGadgetVisor2D::TGadgetVisor2D(TLumtraApp* owner) : application(owner) {
  onContextMenuCommand = "";
  isFocusable = true;
}

TGadgetVisor2D::~TGadgetVisor2D() = default;

void TGadgetVisor2D::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                          TPDAUIEngineElement* parentElement, TPDAUIEngineXml* node, TFicheroKDX* stream) {
  TPDAUIEngineElementCanvas::Load(owner, pageArgument, parentElement, node, stream);
}

TVisor_OrvanePocket* TGadgetVisor2D::Viewer() {
  return application->engine.viewer;
}

TPointIG TGadgetVisor2D::ScreenPoint(int x, int y) const {
  return TPointIG(x + screenRect.left, y + screenRect.top);
}

void TGadgetVisor2D::Paint(IDC& dc, int x, int y) {
  TPDAUIEngineElementCanvas::Paint(dc, x, y);
  TRectIG inner = ContentRect(*this, x, y);
  // The scale is cut to a whole number: 1.5 gives 1.
  dc.scale = static_cast<int>(engine->skin.scale);
  if (TVisor_OrvanePocket* viewer = Viewer()) viewer->RepintateI(dc, &inner, engine->quickRepaint);
  // The quick flag serves a single paint. It is cleared even when there was no viewer to draw, so
  // it must be set again for each quick repaint.
  engine->quickRepaint = false;
}

void TGadgetVisor2D::SetBounds(int x, int y, int w, int h) {
  TPDAUIEngineElementCanvas::SetBounds(x, y, w, h);
  // Taken after the base has set the bounds, and kept even when the check below ends the method,
  // because the event handlers need it. With an empty view or no viewer, the engine is not told a
  // new car position.
  screenRect = GetScreenRect();
  TVisor_OrvanePocket* viewer = Viewer();
  if (screenRect.Width() < 1 || screenRect.Height() < 1 || viewer == nullptr || engine == nullptr) return;
  TPointIG first, own;
  OwnPositionPoints(screenRect, OwnPositionEntry(*viewer), engine->skin.landscape, first, own);
  application->engine.SetPixelPosMobile(first, own);
}

const DString& TGadgetVisor2D::OwnPositionEntry(TVisor_OrvanePocket& viewer) {
  int32_t ignored = 0, tick = 0;
  bool visible = true, enabled = true;
  viewer.GetCommandState(cmd3DView, ignored, tick, visible, enabled, nullptr);
  const TPDAUIEngineSkinSettings& skin = engine->skin;
  // Of the state read above only tick counts: nonzero selects the 3D entries. The result refers
  // into the skin's settings and is not a copy.
  if (tick != 0) return mapOnly ? skin.carMapPosition3DFullScreen : skin.carMapPosition3D;
  return mapOnly ? skin.carMapPositionFullScreen : skin.carMapPosition;
}

void TGadgetVisor2D::OwnPositionPoints(const TRectIG& rect, const DString& entry, bool landscape,
                                       TPointIG& first, TPointIG& own) {
  Vector<DString> parts(4, 4);
  entry.Separa_En_Palabras(";", parts, 0, false, entry.GetCodepage());
  own = TPointIG(0, 0);
  if (parts.count == 4) {
    int px = parts[landscape ? 2 : 0].atoi();
    int py = parts[landscape ? 3 : 1].atoi();
    // Multiplying before dividing keeps the whole-number percentages exact enough. For
    // "50;75;30;60" in landscape on an 800 by 480 rectangle at (0, 0), the car is at (240, 288)
    // and the first point at (240, 240).
    own = TPointIG(rect.left + px * (rect.right - rect.left) / 100,
                   rect.top + py * (rect.bottom - rect.top) / 100);
  }
  first = TPointIG(own.x, rect.top + (rect.bottom - rect.top) / 2);
}

void TGadgetVisor2D::OnMouseDown(int x, int y, int button, int a, int) {
  TPointIG at = ScreenPoint(x, y);
  pointerMoved = false;
  TVisor_OrvanePocket* viewer = Viewer();
  if (viewer == nullptr) return;
  world::MapState& map = viewer->Mapa();
  // The engine asked for the context menu: the next primary press opens it.
  if (button == kPrimary && map.contextMenuPending) {
    // This press goes to the menu alone: the viewer gets no MouseDown and onCommand is not raised.
    // OnLongPress clears the pending mark, unless the point is (0, 0).
    bool handled = false;
    OnLongPress(x, y, &handled);
    return;
  }
  map.pointerX = at.x;
  map.pointerY = at.y;
  // The viewer counts buttons one higher than the events do, here and in the move and release
  // handlers.
  viewer->MouseDown(at.x, at.y, button + 1, static_cast<double>(a));
  if (button == kPrimary) RaiseCommand(onCommand, 0, 0, false);
  Invalidate();
}

void TGadgetVisor2D::OnMouseMove(int x, int y, int button, bool* handled, int a, int) {
  pointerMoved = true;
  TPointIG at = ScreenPoint(x, y);
  if (TVisor_OrvanePocket* viewer = Viewer())
    viewer->MouseMove(at.x, at.y, button + 1, static_cast<double>(a));
  if (handled != nullptr) *handled = true;
  Invalidate();
}

bool TGadgetVisor2D::OnMouseUp(int x, int y, int button, bool* moved) {
  TPointIG at = ScreenPoint(x, y);
  if (TVisor_OrvanePocket* viewer = Viewer()) {
    viewer->Mapa().pointerX = at.x;
    viewer->Mapa().pointerY = at.y;
    viewer->MouseUp(at.x, at.y, button + 1);
  }
  Invalidate();
  // Reports a drag, for the primary button only. A single move since the press is enough, and a
  // wheel turn counts too. The flag is read before the reset that readies it for the next gesture.
  if (moved != nullptr) *moved = button == kPrimary && pointerMoved;
  pointerMoved = false;
  return false;
}

// A point below the view (as a wheel on the page under it can give) zooms about the view's
// middle row.
void TGadgetVisor2D::OnMouseWheel(int x, int y, int delta) {
  TPointIG at = ScreenPoint(x, y);
  pointerMoved = true;
  // In a view from 40 to 440, a wheel at row 460 zooms about row 240. The column is kept.
  if (at.y > screenRect.bottom) at.y = screenRect.top + screenRect.Height() / 2;
  application->engine.ZoomWheel(-delta, at);
  Invalidate();
}

void TGadgetVisor2D::OnDoubleClick(int x, int y, double) {
  TboolConfig& enabledSetting = application->engine.config.mapDoubleClickEnabled;
  if (!enabledSetting.loaded) enabledSetting.ReadVal2();
  TVisor_OrvanePocket* viewer = Viewer();
  if (!enabledSetting.GetValor() || viewer == nullptr) return;
  TPointIG at = ScreenPoint(x, y);
  viewer->MouseDblClick(at.x, at.y);
}

// The handlers read the position from the viewer's pointer, not from the event.
bool TGadgetVisor2D::OnLongPress(int x, int y, bool* handled) {
  pressed = true;
  TPointIG at = ScreenPoint(x, y);
  TVisor_OrvanePocket* viewer = Viewer();
  // The screen point (0, 0) is not taken as a position: the viewer's pointer stays where it was,
  // but the menu command is still raised. Otherwise the pointer must be set before that command,
  // whose handlers read it.
  if (viewer != nullptr && !(at.x == 0 && at.y == 0)) {
    world::MapState& map = viewer->Mapa();
    map.contextMenuPending = false;
    map.pointerX = at.x;
    map.pointerY = at.y;
  }
  RaiseCommand(onContextMenuCommand, at.x, at.y, false);
  if (handled != nullptr) *handled = true;
  pressed = false;
  return true;
}

void TGadgetVisor2D::OnDropFiles(Vector<DString>& files, int x, int y) {
  // Room for at least one name is asked for even when nothing was dropped, and the engine is then
  // called with an empty list.
  Vector<TStringNomFitx> names(files.count > 0 ? files.count : 1, 4);
  for (int i = 0; i < files.count; i++) {
    TStringNomFitx name(files[i]);
    names.Inserta(&name);
  }
  TPointIG at = ScreenPoint(x, y);
  application->engine.Abre_Archivos(names, &at, true);
}
