/*
 * Converts hex text to colour fractions and blends two colours component by component, without
 * clamping the blend factor.
 */
#include "engine/skeleton/color.hpp"

namespace engine::skeleton {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Color> parseHexColor(std::string_view text) {
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Starting at 1 leaves alpha opaque when six digits are given. A pair such as "80" becomes 8 *
  // 16 + 0 = 128, then 128 / 255, about 0.502.
  float channel[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < text.size(); i += 2) {
    int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channel[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channel[0], channel[1], channel[2], channel[3]};
}

Color lerp(const Color& from, const Color& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace engine::skeleton
