/*
 * Builds the recipe for one song's hanging sign by painting four layers from back to front:
 * ribbon, wooden board, panel, picture. The song number picks both the colours in kLooks and the
 * motif in `picture`, and the board's constants position the layers against each other. The layers
 * share the canvas's outline width, which `songSign` sets before the first one draws. The order
 * matters: the board hides the ribbon's ends, and the picture lies on the panel.
 */
#include "art/menu/signs.hpp"

#include <cmath>

#include "art/common/motifs.hpp"

namespace assetgen::art {

using namespace kit;

namespace {
// Must match the 375 x 318 frame that buildMenu gives the signs.
constexpr double kW = 375, kH = 318;
// The board spans x 9 to 366 and y 58 to 308, which leaves room for the outer half of its 6-unit
// outline.
constexpr double kBoardX = 9, kBoardY = 58, kBoardW = 357, kBoardH = 250;

// Board colour and painted-panel colour per song, so that the four signs differ at a glance.
struct SignLook {
  Color wood, panelTop, panelBottom;
};
// Indexed by song - 1, so the order of the rows is the order of the songs.
const SignLook kLooks[4] = {
    {hex("#C4834A"), hex("#CFEFFF"), hex("#9FD4F2")},  // snowman: pale winter sky
    {hex("#B9783F"), hex("#3A4E9A"), hex("#1E2E6A")},  // band: night
    {hex("#C98C50"), hex("#FFE9C2"), hex("#F7CF8E")},  // tree: warm room
    {hex("#B27340"), hex("#F3D8F5"), hex("#D7AEE8")},  // gift: soft violet
};

void ribbon(Canvas& c) {
  // An inverted V of red ribbon from the board to a round apex at the pivot (187.5, 12), its
  // outlined top just inside the frame.
  Path strand = [](cairo_t* cr) {
    cairo_move_to(cr, 112, kBoardY + 16);
    // Both curves have their control points at the apex's own height, 17.5 units to either side,
    // so they join without a kink. With the 15-unit stroke the top edge is at 9.5 - 7.5 = 2.
    cairo_curve_to(cr, 140, 42, 170, 9.5, 187.5, 9.5);
    cairo_curve_to(cr, 205, 9.5, 235, 42, 263, kBoardY + 16);
  };
  stroke(c, strand, 15, palette::plum);
  stroke(c, strand, 10, palette::red);
  detail(c, strand, 2.5, withAlpha(palette::white, 0.35));
  // brass nail at the pivot
  shape(c, circlePath(187.5, 12, 5.5), {.fill = palette::gold, .outline = 2, .highlightOpacity = 0.6});
  // where the ribbon meets the board: two round nail heads
  for (double x : {112.0, 263.0})
    shape(c, circlePath(x, kBoardY + 16, 6), {.fill = palette::silver, .outline = 2});
}

void board(Canvas& c, const SignLook& look) {
  const Path outline = roundedRectPath(kBoardX, kBoardY, kBoardW, kBoardH, 28);
  // The highlight is held back here and drawn after the planks, so that seams and grain do not
  // cover it.
  shape(c, outline, {.fill = look.wood, .highlight = false});
  clipped(c, outline, [&] {
    // three planks with seams and a little grain
    for (int k = 1; k < 3; ++k) {
      const double y = kBoardY + kBoardH * k / 3;
      detail(
          c,
          [=](cairo_t* cr) {
            cairo_move_to(cr, kBoardX, y);
            cairo_line_to(cr, kBoardX + kBoardW, y);
          },
          2.6, darker(look.wood, 0.45));
    }
    for (int k = 0; k < 6; ++k) {
      // The remainder scatters the grain without chance: x0 runs 20, 73, 126, 59, 112, 45.
      const double y = kBoardY + 18 + k * 40, x0 = 20 + (k * 53) % 120;
      detail(
          c,
          [=](cairo_t* cr) {
            cairo_move_to(cr, x0, y);
            cairo_curve_to(cr, x0 + 40, y - 4, x0 + 80, y + 4, x0 + 120, y);
          },
          1.6, withAlpha(darker(look.wood, 0.3), 0.6));
    }
  });
  // Seams and grain are clipped to the middle of the outline and so paint over its inner half;
  // this second stroke restores it.
  stroke(c, outline, c.outline, c.ink);
  highlight(c, kBoardX, kBoardY, kBoardW, kBoardH * 0.7, 0.25, outline);
  // snow resting on the top edge
  Path snowCap = [](cairo_t* cr) {
    // The first curve is the upper edge, left to right, peaking 9 units above the board; the
    // others return right to left and form the drips.
    cairo_move_to(cr, kBoardX + 10, kBoardY + 6);
    cairo_curve_to(cr, kBoardX + 60, kBoardY - 14, kBoardX + kBoardW - 60, kBoardY - 14,
                   kBoardX + kBoardW - 10, kBoardY + 6);
    cairo_curve_to(cr, kBoardX + kBoardW - 20, kBoardY + 20, kBoardX + kBoardW - 50, kBoardY + 14,
                   kBoardX + kBoardW - 70, kBoardY + 10);
    cairo_curve_to(cr, kBoardX + kBoardW - 80, kBoardY + 24, kBoardX + kBoardW - 100, kBoardY + 24,
                   kBoardX + kBoardW - 108, kBoardY + 10);
    cairo_curve_to(cr, kBoardX + 200, kBoardY + 16, kBoardX + 120, kBoardY + 8, kBoardX + 90, kBoardY + 12);
    cairo_curve_to(cr, kBoardX + 80, kBoardY + 26, kBoardX + 58, kBoardY + 26, kBoardX + 52, kBoardY + 12);
    cairo_curve_to(cr, kBoardX + 35, kBoardY + 16, kBoardX + 15, kBoardY + 16, kBoardX + 10, kBoardY + 6);
    cairo_close_path(cr);
  };
  shape(c, snowCap, {.fill = palette::snow, .outline = c.outline * 0.7, .highlightOpacity = 0.5});
}

// Shared by `panel` and `picture`, so the clip follows the painted edge. The panel ends at y 58 +
// 30 + 198 = 286, the same value as `bottom` in `picture`; change both together.
Path panelPath() {
  return roundedRectPath(38, kBoardY + 30, kW - 76, kBoardH - 52, 20);
}

void panel(Canvas& c, const SignLook& look) {
  const Path p = panelPath();
  fillVertical(c, p, look.panelTop, look.panelBottom);
  stroke(c, p, c.outline * 0.7, darker(look.wood, 0.5));
}

void picture(Canvas& c, int song) {
  const Path p = panelPath();
  const double cx = kW / 2, bottom = kBoardY + kBoardH - 22;
  switch (song) {
    case 1:
      clipped(c, p, [&] {
        // The mound is 340 wide and the panel only 299, so it needs the clip.
        fill(c, ellipsePath(cx, bottom + 12, 170, 40), palette::snow);
        for (int k = 0; k < 9; ++k)
          fill(c, circlePath(60 + k * 33, kBoardY + 48 + (k * 37) % 70, 4), withAlpha(palette::white, 0.9));
      });
      snowman(c, cx, bottom - 8, 170);
      break;
    case 2:
      clipped(c, p, [&] {
        for (int k = 0; k < 14; ++k)
          fill(c, circlePath(55 + k * 21, kBoardY + 44 + (k * 29) % 60, 2.2), withAlpha(palette::cream, 0.9));
      });
      drum(c, cx, bottom - 62, 128);
      // music notes
      for (int s : {-1, 1}) {
        const double nx = cx + s * 118, ny = kBoardY + 100 + (s > 0 ? 10 : -4);
        shape(c, ellipsePath(nx, ny + 34, 11, 8, -20), {.fill = palette::gold, .outline = 2.5});
        stroke(
            c,
            [=](cairo_t* cr) {
              cairo_move_to(cr, nx + 9, ny + 31);
              cairo_line_to(cr, nx + 9, ny - 4);
              cairo_curve_to(cr, nx + 18, ny + 4, nx + 24, ny + 6, nx + 22, ny + 16);
            },
            4, palette::gold);
      }
      break;
    case 3:
      christmasTree(c, cx, kBoardY + 44, bottom - 16, 168);
      break;
    case 4:
      clipped(c, p, [&] {
        for (int k = 0; k < 10; ++k)
          fill(c, starPath(58 + k * 29, kBoardY + 48 + (k * 41) % 80, 5, 2.4, 5),
               withAlpha(palette::white, 0.8));
      });
      groundShadow(c, cx, bottom - 4, 90, 8);
      // The height is worked out from the top at y 110 so that the gift's foot lands at 282, the
      // height of its shadow.
      gift(c, cx - 80, kBoardY + 52, 160, bottom - 4 - (kBoardY + 52),
           {.paper = palette::red, .ribbon = palette::gold, .pattern = 1});
      break;
  }
}
}  // namespace

Recipe songSign(int song) {
  return [song](Canvas& c) {
    // `song` must be 1 to 4, as it indexes kLooks directly.
    const SignLook& look = kLooks[song - 1];
    c.outline = 6;
    ribbon(c);
    board(c, look);
    panel(c, look);
    picture(c, song);
  };
}

}  // namespace assetgen::art
