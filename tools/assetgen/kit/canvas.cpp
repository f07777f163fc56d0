/*
 * Builds shapes as replayable closures and paints them with cairo. A path closure only adds
 * geometry to the context it is handed; the painters clear the current path, run the closure and
 * paint, between a save and a restore. One closure may run several times for a single drawing:
 * shape() replays it to measure, fill, clip the highlight and stroke. So a path closure must give
 * the same geometry on each run and leave the transform as it found it.
 */
#include "kit/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace assetgen::kit {

namespace {
constexpr double kPi = 3.14159265358979323846;
double rad(double deg) {
  return deg * kPi / 180.0;
}

// A negative red marks an unset ink, as in the default {-1, 0, 0, 0}; the other channels are not
// looked at.
Color resolveInk(const Canvas& c, Color ink) {
  return ink.r < 0 ? c.ink : ink;
}

struct Stop {
  double at, alpha;
};

// An ellipse filled with a radial fade of one colour; `stops` give the opacity from centre to rim.
void softEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, double rotationDeg, Color color,
                 std::initializer_list<Stop> stops) {
  // A zero radius would give cairo a matrix it cannot invert, and that error would stick to the
  // context and stop all later drawing.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, rad(rotationDeg));
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  // The stop's alpha takes the place of the colour's own, which is ignored.
  for (const Stop& s : stops) cairo_pattern_add_color_stop_rgba(g, s.at, color.r, color.g, color.b, s.alpha);
  // The pattern is fixed to the transform in force at this call, so it must be set while the unit
  // circle is still stretched; then the fade's radius 1 falls exactly on the ellipse's rim.
  cairo_set_source(cr, g);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

void setupLine(cairo_t* cr, double width) {
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}
}  // namespace

void setColor(cairo_t* cr, Color color) {
  cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
}

double outlineFor(double size) {
  return std::clamp(size * 0.018, 2.0, 9.0);
}

Path rectPath(double x, double y, double w, double h) {
  return [=](cairo_t* cr) { cairo_rectangle(cr, x, y, w, h); };
}

Path roundedRectPath(double x, double y, double w, double h, double radius) {
  return [=](cairo_t* cr) {
    // Limits the radius so that neighbouring corners cannot overlap: a 40 x 10 box with radius 8
    // gets 5, and its short sides become half circles.
    double r = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, rad(-90), 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, rad(90));
    cairo_arc(cr, x + r, y + h - r, r, rad(90), rad(180));
    cairo_arc(cr, x + r, y + r, r, rad(180), rad(270));
    cairo_close_path(cr);
  };
}

Path circlePath(double cx, double cy, double r) {
  return [=](cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
  };
}

Path ellipsePath(double cx, double cy, double rx, double ry, double rotationDeg) {
  return [=](cairo_t* cr) {
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rad(rotationDeg));
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    // Cairo stores path points already transformed, so the ellipse stays while the matrix goes
    // back; a stroke made later then has an even width instead of one stretched with rx and ry.
    cairo_set_matrix(cr, &saved);
  };
}

Path arcPath(double cx, double cy, double r, double a0Deg, double a1Deg) {
  return [=](cairo_t* cr) {
    cairo_new_sub_path(cr);
    // cairo_arc adds full turns until the end angle is past the start, so 90 to 0 would draw 270
    // degrees; the negative form goes straight back over the 90.
    if (a1Deg >= a0Deg)
      cairo_arc(cr, cx, cy, r, rad(a0Deg), rad(a1Deg));
    else
      cairo_arc_negative(cr, cx, cy, r, rad(a0Deg), rad(a1Deg));
  };
}

