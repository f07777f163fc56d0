#include "engine/skeleton/curve.hpp"

#include <algorithm>
#include <cmath>

namespace engine::skeleton {
namespace {

constexpr int segments = 8;

// One coordinate of the Bézier from 0 to 1 with inner control values p1, p2, at parameter s.
float bezierAt(float p1, float p2, float s) {
  float inv = 1 - s;
  return 3 * inv * inv * s * p1 + 3 * inv * s * s * p2 + s * s * s;
}

float bezierSlope(float p1, float p2, float s) {
  float inv = 1 - s;
  return 3 * inv * inv * p1 + 6 * inv * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

}  // namespace

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
  Curve curve;
  curve.kind = Kind::bezier;
  curve.cx1 = std::clamp(cx1, 0.0f, 1.0f);
  curve.cy1 = cy1;
  curve.cx2 = std::clamp(cx2, 0.0f, 1.0f);
  curve.cy2 = cy2;
  for (int i = 0; i <= segments; ++i)
    curve.samples[i] = bezierAt(curve.cx1, curve.cx2, static_cast<float>(i) / segments);
  return curve;
}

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
  // x(s) rises monotonically (cx1, cx2 in 0..1): find the sample segment holding t, start from
  // the straight-line guess inside it, and refine by Newton steps kept inside that segment, with
  // halving where the slope goes flat.
  int segment = 0;
  while (segment < segments - 1 && samples[segment + 1] < t) ++segment;
  float low = static_cast<float>(segment) / segments, high = static_cast<float>(segment + 1) / segments;
  float x0 = samples[segment], x1 = samples[segment + 1];
  float s = x1 > x0 ? low + (t - x0) / (x1 - x0) * (high - low) : low;
  for (int i = 0; i < 12; ++i) {
    float x = bezierAt(cx1, cx2, s) - t;
    if (std::fabs(x) < 2e-6f) break;  // about the float precision near 1
    if (x > 0)
      high = s;
    else
      low = s;
    float slope = bezierSlope(cx1, cx2, s);
    float next = slope > 1e-6f ? s - x / slope : -1;
    if (next > low && next < high) {
      // Newton's error squares with each step: after a step this small the next one is noise.
      bool settled = std::fabs(next - s) < 1e-4f;
      s = next;
      if (settled) break;
    } else {
      s = (low + high) / 2;
    }
  }
  return bezierAt(cy1, cy2, s);
}

}  // namespace engine::skeleton
