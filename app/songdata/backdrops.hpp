#pragma once
// The full-width backdrops (the menu's and the songs' landscapes), read by the scenes that size
// them, by the studio that draws them and by the asset tests.
//
// Their sizes on screen are laid out for a reference picture 2048 px wide shown across 1140
// content units (1296 of its px cover 720 units), so the scenes' tables give every backdrop as
// reference pixels. The files are written at the density they are drawn, not at the reference's:
// 1140 px across on a screen of one pixel per unit, twice that in the "@2x" twin. The scenes never
// read a backdrop's size from its file.

#include <cmath>

namespace app::songdata::backdrops {

/// Width of the reference picture, in its own pixels.
inline constexpr double referenceWidth = 2048;
/// Content units across which a backdrop is drawn (wider screens stretch it to their width).
inline constexpr double shownWidth = 1140;

/// The pixel size of a backdrop's plain file, for its size in reference pixels; the "@2x" twin is
/// twice both.
struct PixelSize {
  int width, height;
};
inline PixelSize filePixels(double referenceW, double referenceH) {
  const double scale = shownWidth / referenceW;  // the file spans the shown width, whatever its reference
  return {static_cast<int>(std::lround(referenceW * scale)), static_cast<int>(std::lround(referenceH * scale))};
}

}  // namespace app::songdata::backdrops
