// The engine's data elements: everything the data tree, the lists and the map show
// (folders, waypoints, points of interest, speed cameras, tracks, routes, map files,
// attachments, places). An element owns its children; the parent pointer lets screens
// walk up. Elements are engine-owned: screens keep pointers but never delete them.
#pragma once

#include <cstdint>
#include <vector>

#include "base/DString.h"
#include "base/Vector.h"
#include "platform/engine/EnumCampo.h"
#include "platform/engine/GraphicTypes.h"
#include "platform/engine/PuntoCoord.h"

class IDC;
class TDibIG;
class TOrvaneEngineInterface;
class TValCampo;

// Field identifiers, as GetListFields and GetPropertyFields give them, and the fields a user
// may place on the map's strip and the data-field pages (Campos.cpp).
class TCampos : public Vector<int32_t> {
 public:
  TCampos(int initialCapacity = 16, int grow = 16) : Vector<int32_t>(initialCapacity, grow) {}
  // Drops the fields that only the tree form of a list shows (the count of what an
  // element holds), for a sheet of one element.
  void Cancela_Forma_Arbol();
  // Mode 1: the common fields; mode 3: every field that shows a value, in the order the
  // choosers list them. Another mode leaves the list empty.
  void Set_Campos_Disponibles_MovingMap(int32_t mode);
};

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
  teRutaPunto = 12,    // a point of a route (TBaliza), listed under its route
  teCapa = 13,         // a layer of a map (TCapaPolilineas)
  teListaTracks = 26,  // the data set's track list, whose tree offers the category filter
  teMuestra = 27,      // an element built from a list of field descriptions (PropertyFields.h)
};

// The listing parameters of GetChildren: six flag bytes and a count, always filled field
// by field. Of the first four bytes only the fourth is read (0 leaves folders out).
struct TParamListado {
  uint8_t reservado[3] = {0, 0, 0};
  uint8_t conCarpetas = 1;
  uint8_t conAdjuntos = 0;  // attachments are listed too
  uint8_t porNombre = 0;    // children sorted by name
  int32_t maximo = -1;      // most children listed; -1 all
};

// Cells of the 32x32 icon strip "toolbar_orva_lm2" (and of the 16x16 "toolbar_orva_lm").
enum EIconoElemento : int32_t {
  kIconoCarpeta = 0,
  kIconoArchivo = 1,
  kIconoMapa = 2,
  kIconoBaliza = 3,
  kIconoTrack = 4,
  kIconoRuta = 5,
  kIconoPOI = 6,
  kIconoRadar = 7,
  kIconoFoto = 8,
  kIconoCarpetaArbol = 9,  // the folder chooser's rows
  kIconoPuntoRuta = 10,
  kIconoCapa = 11,
  kIconoBandera = 12,
  kIconoCamping = 13,
  kIconoMirador = 14,
  kIconoTexto = 15,
  kIconoCount = 16,
};

class TElementoGPS;

// The data set the elements belong to: told when an element is activated or deactivated,
// so that files open or close and the program hears of the change.
class TObservadorElementos {
 public:
  virtual ~TObservadorElementos() = default;
  // True when the element is gone (a file deactivated is closed).
  virtual bool CambiaActivacion(TElementoGPS* element, bool on) = 0;
};

// Bits of the flag word.
enum : uint32_t {
  kElementoActivo = 0x04,
  kElementoExpandido = 0x08,
  kElementoMarcado = 0x40,
};

class TElementoGPS {
 public:
  TElementoGPS(uint8_t type, const char* name);
  virtual ~TElementoGPS();
  TElementoGPS(const TElementoGPS& other);
  TElementoGPS& operator=(const TElementoGPS& other);

  virtual DString GetName() const { return name; }
  // The text a row shows for the element; its name unless the element has a title.
  virtual DString GetTitulo() const { return name; }
  // A folder of elements, which lists open into.
  bool IsFolder() const { return tipo == teLista || tipo == teListaTracks; }
  // The element's own data fields (kCampoAdjuntos: its first attachment as the element reference);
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

  // Property sheets (PropertyFields.cpp). The fields in display order, each with its kind
  // (EMagnitudPropiedad), whether the user may change it or clear it, and its options.
  virtual void GetPropertyFields(TCampos& fields);
  virtual int32_t GetFieldMagnitude(int field);
  virtual bool IsFieldEditable(int field);
  virtual bool CanRemoveField(int field, int32_t flags);
  virtual bool Hay_Lista_Campo(int field);
  // The field's options (number, text, and for symbols a picture); false without any.
  virtual bool Get_Lista_Campo(IDC* dc, int field, VectorP<TValCampo>& options);
  // Checks and stores a value; false with the reason in error (which may stay empty).
  virtual bool SetFieldValue(int field, const TValCampo& value, DString& error);
  // The command a change of the field runs (parameter may be filled), -1 for none.
  virtual int32_t GetFieldCommand(int field, DString& parameter);
  // The element a link field opens (705: the name and coordinates of a waypoint), or null.
  virtual TElementoGPS* GetSubElement(int field);
  // Whether leaving this element's sheet goes back to its parent's.
  virtual bool ReturnsToParent(int32_t flags);

