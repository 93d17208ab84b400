// The engine's side of the demo world: the world, the simulated drive, the viewer's map
// state and navigation, answering the data fields, the places calls and the commands that
// act on the drive. The facade and the viewer hold one and pass it the engine clock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/world/Drive.h"
#include "platform/engine/world/Fields.h"
#include "platform/engine/world/MapState.h"
#include "platform/engine/world/World.h"

namespace world {

// What changed between two timer beats, for the engine's callbacks.
struct BeatEvents {
  bool moved = false;         // repaint
  bool newStretch = false;    // another road or manoeuvre ahead: refresh the checks
  bool dataModified = false;  // a route point passed or the route ended
};

// The speed-camera bar: pointer A (the speed), reference R and marker M (the camera's
// limit, km/h) and the marker's text.
struct RadarBar {
  int pointer = 0, reference = 0, marker = 0;
  std::string text;
};

class WorldEngine {
 public:
  WorldEngine();
  ~WorldEngine();
  // The drive calls back into the engine (WatchDrive): it stays where it was made.
  WorldEngine(const WorldEngine&) = delete;
  WorldEngine& operator=(const WorldEngine&) = delete;

  // Host folders (WorldFiles.h).
  bool Load(const std::string& worldFolder, const std::string& userFolder, std::string& error);
  bool Loaded() const { return loaded_; }

  World& world() { return *world_; }
  const World& world() const { return *world_; }
  Drive& drive() { return *drive_; }
  MapState& map() { return map_; }
  const MapState& map() const { return map_; }

  // Inicializa2. The drive's start time is the local time now unless a test set one.
  void Start(uint32_t tick);
  void SetStartTime(int64_t localSeconds);
  // The start time of every world started afterwards without one of its own, instead of the
  // wall clock (0: the wall clock again), so that runs do not depend on the hour.
  static void PinDefaultStartTime(int64_t localSeconds);
  void ReceiverOn(uint32_t tick) { drive_->ReceiverOn(tick); }

  bool ReadField(int id, FieldValue& v, uint32_t tick) const;
  // Element fields: kCampoAdjuntos is the first attachment.
  static bool ReadElementField(TElementoGPS* e, int id, FieldValue& v);

  // Navigation.
  bool NavigationActive(uint32_t tick) const;
  void StopNavigation() { navigating_ = false; }
  // The car leaves for `to` at tick; false when no road leads there.
  bool RouteTo(const TPuntoCoord& to, uint32_t tick);
  // Where the last navigation that started was going; false before the first.
  bool LastDestination(TPuntoCoord& at) const;
  static bool PositionOf(const TElementoGPS* e, TPuntoCoord& at);

  // The map.
  TPuntoCoord MapCentre(uint32_t tick) const;
  // Going to a place makes it the destination: while the car drives with a fix and a road
  // leads there, the car leaves for it as with RouteTo and the map follows the car along the
  // route (`routed` set); otherwise the map moves to the place and stops following, the
  // place being the goal of the direction fields. False, changing nothing, for a place
  // without coordinate or known address.
  bool GotoPlace(const TGeoCode& place, uint32_t tick, bool* routed = nullptr);

  // Screen and alarms.
  bool ScreenMoved(uint32_t tick);
  void CheckAlarms(uint32_t tick);
  // A camera lies ahead within the alarm's range (at the last check): the bar shows it.
  bool CameraInRange() const { return cameraInRange_; }
  // The speed-camera alert: up once per camera approach until acknowledged.
  bool RadarAlert() const { return radarAlert_; }
  void AcknowledgeRadarAlert() { radarAlert_ = false; }
  const RadarBar& Bar() const { return bar_; }
  BeatEvents Beat(uint32_t tick);

  // Places.
  bool ReverseGeocode(const TPuntoCoord& at, TGeoCode& place) const;
  bool PlaceOfKind(TGeoCode& place, int kind, uint32_t tick) const;
  bool RecomputeCoord(TGeoCode& place) const;
  TGeoCode* Home() const { return world_->favourites.Casa(); }
  // The one home of the program: the favourites' home entry, made when there is none.
  void SetHome(const TGeoCode& place);
  TListaGeoCodes* Destinations(int type);
  // Writes list 0 or 1 whole to its file in the user-data folder; false with the reason.
  bool SaveDestinations(int type, std::string& error);
  // The itinerary's legs from the car over the roads (Itinerary.h); false with the reason
  // when no leg can be worked out, or when starting and a stop cannot be reached. An
  // itinerary changed since its file was written (a stop added) is written whole first;
  // false with the reason when that fails.
  bool RefreshItinerary(uint32_t tick, bool starting, std::string& error);
  // The car leaves along the itinerary's stops in their order; false when none is reached.
  bool FollowItinerary(uint32_t tick);

