/*
 * Draws the numbered variants of each piece of a snowman and fits them onto one shared set of
 * bones. For a category there is a draw function that picks the variant by number, and a public
 * function that checks the number and wraps the drawing in a Part. addBonesAndSlots builds the
 * skeleton with slots named after their bones, and dress then puts a chosen variant into a skin
 * under those slot names. The drawing coordinates, the bone positions and the offsets in dress
 * depend on each other, so moving a brim, a shoulder or a ball means adjusting all three.
 */
#include "rigs/snowman_parts.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "kit/canvas.hpp"
#include "kit/fit.hpp"

namespace assetgen::rigs::snowman {

using namespace kit;

namespace {

constexpr Color coal = hex("#2E2A33");
constexpr Color carrot = hex("#F5862A");
constexpr Color twig = hex("#8A5A35");

Style st(Color c) {
  return {.fill = c};
}
// Without the highlight, for mouth openings and the tongue, where a gloss would look out of place.
Style flat(Color c) {
  return {.fill = c, .highlight = false};
}
std::string num(int n) {
  return std::to_string(n);
}

// Must run before a recipe is built. The draw functions paint their last variant for any number
// they do not list, so a wrong number would go unnoticed, and for bodies and scarves it would
// index outside a table.
void check(int n, int count, const char* what) {
  if (n < 1 || n > count) throw std::out_of_range(std::string("snowman ") + what + " " + num(n));
}

// ---- body ---------------------------------------------------------------------------------------

struct BodyLook {
  Color snow, shade;
  bool sparkles;
};
// Body n uses entry n - 1; check keeps n within 1 to kBodies.
constexpr BodyLook kBodyLooks[kBodies] = {
    {hex("#FFFFFF"), hex("#CFE3F2"), false},
    {hex("#E4F4FF"), hex("#A9CFEA"), true},
    {hex("#FFF3F8"), hex("#EBC3D7"), true},
};

// Paints one snowball in layers: a vertical gradient, a shade kept inside the circle, a gloss, the
// sparkles if the look has them, and the outline last so that nothing inside covers it.
void ball(Canvas& c, double cx, double cy, double r, const BodyLook& look) {
  Path p = circlePath(cx, cy, r);
  fillVertical(c, p, lighter(look.snow, 0.3), look.snow);
  clipped(c, p, [&] {
    // Blue-grey shade on the lower right, where the light from the upper left does not reach.
    fill(c, circlePath(cx + r * 0.35, cy + r * 0.4, r * 0.9), withAlpha(look.shade, 0.55));
    // Covers most of the shade again so that just a crescent stays dark. For r = 100 this disc
    // reaches about 83 units from the centre towards the lower right, leaving the outer 17 to the
    // shade.
    fill(c, circlePath(cx - r * 0.08, cy - r * 0.05, r * 0.92), withAlpha(look.snow, 0.9));
  });
  highlight(c, cx - r, cy - r, 2 * r, 2 * r, 0.5, p);
  if (look.sparkles)
    for (int i = 0; i < 7; ++i) {
      // A turn of 2.4 radians per star, with distances cycling from 0.25 to 0.65 of the radius,
      // looks scattered but comes out the same on every render.
      double a = i * 2.4, rr = r * (0.25 + 0.1 * (i % 5));
      fill(c, starPath(cx + rr * std::cos(a), cy + rr * std::sin(a), r * 0.06, r * 0.025, 4, 0, 0.2),
           withAlpha(palette::white, 0.9));
    }
  stroke(c, p, c.outline, palette::night);
}

// ---- eyes ---------------------------------------------------------------------------------------

void eyePair(const std::function<void(double x, double side)>& one) {
  // Calls `one` with the centres x = 39 and x = 111, mirrored about the image's middle at 75.
  // `side` is -1 for the left eye and 1 for the right, so multiplying an offset by it makes it
  // point outwards.
  for (int side : {-1, 1}) one(75 + side * 36, side);
}

// The glint goes to the upper left in both eyes and is not mirrored, so the light seems to come
// from one direction. For radii 14 and 19 it sits 4.9 left of and 7.6 above the centre.
void ovalEye(Canvas& c, double x, double y, double rx, double ry) {
  fill(c, ellipsePath(x, y, rx, ry), coal);
  fill(c, circlePath(x - rx * 0.35, y - ry * 0.4, rx * 0.42), withAlpha(palette::white, 0.95));
}

void drawEyes(Canvas& c, int n) {
  const double y = 35;
  switch (n) {
    case 1:
      eyePair([&](double x, double) { shape(c, circlePath(x, y, 11), st(coal)); });
      break;
    case 2:  // googly
      eyePair([&](double x, double side) {
        shape(c, circlePath(x, y, 26), st(palette::white));
        // The pupils sit 6 units outwards and 6 down from the middle of the white, which makes the
        // eyes look apart.
        fill(c, circlePath(x + side * 6, y + 6, 12), coal);
        fill(c, circlePath(x + side * 6 - 4, y + 2, 4), palette::white);
      });
      break;
    case 3:  // happy closed arcs
      eyePair([&](double x, double) { stroke(c, arcPath(x, y + 8, 16, 200, 340), 7, coal); });
      break;
    case 4:  // with lashes
      eyePair([&](double x, double side) {
        ovalEye(c, x, y + 4, 12, 16);
        // The three lashes start 6 units apart and end 8 apart, so they fan outwards away from the
        // nose.
        for (int k = 0; k < 3; ++k)
          stroke(c, smoothPath({{x + side * (4 + k * 6), y - 10}, {x + side * (8 + k * 8), y - 20}}, false),
                 3, coal);
      });
      break;
    case 5:  // stars
      eyePair([&](double x, double) { shape(c, starPath(x, y, 22, 10, 5), st(palette::gold)); });
      break;
    case 6:  // round glasses
      eyePair([&](double x, double) {
        fill(c, circlePath(x, y, 26), withAlpha(palette::iceBlue, 0.5));
        ovalEye(c, x, y, 9, 12);
        stroke(c, circlePath(x, y, 26), 6, hex("#7A3E9E"));
      });
      // The bridge spans the gap between the lenses: with radius 26 around 39 and 111 their inner
      // edges are at 65 and 85.
      stroke(c, smoothPath({{65, y - 4}, {75, y - 10}, {85, y - 4}}, false), 6, hex("#7A3E9E"));
      break;
    case 7:  // hearts
      eyePair([&](double x, double) { shape(c, heartPath(x, y, 40), st(palette::red)); });
      break;
    case 8:
      eyePair([&](double x, double) { ovalEye(c, x, y, 14, 19); });
      break;
    case 9:  // big sparkly eyes
      eyePair([&](double x, double) {
        ovalEye(c, x, y, 18, 22);
        fill(c, circlePath(x + 6, y + 9, 4), withAlpha(palette::white, 0.9));
      });
      break;
    // The two eyes differ, so eyePair is not used and its centres 39 and 111 are written out. They
    // must follow if eyePair's spacing changes.
    default:  // wink
      ovalEye(c, 39, y, 14, 19);
      stroke(c, arcPath(111, y + 6, 16, 200, 340), 7, coal);
      break;
  }
}

// ---- noses (the base of every nose sits at x = 28) ---------------------------------------------

void carrotNose(Canvas& c, double length, double width, double bend, Color color) {
  // The base is centred at (24, 30). `bend` moves the tip by its full amount and the middle by
  // half, and as y runs down, a positive bend makes the nose droop. With length 80 and bend 14 the
  // tip is at (104, 44).
  Path p = smoothPath({{24, 30 - width},
                       {24 + length * 0.6, 30 - width * 0.5 + bend * 0.5},
                       {24 + length, 30 + bend},
                       {24 + length * 0.6, 30 + width * 0.4 + bend * 0.5},
                       {24, 30 + width}},
                      true, 0.6);
  shape(c, p, st(color));
  // Two grooves on the upper side, shortened by (1 - f) as the carrot narrows. For length 92 and
  // width 13 the first one starts at x = 51.6 and runs from about y = 22.7 to 27.3.
  for (double f : {0.3, 0.55}) {
    double x = 24 + length * f;
    detail(c, smoothPath({{x, 30 - width * (1 - f) * 0.8}, {x + 6, 30 - width * (1 - f) * 0.3}}, false));
  }
}

void drawNose(Canvas& c, int n) {
  switch (n) {
    case 1:
      carrotNose(c, 92, 13, 0, carrot);
      break;
    case 2:
      carrotNose(c, 46, 14, 0, carrot);
      break;
    case 3:
      shape(c, circlePath(30, 30, 20), st(palette::red));
      break;
    case 4:
      shape(c, ellipsePath(30, 30, 18, 14), st(palette::pink));
      break;
    case 5:
      carrotNose(c, 80, 12, 14, carrot);
      break;
    case 6:
      shape(c, ellipsePath(32, 30, 20, 22), st(palette::purple));
      break;
    case 7:  // strawberry
      shape(c, heartPath(32, 32, 46), st(palette::red));
      // Integer division lays the five seeds out in a row of three at y = 28 and a row of two at y
      // = 38.
      for (int i = 0; i < 5; ++i)
        fill(c, circlePath(22 + (i % 3) * 9, 28 + (i / 3) * 10, 2.2), palette::gold);
      shape(c, ellipsePath(32, 12, 14, 6), st(palette::green));
      break;
    case 8:
      shape(c, polygonPath({{18, 14}, {72, 30}, {18, 46}}, 8), st(palette::gold));
      break;
    case 9:
      shape(c, ellipsePath(30, 30, 18, 16), st(hex("#7B4A2E")));
      break;
    case 10:
      carrotNose(c, 66, 14, 4, carrot);
      break;
    // Takes the last variant, whose number has no case of its own; check has already refused
    // anything above kNoses.
    default:
      shape(c, heartPath(32, 30, 40), st(palette::pink));
      break;
  }
}

// ---- mouths (centre at 65, 25) -----------------------------------------------------------------

void coalSmile(Canvas& c, int stones, double width, double depth) {
  // Places the stones along a parabola that is lowest in the middle. Five stones with width 80 and
  // depth 18 sit at x = 25, 45, 65, 85, 105 and y = 18, 31.5, 36, 31.5, 18.
  for (int i = 0; i < stones; ++i) {
    // A single stone goes to the middle; without this case the division would be by zero.
    double f = stones == 1 ? 0.5 : static_cast<double>(i) / (stones - 1);
    double x = 65 - width / 2 + width * f;
    double y = 18 + depth * (1 - std::pow(2 * f - 1, 2));
    shape(c, circlePath(x, y, 6.5), st(coal));
  }
}

void drawMouth(Canvas& c, int n) {
  // An open mouth with a flat upper lip. Teeth and tongue are drawn larger than the opening shows
  // and are cut to its shape by the clip.
  auto open = [&](double w, double h, bool teeth, bool tongue) {
    Path p = [w, h](cairo_t* cr) {
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 65 - w / 2, 16);
      // A cubic curve reaches three quarters of the way to its control points, so the factor 1.3
      // makes the opening about h deep: for h = 30 the lowest point is 16 + 0.75 * 39 = 45.25.
      cairo_curve_to(cr, 65 - w / 2, 16 + h * 1.3, 65 + w / 2, 16 + h * 1.3, 65 + w / 2, 16);
      cairo_close_path(cr);
    };
    shape(c, p, flat(hex("#8C1D2E")));
    clipped(c, p, [&] {
      if (teeth) fill(c, rectPath(65 - w / 2, 14, w, 9), palette::white);
      if (tongue) fill(c, ellipsePath(65, 16 + h, w * 0.28, h * 0.4), palette::pink);
    });
    // Teeth and tongue cover the inner half of the outline, so it is stroked once more over them.
    stroke(c, p, c.outline * 0.8, palette::plum);
  };
  switch (n) {
    case 1:
      coalSmile(c, 5, 80, 18);
      break;
    case 2:
      open(84, 30, false, true);
      break;
    case 3:
      open(90, 28, true, false);
      break;
    case 4:
      shape(c, ellipsePath(65, 26, 13, 16), flat(hex("#8C1D2E")));
      break;
    case 5:
      stroke(c, smoothPath({{30, 18}, {65, 40}, {100, 18}}, false), 7, coal);
      break;
    case 6:
      stroke(c, smoothPath({{22, 24}, {44, 34}, {65, 24}, {86, 34}, {108, 24}}, false), 7, coal);
      break;
    case 7:
      coalSmile(c, 7, 100, 24);
      break;
    case 8:  // cat mouth
      stroke(c, smoothPath({{34, 20}, {48, 34}, {65, 22}, {82, 34}, {96, 20}}, false), 7, coal);
      break;
    case 9:
      stroke(c, smoothPath({{28, 20}, {65, 38}, {102, 20}}, false), 7, coal);
      // The tongue comes after the smile line so that it hangs in front of it.
      shape(c, roundedRectPath(70, 28, 22, 26, 11), flat(palette::pink));
      break;
    case 10:
      open(100, 36, true, true);
      break;
    default:  // moustache over a smile
      // The smile is placed lower than in the other variants, from y = 36 to 48, to stay visible
      // below the moustache.
      stroke(c, smoothPath({{40, 36}, {65, 48}, {90, 36}}, false), 6, coal);
      shape(c,
            smoothPath({{65, 18}, {92, 8}, {122, 22}, {96, 30}, {65, 26}, {34, 30}, {8, 22}, {38, 8}}, true,
                       0.8),
            st(hex("#6B4226")));
      break;
  }
}

// ---- hats (brim at y = 185, centre x = 120) ----------------------------------------------------

void drawHat(Canvas& c, int n) {
  // Shared by the hats so that each meets the head at the same height. dress counts on the brim
  // being at y = 185, so a new hat must keep to it.
  const double cx = 120, brim = 185;
  switch (n) {
    case 1:  // top hat
      shape(c, roundedRectPath(cx - 62, 40, 124, brim - 40, 10), st(hex("#2B2633")));
      fill(c, rectPath(cx - 62, brim - 52, 124, 26), palette::red);
      // The red band is exactly as wide as the crown and paints over its outline at both sides;
      // this stroke restores it. The brim follows and hides the crown's lower edge.
      stroke(c, roundedRectPath(cx - 62, 40, 124, brim - 40, 10), c.outline, palette::plum);
      shape(c, roundedRectPath(cx - 110, brim - 16, 220, 26, 13), st(hex("#2B2633")));
      break;
    case 2:  // beanie with pompom
      shape(c,
            smoothPath({{cx - 96, brim}, {cx - 84, 90}, {cx, 58}, {cx + 84, 90}, {cx + 96, brim}}, true, 0.8),
            st(palette::red));
      // Knitted ribs every 28 units from x = 50 to x = 190. They end at y = 161, just under the
      // turned-up edge that is drawn next from y = 155.
      for (int i = 0; i < 6; ++i)
        detail(c, smoothPath({{cx - 70 + i * 28, 120}, {cx - 70 + i * 28, brim - 24}}, false));
      shape(c, roundedRectPath(cx - 100, brim - 30, 200, 38, 18), st(palette::cream));
      shape(c, circlePath(cx, 50, 26), st(palette::cream));
      break;
    case 3:  // Santa hat, drooping to one side
      shape(c,
            smoothPath(
                {{cx - 96, brim - 10}, {cx - 40, 60}, {cx + 60, 36}, {cx + 104, 90}, {cx + 96, brim - 10}},
                true, 0.8),
            st(palette::red));
      // The fur band comes after the red cloth to cover its lower edge, and the pompom last, over
      // the drooping side.
      shape(c, roundedRectPath(cx - 104, brim - 34, 208, 42, 20), st(palette::snow));
      shape(c, circlePath(cx + 100, 96, 24), st(palette::snow));
      break;
    case 4:  // elf hat with bell
      shape(c,
            smoothPath(
                {{cx - 90, brim - 10}, {cx - 30, 80}, {cx + 20, 14}, {cx + 44, 80}, {cx + 90, brim - 10}},
                true, 0.7),
            st(palette::green));
      shape(c, roundedRectPath(cx - 98, brim - 32, 196, 38, 14), st(palette::red));
      shape(c, circlePath(cx + 22, 20, 16), st(palette::gold));
      break;
    case 5:  // crown
      shape(c,
            polygonPath({{cx - 90, brim},
                         {cx - 96, 80},
                         {cx - 48, 124},
                         {cx, 60},
                         {cx + 48, 124},
                         {cx + 96, 80},
                         {cx + 90, brim}},
                        10),
            st(palette::gold));
      for (double x : {-48.0, 0.0, 48.0})
        shape(c, circlePath(cx + x, brim - 30, 11), st(x == 0 ? palette::red : palette::blue));
      break;
    case 6:  // party cone
      shape(c, polygonPath({{cx - 80, brim}, {cx, 22}, {cx + 80, brim}}, 14), st(palette::purple));
      clipped(c, polygonPath({{cx - 80, brim}, {cx, 22}, {cx + 80, brim}}, 14), [&] {
        // Eight dots in rows of three, with the middle row shifted by 25. The clip trims them to
        // the cone: at y = 70 the cone is about 47 units wide, so of the dots at x = 70, 120 and
        // 170 just the middle one shows.
        for (int i = 0; i < 8; ++i)
          fill(c, circlePath(cx - 50 + (i % 3) * 50 + (i / 3 % 2) * 25, 70 + (i / 3) * 40, 9), palette::gold);
      });
      shape(c, circlePath(cx, 22, 18), st(palette::pink));
      break;
    case 7:  // cap with visor
      shape(
          c,
          smoothPath({{cx - 90, brim}, {cx - 80, 100}, {cx, 78}, {cx + 80, 100}, {cx + 90, brim}}, true, 0.8),
          st(palette::blue));
      // The visor reaches to the right alone, from x = 160 to x = 240, which turns the cap
      // sideways.
      shape(c,
            smoothPath({{cx + 40, brim - 14}, {cx + 118, brim - 20}, {cx + 120, brim}, {cx + 40, brim + 6}},
                       true, 0.6),
            st(palette::blue));
      shape(c, circlePath(cx, 82, 10), st(palette::gold));
      break;
    case 8:  // cowboy hat
      shape(c,
            smoothPath({{cx - 66, brim - 10}, {cx - 70, 90}, {cx, 104}, {cx + 70, 90}, {cx + 66, brim - 10}},
                       true, 0.8),
            st(palette::wood));
      shape(c,
            smoothPath({{cx - 118, brim - 40},
                        {cx - 80, brim - 4},
                        {cx + 80, brim - 4},
                        {cx + 118, brim - 40},
                        {cx + 104, brim + 6},
                        {cx - 104, brim + 6}},
                       true, 0.8),
            st(palette::wood));
      fill(c, rectPath(cx - 64, brim - 34, 128, 14), palette::deepRed);
      break;
    case 9: {  // chef hat: one puffy outline round the puffs and the band (outline all, then fill)
      Path puffs = joinPaths({circlePath(cx - 50, 92, 40), circlePath(cx, 70, 48),
                              circlePath(cx + 50, 92, 40), roundedRectPath(cx - 66, brim - 70, 132, 72, 10)});
      // Stroked at double width before the fill. The fill then hides the inner half along with the
      // lines where the circles cross, and a single outline of normal width is left around the
      // whole hat.
      stroke(c, puffs, 2 * c.outline, palette::plum);
      fillVertical(c, puffs, palette::white, hex("#DCE6F0"));
      highlight(c, cx - 90, 22, 180, 110, 0.35, puffs);
      stroke(c, smoothPath({{cx - 62, brim - 70}, {cx + 62, brim - 70}}, false), c.outline * 0.6,
             withAlpha(palette::plum, 0.5));
      break;
    }
    case 10:  // bowler with a feather
      shape(c,
            smoothPath({{cx - 78, brim - 8}, {cx - 74, 110}, {cx, 78}, {cx + 74, 110}, {cx + 78, brim - 8}},
                       true, 0.9),
            st(hex("#7A4B2A")));
      shape(c, ellipsePath(cx + 60, 88, 14, 40, 30), st(palette::teal));
      shape(c, roundedRectPath(cx - 104, brim - 18, 208, 24, 12), st(hex("#7A4B2A")));
      break;
    case 11:  // striped bobble hat
      shape(c,
            smoothPath({{cx - 96, brim}, {cx - 84, 96}, {cx, 66}, {cx + 84, 96}, {cx + 96, brim}}, true, 0.8),
            st(palette::teal));
      clipped(
          c,
          smoothPath({{cx - 96, brim}, {cx - 84, 96}, {cx, 66}, {cx + 84, 96}, {cx + 96, brim}}, true, 0.8),
          [&] {
            // The stripes span the full image and rely on the clip for their shape. The clip and
            // the final stroke repeat the hat's path, so a change to its points has to be made in
            // all three places.
            for (int i = 0; i < 3; ++i) fill(c, rectPath(0, 92 + i * 30, 240, 14), palette::gold);
          });
      stroke(
          c,
          smoothPath({{cx - 96, brim}, {cx - 84, 96}, {cx, 66}, {cx + 84, 96}, {cx + 96, brim}}, true, 0.8),
          c.outline, palette::plum);
      shape(c, circlePath(cx, 58, 22), st(palette::red));
      break;
    default:  // bucket, the classic
      shape(c, polygonPath({{cx - 90, brim}, {cx - 66, 60}, {cx + 66, 60}, {cx + 90, brim}}, 10),
            st(palette::silver));
      // The darker ellipse lies across the bucket's upper edge at y = 60 and has the same half
      // width, 66, so the two corners line up.
      shape(c, ellipsePath(cx, 62, 66, 12), st(darker(palette::silver, 0.2)));
      stroke(c, arcPath(cx, 72, 70, 190, 350), c.outline * 0.7, palette::plum);
      break;
  }
}

// ---- scarves (neck band centred at 135, 45) ----------------------------------------------------

struct ScarfLook {
  Color base, stripe;
  int pattern;  // 0 plain, 1 stripes, 2 dots, 3 checks
};
// Scarf n uses entry n - 1, so the order of the rows decides which number gets which colours.
constexpr ScarfLook kScarfLooks[kScarves] = {
    {palette::red, palette::snow, 1},     {palette::green, palette::gold, 0},
    {palette::blue, palette::snow, 2},    {palette::gold, palette::orange, 1},
    {palette::purple, palette::pink, 1},  {palette::pink, palette::red, 2},
    {palette::red, palette::deepRed, 3},  {palette::teal, palette::gold, 1},
    {palette::orange, palette::cream, 0}, {hex("#4FA3E0"), palette::snow, 2},
};

// Lays the pattern over a plain shape and strokes the outline again at the end, as stripes, dots
// and checks run over its inner half.
void patterned(Canvas& c, const Path& p, const ScarfLook& look) {
  shape(c, p, st(look.base));
  clipped(c, p, [&] {
    // Fourteen steps of 22 reach x = 286, past the scarf's width of 270. The positions are counted
    // from the image's corner and not from the path, so the pattern runs on in line across tail,
    // band and knot.
    for (int i = 0; i < 14; ++i) {
      double x = i * 22;
      if (look.pattern == 1) fill(c, rectPath(x, 0, 9, 200), withAlpha(look.stripe, 0.9));
      // Every other row is moved by 11, half a step, so that the dots are staggered.
      if (look.pattern == 2)
        for (int j = 0; j < 8; ++j) fill(c, circlePath(x + (j % 2) * 11, j * 22 + 6, 5), look.stripe);
      if (look.pattern == 3) {
        // Vertical and horizontal bars are half transparent, so where they cross the stripe colour
        // adds up to 75 percent and gives the checks their darker squares.
        fill(c, rectPath(x, 0, 10, 200), withAlpha(look.stripe, 0.5));
        fill(c, rectPath(0, x, 300, 10), withAlpha(look.stripe, 0.5));
      }
    }
  });
  stroke(c, p, c.outline, palette::plum);
}

void drawScarf(Canvas& c, int n) {
  // The table is indexed without a test of its own; scarf has checked n before this recipe exists.
  const ScarfLook& look = kScarfLooks[n - 1];
  // Painted from back to front: the tail first, the band over its upper end, and the knot last
  // over the place where they meet.
  patterned(c, smoothPath({{170, 50}, {196, 150}, {176, 164}, {150, 160}, {146, 60}}, true, 0.6),
            look);  // tail
  patterned(c, roundedRectPath(20, 22, 230, 48, 24), look);
  patterned(c, roundedRectPath(136, 36, 44, 40, 14), look);  // knot
  // Four fringe threads, 7 units apart, that start at y = 162, close to the tail's lower end.
  for (double i = 0; i < 4; ++i)
    stroke(c, smoothPath({{170 + i * 7, 162}, {172 + i * 7, 170}}, false), 4, look.base);
}

// ---- arms (drawn as the left arm: hand at the left, shoulder at x = 200, y = 90) ----------------

void stick(Canvas& c, Color color, double width) {
  Path p = smoothPath({{200, 90}, {110, 62}, {24, 34}}, false);
  // Outlines a line by stroking it twice, first wider by one outline on either side, then in its
  // own colour. With width 12 and an outline of 3 the dark stroke would be 18 wide.
  stroke(c, p, width + c.outline * 2, palette::plum);
  stroke(c, p, width, color);
}

void mitten(Canvas& c, Color color) {
  // The hand is centred near (30, 36), close to the end of the stick at (24, 34), so it must be
  // drawn after the stick or sleeve to cover that end.
  shape(c, ellipsePath(30, 36, 26, 22, -20), st(color));
  shape(c, ellipsePath(40, 12, 9, 13, 20), st(color));
}

void drawArm(Canvas& c, int n) {
  switch (n) {
    case 1:  // twig with twig fingers
      stick(c, twig, 12);
      // The first entry spells out std::pair so that the type of the list can be deduced; the bare
      // braces after it rely on that.
      for (auto [x, y] : {std::pair{40.0, 10.0}, {20.0, 50.0}, {14.0, 22.0}}) {
        Path f = smoothPath({{44, 40}, {x, y}}, false);
        stroke(c, f, 8 + c.outline * 2, palette::plum);
        stroke(c, f, 8, twig);
      }
      stroke(c, smoothPath({{110, 62}, {124, 36}}, false), 8 + c.outline * 2, palette::plum);
      stroke(c, smoothPath({{110, 62}, {124, 36}}, false), 8, twig);
      break;
    case 2:
      stick(c, twig, 12);
      mitten(c, palette::red);
      break;
    case 3: {  // knitted sleeve
      // The sleeve is a closed shape that widens from the wrist to the shoulder, where its edge at
      // x = 200 lies 34 units high.
      Path sleeve = smoothPath({{200, 76}, {110, 44}, {46, 22}, {40, 54}, {110, 84}, {200, 110}}, true, 0.7);
      shape(c, sleeve, st(palette::blue));
      mitten(c, palette::gold);
      break;
    }
    case 4:  // candy-striped stick
      stick(c, palette::snow, 16);
      for (int i = 0; i < 7; ++i) {
        // Stripes go along the line from the shoulder (200, 90) towards the hand (24, 34).
        // Dividing by 7 while i stops at 6 ends them at about (49, 42), beside the mitten.
        double f = i / 7.0;
        double x = 200 - 176 * f, y = 90 - 56 * f;
        stroke(c, smoothPath({{x - 4, y - 8}, {x + 4, y + 8}}, false), 7, palette::red);
      }
      mitten(c, palette::green);
      break;
    case 5:  // white cartoon glove
      stick(c, twig, 12);
      shape(c, circlePath(32, 36, 24), st(palette::snow));
      // The fingers overlap the palm, and the red cuff is drawn last to hide where the glove meets
      // the twig.
      for (auto [x, y] : {std::pair{18.0, 16.0}, {10.0, 34.0}, {16.0, 52.0}})
        shape(c, circlePath(x, y, 10), st(palette::snow));
      shape(c, roundedRectPath(44, 28, 20, 26, 8), st(palette::red));
      break;
    default: {  // green sleeve, yellow mitten with a heart
      Path sleeve = smoothPath({{200, 76}, {110, 44}, {46, 22}, {40, 54}, {110, 84}, {200, 110}}, true, 0.7);
      shape(c, sleeve, st(palette::green));
      mitten(c, palette::gold);
      fill(c, heartPath(30, 38, 18), palette::red);
      break;
    }
  }
}

// ---- buttons (three down the middle at y = 40, 110, 180; centre x 40) ---------------------------

void drawButtons(Canvas& c, int n) {
  const double ys[3] = {40, 110, 180};
  const Color trio[3] = {palette::red, palette::green, palette::blue};
  // All three buttons are drawn by one recipe, so they form a single image and move as one piece.
  for (int i = 0; i < 3; ++i) {
    double y = ys[i];
    switch (n) {
      case 1:
        shape(c, circlePath(40, y, 14), st(coal));
        break;
      case 2:
        shape(c, circlePath(40, y, 18), st(palette::red));
        // k % 2 picks the column and k / 2 the row, which puts the four holes at 5 units either
        // side of the centre.
        for (int k = 0; k < 4; ++k)
          fill(c, circlePath(40 + (k % 2 ? 5 : -5), y + (k / 2 ? 5 : -5), 2.5), palette::plum);
        break;
      case 3:
        shape(c, starPath(40, y, 22, 10, 5), st(palette::gold));
        break;
      case 4:
        shape(c, circlePath(40, y, 18), st(trio[i]));
        for (int k = 0; k < 2; ++k)
          fill(c, circlePath(40 + (k ? 5 : -5), y, 3), withAlpha(palette::plum, 0.8));
        break;
      case 5:
        shape(c, heartPath(40, y, 36), st(palette::pink));
        break;
      case 6:
        // Just the top button is a bow; the two below it are plain coal.
        if (i == 0) {
          shape(c,
                joinPaths({polygonPath({{40, y}, {6, y - 18}, {6, y + 18}}, 5),
                           polygonPath({{40, y}, {74, y - 18}, {74, y + 18}}, 5)}),
                st(palette::red));
          shape(c, circlePath(40, y, 9), st(palette::deepRed));
        } else {
          shape(c, circlePath(40, y, 13), st(coal));
        }
        break;
      case 7:  // wrapped sweets
        // The wrapper ends come first so that the sweet covers their inner tips: those are at x =
        // 26 and 54, while the sweet spans 22 to 58. The shifted index gives green, blue and red
        // from top to bottom.
        shape(c,
              joinPaths({polygonPath({{26, y}, {10, y - 12}, {10, y + 12}}, 3),
                         polygonPath({{54, y}, {70, y - 12}, {70, y + 12}}, 3)}),
              st(trio[(i + 1) % 3]));
        shape(c, ellipsePath(40, y, 18, 13), st(trio[(i + 1) % 3]));
        break;
      case 8:  // flowers
        for (int k = 0; k < 5; ++k) {
          // Five petals a fifth of a turn apart, 11 units from the centre. The gold middle is
          // drawn afterwards to cover the place where they meet.
          double a = k * 2 * 3.14159 / 5;
          shape(c, circlePath(40 + 11 * std::cos(a), y + 11 * std::sin(a), 9), st(palette::pink));
        }
        shape(c, circlePath(40, y, 8), st(palette::gold));
        break;
      case 9:  // snowflakes on blue badges
        shape(c, circlePath(40, y, 19), st(palette::blue));
        for (int k = 0; k < 3; ++k) {
          // Three lines through the centre, 60 degrees apart, make the six arms of the flake.
          double a = k * 3.14159 / 3;
          stroke(c,
                 smoothPath({{40 - 12 * std::cos(a), y - 12 * std::sin(a)},
                             {40 + 12 * std::cos(a), y + 12 * std::sin(a)}},
                            false),
                 3, palette::snow);
        }
        break;
      default:  // gold coins
        shape(c, circlePath(40, y, 20), st(palette::gold));
        stroke(c, circlePath(40, y, 12), 3, darker(palette::gold, 0.3));
        break;
    }
  }
}

// ---- shoes (two, soles at y = 86, at x = 82 and 318, peeking out under the bottom ball) ----------

void drawShoes(Canvas& c, int n) {
  for (int side : {-1, 1}) {
    const double x = 200 + side * 118;
    // Measures from the shoe's centre with the toe side positive, so one list of points serves
    // both feet and the toes point outwards. For dx = 60 the left shoe gives 82 - 60 = 22 and the
    // right one 318 + 60 = 378.
    auto mirrorX = [&](double dx) { return x + side * dx; };
    switch (n) {
      case 1:  // red boots
        shape(c,
              smoothPath({{mirrorX(-40), 86},
                          {mirrorX(-40), 30},
                          {mirrorX(10), 24},
                          {mirrorX(20), 56},
                          {mirrorX(60), 66},
                          {mirrorX(62), 86}},
                         true, 0.5),
              st(palette::red));
        fill(c, roundedRectPath(x - 42, 20, 84, 16, 8), palette::snow);
        break;
      case 2:  // sneakers
        shape(c,
              smoothPath({{mirrorX(-44), 84},
                          {mirrorX(-40), 44},
                          {mirrorX(10), 38},
                          {mirrorX(56), 60},
                          {mirrorX(58), 84}},
                         true, 0.6),
              st(palette::blue));
        fill(c, rectPath(x - 46, 74, 106, 10), palette::snow);
        for (int k = 0; k < 3; ++k) fill(c, circlePath(mirrorX(-8 + k * 14), 52 + k * 3, 3.5), palette::snow);
        break;
      case 3:  // wooden clogs
        shape(c,
              smoothPath({{mirrorX(-42), 84},
                          {mirrorX(-38), 46},
                          {mirrorX(30), 40},
                          {mirrorX(62), 70},
                          {mirrorX(56), 86}},
                         true, 0.8),
              st(palette::gold));
        break;
      case 4: {  // shiny black party shoes: a round toe, a heel, a pale sole, a strap with a buckle
        const Color leather = hex("#3A3346");
        shape(c,
              smoothPath({{mirrorX(-40), 78},
                          {mirrorX(-38), 46},
                          {mirrorX(-6), 42},
                          {mirrorX(30), 52},
                          {mirrorX(58), 62},
                          {mirrorX(60), 78}},
                         true, 0.6),
              {.fill = leather, .highlightOpacity = 0.5});
        // The foot's opening at the top, then the strap across the instep with a gold buckle.
        fill(c, ellipsePath(mirrorX(-18), 47, 17, 5), hex("#1E1A26"));
        // Strap and buckle are nearly symmetrical pieces, so instead of being mirrored they are
        // moved 4 units towards the toe. Both are centred on the same x.
        shape(c, roundedRectPath(x - 9 + side * 4, 44, 18, 30, 6), {.fill = palette::red, .outline = c.outline * 0.7});
        shape(c, roundedRectPath(x - 6 + side * 4, 52, 12, 10, 3), {.fill = palette::gold, .outline = c.outline * 0.6});
        // Sole and heel, pale against the snow's blue shadow.
        shape(c, roundedRectPath(std::min(mirrorX(-42), mirrorX(62)), 74, 104, 10, 5),
              {.fill = hex("#D9C9B6"), .outline = c.outline * 0.8});
        // The same concern for the heel: on the left shoe mirrorX(-40) is the right edge at 122,
        // so the width of 24 is taken off and the heel covers 98 to 122. On the right shoe it
        // covers 278 to 302.
        shape(c, roundedRectPath(mirrorX(-40) - (side < 0 ? 24 : 0), 68, 24, 16, 4),
              {.fill = hex("#D9C9B6"), .outline = c.outline * 0.8});
        // A shine on the toe.
        fill(c, ellipsePath(mirrorX(36), 58, 10, 4, side * 20), withAlpha(palette::white, 0.55));
        break;
      }
      default:  // ice skates
        shape(c,
              smoothPath({{mirrorX(-40), 66},
                          {mirrorX(-38), 22},
                          {mirrorX(10), 18},
                          {mirrorX(20), 46},
                          {mirrorX(56), 52},
                          {mirrorX(56), 68}},
                         true, 0.5),
              st(palette::snow));
        // The blade runs under the whole boot and its last point rises by 8 to curl up in front of
        // the toe.
        stroke(c, smoothPath({{mirrorX(-46), 82}, {mirrorX(62), 82}, {mirrorX(70), 74}}, false), 6,
               palette::silver);
        // Two posts bridge the gap between the boot's bottom at y = 68 and the blade.
        for (double dx : {-20.0, 30.0})
          stroke(c, smoothPath({{mirrorX(dx), 68}, {mirrorX(dx), 80}}, false), 4, palette::silver);
        break;
    }
  }
}

// ---- held things (grip at the centre, 65, 140) ---------------------------------------------------

void drawHold(Canvas& c, int n) {
  switch (n) {
    case 1:  // broom
      shape(c, roundedRectPath(58, 10, 14, 200, 7), st(palette::wood));
      shape(c, polygonPath({{40, 196}, {90, 196}, {112, 272}, {18, 272}}, 10), st(palette::gold));
      // The bristle lines are 10 apart at the top and 14 apart at the bottom, so they spread with
      // the broom head.
      for (double k = 0; k < 5; ++k) detail(c, smoothPath({{46 + k * 10, 206}, {36 + k * 14, 266}}, false));
      fill(c, rectPath(44, 200, 42, 10), palette::red);
      break;
    case 2: {  // candy cane
      Path cane = smoothPath({{70, 270}, {70, 60}, {48, 26}, {22, 40}, {20, 64}}, false);
      stroke(c, cane, 22 + c.outline * 2, palette::plum);
      stroke(c, cane, 22, palette::snow);
      // Eight slanted stripes, 26 units apart, climb the straight stem at x = 70. Their lower ends
      // go from y = 250 up to y = 68, which leaves the curved hook white.
      for (double k = 0; k < 8; ++k)
        stroke(c, smoothPath({{62, 250 - k * 26}, {78, 238 - k * 26}}, false), 7, palette::red);
      break;
    }
    case 3:  // present
      shape(c, roundedRectPath(14, 110, 102, 86, 8), st(palette::green));
      fill(c, rectPath(57, 110, 16, 86), palette::red);
      shape(c, joinPaths({ellipsePath(50, 104, 18, 11, -25), ellipsePath(80, 104, 18, 11, 25)}),
            st(palette::red));
      break;
    case 4:  // lollipop
      shape(c, roundedRectPath(60, 120, 10, 150, 5), st(palette::snow));
      shape(c, circlePath(65, 78, 50), st(palette::pink));
      stroke(c, smoothPath({{65, 78}, {80, 66}, {78, 96}, {48, 92}, {48, 56}, {88, 50}, {108, 86}}, false), 7,
             palette::snow);
      break;
    case 5:  // star wand
      shape(c, roundedRectPath(60, 80, 10, 190, 5), st(palette::gold));
      shape(c, starPath(65, 60, 48, 22, 5), st(palette::gold));
      break;
    case 6:  // balloon on a string
      stroke(c, smoothPath({{65, 150}, {58, 200}, {70, 240}, {64, 276}}, false), 3, palette::plum);
      shape(c, ellipsePath(65, 70, 48, 58), st(palette::red));
      shape(c, polygonPath({{58, 128}, {72, 128}, {65, 140}}, 2), st(palette::red));
      break;
    case 7:  // cocoa mug
      // The handle gets its outline from two strokes, as the cane does, because an open arc has no
      // area to fill.
      stroke(c, arcPath(104, 162, 20, -80, 80), 10 + c.outline * 2, palette::plum);
      stroke(c, arcPath(104, 162, 20, -80, 80), 10, palette::red);
      shape(c, roundedRectPath(22, 120, 80, 86, 12), st(palette::red));
      fill(c, ellipsePath(62, 124, 36, 8), hex("#7B4A2E"));
      // The white topping comes after the cocoa so that it seems to float on it.
      shape(c, joinPaths({circlePath(50, 110, 12), circlePath(70, 106, 14)}), st(palette::snow));
      break;
    default:  // teddy bear
      // Ears and body are drawn before the head, which overlaps both.
      shape(c, joinPaths({circlePath(36, 90, 14), circlePath(94, 90, 14)}), st(palette::wood));
      shape(c, ellipsePath(65, 190, 44, 50), st(palette::wood));
      shape(c, circlePath(65, 116, 38), st(palette::wood));
      fill(c, ellipsePath(65, 128, 16, 11), palette::cream);
      face(c, {.cx = 65, .cy = 114, .size = 70, .eyeSpacing = 0.4, .cheeks = false, .smileWidth = 0.18});
      break;
  }
}

}  // namespace

