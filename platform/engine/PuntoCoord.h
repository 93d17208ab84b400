// A geographic coordinate of the engine: WGS84 degrees and an elevation in metres.
// Distances and bearings are on the sphere of the mean earth radius, which is as exact
// as a handheld's position over the few kilometres the navigator works with.
#pragma once

#include "base/DString.h"

class TPuntoCoord {
 public:
  TPuntoCoord() = default;
  TPuntoCoord(double latitude, double longitude, float elevation = 0.0f)
      : lat(latitude), lon(longitude), alt(elevation) {}

  // Great-circle distance in metres.
  double Distancia(const TPuntoCoord& other) const;
  // Initial bearing towards other, degrees clockwise from north in [0, 360).
  double Rumbo(const TPuntoCoord& other) const;
  // The point a fraction t of the way towards other (straight in degrees, which is
  // exact enough along one road segment); the elevation is interpolated too.
  TPuntoCoord Interpola(const TPuntoCoord& other, double t) const;
  // The point `metres` away along `bearing` degrees.
  TPuntoCoord Desplaza(double bearing, double metres) const;

  // The mark of a coordinate left open, which a name search reads as "every place of
  // that name" (the group expanded): latitude 0 and longitude 2147483647, the values the
  // device wrote into the coordinate's second and third words.
  void MarcaSinDefinir() {
    lat = 0.0;
    lon = kSinDefinir;
  }
  bool SinDefinir() const { return lon == kSinDefinir; }
  static constexpr double kSinDefinir = 2147483647.0;

  // Whether a coordinate was given: neither the empty (0, 0) nor the open mark.
  bool Rellenado() const { return !SinDefinir() && (lat != 0.0 || lon != 0.0); }
  // Degrees with their hemisphere, "N 45.03387 E 6.06019"; withAltitude adds the
  // elevation in metres. decimals below 0 takes the engine's five.
  DString Coord_a_String(bool withAltitude, int decimals) const;

  bool operator==(const TPuntoCoord& o) const { return lat == o.lat && lon == o.lon && alt == o.alt; }
  bool operator!=(const TPuntoCoord& o) const { return !(*this == o); }

  double lat = 0.0;
  double lon = 0.0;
  float alt = 0.0f;
};

// Metres of a local east/north plane around an origin, for nearest-point searches.
struct TPuntoPlano {
  double x = 0.0;
  double y = 0.0;
};

class TProyeccionLocal {
 public:
  explicit TProyeccionLocal(const TPuntoCoord& origin);
  TPuntoPlano AlPlano(const TPuntoCoord& p) const;
  TPuntoCoord DelPlano(const TPuntoPlano& p) const;

 private:
  TPuntoCoord origin_;
  double metresPerDegreeLon_;
};

constexpr double kRadioTierra = 6371008.8;
constexpr double kMetrosPorGrado = kRadioTierra * 3.14159265358979323846 / 180.0;
