#pragma once
// Easing curves: each maps the elapsed fraction t (0..1) of a tween to the fraction of the change
// applied (0 at t = 0, 1 at t = 1; back and elastic overshoot between).

#include <string_view>

namespace engine {

/// An easing curve: progress 0..1 to eased progress.
using Easing = double (*)(double t);

namespace easing {
double linear(double t);
double inQuad(double t);
double outQuad(double t);
double inOutQuad(double t);
double inCubic(double t);
double outCubic(double t);
double inOutCubic(double t);
double inQuart(double t);
double outQuart(double t);
double inOutQuart(double t);
double inQuint(double t);
double outQuint(double t);
double inOutQuint(double t);
double inSine(double t);
double outSine(double t);
double inOutSine(double t);
double inExpo(double t);
double outExpo(double t);
double inOutExpo(double t);
double inCirc(double t);
double outCirc(double t);
double inOutCirc(double t);
double inBack(double t);
double outBack(double t);
double inOutBack(double t);
double inElastic(double t);
double outElastic(double t);
double inOutElastic(double t);
double inBounce(double t);
double outBounce(double t);
double inOutBounce(double t);

/// The curve with a name such as "outQuad" or "linear"; nullptr for an unknown name.
Easing byName(std::string_view name);
}  // namespace easing

}  // namespace engine
