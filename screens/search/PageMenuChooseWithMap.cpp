/*
 * Lets the user pick a point on an embedded map and turns it into a place or a bearing. Load
 * creates the map view and puts the engine's viewer into a picking mode; the view, or Enter
 * through the map cursor, then raises "coordSelected", and OnCoordSelected decides whether ok may
 * be pressed. OnOk acts on the purpose and closes with 1, while OnCancel closes with 0. The viewer
 * is shared with the rest of the application, so both ways out return it to normal mode.
 */
#include "screens/search/PageMenuChooseWithMap.h"

#include <cmath>

#include "app/GadgetVisor2D.h"
#include "app/LumtraApp.h"
#include "app/MapCursor.h"
#include "platform/engine/EnumCampo.h"
#include "screens/search/Placeholder.h"
#include "uiengine/Command.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/elements/Box.h"

namespace {

constexpr int kZoomIn = 101, kZoomOut = 102;
constexpr int kPickMode = 20, kBearingMode = 25, kNormalMode = 0;
constexpr int kKeyEnter = 13;

}  // namespace

TPageMenuChooseWithMap::TPageMenuChooseWithMap(TLumtraApp* owner, const DString& pageTitle, int pagePurpose)
    : TLumtraScreen(owner, "TPageMenuChooseWithMap"), title(pageTitle), purpose(pagePurpose) {}

TPageMenuChooseWithMap::~TPageMenuChooseWithMap() = default;

void TPageMenuChooseWithMap::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                                  TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblTitle = FindElementById("lblTitle", true);
  boxGadgetVisor2D = FindElementById("boxGadgetVisor2D", true);
  lblPosition = FindElementById("lblPosition", true);
  btnZoomIn = FindElementById("btnZoomIn", true);
  btnZoomOut = FindElementById("btnZoomOut", true);
  btnOk = FindElementById("btnOk", true);
  btnCancel = FindElementById("btnCancel", true);
  // The box takes ownership through AddChild, so the page must not delete the view. Its command
  // name has to match the one OnEvent tests for.
  mapView = new TGadgetVisor2D(application);
  static_cast<TPDAUIEngineElementBox*>(boxGadgetVisor2D)->AddChild(mapView, nullptr, nullptr);
  mapView->onCommand = "coordSelected";
  mapView->flex = 1;
  btnOk->enabled = false;
  if (title.Length() > 0) lblTitle->label = title;
  TVisor_OrvanePocket* viewer = application->engine.viewer;
  if (purpose == ChooseBearing) {
    if (viewer != nullptr) viewer->SetViewMode(kBearingMode);
    // A bearing can be accepted without picking a point, as OnOk reads it from the engine; the
    // other purposes wait for a point.
    btnOk->enabled = true;
  } else if (viewer != nullptr) {
    viewer->SetViewMode(kPickMode);
  }
  MapCursorForKeyOnlyDevice(this);
  ShowZoomButtons(this, btnZoomIn, btnZoomOut);
}

void TPageMenuChooseWithMap::Paint(IDC& dc, int x, int y) {
  RefreshZoomButtons(this, btnZoomIn, btnZoomOut);
  TLumtraScreen::Paint(dc, x, y);
}

void TPageMenuChooseWithMap::OnMouseWheel(int x, int y, int delta) {
  // An open popup keeps the wheel from moving the map beneath it.
  if (popups.count == 0 && mapView != nullptr) mapView->OnMouseWheel(x, y, delta);
}

void TPageMenuChooseWithMap::OnKeyDown(int key, bool* handled, bool* suppress) {
  if (key != kKeyEnter) {
    TLumtraScreen::OnKeyDown(key, handled, suppress);
    return;
  }
  // The first Enter only brings up the map cursor; the next one picks the point under it.
  if (!IsMapCursorActive(this)) {
    ToggleMapCursor(this);
    Invalidate();
  } else {
    RaiseCommand(DString("coordSelected"), 0, 0, false);
  }
  if (handled != nullptr) *handled = true;
}

