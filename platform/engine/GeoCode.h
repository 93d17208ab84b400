// A place of the search screens, and the engine's lists of places (favourites with their
// home entry, the itinerary, the history).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Vector.h"
#include "platform/engine/ElementoGPS.h"

// Kinds of place.
enum : int32_t {
  kGeoPosicionActual = 0,
  kGeoDireccion = 1,
  kGeoPuntoMapa = 2,
  kGeoPOI = 3,
  kGeoUltimoDestino = 4,  // the last navigation's destination
  kGeoCasa = 5,
  kGeoCursor = 6,
  kGeoBaliza = 7,
  kGeoFavorito = 8,
  kGeoCoordenadas = 10,
};

// The picture of a place: the skin image it is drawn with and, when the engine holds one,
// its bitmap (engine-owned).
struct TIconoElemento {
  DString imagen;
  TDibIG* dib = nullptr;
};

class TGeoCode : public TElementoGPS {
 public:
  TGeoCode() : TElementoGPS(teGeoCode, "") {}
  // A copy is a lone place: the element reference is copied, children and parent are not.
  TGeoCode(const TGeoCode& other) = default;
  TGeoCode& operator=(const TGeoCode& other) = default;
  DString GetName() const override { return name; }
  // A place of a POI file shows its category's picture: the engine's bitmap when it holds
  // one, else the skin image named in iconPath (iconIndex -1).
  TDibIG* GetIcon(int32_t& iconIndex, DString& iconPath) override {
    iconIndex = -1;
    iconPath = icono.imagen;
    return icono.dib;
  }
  // Back to a new place: every text empty, numbers unset, no coordinate.
  void Reset() { *this = TGeoCode(); }
  // The place in a few words: a point's name, else its street and number with the city,
  // else its name, else its coordinate.
  DString A_StrCurt() const;
  // The whole place: the point's name, the street with its number and cross street, city
  // part, city, postcode, region, area and the coordinate, each part given. With lines
  // every part stands on its own line; without, they are joined by ", ".
  DString A_StrTot(bool lines) const;
  // Whether the coordinate was given (a place typed as an address has none until its
  // coordinate is worked out).
  bool TieneCoord() const { return conCoord; }
  void SetCoord(const TPuntoCoord& p) {
    coord = p;
    conCoord = true;
  }
  // The same place: coordinate (when both have one), street, number, city and point name.
  // Kind and name are left out, so that a place stays itself when renamed or made home.
  bool operator==(const TGeoCode& other) const;
  bool operator!=(const TGeoCode& other) const { return !(*this == other); }
  // The symbol of the place's kind: the engine's bitmap when it holds one, else null with
  // the skin image to draw in `imagen`.
  TDibIG* CalculaSimbolo(DString& imagen) const;

  int32_t kind = kGeoPosicionActual;
  TPuntoCoord coord;
  bool conCoord = false;
  DString area;       // country or region
  DString ciudad;     // city
  DString barrio;     // city part
  DString provincia;  // the "{H244}" text: the region of the city
  DString codPostal;  // the "{R185}" text: the postcode
  int32_t numCiudad = -1;
  DString calle;        // street
  DString refCalle;     // street reference ("B12")
  DString cruce;        // cross street; "*" asks for all
  int32_t numero = -1;  // house number; negative: none
  int32_t numeroDesde = -1;
  int32_t numeroHasta = -1;
  DString nombrePunto;               // point name (a POI's name)
  DString pais;                      // country or database text
  double distancia = -1.0;           // the itinerary: the leg's metres
  int32_t segundosTramo = -1;        // the itinerary: the leg's driving time
  int32_t estadoTramo = -2;          // leg state: -1 unreachable, -2 not computed yet
  int32_t grupo = 1;                 // above 1 when the place stands for several
  TElementoGPS* elemento = nullptr;  // engine-owned, not owned here
  // Places of a POI file: the file's layer the place lies in (0: the whole file), its
  // "{R135}" text (what the place is) and its "{H245}" text (a remark), and its picture.
  int32_t capa = 0;
  DString descripcion;
  DString informacion;
  TIconoElemento icono;
  // How much a completion (Geocode_a_Coords kinds 1 and 9) fills in: 1 and above the
  // place's texts as well as its coordinate, 0 or negative (a place nobody asked for) the
  // coordinate alone. Places found by a name search carry 1.
  int32_t detalle = -1;
};

// The engine's lists of places.
enum ETypeFavorites { etfFavoritos = 0, etfItinerario = 1 };

// Owns its entries; screens index it from 0.
class TListaGeoCodes : public VectorP<TGeoCode> {
 public:
  TListaGeoCodes() : VectorP<TGeoCode>(8, 8, true) { MarkEdited(); }
  TGeoCode* Anyade(const TGeoCode& place);
  // The entry of kind home, or null.
  TGeoCode* Casa();
  const TGeoCode* Casa() const;
  // Tells one state of the list from another, across all lists: it changes with every edit
  // through the list and with every entry handed out for editing (the non-const look-ups),
  // so that what is worked out from the list (its sort, the pages' filter) can be kept
  // while it stays. Whoever edits an entry through a pointer kept from earlier calls
  // MarkEdited.
  uint64_t Generation() const { return generation_; }
  void MarkEdited();
  TGeoCode* operator[](int index) {
    MarkEdited();
    return VectorP<TGeoCode>::operator[](index);
  }
  const TGeoCode* operator[](int index) const { return VectorP<TGeoCode>::operator[](index); }
  int Inserta(TGeoCode* element, int index = -1) {
    MarkEdited();
    return VectorP<TGeoCode>::Inserta(element, index);
  }
  void Elimina(int index) {
    MarkEdited();
    VectorP<TGeoCode>::Elimina(index);
  }
  void Crece(int n) {
    MarkEdited();
    VectorP<TGeoCode>::Crece(n);
  }
  void Vacia(bool deleteElements) {
    MarkEdited();
    VectorP<TGeoCode>::Vacia(deleteElements);
  }
  // Takes `entry` (new, owned from now on) as the list's home entry: it replaces the old
  // home in place, so pointers to the home entry stay good, or goes first in the list.
  TGeoCode* Anyade_Home(TGeoCode* entry);
  void Vacia() { Vacia(true); }
  // Criterion 0: home first, then by name (case and accents ignored), equal names keeping
  // their order. Other criteria leave the list as it is.
  void SortBy(int32_t criterion);
  // Destroys the entry; false for an index outside the list (as for the three below).
  bool Quita(int32_t index);
  bool Intercambia(int32_t a, int32_t b);
  bool CambiaNombre(int32_t index, const DString& name);
  // The leg that ends at the entry: "850 m", "12.4 km"; "" for an index outside the list
  // or a leg without distance. The time as "h:mm"; "" without one.
  bool FormateaDistancia(int32_t index, DString& text) const;
  bool FormateaTiempo(int32_t index, DString& text) const;

 private:
  // The list as its last sort by name left it: the pages sort before every fill, and a
  // list whose entries, kinds and names are all still those is sorted already.
  struct SortedEntry {
    const TGeoCode* entry;
    bool home;
    int codePage;
    std::string name;
  };
  bool StillAsSorted() const;
  void RememberSorted();
  std::vector<SortedEntry> sorted_;
  int sortedCodePageTables_ = -1;
  uint64_t generation_ = 0;
  uint64_t sortedGeneration_ = 0;  // the generation the last sort left
};
