/*
 * Works out an itinerary leg by leg, carrying the point and heading where one leg ends into the
 * next. ComputeItinerary writes distance, time and state into the stops of the list, while
 * JoinItinerary works on copies and glues the legs into one route. Both locate a stop without
 * coordinate first, then ask Reachable for the leg.
 */
#include "platform/engine/world/Itinerary.h"

#include "platform/engine/world/Router.h"

namespace world {

namespace {

bool Reachable(const World& w, const TPuntoCoord& from, double heading, const TGeoCode& stop, Route& leg) {
  const NearestOnRoad near = w.NearestRoad(stop.coord);
  return near.road >= 0 && near.metres <= kItineraryMaxOffRoad &&
         RouteBetween(w, from, heading, stop.coord, leg);
}

// Appends a leg's route, its distances moved on by what the joined route already holds.
void Append(Route& joined, const Route& leg) {
  // Read before the vertices go in, as they lengthen the route. With 1200 m joined, a leg's vertex
  // at 300 m lands at 1500 m; its manoeuvres and cameras move by the same 1200 m.
  const double offset = joined.Length();
  size_t first = joined.v.empty() ? 0 : 1;  // the leg starts where the last one ended
  for (size_t i = first; i < leg.v.size(); ++i) {
    RouteVertex v = leg.v[i];
    v.dist += offset;
    joined.v.push_back(v);
  }
  for (Manoeuvre m : leg.manoeuvres) {
    m.dist += offset;
    joined.manoeuvres.push_back(m);
  }
  for (RouteCamera c : leg.cameras) {
    c.dist += offset;
    joined.cameras.push_back(c);
  }
}

}  // namespace

bool ComputeItinerary(const World& w, TListaGeoCodes& list, const LocatePlace& locate,
                      const TPuntoCoord& start, double heading, bool starting, std::string& error) {
  TPuntoCoord from = start;
  double fromHeading = heading;
  int reached = 0, unreachable = -1;
  for (int i = 0; i < list.count; ++i) {
    TGeoCode& stop = *list[i];
    Route leg;
    if ((stop.TieneCoord() || locate(stop)) && Reachable(w, from, fromHeading, stop, leg)) {
      stop.estadoTramo = 0;
      stop.distancia = leg.Length();
      // Adding 0.5 before the cast rounds to the nearest second: 1234 m at 11.11 m/s is 111.06 s,
      // stored as 111.
      stop.segundosTramo = int32_t(leg.Length() / kItinerarySpeed + 0.5);
      fromHeading = leg.v.size() >= 2 ? leg.HeadingAt(leg.Length()) : fromHeading;
      ++reached;
    } else {
      stop.estadoTramo = -1;
      stop.distancia = stop.TieneCoord() ? from.Distancia(stop.coord) : -1.0;
      stop.segundosTramo = -1;
      if (unreachable < 0) unreachable = i;
    }
    if (stop.TieneCoord()) from = stop.coord;
  }
  if (list.count > 0 && reached == 0) {
    error = "No stop of the itinerary can be reached";
    return false;
  }
  if (starting && unreachable >= 0) {
    error = "Stop " + std::to_string(unreachable + 1) + " of the itinerary cannot be reached";
    return false;
  }
  return true;
}

bool JoinItinerary(const World& w, const TListaGeoCodes& list, const LocatePlace& locate,
                   const TPuntoCoord& start, double heading, Route& joined) {
  TPuntoCoord from = start;
  double fromHeading = heading;
  for (int i = 0; i < list.count; ++i) {
    TGeoCode stop(*list[i]);
    Route leg;
    // A stop passed over leaves from and fromHeading alone, so the next leg begins where the
    // joined route ends and Append may drop its first vertex.
    if (!(stop.TieneCoord() || locate(stop)) || !Reachable(w, from, fromHeading, stop, leg) || leg.Empty())
      continue;
    Append(joined, leg);
    from = stop.coord;
    fromHeading = leg.HeadingAt(leg.Length());
  }
  return !joined.Empty();
}

}  // namespace world
