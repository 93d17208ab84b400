/*
 * Holds the world, the simulated drive and the map state together and turns commands into changes
 * of them. Load swaps in a fresh world and builds a new drive on it; Start then gives that drive
 * its clock. RouteTo and FollowItinerary work out a route from the car's present position, hand it
 * to the drive and record the destination, while GotoPlace falls back to moving the map. The place
 * lists are changed in memory and written whole to the user folder. A recording is sampled from
 * the drive, which forgets old positions and so calls back before doing it.
 */
#include "platform/engine/world/WorldEngine.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/engine/world/Itinerary.h"
#include "platform/engine/world/PlacesFile.h"
#include "platform/engine/world/Router.h"
#include "platform/engine/world/WorldFiles.h"
#include "platform/win32/WriteWhole.h"

namespace world {

WorldEngine::WorldEngine() : world_(new World()), drive_(new Drive(*world_)) {
  WatchDrive();
}

// The recording takes the positions it needs before the drive lets them go.
void WorldEngine::WatchDrive() {
  // The hook belongs to one Drive object, so it has to be set again whenever drive_ is replaced,
  // as Load does.
  drive_->SetForgetHook([this](uint32_t tick) { SettleRecording(tick); });
}

WorldEngine::~WorldEngine() = default;

bool WorldEngine::Load(const std::string& worldFolder, const std::string& userFolder, std::string& error) {
  // Loading goes into a separate world, so a failure returns with the present world and drive
  // untouched.
  auto w = std::make_unique<World>();
  if (!LoadWorld(worldFolder, userFolder, *w, error)) return false;
  world_ = std::move(w);
  userFolder_ = userFolder;
  // Keeps the text WritePlaces makes of the loaded list, not the file's own bytes, so that a later
  // comparison shows real changes and not differences of layout.
  writtenItinerary_ = WritePlaces(world_->itinerary);
  // The power supply is the device's, not the world's: it stays across a reload.
  bool externalPower = drive_ && drive_->ExternalPower();
  // Drive is built on *world_, so this has to follow the replacement of world_.
  drive_ = std::make_unique<Drive>(*world_);
  drive_->SetExternalPower(externalPower);
  WatchDrive();
  map_ = MapState();
  map_.centre = world_->demoRoute.Empty() ? world_->centre : world_->demoRoute.v.front().coord;
  loaded_ = true;
  return true;
}

namespace {

// 0 stands for "not pinned".
int64_t pinnedStartTime = 0;

// "HH:MM" as seconds after midnight; -1 for anything else.
int SecondsOfDay(const char* text) {
  int hours = 0, minutes = 0;
  char end = 0;
  // The extra %c catches text after the minutes: "07:300" converts three items and is refused,
  // while "07:30" converts two and gives 27000.
  if (std::sscanf(text, "%2d:%2d%c", &hours, &minutes, &end) != 2) return -1;
  if (std::strlen(text) != 5 || hours < 0 || hours > 23 || minutes < 0 || minutes > 59) return -1;
  return hours * 3600 + minutes * 60;
}

// The demo's local time at its start: today at LUMTRA_DEMO_CLOCK ("HH:MM") when that is
// set, so that a run can be made by day or by night whatever the hour; else the wall clock.
int64_t LocalStartTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Shifting by the zone's offset makes plain division by 86400 yield local days and local time of
  // day.
  const int64_t localNow = int64_t(now) + local.tm_gmtoff;
  const char* clock = std::getenv("LUMTRA_DEMO_CLOCK");
  if (clock == nullptr || *clock == '\0') return localNow;
  const int seconds = SecondsOfDay(clock);
  if (seconds < 0) {
    std::fprintf(stderr, "LUMTRA_DEMO_CLOCK='%s' is not HH:MM; the demo takes the wall clock\n", clock);
    return localNow;
  }
  constexpr int64_t kDay = 24 * 3600;
  // Goes back to local midnight, then adds the wanted time; the double remainder stays right for
  // negative times too. With localNow 100000 and "07:30": 100000 - 13600 + 27000 = 113400.
  return localNow - ((localNow % kDay) + kDay) % kDay + seconds;
}

}  // namespace

void WorldEngine::PinDefaultStartTime(int64_t localSeconds) {
  pinnedStartTime = localSeconds;
}

void WorldEngine::SetStartTime(int64_t localSeconds) {
  drive_->SetStartTime(localSeconds);
  // Start leaves the drive's time alone once this is set; otherwise it takes the pinned time, and
  // failing that LocalStartTime.
  startTimeSet_ = true;
}

