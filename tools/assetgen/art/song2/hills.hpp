#pragma once
// Rolling snow hills and night skies for the outdoor backdrops of songs 1, 2 and 4: a hill is a
// soft wavy contour filled with a top-lit gradient; a sky gets stars that do not blink.

#include "kit/kit.hpp"

namespace assetgen::art::hills {

struct Hill {
  double baseY;                              ///< mean height of the contour, picture pixels from the top
  double amp = 40, period = 420, phase = 0;  ///< the main wave
  double amp2 = 14, period2 = 150;           ///< a smaller ripple on it
  kit::Color top, bottom;                    ///< gradient from the contour down to the picture's bottom
  kit::Color ink = kit::palette::night;
  double outline = 5;
};

/// Height of the hill's contour at x (picture pixels from the top).
double contour(const Hill& h, double x);
/// Fills the hill from its contour down to `bottom` across `width` pixels.
void draw(kit::Canvas& c, const Hill& h, double width, double bottom);

/// `count` stars (soft dots with a glow) over the rectangle, seeded.
void stars(kit::Canvas& c, double x, double y, double w, double h, int count, unsigned seed);

}  // namespace assetgen::art::hills
