// Song 3's backdrops, drawn on the 2048 x 1296 px reference (1296 px cover the 720 units of the
// screen's height; the scene stretches them to 1140 units or the screen's width; the files are
// written at the density they are shown, `writeBackdrop`): a cosy room (warm wallpaper, a
// window onto the snow, a picture, a wooden floor and a rug where the tree and gifts stand) and
// a snowy garden at dusk (a fence, lawn, houses with lit windows, a smiling moon).

#include <cmath>

#include "art/common/motifs.hpp"
#include "kit/kit.hpp"

namespace assetgen::art {
namespace {
using namespace kit;

// Composes two full-size pictures by painting from back to front, so later shapes cover the feet,
// seams and cut edges of earlier ones. inside() and outside() only return recipes; the drawing
// happens when buildBackdrops hands them to writeBackdrop. Places are given in screen units and
// converted by px and py, while most sizes and line widths are plain picture pixels. The helpers
// set c.outline and leave it changed, so the order of calls can affect the shapes that follow.
constexpr double kW = 2048, kH = 1296;
// screen content point -> picture pixels (the picture is centred on the 960 x 640 content area)
constexpr double px(double x) {
  // Maps -90 to 0 and 1050 to 2048, about 1.796 pixels a unit. The offset makes this a conversion
  // for positions, not for lengths.
  return (x + 90) * kW / 1140;
}
// Maps -40 to 0 and 680 to 1296, exactly 1.8 pixels a unit.
constexpr double py(double y) {
  return (y + 40) * kH / 720;
}
// (430 + 40) * 1.8 = 846; the wall ends and the floor begins around this height.
constexpr double kFloorY = py(430);

// The corners are those of the glass, in picture pixels. The frame, curtains and rail reach beyond
// them, by up to 70 pixels sideways, 60 above and 60 below.
void window(Canvas& c, double x0, double y0, double x1, double y1) {
  c.outline = 8;
  shape(c, roundedRectPath(x0 - 24, y0 - 24, x1 - x0 + 48, y1 - y0 + 48, 18), {.fill = palette::snow});
  const Path pane = roundedRectPath(x0, y0, x1 - x0, y1 - y0, 8);
  fillVertical(c, pane, hex("#22306E"), hex("#5C5FAE"));
  clipped(c, pane, [&] {
    Rng rng(9);
    for (int k = 0; k < 40; ++k)
      fill(c, circlePath(rng.real(x0, x1), rng.real(y0, y1), rng.real(3, 7)), withAlpha(palette::white, 0.9));
    // The centre lies 20 below the glass, so the snow rises 70 above its lower edge in the middle
    // and the clip cuts off the rest.
    fill(c, ellipsePath((x0 + x1) / 2, y1 + 20, (x1 - x0) * 0.8, 90), palette::snow);
    christmasTree(c, x0 + (x1 - x0) * 0.3, y1 - 150, y1 - 30, 90,
                  {.star = false, .baubles = false, .snow = true, .needles = palette::pine});
  });
  // Stroked after the clipped view, so that the line covers the cut edges of the snow.
  stroke(c, pane, 8, c.ink);
  // the cross bars
  for (auto [ax, ay, bx, by] :
       {std::array{(x0 + x1) / 2, y0, (x0 + x1) / 2, y1}, std::array{x0, (y0 + y1) / 2, x1, (y0 + y1) / 2}})
    tube(
        c,
        [=](cairo_t* cr) {
          cairo_move_to(cr, ax, ay);
          cairo_line_to(cr, bx, by);
        },
        14, palette::snow, 5);
  // red curtains tied at the sides
  for (int s : {-1, 1}) {
    // s mirrors the curtain: edge is 30 outside the glass and inner 40 inside it, and every s * -k
    // moves towards the window. The cloth is 70 wide at the top, narrows to 6 at 40 below the
    // middle and flares out again.
    const double edge = s < 0 ? x0 - 30 : x1 + 30, inner = s < 0 ? x0 + 40 : x1 - 40;
    Path curtain = [=](cairo_t* cr) {
      cairo_move_to(cr, edge, y0 - 40);
      cairo_line_to(cr, inner, y0 - 40);
      cairo_curve_to(cr, inner, (y0 + y1) / 2 - 40, edge + s * -10, (y0 + y1) / 2, edge + s * -6,
                     (y0 + y1) / 2 + 40);
      cairo_curve_to(cr, edge + s * -30, y1, edge + s * -40, y1 + 30, edge - s * 10, y1 + 60);
      cairo_close_path(cr);
    };
    shape(c, curtain, {.fill = palette::red, .highlightOpacity = 0.25});
  }
  // The rail goes on last and spans y0 - 60 to y0 - 32, hiding the curtains' top edges at y0 - 40.
  shape(c, roundedRectPath(x0 - 70, y0 - 60, x1 - x0 + 140, 28, 12), {.fill = palette::wood});
}

// The picture is inset by 22 on each side, so w and h must both exceed 44.
void pictureFrame(Canvas& c, double x0, double y0, double w, double h) {
  c.outline = 7;
  shape(c, roundedRectPath(x0, y0, w, h, 12), {.fill = palette::gold});
  const Path inner = roundedRectPath(x0 + 22, y0 + 22, w - 44, h - 44, 6);
  fillVertical(c, inner, hex("#CFEFFF"), hex("#9FD4F2"));
  clipped(c, inner, [&] {
    fill(c, ellipsePath(x0 + w / 2, y0 + h - 10, w * 0.6, 40), palette::snow);
    snowman(c, x0 + w / 2, y0 + h - 32, h * 0.7, false);
  });
  stroke(c, inner, 5, c.ink);
}

Recipe inside() {
  return [](Canvas& c) {
    // wallpaper: warm stripes with small gold dots
    fill(c, rectPath(0, 0, kW, kFloorY), hex("#F2C58E"));
    // Stripes 60 wide at a pitch of 120 leave the base colour showing between them as the second
    // stripe.
    for (double x = 0; x < kW; x += 120) fill(c, rectPath(x, 0, 60, kFloorY), hex("#F7D6A6"));
    for (double x = 30; x < kW; x += 120)
      for (double y = 40; y < kFloorY; y += 110)
        fill(c, circlePath(x + 60 * (static_cast<int>(y / 110) % 2), y, 7), withAlpha(hex("#E39A55"), 0.8));
    // Darkens the wall towards the floor. It comes after the dots to tint them too, and before the
    // garland and window, which stay unshaded.
    fillVertical(c, rectPath(0, 0, kW, kFloorY), withAlpha(palette::white, 0.0),
                 withAlpha(hex("#B86A3A"), 0.18));
    // a garland with red bows along the top of the wall
    Path garland = [](cairo_t* cr) {
      cairo_move_to(cr, 0, 70);
      // Eight spans of 256 cover the 2048 width exactly; each sags from 70 to 130 at its middle.
      for (int k = 0; k < 8; ++k)
        cairo_curve_to(cr, k * 256 + 80, 150, k * 256 + 176, 150, (k + 1) * 256, 70);
    };
    c.outline = 6;
    tube(c, garland, 30, palette::pine, 5);
    stroke(c, garland, 10, palette::green);
    // Nine bows for eight spans, because both ends get one, half cut off by the picture's edge.
    for (int k = 0; k <= 8; ++k) {
      const double x = k * 256;
      for (int s : {-1, 1}) shape(c, ellipsePath(x + s * 22, 70, 24, 15, s * -20), {.fill = palette::red});
      shape(c, circlePath(x, 70, 11), {.fill = palette::red});
    }
    window(c, px(120), py(70), px(265), py(300));
    // Width and height are differences of converted points, since px(95) would add the offset and
    // give about 332 instead of 171.
    pictureFrame(c, px(705), py(95), px(800) - px(705), py(250) - py(95));
    // skirting board and floor planks
    shape(c, rectPath(-10, kFloorY - 34, kW + 20, 40), {.fill = hex("#8E5A2E"), .highlight = false});
    fillVertical(c, rectPath(0, kFloorY + 6, kW, kH - kFloorY), hex("#C98A4E"), hex("#9C5F2E"));
    // The step grows before it is added, so the gaps widen towards the viewer: lines at 906,
    // 976.8, 1060.3, 1158.9 and 1275.2.
    for (double y = kFloorY + 60, step = 60; y < kH; step *= 1.18, y += step)
      detail(
          c,
          [=](cairo_t* cr) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, kW, y);
          },
          4, withAlpha(hex("#6E3F1C"), 0.8));
    // rug under the tree and the gifts
    const double rx = kW / 2, ry = py(560);
    shape(c, ellipsePath(rx, ry, 620, 130), {.fill = palette::deepRed, .outline = 7, .highlight = false});
    stroke(c, ellipsePath(rx, ry, 560, 105), 10, palette::gold);
    for (int k = 0; k < 16; ++k) {
      const double a = k * M_PI / 8;
      fill(c, circlePath(rx + std::cos(a) * 470, ry + std::sin(a) * 82, 10), palette::cream);
    }
  };
}

