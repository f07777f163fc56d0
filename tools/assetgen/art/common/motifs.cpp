/*
 * Paints each motif straight onto the caller's canvas from back to front, so the order of the
 * calls is the stacking order and moving one changes what is hidden. Measures are mostly fractions
 * of the size passed in, which lets a motif scale as a whole. The functions do not call each other
 * and share only the canvas. Each sets `c.outline` to suit its own size and leaves it that way, so
 * a caller that goes on drawing must set its own again.
 */
#include "art/common/motifs.hpp"

#include <cmath>

namespace assetgen::art {

using namespace kit;

// The parts are stacked up from baseY and the hat fits inside the height. For height 200 the body
// radius is 47 and the head radius 40, the head centre lies 124 above baseY and the hat ends about
// 193 above it.
void snowman(Canvas& c, double cx, double baseY, double height, bool shadow) {
  const double h = height;
  const double rBody = h * 0.235, rHead = h * 0.2;
  // The head centre is only 0.75 of its radius above the top of the body, so the two circles
  // overlap and leave no gap at the neck.
  const double bodyCy = baseY - rBody, headCy = bodyCy - rBody - rHead * 0.75;
  if (shadow) groundShadow(c, cx, baseY, rBody * 1.2, h * 0.04);
  const double ink = outlineFor(h);
  c.outline = ink;
  // arms: twigs
  for (int s : {-1, 1}) {
    // `s` mirrors the twig to the left and right. The first line is the arm, the second a short
    // side twig. The arm starts inside the body circle, so the body drawn later hides its end.
    Path arm = [=](cairo_t* cr) {
      cairo_move_to(cr, cx + s * rBody * 0.8, bodyCy - rBody * 0.3);
      cairo_line_to(cr, cx + s * rBody * 1.55, bodyCy - rBody * 0.85);
      cairo_move_to(cr, cx + s * rBody * 1.35, bodyCy - rBody * 0.72);
      cairo_line_to(cr, cx + s * rBody * 1.45, bodyCy - rBody * 1.05);
    };
    // A wide dark stroke under a narrower brown one makes the outline: (2.6 - 1.2) / 2 leaves 0.7
    // of `ink` on each side.
    stroke(c, arm, ink * 2.6, palette::plum);
    stroke(c, arm, ink * 1.2, hex("#8A5A2E"));
  }
  shape(c, circlePath(cx, bodyCy, rBody), {.fill = palette::snow});
  // buttons
  for (int k = 0; k < 2; ++k)
    shape(c, circlePath(cx, bodyCy - rBody * 0.35 + k * rBody * 0.42, rBody * 0.1),
          {.fill = palette::plum, .outline = 0});
  shape(c, circlePath(cx, headCy, rHead), {.fill = palette::snow});
  // scarf
  Path scarf =
      roundedRectPath(cx - rHead * 0.95, headCy + rHead * 0.62, rHead * 1.9, rHead * 0.42, rHead * 0.2);
  // The tail starts lower than the top of the scarf band and is drawn before it, so the band
  // covers its upper end.
  Path tail =
      roundedRectPath(cx + rHead * 0.3, headCy + rHead * 0.75, rHead * 0.42, rHead * 1.05, rHead * 0.15);
  shape(c, tail, {.fill = palette::red, .outline = ink * 0.8});
  shape(c, scarf, {.fill = palette::red, .outline = ink * 0.8});
  detail(
      c,
      [=](cairo_t* cr) {
        cairo_move_to(cr, cx + rHead * 0.35, headCy + rHead * 1.45);
        cairo_line_to(cr, cx + rHead * 0.68, headCy + rHead * 1.45);
      },
      ink * 0.5, palette::cream);
  // face
  face(c, {.cx = cx, .cy = headCy + rHead * 0.05, .size = rHead * 2, .eyeSize = 1.25, .smileWidth = 0.3});
  // carrot nose
  Path carrot = polygonPath({{cx - rHead * 0.05, headCy - rHead * 0.02},
                             {cx + rHead * 0.55, headCy + rHead * 0.14},
                             {cx - rHead * 0.05, headCy + rHead * 0.26}},
                            rHead * 0.06);
  shape(c, carrot, {.fill = palette::orange, .outline = ink * 0.6, .highlight = false});
  // top hat
  const double hatW = rHead * 1.25, hatH = rHead * 1.0, brimY = headCy - rHead * 0.72;
  // The hat's lower edge lies inside the head circle, so it has to come after the head and face.
  shape(c, roundedRectPath(cx - hatW / 2, brimY - hatH, hatW, hatH, rHead * 0.12), {.fill = hex("#3B3552")});
  shape(c, roundedRectPath(cx - hatW / 2, brimY - hatH * 0.32, hatW, hatH * 0.2, 1),
        {.fill = palette::red, .outline = 0, .highlight = false});
  // The brim goes last to cover the lower edge of the hat; the red band ends just above it.
  shape(c, roundedRectPath(cx - hatW * 0.8, brimY - rHead * 0.1, hatW * 1.6, rHead * 0.22, rHead * 0.1),
        {.fill = hex("#3B3552")});
}

// The foliage fills topY to baseY, but the extras reach further. With width 100 and height 200 the
// star rises about 11 above topY and the trunk ends about 20 below baseY, so callers need to leave
// room.
void christmasTree(Canvas& c, double cx, double topY, double baseY, double width, const TreeLook& look) {
  const double h = baseY - topY, half = width / 2;
  c.outline = outlineFor(std::max(width, h));
  if (look.trunk) {
    const double tw = width * 0.16, th = h * 0.14;
    // The trunk starts a little above baseY, where the bottom tier then covers its top.
    shape(c, roundedRectPath(cx - tw / 2, baseY - th * 0.3, tw, th, tw * 0.15),
          {.fill = palette::wood, .highlight = false});
  }
  // Three rounded tiers, bottom first so the upper ones overlap them.
  const double tiers[3][3] = {{0.42, 1.0, 1.0}, {0.2, 0.72, 0.78}, {0.0, 0.44, 0.52}};
  for (int t = 0; t < 3; ++t) {
    // Each row holds the top and bottom as parts of the height, then the half width as a part of
    // `half`. For a tree 200 high and 100 wide, the bottom tier runs from 84 to 200 and the middle
    // one from 40 to 144, so they overlap by 60.
    const double y0 = topY + h * tiers[t][0], y1 = topY + h * tiers[t][1], w = half * tiers[t][2];
    std::vector<Point> pts = {{cx, y0}, {cx + w, y1}, {cx - w, y1}};
    Path tier = [=](cairo_t* cr) {
      cairo_move_to(cr, cx, y0);
      cairo_curve_to(cr, cx + w * 0.3, y0 + (y1 - y0) * 0.35, cx + w * 0.85, y1 - (y1 - y0) * 0.2, cx + w,
                     y1 - (y1 - y0) * 0.04);
      // a scalloped lower edge, like branch tips
      const int bumps = 4;
      for (int k = 0; k < bumps; ++k) {
        // The scallops run from right to left. With w = 40 the first goes from +40 to +20 and the
        // last ends at -40, exactly where the left flank begins.
        const double xa = cx + w - 2 * w * k / bumps, xb = cx + w - 2 * w * (k + 1) / bumps;
        cairo_curve_to(cr, xa, y1 + (y1 - y0) * 0.07, xb, y1 + (y1 - y0) * 0.07, xb, y1 - (y1 - y0) * 0.04);
      }
      cairo_curve_to(cr, cx - w * 0.85, y1 - (y1 - y0) * 0.2, cx - w * 0.3, y0 + (y1 - y0) * 0.35, cx, y0);
      cairo_close_path(cr);
    };
    shape(c, tier, {.fill = look.needles, .highlightOpacity = 0.25});
    if (look.snow) {
      // The cap covers the upper 45% or so of its tier and sags a little at its lower edge. It is
      // drawn within the loop so that the next tier up can overlap it.
      Path cap = [=](cairo_t* cr) {
        const double yc = y0 + (y1 - y0) * 0.45, wc = w * 0.55;
        cairo_move_to(cr, cx, y0 + (y1 - y0) * 0.02);
        cairo_curve_to(cr, cx + wc * 0.5, yc - (y1 - y0) * 0.2, cx + wc * 0.9, yc - (y1 - y0) * 0.05, cx + wc,
                       yc);
        cairo_curve_to(cr, cx + wc * 0.5, yc + (y1 - y0) * 0.1, cx - wc * 0.5, yc + (y1 - y0) * 0.1, cx - wc,
                       yc);
        cairo_curve_to(cr, cx - wc * 0.9, yc - (y1 - y0) * 0.05, cx - wc * 0.5, yc - (y1 - y0) * 0.2, cx,
                       y0 + (y1 - y0) * 0.02);
        cairo_close_path(cr);
      };
      shape(c, cap, {.fill = palette::snow, .outline = c.outline * 0.6});
    }
  }
  if (look.baubles) {
    // Each row is an offset from the centre in half widths, a depth in tree heights and an index
    // into `colors`, which must stay between 0 and 3. On a tree 100 wide and 200 high, {0.3, 0.82,
    // 1} is a gold ball 15 right of cx and 164 below topY.
    const double spots[][3] = {{-0.35, 0.9, 0}, {0.3, 0.82, 1},  {0.0, 0.62, 2},  {-0.25, 0.5, 3},
                               {0.22, 0.38, 0}, {0.45, 0.95, 2}, {-0.08, 0.25, 1}};
    const Color colors[] = {palette::red, palette::gold, palette::blue, palette::pink};
    for (const auto& s : spots)
      shape(c, circlePath(cx + s[0] * half, topY + s[1] * h, width * 0.045),
            {.fill = colors[static_cast<int>(s[2])], .outline = c.outline * 0.6, .highlightOpacity = 0.6});
  }
  if (look.star)
    shape(c, starPath(cx, topY + h * 0.01, width * 0.13, width * 0.065, 5, -90, 0.35),
          {.fill = palette::gold, .outline = c.outline * 0.8});
}

void gift(Canvas& c, double x, double y, double w, double h, const GiftLook& look) {
  const double lidH = h * 0.22, bowH = h * 0.25;
  // The bow takes the top quarter and the lid overlaps the body. For h = 100 the lid spans 25 to
  // 47 below y, and the body starts at 40.4 and ends at 100.
  const double bodyY = y + bowH + lidH * 0.7, bodyH = y + h - bodyY;
  c.outline = outlineFor(std::max(w, h));
  // bow loops behind the lid
  for (int s : {-1, 1}) {
    // The loops mirror each other in place and tilt. They come first so that the lid and the knot
    // cover their inner ends.
    Path loop = ellipsePath(x + w / 2 + s * w * 0.16, y + bowH * 0.62, w * 0.17, bowH * 0.5, s * 25);
    shape(c, loop, {.fill = look.ribbon, .outline = c.outline * 0.8});
    fill(c, ellipsePath(x + w / 2 + s * w * 0.16, y + bowH * 0.66, w * 0.07, bowH * 0.2, s * 25),
         darker(look.ribbon, 0.35));
  }
  const Path body = roundedRectPath(x + w * 0.06, bodyY, w * 0.88, bodyH, w * 0.05);
  shape(c, body, {.fill = look.paper, .highlight = false});
  // The clip cuts patterns that run past the rounded body. A pattern number other than 1, 2 or 3
  // leaves the paper plain.
  clipped(c, body, [&] {
    if (look.pattern == 1)
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
          fill(c,
               circlePath(x + w * (0.18 + 0.22 * i + 0.11 * (j % 2)), bodyY + bodyH * (0.2 + 0.32 * j),
                          w * 0.04),
               withAlpha(look.patternColor, 0.9));
    // Stripes lean right by half the body height, so they must start left of the box to fill its
    // lower left corner. With w = h = 100, stripe -1 starts 18 left of x and reaches the bottom
    // about 12 right of it.
    if (look.pattern == 2)
      for (int i = -2; i < 8; ++i)
        fill(c,
             polygonPath({{x + i * w * 0.18, bodyY},
                          {x + i * w * 0.18 + w * 0.08, bodyY},
                          {x + i * w * 0.18 + w * 0.08 + bodyH * 0.5, bodyY + bodyH},
                          {x + i * w * 0.18 + bodyH * 0.5, bodyY + bodyH}}),
             withAlpha(look.patternColor, 0.85));
    if (look.pattern == 3)
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
          fill(c,
               starPath(x + w * (0.22 + 0.28 * i + 0.14 * (j % 2)), bodyY + bodyH * (0.3 + 0.42 * j),
                        w * 0.06, w * 0.03, 5),
               look.patternColor);
    fill(c, rectPath(x + w * 0.43, bodyY, w * 0.14, bodyH), look.ribbon);
  });
  // The pattern and ribbon were painted over the inner half of the outline, so it is stroked
  // again. The highlight also waits until now, or they would cover it.
  stroke(c, body, c.outline, c.ink);
  highlight(c, x + w * 0.06, bodyY, w * 0.88, bodyH, 0.3, body);
  // lid
  const Path lid = roundedRectPath(x, bodyY - lidH * 0.7, w, lidH, w * 0.05);
  shape(c, lid, {.fill = lighter(look.paper, 0.08)});
  // The same 0.43 and 0.14 as on the body keep the two pieces of ribbon in line.
  clipped(c, lid, [&] { fill(c, rectPath(x + w * 0.43, bodyY - lidH * 0.7, w * 0.14, lidH), look.ribbon); });
  stroke(c, lid, c.outline, c.ink);
  // knot
  shape(c, roundedRectPath(x + w * 0.42, y + bowH * 0.45, w * 0.16, bowH * 0.55, w * 0.05),
        {.fill = look.ribbon, .outline = c.outline * 0.8});
}

// `width` and the centre describe the shell only. At width 100 the shell reaches 50 to each side,
// but the stick heads reach 67 to each side and about 74 above cy.
void drum(Canvas& c, double cx, double cy, double width) {
  const double w = width, h = width * 0.62;
  c.outline = outlineFor(w);
  const double top = cy - h / 2, bot = cy + h / 2, rx = w / 2, ry = w * 0.14;
  // sticks behind
  for (int s : {-1, 1}) {
    Path stick = [=](cairo_t* cr) {
      cairo_move_to(cr, cx + s * w * 0.12, top + ry * 0.2);
      cairo_line_to(cr, cx + s * w * 0.58, top - h * 0.55);
    };
    stroke(c, stick, w * 0.07, palette::plum);
    stroke(c, stick, w * 0.07 - c.outline * 1.4, palette::wood);
    shape(c, circlePath(cx + s * w * 0.6, top - h * 0.58, w * 0.07),
          {.fill = palette::cream, .outline = c.outline * 0.8});
  }
  Path shell = [=](cairo_t* cr) {
    cairo_move_to(cr, cx - rx, top);
    cairo_line_to(cr, cx - rx, bot);
    // The scale turns a unit circle into the curved bottom edge. Restoring before the next line
    // returns to plain units and keeps the scale from distorting a later stroke.
    cairo_save(cr);
    cairo_translate(cr, cx, bot);
    cairo_scale(cr, rx, ry);
    cairo_arc_negative(cr, 0, 0, 1, M_PI, 0);
    cairo_restore(cr);
    cairo_line_to(cr, cx + rx, top);
    cairo_close_path(cr);
  };
  shape(c, shell, {.fill = palette::red});
  // zig-zag cords
  Path cords = [=](cairo_t* cr) {
    const int n = 6;
    for (int k = 0; k <= n; ++k) {
      // Seven points make the zig-zag: even ones lie at the top, odd ones at the bottom. With
      // width 120 they are 20 apart.
      const double x = cx - rx + 2 * rx * k / n;
      if (k == 0)
        cairo_move_to(cr, x, top + ry * 0.9);
      else
        cairo_line_to(cr, x, (k % 2) ? bot + ry * 0.4 : top + ry * 0.9);
    }
  };
  stroke(c, cords, c.outline * 0.9, palette::cream);
  for (double yy : {top + ry * 0.55, bot})
    shape(c,
          [=](cairo_t* cr) {
            cairo_save(cr);
            cairo_translate(cr, cx, yy);
            cairo_scale(cr, rx * 1.03, ry * 1.1);
            // Without a new sub-path, cairo would join the arc to any current point with a
            // straight line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 1, 0, M_PI);
            cairo_restore(cr);
            cairo_close_path(cr);
          },
          {.fill = palette::gold, .outline = c.outline * 0.8, .highlight = false});
  shape(c, ellipsePath(cx, top, rx, ry), {.fill = palette::cream, .highlightOpacity = 0.5});
}

void buttonDisc(Canvas& c, double cx, double cy, double r, Color color) {
  // Small discs keep an outline of at least 2.5: r = 20 would give 1.8 and gets 2.5, while r = 50
  // gets 4.5.
  c.outline = std::max(2.5, r * 0.09);
  shape(c, circlePath(cx, cy, r), {.fill = color, .highlightOpacity = 0.4});
  // an inner rim for a "pressable" look
  detail(c, arcPath(cx, cy, r * 0.8, 200, 340), c.outline * 0.5, withAlpha(palette::white, 0.5));
}

}  // namespace assetgen::art
