// Song 2's calm night landscape, back to front: the sky, a big cream moon rising in the valley
// of the far hills, the middle hills, two snowy pines at the sides and the near snow. The far
// hills stand high at the sides (far Santas walk behind them) and open a valley for the moon.
//
// The landscape pictures are drawn on the 2048 px reference for 1140 units (and written at the
// density they are shown, `writeBackdrop`); the moon and the trees at their own size in units.

#include <cmath>

#include "art/common/motifs.hpp"
#include "art/song2/hills.hpp"
#include "kit/kit.hpp"

namespace assetgen::art {
namespace {

using namespace kit;

constexpr double kW = 2048;
constexpr double kPx = 2048.0 / 1140.0;
constexpr Color skyTop = hex("#0E1A45"), skyBottom = hex("#27407A");
constexpr Color hillDark = hex("#1F3566"), hillLight = hex("#3A5A9A");

Recipe sky() {
  return [](Canvas& c) {
    fillVertical(c, rectPath(0, 0, kW, 1296), skyTop, skyBottom);
    hills::stars(c, 0, 0, kW, 900, 220, 3);
  };
}

// The moon's disc fills the top of its picture: the picture stands with its bottom below the
// screen, so only the disc's top rises over the hills (about its top 130 units). Its face sits
// up there, smile included; its few craters lie low, away from the cheeks.
Recipe moon() {
  return [](Canvas& c) {
    c.outline = 6;
    glow(c, 256, 200, 256, palette::cream, 0.4);
    shape(c, circlePath(256, 196, 186),
          {.fill = hex("#FFF1C9"), .ink = palette::night, .highlightOpacity = 0.4});
    for (auto [x, y, r] : {std::tuple{150.0, 250.0, 22.0}, {372.0, 232.0, 15.0}, {320.0, 318.0, 20.0}})
      fill(c, circlePath(x, y, r), withAlpha(hex("#E8D29C"), 0.7));
    face(c, {.cx = 256, .cy = 78, .size = 170, .eyeSpacing = 0.4});
  };
}

// The far hills: high at the sides, a valley in the middle where the moon rises.
Recipe farHills() {
  return [](Canvas& c) {
    c.outline = 6;
    auto y = [](double above) {
      return 512 - (above - 68) * kPx;
    };  // the picture's bottom is 68 above the screen's
    Path p = [&](cairo_t* cr) {
      cairo_move_to(cr, -10, 520);
      for (double x = -10; x <= kW + 10; x += 16) {
        const double d = (x - kW / 2) / kPx;  // units from the centre
        const double valley = std::exp(-d * d / (2 * 230.0 * 230.0));
        const double above = 330 - 195 * valley + 14 * std::sin(x / 170.0);
        cairo_line_to(cr, x, y(above));
      }
      cairo_line_to(cr, kW + 10, 520);
      cairo_close_path(cr);
    };
    fillVertical(c, p, hillLight, hillDark);
    stroke(c, p, 5, withAlpha(palette::night, 0.7));
    // Snow on the tops.
    clipped(c, p, [&] {
      for (double x = -10; x <= kW + 10; x += 16) {
        const double d = (x - kW / 2) / kPx;
        const double above = 330 - 195 * std::exp(-d * d / (2 * 230.0 * 230.0)) + 14 * std::sin(x / 170.0);
        fill(c, circlePath(x, y(above) + 4, 18), withAlpha(palette::snow, 0.85));
      }
    });
  };
}

// The middle hills dip in the middle too, so that the moon shows between them.
Recipe middleHills() {
  return [](Canvas& c) {
    c.outline = 5;
    Path p = [](cairo_t* cr) {
      cairo_move_to(cr, -10, 266);
      for (double x = -10; x <= kW + 10; x += 16) {
        const double d = (x - kW / 2) / 420;
        cairo_line_to(cr, x, 56 + 80 * std::exp(-d * d) - 22 * std::sin(x / 260.0 + 1.3));
      }
      cairo_line_to(cr, kW + 10, 266);
      cairo_close_path(cr);
    };
    fillVertical(c, p, hex("#DCE8FA"), hex("#7F9CCF"));
    stroke(c, p, 5, withAlpha(palette::night, 0.6));
  };
}

Recipe nearSnow() {
  return [](Canvas& c) {
    hills::draw(c,
                {.baseY = 40,
                 .amp = 14,
                 .period = 300,
                 .phase = 2.2,
                 .amp2 = 6,
                 .top = palette::snow,
                 .bottom = hex("#B9CCEB")},
                kW, 256);
    Rng rng(9);
    for (int i = 0; i < 50; ++i)
      fill(c, circlePath(rng.real(0, kW), rng.real(80, 256), rng.real(2, 6)), withAlpha(palette::white, 0.8));
  };
}

Recipe pine(double w, double h) {
  return [w, h](Canvas& c) {
    c.outline = 4;
    christmasTree(c, w / 2, 6, h - 14, w * 0.8,
                  {.star = false, .baubles = false, .trunk = true, .snow = true, .needles = palette::pine});
  };
}

void buildSong2Backgrounds(const Context& ctx) {
  writeBackdrop(ctx, "song2/images/bg.jpg", 2048, 1296, sky());
  writePicture(ctx, "song2/images/moon.png", 512, 489, moon());
  writeBackdrop(ctx, "song2/images/bg-3.png", 2048, 512, farHills());
  writeBackdrop(ctx, "song2/images/bg-2.png", 2048, 256, middleHills());
  writeBackdrop(ctx, "song2/images/bg-1.png", 2048, 256, nearSnow());
  writePicture(ctx, "song2/images/bg-tree-left.png", 256, 239, pine(256, 239));
  writePicture(ctx, "song2/images/bg-tree-right.png", 256, 234, pine(256, 234));
}

ASSETGEN_FAMILY({.name = "song2-backgrounds",
                 .sources = {"art/song2/backgrounds.cpp", "art/song2/hills.cpp", "art/song2/hills.hpp",
                             "art/common", "kit", "../../app/songdata/backdrops.hpp"},
                 .build = buildSong2Backgrounds});

}  // namespace
}  // namespace assetgen::art