// How much a face part may grow to fill its image: enough to read in the picker, not so much that
// the snowman's face turns into a clown's.
constexpr double kFaceGrowth = 1.8;

Part body(int n) {
  check(n, kBodies, "body");
  // The lambda copies n, as the recipe is run after this call has ended. The region name carries
  // the number, as in "snowman2-body", which keeps variants apart in the atlas.
  return {"snowman" + num(n) + "-body", 380, 750, [n](Canvas& c) {
            const BodyLook& look = kBodyLooks[n - 1];
            groundShadow(c, 190, 736, 170, 14, 0.16);
            // From the bottom up, so that each ball overlaps the one below: the lowest begins at y
            // = 412 while the middle one reaches 442, and the head reaches 222 where the middle
            // one begins at 202.
            ball(c, 190, 577, 165, look);
            ball(c, 190, 322, 120, look);
            ball(c, 190, 122, 100, look);
          }};
}

Part eyes(int n) {
  check(n, kEyes, "eyes");
  // Face parts fill their images (a picker shows them alone), grown about where they sit.
  return {"eyes" + num(n), 150, 70, fitInside(150, 70, {75, 35}, [n](Canvas& c) { drawEyes(c, n); }, 2,
                                              Edges::none, kFaceGrowth)};
}

Part nose(int n) {
  check(n, kNoses, "nose");
  // Grown and shrunk about (30, 30), near the base of the nose, so that a change of size barely
  // moves the point where it sits on the face.
  return {"nose" + num(n), 130, 60, fitInside(130, 60, {30, 30}, [n](Canvas& c) { drawNose(c, n); }, 2,
                                              Edges::none, kFaceGrowth)};
}

