// The data fields of WorldEngine, and the alarms and beats that follow the same view of
// what lies ahead of the car.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/painters/ManoeuvrePictures.h"
#include "platform/engine/painters/PropertyPainter.h"
#include "platform/engine/world/WorldEngine.h"

namespace world {

namespace {

constexpr double kRadarRange = 500.0;  // m ahead at which a camera alerts

// The first item lying ahead of dist along the route (round the seam on a loop), and
// how far ahead.
template <class T>
const T* NextAhead(const std::vector<T>& items, const Route& r, double dist, double& ahead) {
  // Takes the first match in stored order, which is the nearest one as long as the items are
  // sorted by dist. The small margin makes an item right at the car count as passed.
  for (const auto& x : items)
    if (x.dist > dist + 1e-6) {
      ahead = x.dist - dist;
      return &x;
    }
  // Nothing is left before the seam, so the items are looked at again one lap further on: on a
  // loop of 1000 m with the car at 900, an item at 50 lies 150 ahead.
  if (r.loop)
    for (const auto& x : items)
      if (x.dist + r.Length() > dist + 1e-6) {
        ahead = x.dist + r.Length() - dist;
        return &x;
      }
  ahead = -1.0;
  return nullptr;
}

void Distance(double metres, FieldValue& v) {
  // The number stays in metres whatever unit the text uses: 1234 gives number 1234 and text "1.2"
  // in kilometres.
  v.number = metres;
  v.distance = true;
  char text[32];
  if (metres < 1000.0) {
    std::snprintf(text, sizeof text, "%ld", std::lround(metres));
    v.unit = uMetros;
  } else {
    std::snprintf(text, sizeof text, "%.1f", metres / 1000.0);
    v.unit = uKilometros;
  }
  v.text = text;
}

void Whole(double number, int unit, FieldValue& v) {
  // The number keeps its fraction; just the text is rounded.
  v.number = number;
  v.text = std::to_string(std::lround(number));
  v.unit = unit;
}

double Normalise180(double degrees) {
  // Brings an angle into the range above -180 up to and including 180: 350 becomes -10 and -350
  // becomes 10. The input must not be below -540, where fmod would turn negative.
  double d = std::fmod(degrees + 540.0, 360.0) - 180.0;
  return d <= -180.0 ? 180.0 : d;
}

std::string Coordinate(double value, char positive, char negative, int degreeDigits) {
  double a = std::fabs(value);
  int deg = int(a);
  double minutes = (a - deg) * 60.0;
  // From here on %.3f would round up to 60.000 minutes, so the degree is carried by hand:
  // 40.9999999 prints as 41 degrees 00.000.
  if (minutes >= 59.9995) {
    ++deg;
    minutes = 0.0;
  }
  char text[40];
  // The letter carries the sign, and the bytes C2 B0 are the degree sign in UTF-8. With three
  // degree digits, -3.5 east-west reads W003°30.000'.
  std::snprintf(text, sizeof text, "%c%0*d\xC2\xB0%06.3f'", value < 0 ? negative : positive, degreeDigits,
                deg, minutes);
  return text;
}

// Days since 1970-01-01 to a civil date.
void CivilDate(int64_t days, int& y, int& m, int& d) {
  // Counts from 1 March of year 0, so that a leap day falls at the end of the counted year, and
  // splits the days into 400-year eras of 146097 days. Day 0 gives era 4, year 369 of it, day 306
  // of that year, hence 1970-01-01.
  days += 719468;
  int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  int64_t doe = days - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the counted year before, so they add one.
  y = int(yoe + era * 400 + (m <= 2));
}

}  // namespace

// What one tick sees ahead of the car. The pointers lead into the route's own vectors and are
// valid as long as that route is; a distance of -1 goes with a null pointer.
struct WorldEngine::Ahead {
  DriveState s;
  bool fix = false;
  bool nav = false;
  const Manoeuvre* next = nullptr;
  double toNext = -1.0;
  const Manoeuvre* after = nullptr;
  const RouteStop* stop = nullptr;
  double toStop = -1.0;
  const RouteCamera* camera = nullptr;
  double toCamera = -1.0;
};

WorldEngine::Ahead WorldEngine::Look(uint32_t tick) const {
  Ahead a;
  a.s = drive_->At(tick);
  a.fix = drive_->HasFix(tick) || Simulating(tick);
  a.nav = NavigationActive(tick);
  // Without a route everything ahead stays empty. Cameras and stops are looked up on any route,
  // manoeuvres just while navigation is active.
  if (!a.s.route) return a;
  const Route& r = *a.s.route;
  a.camera = NextAhead(r.cameras, r, a.s.dist, a.toCamera);
  a.stop = NextAhead(r.stops, r, a.s.dist, a.toStop);
  if (!a.nav) return a;
  a.next = NextAhead(r.manoeuvres, r, a.s.dist, a.toNext);
  if (a.next) {
    double beyond = 0.0;
    // Looks on from the next manoeuvre itself. The remainder turns a position at the very end of
    // the route into 0, and the max keeps fmod from dividing by zero on a route without length.
    a.after = NextAhead(r.manoeuvres, r, std::fmod(a.next->dist, std::max(r.Length(), 1.0)), beyond);
    // On a loop with a single manoeuvre the search comes round to the same one, which must not be
    // announced as its own successor.
    if (a.after == a.next) a.after = nullptr;
  }
  return a;
}

bool WorldEngine::ReadField(int id, FieldValue& v, uint32_t tick) const {
  // Asks the three groups in turn: status fields, which work without a fix, then position, then
  // navigation. v is emptied between them because a group may fill it and still answer false, as
  // the route profile does when there is no route.
  v = FieldValue();
  if (!FindField(id)) return false;
  if (ReadStatusField(id, v, tick)) return true;
  v = FieldValue();
  // The route simulator's drive is a fix of its own.
  if (!drive_->HasFix(tick) && !Simulating(tick)) return false;
  if (ReadPositionField(id, v, tick)) return true;
  v = FieldValue();
  Ahead a = Look(tick);
  if (ReadNavField(id, v, a)) return true;
  v = FieldValue();
  return false;
}

// Fields that do not need a fix.
bool WorldEngine::ReadStatusField(int id, FieldValue& v, uint32_t tick) const {
  switch (id) {
    case kCampoEstadoGPS:
      v.number = Simulating(tick) ? 6 : drive_->GpsState(tick);
      v.text = std::to_string(int(v.number));
      return true;
    case kCampoBateria: {
      double level = drive_->Battery(tick);
      Whole(level, uPorcentaje, v);
      // A negative number tells that external power is connected: 80 percent reads -80 with the
      // text "80". The floor of 1 keeps the sign visible when the level is 0.
      if (drive_->ExternalPower()) v.number = -std::max(level, 1.0);
      v.alarm = !drive_->ExternalPower() && level <= 10.0;
      return true;
    }
    case kCampoHora:
    case kCampoHoraCompleta: {
      // The double remainder gives a second of the day from 0 to 86399 even for times before 1970.
      int64_t s = ((drive_->LocalTime(tick) % 86400) + 86400) % 86400;
      char text[16];
      if (id == kCampoHora)
        std::snprintf(text, sizeof text, "%02d:%02d", int(s / 3600), int(s / 60 % 60));
      else
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(s / 3600), int(s / 60 % 60), int(s % 60));
      v.number = double(s);
      v.text = text;
      return true;
    }
    case kCampoFecha: {
      int y, m, d;
      // Taking off the second of the day first makes the division exact, so it rounds down for
      // negative times as well: -1 becomes day -1, which is 1969-12-31.
      CivilDate((drive_->LocalTime(tick) - (((drive_->LocalTime(tick) % 86400) + 86400) % 86400)) / 86400, y,
                m, d);
      char text[16];
      std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
      v.text = text;
      // The number has the date's digits in order: 1970-01-01 gives 19700101.
      v.number = double(y * 10000 + m * 100 + d);
      return true;
    }
    case kCampoDiaNoche:
      v.number = drive_->DayNight(tick);
      v.text = v.number == 1 ? "day" : "night";
      return true;
    case kCampoSatelites:
    case kCampoCobertura: {
      auto sats = drive_->Satellites(tick);
      int used = int(std::count_if(sats.begin(), sats.end(), [](const Satellite& s) { return s.used; }));
      if (id == kCampoSatelites)
        Whole(used, uSatelites, v);
      else
        Whole(std::min(100.0, used * 100.0 / 9.0), uPorcentaje, v);
      return true;
    }
    case kCampoCursor:
      v.element = map_.focus;
      if (map_.focus) v.text = map_.focus->GetName().c_str();
      return map_.focus != nullptr;
    case kCampoEscala:
      // The scale is the length on the ground of 100 screen pixels.
      Distance(100.0 * map_.MetresPerPixel(), v);
      return true;
    case kCampoZoom:
      Whole(map_.zoomStep, uNinguna, v);
      return true;
    case kCampoResolucion:
      v.number = map_.MetresPerPixel();
      v.text = std::to_string(map_.MetresPerPixel()).substr(0, 4);
      v.unit = uMetros;
      return true;
    case kCampoProgreso:
    case kCampoEstadoMapa:
    case kCampoTextoEstado:
      return true;  // no slow work and no map status: zero and no text
  }
  return false;
}