bool TPageMenuChooseWithMap::OnEvent(TPDAUIEngineCommand& command) {
  const DString& name = command.name;
  if (name.Strcmp("load") == 0) {
  } else if (name.Strcmp("zoomIn") == 0) {
    Zoom(kZoomIn, command);
  } else if (name.Strcmp("zoomOut") == 0) {
    Zoom(kZoomOut, command);
  } else if (name.Strcmp("coordSelected") == 0) {
    OnCoordSelected();
  } else if (name.Strcmp("ok") == 0) {
    OnOk();
  } else if (name.Strcmp("cancel") == 0) {
    OnCancel();
  } else {
    return TLumtraScreen::OnEvent(command);
  }
  return true;
}

void TPageMenuChooseWithMap::Zoom(int id, const TPDAUIEngineCommand& command) {
  application->ExecuteCommand(id, nullptr, command.elapsedMs);
  Invalidate();
}

void TPageMenuChooseWithMap::OnCoordSelected() {
  if (purpose == ChooseBearing) {
    btnOk->enabled = true;
    Invalidate();
    lblPosition->Invalidate();
    return;
  }
  TVisor_OrvanePocket* viewer = application->engine.viewer;
  // A failed pick disables ok, so a place left from an earlier pick cannot be confirmed by
  // mistake.
  if (viewer == nullptr || !viewer->GetSelectedPos(chosenPlace)) {
    btnOk->enabled = false;
    Invalidate();
    return;
  }
  ShowPosition();
  btnOk->enabled = true;
  Invalidate();
}

// A point the engine cannot name ("...") keeps the label hidden.
void TPageMenuChooseWithMap::ShowPosition() {
  bool wasVisible = lblPosition->visible;
  const DString& street = chosenPlace.calle;
  lblPosition->label = street;
  // Visibility is decided by the street alone, before the number is added, so a number without a
  // street stays hidden. A number of -1 means none; street "Mill Lane" with 12 reads "Mill Lane,
  // 12".
  lblPosition->visible = street.Length() > 0 && !IsPlaceholder(street);
  if (chosenPlace.numero != -1) lblPosition->label << ", " << chosenPlace.numero;
  // The parent is laid out again only when the label appears or disappears, not for each new text.
  if (lblPosition->visible != wasVisible && lblPosition->parent != nullptr) lblPosition->parent->Relayout();
  lblPosition->Invalidate();
}

void TPageMenuChooseWithMap::OnOk() {
  // The command is checked against the button's state here too, as it may arrive by another way
  // than the button.
  if (!btnOk->enabled || closed) return;
  TOrvaneEngineInterface& engine = application->engine;
  chosenPlace.kind = kGeoPuntoMapa;
  if (purpose == ChooseSetHome) engine.SetHomePosition(chosenPlace, true);
  if (purpose == ChooseGoTo) engine.Moving_Map_Goto_Geocode(chosenPlace);
  if (purpose == ChooseBearing) {
    TValCampo value;
    engine.Retorna_Val_Campo_Global(kCampoRumbo, value, false, false);
    // Cut towards zero, not rounded: 359.7 gives 359, whereas rounding would give 360, which the
    // course and distance page refuses.
    bearingValue = static_cast<int32_t>(std::trunc(value.number));
  }
  // The place and the bearing must be set before closing, because the opener reads them on the
  // reply.
  Close(1);
  if (engine.viewer != nullptr) engine.viewer->SetViewMode(kNormalMode);
}

void TPageMenuChooseWithMap::OnCancel() {
  // While the map cursor is on, cancel only turns it off; a second cancel leaves the page.
  if (IsMapCursorActive(this)) {
    ToggleMapCursor(this);
    Invalidate();
    return;
  }
  if (closed) return;
  Close(0);
  if (application->engine.viewer != nullptr) application->engine.viewer->SetViewMode(kNormalMode);
}
