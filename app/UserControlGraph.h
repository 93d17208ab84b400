// The profile graph of the current track or of the route, drawn by the engine's graph
// frames in the control's content, with zoom buttons while the car is on the graph.
#pragma once

#include "app/LumtraUserControl.h"
#include "platform/engine/painters/FrameGraficasInferior.h"

class TElementoGPS;

class TUserControlGraph : public TLumtraUserControl {
 public:
  enum Kind { Track = 0, Route = 1, RouteElseTrack = 2 };

  // `element` is the track to show (null: the one the drive records); `currentTrack` marks
  // it as the one being driven.
  TUserControlGraph(TLumtraApp* application, int kind, TElementoGPS* element, bool currentTrack);
  ~TUserControlGraph() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool HasContent() override;
  void Paint(IDC& dc, int x, int y) override;
  void OnMouseDown(int x, int y, int button, int a, int b) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  void ZoomIn();
  void ZoomOut();
  // The frame of the kind in force; null before the route-else-track kind is resolved.
  TFrameGraficasInferior* CurrentFrame();

  TPDAUIEngineElement* zoomInButton = nullptr;   // "btnGraphZoomIn"
  TPDAUIEngineElement* zoomOutButton = nullptr;  // "btnGraphZoomOut"
  TFrameGraficasInferior_Track trackFrame;
  TFrameGraficasInferior_Ruta routeFrame;
  int kind;
  int currentKind;
  TElementoGPS* element;  // not owned
  bool currentTrack;

 private:
  void ColourFrame(TFrameGraficasInferior& frame);
  void PaintButtons(IDC& dc, int x, int y);
};
