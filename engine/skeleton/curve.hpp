#pragma once
// How a key's value travels to the next key's value.

#include <array>

namespace engine::skeleton {

/// Linear, stepped (hold until the next key) or a cubic Bézier from (0,0) to (1,1).
struct Curve {
  enum class Kind { linear, stepped, bezier };
  Kind kind = Kind::linear;
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;  ///< control points; cx1, cx2 kept in 0..1

  /// A Bézier curve with these control points (cx1, cx2 clamped to 0..1), ready to apply.
  static Curve bezier(float cx1, float cy1, float cx2, float cy2);

  /// The fraction of the value change at `timeFraction` (0..1) of the way to the next key.
  float apply(float timeFraction) const;

  /// x of the Bézier at parameters 0, 1/8, ... 1: the starting guess of apply's search.
  std::array<float, 9> samples{};
};

}  // namespace engine::skeleton
