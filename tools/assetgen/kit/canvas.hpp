#pragma once
// The drawing kit: the studio's drawing rules as functions, so that every recipe looks alike.
//
// A recipe is a function of a Canvas that draws in content units (the canvas is already scaled
// to 1x or 2x pixels; never look at the pixel scale, draw the same path data for both):
//
//   Recipe ball = [](Canvas& c) {
//     groundShadow(c, 50, 92, 30, 6);                                 // standing objects only
//     shape(c, circlePath(50, 50, 40), {.fill = palette::red});      // gradient, highlight, outline
//     face(c, {.cx = 50, .cy = 52, .size = 60});                      // eyes, catch-lights, cheeks, smile
//     detail(c, arcPath(50, 50, 30, 200, 340));                       // thinner inner line
//   };
//
// Rules encoded here: outlines in warm plum (or night blue) with round joins and caps, width
// about 1.8% of the object's size and at least 2 units (`outlineFor`); inner detail lines 60% of
// that; fills as a vertical gradient 20% lighter at the top and 15% darker at the bottom; one
// soft white highlight at the upper left (30-40% opacity), left out in the pressed look; soft
// ground shadows (black at 15-20%). The pressed ("-over") look is made by the renderer: the same
// recipe 15% darker, without highlights, 2 units lower (see image.hpp).

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/color.hpp"

namespace assetgen::kit {

enum class Look { normal, pressed };

struct Canvas {
  cairo_t* cr;                ///< scaled so that 1 unit = `scale` pixels; borrowed
  double scale = 1;           ///< pixels per unit (1 or 2); recipes should not need it
  Look look = Look::normal;   ///< pressed: no highlights (the renderer darkens and shifts)
  double outline = 3;         ///< default outline width in units for shape(); set per recipe
  Color ink = palette::plum;  ///< default outline colour

  bool pressed() const { return look == Look::pressed; }
};

using Recipe = std::function<void(Canvas&)>;
/// Builds a path on the cairo context (no stroke, no fill).
using Path = std::function<void(cairo_t*)>;

struct Point {
  double x = 0, y = 0;
};

/// Outline width for an object of `size` units (its larger side): 1.8%, at least 2, at most 9.
double outlineFor(double size);

// ---- paths -------------------------------------------------------------------------------------
Path rectPath(double x, double y, double w, double h);
Path roundedRectPath(double x, double y, double w, double h, double radius);
Path circlePath(double cx, double cy, double r);
Path ellipsePath(double cx, double cy, double rx, double ry, double rotationDeg = 0);
/// Arc of a circle from a0 to a1 degrees (0 = right, 90 = down), open.
Path arcPath(double cx, double cy, double r, double a0Deg, double a1Deg);
/// A star with rounded points; `roundness` 0..1 softens the tips (toddler-safe, no spikes).
Path starPath(double cx, double cy, double rOuter, double rInner, int points, double rotationDeg = -90,
              double roundness = 0.35);
/// A closed polygon whose corners are rounded by `radius` (clamped to half the shorter edge).
Path polygonPath(const std::vector<Point>& pts, double radius = 0);
/// A smooth closed (or open) curve through the points (Catmull-Rom turned into Béziers).
Path smoothPath(const std::vector<Point>& pts, bool closed = true, double tension = 1.0);
/// A heart standing on its tip, centred on (cx, cy), `size` wide.
Path heartPath(double cx, double cy, double size);
/// Several paths as one (for a shape made of parts that share one fill).
Path joinPaths(std::vector<Path> parts);

// ---- painting ----------------------------------------------------------------------------------
struct Style {
  Color fill = palette::red;
  double outline = -1;        ///< width in units; < 0 uses the canvas default, 0 draws none
  Color ink = {-1, 0, 0, 0};  ///< outline colour; r < 0 uses the canvas default
  bool gradient = true;       ///< vertical gradient (20% lighter top, 15% darker bottom)
  bool highlight = true;      ///< white upper-left highlight (skipped in the pressed look)
  double highlightOpacity = 0.35;
  double lightTop = 0.20, darkBottom = 0.15;  ///< gradient strengths
};

/// Fills `path` by the rules (gradient + highlight clipped to the shape) and strokes its outline.
void shape(Canvas& c, const Path& path, const Style& style);
/// A flat fill without outline (for inner patches, stripes, painted details).
void fill(Canvas& c, const Path& path, Color color);
/// Fills with a vertical gradient from `top` to `bottom` over the path's own extents.
void fillVertical(Canvas& c, const Path& path, Color top, Color bottom);
/// Strokes an inner detail line: 60% of the canvas outline width unless `width` > 0.
void detail(Canvas& c, const Path& path, double width = -1, Color ink = {-1, 0, 0, 0});
/// Strokes `path` with the given width and colour, round caps and joins.
void stroke(Canvas& c, const Path& path, double width, Color color);
/// A thick line with the outline around it (ribbons, strings, sticks): `width` of `color` inside
/// an outline of `ink` width (canvas outline when < 0) on each side.
void tube(Canvas& c, const Path& path, double width, Color color, double ink = -1);
/// The upper-left highlight of a shape's box (x, y, w, h), clipped to `clip` when given.
void highlight(Canvas& c, double x, double y, double w, double h, double opacity = 0.35,
               const Path& clip = {});
/// A soft ground shadow: an ellipse at (cx, cy), black at `opacity` with a feathered edge.
void groundShadow(Canvas& c, double cx, double cy, double rx, double ry, double opacity = 0.18);
/// A soft round glow (light halo): colour at the centre fading to transparent at radius r.
void glow(Canvas& c, double cx, double cy, double r, Color color, double opacity = 0.6);

struct FaceSpec {
  double cx = 0, cy = 0;     ///< centre of the face (between the eyes and the mouth)
  double size = 60;          ///< width of the head the face sits on, in units
  double eyeSpacing = 0.36;  ///< eye distance as a share of size
  double eyeSize = 1;        ///< multiplier for the eyes
  bool cheeks = true;
  bool smile = true;
  double smileWidth = 0.28;  ///< share of size
  Color eye = palette::eye;
  double lookX = 0;  ///< pupils' glance, -1 (left) .. 1 (right)
};
/// Two dark oval eyes with white catch-lights, rosy cheeks at 40% and a small curved smile.
void face(Canvas& c, const FaceSpec& f);

/// Runs `body` with the current transform saved: translated to (x, y), rotated, scaled.
void with(Canvas& c, double x, double y, double rotationDeg, double scale, const std::function<void()>& body);
/// Runs `body` clipped to `path`.
void clipped(Canvas& c, const Path& path, const std::function<void()>& body);

/// Extents (x0, y0, x1, y1) of a path in units.
struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  double w() const { return x1 - x0; }
  double h() const { return y1 - y0; }
};
Box extentsOf(Canvas& c, const Path& path);

/// Sets cairo's source to a colour.
void setColor(cairo_t* cr, Color color);

}  // namespace assetgen::kit