Part mouth(int n) {
  check(n, kMouths, "mouth");
  return {"mouth" + num(n), 130, 60, fitInside(130, 60, {65, 22}, [n](Canvas& c) { drawMouth(c, n); }, 2,
                                               Edges::none, kFaceGrowth)};
}

Part hat(int n) {
  check(n, kHats, "hat");
  // Brims, pompoms and handles stay inside the image: shrunk about the brim's centre if need be.
  return {"hat" + num(n), 240, 200, fitInside(240, 200, {120, 185}, [n](Canvas& c) { drawHat(c, n); })};
}

Part scarf(int n) {
  check(n, kScarves, "scarf");
  return {"scarf" + num(n), 270, 180, [n](Canvas& c) { drawScarf(c, n); }};
}

Part arm(int n, bool left) {
  check(n, kArms, "arm");
  // The shoulder end runs on under the body; twigs, mittens and gloves stay inside the image.
  const Recipe drawn = fitInside(210, 130, {200, 93}, [n](Canvas& c) { drawArm(c, n); }, 2, Edges::right);
  return {"arm" + num(n) + (left ? "-left" : "-right"), 210, 130,
          [drawn, left](Canvas& c) {
            if (!left) {
              // Mirrors the finished left arm by mapping x to 210 - x, which takes the shoulder
              // from 200 to 10. The fit was made before the mirroring, so both arms have the same
              // size, and the open edge changes from right to left with it.
              cairo_translate(c.cr, 210, 0);
              cairo_scale(c.cr, -1, 1);
            }
            drawn(c);
          },
          left ? Edges::right : Edges::left};
}

