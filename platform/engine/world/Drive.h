// The simulated GPS drive: where the car is, how fast and where it heads, what the GPS
// receiver reports, how full the battery is and what time of day it is, all worked out
// from the engine clock (GetTickCountAdv, milliseconds) as pure functions of it and of
// the events that changed the plan (start, receiver on, a route to follow, a test's
// position or stop). Jumping the clock lands where small steps land. A change of plan
// lets go of the legs behind the car, with their routes and speed profiles, so that a
// drive re-routed again and again keeps no more than its current leg: the car's positions
// before the latest change are known no longer (the forget hook takes what it needs first).
//
// The drive follows the demo route round and round from its start. A route to a place
// (commands 271 and 312) takes over from the car's position and speed and ends with the
// car parked at its end. The receiver reports (field 330): 0 off, 1 searching, 2
// satellites seen without a fix, 3 a 2-D fix, 4 a 3-D fix, 5 a 3-D fix with differential
// correction; after switching on it climbs one state a second up to 4 and reaches 5 two
// seconds later. Between 8 and 12 satellites are seen, their elevation and azimuth
// drifting with the time of day. The battery runs down from 85 % by 1 % every two
// minutes. Day (field 348 = 1) lasts from 07:00 to 19:30, night is 2, and the five
// minutes before 07:00 read 3 (night colours, check often: the day is near).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/world/SpeedProfile.h"
#include "platform/engine/world/World.h"

namespace world {

struct Satellite {
  int number = 0;
  float elevation = 0.0f;  // degrees
  float azimuth = 0.0f;    // degrees
  bool used = false;       // in the fix
};

struct DriveState {
  const Route* route = nullptr;  // null before the drive starts or without a route
  double dist = 0.0;             // along the route, within the lap
  double travelled = 0.0;        // metres since the drive started
  double speed = 0.0;            // m/s
  double heading = 0.0;          // degrees
  TPuntoCoord pos;
  int road = -1;
  bool parked = false;  // stopped at the end of a route or by a test
};

class Drive {
 public:
  explicit Drive(const World& w);

  // Inicializa2: the car sets off along the demo route.
  void Start(uint32_t tick);
  bool Started() const { return started_; }
  // Command 168.
  void ReceiverOn(uint32_t tick);
  // Tests: no receiver, so no fix, whatever happened before.
  void ReceiverOff() { receiverOn_ = false; }
  bool ReceiverIsOn() const { return receiverOn_; }
  // Local time of day at the start, seconds since 1970-01-01 00:00 (no time zone).
  void SetStartTime(int64_t localSeconds) { startTime_ = localSeconds; }
  int64_t StartTime() const { return startTime_; }

  DriveState At(uint32_t tick) const;
  // From tick on the car follows route, starting from its speed at that moment.
  void Follow(std::shared_ptr<const Route> route, uint32_t tick);
  // A simulated drive: from tick on the car sets off at rest from the route's start.
  void SimulateAlong(std::shared_ptr<const Route> route, uint32_t tick);
  // Tests: put the car at dist along its current route (driving on, or parked).
  void PlaceAt(double dist, bool parked, uint32_t tick);
  // The route the car is on at tick (the demo route before any other).
  const Route* RouteAt(uint32_t tick) const;
  // Called with the tick of a change of plan (a start, a route, a placing) while the
  // positions before it are still known.
  void SetForgetHook(std::function<void(uint32_t tick)> hook) { beforeForgetting_ = std::move(hook); }
  // How many legs the drive keeps (tests).
  size_t LegCount() const { return legs_.size(); }

  int GpsState(uint32_t tick) const;
  bool HasFix(uint32_t tick) const { return GpsState(tick) >= 3; }
  std::vector<Satellite> Satellites(uint32_t tick) const;

  // Battery level in percent, and the test switch for external power.
  double Battery(uint32_t tick) const;
  void SetBattery(double percent, uint32_t tick);
  void SetExternalPower(bool on) { externalPower_ = on; }
  bool ExternalPower() const { return externalPower_; }

  int64_t LocalTime(uint32_t tick) const;
  // 1 day, 2 night, 3 night with the day near.
  int DayNight(uint32_t tick) const;

 private:
  struct Leg {
    std::shared_ptr<const Route> route;
    std::shared_ptr<const SpeedProfile> profile;
    uint32_t startMs = 0;    // since the drive started
    double startTime = 0.0;  // profile seconds at the leg's start
    double travelledBefore = 0.0;
    bool parked = false;
  };
  uint32_t Elapsed(uint32_t tick) const { return started_ ? tick - startTick_ : 0; }
  const Leg* LegAt(uint32_t elapsed) const;
  void AddLeg(Leg leg, uint32_t tick);

  const World& world_;
  bool started_ = false;
  uint32_t startTick_ = 0;
  int64_t startTime_ = 0;
  bool receiverOn_ = false;
  uint32_t receiverTick_ = 0;
  bool externalPower_ = false;
  double batteryAnchor_ = 85.0;
  uint32_t batteryTick_ = 0;
  bool batterySet_ = false;
  std::vector<Leg> legs_;
  std::function<void(uint32_t)> beforeForgetting_;
};

}  // namespace world
