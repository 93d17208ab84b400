// The profile graph of one track or route on a page of its own.
#pragma once

#include "app/Screen.h"

class TElementoGPS;
class TPDAUIEngineElement;
class TUserControlGraph;

class TPageTrackGraph : public TLumtraScreen {
 public:
  // The track or route must live as long as the page.
  TPageTrackGraph(TLumtraApp* application, TElementoGPS* trackOrRoute);
  ~TPageTrackGraph() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override { return OnViewOnlyEvent(command); }

  TElementoGPS* element;  // not owned
  bool currentTrack = false;
  TPDAUIEngineElement* lblTitle = nullptr;
  TPDAUIEngineElement* boxContainer = nullptr;
  TUserControlGraph* graph = nullptr;  // owned by boxContainer
};
