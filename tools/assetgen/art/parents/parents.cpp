// The parents area: its sheet of round link and toggle buttons (all trimmed: drawn on a
// 130-unit canvas, 80 for the close button) and the panel picture behind them. The panel is
// shown at 0.73 and centred; the web view (600 x 400 units at +85) sits in its framed inset.

#include <cmath>

#include "art/common/motifs.hpp"
#include "kit/kit.hpp"

namespace assetgen::art {
namespace {
using namespace kit;

// The disc covers 8 to 120 on both axes. The symbols are placed relative to kMid, so they move
// together with it.
constexpr double kBox = 130, kMid = 64, kR = 56;

// Marks the "off" state. It has to be drawn last to cross the symbol, and its ends lie about 51
// units from the centre, inside the disc's radius of 56.
void slash(Canvas& c) {
  Path s = [](cairo_t* cr) {
    cairo_move_to(cr, kMid - 36, kMid + 36);
    cairo_line_to(cr, kMid + 36, kMid - 36);
  };
  stroke(c, s, 14, palette::plum);
  stroke(c, s, 8, palette::red);
}

Recipe closeIcon() {
  return [](Canvas& c) {
    // This icon has an 80-unit canvas and does not use kMid; the cross below is centred on the
    // disc's own centre, (40, 39).
    buttonDisc(c, 40, 39, 33, palette::red);
    // Both arms are in one path, so the plum stroke is finished before the snow one starts.
    // Stroked arm by arm, the second arm's dark edge would cut through the first.
    Path x = [](cairo_t* cr) {
      cairo_move_to(cr, 28, 27);
      cairo_line_to(cr, 52, 51);
      cairo_move_to(cr, 52, 27);
      cairo_line_to(cr, 28, 51);
    };
    stroke(c, x, 13, palette::plum);
    stroke(c, x, 8, palette::snow);
  };
}

Recipe mailIcon() {
  return [](Canvas& c) {
    buttonDisc(c, kMid, kMid, kR, palette::blue);
    shape(c, roundedRectPath(kMid - 34, kMid - 22, 68, 46, 6),
          {.fill = palette::snow, .outline = 3.5, .highlight = false});
    detail(
        c,
        [](cairo_t* cr) {
          cairo_move_to(cr, kMid - 31, kMid - 18);
          cairo_line_to(cr, kMid, kMid + 4);
          cairo_line_to(cr, kMid + 31, kMid - 18);
        },
        3);
    shape(c, heartPath(kMid, kMid + 10, 16), {.fill = palette::red, .outline = 2, .highlight = false});
  };
}

Recipe moreGamesIcon() {
  return [](Canvas& c) {
    buttonDisc(c, kMid, kMid, kR, palette::green);
    const Color tiles[4] = {palette::red, palette::gold, palette::blue, palette::pink};
    // i % 2 is the column and i / 2 the row. The step of 32 is a 28-unit tile plus a gap of 4, so
    // the last tile starts at 66 and the block spans 34 to 94, centred on kMid.
    for (int i = 0; i < 4; ++i)
      shape(c, roundedRectPath(kMid - 30 + (i % 2) * 32, kMid - 30 + (i / 2) * 32, 28, 28, 7),
            {.fill = tiles[i], .outline = 3, .highlightOpacity = 0.5});
  };
}

Recipe ratingIcon() {
  return [](Canvas& c) {
    buttonDisc(c, kMid, kMid, kR, palette::purple);
    // Set 3 units low because a five-pointed star with its point up reaches 38 above its centre
    // but only about 31 below it.
    shape(c, starPath(kMid, kMid + 3, 38, 18, 5, -90, 0.3),
          {.fill = palette::gold, .outline = 3.5, .highlightOpacity = 0.5});
  };
}

Recipe musicIcon(bool on) {
  return [on](Canvas& c) {
    buttonDisc(c, kMid, kMid, kR, on ? palette::teal : palette::silver);
    Path beam = polygonPath(
        {{kMid - 16, kMid - 26}, {kMid + 24, kMid - 36}, {kMid + 24, kMid - 24}, {kMid - 16, kMid - 14}}, 2);
    // The stems start inside the beam and end inside the note heads, which are drawn after them
    // and cover their ends.
    Path stems = [](cairo_t* cr) {
      cairo_move_to(cr, kMid - 14, kMid - 20);
      cairo_line_to(cr, kMid - 14, kMid + 20);
      cairo_move_to(cr, kMid + 22, kMid - 30);
      cairo_line_to(cr, kMid + 22, kMid + 12);
    };
    tube(c, stems, 4, palette::snow, 2.5);
    shape(c, beam, {.fill = palette::snow, .outline = 3, .highlight = false});
    shape(c, ellipsePath(kMid - 22, kMid + 22, 12, 9, -20),
          {.fill = palette::snow, .outline = 3, .highlight = false});
    shape(c, ellipsePath(kMid + 14, kMid + 14, 12, 9, -20),
          {.fill = palette::snow, .outline = 3, .highlight = false});
    if (!on) slash(c);
  };
}

Recipe soundIcon(bool on) {
  return [on](Canvas& c) {
    buttonDisc(c, kMid, kMid, kR, on ? palette::orange : palette::silver);
    Path speaker = polygonPath({{kMid - 32, kMid - 12},
                                {kMid - 18, kMid - 12},
                                {kMid, kMid - 30},
                                {kMid, kMid + 30},
                                {kMid - 18, kMid + 12},
                                {kMid - 32, kMid + 12}},
                               3);
    shape(c, speaker, {.fill = palette::snow, .outline = 3.5, .highlight = false});
    if (on)
      for (int k = 0; k < 2; ++k) {
        // Two arcs with radii 14 and 27 open to the right from just beside the speaker's flat
        // edge. The 9-unit plum stroke under the 4.5-unit snow one leaves a dark rim of 2.25 on
        // both sides.
        Path wave = arcPath(kMid + 2, kMid, 14 + k * 13, -45, 45);
        stroke(c, wave, 9, palette::plum);
        stroke(c, wave, 4.5, palette::snow);
      }
    if (!on) slash(c);
  };
}

Recipe voiceIcon(bool on) {
  return [on](Canvas& c) {
    buttonDisc(c, kMid, kMid, kR, on ? palette::pink : palette::silver);
    Path bubble = [](cairo_t* cr) {
      // Starts afresh so that the arc is not joined by a line to an earlier point.
      cairo_new_sub_path(cr);
      cairo_save(cr);
      // The scale turns a unit circle into an ellipse with radii 36 and 27. It is undone before
      // the tail is added, because the tail's tip is given in canvas units; the arc's points keep
      // their scaled places.
      cairo_translate(cr, kMid, kMid - 6);
      cairo_scale(cr, 36, 27);
      // The arc covers 1.9 pi and leaves an 18 degree gap at the lower left. The line to the
      // tail's tip and the closing line fill that gap.
      cairo_arc(cr, 0, 0, 1, M_PI * 0.62, M_PI * 2.52);
      cairo_restore(cr);
      cairo_line_to(cr, kMid - 22, kMid + 32);
      cairo_close_path(cr);
    };
    shape(c, bubble, {.fill = palette::snow, .outline = 3.5, .highlight = false});
    face(c, {.cx = kMid, .cy = kMid - 4, .size = 50, .cheeks = true});
    if (!on) slash(c);
  };
}

// The panel: a cream card with a red frame, holly in the corners and a framed inset where the
// information page appears.
Recipe panel() {
  return [](Canvas& c) {
    // Must equal the size passed to writePicture in buildParents. The inset further down spans 96
    // to 944 and 248 to 820, which leaves 13 px beside the web view and 12 px above and below it.
    const double W = 1040, H = 836;
    // Only the red frame uses this width; the shapes after it set their own.
    c.outline = 9;
    shape(c, roundedRectPath(8, 8, W - 16, H - 16, 70), {.fill = palette::red, .highlightOpacity = 0.25});
    shape(c, roundedRectPath(34, 34, W - 68, H - 68, 50),
          {.fill = palette::cream, .outline = 6, .lightTop = 0.3, .darkBottom = 0.06});
    // the page's inset: web view at (109..931, 260..808) px
    shape(c, roundedRectPath(96, 248, W - 192, 572, 22),
          {.fill = palette::snow, .outline = 5, .gradient = false, .highlight = false});
    // candy stripes along the top of the frame
    for (int k = 0; k < 12; ++k) fill(c, circlePath(140 + k * 70, 21, 5), withAlpha(palette::white, 0.8));
    // holly at the two top corners
    for (int s : {-1, 1}) {
      // hx is the left end of a sprig centred at hx + 40: 110 px from the left edge for 70, and
      // 110 px from the right edge for W - 150 = 890.
      const double hx = s < 0 ? 70 : W - 150, hy = 62;
      for (int leaf : {-1, 1})
        shape(c, ellipsePath(hx + 40 + leaf * 22, hy, 26, 12, leaf * 25),
              {.fill = palette::green, .outline = 4});
      // The middle berry sits 12 px higher than its neighbours, making a small triangle.
      for (int b = 0; b < 3; ++b)
        shape(c, circlePath(hx + 30 + b * 10, hy + 8 - (b % 2) * 12, 9),
              {.fill = palette::red, .outline = 3.5, .highlightOpacity = 0.6});
    }
  };
}

void buildParents(const Context& ctx) {
  // Frames for icons drawn around kMid. The close icon has a smaller canvas and is therefore
  // spelled out below.
  auto button = [](std::string name, Recipe r) {
    return Frame{.name = std::move(name), .width = 130, .height = 130, .draw = std::move(r), .trim = true};
  };
  std::vector<Frame> frames = {
      Frame{.name = "close", .width = 80, .height = 80, .draw = closeIcon(), .trim = true},
      button("mail", mailIcon()),
      button("moregames", moreGamesIcon()),
      button("rating", ratingIcon()),
      button("music-off", musicIcon(false)),
      button("music-on", musicIcon(true)),
      button("sound-off", soundIcon(false)),
      button("sound-on", soundIcon(true)),
      button("voice-off", voiceIcon(false)),
      button("voice-on", voiceIcon(true)),
  };
  writeSheet(
      ctx, {.path = "images/parent", .contentWidth = 990, .contentHeight = 355, .frames = std::move(frames)});
  // The panel is written as a picture of its own, not as a frame of the sheet.
  writePicture(ctx, "images/parents/bg.png", 1040, 836, panel());
}

ASSETGEN_FAMILY({.name = "parents", .sources = {"art/parents", "art/common", "kit"}, .build = buildParents});

}  // namespace
}  // namespace assetgen::art