void WorldEngine::Start(uint32_t tick) {
  if (!startTimeSet_ && pinnedStartTime != 0) {
    drive_->SetStartTime(pinnedStartTime);
  } else if (!startTimeSet_) {
    drive_->SetStartTime(LocalStartTime());
  }
  drive_->Start(tick);
  navigating_ = !world_->demoRoute.Empty();
  followed_.reset();
}

bool WorldEngine::NavigationActive(uint32_t tick) const {
  if (!navigating_ || !drive_->Started()) return false;
  DriveState s = drive_->At(tick);
  // A car parked at the end of an open route has arrived, which ends navigation; on a loop,
  // parking does not.
  return s.route && !(s.parked && !s.route->loop);
}

bool WorldEngine::PositionOf(const TElementoGPS* e, TPuntoCoord& at) {
  if (!e) return false;
  if (auto* b = dynamic_cast<const TBaliza*>(e)) {
    at = b->coord;
    return true;
  }
  if (auto* g = dynamic_cast<const TGeoCode*>(e)) {
    at = g->coord;
    return g->TieneCoord();
  }
  if (auto* t = dynamic_cast<const TTrackRutaBase*>(e)) {
    if (t->puntos.empty()) return false;
    // A track or route is placed at its last point; one without points has no position.
    at = t->puntos.back().coord;
    return true;
  }
  return false;
}

bool WorldEngine::RouteTo(const TPuntoCoord& to, uint32_t tick) {
  if (!drive_->Started()) return false;
  DriveState s = drive_->At(tick);
  auto route = std::make_shared<Route>();
  // Nothing in the engine or the drive has changed up to here, so a failed search leaves the
  // current navigation running.
  if (!RouteBetween(*world_, s.pos, s.heading, to, *route)) return false;
  route->name = "Route";
  drive_->Follow(route, tick);
  followed_ = route;
  navigating_ = true;
  // The direction fields prefer goal_ to the route, so an old goal would keep them pointing away
  // from the new destination.
  hasGoal_ = false;
  lastDestination_ = to;
  hasLastDestination_ = true;
  return true;
}

bool WorldEngine::LastDestination(TPuntoCoord& at) const {
  if (hasLastDestination_) at = lastDestination_;
  return hasLastDestination_;
}

TPuntoCoord WorldEngine::MapCentre(uint32_t tick) const {
  if (map_.Following() && drive_->Started()) return drive_->At(tick).pos;
  return map_.centre;
}

bool WorldEngine::GotoPlace(const TGeoCode& place, uint32_t tick, bool* routed) {
  // Works on a copy because RecomputeCoord writes the coordinate into its argument, and the
  // caller's place is const.
  TGeoCode copy(place);
  if (!copy.TieneCoord() && !RecomputeCoord(copy)) return false;
  // RouteTo stands last because it sends the car off; the checks before it must have passed by
  // then.
  const bool onRoute = routableMap && drive_->HasFix(tick) && RouteTo(copy.coord, tick);
  if (routed) *routed = onRoute;
  if (onRoute) {
    map_.autoCenter = true;
    return true;
  }
  map_.centre = copy.coord;
  map_.autoCenter = false;
  hasGoal_ = true;
  goal_ = copy.coord;
  return true;
}

// Each call stores what it saw, so a second call at the same tick answers false.
bool WorldEngine::ScreenMoved(uint32_t tick) {
  DriveState s = drive_->At(tick);
  bool moved = s.travelled != lastScreenTravelled_ || s.pos != lastScreenPos_;
  lastScreenTravelled_ = s.travelled;
  lastScreenPos_ = s.pos;
  return moved;
}

// The pointer leads into world_ and does not outlive the next Load.
TListaGeoCodes* WorldEngine::Destinations(int type) {
  if (type == 0) return &world_->favourites;
  if (type == 1) return &world_->itinerary;
  return nullptr;
}

bool WorldEngine::SaveDestinations(int type, std::string& error) {
  TListaGeoCodes* list = Destinations(type);
  if (list == nullptr) {
    error = "No such list of places";
    return false;
  }
  std::string path = userFolder_;
  if (!path.empty() && path.back() != '/') path += '/';
  path += type == 0 ? kFavouritesFile : kItineraryFile;
  std::string why;
  const std::string text = WritePlaces(*list);
  if (platform::WriteFileWhole(path, text, &why)) {
    // Updated after a successful write and not before, so that a failed one is tried again by the
    // next WriteItineraryWhenChanged.
    if (type == 1) writtenItinerary_ = text;
    return true;
  }
  error = std::string(type == 0 ? kFavouritesFile : kItineraryFile) + ": " + why;
  return false;
}

bool WorldEngine::WriteItineraryWhenChanged(std::string& error) {
  // Without a user folder there is nowhere to write, which counts as success.
  if (userFolder_.empty() || WritePlaces(world_->itinerary) == writtenItinerary_) return true;
  return SaveDestinations(1, error);
}

