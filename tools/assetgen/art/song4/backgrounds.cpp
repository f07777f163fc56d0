// Song 4's backdrops. Scene A is Santa's toy workshop: a wooden wall with a big night window
// (the sleigh flies past it), shelves of toys and a floor (rear), and the workbench under the
// gift box with a garland along the top (front). Scene B is the village at night: the sky with
// the moon and far hills (houses-bg-1), the snow bank that hides the back row of houses
// (houses-bg-3) and the near snow in front of the front row (houses-bg-2).
//
// Every picture is drawn on the 2048 px reference for 1140 units, so a unit is 2048 / 1140
// reference px; heights are the scene's sizes in units times that. The files are written at the
// density they are shown (`writeBackdrop`).

#include <cmath>

#include "art/common/motifs.hpp"
#include "art/song2/hills.hpp"
#include "kit/kit.hpp"

namespace assetgen::art {
namespace {

using namespace kit;

constexpr double kW = 2048;
constexpr double kPx = 2048.0 / 1140.0;  // pixels per unit
constexpr Color plank = hex("#C98B4F");
constexpr Color nightTop = hex("#0E1A45"), nightBottom = hex("#2B4A8C");

// Picture x of a unit offset from the screen's centre line.
double xOf(double dx) {
  return kW / 2 + dx * kPx;
}

// ---- scene A --------------------------------------------------------------------------------------

constexpr double kRearH = 1296;
double rearY(double above) {
  return kRearH - above * kPx;
}  // units above the screen's bottom edge

void shelf(Canvas& c, double x, double y, double w) {
  shape(c, roundedRectPath(x, y, w, 22, 6), {.fill = darker(plank, 0.25)});
  for (double k : {0.2, 0.8})
    shape(c, polygonPath({{x + w * k - 10, y + 20}, {x + w * k + 10, y + 20}, {x + w * k, y + 60}}, 4),
          {.fill = darker(plank, 0.3)});
}

void shelfToys(Canvas& c, double x, double y, int kind) {
  const Color cols[] = {palette::red, palette::blue, palette::green, palette::gold, palette::purple};
  for (int i = 0; i < 3; ++i) {
    const double cx = x + 40 + i * 95;
    switch ((kind + i) % 4) {
      case 0:
        gift(c, cx - 32, y - 64, 64, 64, {.paper = cols[(kind + i) % 5], .ribbon = palette::gold});
        break;
      case 1:
        drum(c, cx, y - 34, 70);
        break;
      case 2:
        shape(c, circlePath(cx, y - 34, 32), {.fill = cols[(kind + i + 2) % 5]});
        break;
      default:
        snowman(c, cx, y, 90, false);
        break;
    }
  }
}

Recipe workshopRear() {
  return [](Canvas& c) {
    c.outline = 6;
    // Plank wall.
    fillVertical(c, rectPath(0, 0, kW, kRearH), lighter(plank, 0.12), darker(plank, 0.12));
    for (double x = 0; x < kW; x += 96) fill(c, rectPath(x, 0, 5, kRearH), withAlpha(hex("#7A4A26"), 0.35));
    // The big night window.
    const double wx0 = xOf(-300), wx1 = xOf(300), wy0 = rearY(690), wy1 = rearY(330);
    Path window = [=](cairo_t* cr) {
      double r = (wx1 - wx0) / 2;
      cairo_new_sub_path(cr);
      cairo_move_to(cr, wx0, wy1);
      cairo_line_to(cr, wx0, wy0 + r * 0.5);
      cairo_curve_to(cr, wx0, wy0 - r * 0.15, wx1, wy0 - r * 0.15, wx1, wy0 + r * 0.5);
      cairo_line_to(cr, wx1, wy1);
      cairo_close_path(cr);
    };
    clipped(c, window, [&] {
      fillVertical(c, rectPath(wx0, wy0 - 200, wx1 - wx0, wy1 - wy0 + 200), nightTop, nightBottom);
      hills::stars(c, wx0, wy0 - 100, wx1 - wx0, wy1 - wy0, 60, 7);
      shape(c, circlePath(xOf(180), rearY(600), 60), {.fill = palette::cream, .ink = palette::night});
      face(c, {.cx = xOf(180), .cy = rearY(600) + 6, .size = 100});
      hills::draw(
          c, {.baseY = wy1 - 70, .amp = 30, .period = 200, .top = palette::snow, .bottom = palette::iceBlue},
          kW, wy1);
      christmasTree(c, xOf(-200), wy1 - 230, wy1 - 50, 130,
                    {.star = false, .baubles = false, .snow = true, .needles = palette::pine});
    });
    stroke(c, window, 26, darker(plank, 0.4));
    stroke(c, window, 14, hex("#F4E3C8"));
    stroke(c, smoothPath({{(wx0 + wx1) / 2, wy0 - 40}, {(wx0 + wx1) / 2, wy1}}, false), 14, hex("#F4E3C8"));
    stroke(c, smoothPath({{wx0, (wy0 + wy1) / 2 + 40}, {wx1, (wy0 + wy1) / 2 + 40}}, false), 14,
           hex("#F4E3C8"));
    shape(c, roundedRectPath(wx0 - 40, wy1 - 10, wx1 - wx0 + 80, 34, 12), {.fill = palette::snow});
    // Shelves of toys on both sides.
    for (int side : {-1, 1})
      for (int row = 0; row < 2; ++row) {
        const double x = side < 0 ? xOf(-560) : xOf(330), y = rearY(560 - row * 170);
        shelf(c, x, y, 420);
        shelfToys(c, x, y, row * 2 + (side > 0));
      }
    // Floor boards and a round rug.
    const double floorTop = rearY(205);
    fillVertical(c, rectPath(0, floorTop, kW, kRearH - floorTop), hex("#9C5E32"), hex("#6E3E1F"));
    for (double y = floorTop + 40; y < kRearH; y += 60)
      fill(c, rectPath(0, y, kW, 4), withAlpha(hex("#4A2A14"), 0.4));
    stroke(c, smoothPath({{0, floorTop}, {kW, floorTop}}, false), 8, withAlpha(palette::plum, 0.6));
    shape(c, ellipsePath(xOf(0), rearY(120), 640, 110), {.fill = palette::deepRed});
    stroke(c, ellipsePath(xOf(0), rearY(120), 560, 86), 10, withAlpha(palette::gold, 0.8));
  };
}

Recipe workshopFront() {
  return [](Canvas& c) {
    c.outline = 7;
    // The workbench under the box: its top, front and legs.
    const double x0 = xOf(-175), x1 = xOf(175);
    for (double x : {x0 + 30, x1 - 70})
      shape(c, roundedRectPath(x, rearY(200), 40, rearY(0) - rearY(200) + 10, 10), {.fill = hex("#8A552D")});
    shape(c, roundedRectPath(x0 - 20, rearY(262), x1 - x0 + 40, rearY(205) - rearY(262), 14),
          {.fill = hex("#B97A45")});
    shape(c, roundedRectPath(x0, rearY(212), x1 - x0, rearY(150) - rearY(212), 10), {.fill = hex("#A0643A")});
    for (double x = x0 + 60; x < x1 - 40; x += 90)
      shape(c, circlePath(x, rearY(181), 9), {.fill = palette::gold, .outline = 3});
    // Beams in the corners (seen on wide screens) and a garland along the top.
    for (double x : {xOf(-560), xOf(520)})
      shape(c, rectPath(x, -20, 60, kRearH + 40), {.fill = hex("#8A552D")});
    Path rope = [](cairo_t* cr) {
      cairo_move_to(cr, -20, rearY(618) + 6);
      for (double x = 0; x <= kW + 40; x += 32)
        cairo_line_to(cr, x, rearY(618) + 6 + 34 * (1 - std::cos(x / kW * 6 * 2 * 3.14159)) / 2);
    };
    stroke(c, rope, 34, palette::night);
    stroke(c, rope, 24, palette::pine);
    const Color bulbs[] = {palette::red, palette::gold, palette::blue, palette::pink};
    for (int k = 0; k < 24; ++k) {
      const double x = 40 + k * 86;
      const double y = rearY(618) + 6 + 34 * (1 - std::cos(x / kW * 6 * 2 * 3.14159)) / 2 + 22;
      glow(c, x, y, 34, bulbs[k % 4], 0.45);
      shape(c, ellipsePath(x, y, 11, 15), {.fill = bulbs[k % 4], .outline = 3, .ink = palette::night});
    }
  };
}

// ---- scene B --------------------------------------------------------------------------------------

constexpr double kSkyH = 1080, kMidH = 866, kNearH = 324;

Recipe villageSky() {
  return [](Canvas& c) {
    c.outline = 5;
    // The picture's bottom edge is 120 units above the screen's bottom.
    auto y = [](double above) { return kSkyH - (above - 120) * kPx; };
    fillVertical(c, rectPath(0, 0, kW, kSkyH), nightTop, hex("#3B5BA8"));
    hills::stars(c, 0, 0, kW, y(300), 180, 21);
    glow(c, xOf(360), y(560), 230, palette::cream, 0.35);
    shape(c, circlePath(xOf(360), y(560), 90), {.fill = palette::cream, .ink = palette::night});
    face(c, {.cx = xOf(360), .cy = y(560) + 8, .size = 150});
    hills::draw(c,
                {.baseY = y(250),
                 .amp = 50,
                 .period = 380,
                 .phase = 1.0,
                 .top = hex("#C9D6F2"),
                 .bottom = hex("#8FA3D8")},
                kW, kSkyH);
    hills::draw(c,
                {.baseY = y(200),
                 .amp = 36,
                 .period = 300,
                 .phase = 2.6,
                 .top = hex("#DDE6F8"),
                 .bottom = hex("#A9BAE4")},
                kW, kSkyH);
    for (double dx : {-520.0, -380.0, -120.0, 60.0, 240.0, 470.0})
      christmasTree(c, xOf(dx), y(300) - 40 + std::fmod(std::abs(dx), 60.0),
                    y(205) + std::fmod(std::abs(dx), 40.0), 70,
                    {.star = false, .baubles = false, .snow = true, .needles = hex("#2C5A6E")});
  };
}

// Height of the middle snow bank above the screen's bottom at `dx` units from the centre: low
// enough to leave the back row's windows free (houses 2, 4, 6 at -272, 109, 437), high enough
// to hide their walls' feet.
// A smooth contour through (dx, height) points, flat beyond the ends.
template <std::size_t N>
double through(const Point (&pts)[N], double dx) {
  if (dx <= pts[0].x) return pts[0].y;
  for (std::size_t i = 0; i + 1 < N; ++i)
    if (dx <= pts[i + 1].x) {
      const double t = (dx - pts[i].x) / (pts[i + 1].x - pts[i].x), f = t * t * (3 - 2 * t);
      return pts[i].y + (pts[i + 1].y - pts[i].y) * f;
    }
  return pts[N - 1].y;
}

double bankAbove(double dx) {
  static const Point pts[] = {{-620, 150}, {-420, 145}, {-272, 133}, {-120, 150}, {0, 160},
                              {109, 168},  {260, 152},  {437, 136},  {620, 146}};
  return through(pts, dx);
}

// The near snow: low before houses 3 and 5 (at 73 and 287 left of and right of the centre),
// whose windows sit low, and higher before house 1 at the left, whose walls end higher.
double nearAbove(double dx) {
  static const Point pts[] = {{-620, 72}, {-440, 72}, {-300, 58}, {-150, 44},
                              {60, 42},   {200, 40},  {320, 40},  {620, 52}};
  return through(pts, dx);
}

Recipe villageMiddle() {
  return [](Canvas& c) {
    c.outline = 5;
    auto y = [](double above) { return kMidH - above * kPx; };
    // Pines on the bank between the houses of the front row.
    for (double dx : {-360.0, -170.0, 10.0, 200.0, 380.0})
      christmasTree(c, xOf(dx), y(bankAbove(dx) + 150), y(bankAbove(dx) - 6), 110,
                    {.star = false, .baubles = false, .snow = true, .needles = palette::pine});
    Path bank = [&](cairo_t* cr) {
      cairo_move_to(cr, -10, kMidH + 10);
      for (double x = -10; x <= kW + 10; x += 16) cairo_line_to(cr, x, y(bankAbove((x - kW / 2) / kPx)));
      cairo_line_to(cr, kW + 10, kMidH + 10);
      cairo_close_path(cr);
    };
    fillVertical(c, bank, palette::snow, hex("#BCD0EE"));
    stroke(c, bank, 5, withAlpha(palette::night, 0.6));
  };
}

// The near snow stays low (about 45 units): the front row's ground-floor windows, where the
// gifts land, must stay in view; the penguins stand on it.
Recipe villageNear() {
  return [](Canvas& c) {
    c.outline = 5;
    auto y = [](double above) { return kNearH - above * kPx; };
    Path snow = [&](cairo_t* cr) {
      cairo_move_to(cr, -10, kNearH + 10);
      for (double x = -10; x <= kW + 10; x += 16)
        cairo_line_to(cr, x, y(nearAbove((x - kW / 2) / kPx) + 4 * std::sin(x / 90.0)));
      cairo_line_to(cr, kW + 10, kNearH + 10);
      cairo_close_path(cr);
    };
    fillVertical(c, snow, palette::snow, hex("#C8DAF2"));
    stroke(c, snow, 5, withAlpha(palette::night, 0.6));
    Rng rng(5);
    for (int i = 0; i < 40; ++i)
      fill(c, circlePath(rng.real(0, kW), rng.real(y(30), kNearH), rng.real(3, 7)),
           withAlpha(palette::white, 0.8));
  };
}

void buildBackgrounds(const Context& ctx) {
  writeBackdrop(ctx, "song4/images/bg_rear.png", 2048, 1296, workshopRear());
  writeBackdrop(ctx, "song4/images/bg_front.png", 2048, 1296, workshopFront());
  writeBackdrop(ctx, "song4/images/houses-bg-1.jpg", 2048, 1080, villageSky());
  writeBackdrop(ctx, "song4/images/houses-bg-3.png", 2048, 866, villageMiddle());
  writeBackdrop(ctx, "song4/images/houses-bg-2.png", 2048, 324, villageNear());
}

ASSETGEN_FAMILY({.name = "song4-backgrounds",
                 .sources = {"art/song4/backgrounds.cpp", "art/song2/hills.cpp", "art/song2/hills.hpp",
                             "art/common", "kit", "../../app/songdata/backdrops.hpp"},
                 .build = buildBackgrounds});

}  // namespace
}  // namespace assetgen::art
