// The engine's data elements: everything the data tree, the lists and the map show
// (folders, waypoints, points of interest, speed cameras, tracks, routes, map files,
// attachments, places). An element owns its children; the parent pointer lets screens
// walk up. Elements are engine-owned: screens keep pointers but never delete them.
#pragma once

#include <cstdint>
#include <vector>

#include "base/DString.h"
#include "base/Vector.h"
#include "platform/engine/GraphicTypes.h"
#include "platform/engine/PuntoCoord.h"

class IDC;
class TValCampo;

// The object-type byte.
enum ETipoElementoGPS : uint8_t {
  teLista = 1,   // a folder of elements
  teBaliza = 2,  // a waypoint (CreaElementoGPS(2) makes one)
  teTrack = 3,
  teRuta = 4,
  tePOI = 5,       // a point of interest of a map
  teRadar = 6,     // a speed camera of a map
  teMapa = 7,      // an open map file
  teGeoCode = 8,   // a place (TGeoCode)
  teAdjunto = 9,   // a photo or text kept with an element
  teArchivo = 10,  // an open user-data file

  // A group of settings shown as a property sheet.
  teGrupoConfig = 11,
};

// Bits of the flag word.
enum : uint32_t {
  kElementoActivo = 0x04,
  kElementoExpandido = 0x08,
  kElementoMarcado = 0x40,
};

// Element field whose element reference is the element's first attachment.
constexpr int kCampoAdjuntos = 742;

// Element fields that the element paints itself (painters/PropertyPainter.h): the colour
// of a track, route or waypoint (a colour word, -1 automatic), the line style of a track
// or route, the symbol of a waypoint (-1 none).
constexpr int kCampoColor = 730;
constexpr int kCampoEstiloLinea = 731;
constexpr int kCampoSimbolo = 732;

class TElementoGPS {
 public:
  TElementoGPS(uint8_t type, const char* name);
  virtual ~TElementoGPS();
  TElementoGPS(const TElementoGPS& other);
  TElementoGPS& operator=(const TElementoGPS& other);

  virtual DString GetName() const { return name; }
  // The element's own data fields (742: its first attachment as the element reference);
  // false for a field it does not have, which leaves the value empty. Every member of the
  // value is filled on every call.
  virtual bool Retorna_Val_Campo_Global1(int field, TValCampo& value, bool formatText, bool withUnit);

  // Whether the element paints the field itself, and painting it into the rectangle: the
  // element's own value, or the option's value when one is given; with its name when
  // showLabel. The background 0xFF00FF leaves the rectangle's ground unpainted. Nothing is
  // drawn outside the rectangle. False for a field the element does not paint.
  virtual bool HayPintaPropiedad(int field);
  virtual bool PintaPropiedad(IDC& idc, const TRectIG& rect, TColorIG background, TColorIG foreground,
                              int field, const TValCampo* option, bool showLabel);

  // Takes ownership of child and makes this its parent.
  TElementoGPS* AddChild(TElementoGPS* child);
  // Deletes the child (with its own children); false when it is not a child of this one.
  bool RemoveChild(TElementoGPS* child);
  // Whether this element is `ancestor` or lies below it.
  bool IsInside(const TElementoGPS* ancestor) const;
  int NumChildren() const { return children.count; }
  TElementoGPS* Child(int i) const { return children[i]; }
  // The first child that is an attachment, or null.
  TElementoGPS* PrimerAdjunto() const;

  uint8_t tipo;
  uint32_t flags = 0;
  TElementoGPS* parent = nullptr;
  DString name;
  int32_t color = -1;       // kCampoColor
  int32_t estiloLinea = 0;  // kCampoEstiloLinea
  int32_t simbolo = -1;     // kCampoSimbolo

 protected:
  VectorP<TElementoGPS> children{4, 8, true};
};

// A waypoint: a named point. Points of interest and speed cameras are waypoints of a map
// with their own type byte.
class TBaliza : public TElementoGPS {
 public:
  TBaliza(const char* name, const TPuntoCoord& at, uint8_t type = teBaliza)
      : TElementoGPS(type, name), coord(at) {}

  TPuntoCoord coord;
  DString categoria;   // "amenity=fuel" for a point of interest
  int32_t limite = 0;  // km/h, speed cameras
};

// An open user-data file, known by its device path.
class TArchivo : public TElementoGPS {
 public:
  explicit TArchivo(const char* devicePath);

  DString ruta;
};

// A group of settings ("brightness", "audio", ...): the element a settings property sheet
// shows.
class TGrupoConfig : public TElementoGPS {
 public:
  TGrupoConfig(const char* groupName, const char* title)
      : TElementoGPS(teGrupoConfig, title), grupo(groupName) {}

  DString grupo;
};

// A photo (a file) or a text kept with an element.
class TAdjunto : public TElementoGPS {
 public:
  enum Kind { kFoto = 0, kTexto = 1 };
  TAdjunto(Kind k, const char* fileOrText);

  Kind kind;
  DString archivo;  // photo: device or host path
  DString texto;    // text
};

struct TPuntoTrack {
  TPuntoCoord coord;  // alt is the point's elevation
  double dist = 0.0;  // metres from the first point
};

// The points of a track or a route, with the distance along them.
class TTrackRutaBase : public TElementoGPS {
 public:
  TTrackRutaBase(uint8_t type, const char* name) : TElementoGPS(type, name) {}

  void Anyade(const TPuntoCoord& p);
  double Longitud() const { return puntos.empty() ? 0.0 : puntos.back().dist; }
  bool EsRuta() const { return tipo == teRuta; }

  std::vector<TPuntoTrack> puntos;
};
