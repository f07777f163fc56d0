#include "kit/fit.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen::kit {

Box inkExtents(const Recipe& recipe, const Canvas& like) {
  cairo_surface_t* probe = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* cr = cairo_create(probe);
  Canvas measure = like;
  measure.cr = cr;
  measure.scale = 1;
  recipe(measure);
  cairo_destroy(cr);
  double x = 0, y = 0, w = 0, h = 0;
  cairo_recording_surface_ink_extents(probe, &x, &y, &w, &h);
  cairo_surface_destroy(probe);
  return {x, y, x + w, y + h};
}

Recipe fitInside(double width, double height, Point anchor, Recipe recipe, double marginPixels, Edges free,
                 double maxScale) {
  return [=](Canvas& c) {
    const Box ink = inkExtents(recipe, c);
    // The margin is in 1x pixels: a drawing shown small (a rig part at a low density) keeps it too.
    cairo_matrix_t m;
    cairo_get_matrix(c.cr, &m);
    const double pixelsPerUnit = std::max(std::hypot(m.xx, m.yx) / c.scale, 1e-6);
    const double margin = marginPixels / pixelsPerUnit;
    double k = maxScale;
    // The largest scale about the anchor that keeps each held side of the ink inside its limit.
    auto hold = [&](Edges edge, double reach, double room) {
      if ((free & edge) != Edges::none || reach <= 0) return;
      k = std::min(k, std::max(room, 0.0) / reach);
    };
    hold(Edges::left, anchor.x - ink.x0, anchor.x - margin);
    hold(Edges::right, ink.x1 - anchor.x, width - margin - anchor.x);
    hold(Edges::top, anchor.y - ink.y0, anchor.y - margin);
    hold(Edges::bottom, ink.y1 - anchor.y, height - margin - anchor.y);
    if (k == 1) {
      recipe(c);
      return;
    }
    cairo_save(c.cr);
    cairo_translate(c.cr, anchor.x, anchor.y);
    cairo_scale(c.cr, k, k);
    cairo_translate(c.cr, -anchor.x, -anchor.y);
    recipe(c);
    cairo_restore(c.cr);
  };
}

}  // namespace assetgen::kit
