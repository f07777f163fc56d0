#pragma once
// Colours and the studio's palettes.
//
// Colours are straight (not premultiplied) RGBA fractions of 1. `hex("#E23B3B")` reads the usual
// web form (#RRGGBB or #RRGGBBAA). `lighter` mixes towards white, `darker` scales towards black;
// the fill gradients of the kit use lighter(c, 0.20) at the top and darker(c, 0.15) at the bottom.

#include <stdexcept>
#include <string_view>

namespace assetgen::kit {

struct Color {
  double r = 0, g = 0, b = 0, a = 1;
};

namespace colorParsing {
constexpr int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw std::invalid_argument("bad hex digit in colour");
}
}  // namespace colorParsing

/// "#RRGGBB" or "#RRGGBBAA" (the '#' may be left out); throws on anything else.
constexpr Color hex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8)
    throw std::invalid_argument("colour must be #RRGGBB or #RRGGBBAA");
  double v[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < text.size() / 2; ++i)
    v[i] = (colorParsing::hexDigit(text[2 * i]) * 16 + colorParsing::hexDigit(text[2 * i + 1])) / 255.0;
  return {v[0], v[1], v[2], v[3]};
}
/// Mixed towards white by `amount` (0 = unchanged, 1 = white); alpha kept.
Color lighter(Color c, double amount);
/// Scaled towards black by `amount` (0 = unchanged, 1 = black); alpha kept.
Color darker(Color c, double amount);
/// Linear mix: t = 0 gives a, t = 1 gives b.
Color mix(Color a, Color b, double t);
/// The same colour at opacity `alpha`.
Color withAlpha(Color c, double alpha);

/// The shared palettes (hex values as the art direction gives them).
namespace palette {
// outlines: warm, slightly coloured, never pure black
inline constexpr Color plum = hex("#3A2340");
inline constexpr Color night = hex("#1E2A4A");
// Christmas core
inline constexpr Color red = hex("#E23B3B");
inline constexpr Color deepRed = hex("#A8202E");
inline constexpr Color green = hex("#2E9E4F");
inline constexpr Color pine = hex("#1E6B3A");
inline constexpr Color gold = hex("#F2C230");
inline constexpr Color cream = hex("#FFF4DC");
inline constexpr Color snow = hex("#F5F9FF");
inline constexpr Color iceBlue = hex("#BFE3F5");
inline constexpr Color wood = hex("#B9783F");
// extras for faces and details
inline constexpr Color cheek = hex("#FF7FA0");
inline constexpr Color eye = hex("#2A1A30");
inline constexpr Color white = hex("#FFFFFF");
inline constexpr Color orange = hex("#F58A2A");
inline constexpr Color blue = hex("#2F7FE0");
inline constexpr Color purple = hex("#8A4FC8");
inline constexpr Color pink = hex("#F27AB8");
inline constexpr Color teal = hex("#1FB5A8");
inline constexpr Color silver = hex("#C9D3DE");
// menu dusk
inline constexpr Color duskBlue = hex("#233C8C");
inline constexpr Color duskViolet = hex("#6B5BB5");
}  // namespace palette

}  // namespace assetgen::kit
