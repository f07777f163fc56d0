#pragma once
// Plain 2D values shared by the display tree and the renderer: colours, points, boxes, transforms.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

/// A colour as red, green, blue, alpha fractions of 1 (straight alpha).
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  /// From 0–255 channel values.
  static Color from255(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  bool operator==(const Color&) const = default;
};

/// Multiplies two colours channel by channel (tint times fill).
inline Color operator*(const Color& p, const Color& q) {
  return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
}

/// A point or vector in content units.
struct Point {
  float x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

/// An axis-aligned box in content units (xMin <= xMax, yMin <= yMax when not empty).
struct Bounds {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  float width() const { return xMax - xMin; }
  float height() const { return yMax - yMin; }
  bool contains(Point p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
  bool isEmpty() const { return !(xMax > xMin && yMax > yMin); }
  /// The smallest box holding both (an empty `a` gives `b`).
  static Bounds unite(const Bounds& a, const Bounds& b) {
    return {std::min(a.xMin, b.xMin), std::min(a.yMin, b.yMin), std::max(a.xMax, b.xMax),
            std::max(a.yMax, b.yMax)};
  }
  /// The overlap of both (may be empty).
  static Bounds intersect(const Bounds& a, const Bounds& b) {
    return {std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax),
            std::min(a.yMax, b.yMax)};
  }
  bool operator==(const Bounds&) const = default;
};

/// An affine transform: p' = (a·x + c·y + tx, b·x + d·y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// This transform after `inner` (inner is applied first).
  Affine operator*(const Affine& inner) const {
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  /// The inverse (identity when singular, e.g. a scale of 0).
  Affine inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    float id = 1.0f / det;
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
  }
  /// Translate, then rotate by `degrees`, then scale: the placement of a display object.
  static Affine placement(float x, float y, float degrees, float sx, float sy) {
    float rad = degrees * 3.14159265358979323846f / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
  }
  /// The box around the four corners of `box` after this transform.
  Bounds applyBox(const Bounds& box) const {
    Point p[4] = {apply({box.xMin, box.yMin}), apply({box.xMax, box.yMin}), apply({box.xMax, box.yMax}),
                  apply({box.xMin, box.yMax})};
    Bounds r{p[0].x, p[0].y, p[0].x, p[0].y};
    for (auto& q : p) r = Bounds::unite(r, {q.x, q.y, q.x, q.y});
    return r;
  }
};

}  // namespace engine