Part buttons(int n) {
  check(n, kButtons, "buttons");
  return {"buttons" + num(n), 80, 220, [n](Canvas& c) { drawButtons(c, n); }};
}

Part shoes(int n) {
  check(n, kShoes, "shoes");
  return {"shoes" + num(n), 400, 90, [n](Canvas& c) {
            // Moves both shoes together, so the drawing code can keep its soles at y = 86.
            cairo_translate(c.cr, 0, -4);  // the outlined soles stay inside the image's bottom
            drawShoes(c, n);
          }};
}

Part hold(int n) {
  check(n, kHolds, "hold");
  return {"hold" + num(n), 130, 280, fitInside(130, 280, {65, 140}, [n](Canvas& c) { drawHold(c, n); })};
}

void addBonesAndSlots(Rig& rig) {
  // Bone positions are relative to the parent. They match the body image: its balls are centred
  // 165, 420 and 620 above the ground, and buttons and head sit at the last two of these heights.
  rig.bone("root", "", 0, 0);
  rig.bone("feet", "root", 0, 0);
  rig.bone("body", "root", 0, 0);
  rig.bone("head", "body", 0, 620);
  // Eyes, nose, mouth and hat hang from the head, so turning or moving that bone carries the whole
  // face along.
  rig.bone("eyes", "head", 0, 22);
  rig.bone("nose", "head", 0, -12);
  rig.bone("mouth", "head", 0, -52);
  rig.bone("hat", "head", 0, 78);
  rig.bone("scarf", "body", 0, 526);
  rig.bone("buttons", "body", 0, 420);
  rig.bone("armLeft", "body", -100, 455);
  rig.bone("armRight", "body", 100, 455);
  // Hangs from the right arm, so a held thing follows that arm's motion. The offset (180, 60) is
  // close to the drawn hand, which is about 170 units out and 54 up from the shoulder.
  rig.bone("hold", "armRight", 180, 60);
  // The first slot is drawn furthest back, so the bottom ball covers the upper part of the shoes.
  rig.slot("shoes", "feet", "shoes");
  // The held thing right in front of its arm but behind the body and head: raised behind the
  // head, arm and thing go behind it together; held out at the side, nothing covers it.
  for (const char* s :
       {"armLeft", "armRight", "hold", "body", "buttons", "scarf", "mouth", "nose", "eyes", "hat"})
    rig.slot(s, s, s);
}