Path polygonPath(const std::vector<Point>& pts, double radius) {
  return [=](cairo_t* cr) {
    const std::size_t n = pts.size();
    if (n < 3) return;
    cairo_new_sub_path(cr);
    if (radius <= 0) {
      cairo_move_to(cr, pts[0].x, pts[0].y);
      for (std::size_t i = 1; i < n; ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
      cairo_close_path(cr);
      return;
    }
    // Each corner becomes a quadratic-like curve between points `r` away along its two edges.
    auto lerpTo = [](Point a, Point b, double d) {
      double len = std::hypot(b.x - a.x, b.y - a.y);
      // Half an edge is the most one corner may take, so neighbouring fillets at most meet in the
      // middle: radius 8 on an edge of 10 gives 5. Duplicate points have length 0 and stay put
      // instead of dividing by zero.
      double t = len > 0 ? std::min(0.5, d / len) : 0;
      return Point{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    };
    for (std::size_t i = 0; i < n; ++i) {
      Point prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
      Point a = lerpTo(cur, prev, radius), b = lerpTo(cur, next, radius);
      if (i == 0)
        cairo_move_to(cr, a.x, a.y);
      else
        cairo_line_to(cr, a.x, a.y);
      // Cubic with both handles at 55% towards the corner approximates a round fillet.
      cairo_curve_to(cr, a.x + (cur.x - a.x) * 0.55, a.y + (cur.y - a.y) * 0.55, b.x + (cur.x - b.x) * 0.55,
                     b.y + (cur.y - b.y) * 0.55, b.x, b.y);
    }
    cairo_close_path(cr);
  };
}

Path starPath(double cx, double cy, double rOuter, double rInner, int points, double rotationDeg,
              double roundness) {
  std::vector<Point> pts;
  for (int i = 0; i < points * 2; ++i) {
    double a = rad(rotationDeg + i * 180.0 / points);
    double r = (i % 2 == 0) ? rOuter : rInner;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  // All edges are equally long by symmetry, so one is enough. Roundness 1 gives half an edge, the
  // largest radius polygonPath applies.
  double edge = std::hypot(pts[1].x - pts[0].x, pts[1].y - pts[0].y);
  return polygonPath(pts, edge * roundness * 0.5);
}

Path smoothPath(const std::vector<Point>& pts, bool closed, double tension) {
  return [=](cairo_t* cr) {
    const std::size_t n = pts.size();
    if (n < 2) return;
    // Neighbours past the ends: a closed curve wraps (with 4 points, -1 is 3 and 5 is 1), an open
    // one repeats its end point. Adding n after the first remainder is needed because % keeps the
    // sign of a negative index.
    auto at = [&](long i) {
      if (closed)
        return pts[static_cast<std::size_t>((i % static_cast<long>(n) + static_cast<long>(n)) %
                                            static_cast<long>(n))];
      return pts[static_cast<std::size_t>(std::clamp<long>(i, 0, static_cast<long>(n) - 1))];
    };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    const long segments = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
    // A Catmull-Rom tangent is half of p2 - p0 and a Bézier handle a third of the tangent, hence
    // the sixth. Tension 0 puts the handles on the points and gives straight lines.
    const double k = tension / 6.0;
    for (long i = 0; i < segments; ++i) {
      Point p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
      cairo_curve_to(cr, p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k, p2.x - (p3.x - p1.x) * k,
                     p2.y - (p3.y - p1.y) * k, p2.x, p2.y);
    }
    if (closed) cairo_close_path(cr);
  };
}

Path heartPath(double cx, double cy, double size) {
  return [=](cairo_t* cr) {
    double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.95);
    cairo_curve_to(cr, cx - s * 1.2, cy + s * 0.1, cx - s * 1.0, cy - s * 0.95, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 1.0, cy - s * 0.95, cx + s * 1.2, cy + s * 0.1, cx, cy + s * 0.95);
    cairo_close_path(cr);
  };
}

Path joinPaths(std::vector<Path> parts) {
  return [parts = std::move(parts)](cairo_t* cr) {
    for (const auto& p : parts) p(cr);
  };
}

Box extentsOf(Canvas& c, const Path& path) {
  cairo_save(c.cr);
  cairo_new_path(c.cr);
  path(c.cr);
  Box b;
  cairo_path_extents(c.cr, &b.x0, &b.y0, &b.x1, &b.y1);
  // Cairo's restore neither clears the path nor brings an earlier one back, so the measured
  // geometry is dropped here.
  cairo_new_path(c.cr);
  cairo_restore(c.cr);
  return b;
}

void fill(Canvas& c, const Path& path, Color color) {
  cairo_save(c.cr);
  cairo_new_path(c.cr);
  path(c.cr);
  setColor(c.cr, color);
  cairo_fill(c.cr);
  cairo_restore(c.cr);
}

void fillVertical(Canvas& c, const Path& path, Color top, Color bottom) {
  Box b = extentsOf(c, path);
  cairo_save(c.cr);
  cairo_new_path(c.cr);
  path(c.cr);
  // A flat path such as a horizontal line has y0 equal to y1; the small addition keeps the two
  // gradient ends apart.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, b.y0, 0, std::max(b.y1, b.y0 + 0.001));
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(c.cr, g);
  cairo_fill(c.cr);
  cairo_pattern_destroy(g);
  cairo_restore(c.cr);
}

void stroke(Canvas& c, const Path& path, double width, Color color) {
  if (width <= 0) return;
  cairo_save(c.cr);
  cairo_new_path(c.cr);
  path(c.cr);
  setupLine(c.cr, width);
  setColor(c.cr, color);
  cairo_stroke(c.cr);
  cairo_restore(c.cr);
}

void tube(Canvas& c, const Path& path, double width, Color color, double ink) {
  const double w = ink < 0 ? c.outline : ink;
  // The wide stroke goes first and the narrow one covers its middle: width 6 with ink 3 draws 12,
  // then 6, leaving 3 on each side.
  stroke(c, path, width + 2 * w, c.ink);
  stroke(c, path, width, color);
}

void detail(Canvas& c, const Path& path, double width, Color ink) {
  stroke(c, path, width > 0 ? width : c.outline * 0.6, resolveInk(c, ink));
}

void highlight(Canvas& c, double x, double y, double w, double h, double opacity, const Path& clip) {
  if (c.pressed() || opacity <= 0) return;
  cairo_save(c.cr);
  if (clip) {
    cairo_new_path(c.cr);
    clip(c.cr);
    cairo_clip(c.cr);
  }
  // A soft white ellipse towards the upper left, fading at its rim.
  softEllipse(c.cr, x + w * 0.32, y + h * 0.26, w * 0.24, h * 0.15, -35, palette::white,
              {{0, opacity}, {0.7, opacity * 0.85}, {1, 0}});
  cairo_restore(c.cr);
}

void shape(Canvas& c, const Path& path, const Style& style) {
  Box b = extentsOf(c, path);
  if (style.gradient)
    fillVertical(c, path, lighter(style.fill, style.lightTop), darker(style.fill, style.darkBottom));
  else
    fill(c, path, style.fill);
  if (style.highlight) highlight(c, b.x0, b.y0, b.w(), b.h(), style.highlightOpacity, path);
  double width = style.outline < 0 ? c.outline : style.outline;
  // Stroked last so that the outline covers the edges of the fill and highlight. The line is
  // centred on the path, so half its width lies outside the box measured above.
  stroke(c, path, width, resolveInk(c, style.ink));
}

void groundShadow(Canvas& c, double cx, double cy, double rx, double ry, double opacity) {
  softEllipse(c.cr, cx, cy, rx, ry, 0, hex("#000000"), {{0, opacity}, {0.6, opacity * 0.8}, {1, 0}});
}

void glow(Canvas& c, double cx, double cy, double r, Color color, double opacity) {
  softEllipse(c.cr, cx, cy, r, r, 0, color, {{0, opacity}, {0.35, opacity * 0.6}, {1, 0}});
}

void face(Canvas& c, const FaceSpec& f) {
  const double s = f.size;
  const double ex = s * f.eyeSpacing / 2, ey = -s * 0.08;
  const double erx = s * 0.065 * f.eyeSize, ery = s * 0.085 * f.eyeSize;
  if (f.cheeks)
    for (int side : {-1, 1})
      fill(c, ellipsePath(f.cx + side * s * 0.29, f.cy + s * 0.07, s * 0.085, s * 0.06),
           withAlpha(palette::cheek, 0.4));
  for (int side : {-1, 1}) {
    // For size 60 and default settings the eyes sit 10.8 either side of the centre and 4.8 above
    // it, with radii 3.9 and 5.1. A lookX of 1 moves each whole eye, catch-light included, 1.17 to
    // the right.
    double x = f.cx + side * ex + f.lookX * erx * 0.3, y = f.cy + ey;
    fill(c, ellipsePath(x, y, erx, ery), f.eye);
    fill(c, circlePath(x - erx * 0.35, y - ery * 0.4, erx * 0.42), withAlpha(palette::white, 0.95));
  }
  if (f.smile) {
    const double w = s * f.smileWidth;
    Path mouth = [=](cairo_t* cr) {
      cairo_move_to(cr, f.cx - w / 2, f.cy + s * 0.1);
      cairo_curve_to(cr, f.cx - w / 4, f.cy + s * 0.2, f.cx + w / 4, f.cy + s * 0.2, f.cx + w / 2,
                     f.cy + s * 0.1);
    };
    stroke(c, mouth, std::max(1.5, s * 0.035), f.eye);
  }
}

void with(Canvas& c, double x, double y, double rotationDeg, double scale,
          const std::function<void()>& body) {
  cairo_save(c.cr);
  // This order puts the body's origin on (x, y), with turn and scale about that point. Line widths
  // scale too: an outline of 3 at scale 0.5 shows as 1.5.
  cairo_translate(c.cr, x, y);
  if (rotationDeg != 0) cairo_rotate(c.cr, rad(rotationDeg));
  if (scale != 1) cairo_scale(c.cr, scale, scale);
  body();
  cairo_restore(c.cr);
}

void clipped(Canvas& c, const Path& path, const std::function<void()>& body) {
  cairo_save(c.cr);
  cairo_new_path(c.cr);
  path(c.cr);
  cairo_clip(c.cr);
  body();
  cairo_restore(c.cr);
}

}  // namespace assetgen::kit
