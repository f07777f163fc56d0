// Song 3's tree, inside (in a red pot) and outside (snow on its branches, in a snowy mound).
// Its silhouette follows the triangle the decorations use, so that ornaments dropped on the
// edge sit on needles: tip at the top centre, base 222 / 210 units to the sides.

#include <cmath>

#include "art/song3/geometry.hpp"
#include "kit/kit.hpp"

namespace assetgen::art {
namespace {
using namespace kit;
using namespace song3;

// Five tiers from the tip down; each tier's lower edge is scalloped like branch tips.
void tiers(Canvas& c, bool snowy) {
  const double cx = treePicX(0), tipY = treePicY(kTipY) + 2, baseY = treePicY(kBaseY);
  const int n = 5;
  const Color needles = hex("#2E9E4F"), dark = hex("#1E6B3A");
  for (int t = n - 1; t >= 0; --t) {
    // tier t spans from its top (higher up) to its bottom edge on the triangle
    const double f1 = (t + 1.0) / n;                // bottom edge as share of height
    const double f0 = t == 0 ? 0 : (t - 0.55) / n;  // top of this tier, overlapping the one above
    const double y0 = tipY + (baseY - tipY) * f0, y1 = tipY + (baseY - tipY) * f1;
    const double dy1 = kTipY + (kBaseY - kTipY) * f1;
    const double l = leftHalfAt(dy1) + 4, r = rightHalfAt(dy1) + 4;  // a few units past the line
    const double topHalf = t == 0 ? 0 : leftHalfAt(kTipY + (kBaseY - kTipY) * f0) * 0.55;
    Path tier = [=](cairo_t* cr) {
      cairo_move_to(cr, cx - topHalf, y0);
      if (t == 0)
        cairo_move_to(cr, cx, y0);
      else
        cairo_curve_to(cr, cx - topHalf * 0.5, y0 - 10, cx + topHalf * 0.5, y0 - 10, cx + topHalf, y0);
      cairo_curve_to(cr, cx + r * 0.5, y0 + (y1 - y0) * 0.45, cx + r * 0.85, y1 - (y1 - y0) * 0.25, cx + r,
                     y1 - 6);
      const int bumps = 3 + t;
      for (int k = 0; k < bumps; ++k) {
        const double xa = cx + r - (r + l) * k / bumps, xb = cx + r - (r + l) * (k + 1) / bumps;
        const double sag = 16 + t * 1.5;
        cairo_curve_to(cr, xa - (xa - xb) * 0.1, y1 + sag * 0.9, xb + (xa - xb) * 0.1, y1 + sag * 0.9, xb,
                       y1 - 6);
      }
      cairo_curve_to(cr, cx - l * 0.85, y1 - (y1 - y0) * 0.25, cx - l * 0.5, y0 + (y1 - y0) * 0.45,
                     cx - topHalf, y0);
      cairo_close_path(cr);
    };
    shape(c, tier, {.fill = needles, .outline = 5, .highlightOpacity = 0.22});
    // needle strokes
    Rng rng(700 + t);
    clipped(c, tier, [&] {
      for (int k = 0; k < 10 + t * 5; ++k) {
        const double y = rng.real(y0 + 12, y1);
        const double half = (y - tipY) / (baseY - tipY) * (l + r) / 2;
        const double x = cx + rng.real(-half, half) * 0.9;
        detail(
            c,
            [=](cairo_t* cr) {
              cairo_move_to(cr, x - 7, y - 8);
              cairo_line_to(cr, x, y);
              cairo_line_to(cr, x + 7, y - 8);
            },
            2.4, withAlpha(dark, 0.7));
      }
    });
    if (snowy) {
      // snow lying on the tier's upper slopes, with soft drips
      Path snow = [=](cairo_t* cr) {
        const double ys = y0 + (y1 - y0) * 0.55;
        const double ws = l * 0.75, wr = r * 0.75;
        cairo_move_to(cr, cx - topHalf * 0.9, y0 - 2);
        cairo_curve_to(cr, cx + topHalf * 0.3, y0 - 12, cx + wr * 0.6, y0 + (y1 - y0) * 0.2, cx + wr, ys);
        cairo_curve_to(cr, cx + wr * 0.8, ys + 16, cx + wr * 0.6, ys + 4, cx + wr * 0.45, ys + 2);
        cairo_curve_to(cr, cx + wr * 0.35, ys + 20, cx + wr * 0.1, ys + 20, cx, ys + 4);
        cairo_curve_to(cr, cx - ws * 0.2, ys + 12, cx - ws * 0.5, ys + 12, cx - ws * 0.6, ys + 2);
        cairo_curve_to(cr, cx - ws * 0.75, ys + 18, cx - ws * 0.95, ys + 14, cx - ws, ys);
        cairo_curve_to(cr, cx - ws * 0.6, y0 + (y1 - y0) * 0.2, cx - topHalf * 1.2, y0 + 2,
                       cx - topHalf * 0.9, y0 - 2);
        cairo_close_path(cr);
      };
      shape(c, snow, {.fill = palette::snow, .outline = 3.5, .highlightOpacity = 0.4});
    }
  }
}

Recipe treeInside() {
  return [](Canvas& c) {
    const double cx = treePicX(0), baseY = treePicY(kBaseY);
    groundShadow(c, cx, kTreePicH - 10, 120, 10);
    // trunk and a red pot with a gold band
    shape(c, roundedRectPath(cx - 22, baseY - 20, 44, 50, 6),
          {.fill = palette::wood, .outline = 5, .highlight = false});
    Path pot = polygonPath(
        {{cx - 78, baseY + 18}, {cx + 78, baseY + 18}, {cx + 60, kTreePicH - 8}, {cx - 60, kTreePicH - 8}},
        10);
    shape(c, pot, {.fill = palette::red, .outline = 5});
    shape(c, roundedRectPath(cx - 88, baseY + 12, 176, 24, 10), {.fill = palette::deepRed, .outline = 5});
    fill(c, rectPath(cx - 70, baseY + 52, 140, 9), withAlpha(palette::gold, 0.9));
    tiers(c, false);
  };
}

Recipe treeOutside() {
  return [](Canvas& c) {
    const double cx = treePicX(0), baseY = treePicY(kBaseY);
    shape(c, roundedRectPath(cx - 22, baseY - 20, 44, 62, 6),
          {.fill = palette::wood, .outline = 5, .highlight = false});
    Path mound = [=](cairo_t* cr) {
      cairo_move_to(cr, cx - 150, kTreePicH - 6);
      cairo_curve_to(cr, cx - 120, baseY + 20, cx + 120, baseY + 20, cx + 150, kTreePicH - 6);
      cairo_close_path(cr);
    };
    shape(c, mound, {.fill = palette::snow, .outline = 5, .highlightOpacity = 0.4});
    tiers(c, true);
  };
}

void buildTrees(const Context& ctx) {
  writePicture(ctx, "song3/images/tree-inside.png", 530, 573, treeInside());
  writePicture(ctx, "song3/images/tree-outside.png", 530, 573, treeOutside());
}

ASSETGEN_FAMILY({.name = "song3-trees",
                 .sources = {"art/song3/tree.cpp", "art/song3/geometry.hpp", "../../app/songdata/song3Tree.hpp", "kit"},
                 .build = buildTrees});

}  // namespace
}  // namespace assetgen::art
