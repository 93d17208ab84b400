/*
 * Fills the page's container box with one graph control for the given track or route, all of it
 * set up during Load.
 */
#include "screens/data/PageTrackGraph.h"

#include "app/UserControlGraph.h"
#include "uiengine/elements/Box.h"

TPageTrackGraph::TPageTrackGraph(TLumtraApp* owner, TElementoGPS* trackOrRoute)
    : TLumtraScreen(owner, "TPageTrackGraph"), element(trackOrRoute) {}

TPageTrackGraph::~TPageTrackGraph() = default;

void TPageTrackGraph::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                           TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblTitle = FindElementById("lblTitle", true);
  boxContainer = FindElementById("boxContainer", true);
  // currentTrack is handed over here, so a caller must set it after construction and before Load.
  graph = new TUserControlGraph(application, TUserControlGraph::Track, element, currentTrack);
  static_cast<TPDAUIEngineElementBox*>(boxContainer)->AddChild(graph, nullptr, nullptr);
  graph->flex = 1;
}
