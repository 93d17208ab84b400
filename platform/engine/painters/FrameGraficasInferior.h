// The profile graphs of the map screen: elevation over distance of a track
// (TFrameGraficasInferior_Track) or of the route being driven (TFrameGraficasInferior_Ruta),
// with the car's place marked when it lies on the graph.
//
// Zoom steps: step 0 shows the whole length, each step in halves the distance shown, down
// to no less than 200 m. The part shown is centred on the car when it is on the graph and
// otherwise stays where it was. Elevations are scaled to round steps that hold the part
// shown; a flat graph still gets one step of height.
//
// A frame reads the engine's data afresh whenever the engine clock has moved, so the
// queries answer for the moment they are asked.
#pragma once

#include <vector>

#include "platform/engine/DibIG.h"
#include "platform/engine/EngineWorld.h"
#include "platform/engine/IDC.h"

class TElementoGPS;

class TFrameGraficasInferior {
 public:
  TFrameGraficasInferior() = default;
  virtual ~TFrameGraficasInferior() = default;
  TFrameGraficasInferior(const TFrameGraficasInferior&) = delete;
  TFrameGraficasInferior& operator=(const TFrameGraficasInferior&) = delete;

  // The engine's data store: the facade's demo world (TOrvaneEngineInterface::Mundo()).
  virtual void Inicializa(TMundoDemo* datos);
  virtual bool HasData();
  // Works out the part shown and its scales for the next Paint.
  virtual void Prepare();
  // Paints the graph into the rectangle, over the background colour when `conFondo`;
  // `escala` is the screen's scale (line widths, text, margins).
  virtual void Paint(IDC& idc, const TRectIG& rect, bool conFondo, float escala);
  virtual void ZoomIn();
  virtual void ZoomOut();

  bool HayRuta();
  bool CanZoomDins();
  bool CanZoomFora();
  bool Has_Current_Position();

  TColorIG colorFondo = TColorIG::FromRGB(0xFF, 0xFF, 0xFF);
  TColorIG colorEjes = TColorIG::FromRGB(0x45, 0x5A, 0x64);
  TColorIG colorRejilla = TColorIG::FromRGB(0xDD, 0xE3, 0xE6);
  TColorIG colorRelleno = TColorIG::FromRGB(0xA5, 0xD6, 0xA7);
  TColorIG colorTexto = TColorIG::FromRGB(0x37, 0x47, 0x4F);
  TColorIG colorGrafica = TColorIG::FromRGB(0x2E, 0x7D, 0x32);

  // What the last Prepare settled, for the screens' tests: the zoom step, the distances
  // shown (metres along), the elevations the height spans, and the area inside the
  // scales that the last Paint drew the graph into.
  int NivelZoom() const { return level_; }
  double Desde() const { return from_; }
  double Hasta() const { return to_; }
  double AltMin() const { return low_; }
  double AltMax() const { return high_; }
  TRectIG AreaGrafica() const { return area_; }
  // The car's place along the graph now (metres); meaningful with Has_Current_Position.
  double Posicion();

 protected:
  struct Punto {
    double dist;  // metres from the first point
    double alt;   // metres
  };
  // The points shown and the car's place along them (false when it is not on them).
  virtual bool LeePerfil(world::WorldEngine& motor, uint32_t tick, std::vector<Punto>& puntos,
                         double& posicion) = 0;
  TMundoDemo* datos_ = nullptr;

 private:
  void Refresh();
  int MaxLevel() const;
  double Length() const { return points_.empty() ? 0.0 : points_.back().dist; }
  double AltAt(double d) const;
  void Scales();
  TRectIG PlotArea(IDC& idc, const TRectIG& rect, float escala, bool& labels);
  void PaintGrid(IDC& idc, const TRectIG& rect, const TRectIG& area, float escala, bool labels);
  void PaintGround(IDC& idc, const TRectIG& area);
  void PaintProfile(IDC& idc, const TRectIG& area, float escala);
  float X(const TRectIG& area, double d) const;
  float Y(const TRectIG& area, double alt) const;

  std::vector<Punto> points_;
  bool read_ = false;
  uint32_t readTick_ = 0;
  bool onGraph_ = false;
  double position_ = 0.0;
  int level_ = 0;
  double centre_ = -1.0;
  double from_ = 0.0, to_ = 0.0, low_ = 0.0, high_ = 0.0, altStep_ = 10.0, distStep_ = 100.0;
  TRectIG area_;
  TDibIG canvas_;
};

// A track's profile: the given element (a track or route element), else the track the
// demo drive records.
class TFrameGraficasInferior_Track : public TFrameGraficasInferior {
 public:
  TElementoGPS* elemento = nullptr;
  // The track is the one being driven: the car's place is marked when it lies on it.
  bool trackActual = false;

 protected:
  bool LeePerfil(world::WorldEngine& motor, uint32_t tick, std::vector<Punto>& puntos,
                 double& posicion) override;
};

// The profile of the route the car is being guided along, while there is one.
class TFrameGraficasInferior_Ruta : public TFrameGraficasInferior {
 protected:
  bool LeePerfil(world::WorldEngine& motor, uint32_t tick, std::vector<Punto>& puntos,
                 double& posicion) override;
};