  // What the data tree and the lists show of the element. The children as listed (not
  // owned by the vector): its own, attachments only when the parameters ask for them,
  // then the elements it links; without parameters everything it holds.
  virtual void GetChildren(VectorP<TElementoGPS>& list, const TParamListado* params = nullptr);
  // The element's own picture (engine-owned, may be null); besides it, a cell of the
  // strip "toolbar_orva_lm2" in iconIndex, or -1 and an image file in iconPath.
  virtual TDibIG* GetIcon(int32_t& iconIndex, DString& iconPath);
  // The fields a list row shows, the first one as the row's label.
  virtual void GetListFields(TCampos& fields);
  virtual bool IsHiddenInTree();
  virtual bool IsActivatable();
  // Sets the active bit (for a file: makes it the current file). True when done.
  virtual bool Activate();
  // Clears the active bit (a file is closed). True when the element is gone.
  virtual bool Deactivate();
  static void SetObservador(TObservadorElementos* observer);
  // Removes the observer when it is the one registered.
  static void QuitaObservador(TObservadorElementos* observer);

  // Takes ownership of child and makes this its parent.
  TElementoGPS* AddChild(TElementoGPS* child);
  // Lists another element among the children without owning it (the data root lists the
  // open files); the other stays its parent's.
  TElementoGPS* Enlaza(TElementoGPS* other);
  // Deletes the child (with its own children), or forgets a linked element; false when
  // it is neither.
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
  int32_t color = -1;          // kCampoColor
  int32_t estiloLinea = 0;     // kCampoEstiloLinea
  int32_t simbolo = -1;        // kCampoSimbolo
  bool ocultoEnArbol = false;  // IsHiddenInTree
  bool noActivable = false;    // an element of a kind that can be activated, locked
  int32_t icono = -1;          // own cell of the icon strip; -1 the kind's
  DString archivoIcono;        // an image file as the icon (device or host path)
  // Changed since it was last written to its file (TDatos_Orvane::MarcaModificado).
  bool modificado = false;

 protected:
  VectorP<TElementoGPS> children{4, 8, true};
  VectorP<TElementoGPS> enlazados{0, 2, false};
  TElementoGPS* ficha_ = nullptr;  // owned; made by GetSubElement(705)
};

// A waypoint: a named point. Points of interest and speed cameras are waypoints of a map
// with their own type byte.
class TBaliza : public TElementoGPS {
 public:
  TBaliza(const char* name, const TPuntoCoord& at, uint8_t type = teBaliza)
      : TElementoGPS(type, name), coord(at) {}

  // 0: the name.
  DString GetSubString(int32_t index) const { return index == 0 ? name : DString(); }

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
  TGrupoConfig(const char* groupName, const char* title, TOrvaneEngineInterface* owner = nullptr)
      : TElementoGPS(teGrupoConfig, title), grupo(groupName), engine(owner) {}

  DString grupo;
  TOrvaneEngineInterface* engine;  // not owned; the settings live in its configuration
};

// A layer of a map: the polylines of one kind, known by its layer number.
class TCapaPolilineas : public TElementoGPS {
 public:
  TCapaPolilineas(const char* name, int32_t layer) : TElementoGPS(teCapa, name), capa(layer) {}

  int32_t capa;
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
  bool conTiempo = false;
  int64_t tiempo = 0;  // seconds since 1970, UTC
};

// The points of a track or a route, with the distance along them.
class TTrackRutaBase : public TElementoGPS {
 public:
  TTrackRutaBase(uint8_t type, const char* name) : TElementoGPS(type, name) {}

  void Anyade(const TPuntoCoord& p);
  double Longitud() const { return puntos.empty() ? 0.0 : puntos.back().dist; }
  bool EsRuta() const { return tipo == teRuta; }

  std::vector<TPuntoTrack> puntos;
  DString categoria;  // tracks: "Hiking", "Cycling"...; "" without one
};

// A route whose points are elements of their own (waypoints of type teRutaPunto, its
// children in order), besides the line through them.
class TRuta : public TTrackRutaBase {
 public:
  explicit TRuta(const char* name) : TTrackRutaBase(teRuta, name) {}

  // Appends a point to the line and as a child.
  TBaliza* AnyadePunto(const char* pointName, const TPuntoCoord& at);
  // The last route point, or null for a route without points.
  TBaliza* UltimoPunto() const;
};
