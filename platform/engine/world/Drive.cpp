/*
 * Works out the car's position, the receiver's state, the battery and the clock afresh from a
 * tick, with no stepping between calls. The motion comes from a leg: a route, its speed profile
 * and the profile time at which the leg began. Follow and PlaceAt read the car's state first and
 * then hand a new leg to AddLeg, which drops the old one. Ticks are subtracted as unsigned 32-bit
 * values, so a span across the counter's wrap still comes out right.
 */
#include "platform/engine/world/Drive.h"

#include <algorithm>
#include <cmath>

namespace world {

namespace {
constexpr double kBatteryMsPerPercent = 120000.0;
}

Drive::Drive(const World& w) : world_(w) {}

void Drive::Start(uint32_t tick) {
  // Runs before the reset, while At still answers from the old start tick and legs.
  if (beforeForgetting_ && started_) beforeForgetting_(tick);
  started_ = true;
  startTick_ = tick;
  legs_.clear();
  // A level set beforehand keeps running down from its own tick.
  if (!batterySet_) batteryTick_ = tick;
  if (world_.demoRoute.Empty()) return;
  Leg leg;
  // The world owns the demo route, so the deleter does nothing; the world has to outlive the
  // drive.
  leg.route = std::shared_ptr<const Route>(&world_.demoRoute, [](const Route*) {});
  leg.profile = std::make_shared<SpeedProfile>(world_, world_.demoRoute);
  legs_.push_back(leg);
}

void Drive::ReceiverOn(uint32_t tick) {
  // A repeated call must not start the climb to a fix again.
  if (receiverOn_) return;
  receiverOn_ = true;
  receiverTick_ = tick;
}

const Drive::Leg* Drive::LegAt(uint32_t elapsed) const {
  const Leg* found = nullptr;
  for (const auto& leg : legs_)
    if (leg.startMs <= elapsed) found = &leg;
  return found;
}

DriveState Drive::At(uint32_t tick) const {
  DriveState s;
  uint32_t elapsed = Elapsed(tick);
  const Leg* leg = started_ ? LegAt(elapsed) : nullptr;
  if (!leg) {
    s.pos = world_.demoRoute.Empty() ? world_.centre : world_.demoRoute.v.front().coord;
    s.parked = true;
    return s;
  }
  const Route& r = *leg->route;
  double seconds = leg->startTime + (elapsed - leg->startMs) / 1000.0;
  SpeedProfile::Sample at = leg->profile->At(leg->parked ? leg->startTime : seconds);
  double startDist = leg->profile->At(leg->startTime).dist;
  s.route = &r;
  // Counts only the metres driven within the leg: a car placed at 500 m after 2000 m of travel
  // reads 2030 when it reaches 530.
  s.travelled = leg->travelledBefore + (at.dist - startDist);
  // On a loop the profile's distance may run on past the lap: 2500 m on a 1000 m lap is 500.
  s.dist = r.loop && r.Length() > 0 ? std::fmod(at.dist, r.Length()) : std::min(at.dist, r.Length());
  s.speed = leg->parked ? 0.0 : at.speed;
  s.parked = leg->parked || (!r.loop && s.dist >= r.Length());
  s.pos = r.PointAt(s.dist);
  s.heading = r.HeadingAt(s.dist);
  s.road = r.RoadAt(s.dist);
  return s;
}

// The new leg starts where the car is: every other one lies behind it (or ahead, replaced).
void Drive::AddLeg(Leg leg, uint32_t tick) {
  if (beforeForgetting_) beforeForgetting_(tick);
  leg.startMs = Elapsed(tick);
  legs_.clear();
  legs_.push_back(std::move(leg));
}

void Drive::Follow(std::shared_ptr<const Route> route, uint32_t tick) {
  if (!started_ || !route || route->Empty()) return;
  DriveState now = At(tick);
  Leg leg;
  // Built before the route is moved away on the next line.
  leg.profile = std::make_shared<SpeedProfile>(world_, *route, now.speed);
  leg.route = std::move(route);
  leg.travelledBefore = now.travelled;
  AddLeg(std::move(leg), tick);
}

void Drive::PlaceAt(double dist, bool parked, uint32_t tick) {
  const Leg* current = started_ ? LegAt(Elapsed(tick)) : nullptr;
  if (!current) return;
  DriveState now = At(tick);
  Leg leg = *current;
  leg.startTime = leg.profile->TimeAt(std::clamp(dist, 0.0, leg.route->Length()));
  leg.travelledBefore = now.travelled;
  leg.parked = parked;
  AddLeg(std::move(leg), tick);
}

const Route* Drive::RouteAt(uint32_t tick) const {
  const Leg* leg = started_ ? LegAt(Elapsed(tick)) : nullptr;
  return leg ? leg->route.get() : nullptr;
}

int Drive::GpsState(uint32_t tick) const {
  if (!receiverOn_) return 0;
  uint32_t on = tick - receiverTick_;
  if (on >= 5000) return 5;
  // Without the cap, 4000 to 4999 ms would already give 5.
  return std::min<int>(4, 1 + int(on / 1000));
}

std::vector<Satellite> Drive::Satellites(uint32_t tick) const {
  // The sky in three rings that turn together: seven satellites low, four half way up and
  // one overhead, spaced so that a sky plot keeps their numbers apart (a receiver's real
  // sky crowds them).
  struct SkySlot {
    int number;
    double elevation, azimuth;
  };
  static const SkySlot slots[12] = {{2, 6, 0},      {5, 47, 20},    {7, 6, 51.4},   {9, 88, 0},
                                    {12, 47, 110},  {15, 6, 102.9}, {17, 6, 154.3}, {20, 47, 200},
                                    {24, 6, 205.7}, {26, 47, 290},  {29, 6, 257.1}, {31, 6, 308.6}};
  int state = GpsState(tick);
  if (state < 2) return {};
  double t = double(startTime_ % 86400) + Elapsed(tick) / 1000.0;
  // The sine term runs from 0.01 to 4.99, so the floor adds 0 to 4 and the loop stays within the
  // twelve slots.
  int seen = 8 + int(std::floor(2.5 + 2.49 * std::sin(2 * M_PI * t / 900.0)));
  std::vector<Satellite> sats;
  for (int i = 0; i < seen; ++i) {
    Satellite s;
    s.number = slots[i].number;
    s.elevation = float(slots[i].elevation);
    s.azimuth = float(std::fmod(slots[i].azimuth + t / 120.0, 360.0));
    s.used = state >= 3 && i < 9;
    sats.push_back(s);
  }
  return sats;
}

double Drive::Battery(uint32_t tick) const {
  // From a level of 85, ten minutes drain 5 percent and leave 80.
  double drained = double(uint32_t(tick - batteryTick_)) / kBatteryMsPerPercent;
  return std::clamp(batteryAnchor_ - drained, 0.0, 100.0);
}

void Drive::SetBattery(double percent, uint32_t tick) {
  batteryAnchor_ = std::clamp(percent, 0.0, 100.0);
  batteryTick_ = tick;
  batterySet_ = true;
}

int64_t Drive::LocalTime(uint32_t tick) const {
  return startTime_ + int64_t(Elapsed(tick) / 1000);
}

int Drive::DayNight(uint32_t tick) const {
  // The second modulo handles times before 1970: -1 becomes 86399.
  int64_t secondOfDay = ((LocalTime(tick) % 86400) + 86400) % 86400;
  if (secondOfDay >= 7 * 3600 && secondOfDay < 19 * 3600 + 1800) return 1;
  if (secondOfDay >= 7 * 3600 - 300 && secondOfDay < 7 * 3600) return 3;
  return 2;
}

}  // namespace world
