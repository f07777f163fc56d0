/*
 * Computes colour variants channel by channel on straight RGBA; nothing is clamped except
 * withAlpha's opacity, so an amount or t outside 0 to 1 can leave the colour range.
 */
#include "kit/color.hpp"

#include <algorithm>

namespace assetgen::kit {

Color lighter(Color c, double amount) {
  return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

Color darker(Color c, double amount) {
  return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a};
}

Color mix(Color a, Color b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color withAlpha(Color c, double alpha) {
  return {c.r, c.g, c.b, std::clamp(alpha, 0.0, 1.0)};
}

}  // namespace assetgen::kit
