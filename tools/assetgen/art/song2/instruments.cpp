/*
 * Paints the band's instruments, animals and decorations as named pictures, and the badges that
 * stand for whole instruments. picture() and icon() both look frames up in one table, built on
 * first use, that pairs a frame size with a drawing function. Those functions paint back to front
 * in the frame's own units from its top left corner, so a size in the table and the geometry it
 * belongs to have to change together. Most take a variant v that indexes a colour array unchecked;
 * the table keeps v between 0 and 2, one below the number in the frame's name. The caller sets the
 * canvas outline before drawing.
 */
#include "art/song2/instruments.hpp"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "rigs/santa.hpp"

namespace assetgen::art::band {

using namespace kit;

namespace {

constexpr double kPi = 3.14159265358979;
constexpr Color brass = hex("#F2C230");
constexpr Color woodLight = hex("#D08A4A");
constexpr Color woodDark = hex("#8A4E2A");
constexpr Color skin = hex("#F7C6A3");

Style st(Color c) {
  return {.fill = c};
}
// Indexed by v from 0 to 2, for the dogs' collars and the balls on the decoration strings.
const Color kVariant[3] = {palette::red, palette::green, palette::blue};

// The order of the shapes decides what is hidden: wings lie behind the dress, arms in front of it,
// and the head covers the dress's top. Moving a line changes the overlap.
void angel(Canvas& c, int v) {
  const Color dress[3] = {palette::cream, palette::pink, hex("#8FC8F2")};
  shape(c, joinPaths({ellipsePath(52, 120, 44, 62, -25), ellipsePath(148, 120, 44, 62, 25)}),
        st(palette::white));
  shape(c, polygonPath({{100, 96}, {168, 230}, {32, 230}}, 18), st(dress[v]));
  shape(c, joinPaths({ellipsePath(62, 150, 14, 24, 30), ellipsePath(138, 150, 14, 24, -30)}), st(skin));
  shape(c, circlePath(100, 80, 42), st(skin));
  fill(c, joinPaths({circlePath(70, 62, 18), circlePath(130, 62, 18), circlePath(100, 44, 22)}),
       palette::gold);
  face(c, {.cx = 100, .cy = 84, .size = 84});
  // The halo is the same ellipse stroked twice. Gold 6 wide over plum 10 wide leaves a dark rim of
  // 2 on both sides.
  stroke(c, ellipsePath(100, 24, 34, 10), 10, palette::plum);
  stroke(c, ellipsePath(100, 24, 34, 10), 6, palette::gold);
  fill(c, starPath(100, 186, 16, 7, 5), palette::gold);
}

void banjo(Canvas& c, int v) {
  const Color rim[3] = {woodLight, palette::red, palette::blue};
  shape(c, roundedRectPath(84, 8, 32, 190, 10), st(woodDark));
  for (int i = 0; i < 3; ++i)
    for (int side : {-1, 1}) shape(c, circlePath(100 + side * 24, 22 + i * 22, 8), st(palette::cream));
  shape(c, circlePath(100, 226, 86), st(rim[v]));
  shape(c, circlePath(100, 226, 68), st(palette::cream));
  for (int i = 0; i < 4; ++i)
    stroke(c, smoothPath({{94.0 + i * 4, 20}, {94.0 + i * 4, 284}}, false), 2, palette::silver);
  shape(c, roundedRectPath(80, 262, 40, 14, 5), st(woodDark));
}

void bell(Canvas& c, int v) {
  const Color metal[3] = {brass, palette::silver, palette::red};
  // The clapper comes first so that the bell and its lip cover it down to y 176; the part from
  // there to 194 hangs out below.
  shape(c, circlePath(90, 176, 18), st(darker(metal[v], 0.2)));
  shape(c,
        smoothPath({{90, 14}, {140, 40}, {146, 120}, {172, 168}, {90, 176}, {8, 168}, {34, 120}, {40, 40}},
                   true, 0.8),
        st(metal[v]));
  shape(c, roundedRectPath(14, 154, 152, 22, 11), st(darker(metal[v], 0.1)));
}

void bellRibbon(Canvas& c, int v, double length) {
  const Color band[3] = {palette::red, palette::green, palette::blue};
  // The strip starts 10 above the picture, so its rounded top corners are cut off and it seems to
  // come from beyond the edge. It ends at length - 50, where the bow's loops begin.
  shape(c, roundedRectPath(36, -10, 28, length - 40, 8), st(band[v]));
  shape(c, joinPaths({ellipsePath(30, length - 34, 24, 16, -20), ellipsePath(70, length - 34, 24, 16, 20)}),
        st(band[v]));
  shape(c, circlePath(50, length - 32, 12), st(darker(band[v], 0.1)));
}

void bongo(Canvas& c, int v) {
  const Color shell[3] = {woodLight, palette::red, palette::teal};
  // A drum is given as centre, half width and height of its skin. The two span x 8 to 120 and 120
  // to 212, and the 0.9 scale in the table brings that inside the 210 frame.
  for (auto [x, w, top] : {std::tuple{64.0, 56.0, 60.0}, {166.0, 46.0, 80.0}}) {
    shape(c, polygonPath({{x - w, top}, {x + w, top}, {x + w * 0.72, 190}, {x - w * 0.72, 190}}, 12),
          st(shell[v]));
    fill(c, rectPath(x - w, top + 40, 2 * w, 12), withAlpha(palette::gold, 0.9));
    shape(c, ellipsePath(x, top, w, 18), st(palette::cream));
  }
  shape(c, roundedRectPath(112, 110, 16, 30, 5), st(palette::silver));
}

void candyCane(Canvas& c, double h, double hookX) {
  // The hook's highest point is at hookX; the stem comes down on its right.
  // The outlined hook just under the frame's top, the stem's round end just above its bottom.
  const double r = 38, width = 28, stemX = hookX + r, hookY = r + 21;
  Path cane = [=](cairo_t* cr) {
    // The free end starts 16 below the hook's centre; cairo_arc adds the straight piece from here
    // to the start of its arc.
    cairo_move_to(cr, hookX - r, hookY + 16);
    // With y pointing down, angles grow clockwise on screen, so the half turn from pi to two pi
    // goes over the top and ends at the stem.
    cairo_arc(cr, hookX, hookY, r, kPi, 2 * kPi);
    cairo_line_to(cr, stemX, h - 22);
  };
  tube(c, cane, width, palette::snow);
  // Red stripes: slanted bands across the stem and radial ones round the hook.
  cairo_save(c.cr);
  setColor(c.cr, palette::red);
  cairo_set_line_width(c.cr, 9);
  cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_BUTT);
  // One slanted stripe per 26 units, kept clear of the round end. With h = 420 they run from y 77
  // to 363, twelve in number.
  for (double y = hookY + 18; y < h - 36; y += 26) {
    cairo_move_to(c.cr, stemX - width / 2 + 1, y + 6);
    cairo_line_to(c.cr, stemX + width / 2 - 1, y - 6);
  }
  // Six stripes follow the bend, from radius 25 to 51. The outer end is turned 0.15 radians
  // further, so they slant like those on the stem.
  for (double a = kPi + 0.3; a < 2 * kPi; a += 0.55) {
    cairo_move_to(c.cr, hookX + (r - width / 2 + 1) * std::cos(a), hookY + (r - width / 2 + 1) * std::sin(a));
    cairo_line_to(c.cr, hookX + (r + width / 2 - 1) * std::cos(a + 0.15),
                  hookY + (r + width / 2 - 1) * std::sin(a + 0.15));
  }
  cairo_stroke(c.cr);
  cairo_restore(c.cr);
  stroke(
      c,
      [=](cairo_t* cr) {
        cairo_move_to(cr, stemX - 7, hookY + 24);
        cairo_line_to(cr, stemX - 7, h - 44);
      },
      5, withAlpha(palette::white, 0.45));
}

void cat(Canvas& c, int v) {
  const Color fur[3] = {palette::orange, palette::silver, hex("#3B3440")};
  shape(c, ellipsePath(100, 150, 62, 46), st(fur[v]));
  tube(c, smoothPath({{156, 170}, {186, 140}, {176, 104}}, false), 14, fur[v]);
  // The ears go in before the head, whose ellipse then hides their lower edges at y 70.
  shape(c,
        joinPaths({polygonPath({{46, 70}, {56, 10}, {92, 44}}, 6),
                   polygonPath({{154, 70}, {144, 10}, {108, 44}}, 6)}),
        st(fur[v]));
  shape(c, ellipsePath(100, 82, 62, 52), st(fur[v]));
  fill(c, ellipsePath(100, 104, 26, 16), palette::cream);
  // The third cat has nearly black fur, so its eyes are gold to stand out.
  face(c,
       {.cx = 100, .cy = 84, .size = 110, .eyeSpacing = 0.4, .eye = v == 2 ? palette::gold : palette::eye});
  shape(c, polygonPath({{92, 94}, {108, 94}, {100, 102}}, 2), st(palette::pink));
  for (int side : {-1, 1})
    for (int k = 0; k < 2; ++k)
      stroke(c, smoothPath({{100.0 + side * 30, 100.0 + k * 8}, {100.0 + side * 70, 94.0 + k * 14}}, false),
             2.5, palette::plum);
}

void chime(Canvas& c, double h, int n) {
  // n runs from 1 to 9, which makes the mixing fraction 0 for the first chime and 1 for the last;
  // chime 5 lies halfway between silver and brass.
  const Color tubeColor = mix(palette::silver, brass, (n - 1) / 8.0);
  shape(c, roundedRectPath(22, 26, 46, h - 34, 16), st(tubeColor));
  fill(c, rectPath(30, 40, 8, h - 70), withAlpha(palette::white, 0.5));
  shape(c, roundedRectPath(16, 14, 58, 22, 8), st(darker(tubeColor, 0.2)));
  shape(c, circlePath(45, 25, 6), st(palette::plum));
}

void jingleBells(Canvas& c, int v) {
  const Color metal[3] = {brass, palette::silver, palette::red};
  shape(c, joinPaths({ellipsePath(58, 30, 36, 20, -20), ellipsePath(112, 30, 36, 20, 20)}), st(palette::red));
  shape(c, circlePath(85, 32, 14), st(palette::deepRed));
  // The lower bell is last in the list, so it overlaps the two upper ones.
  for (auto [x, y, r] : {std::tuple{50.0, 110.0, 40.0}, {122.0, 110.0, 40.0}, {86.0, 156.0, 38.0}}) {
    shape(c, circlePath(x, y, r), st(metal[v]));
    stroke(c, smoothPath({{x - r * 0.7, y}, {x + r * 0.7, y}}, false), 5, palette::plum);
    fill(c, circlePath(x, y + r * 0.4, 6), palette::plum);
  }
}

void garland(Canvas& c, double w, double h) {
  // The rope hangs in nine equal swags: the cosine makes nine full turns across w, with y 40 at
  // the ends of a swag and 86 in its middle. The bulbs repeat this formula to follow the rope, so
  // a change here has to be made there too.
  Path rope = [w](cairo_t* cr) {
    cairo_move_to(cr, 0, 40);
    for (double x = 0; x <= w; x += 20)
      cairo_line_to(cr, x, 40 + 46 * (1 - std::cos(x / w * 9 * 2 * kPi)) / 2);
  };
  // Three strokes of one path build the rope: pine over plum leaves a dark edge of 5 on both
  // sides, and the thin green line lightens the middle.
  stroke(c, rope, 56, palette::plum);
  stroke(c, rope, 46, palette::pine);
  stroke(c, rope, 14, withAlpha(palette::green, 0.9));
  const Color bulbs[] = {palette::red, palette::gold, palette::blue, palette::pink};
  // The 36 bulbs have 35 gaps between them, so the first is centred at 28 and the last at w - 28,
  // with their bodies inside the frame.
  for (int k = 0; k < 36; ++k) {
    const double x = 28 + k * (w - 56) / 35;
    const double y = 40 + 46 * (1 - std::cos(x / w * 9 * 2 * kPi)) / 2 + 30;
    glow(c, x, y + 8, 40, bulbs[k % 4], 0.45);
    shape(c, ellipsePath(x, y + 10, 14, 19), st(bulbs[k % 4]));
  }
  for (int k = 0; k < 9; ++k) {
    const double x = (k + 0.5) * w / 9;
    shape(c, joinPaths({ellipsePath(x - 24, 24, 26, 16, -20), ellipsePath(x + 24, 24, 26, 16, 20)}),
          st(palette::red));
    shape(c, circlePath(x, 26, 12), st(palette::deepRed));
  }
  (void)h;
}

void dog(Canvas& c, int v) {
  const Color fur[3] = {hex("#F3D9B1"), hex("#A8683A"), palette::snow};
  const Color ear[3] = {hex("#8A5A35"), hex("#5E3A22"), hex("#3B3440")};
  shape(c, ellipsePath(100, 168, 60, 38), st(fur[v]));
  shape(c, circlePath(100, 96, 66), st(fur[v]));
  // The patch goes on before the ears and the face, so that the features stay on top of it.
  if (v == 2) fill(c, circlePath(128, 80, 20), withAlpha(ear[v], 0.6));
  shape(c, joinPaths({ellipsePath(40, 100, 22, 44, 18), ellipsePath(160, 100, 22, 44, -18)}), st(ear[v]));
  fill(c, ellipsePath(100, 124, 32, 24), palette::cream);
  face(c, {.cx = 100, .cy = 92, .size = 120, .eyeSpacing = 0.36, .smileWidth = 0.22});
  shape(c, ellipsePath(100, 112, 14, 10), st(palette::plum));
  fill(c, ellipsePath(100, 140, 10, 12), palette::pink);
  shape(c, roundedRectPath(60, 150, 80, 16, 8), st(kVariant[v]));
  shape(c, circlePath(100, 170, 10), st(palette::gold));
}

void harp(Canvas& c, double w, double h, double stringEndY) {
  // Pillar on the left, sound box slanting on the right, a curved neck over the top: low enough
  // that the outlined neck stays inside the picture (the string's end still lands on its knob).
  const double left = 30, right = w - 40, neckY = std::max(stringEndY, 24.0);
  // The strings come before the frame, so the neck and sound box lie over them where they cross.
  // Their tops step down by 6 from left to right; at w = 220 they stand about 17 apart.
  for (int i = 0; i < 7; ++i) {
    double x = left + 22 + i * (right - left - 30) / 7;
    stroke(c, smoothPath({{x, neckY + 20 + i * 6}, {x, h - 40}}, false), 3, palette::cream);
  }
  // The pillar ends at the same point where the neck begins, neckY + 30, so the two tubes join
  // without a gap.
  tube(c, smoothPath({{left, h - 20}, {left, neckY + 30}}, false), 22, brass);
  tube(c,
       // The arch's outlined top stays inside the picture, however high the string ends.
       smoothPath({{left, neckY + 30}, {w * 0.4, std::max(neckY - 10, 24.0)}, {w * 0.7, neckY + 30},
                   {right + 10, neckY}},
                  false),
       24, brass);
  // The sound box starts at the neck's right end; the red knob drawn last covers that joint and
  // marks where the string arrives.
  tube(c, smoothPath({{right + 10, neckY}, {right - 20, h - 30}}, false), 30, woodLight);
  shape(c, roundedRectPath(left - 20, h - 34, right - left + 40, 24, 10), st(woodDark));
  shape(c, circlePath(right + 10, neckY, 12), st(palette::red));
}

void toyPiano(Canvas& c, int v) {
  // Variant 0 is red and other values give blue, so no index can run out of range here.
  const Color body = v == 0 ? palette::red : palette::blue;
  shape(c, joinPaths({roundedRectPath(34, 150, 18, 44, 6), roundedRectPath(178, 150, 18, 44, 6)}),
        st(woodDark));
  shape(c, roundedRectPath(14, 30, 202, 130, 18), st(body));
  shape(c, roundedRectPath(28, 96, 174, 52, 6), st(palette::white));
  for (int k = 1; k < 7; ++k)
    detail(c, smoothPath({{28.0 + k * 174 / 7.0, 96}, {28.0 + k * 174 / 7.0, 148}}, false), 2.5);
  // Black keys sit on the borders between white ones. Border 3 has none, which gives the piano's
  // group of two and group of three, as in an octave from C to B.
  for (int k : {1, 2, 4, 5, 6})
    fill(c, roundedRectPath(28 + k * 174 / 7.0 - 9, 96, 18, 30, 3), hex("#2B2633"));
  fill(c, circlePath(70, 62, 10), palette::gold);
  stroke(c, smoothPath({{80, 62}, {80, 36}, {100, 42}}, false), 5, palette::gold);
  fill(c, circlePath(150, 66, 8), palette::white);
}

// Santa looking straight at the child, nose in the middle, in a 180 x 200 box (face centre 100, 112).
void frontalSantaHead(Canvas& c) {
  constexpr Color coat = palette::red, fur = hex("#FFF8EE"), nose = hex("#F28C8C");
  // The hat flops over to the right, to a pompom.
  shape(c, smoothPath({{44, 80}, {62, 34}, {104, 14}, {146, 34}, {156, 80}}, true, 0.9), st(coat));
  // The hat's folded tip overlaps the crown, and the pompom then covers the end of the tip.
  shape(c, smoothPath({{128, 26}, {152, 24}, {166, 48}, {156, 64}, {140, 50}}, true, 0.9), st(coat));
  shape(c, circlePath(160, 66, 15), st(fur));
  for (int side : {-1, 1}) shape(c, circlePath(100 + side * 50, 116, 12), st(skin));  // ears
  shape(c, circlePath(100, 112, 50), st(skin));
  // The beard: one soft cloud from ear to ear round the chin.
  shape(c,
        smoothPath({{52, 118}, {74, 146}, {100, 140}, {126, 146}, {148, 118}, {156, 152}, {136, 186},
                    {100, 196}, {64, 186}, {44, 152}},
                   true, 0.8),
        st(fur));
  // The built-in smile is off because the mouth is drawn separately, after the beard and
  // moustache.
  face(c, {.cx = 100, .cy = 104, .size = 84, .eyeSpacing = 0.4, .smile = false});
  // Moustache either side of the nose, a round red nose, a small smile.
  for (int side : {-1, 1})
    shape(c, ellipsePath(100 + side * 17, 132, 19, 10, side * -12), st(fur));
  shape(c, circlePath(100, 122, 11), st(nose));
  // The line width follows the canvas outline: 3.5 when picture() has set it to 5.
  stroke(c, arcPath(100, 148, 10, 20, 160), c.outline * 0.7, palette::plum);
  // The fur brim over the forehead.
  shape(c, roundedRectPath(40, 62, 120, 26, 13), st(fur));
}

void santaNote(Canvas& c, int v) {
  if (v == 0) {
    // Variant 0 is just the head at full size; the other two show the whole figure.
    with(c, 15, 20, 0, 1.0, [&] { frontalSantaHead(c); });
    return;
  }
  // The whole Santa, small enough that his coat's hem stays inside the picture.
  with(c, 48, 114, 0, 0.6, [&] { rigs::santa::body("body").draw(c); });
  // Only variant 2 gets this extra arm, turned by 150 degrees. It is drawn before the head, so the
  // head stays in front.
  if (v == 2) with(c, 168, 150, 150, 0.6, [&] { rigs::santa::arm("arm", true).draw(c); });
  // At scale 0.8 the face's centre, x 100, lands on 25 + 80 = 105, the middle of the 210 frame.
  with(c, 25, 0, 0, 0.8, [&] { frontalSantaHead(c); });
}

void star(Canvas& c, int v) {
  const Color col[3] = {palette::gold, hex("#9FD4F5"), palette::pink};
  shape(c, starPath(105, 110, 98, 48, 5, -90, 0.45), st(col[v]));
  face(c, {.cx = 105, .cy = 116, .size = 90});
}

// A ribbon loop from the top of the picture (where the string ends) down to the instrument.
void hangingRibbon(Canvas& c, double x0, double y0, double x1, double y1, Color color) {
  // The middle point is pushed 6 to the right, which bends the ribbon a little. From (45, 14) to
  // (90, 128) it passes through (73.5, 71).
  tube(c, smoothPath({{x0, y0}, {(x0 + x1) / 2 + 6, (y0 + y1) / 2}, {x1, y1}}, false), 14, color);
  shape(c, joinPaths({ellipsePath(x0 - 14, y0 + 4, 13, 10, -20), ellipsePath(x0 + 14, y0 + 4, 13, 10, 20)}),
        {.fill = color});
  shape(c, circlePath(x0, y0 + 4, 8), {.fill = darker(color, 0.1)});
}

// A trumpet of about 300 units hanging bell down, centred in its frame, on a ribbon up to strapX.
void trumpet(Canvas& c, double h, double strapX, bool ribbon = true) {
  // x is the middle of the 180-wide frame. At h = 540 the trumpet spans y 120 to 420, at h = 420
  // it spans 60 to 360; its length stays 300 and the ribbon takes up the difference.
  const double x = 90, top = h / 2 - 150, bottom = h / 2 + 150;
  if (ribbon) hangingRibbon(c, strapX, 14, x, top + 8, palette::red);
  tube(c, smoothPath({{x, top + 10}, {x, bottom - 110}}, false), 20, brass);
  tube(c, smoothPath({{x + 24, top + 60}, {x + 32, top + 150}, {x + 14, top + 190}}, false), 13, brass);
  for (int k = 0; k < 3; ++k)
    shape(c, roundedRectPath(x + 8, top + 70 + k * 32, 28, 22, 6), st(darker(brass, 0.1)));
  // The flared bell: narrow at the tube, opening wide with curved sides.
  Path flare = [=](cairo_t* cr) {
    // The bell starts 10 above the end of the main tube, so they overlap and no gap shows. It
    // widens from 24 to 132, the second curve mirroring the first.
    cairo_move_to(cr, x - 12, bottom - 120);
    cairo_line_to(cr, x + 12, bottom - 120);
    cairo_curve_to(cr, x + 14, bottom - 60, x + 36, bottom - 26, x + 66, bottom - 12);
    cairo_line_to(cr, x - 66, bottom - 12);
    cairo_curve_to(cr, x - 36, bottom - 26, x - 14, bottom - 60, x - 12, bottom - 120);
    cairo_close_path(cr);
  };
  shape(c, flare, st(brass));
  shape(c, ellipsePath(x, bottom - 12, 66, 11), st(darker(brass, 0.25)));
  shape(c, ellipsePath(x, top + 10, 12, 7), st(palette::silver));
}

// A violin of about 380 units centred in its frame, hanging from a ribbon up to `ribbonX`.
void violin(Canvas& c, double w, double h, double ribbonX, int v, bool ribbon = true) {
  const Color body[3] = {hex("#C0682C"), hex("#A8521F"), hex("#D9853C")};
  // Everything below is placed from top or bodyTop, so the violin keeps its size in a taller
  // frame. At h = 560 top is 90 and the body runs from 210 to 446.
  const double cx = w / 2, top = h / 2 - 190, bodyTop = top + 120;
  if (ribbon) hangingRibbon(c, ribbonX, 14, cx, top + 14, palette::red);
  shape(c, roundedRectPath(cx - 11, top + 20, 22, 150, 8), {.fill = hex("#3B2A35")});
  shape(c, circlePath(cx, top + 18, 16), {.fill = woodDark});
  for (int side : {-1, 1})
    shape(c, roundedRectPath(cx + side * 18 - 7, top + 34, 14, 9, 4), {.fill = palette::gold});
  Path shell = smoothPath({{cx, bodyTop},
                           {cx + 50, bodyTop + 14},
                           {cx + 60, bodyTop + 76},
                           {cx + 36, bodyTop + 112},
                           {cx + 68, bodyTop + 170},
                           {cx + 46, bodyTop + 228},
                           {cx, bodyTop + 236},
                           {cx - 46, bodyTop + 228},
                           {cx - 68, bodyTop + 170},
                           {cx - 36, bodyTop + 112},
                           {cx - 60, bodyTop + 76},
                           {cx - 50, bodyTop + 14}},
                          true, 0.8);
  // The body hides the lower 50 units of the neck; the fingerboard then goes over both, so the
  // neck seems to continue on the body.
  shape(c, shell, st(body[v]));
  shape(c, roundedRectPath(cx - 9, bodyTop - 6, 18, 140, 7), st(hex("#3B2A35")));
  for (int side : {-1, 1})
    stroke(c,
           smoothPath({{cx + side * 26, bodyTop + 120},
                       {cx + side * 32, bodyTop + 142},
                       {cx + side * 24, bodyTop + 168}},
                      false),
           4, palette::plum);
  shape(c, roundedRectPath(cx - 22, bodyTop + 156, 44, 10, 4), st(palette::cream));
  // The strings follow the bridge so that they pass over it. They end at bodyTop + 214, 8 units
  // inside the tailpiece, which is drawn last and covers their ends.
  for (int k = 0; k < 4; ++k)
    stroke(c, smoothPath({{cx - 6.0 + k * 4, top + 30}, {cx - 6.0 + k * 4, bodyTop + 214}}, false), 1.4,
           palette::cream);
  shape(c,
        polygonPath({{cx - 18, bodyTop + 206},
                     {cx + 18, bodyTop + 206},
                     {cx + 10, bodyTop + 230},
                     {cx - 10, bodyTop + 230}},
                    5),
        st(hex("#3B2A35")));
}

void xylophoneBar(Canvas& c, double h, int n) {
  // One colour per bar: n counts from 1 to 9, hence the n - 1 below.
  const Color rainbow[9] = {palette::red,  palette::orange, palette::gold,   hex("#8CCB3E"), palette::green,
                            palette::teal, palette::blue,   palette::purple, palette::pink};
  shape(c, roundedRectPath(12, 8, 66, h - 16, 22), st(rainbow[n - 1]));
  for (double y : {30.0, h - 30}) shape(c, circlePath(45, y, 8), st(palette::silver));
}

// A picture's frame in units and the function that fills it. runsOff names the edges where the art
// is meant to continue past the frame, such as the top for a hanging string; the default is none.
struct Entry {
  int width, height;
  std::function<void(Canvas&)> draw;
  Edges runsOff = Edges::none;
};

// The drawing functions outlive this call, so they capture v, n and the sizes by value.
std::map<std::string, Entry> buildTable() {
  std::map<std::string, Entry> t;
  for (int v = 0; v < 3; ++v) {
    const std::string n = std::to_string(v + 1);
    t["angel-" + n] = {200, 240, [v](Canvas& c) { angel(c, v); }};
    t["banjo-" + n] = {200, 320, [v](Canvas& c) { banjo(c, v); }};
    t["bell-" + n] = {180, 200, [v](Canvas& c) { bell(c, v); }};
    t["bongo-" + n] = {210, 190, [v](Canvas& c) { with(c, 0, 0, 0, 0.9, [&] { bongo(c, v); }); }};
    t["cat-" + n] = {200, 200, [v](Canvas& c) { cat(c, v); }};
    t["decoration-" + n] = {170, 200, [v](Canvas& c) { jingleBells(c, v); }};
    t["decorationString-" + n] = {40, 160, [v](Canvas& c) {
                                    // The string begins at y 0, right on the edge named in runsOff
                                    // below, so no loose end shows.
                                    tube(c, smoothPath({{20, 0}, {20, 140}}, false), 4, palette::gold);
                                    shape(c, circlePath(20, 146, 9), st(kVariant[v]));
                                  },
                                  Edges::top};
    t["dog-" + n] = {200, 210, [v](Canvas& c) { dog(c, v); }};
    t["santa-" + n] = {210, 240, [v](Canvas& c) { santaNote(c, v); }};
    t["star-" + n] = {210, 210, [v](Canvas& c) { star(c, v); }};
  }
  // The same length sets the frame's height and the drawing, which keeps the bow just above the
  // bottom edge.
  const double ribbonLength[3] = {560, 420, 350};
  for (int v = 0; v < 3; ++v)
    t["bellRibbon-" + std::to_string(v + 1)] = {100, static_cast<int>(ribbonLength[v]),
                                                [v, l = ribbonLength[v]](Canvas& c) { bellRibbon(c, v, l); }, Edges::top};
  // Candy canes: the hook's top where the string ends (see the band table's string offsets).
  t["candycane-1"] = {180, 420, [](Canvas& c) { candyCane(c, 420, 87); }};
  // The second number is the hook's x. The stem stands 38 to its right and is 28 wide, so here it
  // reaches 154 of the 180 units; a hook further right needs that room.
  t["candycane-2"] = {180, 460, [](Canvas& c) { candyCane(c, 460, 102); }};
  t["candycane-3"] = {180, 360, [](Canvas& c) { candyCane(c, 360, 114); }};
  for (int n = 1; n <= 9; ++n) {
    // Bars get shorter as n rises: chimes go from 520 down to 280, xylophone bars from 420 to 244.
    const int ch = 520 - (n - 1) * 30, xh = 420 - (n - 1) * 22;
    t["chime-" + std::to_string(n)] = {90, ch, [n, ch](Canvas& c) { chime(c, ch, n); }};
    t["xylophone-" + std::to_string(n)] = {90, xh, [n, xh](Canvas& c) { xylophoneBar(c, xh, n); }};
  }
  t["decorationRibbon"] = {2000, 220, [](Canvas& c) { garland(c, 2000, 220); },
                           Edges::left | Edges::right};  // the garland goes on past the screen
  // The last argument is the height at which the string meets the harp's knob.
  t["harp-1"] = {220, 280, [](Canvas& c) { harp(c, 220, 280, 26); }};
  t["harp-2"] = {210, 250, [](Canvas& c) { harp(c, 210, 250, 40); }};
  t["harp-3"] = {220, 280, [](Canvas& c) { harp(c, 220, 280, 20); }};
  // Unscaled, the piano reaches x 216 and y 194, more than this frame holds; at 0.9 it ends near
  // 194 and 175.
  t["piano-1"] = {210, 185, [](Canvas& c) { with(c, 0, 0, 0, 0.9, [&] { toyPiano(c, 0); }); }};
  t["piano-2"] = {210, 185, [](Canvas& c) { with(c, 0, 0, 0, 0.9, [&] { toyPiano(c, 1); }); }};
  t["trumpet-1"] = {180, 540, [](Canvas& c) { trumpet(c, 540, 45); }};
  t["trumpet-2"] = {180, 540, [](Canvas& c) { trumpet(c, 540, 145); }};
  t["trumpet-3"] = {180, 420, [](Canvas& c) { trumpet(c, 420, 32); }};
  t["violin-1"] = {160, 560, [](Canvas& c) { violin(c, 160, 560, 83, 0); }};
  t["violin-2"] = {160, 620, [](Canvas& c) { violin(c, 160, 620, 80, 1); }};
  t["violin-3"] = {160, 570, [](Canvas& c) { violin(c, 160, 570, 73, 2); }};
  return t;
}

// The static map is built once, on the first call, and not changed afterwards, so references to
// its entries stay valid.
const std::map<std::string, Entry>& table() {
  static const std::map<std::string, Entry> t = buildTable();
  return t;
}

}  // namespace