bool WorldEngine::RefreshItinerary(uint32_t tick, bool starting, std::string& error) {
  // Until the drive has started, the legs are worked out from the map's centre with heading 0.
  TPuntoCoord start = map_.centre;
  double heading = 0.0;
  if (drive_->Started()) {
    DriveState s = drive_->At(tick);
    start = s.pos;
    heading = s.heading;
  }
  bool done = false;
  if (!routableMap)
    error = "No routable map is loaded";
  else
    done = ComputeItinerary(
        *world_, world_->itinerary, [this](TGeoCode& p) { return RecomputeCoord(p); }, start, heading,
        starting, error);
  // The write comes first in the condition so that it also happens when the legs failed; if it
  // fails, its reason replaces theirs.
  return WriteItineraryWhenChanged(error) && done;
}

bool WorldEngine::FollowItinerary(uint32_t tick) {
  if (!drive_->Started()) return false;
  DriveState s = drive_->At(tick);
  auto route = std::make_shared<Route>();
  auto locate = [this](TGeoCode& p) { return RecomputeCoord(p); };
  if (!routableMap || !JoinItinerary(*world_, world_->itinerary, locate, s.pos, s.heading, *route))
    return false;
  route->name = "Itinerary";
  drive_->Follow(route, tick);
  followed_ = route;
  navigating_ = true;
  hasGoal_ = false;
  // The end of the joined route counts as the destination for LastDestination.
  lastDestination_ = route->v.back().coord;
  hasLastDestination_ = true;
  return true;
}

// A recording is the car's position every kSampleMs from its start and at its end; the
// samples are taken as the drive goes, whenever it is about to forget its past.
void WorldEngine::SetRecording(bool on, uint32_t tick) {
  if (on == recording_) return;
  if (on) {
    // recorded_ is not cleared here: switching off and on again adds to the same points until
    // StopRecording takes them.
    recordFrom_ = recordNext_ = tick;
  } else {
    // Has to run while recording_ is still true, or SettleRecording does nothing. Sampling stops
    // short of tick, so the end position is added separately: from 1000 to 12000 the points are at
    // 1000, 6000, 11000 and 12000.
    SettleRecording(tick);
    recorded_.push_back(drive_->At(tick).pos);
  }
  recording_ = on;
}

void WorldEngine::SettleRecording(uint32_t tick) {
  if (recording_) recordNext_ = SampleDrive(recorded_, recordNext_, tick);
}

uint32_t WorldEngine::SampleDrive(std::vector<TPuntoCoord>& points, uint32_t next, uint32_t to) const {
  constexpr uint32_t kSampleMs = 5000;
  // Compares times elapsed since recordFrom_, not the ticks themselves, so the 32-bit clock may
  // wrap during a recording. Started at 4294966296, the next sample is at tick 4000, still 5000 ms
  // after the start.
  for (; uint32_t(next - recordFrom_) < uint32_t(to - recordFrom_); next += kSampleMs)
    points.push_back(drive_->At(next).pos);
  return next;
}

TTrackRutaBase* WorldEngine::StopRecording(uint32_t tick) {
  if (!HasRecording()) return nullptr;
  // Does nothing if recording was already switched off; the points kept from before still become
  // the track.
  SetRecording(false, tick);
  std::string name = "Track " + std::to_string(++tracksRecorded_);
  auto* track = new TTrackRutaBase(teTrack, name.c_str());
  for (const TPuntoCoord& point : recorded_) track->Anyade(point);
  recorded_.clear();
  world_->tracks->AddChild(track);
  return track;
}

TTrackRutaBase* WorldEngine::RecordingSoFar(uint32_t tick) const {
  if (!HasRecording()) return nullptr;
  // Samples into a copy and leaves recordNext_ alone, so the open recording goes on as if nobody
  // had asked.
  std::vector<TPuntoCoord> points = recorded_;
  if (recording_) {
    SampleDrive(points, recordNext_, tick);
    points.push_back(drive_->At(tick).pos);
  }
  auto* track = new TTrackRutaBase(teTrack, "Track log");
  for (const TPuntoCoord& point : points) track->Anyade(point);
  return track;
}

TBaliza* WorldEngine::KeepPicture(const char* file, uint32_t tick) {
  if (!file || !*file) return nullptr;
  std::string name = "Photo " + std::to_string(++picturesKept_);
  auto* point = new TBaliza(name.c_str(), drive_->At(tick).pos);
  point->AddChild(new TAdjunto(TAdjunto::kFoto, file));
  world_->waypoints->AddChild(point);
  return point;
}

}  // namespace world