bool WorldEngine::ReadPositionField(int id, FieldValue& v, uint32_t tick) const {
  DriveState s = drive_->At(tick);
  // A negative road index means the car is on no road; the street and limit fields are then
  // unavailable and the speed raises no alarm.
  const Road* road = s.road >= 0 ? &world_->roads[s.road] : nullptr;
  switch (id) {
    case kCampoPosicion:
      v.text = Coordinate(s.pos.lat, 'N', 'S', 2) + " " + Coordinate(s.pos.lon, 'E', 'W', 3);
      return true;
    case kCampoVelocidad:
      // Drive speeds are in m/s, hence the factor 3.6. The alarm leaves half a km/h of tolerance:
      // at a limit of 50 it starts above 50.5.
      Whole(s.speed * 3.6, uKmh, v);
      v.alarm = road && s.speed * 3.6 > road->Limit() + 0.5;
      return true;
    case kCampoAltitud:
    case kCampoPerfilTrack:
    case kCampoPerfilRuta:
    case kCampoPerfil:
      Whole(s.pos.alt, uMetros, v);
      // The four fields share the altitude, but the route profile is refused without a route.
      return id != kCampoPerfilRuta || s.route != nullptr;
    case kCampoRecorrido:
      Distance(s.travelled, v);
      return true;
    case kCampoCalle:
      if (road) v.text = road->Label();
      return road != nullptr;
    case kCampoRumbo:
      // While a point is picked for a bearing, the bearing is the one towards it.
      Whole(map_.viewMode == 25 && map_.picked ? s.pos.Rumbo(map_.pick) : s.heading, uGrados, v);
      return true;
    case kCampoLimiteVia:
      if (!road) return false;
      Whole(road->Limit(), uKmh, v);
      return true;
  }
  return false;
}