// An unknown frame name throws instead of giving an empty picture. The returned drawing holds its
// own copy of the entry's function.
Picture picture(const std::string& frame) {
  auto it = table().find(frame);
  if (it == table().end()) throw std::invalid_argument("no band picture '" + frame + "'");
  const Entry& e = it->second;
  return {frame, e.width, e.height,
          [draw = e.draw](Canvas& c) {
            c.outline = 5;
            draw(c);
          },
          e.runsOff};
}

// Takes an instrument's name, not a frame's: "cats" leads to "cat-1". Unknown names throw here,
// before a recipe exists.
Recipe icon(const std::string& name) {
  // Which picture stands for the instrument, and how it sits on its round badge.
  static const std::map<std::string, std::string> pictureOf = {
      {"angel", "angel-2"},        {"banjo", "banjo-1"},           {"bells", "bell-1"},
      {"bongo", "bongo-1"},        {"candycane", "candycane-1"},   {"cats", "cat-1"},
      {"chimes", "chime-3"},       {"decoration", "decoration-1"}, {"dogs", "dog-1"},
      {"harps", "harp-1"},         {"piano", "piano-1"},           {"santa", "santa-1"},
      {"stars", "star-1"},         {"trumpet", "trumpet-1"},       {"violin", "violin-1"},
      {"xylophone", "xylophone-1"}};
  auto it = pictureOf.find(name);
  if (it == pictureOf.end()) throw std::invalid_argument("no band icon '" + name + "'");
  // at() throws if the frame is absent, so renaming one in buildTable() means changing the list
  // above as well.
  const Entry& e = table().at(it->second);
  // Tall, thin instruments lie across their badge, big enough to read at a glance.
  if (name == "trumpet" || name == "violin" || name == "candycane")
    return [name](Canvas& c) {
      c.outline = 6;
      shape(c, roundedRectPath(10, 6, 230, 208, 60), {.fill = palette::cream, .highlightOpacity = 0.5});
      c.outline = 7;
      if (name == "trumpet") {
        // The inner shift puts the middle of a 180 x 420 frame at the origin, so the outer turn of
        // -70 degrees goes round the trumpet's centre, which lands on the badge's centre (125,
        // 110). No ribbon is drawn, so strapX has no effect.
        with(c, 125, 110, -70, 0.62, [&] { with(c, -90, -210, 0, 1, [&] { trumpet(c, 420, 0, false); }); });
      } else if (name == "violin") {
        with(c, 118, 112, 35, 0.46, [&] {
          with(c, -80, -280, 0, 1, [&] { violin(c, 160, 560, 80, 0, false); });
          // The bow shares the violin's turned and scaled space, measured from the violin's
          // middle, so it keeps its angle to the strings. Its hair is the same line moved by (10,
          // -10).
          tube(c, smoothPath({{-120, -150}, {130, 150}}, false), 10, woodDark);
          stroke(c, smoothPath({{-110, -160}, {140, 140}}, false), 3, palette::cream);
        });
      } else {
        // Two canes lean 18 degrees to opposite sides, 25 left and right of the badge's middle;
        // the right one is drawn second and lies on top.
        for (int k : {0, 1})
          with(c, k ? 150 : 100, 118, k ? 18 : -18, 0.42,
               [&] { with(c, -80, -210, 0, 1, [&] { candyCane(c, 420, 87); }); });
      }
    };
  const bool xylophone = name == "xylophone", chimes = name == "chimes";
  return [e, xylophone, chimes](Canvas& c) {
    c.outline = 6;
    shape(c, roundedRectPath(10, 6, 230, 208, 60), {.fill = palette::cream, .highlightOpacity = 0.5});
    // The tighter side decides. For the harp, 190 / 220 is 0.86 and 180 / 280 is 0.64, so it is
    // drawn at 0.64.
    const double fit = std::min(190.0 / e.width, 180.0 / e.height);
    c.outline = 5;
    if (xylophone || chimes) {
      // Several bars side by side read as the instrument.
      for (int k = 0; k < 4; ++k) {
        // k from 0 to 3 picks bars 1, 3, 5 and 7, so the difference in length is easy to see.
        const std::string frame =
            std::string(xylophone ? "xylophone-" : "chime-") + std::to_string(1 + k * 2);
        const Entry& bar = table().at(frame);
        // The scale comes from the icon's own picture, not from the bar, so the bars keep their
        // relative lengths. For the xylophone it is 170 / 420, which makes bar 1 170 high and bar
        // 7 about 117.
        const double s = 170.0 / e.height;
        // The bars share their top at y 24 and are centred 42 apart, from x 50 to 176.
        with(c, 50 + k * 42 - bar.width * s / 2, 24, 0, s, [&] { bar.draw(c); });
      }
      return;
    }
    // Half the scaled size is taken off the badge's centre (125, 110), which centres the frame
    // there.
    with(c, 125 - e.width * fit / 2, 110 - e.height * fit / 2, 0, fit, [&] { e.draw(c); });
  };
}

}  // namespace assetgen::art::band