// Puts variant n of a category into a skin. The attachment name has to equal the slot name,
// because addBonesAndSlots makes that name the slot's setup attachment. An unknown category or a
// number out of range throws.
void dress(Rig& rig, const std::string& skin, const std::string& category, int n) {
  // The offsets bring a chosen point of each image onto its bone. For the body, 367 + 375 - 742 =
  // 0 puts the lowest ball on the ground; for the hat, 85 + 100 - 185 = 0 puts the brim on the hat
  // bone.
  if (category == "body")
    rig.skinPart(skin, "body", "body", body(n), 0, 367);
  else if (category == "eyes")
    rig.skinPart(skin, "eyes", "eyes", eyes(n), 0, 0);
  else if (category == "nose")
    rig.skinPart(skin, "nose", "nose", nose(n), 37, 0);
  else if (category == "mouth")
    rig.skinPart(skin, "mouth", "mouth", mouth(n), 0, -5);
  else if (category == "hat")
    rig.skinPart(skin, "hat", "hat", hat(n), 0, 85);
  else if (category == "scarf")
    rig.skinPart(skin, "scarf", "scarf", scarf(n), 0, -45);
  else if (category == "arms") {
    // One number dresses both arms, so they always match. The offsets put the shoulder on the
    // bone: on the left -105 + 200 - 95 = 0 across and 65 - 90 + 25 = 0 up, and the right arm is
    // the mirror image.
    rig.skinPart(skin, "armLeft", "armLeft", arm(n, true), -95, 25);
    rig.skinPart(skin, "armRight", "armRight", arm(n, false), 95, 25);
  } else if (category == "buttons")
    rig.skinPart(skin, "buttons", "buttons", buttons(n), 0, 0);
  else if (category == "shoes")
    rig.skinPart(skin, "shoes", "shoes", shoes(n), 0, 41);
  else if (category == "hold")
    rig.skinPart(skin, "hold", "hold", hold(n), 0, 0);
  else
    throw std::invalid_argument("snowman category " + category);
}

}  // namespace assetgen::rigs::snowman