bool WorldEngine::ReadNavField(int id, FieldValue& v, const Ahead& a) const {
  switch (id) {
    case kCampoDistManiobra:
      if (!a.next) return false;
      Distance(a.toNext, v);
      return true;
    case kCampoCalleSiguiente:
      if (!a.next) return false;
      // toRoad is used as an index without a check, so every manoeuvre has to name an existing
      // road.
      v.text = world_->roads[a.next->toRoad].Label();
      return true;
    case kCampoManiobra:
    case kCampoManiobra2: {
      const Manoeuvre* m = id == kCampoManiobra ? a.next : a.after;
      // Having no manoeuvre is an answer here, kind -1 with no text, and not an unavailable field.
      v.number = m ? m->kind : -1;
      if (m) v.text = m->instruction;
      if (m && a.s.route) v.picture = ManoeuvrePicture(*world_, *a.s.route, *m, id == kCampoManiobra2);
      return true;
    }
    case kCampoInstruccion:
      if (!a.next) return false;
      // Where no sign is given the instruction takes its place, marked by a leading colon.
      v.text = a.next->sign.empty() ? ":" + a.next->instruction : a.next->sign;
      return true;
    case kCampoCarriles:
      if (!a.next) return false;
      v.text = a.next->lanes;
      return true;
    case kCampoDistRadar:
    case kCampoRadar:
    case kCampoLimite: {
      bool inRange = a.camera && a.toCamera <= kRadarRange;
      const Camera* c = a.camera ? &world_->cameras[a.camera->camera] : nullptr;
      if (id == kCampoLimite) {
        int limit = a.s.road >= 0 ? world_->roads[a.s.road].Limit() : 0;
        // A camera in range can lower the road's limit but not raise it: 90 with a camera at 70
        // gives 70. A limit of 0 means none is known, so the other one counts alone.
        if (inRange && c->limit > 0) limit = limit > 0 ? std::min(limit, c->limit) : c->limit;
        if (limit <= 0) return false;
        Whole(limit, uKmh, v);
        v.alarm = a.s.speed * 3.6 > limit + 0.5;
        return true;
      }
      // With no camera ahead both camera fields still answer, with -1 as the distance.
      if (!c) {
        v.number = -1.0;
        return true;
      }
      if (id == kCampoDistRadar) {
        Distance(a.toCamera, v);
        v.alarm = inRange && a.s.speed * 3.6 > c->limit + 0.5;
      } else {
        v.number = a.toCamera;
        v.picture = SpeedCameraPicture();
        v.text = c->limit > 0 ? std::to_string(c->limit) : "";
        v.unit = uKmh;
        // The distance is reported however far the camera is, the element just within the alarm
        // range.
        if (inRange) v.element = c->element;
      }
      return true;
    }
    case kCampoPuntoRuta:
      if (!a.stop) return false;
      Distance(a.toStop, v);
      // The stop's name replaces the text Distance has written; its number and unit stay.
      v.text = a.stop->element->GetName().c_str();
      v.element = a.stop->element;
      return true;
    case kCampoRumboObjetivo:
    case kCampoDesvio: {
      TPuntoCoord goal;
      // The target is the goal set by GotoPlace, else the next stop, else the end of the route. A
      // loop has no end, so without goal or stop it has no target.
      bool has = hasGoal_ || a.stop || (a.s.route && !a.s.route->loop);
      if (hasGoal_)
        goal = goal_;
      else if (a.stop)
        goal = a.stop->element->coord;
      else if (has)
        goal = a.s.route->v.back().coord;
      // -1000 lies outside the range of Normalise180 and marks a missing target, which the bearing
      // field reports as a value while the deviation field is refused. With heading 350 and a
      // bearing of 10 the result is 20, to the right.
      double rel = has ? Normalise180(a.s.pos.Rumbo(goal) - a.s.heading) : -1000.0;
      if (id == kCampoRumboObjetivo)
        Whole(rel, uGrados, v);
      else if (has)
        Whole(std::fabs(rel), uGrados, v);
      return id == kCampoRumboObjetivo || has;
    }
  }
  return false;
}

