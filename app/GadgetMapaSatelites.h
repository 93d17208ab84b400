// The satellite sky plot: the sky picture with every satellite the receiver tracks placed
// by elevation and azimuth (north up, the zenith in the middle) and labelled with its
// number, highlighted when it is used in the fix.
#pragma once

#include "base/DString.h"
#include "uiengine/elements/Canvas.h"

class TDibIG;
class TLumtraApp;
class TMapaSatelites;
struct TSateliteGPS;

class TGadgetMapaSatelites : public TPDAUIEngineElementCanvas {
 public:
  explicit TGadgetMapaSatelites(TLumtraApp* application);
  ~TGadgetMapaSatelites() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void Paint(IDC& dc, int x, int y) override;

  // Where a satellite's label is centred, for a plot centred at (cx, cy) of radius r.
  static TPointIG SkyPoint(const TSateliteGPS& satellite, int cx, int cy, int r);
  // A satellite's number as its label shows it: two digits at least ("07").
  static DString Label(int number);

  TLumtraApp* application;                 // not owned
  TMapaSatelites* satelliteMap = nullptr;  // the owner's; set before the first paint
  TDibIG* satelliteImage = nullptr;        // "pageSatellitesSkySatellite", under each label

 private:
  void PaintSky(IDC& dc, const TRectIG& outer);
  void PaintSatellite(IDC& dc, const TSateliteGPS& satellite, int cx, int cy, int r);
};
