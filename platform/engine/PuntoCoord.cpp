/*
 * Does the spherical geometry behind positions: distance, bearing and displacement between points
 * in degrees, plus a flat east/north plane around an origin. The point methods convert degrees to
 * radians on entry and back on exit, and keep no state. The plane fixes its longitude scale once
 * from the origin's latitude, so both of its conversions must go through the same object to undo
 * each other.
 */
#include "platform/engine/PuntoCoord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr double kPi = 3.14159265358979323846;
double Rad(double degrees) {
  return degrees * kPi / 180.0;
}
double Deg(double radians) {
  return radians * 180.0 / kPi;
}
}  // namespace

double TPuntoCoord::Distancia(const TPuntoCoord& other) const {
  double dLat = Rad(other.lat - lat);
  double dLon = Rad(other.lon - lon);
  double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
             std::cos(Rad(lat)) * std::cos(Rad(other.lat)) * std::sin(dLon / 2) * std::sin(dLon / 2);
  // Rounding can lift the root a hair above 1 for points on opposite sides of the globe, where
  // asin would give NaN; the clamp prevents that.
  return 2.0 * kRadioTierra * std::asin(std::min(1.0, std::sqrt(a)));
}

double TPuntoCoord::Rumbo(const TPuntoCoord& other) const {
  double dLon = Rad(other.lon - lon);
  double y = std::sin(dLon) * std::cos(Rad(other.lat));
  double x = std::cos(Rad(lat)) * std::sin(Rad(other.lat)) -
             std::sin(Rad(lat)) * std::cos(Rad(other.lat)) * std::cos(dLon);
  // atan2 yields -180 to 180, so a full turn is added before the remainder: -90 becomes 270, while
  // 90 goes through 450 back to 90.
  double b = std::fmod(Deg(std::atan2(y, x)) + 360.0, 360.0);
  return b >= 360.0 ? 0.0 : b;
}

TPuntoCoord TPuntoCoord::Interpola(const TPuntoCoord& other, double t) const {
  return TPuntoCoord(lat + (other.lat - lat) * t, lon + (other.lon - lon) * t,
                     float(alt + (other.alt - alt) * t));
}

TPuntoCoord TPuntoCoord::Desplaza(double bearing, double metres) const {
  double d = metres / kRadioTierra;
  double b = Rad(bearing);
  double la1 = Rad(lat);
  double la2 = std::asin(std::sin(la1) * std::cos(d) + std::cos(la1) * std::sin(d) * std::cos(b));
  double lo2 = Rad(lon) + std::atan2(std::sin(b) * std::sin(d) * std::cos(la1),
                                     std::cos(d) - std::sin(la1) * std::sin(la2));
  return TPuntoCoord(Deg(la2), Deg(lo2), alt);
}

// A degree of longitude shrinks with the cosine of the latitude: about 111195 m at the equator,
// half of that at 60 degrees.
TProyeccionLocal::TProyeccionLocal(const TPuntoCoord& origin)
    : origin_(origin), metresPerDegreeLon_(kMetrosPorGrado * std::cos(Rad(origin.lat))) {}

TPuntoPlano TProyeccionLocal::AlPlano(const TPuntoCoord& p) const {
  return {(p.lon - origin_.lon) * metresPerDegreeLon_, (p.lat - origin_.lat) * kMetrosPorGrado};
}

TPuntoCoord TProyeccionLocal::DelPlano(const TPuntoPlano& p) const {
  // A scale that is not positive cannot be divided by, so x is then ignored. The elevation is not
  // carried through the plane and comes back as 0.
  double lon = metresPerDegreeLon_ > 0 ? origin_.lon + p.x / metresPerDegreeLon_ : origin_.lon;
  return TPuntoCoord(origin_.lat + p.y / kMetrosPorGrado, lon);
}

DString TPuntoCoord::Coord_a_String(bool withAltitude, int decimals) const {
  if (decimals < 0) decimals = 5;
  decimals = std::min(decimals, 9);
  char text[96];
  // The hemisphere letter carries the sign, so the number is printed without it: latitude -1.5
  // with two decimals reads "S 1.50".
  std::snprintf(text, sizeof text, "%c %.*f %c %.*f", lat < 0 ? 'S' : 'N', decimals, std::fabs(lat),
                lon < 0 ? 'W' : 'E', decimals, std::fabs(lon));
  DString out(text);
  if (withAltitude) {
    std::snprintf(text, sizeof text, " %.0f m", double(alt));
    out << text;
  }
  return out;
}
