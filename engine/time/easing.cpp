/*
 * Turns linear progress from 0 to 1 into curved progress. Most families are written once as an in
 * curve, from which two templates derive the out and inOut forms; bounce starts from its out curve
 * instead. The functions keep no state, and in general they do not clamp their input, so callers
 * should pass values from 0 to 1. byName() maps a curve's name to its function.
 */
#include "engine/time/easing.hpp"

#include <cmath>
#include <map>
#include <string>

namespace engine::easing {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;

// Builds the out and inOut forms from an in curve, so each family is written once.
template <double (*In)(double)>
double outOf(double t) {
  // Plays the in curve backwards and upside down: quad at 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
  return 1 - In(1 - t);
}
template <double (*In)(double)>
double inOutOf(double t) {
  // The first half is the in curve at double speed and half height, the second its mirror image:
  // quad gives 0.125 at 0.25 and 0.875 at 0.75. The halves meet at 0.5 because In(1) is 1.
  return t < 0.5 ? In(2 * t) / 2 : 1 - In(2 - 2 * t) / 2;
}

double quad(double t) {
  return t * t;
}
double cubic(double t) {
  return t * t * t;
}
double quart(double t) {
  return t * t * t * t;
}
double quint(double t) {
  return t * t * t * t * t;
}
double sine(double t) {
  return 1 - std::cos(t * kPi / 2);
}
// The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to 0.
double expo(double t) {
  return t <= 0 ? 0 : std::pow(2, 10 * (t - 1));
}
double circ(double t) {
  // fmax keeps the root's argument from going negative when t is slightly above 1, which would
  // give NaN.
  return 1 - std::sqrt(std::fmax(0, 1 - t * t));
}
// Dips below 0 before rising to 1: at 0.5 it gives 0.25 * (1.35079 - 1.70158), about -0.088. Users
// of the result must accept values outside 0 to 1. A larger kBack deepens the dip.
double back(double t) {
  return t * t * ((kBack + 1) * t - kBack);
}
// A sine wave whose height grows as 2^(10 * (t - 1)). The quarter-period shift puts a peak of 1 at
// t = 1; the start is pinned because the formula leaves a small remainder there.
double elastic(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const double period = 0.3;
  return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - period / 4) * (2 * kPi) / period);
}
// Four parabolas, each shifted to its own centre and raised so that it meets its neighbours at 1.
// At 0.5 the second applies: 7.5625 * 0.04545^2 + 0.75 = 0.765625.
double bounceOut(double t) {
  const double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}
double bounceIn(double t) {
  return 1 - bounceOut(1 - t);
}

}  // namespace

double linear(double t) {
  return t;
}
double inQuad(double t) {
  return quad(t);
}
double outQuad(double t) {
  return outOf<quad>(t);
}
double inOutQuad(double t) {
  return inOutOf<quad>(t);
}
double inCubic(double t) {
  return cubic(t);
}
double outCubic(double t) {
  return outOf<cubic>(t);
}
double inOutCubic(double t) {
  return inOutOf<cubic>(t);
}
double inQuart(double t) {
  return quart(t);
}
double outQuart(double t) {
  return outOf<quart>(t);
}
double inOutQuart(double t) {
  return inOutOf<quart>(t);
}
double inQuint(double t) {
  return quint(t);
}
double outQuint(double t) {
  return outOf<quint>(t);
}
double inOutQuint(double t) {
  return inOutOf<quint>(t);
}
double inSine(double t) {
  return sine(t);
}
double outSine(double t) {
  return outOf<sine>(t);
}
double inOutSine(double t) {
  return inOutOf<sine>(t);
}
double inExpo(double t) {
  // The guard holds the result at 1 for t past the end, where the power would go on growing.
  return t >= 1 ? 1 : expo(t);
}
double outExpo(double t) {
  return t <= 0 ? 0 : outOf<expo>(t);
}
double inOutExpo(double t) {
  return t <= 0 ? 0 : (t >= 1 ? 1 : inOutOf<expo>(t));
}
double inCirc(double t) {
  return circ(t);
}
double outCirc(double t) {
  return outOf<circ>(t);
}
double inOutCirc(double t) {
  return inOutOf<circ>(t);
}
double inBack(double t) {
  return back(t);
}
double outBack(double t) {
  return outOf<back>(t);
}
double inOutBack(double t) {
  return inOutOf<back>(t);
}
double inElastic(double t) {
  return elastic(t);
}
double outElastic(double t) {
  return outOf<elastic>(t);
}
double inOutElastic(double t) {
  return inOutOf<elastic>(t);
}
double inBounce(double t) {
  return bounceIn(t);
}
double outBounce(double t) {
  return bounceOut(t);
}
double inOutBounce(double t) {
  // Takes bounceIn, not bounceOut, because the template expects an in curve.
  return inOutOf<bounceIn>(t);
}

// Names must match exactly, including case; an unknown one gives nullptr, which Tweens treats as
// linear. The table is built on the first call, and std::less<> allows lookup by string_view
// without building a string.
Easing byName(std::string_view name) {
  static const std::map<std::string, Easing, std::less<>> table = {
      {"linear", linear},           {"inQuad", inQuad},
      {"outQuad", outQuad},         {"inOutQuad", inOutQuad},
      {"inCubic", inCubic},         {"outCubic", outCubic},
      {"inOutCubic", inOutCubic},   {"inQuart", inQuart},
      {"outQuart", outQuart},       {"inOutQuart", inOutQuart},
      {"inQuint", inQuint},         {"outQuint", outQuint},
      {"inOutQuint", inOutQuint},   {"inSine", inSine},
      {"outSine", outSine},         {"inOutSine", inOutSine},
      {"inExpo", inExpo},           {"outExpo", outExpo},
      {"inOutExpo", inOutExpo},     {"inCirc", inCirc},
      {"outCirc", outCirc},         {"inOutCirc", inOutCirc},
      {"inBack", inBack},           {"outBack", outBack},
      {"inOutBack", inOutBack},     {"inElastic", inElastic},
      {"outElastic", outElastic},   {"inOutElastic", inOutElastic},
      {"inBounce", inBounce},       {"outBounce", outBounce},
      {"inOutBounce", inOutBounce},
  };
  auto it = table.find(name);
  return it == table.end() ? nullptr : it->second;
}

}  // namespace engine::easing