// x is the left wall and base the foot of the house; h is the wall's height alone, and the roof
// adds another 0.45 * w.
void house(Canvas& c, double x, double base, double w, double h, Color wall) {
  c.outline = 5;
  shape(c, roundedRectPath(x, base - h, w, h, 6), {.fill = wall, .highlightOpacity = 0.2});
  shape(
      c,
      polygonPath({{x - 14, base - h + 4}, {x + w / 2, base - h - w * 0.45}, {x + w + 14, base - h + 4}}, 8),
      {.fill = palette::snow});
  for (int k = 0; k < 2; ++k) {
    const double wx = x + w * (0.2 + 0.42 * k), wy = base - h * 0.7;
    // The halo is painted before its window so that the pane stays crisp on top.
    glow(c, wx + w * 0.12, wy + h * 0.15, w * 0.3, palette::gold, 0.6);
    shape(c, roundedRectPath(wx, wy, w * 0.22, h * 0.3, 4),
          {.fill = palette::gold, .outline = 4, .highlight = false});
  }
}

Recipe outside() {
  return [](Canvas& c) {
    // The sky ends at 756, below the hills' lowest possible crest at 736, so no gap can open
    // between them.
    fillVertical(c, rectPath(0, 0, kW, py(380)), hex("#2B3F8F"), hex("#F4A6A0"));
    Rng rng(77);
    for (int k = 0; k < 90; ++k) {
      const double x = rng.real(0, kW), y = rng.real(0, py(200));
      fill(c, circlePath(x, y, rng.real(2, 4.5)), withAlpha(palette::cream, 0.85));
    }
    glow(c, px(190), py(60), 170, palette::cream, 0.4);
    shape(c, circlePath(px(190), py(60), 70), {.fill = palette::cream, .outline = 5, .ink = palette::night});
    face(c, {.cx = px(190), .cy = py(64), .size = 116});
    // distant snowy hills with houses
    Path hills = [](cairo_t* cr) {
      cairo_move_to(cr, 0, kH);
      // Steps of 32 land exactly on 2048, so the crest reaches the right edge.
      for (int x = 0; x <= kW; x += 32)
        cairo_line_to(cr, x, py(330) - 50 * std::sin(x / 260.0) - 20 * std::sin(x / 90.0));
      cairo_line_to(cr, kW, kH);
      cairo_close_path(cr);
    };
    fillVertical(c, hills, hex("#D9E2F6"), hex("#AFC0E8"));
    stroke(c, hills, 4, withAlpha(palette::night, 0.5));
    const Color walls[] = {hex("#C0573F"), hex("#4F7DC0"), hex("#E0A340"), hex("#7A5BB0")};
    const double spots[][3] = {
        {px(-60), 70, 90}, {px(40), 60, 70}, {px(640), 80, 95}, {px(860), 65, 75}, {px(960), 75, 85}};
    // Five houses share four colours; k % 4 gives the last one the first colour again.
    for (int k = 0; k < 5; ++k)
      house(c, spots[k][0], py(345) + 10, spots[k][1] * 1.8, spots[k][2] * 1.6, walls[k % 4]);
    // lawn
    Path lawn = [](cairo_t* cr) {
      cairo_move_to(cr, 0, kH);
      for (int x = 0; x <= kW; x += 32) cairo_line_to(cr, x, py(420) - 18 * std::sin(x / 330.0 + 1));
      cairo_line_to(cr, kW, kH);
      cairo_close_path(cr);
    };
    // the fence behind the lawn's edge
    c.outline = 5;
    for (double x = 10; x < kW; x += 70) {
      // Posts end at 846, the lowest the lawn's edge can dip (828 + 18), so the lawn painted
      // afterwards always covers their feet.
      shape(c, roundedRectPath(x, py(345), 40, py(430) - py(345), 8),
            {.fill = palette::wood, .highlight = false});
      shape(c, ellipsePath(x + 20, py(345) + 4, 26, 10), {.fill = palette::snow, .outline = 3});
    }
    for (double y : {py(365), py(400)})
      shape(c, rectPath(-10, y, kW + 20, 18), {.fill = darker(palette::wood, 0.1), .highlight = false});
    fillVertical(c, lawn, palette::snow, hex("#C9D8F0"));
    stroke(c, lawn, 5, withAlpha(palette::night, 0.5));
    // Continues the stars' random sequence, so changing the number of stars also moves these
    // patches.
    for (int k = 0; k < 6; ++k)
      fill(c, ellipsePath(rng.real(0, kW), rng.real(py(480), kH), rng.real(120, 260), rng.real(14, 26)),
           withAlpha(hex("#A9BEE6"), 0.5));
    // snowy bushes at both sides
    for (double x : {px(60), px(900)}) {
      christmasTree(c, x, py(300), py(470), 160,
                    {.star = false, .baubles = false, .snow = true, .needles = palette::pine});
    }
  };
}

void buildBackdrops(const Context& ctx) {
  // The size must equal kW and kH, because the recipes draw to those constants.
  writeBackdrop(ctx, "song3/images/bg-inside.jpg", 2048, 1296, inside());
  writeBackdrop(ctx, "song3/images/bg-outside.png", 2048, 1296, outside());
}

ASSETGEN_FAMILY({.name = "song3-backdrops",
                 .sources = {"art/song3/backdrops.cpp", "art/common", "kit", "../../app/songdata/backdrops.hpp"},
                 .build = buildBackdrops});

}  // namespace
}  // namespace assetgen::art
