#pragma once
// Colours of slots and attachments: red, green, blue and alpha as fractions of 1.

#include <optional>
#include <string_view>

namespace engine::skeleton {

/// A straight (not premultiplied) colour; white opaque draws an image unchanged.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  /// Component-wise product (tinting a tint).
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  bool operator==(const Color&) const = default;
};

/// Parses "RRGGBBAA" or "RRGGBB" (hex, any case); nothing when malformed.
std::optional<Color> parseHexColor(std::string_view text);

/// Linear blend from `from` (t = 0) to `to` (t = 1).
Color lerp(const Color& from, const Color& to, float t);

}  // namespace engine::skeleton
