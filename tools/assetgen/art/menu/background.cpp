#include "art/menu/background.hpp"

#include <cmath>

#include "art/common/motifs.hpp"

namespace assetgen::art {

using namespace kit;

namespace {
// The picture is drawn in its own pixels (2048 x 1296); 1296 px cover 720 units.
constexpr double kW = 2048, kH = 1296;
constexpr double kPxPerUnitY = kH / 720.0;
// Content y -> picture y: the picture is centred on the 640-high content area.
double contentY(double y) {
  return (y + 40) * kPxPerUnitY;
}

void sky(Canvas& c) {
  fillVertical(c, rectPath(0, 0, kW, kH * 0.75), palette::duskBlue, palette::duskViolet);
  fill(c, rectPath(0, kH * 0.75 - 1, kW, kH * 0.25 + 1), palette::duskViolet);
  Rng rng(2024);
  for (int i = 0; i < 140; ++i) {
    const double x = rng.real(0, kW), y = rng.real(0, kH * 0.7), r = rng.real(1.5, 4.5);
    glow(c, x, y, r * 3, palette::cream, 0.35);
    fill(c, circlePath(x, y, r * 0.6), withAlpha(palette::cream, 0.9));
  }
  // a round, smiling moon peeking in at the top centre, between the two upper signs
  glow(c, 1024, 340, 190, palette::cream, 0.35);
  shape(c, circlePath(1024, 340, 78), {.fill = palette::cream, .outline = 5, .ink = palette::night});
  face(c, {.cx = 1024, .cy = 348, .size = 130});
  // moonlit haze in the middle, where the menu's short messages ("loading...", the dark exit
  // hint) appear between the signs: a dark dusk there would swallow black text
  for (double x : {884.0, 1024.0, 1164.0}) glow(c, x, contentY(345), 120, palette::cream, 0.6);
}

void hills(Canvas& c) {
  struct Hill {
    double y, amp, phase;
    Color top, bottom;
  };
  const Hill layers[] = {{880, 60, 0.4, hex("#C9D6F2"), hex("#9DAFE0")},
                         {990, 50, 2.1, hex("#E4ECFA"), hex("#B8C7EC")},
                         {1110, 40, 4.0, hex("#F5F9FF"), hex("#CBD8F3")}};
  for (const Hill& h : layers) {
    Path p = [=](cairo_t* cr) {
      cairo_move_to(cr, 0, kH);
      for (int x = 0; x <= kW; x += 32)
        cairo_line_to(
            cr, x,
            h.y - h.amp * std::sin(x / 300.0 + h.phase) - h.amp * 0.4 * std::sin(x / 130.0 + h.phase * 2));
      cairo_line_to(cr, kW, kH);
      cairo_close_path(cr);
    };
    fillVertical(c, p, h.top, h.bottom);
    stroke(c, p, 4, withAlpha(palette::night, 0.5));
  }
}

void pines(Canvas& c) {
  // Snowy pines along the sides (the side strips show on wide screens) and a few in the middle.
  const double spots[][3] = {{70, 1080, 330}, {210, 1130, 260}, {1840, 1100, 320}, {1975, 1060, 300}};
  for (const auto& s : spots)
    christmasTree(c, s[0], s[1] - s[2], s[1], s[2] * 0.62,
                  {.star = false, .baubles = false, .trunk = true, .snow = true, .needles = palette::pine});
  // a cottage with a warm window in the middle, visible between the lower signs
  const double hx = 1024, hy = 1190;
  groundShadow(c, hx, hy + 4, 120, 14);
  shape(c, roundedRectPath(hx - 80, hy - 110, 160, 112, 10), {.fill = hex("#C0573F")});
  shape(c, polygonPath({{hx - 110, hy - 100}, {hx, hy - 190}, {hx + 110, hy - 100}}, 10),
        {.fill = palette::snow});
  glow(c, hx - 30, hy - 60, 60, palette::gold, 0.6);
  shape(c, roundedRectPath(hx - 52, hy - 82, 44, 40, 6), {.fill = palette::gold, .outline = 4});
  shape(c, roundedRectPath(hx + 14, hy - 70, 36, 70, 6), {.fill = palette::wood, .outline = 4});
}

// A garland rope at picture height y. With `swag`, it sags between the two signs' pivots (content
// x 240 and 720) like a real garland hung from two hooks, so that the middle, where the menu's
// short messages appear, stays clear of rope and bulbs.
void garland(Canvas& c, double y, bool swag) {
  const double left = (240 + 90) * kW / 1140, right = (720 + 90) * kW / 1140;
  const double mid = (left + right) / 2, half = (right - left) / 2, depth = 42 * kPxPerUnitY;
  auto ropeY = [=](double x) {
    double sag = 0;
    if (swag && x > left && x < right) sag = depth * (1 - ((x - mid) / half) * ((x - mid) / half));
    return y + 6 * std::sin(x / 90.0) + sag;
  };
  Path rope = [=](cairo_t* cr) {
    cairo_move_to(cr, -20, ropeY(-20));
    for (int x = 0; x <= kW + 40; x += 20) cairo_line_to(cr, x, ropeY(x));
  };
  stroke(c, rope, 26, palette::night);
  stroke(c, rope, 18, palette::pine);
  stroke(c, rope, 6, withAlpha(palette::green, 0.9));
  const Color bulbs[] = {palette::red, palette::gold, palette::blue, palette::pink, palette::green};
  int k = 0;
  for (double x = 40; x < kW; x += 96, ++k) {
    const Color b = bulbs[k % 5];
    const double by = ropeY(x) + 20;
    glow(c, x, by + 6, 34, b, 0.5);
    shape(c, roundedRectPath(x - 6, by - 14, 12, 10, 3),
          {.fill = palette::silver, .outline = 3, .ink = palette::night});
    shape(c, ellipsePath(x, by + 6, 10, 14),
          {.fill = b, .outline = 3, .ink = palette::night, .highlightOpacity = 0.6});
  }
}
}  // namespace

Recipe menuBackground() {
  return [](Canvas& c) {
    sky(c);
    hills(c);
    pines(c);
    // the signs hang from these ropes: pivots at content y 13 and 333
    garland(c, contentY(13) - 10, false);
    garland(c, contentY(333) - 10, true);
  };
}

}  // namespace assetgen::art
