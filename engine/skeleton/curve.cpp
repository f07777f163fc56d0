#include "engine/skeleton/curve.hpp"

#include <algorithm>
#include <cmath>

namespace engine::skeleton {
namespace {

// One coordinate of the Bézier from 0 to 1 with inner control values p1, p2, at parameter s.
float bezier(float p1, float p2, float s) {
  float inv = 1 - s;
  return 3 * inv * inv * s * p1 + 3 * inv * s * s * p2 + s * s * s;
}

float bezierSlope(float p1, float p2, float s) {
  float inv = 1 - s;
  return 3 * inv * inv * p1 + 6 * inv * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

}  // namespace

float Curve::apply(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (kind) {
    case Kind::linear:
      return t;
    case Kind::stepped:
      return 0;
    case Kind::bezier:
      break;
  }
  // x(s) is monotonic because cx1 and cx2 lie in 0..1: Newton steps, kept inside a shrinking
  // bracket so that flat spots of the slope cannot throw the search off.
  float low = 0, high = 1, s = t;
  for (int i = 0; i < 24; ++i) {
    float x = bezier(cx1, cx2, s) - t;
    if (std::fabs(x) < 1e-6f) break;
    if (x > 0)
      high = s;
    else
      low = s;
    float slope = bezierSlope(cx1, cx2, s);
    float next = slope > 1e-6f ? s - x / slope : -1;
    s = (next > low && next < high) ? next : (low + high) / 2;
  }
  return bezier(cy1, cy2, s);
}

}  // namespace engine::skeleton