bool WorldEngine::ReadElementField(TElementoGPS* e, int id, FieldValue& v) {
  v = FieldValue();
  // Fields that paint themselves are answered for any element; of the others, just the attachment
  // field is known here.
  if (e && IsSelfPaintingField(id)) return ReadSelfPaintingField(*e, id, v);
  if (!e || id != kCampoAdjuntos) return false;
  TElementoGPS* first = e->PrimerAdjunto();
  v.element = first;
  if (first) v.text = first->GetName().c_str();
  return first != nullptr;
}

// The alert is raised once as a camera comes into range and stays up until the program has
// shown it (AcknowledgeRadarAlert) or the camera is out of range again.
void WorldEngine::CheckAlarms(uint32_t tick) {
  Ahead a = Look(tick);
  const Camera* c = a.camera ? &world_->cameras[a.camera->camera] : nullptr;
  cameraInRange_ = a.fix && c && a.toCamera <= kRadarRange;
  if (!cameraInRange_) {
    radarAlert_ = false;
    alertedCamera_ = -1;
    bar_ = RadarBar();
    return;
  }
  // Compares the camera and not just the range, so a second camera that follows while still in
  // range raises the alert anew. Acknowledging leaves alertedCamera_ set, which keeps the same
  // camera from alerting twice.
  if (a.camera->camera != alertedCamera_) {
    alertedCamera_ = a.camera->camera;
    radarAlert_ = true;
  }
  bar_.pointer = int(std::lround(a.s.speed * 3.6));
  bar_.reference = c->limit;
  bar_.marker = c->limit;
  bar_.text = c->limit > 0 ? std::to_string(c->limit) : "";
}

// Compares with the state stored by the call before and then replaces it, so a second caller would
// take changes away from the first.
BeatEvents WorldEngine::Beat(uint32_t tick) {
  Ahead a = Look(tick);
  BeatEvents e;
  e.moved = a.s.travelled != lastBeatTravelled_;
  double manoeuvre = a.next ? a.next->dist : -1.0;
  // The stop is remembered by its index in the route, -1 for none.
  int stop = a.stop ? int(a.stop - a.s.route->stops.data()) : -1;
  // lastBeatTravelled_ is -1 before the first beat, which has nothing to compare with and so
  // reports neither a new stretch nor changed data.
  e.newStretch = lastBeatTravelled_ >= 0 && (a.s.road != lastBeatRoad_ || manoeuvre != lastBeatManoeuvre_);
  e.dataModified = lastBeatTravelled_ >= 0 && stop != lastBeatStop_;
  lastBeatTravelled_ = a.s.travelled;
  lastBeatRoad_ = a.s.road;
  lastBeatManoeuvre_ = manoeuvre;
  lastBeatStop_ = stop;
  return e;
}

}  // namespace world