  // Track recording of the drive (commands 202 and 708).
  bool Recording() const { return recording_; }
  bool HasRecording() const { return !recorded_.empty() || recording_; }
  void SetRecording(bool on, uint32_t tick);
  TTrackRutaBase* StopRecording(uint32_t tick);
  // What has been recorded up to tick as a new track the caller owns, the recording going
  // on; null when nothing has been recorded.
  TTrackRutaBase* RecordingSoFar(uint32_t tick) const;
  // Command 205: a waypoint at the car's position keeping the picture.
  TBaliza* KeepPicture(const char* file, uint32_t tick);

  // History and the simulated drive (History.cpp, Simulation.cpp).
  // Puts the place first in the history (an equal entry moves up; at most kHistoryCap
  // entries) and writes the history file; false when the file could not be written.
  bool RememberPlace(const TGeoCode& place);
  static constexpr int kHistoryCap = 30;
  // The car drives from `from` to `to` over the roads, set off at rest at tick; false,
  // changing nothing, when a side has no coordinate (kind 0: the car's, with a fix) or no
  // road joins them. The pair is kept for LastSimulation.
  bool Simulate(const TGeoCode& from, const TGeoCode& to, uint32_t tick);
  bool LastSimulation(TGeoCode& from, TGeoCode& to) const;
  // Between Simulate and the car parking at the end (field 330 reads 6).
  bool Simulating(uint32_t tick) const;

  // Test switches.
  bool fleetControl = false;
  bool routableMap = true;
  bool staticNavigation = false;
  bool countryChoice = true;       // capability bit 2 while there are countries
  bool countryListHidden = false;  // GetCountryList answers no country

 private:
  struct Ahead;
  Ahead Look(uint32_t tick) const;
  void WatchDrive();
  void SettleRecording(uint32_t tick);
  // Adds the samples of the open recording from `next` up to (not at) `to`; answers the
  // next sample's tick.
  uint32_t SampleDrive(std::vector<TPuntoCoord>& points, uint32_t next, uint32_t to) const;
  bool ReadNavField(int id, FieldValue& v, const Ahead& a) const;
  bool ReadPositionField(int id, FieldValue& v, uint32_t tick) const;
  bool ReadStatusField(int id, FieldValue& v, uint32_t tick) const;
  bool SideCoord(const TGeoCode& side, TPuntoCoord& at, uint32_t tick) const;
  bool WriteItineraryWhenChanged(std::string& error);

  std::unique_ptr<World> world_;
  std::unique_ptr<Drive> drive_;
  MapState map_;
  bool loaded_ = false;
  std::string userFolder_;
  std::string writtenItinerary_;  // the itinerary as its file holds it
  bool startTimeSet_ = false;
  bool navigating_ = true;
  std::shared_ptr<Route> followed_;
  TPuntoCoord lastDestination_;
  bool hasLastDestination_ = false;
  bool hasGoal_ = false;
  TPuntoCoord goal_;
  bool cameraInRange_ = false;
  bool radarAlert_ = false;
  int alertedCamera_ = -1;  // the world camera of the approach alerted last; -1 none
  RadarBar bar_;
  TPuntoCoord lastScreenPos_;
  double lastScreenTravelled_ = -1.0;
  double lastBeatTravelled_ = -1.0;
  int lastBeatRoad_ = -2;
  double lastBeatManoeuvre_ = -1.0;
  int lastBeatStop_ = -1;
  bool recording_ = false;
  uint32_t recordFrom_ = 0;            // the open recording's start
  uint32_t recordNext_ = 0;            // its next sample
  std::vector<TPuntoCoord> recorded_;  // the positions recorded so far
  int tracksRecorded_ = 0;
  int picturesKept_ = 0;
  std::shared_ptr<Route> simulated_;
  std::unique_ptr<TGeoCode> simulatedFrom_, simulatedTo_;
};

}  // namespace world
