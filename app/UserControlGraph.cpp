/*
 * Draws a profile graph through one of two frames, one for the track and one for the route, and
 * overlays zoom buttons on it. Load has to run first: it finds the buttons and gives both frames
 * the engine's world and the theme's colours. Each Paint asks HasContent, which settles the frame
 * in force in currentKind; the zoom methods then act on that same frame. Zoom commands end in a
 * repaint, which also brings the buttons' enabled state up to date.
 */
#include "app/UserControlGraph.h"

#include "app/ElementRects.h"
#include "app/LumtraApp.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/SkinSettings.h"

TUserControlGraph::TUserControlGraph(TLumtraApp* owner, int graphKind, TElementoGPS* shown, bool driven)
    : TLumtraUserControl(owner, "usercontrolGraph"),
      kind(graphKind),
      currentKind(graphKind),
      element(shown),
      currentTrack(driven) {}

// The frames are members: the route frame goes first, then the track frame, then the base.
TUserControlGraph::~TUserControlGraph() = default;

void TUserControlGraph::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                             TPDAUIEngineElement* parentElement, TPDAUIEngineXml* node, TFicheroKDX* stream) {
  TLumtraUserControl::Load(owner, pageArgument, parentElement, node, stream);
  zoomInButton = Child("btnGraphZoomIn");
  zoomOutButton = Child("btnGraphZoomOut");
  trackFrame.Inicializa(&application->engine.Mundo());
  trackFrame.trackActual = currentTrack;
  // A null element is not passed on, so the frame keeps the one it has.
  if (element != nullptr) trackFrame.elemento = element;
  routeFrame.Inicializa(&application->engine.Mundo());
  ColourFrame(trackFrame);
  ColourFrame(routeFrame);
}

// A colour the theme does not name leaves the frame's own.
void TUserControlGraph::ColourFrame(TFrameGraficasInferior& frame) {
  if (engine == nullptr) return;
  // Each row pairs a theme name with the address of a frame's colour, so the lookup writes
  // straight into the frame.
  TPDAUIEngineTheme& theme = engine->skin.firstTheme;
  const struct {
    const char* name;
    TColorIG* member;
  } colours[] = {{"chart.background", &frame.colorFondo}, {"chart.axes", &frame.colorEjes},
                 {"chart.rejilla", &frame.colorRejilla},  {"chart.fill", &frame.colorRelleno},
                 {"chart.text", &frame.colorTexto},       {"chart.graph", &frame.colorGrafica}};
  for (const auto& colour : colours) theme.GetStockColor(colour.name, *colour.member);
}

// RouteElseTrack itself matches neither test, so zooming before the first HasContent does nothing.
TFrameGraficasInferior* TUserControlGraph::CurrentFrame() {
  if (currentKind == Track) return &trackFrame;
  if (currentKind == Route) return &routeFrame;
  return nullptr;
}

// Chooses afresh on every call from `kind`, which stays unchanged, so a route that appears or goes
// away switches the frame. With kind 2 and no route, currentKind becomes 0 and the track frame is
// asked for data.
bool TUserControlGraph::HasContent() {
  currentKind = kind;
  if (kind == RouteElseTrack) currentKind = routeFrame.HayRuta() ? Route : Track;
  TFrameGraficasInferior* frame = CurrentFrame();
  return frame != nullptr && frame->HasData();
}

void TUserControlGraph::Paint(IDC& dc, int x, int y) {
  TRectIG outer = OuterRect(*this, x, y);
  TRectIG backgroundRect = outer;
  TPDAUIEngineBackground::InsetForBorder(backgroundRect, border[StateNormal]);
  background[StateNormal].Paint(dc, backgroundRect);
  border[StateNormal].Paint(dc, outer);
  if (!HasContent()) return;
  TRectIG content = ContentRect(*this, x, y);
  // The inset is in plain pixels, while the height limit follows the skin's scale.
  if (height > Scaled(50)) {
    content.left += 2;
    content.right -= 2;
    content.bottom += 1;
  }
  bool onGraph = false;
  TFrameGraficasInferior* frame = CurrentFrame();
  if (frame != nullptr && frame->HasData()) {
    zoomInButton->enabled = frame->CanZoomDins();
    zoomOutButton->enabled = frame->CanZoomFora();
    onGraph = frame->Has_Current_Position();
    frame->Prepare();
    frame->Paint(dc, content, true, SkinScale());
  }
  // A height above Scaled(50) but not above Scaled(70) gets the inset graph without buttons.
  if (onGraph && height > Scaled(70)) {
    PaintButtons(dc, x, y);
    return;
  }
  // The frame may have enabled the buttons above; as they are not painted here, they are disabled
  // again.
  zoomInButton->enabled = zoomOutButton->enabled = false;
}

// The box paints the buttons over the graph with the control's own background left out.
void TUserControlGraph::PaintButtons(IDC& dc, int x, int y) {
  // The whole background is kept and put back, or the next Paint would have none to draw under the
  // graph.
  TPDAUIEngineBackground own = background[StateNormal];
  background[StateNormal].kind = BackgroundNone;
  TLumtraUserControl::Paint(dc, x, y);
  background[StateNormal] = own;
}

// A press repaints the control unless the map has a context menu pending. Then the map gets the
// point relative to the control and the command gets it on the screen: with the control at screen
// left 40, x = 10 is stored as 10 and sent as 50.
void TUserControlGraph::OnMouseDown(int x, int y, int, int, int) {
  TVisor_OrvanePocket* viewer = application->engine.viewer;
  if (viewer == nullptr || !viewer->Mapa().contextMenuPending) {
    Invalidate();
    return;
  }
  world::MapState& map = viewer->Mapa();
  map.contextMenuPending = false;
  map.contextMenuX = x;
  map.contextMenuY = y;
  TRectIG screen = GetScreenRect();
  RaiseCommand(onContextMenuCommand, screen.left + x, screen.top + y, true);
}

void TUserControlGraph::ZoomIn() {
  if (TFrameGraficasInferior* frame = CurrentFrame()) frame->ZoomIn();
}

void TUserControlGraph::ZoomOut() {
  if (TFrameGraficasInferior* frame = CurrentFrame()) frame->ZoomOut();
}

bool TUserControlGraph::OnEvent(TPDAUIEngineCommand& command) {
  if (command.name.Strcmp("zoomIn") == 0) {
    ZoomIn();
  } else if (command.name.Strcmp("zoomOut") == 0) {
    ZoomOut();
  } else {
    return TLumtraUserControl::OnEvent(command);
  }
  Invalidate();
  return true;
}
