// Song 4's gift wraps and ribbons. A wrap is the closed box dressed in patterned paper, a
// ribbon the crossed band over it; both are shown at 0.57 over the box, so they are drawn on
// the box's own outline (gift.hpp) and line up with it and with each other.

#include <cmath>

#include "art/song4/gift.hpp"
#include "kit/kit.hpp"

namespace assetgen::art {
namespace {

using namespace kit;

constexpr int kSize = 408;  // frame side; the gift's centre is the frame's centre
constexpr double kMid = kSize / 2.0;

// Dividing by the scale at which the picture is shown cancels that scale, so a length taken from
// the box comes out at its true size on screen.
double px(double units) {
  return units / gift::kWrapScale;
}
// Picture y of a height above the screen's bottom edge.
double yOf(double above) {
  // A height equal to kWrapY falls on the frame's middle, 204. Greater heights give smaller y,
  // since picture y runs downward.
  return kMid - px(above - gift::kWrapY);
}

struct Outline {
  Path front, lid;
};
// Both wraps and ribbons derive their edges from the same gift constants, which keeps them
// aligned. The front stops 3 short of its bottom, half the outline width of 6 that wrap() strokes
// along it, and ribbon() takes off the same 3.
Outline giftOutline() {
  const double fx = px(gift::kFrontHalfW), lx = px(gift::kLidHalfW);
  return {
      roundedRectPath(kMid - fx, yOf(gift::kFrontTop), 2 * fx,
                      yOf(gift::kFrontBottom) - yOf(gift::kFrontTop) - 3, 12),
      roundedRectPath(kMid - lx, yOf(gift::kLidTop), 2 * lx, yOf(gift::kLidBottom) - yOf(gift::kLidTop), 12)};
}

struct WrapLook {
  Color paper, ink;
  int pattern;  // 0 dots, 1 stripes, 2 stars, 3 hearts, 4 checks, 5 snowflakes, 6 zigzag, 7 candy, 8 trees, 9
                // shiny, 10 rings, 11 confetti
};
// Wrap n uses row n - 1. The pattern number selects the case in pattern(), where any value outside
// 0 to 10 draws confetti.
constexpr WrapLook kWraps[12] = {
    {palette::red, palette::white, 0},   {palette::green, palette::gold, 1},
    {palette::blue, palette::gold, 2},   {palette::pink, palette::red, 3},
    {palette::red, palette::green, 4},   {hex("#4FA3E0"), palette::snow, 5},
    {palette::purple, palette::gold, 6}, {palette::white, palette::red, 7},
    {palette::cream, palette::green, 8}, {palette::gold, hex("#FFE9A0"), 9},
    {palette::teal, palette::white, 10}, {palette::white, palette::blue, 11},
};

// Covers the frame from its top left corner without regard to the gift's shape, so the caller must
// clip to a part first. Shapes that cross the frame's edge are intended, as they leave no bare
// margin.
void pattern(Canvas& c, const WrapLook& w) {
  const Color ink = w.ink;
  switch (w.pattern) {
    case 0:
      // Nine columns by ten rows, with odd rows moved by half the 48 spacing. Dot 10 is column 1
      // of row 1, so it lands at 48 + 24 = 72, 44.
      for (int i = 0; i < 90; ++i)
        fill(c, circlePath((i % 9) * 48 + (i / 9 % 2) * 24, (i / 9) * 44, 11), ink);
      break;
    case 1:
      for (int i = 0; i < 12; ++i) fill(c, rectPath(i * 40, 0, 18, kSize), withAlpha(ink, 0.85));
      break;
    case 2:
      // Six columns by seven rows, staggered by half of 76. The last row is at 6 * 64 + 20 = 404,
      // close to the frame's bottom at 408; hearts, snowflakes and rings use the same grid.
      for (int i = 0; i < 42; ++i)
        fill(c, starPath((i % 6) * 76 + (i / 6 % 2) * 38, (i / 6) * 64 + 20, 18, 8, 5), ink);
      break;
    case 3:
      for (int i = 0; i < 42; ++i)
        fill(c, heartPath((i % 6) * 76 + (i / 6 % 2) * 38, (i / 6) * 64 + 20, 30), ink);
      break;
    case 4:
      // The bars are translucent so that crossings look denser, as in woven cloth: two layers at
      // 0.45 cover 1 - 0.55 * 0.55, about 0.70.
      for (int i = 0; i < 12; ++i) {
        fill(c, rectPath(i * 40, 0, 20, kSize), withAlpha(ink, 0.45));
        fill(c, rectPath(0, i * 40, kSize, 20), withAlpha(ink, 0.45));
      }
      break;
    case 5:
      for (int i = 0; i < 42; ++i) {
        double x = (i % 6) * 76 + (i / 6 % 2) * 38, y = (i / 6) * 64 + 20;
        // Three strokes through the centre, 60 degrees apart, make the six arms.
        for (int k = 0; k < 3; ++k) {
          double a = k * 3.14159 / 3;
          stroke(c,
                 smoothPath({{x - 14 * std::cos(a), y - 14 * std::sin(a)},
                             {x + 14 * std::cos(a), y + 14 * std::sin(a)}},
                            false),
                 4, ink);
        }
      }
      break;
    case 6:
      for (int row = 0; row < 10; ++row) {
        std::vector<Point> pts;
        // Thirteen points at a spacing of 36 reach x 432, past the 408 frame, so the line has no
        // visible end. Odd points sit 18 lower, which makes the teeth.
        for (int k = 0; k <= 12; ++k) pts.push_back({k * 36.0, row * 44.0 + (k % 2 ? 18 : 0)});
        stroke(
            c,
            [pts](cairo_t* cr) {
              cairo_move_to(cr, pts[0].x, pts[0].y);
              for (auto& p : pts) cairo_line_to(cr, p.x, p.y);
            },
            8, ink);
      }
      break;
    case 7:
      // Each band moves right by a full frame side on its way down, giving 45 degree stripes. The
      // negative indices fill the lower left corner: band -9 starts at x -396 and reaches the
      // bottom at 12.
      for (int i = -10; i < 12; ++i)
        fill(c,
             polygonPath({{i * 44.0, 0},
                          {i * 44.0 + 20, 0},
                          {i * 44.0 + 20 + kSize, kSize},
                          {i * 44.0 + kSize, kSize}}),
             ink);
      break;
    case 8:
      for (int i = 0; i < 30; ++i) {
        double x = (i % 6) * 76 + (i / 6 % 2) * 38, y = (i / 6) * 84 + 30;
        fill(c, polygonPath({{x, y - 24}, {x + 18, y + 16}, {x - 18, y + 16}}, 4), ink);
        fill(c, rectPath(x - 4, y + 16, 8, 8), palette::wood);
      }
      break;
    case 9:
      for (int i = 0; i < 8; ++i) fill(c, rectPath(i * 60 - 20, 0, 14, kSize), withAlpha(ink, 0.5));
      break;
    case 10:
      for (int i = 0; i < 42; ++i)
        stroke(c, circlePath((i % 6) * 76 + (i / 6 % 2) * 38, (i / 6) * 64 + 20, 16), 6, ink);
      break;
    default: {
      // The generator is created with a fixed seed on each call, so the scatter repeats between
      // runs and between the 1x and 2x drawings. The front and the lid also get the same scatter,
      // each clipped to its own part.
      Rng rng(11);
      const Color bits[] = {palette::red, palette::green, palette::blue, palette::gold, palette::pink};
      for (int i = 0; i < 140; ++i)
        fill(c, roundedRectPath(rng.real(0, kSize), rng.real(0, kSize), 14, 8, 3), bits[rng.between(0, 4)]);
      break;
    }
  }
}

// n runs from 1 to 12 and is not checked. The look is copied into the recipe because the drawing
// happens after this function returns.
Recipe wrap(int n) {
  const WrapLook w = kWraps[n - 1];
  return [w](Canvas& c) {
    c.outline = 6;
    Outline o = giftOutline();
    // The front comes first so that the lid overlaps it.
    for (const Path& part : {o.front, o.lid}) {
      // The outline is left out here and stroked last, otherwise the pattern would paint over its
      // inner half.
      shape(c, part, {.fill = w.paper, .outline = 0, .highlight = false});
      clipped(c, part, [&] { pattern(c, w); });
      highlight(c, 0, 0, kSize, kSize * 0.8, 0.3, part);
      stroke(c, part, c.outline, palette::plum);
    }
    // The lid's shadow on the paper below it.
    clipped(c, o.front,
            [&] { fill(c, rectPath(0, yOf(gift::kLidBottom), kSize, 12), withAlpha(palette::plum, 0.2)); });
  };
}

// edge is the colour of the centre stripe and is read only when stripe is true.
struct RibbonLook {
  Color band, edge;
  bool stripe;
};
constexpr RibbonLook kRibbons[12] = {
    {palette::gold, palette::deepRed, false}, {palette::red, palette::gold, false},
    {palette::green, palette::white, true},   {palette::white, palette::red, true},
    {palette::blue, palette::white, false},   {palette::pink, palette::white, true},
    {palette::silver, palette::blue, false},  {palette::purple, palette::gold, true},
    {palette::deepRed, palette::gold, false}, {palette::teal, palette::gold, false},
    {palette::orange, palette::white, true},  {palette::gold, palette::green, true},
};

Recipe ribbon(int n) {
  const RibbonLook r = kRibbons[n - 1];
  return [r](Canvas& c) {
    c.outline = 5;
    const double half = 22;
    const double top = yOf(gift::kLidTop), bottom = yOf(gift::kFrontBottom) - 3;
    // Top and bottom are those of the whole closed gift, while bandY is the middle of the front
    // face alone, so the horizontal band is centred below the lid.
    const double bandY = (yOf(gift::kFrontTop) + bottom) / 2;
    const double fx = px(gift::kFrontHalfW), lx = px(gift::kLidHalfW);
    Path vertical = roundedRectPath(kMid - half, top, 2 * half, bottom - top, 6);
    Path across = roundedRectPath(kMid - fx, bandY - half, 2 * fx, 2 * half, 6);
    // The lid's band is 22 * 1.4 = 30.8 high, slimmer than the 44 of the others, and half of that,
    // 22 * 0.7, centres it on the lid.
    Path lidBand =
        roundedRectPath(kMid - lx, (top + yOf(gift::kLidBottom)) / 2 - half * 0.7, 2 * lx, half * 1.4, 6);
    // The vertical band is last so that it passes over both horizontal ones.
    for (const Path& p : {across, lidBand, vertical}) {
      shape(c, p, {.fill = r.band});
      if (r.stripe)
        clipped(c, p, [&] {
          // Both stripes run across the whole frame and the clip keeps what lies inside the
          // current band. On the vertical band this leaves a full-length stripe and a short
          // crossing piece that joins up with the horizontal band's stripe.
          fill(c, rectPath(kMid - 4, 0, 8, kSize), withAlpha(r.edge, 0.9));
          fill(c, rectPath(0, bandY - 4, kSize, 8), withAlpha(r.edge, 0.9));
        });
    }
  };
}

void buildWrapsRibbons(const Context& ctx) {
  // Descriptor order: names sorted as text ("ribbon1", "ribbon10", "ribbon11", "ribbon12", "ribbon2" ...).
  std::vector<Frame> frames;
  for (const char* kind : {"ribbon", "wrap"})
    for (int n : {1, 10, 11, 12, 2, 3, 4, 5, 6, 7, 8, 9}) {
      bool isWrap = kind[0] == 'w';
      frames.push_back({.name = kind + std::to_string(n),
                        .width = kSize,
                        .height = kSize,
                        .draw = isWrap ? wrap(n) : ribbon(n),
                        // The first wrap keeps its full frame: it fills it edge to edge anyway.
                        .trim = !(isWrap && n == 1)});
    }
  // The 24 frames fit even untrimmed: five to a row take 5 * 408 = 2040 of the 2048, and five rows
  // are enough.
  writeSheet(
      ctx,
      {.path = "song4/images/wrapsribbons", .contentWidth = 2048, .contentHeight = 2048, .frames = frames});
}

ASSETGEN_FAMILY({.name = "song4-wrapsribbons",
                 .sources = {"art/song4/wrapsribbons.cpp", "art/song4/gift.hpp", "kit"},
                 .build = buildWrapsRibbons});

}  // namespace
}  // namespace assetgen::art
