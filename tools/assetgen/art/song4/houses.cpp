// Song 4's village: six different houses with snowy roofs and a chimney each, and for every
// house the pictures that the app places around it: the lit room seen through the window
// ("-light", "-light-top"), the Christmas tree inside ("-tree") and the glow of a lit house
// ("-shine"). The windows of the house picture are open, so the room, the tree and the
// delivered gifts show through them. Placements follow the scene's house table.

#include <algorithm>
#include <cmath>
#include <optional>

#include "art/common/motifs.hpp"
#include "kit/kit.hpp"

namespace assetgen::art {
namespace {

using namespace kit;

constexpr double kHouseScale = 0.5870236869207003;  // the app shows all house art at this scale
double px(double units) {
  return units / kHouseScale;
}

struct Window {
  double x, y, w, h;  // centre and size in units, from the house's centre (y down)
};

struct House {
  // Offsets of the app's table, turned into positions from the house centre (y down).
  std::optional<Window> upper;  // the "-light-top" window
  Window lower;                 // the "-light" window, where the gifts land
  double treeX, treeY;
  double shineX, shineY;
  double chimneyX, chimneyTop;  // chimney centre x and its top (negative: above the centre)
  double wallTop, wallHalfW, roofApex, bottom;
  Color wall, roof;
  double doorX;  // centre x of the door
};

// From the house table: light at (-lightX, -lightY), tree at (-treeX, -treeY), shine at
// (-shineX, -shineY), chimney at x = -chimX with its top chimY1 above the centre.
const House kHouses[6] = {
    {Window{-4, -67, 56, 44}, Window{-1, 89, 104, 72}, -16, 92, -7, 3, 60, -193, -40, 100, -172, 196,
     hex("#E25A4E"), hex("#5A3A5E"), 80},
    {Window{-1, -13, 40, 32}, Window{-24, 73, 84, 50}, -46, 72, -30, 40, 6, -118, 14, 90, -98, 128,
     hex("#5B9BE0"), hex("#3B3F6E"), 58},
    {Window{11, -4, 50, 44}, Window{40, 118, 94, 66}, 64, 113, 47, 76, 2, -180, -44, 92, -160, 184,
     hex("#F2C230"), hex("#7A3E3E"), -62},
    {std::nullopt, Window{-4, 43, 74, 68}, 3, 42, -2, 63, -30, -100, -4, 88, -82, 110, hex("#5FB86A"),
     hex("#4A3A5E"), 58},
    {Window{-2, -67, 56, 44}, Window{-3, 86, 100, 78}, 16, 84, -6, -2, -63, -192, -40, 100, -170, 196,
     hex("#9A6ACB"), hex("#3E3456"), 82},
    {std::nullopt, Window{3, 45, 74, 72}, -8, 42, 3, 48, 31, -102, -6, 88, -84, 112, hex("#F08A3C"),
     hex("#4E3046"), -60},
};

double halfHeight(const House& h) {
  return std::max(-h.chimneyTop, h.bottom) + 6;
}
double halfWidth(const House& h) {
  return h.wallHalfW + 20;
}

Path windowPath(const Window& w, double cx, double cy) {
  return roundedRectPath(cx + w.x - w.w / 2, cy + w.y - w.h / 2, w.w, w.h, 8);
}

Recipe housePicture(const House& h) {
  return [h](Canvas& c) {
    const double W = halfWidth(h), H = halfHeight(h);
    cairo_scale(c.cr, 1 / kHouseScale, 1 / kHouseScale);
    c.outline = 3;
    const double cx = W, cy = H;  // the house centre in the (unit) frame
    // Chimney behind the roof, with its snow cap.
    const double chimX = cx + h.chimneyX, chimTop = cy + h.chimneyTop;
    shape(c, roundedRectPath(chimX - 17, chimTop, 34, cy + h.wallTop - chimTop, 4), {.fill = hex("#B5523B")});
    for (int row = 0; row < 4; ++row)
      detail(
          c,
          smoothPath({{chimX - 17, chimTop + 18 + row * 18}, {chimX + 17, chimTop + 18 + row * 18}}, false),
          1.6);
    shape(c, roundedRectPath(chimX - 22, chimTop - 4, 44, 14, 7), {.fill = palette::snow});
    // Walls.
    Path walls = roundedRectPath(cx - h.wallHalfW, cy + h.wallTop, 2 * h.wallHalfW, h.bottom - h.wallTop, 6);
    shape(c, walls, {.fill = h.wall});
    clipped(c, walls, [&] {
      for (double y = cy + h.wallTop + 16; y < cy + h.bottom; y += 18)
        fill(c, rectPath(cx - h.wallHalfW, y, 2 * h.wallHalfW, 2), withAlpha(palette::plum, 0.12));
    });
    // Roof with a thick snow blanket that droops over its edges.
    // The eaves stop a few units inside the frame (halfWidth), outline and curve included.
    Path roof = polygonPath({{cx - h.wallHalfW - 10, cy + h.wallTop + 6},
                             {cx, cy + h.roofApex},
                             {cx + h.wallHalfW + 10, cy + h.wallTop + 6}},
                            8);
    shape(c, roof, {.fill = h.roof});
    shape(c,
          smoothPath({{cx - h.wallHalfW - 11, cy + h.wallTop + 2},
                      {cx, cy + h.roofApex - 8},
                      {cx + h.wallHalfW + 11, cy + h.wallTop + 2},
                      {cx + h.wallHalfW + 5, cy + h.wallTop + 14},
                      {cx + h.wallHalfW * 0.4, cy + h.wallTop - 6},
                      {cx - h.wallHalfW * 0.3, cy + h.wallTop + 4},
                      {cx - h.wallHalfW - 5, cy + h.wallTop + 14}},
                     true, 0.7),
          {.fill = palette::snow});
    if (h.upper) {
      // A gable panel behind the upper window, so that it sits on the house, not on the sky.
      const Window& u = *h.upper;
      shape(c, roundedRectPath(cx + u.x - u.w / 2 - 10, cy + u.y - u.h / 2 - 10, u.w + 20, u.h + 20, 10),
            {.fill = h.wall});
    }
    // Door.
    const double doorH = std::min(70.0, (h.bottom - h.wallTop) * 0.45),
                 doorTop = cy + std::min(h.bottom - 40, 150.0) - doorH;
    shape(c, roundedRectPath(cx + h.doorX - 17, doorTop, 34, doorH + 40, 14), {.fill = palette::wood});
    shape(c, circlePath(cx + h.doorX + 9, doorTop + doorH * 0.55, 4),
          {.fill = palette::gold, .outline = 1.5});
    // Open the windows, then frame them.
    for (const Window* w : {h.upper ? &*h.upper : nullptr, &h.lower}) {
      if (!w) continue;
      Path hole = windowPath(*w, cx, cy);
      cairo_save(c.cr);
      cairo_set_operator(c.cr, CAIRO_OPERATOR_CLEAR);
      cairo_new_path(c.cr);
      hole(c.cr);
      cairo_fill(c.cr);
      cairo_restore(c.cr);
      stroke(c, hole, 7, palette::cream);
      stroke(c, smoothPath({{cx + w->x, cy + w->y - w->h / 2}, {cx + w->x, cy + w->y + w->h / 2}}, false), 4,
             palette::cream);
      stroke(c, hole, 2, palette::plum);
      shape(c, roundedRectPath(cx + w->x - w->w / 2 - 8, cy + w->y + w->h / 2 - 2, w->w + 16, 10, 5),
            {.fill = palette::snow});
    }
  };
}

// The lit room behind a window: warm wallpaper with a soft lamp glow.
Recipe roomLight(const Window& w) {
  return [w](Canvas& c) {
    cairo_scale(c.cr, 1 / kHouseScale, 1 / kHouseScale);
    const double W = w.w + 16, H = w.h + 16;
    fillVertical(c, rectPath(0, 0, W, H), hex("#FFD98A"), hex("#F5A94A"));
    for (double x = 6; x < W; x += 14) fill(c, rectPath(x, 0, 3, H), withAlpha(hex("#E8914A"), 0.35));
    glow(c, W * 0.3, H * 0.3, std::max(W, H) * 0.5, palette::cream, 0.6);
  };
}

Recipe tree(double w, double h) {
  return [w, h](Canvas& c) {
    cairo_scale(c.cr, 1 / kHouseScale, 1 / kHouseScale);
    // The star pokes above the tree's top and the trunk below its base: keep both inside.
    const double top = (w - 6) * 0.13 + 4, base = (h - 4 + 0.1 * top) / 1.1;
    christmasTree(c, w / 2, top, base, w - 6);
  };
}

// The glow of a lit house: the windows shining gold with a halo and a few sparkles.
Recipe shine(const House& h, double W, double H) {
  return [h, W, H](Canvas& c) {
    cairo_scale(c.cr, 1 / kHouseScale, 1 / kHouseScale);
    const double cx = W / 2 - h.shineX, cy = H / 2 - h.shineY;  // house centre inside the shine frame
    for (const Window* w : {h.upper ? &*h.upper : nullptr, &h.lower}) {
      if (!w) continue;
      glow(c, cx + w->x, cy + w->y, std::min(w->w, w->h) * 0.5 + 15, hex("#FFE27A"), 0.85);
      fill(c, windowPath(*w, cx, cy), withAlpha(hex("#FFF2B0"), 0.35));
    }
    for (int i = 0; i < 6; ++i) {
      double a = i * 1.05, r = std::min(W, H) * 0.36;
      fill(c, starPath(W / 2 + r * std::cos(a), H / 2 + r * std::sin(a) * 0.8, 9, 3.5, 4, 0, 0.25),
           withAlpha(palette::white, 0.95));
    }
  };
}

int framePx(double units) {
  return static_cast<int>(std::ceil(px(units)));
}

void buildHouses(const Context& ctx) {
  std::vector<Frame> frames;
  for (int i = 0; i < 6; ++i) {
    const House& h = kHouses[i];
    const std::string name = "house" + std::to_string(i + 1);
    if (h.upper)
      frames.push_back({.name = name + "-light-top",
                        .width = framePx(h.upper->w + 16),
                        .height = framePx(h.upper->h + 16),
                        .draw = roomLight(*h.upper),
                        .runsOff = Edges::all});  // the room fills the window hole edge to edge
    frames.push_back({.name = name + "-light",
                      .width = framePx(h.lower.w + 16),
                      .height = framePx(h.lower.h + 16),
                      .draw = roomLight(h.lower),
                      .runsOff = Edges::all});
    // The shine frame is centred on the shine's place and reaches every window with its halo.
    double sw = 0, sh = 0;
    for (const Window* w : {h.upper ? &*h.upper : nullptr, &h.lower}) {
      if (!w) continue;
      sw = std::max(sw, std::abs(w->x - h.shineX) + w->w * 0.5 + 16);
      sh = std::max(sh, std::abs(w->y - h.shineY) + w->h * 0.5 + 16);
    }
    frames.push_back({.name = name + "-shine",
                      .width = framePx(2 * sw),
                      .height = framePx(2 * sh),
                      .draw = shine(h, 2 * sw, 2 * sh)});
    const double treeH = h.lower.h + 10, treeW = treeH * 0.8;
    frames.push_back({.name = name + "-tree",
                      .width = framePx(treeW),
                      .height = framePx(treeH),
                      .draw = tree(treeW, treeH)});
    frames.push_back({.name = name,
                      .width = framePx(2 * halfWidth(h)),
                      .height = framePx(2 * halfHeight(h)),
                      .draw = housePicture(h)});
  }
  writeSheet(ctx,
             {.path = "song4/images/houses", .contentWidth = 1336, .contentHeight = 1652, .frames = frames});
}

ASSETGEN_FAMILY({.name = "song4-houses",
                 .sources = {"art/song4/houses.cpp", "art/common", "kit"},
                 .build = buildHouses});

}  // namespace
}  // namespace assetgen::art
