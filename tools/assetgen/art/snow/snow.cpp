// Falling snow: two soft snow dots and nineteen snowflakes, all different, from 118 down to 34
// units wide. White with an ice-blue rim so that they read on white hills and on a night sky.
// Flakes vary by a small table (branches, tips, centre) instead of by chance.

#include <cmath>

#include "kit/kit.hpp"

namespace assetgen::art {
namespace {
using namespace kit;

const Color kRim = hex("#6FA8D6");
const Color kFlakeInk = hex("#3F78B8");

// A dot of `size` centred in a box of `box` units.
Recipe snowDot(double box, double size) {
  return [=](Canvas& c) {
    const double r = size * 0.3, m = box / 2;
    // A soft halo and a plump dot; the rim keeps it visible on white.
    glow(c, m, m, size / 2, palette::white, 0.55);
    shape(
        c, circlePath(m, m, r),
        {.fill = palette::snow, .outline = std::max(2.0, size * 0.05), .ink = kRim, .highlightOpacity = 0.6});
  };
}

struct FlakeLook {
  int branches;  // side branches per arm: 0, 1 or 2
  int tip;       // 0 round end, 1 ring, 2 small heart-ish fork, 3 ball
  int centre;    // 0 hexagon, 1 ring, 2 round star
};

// Nineteen looks, so that two neighbouring flakes never share all three traits.
const FlakeLook kFlakes[19] = {
    {2, 3, 0}, {1, 1, 2}, {0, 3, 1}, {2, 0, 2}, {1, 2, 0}, {2, 1, 1}, {0, 2, 2},
    {1, 3, 1}, {2, 2, 0}, {0, 1, 0}, {1, 0, 2}, {2, 3, 1}, {0, 0, 1}, {1, 1, 0},
    {2, 0, 1}, {0, 3, 2}, {1, 2, 1}, {2, 1, 2}, {0, 2, 0},
};
const int kFlakeWidths[19] = {118, 108, 100, 92, 86, 80, 76, 72, 68, 64, 60, 56, 52, 48, 46, 42, 40, 36, 34};

Recipe snowflake(int width, int height, FlakeLook look) {
  return [=](Canvas& c) {
    const double cx = width / 2.0, cy = height / 2.0;
    // Arms point left and right, so the flake is as wide as given and 0.87 of it high.
    const double arm = width / 2.0 - width * 0.07;
    const double thick = std::max(3.0, width * 0.07);
    const double ink = std::max(2.0, width * 0.03);
    auto armsPath = [=](cairo_t* cr) {
      for (int k = 0; k < 6; ++k) {
        const double a = (k * 60.0) * M_PI / 180.0;
        const double dx = std::cos(a), dy = std::sin(a);
        const double len = arm * (look.tip == 3 || look.tip == 1 ? 0.8 : 0.92);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + dx * len, cy + dy * len);
        for (int b = 1; b <= look.branches; ++b) {
          const double at = len * (b == 1 ? 0.55 : 0.78), bl = len * (b == 1 ? 0.26 : 0.17);
          for (int s : {-1, 1}) {
            const double ba = a + s * 50 * M_PI / 180.0;
            cairo_move_to(cr, cx + dx * at, cy + dy * at);
            cairo_line_to(cr, cx + dx * at + std::cos(ba) * bl, cy + dy * at + std::sin(ba) * bl);
          }
        }
        if (look.tip == 2) {
          for (int s : {-1, 1}) {
            const double ba = a + s * 35 * M_PI / 180.0;
            cairo_move_to(cr, cx + dx * len, cy + dy * len);
            cairo_line_to(cr, cx + dx * len + std::cos(ba) * len * 0.16,
                          cy + dy * len + std::sin(ba) * len * 0.16);
          }
        }
      }
    };
    auto tipsPath = [=](cairo_t* cr) {
      if (look.tip != 1 && look.tip != 3) return;
      for (int k = 0; k < 6; ++k) {
        const double a = k * M_PI / 3;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + std::cos(a) * arm * 0.88, cy + std::sin(a) * arm * 0.88, thick * 0.85, 0,
                  2 * M_PI);
        cairo_close_path(cr);
      }
    };
    Path centre;
    if (look.centre == 0) {
      std::vector<Point> hexagon;
      for (int k = 0; k < 6; ++k)
        hexagon.push_back({cx + std::cos(k * M_PI / 3 + M_PI / 6) * arm * 0.3,
                           cy + std::sin(k * M_PI / 3 + M_PI / 6) * arm * 0.3});
      centre = polygonPath(hexagon, arm * 0.06);
    } else if (look.centre == 1) {
      centre = circlePath(cx, cy, arm * 0.26);
    } else {
      centre = starPath(cx, cy, arm * 0.36, arm * 0.2, 6, 30, 0.5);
    }
    // Outline first (wide, blue), then the white body on top: one clean silhouette.
    stroke(c, armsPath, thick + 2 * ink, kFlakeInk);
    stroke(c, tipsPath, 2 * ink, kFlakeInk);
    stroke(c, centre, 2 * ink, kFlakeInk);
    stroke(c, armsPath, thick, palette::snow);
    fill(c, tipsPath, palette::snow);
    shape(c, centre, {.fill = palette::iceBlue, .outline = 0, .highlightOpacity = 0.5});
    if (look.tip == 1)  // rings: a blue dot in each round tip
      for (int k = 0; k < 6; ++k) {
        const double a = k * M_PI / 3;
        fill(c, circlePath(cx + std::cos(a) * arm * 0.88, cy + std::sin(a) * arm * 0.88, thick * 0.35),
             palette::iceBlue);
      }
    highlight(c, cx - arm, cy - arm, 2 * arm, 2 * arm, 0.3, centre);
  };
}

void buildSnow(const Context& ctx) {
  std::vector<Frame> frames;
  frames.push_back({.name = "snow1", .width = 74, .height = 74, .draw = snowDot(74, 74)});
  // snow2 is a smaller dot on a 70-unit canvas: trimmed, it keeps its 70 x 70 source size.
  frames.push_back({.name = "snow2", .width = 70, .height = 70, .draw = snowDot(70, 58), .trim = true});
  for (int i = 0; i < 19; ++i) {
    const int w = kFlakeWidths[i], h = static_cast<int>(std::lround(w * 0.87));
    frames.push_back({.name = "snowflake" + std::to_string(i + 1),
                      .width = w,
                      .height = h,
                      .draw = fitInside(w, h, {w / 2.0, h / 2.0}, snowflake(w, h, kFlakes[i]), 1)});
  }
  writeSheet(ctx,
             {.path = "snow/snow", .contentWidth = 476, .contentHeight = 244, .frames = std::move(frames)});
}

ASSETGEN_FAMILY({.name = "snow", .sources = {"art/snow", "kit"}, .build = buildSnow});

}  // namespace
}  // namespace assetgen::art
