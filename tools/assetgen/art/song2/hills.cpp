/*
 * Draws wavy hills and a seeded star field. The fill and the ridge line both sample contour() at
 * the same 16-pixel steps, so they coincide; the ridge path stays open to keep ink off the sides
 * and bottom.
 */
#include "art/song2/hills.hpp"

#include <cmath>

namespace assetgen::art::hills {

using namespace kit;

// Y grows downwards, so subtracting the waves makes a positive sine raise the hill: baseY 40 with
// amp 14 peaks near 26 before the ripple.
double contour(const Hill& h, double x) {
  return h.baseY - h.amp * std::sin(x / h.period + h.phase) -
         h.amp2 * std::sin(x / h.period2 + h.phase * 1.7);
}

void draw(Canvas& c, const Hill& h, double width, double bottom) {
  Path p = [&h, width, bottom](cairo_t* cr) {
    cairo_move_to(cr, -10, bottom + 10);
    for (double x = -10; x <= width + 10; x += 16) cairo_line_to(cr, x, contour(h, x));
    cairo_line_to(cr, width + 10, bottom + 10);
    cairo_close_path(cr);
  };
  fillVertical(c, p, h.top, h.bottom);
  Path edge = [&h, width](cairo_t* cr) {
    cairo_move_to(cr, -10, contour(h, -10));
    for (double x = -10; x <= width + 10; x += 16) cairo_line_to(cr, x, contour(h, x));
  };
  stroke(c, edge, h.outline, withAlpha(h.ink, 0.6));
}

void stars(Canvas& c, double x, double y, double w, double h, int count, unsigned seed) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const double sx = x + rng.real(0, w), sy = y + rng.real(0, h), r = rng.real(1.5, 4.5);
    glow(c, sx, sy, r * 3.2, palette::cream, 0.35);
    fill(c, circlePath(sx, sy, r * 0.6), withAlpha(palette::cream, 0.95));
  }
}

}  // namespace assetgen::art::hills
