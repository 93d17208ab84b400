/*
 * Computes the speed and time of the car at evenly spaced points of a route, then answers where it
 * is at a given second or when it reaches a distance. The constructor first caps each point by
 * road and manoeuvre in Limit, then Accelerate lowers what cannot be reached or braked for, and
 * last the speeds are summed into times. At and TimeAt both read these two tables, one by time and
 * the other by distance.
 */
#include "platform/engine/world/SpeedProfile.h"

#include <algorithm>
#include <cmath>

#include "platform/win32/PopulatedMemory.h"

namespace world {

namespace {
constexpr double kAcceleration = 1.5;  // m/s², both ways
constexpr double kOffRoadKmh = 20.0;
}  // namespace

double CruiseSpeedKmh(const Road& road) {
  return road.Limit() * (road.id % 4 == 2 ? 1.12 : 0.9);
}

double TurnSpeedKmh(int kind) {
  switch (kind) {
    case kSlightLeft:
    case kSlightRight:
      return 35.0;
    case kLeft:
    case kRight:
      return 20.0;
    case kSharpLeft:
    case kSharpRight:
      return 15.0;
    case kUTurn:
      return 8.0;
    default:
      return 1000.0;
  }
}

SpeedProfile::SpeedProfile(const World& w, const Route& route, double startSpeed)
    : length_(route.Length()), loop_(route.loop) {
  // Rounding up keeps the step at one metre or less: 10.4 m gives 11 steps of about 0.945 m, so
  // the last point falls on the route's end.
  size_t n = size_t(std::ceil(length_ / step_)) + 1;
  if (length_ <= 0 || n < 2) {
    v_.assign(2, 0.0);
    t_.assign(2, 0.0);
    length_ = 0.0;
    return;
  }
  step_ = length_ / double(n - 1);
  Limit(w, route, startSpeed);
  Accelerate();
  platform::AssignPopulated(t_, n, 0.0);
  for (size_t i = 1; i < n; ++i) {
    double sum = v_[i - 1] + v_[i];
    // Under steady acceleration a step takes its length divided by the mean of its two end speeds.
    t_[i] = t_[i - 1] + (sum > 0 ? 2.0 * step_ / sum : 0.0);
  }
}

void SpeedProfile::Limit(const World& w, const Route& route, double startSpeed) {
  size_t n = size_t(std::lround(length_ / step_)) + 1;
  platform::AssignPopulated(v_, n, 0.0);
  for (size_t i = 0; i < n; ++i) {
    int road = route.RoadAt(i * step_);
    v_[i] = (road >= 0 ? CruiseSpeedKmh(w.roads[road]) : kOffRoadKmh) / 3.6;
  }
  for (const auto& m : route.manoeuvres) {
    size_t i = std::min(n - 1, size_t(std::lround(m.dist / step_)));
    v_[i] = std::min(v_[i], TurnSpeedKmh(m.kind) / 3.6);
  }
  if (loop_) {
    v_.back() = v_.front() = std::min(v_.front(), v_.back());
  } else {
    v_.front() = std::min(v_.front(), std::max(startSpeed, 0.0));
    v_.back() = 0.0;
  }
}

// No point faster than the car can reach from its neighbours; a loop's passes wrap round
// twice so that the seam joins smoothly.
void SpeedProfile::Accelerate() {
  size_t n = v_.size();
  // From v² = v0² + 2as: out of a standstill, one step of 1 m allows at most √3, about 1.73 m/s.
  double k = 2.0 * kAcceleration * step_;
  int rounds = loop_ ? 2 : 1;
  for (int r = 0; r < rounds; ++r) {
    for (size_t i = 1; i < n; ++i) v_[i] = std::min(v_[i], std::sqrt(v_[i - 1] * v_[i - 1] + k));
    if (loop_) v_.front() = v_.back();
  }
  for (int r = 0; r < rounds; ++r) {
    // The backward pass does the braking: a slow point pulls down the ones before it.
    for (size_t i = n - 1; i-- > 0;) v_[i] = std::min(v_[i], std::sqrt(v_[i + 1] * v_[i + 1] + k));
    if (loop_) v_.back() = v_.front();
  }
  if (!loop_ && v_.front() <= 0.0 && n > 1) v_.front() = 0.0;
}

SpeedProfile::Sample SpeedProfile::At(double seconds) const {
  double lap = LapSeconds();
  if (length_ <= 0 || lap <= 0) return {0.0, 0.0};
  double laps = 0.0;
  if (loop_) {
    laps = std::floor(seconds / lap);
    seconds -= laps * lap;
  } else if (seconds >= lap) {
    return {length_, 0.0};
  }
  seconds = std::max(seconds, 0.0);
  size_t i = size_t(std::upper_bound(t_.begin(), t_.end(), seconds) - t_.begin());
  // Ends up at the last point passed by this time, held below the final one so that i + 1 exists.
  i = std::clamp<size_t>(i, 1, t_.size() - 1) - 1;
  double tau = seconds - t_[i];
  double v0 = v_[i], v1 = v_[i + 1];
  double a = (v1 * v1 - v0 * v0) / (2.0 * step_);
  double s = std::min(step_, v0 * tau + 0.5 * a * tau * tau);
  double speed = std::max(0.0, v0 + a * tau);
  return {laps * length_ + i * step_ + s, speed};
}

double SpeedProfile::TimeAt(double d) const {
  if (length_ <= 0) return 0.0;
  d = std::clamp(d, 0.0, length_);
  size_t i = std::min(t_.size() - 2, size_t(d / step_));
  double within = d - i * step_;
  double v0 = v_[i], v1 = v_[i + 1];
  double a = (v1 * v1 - v0 * v0) / (2.0 * step_);
  // The formula below divides by the acceleration, so a step at steady speed takes distance over
  // speed instead.
  if (std::fabs(a) < 1e-12) return t_[i] + (v0 > 0 ? within / v0 : 0.0);
  double v = std::sqrt(std::max(0.0, v0 * v0 + 2.0 * a * within));
  return t_[i] + (v - v0) / a;
}

}  // namespace world
